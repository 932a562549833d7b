#pragma once

#include "db/RecordSet.h"
#include "host/MessageService.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QToolButton;

namespace framework {

// What the code edit's exit does.
enum class LookupExit {
    A,  // describe: write the description (null when no row), no message
    A0, // as A, but nothing at all while the code is null
    B,  // known code required: an unknown code is refused with the message and cleared
    C,  // the referenced entity must be active: message and abort, the code stays
    D   // the field's own check (custom)
};

class CodeLookupField;

// One code-lookup field: the columns it reads and writes, its description lookup, its search and
// its exit check.
struct CodeLookupSettings {
    QString name{}; // objectName stem: edit "<name>", button "<name>_Pesquisa", label "<name>_Descricao"
    QString buttonName{};        // the search button's own objectName, when the screen names it
    QString codeColumn{};        // the column the code edit is bound to
    QString descriptionColumn{}; // the derived column the lookup fills
    LookupExit exit = LookupExit::A;

    // The description lookup (RetornaDescricao): table, returned column, key column, extra condition.
    QString table{};
    QString column{};
    QString keyColumn{};
    QString condition{};
    // How the code is passed as the lookup's key: as a number (null as 0), as text, or as the field holds it.
    enum class Key { Number, Text, AsTyped } key = Key::Number;

    // Variants B and C.
    QString message{};
    host::MessageKind messageKind = host::MessageKind::Error;
    bool clearDescriptionOnly = false; // variant B: keep the code, clear only the description

    // The search: a fixed statement, or one built from the row (for instance ending in its company).
    QString searchSql{};
    std::function<QString(const db::RecordSet&)> buildSearchSql{};
    int resultField = 1;
    int defaultOperator = 1;
    int defaultField = 2;
    // The search (button or F3) does nothing while the search button is disabled.
    bool searchNeedsButton = false;
    // F3 in the code edit opens the search (some screens give the key no action).
    bool f3 = true;
    // A search of the field's own in place of the standard one (for instance one that returns a key
    // other than the code).
    std::function<void(CodeLookupField&)> customSearch{};

    // Variant D.
    std::function<void(CodeLookupField&)> customExit{};
};

// The arrangement: a small code edit bound to the code column, the description in bold navy
// beside it, a flat search button, F3 on the edit and the exit check when the edit is left.
// The code and the description live in the row; the field keeps no state of its own.
class CodeLookupField : public QWidget {
    Q_OBJECT
public:
    CodeLookupField(db::RecordSet& table, CodeLookupSettings settings, QWidget* parent = nullptr);
    ~CodeLookupField() override;

    QLineEdit* edit() const { return m_edit; }
    QLabel* description() const { return m_description; }
    QToolButton* button() const { return m_button; }
    const CodeLookupSettings& settings() const { return m_settings; }
    db::RecordSet& table() const { return *m_table; }

    // The exit check of the field's variant; throws SilentAbort when the code is refused (after
    // its message). Does nothing while the row is not being edited.
    void exitCheck();
    // The search button: the search dialog with the field's statement; a picked row is written
    // into the code column and checked at once, a cancelled search changes nothing.
    void searchClick();

    // A locked field shows its code read-only with the button-face colour and cannot search.
    void setLocked(bool locked);
    bool isLocked() const { return m_locked; }

    // RetornaDescricao of the field for the row's code (passed as its key mode says).
    QVariant lookupDescription() const;
    // The search statement for the current row.
    QString searchStatement() const;

    // The field whose code edit (or search button) is `w`, or null.
    static CodeLookupField* owning(QWidget* w);
    // Runs the exit check of the field whose code edit is `focused`, if any (for saving and
    // closing without leaving the edit). Throws SilentAbort when the check refuses.
    static void runExitCheckOf(QWidget* focused);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showFromRecord();
    void writeCode(const QString& text);
    void refuse(bool clearCode);
    void setDescriptionValue(const QVariant& v);

    QPointer<db::RecordSet> m_table;
    CodeLookupSettings m_settings;
    QLineEdit* m_edit = nullptr;
    QLabel* m_description = nullptr;
    QToolButton* m_button = nullptr;
    int m_codeField = -1;
    int m_descriptionField = -1;
    bool m_showing = false;
    bool m_locked = false;
};

} // namespace framework
