/*
 * Builds the Multi CTe page and keeps its fields in line with the integration's tick. The
 * constructor builds the widgets and sets their state; later the tick's rule enables or disables
 * them and, in a row being edited, empties their columns when it is off. Each code field's exit
 * writes the description belonging to its code into the same row, and a search pick is stored and
 * put through that exit at once. The cost object depends on the account, which must be filled in
 * before its search. The editor's VerificaContaObjetoCusto is lowered only while that search runs.
 */
#include "MultiCte.h"

#include "editor/AccountLookups.h"
#include "editor/TF_ParametrosVendaDetalhe.h"
#include "editor/TabParts.h"
#include "editor/integracao/LookupFocus.h"
#include "framework/Abort.h"
#include "framework/BoundWidgets.h"
#include "framework/CodeLookupField.h"
#include "framework/FieldExit.h"
#include "host/MessageService.h"
#include "host/SharedRoutines.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

using framework::CodeLookupField;
using framework::CodeLookupSettings;
using framework::LookupExit;
using namespace editor::tabparts;

namespace editor {

namespace {

// Operator codes for a search's defaultOperator, which searchAndCheck hands on to searchForList.
constexpr int kIniciado = 1;
constexpr int kContendo = 3;

const QString kAtivar = QStringLiteral("ATIVAR_INTEGRACAO_MULTI_CTE");
const QString kConta = QStringLiteral("MULTICTE_CONTA_CONTABIL");

// Unticked while the row is edited, these are emptied.
const char* const kClearedColumns[] = {
    "CODIGO_FILIAL_INTEG_MULTI_CTE", "ID_INTEGRACAO_API_MULTI_CTE", "DESC_INTEGRACAO_API_MULTI_CTE",
    "DESCR_CATEGORIA_CTE_COMPL",     "DESCR_CATEGORIA_CTE",         "MULTICTE_CATEGORIA",
    "MULTICTE_COMP_CATEGORIA",       "MULTICTE_CONTA_CONTABIL",     "MULTICTE_OBJETO_CUSTO",
    "DESCR_CONTA_CONTABIL_MC",       "DESCR_OBJETO_CUSTO_MC"};

// Offers active categories that are either open to everybody or granted to the database user who
// is logged in. The last piece closes three brackets: the EXISTS, the OR branch and the group
// opened after AND. The code is the second column, which is why category() sets resultField to 2.
const QString kCategorySearch =
    QStringList{QStringLiteral("SELECT T.DESCRICAO \"Descrição\", T.SEQUENCIAL_CATEGORIA_ENTRADA \"Código\""),
                QStringLiteral("FROM VORDA_mat.Categoria_Nota_Entrada t"),
                QStringLiteral("WHERE t.ATIVA = 1"),
                QStringLiteral("AND ((T.UTILIZA_PERMISSAO_USUARIO = 0)"),
                QStringLiteral("OR  (T.UTILIZA_PERMISSAO_USUARIO = 1 AND EXISTS(SELECT 1"),
                QStringLiteral("FROM VORDA_MAT.CATEGORIA_ENTRADA_USUARIO Z"),
                QStringLiteral("WHERE Z.SEQUENCIAL_CATEGORIA_ENTRADA = T.SEQUENCIAL_CATEGORIA_ENTRADA"),
                QStringLiteral("AND Z.USUARIO = USER"),
                QStringLiteral(")))")}
        .join(u' ');

// Both category fields differ only in their names, columns and message. The message is read as
// UTF-8 for its accents; the other arguments are plain ASCII.
CodeLookupSettings category(const char* name, const char* code, const char* description,
                            const char* message) {
    return {.name = QString::fromLatin1(name),
            .codeColumn = QString::fromLatin1(code),
            .descriptionColumn = QString::fromLatin1(description),
            .exit = LookupExit::D,
            .table = QStringLiteral("VORDA_MAT.CATEGORIA_NOTA_ENTRADA"),
            .column = QStringLiteral("DESCRICAO"),
            .keyColumn = QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"),
            .key = CodeLookupSettings::Key::Text,
            .message = QString::fromUtf8(message),
            .messageKind = host::MessageKind::Warning,
            .searchSql = kCategorySearch,
            .resultField = 2,
            .defaultOperator = kIniciado,
            .defaultField = 2};
}

// The five fields; the exits and searches are attached by the tab.
const CodeLookupSettings kLookups[] = {
    {.name = QStringLiteral("edtApiMultiCte"),
     .codeColumn = QStringLiteral("ID_INTEGRACAO_API_MULTI_CTE"),
     .descriptionColumn = QStringLiteral("DESC_INTEGRACAO_API_MULTI_CTE"),
     .exit = LookupExit::D,
     .table = QStringLiteral("VORDA_MAT.INTEGRACAO_API"),
     .column = QStringLiteral("NOME"),
     .keyColumn = QStringLiteral("ID_INTEGRACAO_API"),
     .message = QStringLiteral("ATENÇÃO! API Integração não localizad. Por favor verifique."),
     .searchSql =
         QStringLiteral("SELECT IA.ID_INTEGRACAO_API \"Código\",        IA.NOME \"Descrição\"   FROM "
                        "VORDA_MAT.INTEGRACAO_API IA "),
     .resultField = 1,
     .defaultOperator = kContendo,
     .defaultField = 2,
     .searchNeedsButton = true},
    category("edtCategoriaCte", "MULTICTE_CATEGORIA", "DESCR_CATEGORIA_CTE",
             "Categoria CTe não encontrada, por favor, verifique"),
    category("edtCategoriaCteComplementar", "MULTICTE_COMP_CATEGORIA", "DESCR_CATEGORIA_CTE_COMPL",
             "Categoria CTe Complementar não encontrada, por favor, verifique"),
    {.name = QStringLiteral("edtContaContabilMultiCte"),
     .codeColumn = QStringLiteral("MULTICTE_CONTA_CONTABIL"),
     .descriptionColumn = QStringLiteral("DESCR_CONTA_CONTABIL_MC"),
     .exit = LookupExit::D,
     .table = QStringLiteral("VORDA_FIS.CONTA_CONTABIL"),
     .column = QStringLiteral("Descricao"),
     .keyColumn = QStringLiteral("CONTA"),
     .key = CodeLookupSettings::Key::Text,
     .message = QStringLiteral("Conta Contábil não encontrada, por favor, verifique"),
     .messageKind = host::MessageKind::Warning,
     .resultField = 2,
     .defaultOperator = kIniciado,
     .defaultField = 2,
     .f3 = false},
    {.name = QStringLiteral("edtObjetoCustoMultiCte"),
     .codeColumn = QStringLiteral("MULTICTE_OBJETO_CUSTO"),
     .descriptionColumn = QStringLiteral("DESCR_OBJETO_CUSTO_MC"),
     .exit = LookupExit::D,
     .resultField = 2,
     .defaultOperator = kIniciado,
     .defaultField = 2,
     .f3 = false},
};

void warn(const QString& text) {
    host::showMessage(host::MessageKind::Warning, QString(), text);
}

// A column that is already null is not written to, so repeated calls leave the row untouched.
void clear(db::RecordSet& t, const QString& column) {
    if (!t.isNull(column))
        t.clearValue(column);
}

// A code written into a look-up as text: the record's number, never the edit's text.
QVariant keyText(const db::RecordSet& t, const QString& column) {
    // Going through a 64-bit integer gives plain digits: 11201010001 held as a floating-point
    // number becomes "11201010001", without decimals or an exponent. Null stays null instead of
    // becoming "0".
    return t.isNull(column) ? QVariant() : QVariant(QString::number(t.value(column).toLongLong()));
}

// Stricter than editable(), which looks only at the read-only mode: NO_Update also holds back the
// writes made from here.
bool mayWrite(const TF_ParametrosVendaDetalhe& e) {
    return !e.NO_Update && !e.isReadOnlyMode();
}

} // namespace

// The editor is the QObject parent and deletes this tab, which keeps the reference valid for the
// tab's life. build() must come first because applyShowState() dereferences the widgets it
// creates.
MultiCteTab::MultiCteTab(TF_ParametrosVendaDetalhe& editor) : QObject(&editor), m_editor(editor) {
    setObjectName(QStringLiteral("MultiCteTab"));
    build();
    applyShowState();
}

bool MultiCteTab::editable() const {
    return !m_editor.isReadOnlyMode();
}

void MultiCteTab::build() {
    db::RecordSet& t = *m_editor.MainTable;
    QVBoxLayout* page = pageLayout(m_editor.PageControl1, "TS_MultiCte");

    ckbAtivarIntegracaoMultiCTe =
        plainAs<framework::DBCheckBox>(t, "ATIVAR_INTEGRACAO_MULTI_CTE", "ckbAtivarIntegracaoMultiCTe");
    ckbAtivarIntegracaoMultiCTe->setText(QStringLiteral("Ativar Integração Multi CTe"));
    page->addWidget(ckbAtivarIntegracaoMultiCTe);

    // Works on its own copy of the table entry, since the callbacks capture this tab and cannot
    // stand in a constant. The names compared here must match those in kLookups: one that fits
    // neither test gets the text exit, as the categories and the account do. Only the API search
    // moves the focus first.
    const auto make = [this, &t](const char* name) {
        CodeLookupSettings s = lookupNamed(kLookups, name);
        const QString n = s.name;
        if (n == QLatin1String("edtApiMultiCte")) {
            s.customExit = [this](CodeLookupField&) { apiExit(); };
            s.customSearch = [this](CodeLookupField& f) { search(f, true); };
        } else if (n == QLatin1String("edtObjetoCustoMultiCte")) {
            s.customExit = [this](CodeLookupField&) { costObjectExit(); };
            s.customSearch = [this](CodeLookupField& f) { search(f, false); };
        } else {
            s.customExit = [this](CodeLookupField& f) { textExit(f); };
            s.customSearch = [this](CodeLookupField& f) { search(f, false); };
        }
        return new CodeLookupField(t, std::move(s));
    };
    edtApiMultiCte = make("edtApiMultiCte");
    edtCategoriaCte = make("edtCategoriaCte");
    edtCategoriaCteComplementar = make("edtCategoriaCteComplementar");
    edtContaContabilMultiCte = make("edtContaContabilMultiCte");
    edtObjetoCustoMultiCte = make("edtObjetoCustoMultiCte");
    // Account numbers are long.
    edtContaContabilMultiCte->edit()->setFixedWidth(100);
    edtCodigoFilialMultiCte =
        plainAs<framework::DBEdit>(t, "CODIGO_FILIAL_INTEG_MULTI_CTE", "edtCodigoFilialMultiCte");
    edtCodigoFilialMultiCte->setFixedWidth(160);

    auto* grid = new QGridLayout;
    int row = 0;
    // The row counter is captured by reference and shared by both grids, so each call moves it on
    // by one.
    const auto addRow = [&](QGridLayout* g, const char* caption, QWidget* w, QWidget* buddy) {
        auto* label = new QLabel(QString::fromUtf8(caption));
        label->setBuddy(buddy);
        g->addWidget(label, row, 0);
        g->addWidget(w, row, 1);
        ++row;
    };
    addRow(grid, "API", edtApiMultiCte, edtApiMultiCte->edit());
    addRow(grid, "Código Filial", edtCodigoFilialMultiCte, edtCodigoFilialMultiCte);
    addRow(grid, "Categoria CTe", edtCategoriaCte, edtCategoriaCte->edit());
    addRow(grid, "Categoria CTe Complementar", edtCategoriaCteComplementar,
           edtCategoriaCteComplementar->edit());
    grid->setColumnStretch(1, 1);
    page->addLayout(grid);

    gbDistribuicaoFinanceira = new QGroupBox(QStringLiteral("Distribuição Financeira "));
    gbDistribuicaoFinanceira->setObjectName(QStringLiteral("gbDistribuicaoFinanceira"));
    auto* distribution = new QGridLayout(gbDistribuicaoFinanceira);
    // The first grid has used rows 0 to 3. Without the reset the account would start at row 4 of
    // the new grid.
    row = 0;
    addRow(distribution, "Conta Contábil", edtContaContabilMultiCte, edtContaContabilMultiCte->edit());
    addRow(distribution, "Objeto Custo", edtObjetoCustoMultiCte, edtObjetoCustoMultiCte->edit());
    distribution->setColumnStretch(1, 1);
    page->addWidget(gbDistribuicaoFinanceira);
    page->addStretch(1);

    // The same handler runs on a click and on leaving the box. A second run does no harm: the
    // state is worked out anew and columns already empty are skipped.
    ckbAtivarIntegracaoMultiCTe->setRule([this] { ckbAtivarIntegracaoMultiCTeClick(); });
    framework::setExitCheck(ckbAtivarIntegracaoMultiCTe, [this] { ckbAtivarIntegracaoMultiCTeClick(); });
}

void MultiCteTab::ckbAtivarIntegracaoMultiCTeClick() {
    // The rule belongs to the shown editor; the show steps run it themselves.
    if (!m_editor.isVisible())
        return;
    applyShowState();
    showWrites(m_editor);
}

void MultiCteTab::applyShowState() {
    const db::RecordSet& t = *m_editor.MainTable;
    // The open and empty tests come first so that the tick is read only from an existing row. With
    // no row, or in a read-only editor, every field is disabled even if the integration is active.
    const bool on = t.isOpen() && !t.isEmpty() && t.asInteger(kAtivar) == 1 && editable();
    for (CodeLookupField* f : {edtApiMultiCte, edtCategoriaCte, edtCategoriaCteComplementar,
                               edtContaContabilMultiCte, edtObjetoCustoMultiCte}) {
        f->edit()->setEnabled(on);
        f->button()->setEnabled(on);
    }
    edtCodigoFilialMultiCte->setEnabled(on);
}

void MultiCteTab::showWrites(TF_ParametrosVendaDetalhe& editor) {
    db::RecordSet& t = *editor.MainTable;
    // Only a row that is already being edited is touched, so merely viewing an unticked row never
    // changes it. With the tick at 0 and an account of 1234 in a row under edit, the account, its
    // description and the other listed columns become null.
    if (!t.isOpen() || t.isEmpty() || !t.isEditing() || !mayWrite(editor) || t.asInteger(kAtivar) == 1)
        return;
    for (const char* column : kClearedColumns)
        clear(t, QString::fromLatin1(column));
}

// Milder than the other exits: an unknown API is reported, but the focus may move on and the code
// stays in the row, with only its name emptied.
void MultiCteTab::apiExit() {
    db::RecordSet& t = *m_editor.MainTable;
    const CodeLookupSettings& s = edtApiMultiCte->settings();
    // Zero counts as no API, so it clears the name without a message.
    if (t.isNull(s.codeColumn) || t.value(s.codeColumn).toDouble() == 0) {
        clear(t, s.descriptionColumn);
        return;
    }
    const QVariant name = edtApiMultiCte->lookupDescription();
    if (name.isNull()) {
        host::showMessage(host::MessageKind::Error, QString(), s.message);
        clear(t, s.descriptionColumn);
        return;
    }
    t.setValue(s.descriptionColumn, name);
}

void MultiCteTab::textExit(CodeLookupField& f) {
    db::RecordSet& t = *m_editor.MainTable;
    const CodeLookupSettings& s = f.settings();
    const QString text = f.edit()->text();
    // The edit's text only decides whether there is something to check; the key itself comes from
    // the record through keyText.
    if (!text.isEmpty()) {
        // Accounts are looked up within the session's company, the same company the account search
        // uses. Categories get an empty condition.
        const QString condition = &f == edtContaContabilMultiCte
                                      ? accounts::accountCondition(accounts::sessionCompany(t.connection()))
                                      : QString();
        const QVariant description = host::RetornaDescricao(t.connection(), s.table, s.column, s.keyColumn,
                                                            condition, keyText(t, s.codeColumn));
        // Text made up only of blanks passes the isEmpty test above but is not refused here: "   "
        // gives no warning and has its description emptied at the end.
        if (description.isNull() && !text.trimmed().isEmpty()) {
            warn(s.message);
            // A refused code stays for correction; only its description goes.
            clear(t, s.descriptionColumn);
            integracao::refuseAt(f.edit());
        }
        t.setValue(s.descriptionColumn, description);
    }
    if (text.trimmed().isEmpty())
        clear(t, s.descriptionColumn);
}

void MultiCteTab::costObjectExit() {
    db::RecordSet& t = *m_editor.MainTable;
    const CodeLookupSettings& s = edtObjetoCustoMultiCte->settings();
    const QString text = edtObjetoCustoMultiCte->edit()->text();
    if (!text.isEmpty()) {
        // The result has two levels. An empty optional means the account does not accept this
        // object; an optional holding null means that the object was not found.
        const std::optional<QVariant> description =
            accounts::costObjectDescription(m_editor, t.value(kConta), t.value(s.codeColumn));
        // An object the account refuses loses its code as well as its description, unlike one not
        // found below, whose code stays for correction. Both are cleared before refuseAt, which
        // does not return.
        if (!description) {
            warn(accounts::costObjectRefusedMessage());
            clear(t, s.descriptionColumn);
            clear(t, s.codeColumn);
            integracao::refuseAt(edtObjetoCustoMultiCte->edit());
        }
        t.setValue(s.descriptionColumn, *description);
        if (description->isNull() && !text.trimmed().isEmpty()) {
            warn(accounts::costObjectNotFoundMessage());
            clear(t, s.descriptionColumn);
            integracao::refuseAt(edtObjetoCustoMultiCte->edit());
        }
    }
    if (text.trimmed().isEmpty())
        clear(t, s.descriptionColumn);
}

void MultiCteTab::search(CodeLookupField& f, bool moveFocus) {
    db::RecordSet& t = *m_editor.MainTable;
    const bool costObject = &f == edtObjetoCustoMultiCte;
    // Without an account there is nothing to limit the objects by, so the search stops before it
    // opens.
    if (costObject && t.isNull(kConta)) {
        warn(QStringLiteral("Informe o campo \"Conta Contábil\"."));
        framework::Abort();
    }
    // A row only being browsed is put into editing to take the pick.
    if (t.isOpen() && !t.isEmpty() && t.state() == db::RecordState::Browse && mayWrite(m_editor))
        t.edit();
    // Entering the edit can fail, and then the search is given up. A disabled or hidden edit is
    // not entered at all, and the search goes on without the move.
    if (moveFocus && f.edit()->isEnabled() && f.edit()->isVisible() && !framework::enterControl(f.edit()))
        framework::Abort();
    QString sql = f.settings().searchSql;
    // The account and cost object texts are built at each search because they depend on the
    // session's company and on the account now in the row; kLookups holds no search text for them.
    if (&f == edtContaContabilMultiCte)
        sql = accounts::accountSearchSql(accounts::sessionCompany(t.connection()));
    else if (costObject)
        sql = accounts::costObjectSearchSql(m_editor, t.value(kConta));
    if (!costObject) {
        integracao::searchAndCheck(f, sql, true);
        return;
    }
    // The search offered only objects the account allows: the pick is not checked against it again.
    m_editor.VerificaContaObjetoCusto = false;
    // The guard raises the flag again on every way out of this scope, also when the exit run by
    // searchAndCheck refuses the pick. Otherwise codes typed later would go unchecked against the
    // account.
    const auto restore = qScopeGuard([this] { m_editor.VerificaContaObjetoCusto = true; });
    integracao::searchAndCheck(f, sql, true);
}

} // namespace editor
