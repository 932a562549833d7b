#pragma once

#include <QObject>
#include <functional>

class QAction;
class QCompleter;
class QLineEdit;
class QMenu;
class QPushButton;
class TF_ParametrosVendaDetalhe;

namespace editor {

class SettingResults;

// The editor's tools beside its record actions, out of the way of a user who does not use them:
// the setting search box (Ctrl+F) and the "Ferramentas" menu. A reader keeps the tools that only
// read; those that write follow read-only mode.
class EditorTools : public QObject {
    Q_OBJECT
public:
    explicit EditorTools(TF_ParametrosVendaDetalhe& editor);

    QLineEdit* searchBox() const { return m_box; }
    QMenu* menu() const { return m_menu; }
    // A menu entry; `writes` entries are locked for a reader.
    QAction* addAction(const QString& objectName, const QString& text, bool writes,
                       std::function<void()> run);

    // The settings matching the text, as the search box lists them (column names, best first).
    QStringList resultsFor(const QString& text);
    // Takes the user to the setting: its tab and inner tab (or grid heading) shown, the control
    // focused when it can take focus, and marked for a moment. False when no control shows it.
    bool goToSetting(const QString& column);

    // "Histórico de alterações...": the record's change history.
    void showHistory();
    // "Copiar de outra empresa...": a new record takes another company's settings (unsaved).
    void copyFromAnotherCompany();

private:
    QCompleter& completer();
    void refreshResults(const QString& text);
    void chooseFirst();

    TF_ParametrosVendaDetalhe& m_editor;
    QLineEdit* m_box = nullptr;
    QPushButton* m_button = nullptr;
    QMenu* m_menu = nullptr;
    QCompleter* m_completer = nullptr;
    SettingResults* m_results = nullptr; // child QObject
    QAction* m_copy = nullptr;
};

} // namespace editor
