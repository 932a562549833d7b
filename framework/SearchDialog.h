#pragma once

#include "framework/SearchStatement.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableView;
class QWidget;

namespace db {
class Connection;
class RecordSet;
class RecordSetModel;
} // namespace db

// Style of a search: list only, or list with the search panel.
enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

// The module's search dialog: shows the rows of a caller's SELECT, narrows them by a word typed
// against a chosen column, sorts by a clicked title and returns one column of the picked row.
// One instance is created at load and reused for every search; it keeps its last word and
// letter-case option between uses.
class TF_PesquisaGlobalXE : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobalXE(QWidget* parent = nullptr);
    ~TF_PesquisaGlobalXE() override;

    // The connection searches run on; Global_Library->DBXConnection when none is set.
    void setConnection(db::Connection* connection) { m_connection = connection; }
    db::Connection& connection() const;

    // Runs SQL and lets the user pick a row. ResultField, DefaultField and DefaultOperator are
    // 1-based. Returns column ResultField of the picked row, typed as the column is, or a null
    // QVariant when the user cancels or the list is empty. SQL errors propagate.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString& OrderField = QString());

    // The condition for an operator text ("Contendo", "=", …) and a word: the word trimmed and
    // written as a string literal (or a bare number for a numeric comparison).
    QString Predicado(const QString& operador, const QString& valor) const;

    // Handlers of the buttons, menus, grid and word box (callable by tests as a user would act).
    void B_OKClick();
    void B_CancelaClick();
    void B_LocalizaClick();
    void OK1Click() { B_OKClick(); }
    void Cancela1Click() { B_CancelaClick(); }
    void Localizar1Click() { B_LocalizaClick(); }
    void Pesquisar1Click(); // Enter in the word box: search, then the grid takes the focus
    void DBGrid1DblClick() { B_OKClick(); }
    void DBGrid1TitleClick(int column); // column of the grid as shown
    void Word_SearchChange();

    // The arguments of the Open in progress (or the last one).
    struct Request {
        QString sql;
        int resultField = 1;
        int defaultField = 1;
        int defaultOperator = 1;
        pgStyle style = pgSingle;
        QString orderField;
    };
    const Request& request() const { return m_request; }

    // State, for the scripted searches and tests.
    QString statementText() const { return m_statement.text(); }
    const QStringList& statementLines() const { return m_statement.lines(); }
    db::RecordSet& cdsMain() const { return *m_cdsMain; }
    int rowCount() const;
    int currentRow() const;
    void setCurrentRow(int row);
    QStringList searchColumns() const; // the entries of the column list
    QStringList gridTitles() const;    // the visible grid columns
    bool isSearching() const { return m_searching; }
    bool wasAccepted() const { return m_outcome == Outcome::Accepted; }
    // Sets the search panel as a user would: column by name, operator by text, word, letter case.
    void setSearch(const QString& column, const QString& operador, const QString& word,
                   framework::LetterCase letterCase = framework::LetterCase::Upper);

    // Components (owned by the dialog).
    QPushButton* B_OK = nullptr;
    QPushButton* B_Cancela = nullptr;
    QPushButton* B_Localiza = nullptr;
    QPushButton* B_Tabela = nullptr;
    QWidget* Panel1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QLineEdit* Word_Search = nullptr;
    QRadioButton* RadioMaiuscula = nullptr;
    QRadioButton* RadioMinuscula = nullptr;
    QRadioButton* RadioIdentico = nullptr;
    QTableView* DBGrid1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override; // Esc and closing the window count as "Cancela"
    void FormShow();

private:
    enum class Outcome { None, Accepted, Cancelled };
    void buildForm();
    void bindRecordSet(db::Connection& connection);
    void reopen();
    void cdsMainAfterOpen();
    void noteNumericColumns();
    framework::LetterCase letterCase() const;
    QVariant resultValue() const;
    void runGuarded(const std::function<void()>& action);

    db::Connection* m_connection = nullptr;
    std::unique_ptr<db::RecordSet> m_cdsMain;
    db::RecordSetModel* m_model = nullptr;
    framework::SearchStatement m_statement;
    QStringList m_columns;                // result columns, ROWID excluded
    QHash<QString, bool> m_numericColumn; // by upper-case name, as found at Open
    Request m_request;
    QList<int> m_gridFields; // record-set field of each grid column
    QVariant m_result;
    bool m_searching = false;
    Outcome m_outcome = Outcome::None;
    QList<QAction*> m_localizarActions; // "&Localizar" of the pop-up menus
};

// The older variant: the same form and behaviour.
class TF_PesquisaGlobal7 : public TF_PesquisaGlobalXE {
    Q_OBJECT
public:
    using TF_PesquisaGlobalXE::TF_PesquisaGlobalXE;
};

// The load-time instances; null before createSearchDialogs and after destroySearchDialogs.
extern TF_PesquisaGlobalXE* F_PesquisaGlobalXE;
extern TF_PesquisaGlobal7* F_PesquisaGlobal7;

namespace framework {
// Creates both dialogs, hidden (needs a QApplication). Does nothing when they exist.
void createSearchDialogs();
// Frees F_PesquisaGlobalXE, then F_PesquisaGlobal7, clearing each global first.
void destroySearchDialogs();
} // namespace framework
