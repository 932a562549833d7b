/*
 * Builds the page for returns of outbound invoices and checks the codes typed on it. lookups()
 * describes the seven code fields; build() makes a CodeLookupField from each description, binds it
 * to the editor's main row and lays it out beside the check boxes and the weight limit. Six of the
 * fields bring their own search and exit functions, which write the code's description into the
 * row or end in refuse(), which aborts the action. applyShowState() then fits visibility and
 * locking to the row on show, so it needs the widgets that build() creates and has to run again
 * when another row is shown.
 */
#include "TabDevolucaoNotaSaida.h"

#include "TF_ParametrosVendaDetalhe.h"
#include "TabParts.h"
#include "db/Query.h"
#include "framework/Abort.h"
#include "framework/BoundWidgets.h"
#include "framework/CodeLookupField.h"
#include "framework/FieldExit.h"
#include "framework/SearchDialog.h"
#include "framework/SearchStatement.h"
#include "host/MessageService.h"
#include "host/SharedRoutines.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using framework::CodeLookupField;
using framework::CodeLookupSettings;
using framework::LookupExit;
using namespace editor::tabparts;

namespace editor {

namespace {

// Column of the main row that holds its company. The bank account search and the bank account
// check both read it, so the two stay within the same company.
const QString kCompany = QStringLiteral("CODIGO_EMPRESA");

// Focus moves only if the framework says the edit can take it, so a refusal on an edit that cannot
// be focused still goes on to its abort.
void focusField(CodeLookupField& f) {
    if (framework::canFocus(f.edit()))
        f.edit()->setFocus(Qt::OtherFocusReason);
}

// A refused code: the warning, the columns cleared, the focus kept in the edit.
[[noreturn]] void refuse(CodeLookupField& f, const QString& message, std::initializer_list<QString> clear) {
    // The order matters: the user reads the message while the refused code is still in the row,
    // then the columns are cleared, and the focus is set last. Abort() ends the action, so nothing
    // after a refuse() call runs; callers rely on this and use the looked-up value below the call
    // without testing it again.
    host::showMessage(host::MessageKind::Warning, QString(), message);
    for (const QString& column : clear)
        f.table().clearValue(column);
    focusField(f);
    framework::Abort();
}

// These searches leave the focus where it is; a pick is written and checked at once.
void searchInPlace(CodeLookupField& f) {
    // Works from the field's own settings, so one function serves six fields. resultField is 1 in
    // their settings and the first column of their SELECT is the code, which is what gets written
    // to codeColumn below.
    const CodeLookupSettings& s = f.settings();
    // The search dialog is shared and created on first use; a later search finds it already there.
    if (!F_PesquisaGlobalXE)
        framework::createSearchDialogs();
    const QVariant picked = F_PesquisaGlobalXE->Open(f.searchStatement(), s.resultField, s.defaultField,
                                                     s.defaultOperator, pgWordSearch);
    db::RecordSet& t = f.table();
    // A null pick means nothing was chosen. The row must also be in edit state to be written, so a
    // pick made while merely viewing is dropped without a message.
    if (picked.isNull() || !t.isEditing())
        return;
    // The code goes into the row before the check, because a check may read the row rather than
    // the edit: instructionExit() takes the code from the table. With the two lines swapped it
    // would judge the previous code.
    t.setValue(s.codeColumn, picked);
    f.exitCheck();
}

// Rows 10 to 12: a known code is described, an unknown one refused; an empty edit is left alone.
void cancellationExit(CodeLookupField& f, const QString& message, const QString& clearedCode) {
    // Shared by the instruction, occurrence and commission kind fields. The caller names the
    // column to clear on refusal, because for the commission kind that is not the column the edit
    // shows. The description is cleared along with it, so no old text stays beside a refused code.
    const CodeLookupSettings& s = f.settings();
    if (f.edit()->text().isEmpty())
        return;
    const QVariant d = f.lookupDescription();
    if (d.isNull())
        refuse(f, message, {clearedCode, s.descriptionColumn});
    f.table().setValue(s.descriptionColumn, d);
}

// Adds a second condition to the plain check: the instruction must exist as an abatement and must
// also leave the agent's commission alone.
void instructionExit(CodeLookupField& f) {
    const CodeLookupSettings& s = f.settings();
    // Tested here as well as in cancellationExit(), because that function simply returns on an
    // empty edit. Without this line the commission check below would run with no code and refuse
    // the empty field.
    if (f.edit()->text().isEmpty())
        return;
    // Returns only for a known code, whose description is then already in the row. That is why the
    // refusal further down clears the description too.
    cancellationExit(f, QStringLiteral("Instrução de cobrança inválida ou não cadastrada como abatimento!"),
                     s.codeColumn);
    db::RecordSet& t = f.table();
    // Reads gera_estorno_comissao for the code stored in the row, under the same filter as the
    // field's search. A value of 0 lets the instruction pass, while 1, a blank or a null refuses
    // it.
    const QVariant reversal = host::RetornaDescricao(
        t.connection(), s.table, QStringLiteral("gera_estorno_comissao"), s.keyColumn,
        QStringLiteral("campo_modificacao = 'A' and tipo_modificacao  = 'S' "), t.asFloat(s.codeColumn));
    // An instruction that does not say it keeps the commission counts as one that reverses it.
    if (reversal.isNull() || reversal.toString().trimmed().isEmpty() || reversal.toDouble() != 0)
        refuse(
            f,
            QStringLiteral("Essa instrução esta configurada para gerar estorno na comissão do agente. Favor "
                           "Verifique!"),
            {s.codeColumn, s.descriptionColumn});
}

// Rows 14 and 15: an empty edit clears the code and the description; an unknown code is refused.
void writeOffExit(CodeLookupField& f, const QString& message) {
    // Differs from cancellationExit() in two ways: an edit holding only spaces counts as empty,
    // and emptying it clears the row instead of leaving it alone. A write-off type can therefore
    // be removed by deleting its code and leaving the field.
    const CodeLookupSettings& s = f.settings();
    db::RecordSet& t = f.table();
    if (f.edit()->text().trimmed().isEmpty()) {
        t.clearValue(s.codeColumn);
        t.clearValue(s.descriptionColumn);
        return;
    }
    const QVariant d = f.lookupDescription();
    if (d.isNull())
        refuse(f, message, {s.codeColumn, s.descriptionColumn});
    t.setValue(s.descriptionColumn, d);
}

// Row 13: the company's current account of the typed number is stored, and named.
void bankAccountExit(CodeLookupField& f) {
    // Three columns work together here: CONTA_BANCARIA holds the number the user types,
    // CONTA_COMPENSACAO_DEV the account's key, and DESCRICAO_CONTA its name. They must be written
    // and cleared together, or the row would keep the key of an account that is no longer the one
    // shown.
    const CodeLookupSettings& s = f.settings();
    db::RecordSet& t = f.table();
    const QString stored = QStringLiteral("CONTA_COMPENSACAO_DEV");
    const QString typed = f.edit()->text().trimmed();
    if (typed.isEmpty()) {
        // The key has no edit of its own, so it is cleared here by name. Left out, an emptied
        // field would still carry the old account.
        for (const QString& column : {s.codeColumn, stored, s.descriptionColumn})
            t.clearValue(column);
        return;
    }
    // The account number is text ("10001-1"): it is bound as typed, within the row's company.
    db::Query q(t.connection());
    q.add(QStringLiteral("SELECT SEQUENCIAL_CONTA_CORRENTE  "));
    q.add(QStringLiteral("  FROM VORDA_FIN.CONTA_CORRENTE   "));
    q.add(QStringLiteral(" WHERE NUMERO_CONTA    = :CONTA   "));
    q.add(QStringLiteral("   AND CODIGO_EMPRESA  = :EMPRESA "));
    q.setParam(QStringLiteral("CONTA"), typed);
    q.setParam(QStringLiteral("EMPRESA"), t.asFloat(kCompany));
    q.open();
    // An account that is not found gives key 0. The name lookup below is then expected to find
    // nothing for 0 and to lead to the refusal, which also removes the 0 just stored. For example,
    // if "10001-1" has key 57, 57 is stored and the name of account 57 is shown.
    const double key = q.isEmpty() ? 0 : q.value(0).toDouble();
    t.setValue(stored, key);
    const QVariant name =
        host::RetornaDescricao(t.connection(), s.table, s.column, s.keyColumn, QString(), key);
    if (name.isNull())
        refuse(f, QStringLiteral("Conta Corrente não localizada ou não cadastrada!"),
               {stored, s.codeColumn, s.descriptionColumn});
    t.setValue(s.descriptionColumn, name);
}

// Common start of the two write-off searches. It ends inside the WHERE clause, after TB.TIPO =
// 'CD' and some spaces, so a user of it must append a further condition beginning with AND. The
// spaces keep 'CD' and AND apart.
const QString kWriteOffSearch = QStringLiteral(
    " SELECT TB.CODIGO_TIPO_BAIXA \"Código\"  ,      CAST(TB.DESCRICAO AS VARCHAR2(60)) \"Descrição\"  "
    "  FROM VORDA_FIN.TIPO_BAIXA TB         WHERE TB.TIPO    = 'CD'               ");

// One entry per code field; build() picks an entry by its name, so a name changed here must be
// changed there too. The initializers are designated ones and have to follow the order in which
// CodeLookupSettings declares its members. Where an entry has a condition, it repeats the filter
// of its search, so that what the search offers is also what the check accepts; change both
// together.
std::vector<CodeLookupSettings> lookups() {
    return {
        {.name = QStringLiteral("DBEdit23"),
         .buttonName = QStringLiteral("b_BaixaDev"),
         .codeColumn = QStringLiteral("CODIGO_BAIXA_DEVOLUCAO"),
         .descriptionColumn = QStringLiteral("DESCRICAO_BAIXA_DEVOLUCAO"),
         .exit = LookupExit::A,
         .table = QStringLiteral("VORDA_FIN.Tipo_Baixa"),
         .column = QStringLiteral("Descricao"),
         .keyColumn = QStringLiteral("Codigo_Tipo_Baixa"),
         .searchSql = QStringLiteral("SELECT Codigo_Tipo_Baixa \"Código\", Descricao \"Descrição\"  FROM "
                                     "Vorda_Fin.Tipo_Baixa  WHERE Tipo = 'N' ORDER BY Descricao"),
         .resultField = 1,
         .defaultOperator = 1,
         .defaultField = 2},
        {.name = QStringLiteral("DBEdit95"),
         .buttonName = QStringLiteral("SpeedButton44"),
         .codeColumn = QStringLiteral("INSTRUCAO_COB_CANCELAMENTO"),
         .descriptionColumn = QStringLiteral("DESC_CANC_COBRANCA_TITULO"),
         .exit = LookupExit::D,
         .table = QStringLiteral("vorda_fin.instrucao_cobranca"),
         .column = QStringLiteral("descricao"),
         .keyColumn = QStringLiteral("codigo_instrucao_cobranca"),
         .condition = QStringLiteral("campo_modificacao = 'A' and  tipo_modificacao  = 'S'"),
         .searchSql =
             QStringLiteral(" SELECT codigo_instrucao_cobranca \"Código\" ,         descricao "
                            "\"Descrição\"                   FROM vorda_fin.instrucao_cobranca i       "
                            "  WHERE i.campo_modificacao = 'A'              and i.tipo_modificacao  = "
                            "'S'            ORDER BY \"Código\"                          "),
         .resultField = 1,
         .defaultOperator = 2,
         .defaultField = 1,
         .customSearch = searchInPlace,
         .customExit = instructionExit},
        {.name = QStringLiteral("DBEdit96"),
         .buttonName = QStringLiteral("b_OcorrenciaPagar"),
         .codeColumn = QStringLiteral("OCORRENCIA_PAGAR_CANCELAMENTO"),
         .descriptionColumn = QStringLiteral("DESC_OCORRENCIA_CANCELAMENTO"),
         .exit = LookupExit::D,
         .table = QStringLiteral("vorda_fin.ocorrencia_pagar"),
         .column = QStringLiteral("descricao"),
         .keyColumn = QStringLiteral("id_ocorrencia_pagar"),
         .condition = QStringLiteral("campo_modificacao = 'A' "),
         .searchSql =
             QStringLiteral(" SELECT id_ocorrencia_pagar \"Código\" ,          descricao \"Descrição\"    "
                            "          FROM vorda_fin.ocorrencia_pagar        WHERE campo_modificacao = "
                            "'A'         order by \"Código\"                     "),
         .resultField = 1,
         .defaultOperator = 2,
         .defaultField = 1,
         .customSearch = searchInPlace,
         .customExit =
             [](CodeLookupField& f) {
                 // Code and edit share one column here, so a refusal clears the code itself,
                 // unlike the commission kind below, where the stored kind is cleared instead.
                 cancellationExit(f,
                                  QStringLiteral("Ocorrência titulo pagar inválida ou não cadastrada como "
                                                 "abatimento!"),
                                  f.settings().codeColumn);
             }},
        {.name = QStringLiteral("DBEdit97"),
         .buttonName = QStringLiteral("b_EspeciedebitoComissao"),
         .codeColumn = QStringLiteral("CODIGO_ESPECIE_CREDITO"),
         .descriptionColumn = QStringLiteral("DESC_ESPECIE_CANCEL"),
         .exit = LookupExit::D,
         .table = QStringLiteral("vorda_fin.especie_comissao"),
         .column = QStringLiteral("nome"),
         .keyColumn = QStringLiteral("codigo_especie"),
         .condition = QStringLiteral("operacao = 'C' "),
         // The code is text ("CRV"): it is looked up as typed.
         .key = CodeLookupSettings::Key::Text,
         .searchSql =
             QStringLiteral("SELECT codigo_especie \"Código\" ,         nome           \"Descrição\"   "
                            "FROM vorda_fin.especie_comissao  WHERE operacao = 'C'            ORDER BY "
                            "\"Código\"                "),
         .resultField = 1,
         .defaultOperator = 2,
         .defaultField = 1,
         .customSearch = searchInPlace,
         .customExit =
             [](CodeLookupField& f) {
                 // The typed code stays; the stored kind goes.
                 cancellationExit(f, QStringLiteral("Espédie inválida ou não cadastrada como crédito!"),
                                  QStringLiteral("ESPECIE_COMISSAO_CANCELAMENTO"));
             }},
        {.name = QStringLiteral("DBEDT_Conta"),
         .buttonName = QStringLiteral("B_ContaBancaria"),
         .codeColumn = QStringLiteral("CONTA_BANCARIA"),
         .descriptionColumn = QStringLiteral("DESCRICAO_CONTA"),
         .exit = LookupExit::D,
         .table = QStringLiteral("VORDA_FIN.CONTA_CORRENTE"),
         .column = QStringLiteral("NOME"),
         .keyColumn = QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"),
         .buildSearchSql =
             [](const db::RecordSet& row) {
                 // This search text is built from the row when needed, not fixed in advance,
                 // because it contains the row's company. The first part ends right after the
                 // equals sign, and companyLiteral() supplies the value that completes the
                 // comparison.
                 return QStringLiteral(
                            "SELECT CR.NUMERO_CONTA \"Número Conta\"  ,      CR.NOME \"Nome\"        "
                            "            FROM VORDA_FIN.CONTA_CORRENTE CR      WHERE CR.ATIVA        "
                            "      = 'S'      AND CR.CODIGO_EMPRESA =") +
                        framework::companyLiteral(row.value(kCompany)) +
                        QStringLiteral("    ORDER BY CR.NUMERO_CONTA ");
             },
         .resultField = 1,
         .defaultOperator = 2,
         .defaultField = 1,
         .customSearch = searchInPlace,
         .customExit = bankAccountExit},
        {.name = QStringLiteral("DBEDT_BaixaReceber"),
         .buttonName = QStringLiteral("B_BaixaReceber"),
         .codeColumn = QStringLiteral("TIPO_BAIXA_COMPEN_DEV_RECEBER"),
         .descriptionColumn = QStringLiteral("DESCRICAO_RECEBER"),
         .exit = LookupExit::D,
         .table = QStringLiteral("VORDA_FIN.TIPO_BAIXA"),
         .column = QStringLiteral("DESCRICAO"),
         .keyColumn = QStringLiteral("CODIGO_TIPO_BAIXA"),
         .condition = QStringLiteral("TIPO = 'CD' AND RECEBER = 1"),
         .searchSql = kWriteOffSearch + QStringLiteral("AND TB.RECEBER = 1                "),
         .resultField = 1,
         .defaultOperator = 2,
         .defaultField = 1,
         .customSearch = searchInPlace,
         .customExit =
             [](CodeLookupField& f) {
                 // The message names the receivable side because the condition asks for RECEBER =
                 // 1 on top of type 'CD'. The payable field below uses the same check with PAGAR =
                 // 1.
                 writeOffExit(f,
                              QStringLiteral("Tipo de Baixa Receber não localizado ou não permitido para a "
                                             "Operação!"));
             }},
        {.name = QStringLiteral("DBEDT_BaixaPagar"),
         .buttonName = QStringLiteral("B_BaixaPagar"),
         .codeColumn = QStringLiteral("TIPO_BAIXA_COMPEN_DEV_PAGAR"),
         .descriptionColumn = QStringLiteral("DESCRICAO_PAGAR"),
         .exit = LookupExit::D,
         .table = QStringLiteral("VORDA_FIN.TIPO_BAIXA"),
         .column = QStringLiteral("DESCRICAO"),
         .keyColumn = QStringLiteral("CODIGO_TIPO_BAIXA"),
         .condition = QStringLiteral("TIPO = 'CD' AND PAGAR = 1"),
         .searchSql = kWriteOffSearch + QStringLiteral("AND TB.PAGAR   = 1                "),
         .resultField = 1,
         .defaultOperator = 2,
         .defaultField = 1,
         .customSearch = searchInPlace,
         .customExit =
             [](CodeLookupField& f) {
                 writeOffExit(f, QStringLiteral("Tipo de Baixa Pagar não localizado ou não permitido para "
                                                "operação!"));
             }},
    };
}

} // namespace

// The editor is the QObject parent, so it deletes this tab and the reference to it stays valid for
// the tab's lifetime. The editor's MainTable and PageControl1 must exist before this runs, because
// build() uses both.
DevolucaoNotaSaidaTab::DevolucaoNotaSaidaTab(TF_ParametrosVendaDetalhe& editor)
    : QObject(&editor), m_editor(editor) {
    setObjectName(QStringLiteral("DevolucaoNotaSaidaTab"));
    build();
    // Has to follow build(): it uses the widget pointers, which are null until then.
    applyShowState();
}

// Asked again at each use and not kept, so a later change of the editor's mode takes effect the
// next time applyShowState() runs.
bool DevolucaoNotaSaidaTab::editable() const {
    return !m_editor.isReadOnlyMode();
}

// Widgets are added in the order they appear on the page, so moving a block here moves it on
// screen. They are created without a parent and receive one, and with it an owner, from the
// layouts they are placed in.
void DevolucaoNotaSaidaTab::build() {
    db::RecordSet& t = *m_editor.MainTable;
    QVBoxLayout* page = pageLayout(m_editor.PageControl1, "TS_DevolucaoNotaSaida");
    const std::vector<CodeLookupSettings> table = lookups();
    // The helpers capture local variables by reference and must not outlive this method. The rules
    // set at the end therefore capture this instead.
    const auto field = [&](const char* name) { return new CodeLookupField(t, lookupNamed(table, name)); };
    const auto box = [&](const char* column, const char* name) {
        return plainAs<framework::DBCheckBox>(t, column, name);
    };

    DBCheckBox16 = box("ABATIMENTO_TITULO_DEVOLUCAO", "DBCheckBox16");
    page->addWidget(DBCheckBox16);
    DBEdit23 = field("DBEdit23");
    lblTipoBaixa = new QLabel(QStringLiteral("Tipo Baixa"));
    lblTipoBaixa->setObjectName(QStringLiteral("lblTipoBaixa"));
    lblTipoBaixa->setBuddy(DBEdit23->edit());
    DBEdit23->setMinimumWidth(420);
    page->addLayout(line(QString(), {lblTipoBaixa, DBEdit23}));
    DBCheckNotaRegistroEntrada = box("INCLUIR_NOTA_DEV_REG_ENTRADA", "DBCheckNotaRegistroEntrada");
    page->addWidget(DBCheckNotaRegistroEntrada);
    page->addWidget(box("INCLUIR_FRETES", "DBCheckIncluirFretes"));

    // Cancellation of granted abatements: the receivable's instruction, the payable's occurrence and kind.
    DBEdit95 = field("DBEdit95");
    DBEdit96 = field("DBEdit96");
    DBEdit97 = field("DBEdit97");
    // The save keys the commission kind by its stored key; its check focuses the code.
    DBEdit97->edit()->setProperty("storedField", QStringLiteral("ESPECIE_COMISSAO_CANCELAMENTO"));
    // Makes a titled box with one row per pair, label on the left and field on the right. The
    // labels are decoded as UTF-8 because they contain accents, while the object name is plain
    // ASCII. The second column takes the spare width, so the fields grow and the labels do not.
    const auto group = [](const char* name, const QString& caption,
                          std::initializer_list<std::pair<const char*, CodeLookupField*>> rows) {
        auto* g = new QGroupBox(caption);
        g->setObjectName(QString::fromLatin1(name));
        auto* grid = new QGridLayout(g);
        grid->setVerticalSpacing(2);
        int r = 0;
        for (const auto& [label, f] : rows) {
            auto* l = new QLabel(QString::fromUtf8(label));
            l->setBuddy(f->edit());
            grid->addWidget(l, r, 0);
            grid->addWidget(f, r, 1);
            ++r;
        }
        grid->setColumnStretch(1, 1);
        return g;
    };
    auto* cancelamento = new QHBoxLayout;
    cancelamento->addWidget(group("gbCancelamentoReceber",
                                  QStringLiteral("Cancelamento Abatimento Concedido (Titulo Receber)"),
                                  {{"Instrução Cancelamento", DBEdit95}}),
                            1);
    cancelamento->addWidget(
        group("gbCancelamentoPagar", QStringLiteral("Cancelamento Abatimento Concedido (Titulo Pagar)"),
              {{"Ocorrência Titulo Pagar", DBEdit96}, {"Espécie Crédito Comissão", DBEdit97}}),
        1);
    page->addLayout(cancelamento);

    // These four options are bound to their columns and have no further behaviour on this page, so
    // no member keeps them. std::pair is written out because the loop can only deduce the list's
    // type when its elements have one common type.
    for (const auto& [column, name] :
         {std::pair{"RASTREABILIDADE_REFATURAMENTO", "DBCheckRastreabilidade"},
          std::pair{"PERMITE_NFE_NAO_AUTORIZADA_DEV", "DBCheckNfeNaoAutorizada"},
          std::pair{"GERA_DESC_TIT_ACORDO_COMERCIAL", "DBCheckAcordoComercial"},
          std::pair{"EXPEDIR_COM_UMA_DEV_PENDENTE", "DBCheckExpedirDevPendente"}})
        page->addWidget(box(column, name));

    DBEDT_Conta = field("DBEDT_Conta");
    // The edit shows the account number, but the row refers to the account by the key in
    // CONTA_COMPENSACAO_DEV, which bankAccountExit() fills. The property gives that column's name
    // to code that has only the edit at hand.
    DBEDT_Conta->edit()->setProperty("storedField", QStringLiteral("CONTA_COMPENSACAO_DEV"));
    DBEDT_Conta->edit()->setFixedWidth(100);
    DBEDT_BaixaReceber = field("DBEDT_BaixaReceber");
    DBEDT_BaixaPagar = field("DBEDT_BaixaPagar");
    gbCompensacao = group("gbCompensacao", QStringLiteral("Compensação Financeira (Encontro de Contas)"),
                          {{"Conta Bancária", DBEDT_Conta},
                           {"Tipo Baixa Receber", DBEDT_BaixaReceber},
                           {"Tipo Baixa Pagar", DBEDT_BaixaPagar}});
    page->addWidget(gbCompensacao);

    gbQuebraPeso = new QGroupBox(QStringLiteral("Quebra Peso"));
    gbQuebraPeso->setObjectName(QStringLiteral("gbQuebraPeso"));
    edtLimiteQuebraPeso = plainAs<framework::DBEdit>(t, "LIMITE_QUEBRA_PESO", "edtLimiteQuebraPeso");
    edtLimiteQuebraPeso->setFixedWidth(100);
    auto* peso = new QHBoxLayout(gbQuebraPeso);
    auto* caption = new QLabel(QStringLiteral("Peso limite para Ajuste Estoque Automático"));
    caption->setBuddy(edtLimiteQuebraPeso);
    peso->addWidget(caption);
    peso->addWidget(edtLimiteQuebraPeso);
    peso->addWidget(new QLabel(QStringLiteral("KG")));
    peso->addStretch(1);
    page->addWidget(gbQuebraPeso);
    page->addWidget(box("ADD_BO_INFORM_ADICIONAIS_NFE", "DBCheckBoletimOcorrencia"));
    page->addStretch(1);

    // Both boxes run the abatement's rule.
    DBCheckBox16->setRule([this] { DBCheckBox16Click(); });
    // The rule reads DBCheckBox16 alone, so a click on this box applies the abatement's current
    // state again and does not hide or show anything by its own value.
    DBCheckNotaRegistroEntrada->setRule([this] { DBCheckBox16Click(); });
    // A code typed or picked is not locked until the row is shown again.
}

// Label and field are hidden together. Hiding does not touch the row: a write-off type already
// stored is still there when the abatement is ticked again. The casts give the list a single
// element type.
void DevolucaoNotaSaidaTab::DBCheckBox16Click() {
    const bool on = DBCheckBox16->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(lblTipoBaixa), static_cast<QWidget*>(DBEdit23)})
        w->setVisible(on);
}

void DevolucaoNotaSaidaTab::applyShowState() {
    DBCheckBox16Click();
    // A filled cancellation code stays as it was stored: edit and search locked, button-face colour.
    for (CodeLookupField* f : {DBEdit95, DBEdit96, DBEdit97}) {
        // The lock is decided once, from the text present when the row is shown. A row with code
        // 12 gets a disabled edit and button in the button colour; a row without a code gets both
        // enabled in the normal colour. In read-only mode an empty field is disabled too, but
        // keeps the normal colour.
        const bool open = f->edit()->text().isEmpty();
        f->edit()->setEnabled(open && editable());
        f->button()->setEnabled(open && editable());
        QPalette p = f->edit()->palette();
        // The colour is set in both cases, because the same edit serves one row after another and
        // would otherwise stay grey after a locked one. It is taken from the application's
        // palette, not from the edit's own, which may already have been changed here.
        p.setColor(QPalette::Base,
                   QApplication::palette(f->edit()).color(open ? QPalette::Base : QPalette::Button));
        f->edit()->setPalette(p);
    }
}

} // namespace editor
