/*
 * Builds the ICMS page, with one group for paying the tax guide and one for advance ICMS-ST, and
 * runs the checks behind its code fields. Each field is described by a CodeLookupSettings entry
 * over MainTable; special cases hook in as customExit or customSearch. Showing a record goes
 * through applyShowState(), which only sets widgets, while a click on a check box runs a rule that
 * may also write. With the unified chart of accounts, the commitment or account decides whether
 * its cost object may be edited; the checks pass that to the editor, and eventFilter() brings
 * button and colour in line. A refused entry ends the running action with framework::Abort().
 */
#include "TabIcms.h"

#include "TF_ParametrosVendaDetalhe.h"
#include "TabParts.h"
#include "db/Query.h"
#include "dialogs/TF_ParametrosVendaDetalheFornecedorUF.h"
#include "framework/Abort.h"
#include "framework/BoundWidgets.h"
#include "framework/CodeLookupField.h"
#include "framework/DetailGrid.h"
#include "framework/FieldExit.h"
#include "framework/SearchDialog.h"
#include "host/MessageService.h"
#include "host/SharedRoutines.h"
#include "parametros/ConsistencyChecks.h"

#include <QApplication>
#include <QEvent>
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

// Columns of MainTable that appear both in the lookup settings and in the rules below; the shared
// constant keeps a field and its rule on the same column.
const QString kEmpenho = QStringLiteral("EMPENHO_ICMS");
const QString kObjetoCusto = QStringLiteral("OBJETO_CUSTO_ICMS");
const QString kConta = QStringLiteral("CONTA");
const QString kObjetoCustoSt = QStringLiteral("OBJETO_CUSTO_ICMSST_ANT");
const QString kIncluiAntecipado = QStringLiteral("INCLUI_ICMS_ANTECIPADO_RECEBER");
const QString kTituloSeparado = QStringLiteral("GERAR_TITULO_RECEBER_SEPARADO");
const QString kDiaVencimento = QStringLiteral("DIA_VENCIMENTO_TITULO");

// Shared by the two title-kind fields. The code is the first column because both fields take their
// result from column 1; changing the order here would put the description into the code.
const QString kTitleKindSearch = QStringLiteral("SELECT /*PRG#4512*/ codigo_especie \"Espécie Titulo\", "
                                                "descricao \"Descrição\" FROM vorda_fin.especie_titulo ");

// A whole number of the row, as the statement's text takes it.
QString number(const QVariant& v) {
    // The fraction is cut off, so 12.9 gives "12", and a null or non-numeric value gives "0". The
    // result holds only digits and perhaps a minus sign, and never depends on the locale, so it
    // can be joined into a statement without quotes.
    return QString::number(qint64(v.toDouble()));
}

// An edit that cannot take the focus, for instance because it is locked, is left alone.
void focusField(CodeLookupField& f) {
    if (framework::canFocus(f.edit()))
        f.edit()->setFocus(Qt::OtherFocusReason);
}

// Acts only on a record that is being browsed; one already in edit or insert keeps its state. The
// callers check mayWrite() first, since this function does not ask whether editing is allowed.
void putInEdit(db::RecordSet& t) {
    if (t.state() == db::RecordState::Browse)
        t.edit();
}

// The ICMS-ST account search: active accounts visible to finance, of the company or of a company it
// is a branch of, without child accounts.
QString stAccountSearch(const db::RecordSet& row) {
    // The company number goes into the text twice: once as the owner of the account and once as
    // the branch whose head companies are looked up. If company 7 is a branch of company 2,
    // accounts of both 7 and 2 are offered. "Conta" must stay the second column, because the
    // account field takes its result from column 2.
    const QString company = number(row.value(QStringLiteral("CODIGO_EMPRESA")));
    return QStringLiteral(
               "SELECT /*PRG# 5998*/ cc.Descricao \"Descrição\", cc.conta \"Conta\"                "
               "FROM vorda_fis.conta_contabil cc                                WHERE cc.ativa = 1 "
               "                                                AND cc.visivel_financeiro = 1     "
               "            AND ((cc.codigo_empresa =  ") +
           company + QStringLiteral(") OR               ") +
           QStringLiteral("                    (       codigo_empresa IN (SELECT e.codigo_empresa  ") +
           QStringLiteral("                                                 FROM vorda_fis.filial e  ") +
           QStringLiteral(
               "                                                WHERE e.codigo_empresa_filial =  ") +
           company + QStringLiteral(" ))) ") +
           QStringLiteral(
               "                AND vorda_fis.pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) "
               "= 0 ");
}

} // namespace

// build() has to come first: applyShowState() uses the group, check boxes and labels without
// testing whether they exist.
IcmsTab::IcmsTab(TF_ParametrosVendaDetalhe& editor) : QObject(&editor), m_editor(editor) {
    setObjectName(QStringLiteral("IcmsTab"));
    build();
    applyShowState();
}

// Looks at the editor's mode only. It decides what widgets offer; a rule that wants to write must
// ask mayWrite(), which also looks at the record.
bool IcmsTab::editable() const {
    return !m_editor.isReadOnlyMode();
}

// The gate before a rule writes on its own account: there must be an open set with a current row,
// and neither the NO_Update flag nor read-only mode may forbid changes. It does not start an edit;
// putInEdit() does that.
bool IcmsTab::mayWrite() const {
    const db::RecordSet& t = *m_editor.MainTable;
    return t.isOpen() && !t.isEmpty() && t.state() != db::RecordState::Inactive && !m_editor.NO_Update &&
           !m_editor.isReadOnlyMode();
}

// Only with the unified chart do accounts govern the cost objects. Otherwise the account checks
// are skipped and the cost-object searches offer every active object.
bool IcmsTab::unifiedChart() const {
    return m_editor.PlanoContasUnificado == 1;
}

void IcmsTab::build() {
    QVBoxLayout* page = pageLayout(m_editor.PageControl1, "TS_ICMS");
    page->addWidget(buildGuia());
    page->addWidget(buildIcmsSt());
    page->addStretch(1);

    // The dialog is made once with the page and shown again at each click. It works on the same
    // MainTable as the page, so it follows the current record without being given a key.
    F_ParametrosVendaDetalheFornecedorUF =
        new TF_ParametrosVendaDetalheFornecedorUF(*m_editor.MainTable, &m_editor);
}

QGroupBox* IcmsTab::buildGuia() {
    db::RecordSet& t = *m_editor.MainTable;
    // resultField counts the columns of the search statement from 1 and must point to the code: it
    // is 1 here because "Código" comes first. The table, column and keyColumn entries serve the
    // other way, from a typed code to its description. The supplier's condition narrows that
    // lookup to active suppliers, and its search statement carries the same filter, so typing and
    // searching accept the same ones.
    const CodeLookupSettings lookups[] = {
        {.name = QStringLiteral("DBEdit12"),
         .buttonName = QStringLiteral("SpeedButton3"),
         .codeColumn = QStringLiteral("FORNECEDOR_ICMS"),
         .descriptionColumn = QStringLiteral("RAZAO_SOCIAL_FORNECEDOR_ICMS"),
         .exit = LookupExit::D,
         .table = QStringLiteral("VORDA_MAT.FORNECEDOR"),
         .column = QStringLiteral("RAZAO_SOCIAL"),
         .keyColumn = QStringLiteral("CODIGO_FORNECEDOR"),
         .condition = QStringLiteral("SITUACAO = 'A' "),
         .searchSql =
             QStringLiteral("select /*PRG#4512*/ F.codigo_fornecedor \"Código\", F.razao_social \"Razão "
                            "Social\" from VORDA_mat.fornecedor F, vorda_ven.v_entidade e where situacao "
                            "= 'A' and F.id_entidade = e.id_entidade "),
         .resultField = 1,
         .defaultOperator = 1,
         .defaultField = 2,
         .customExit = [this](CodeLookupField& f) { supplierExit(f); }},
        {.name = QStringLiteral("DBEdit14"),
         .buttonName = QStringLiteral("SpeedButton4"),
         .codeColumn = kEmpenho,
         .descriptionColumn = QStringLiteral("DESCRICAO_EMPENHO_ICMS"),
         .exit = LookupExit::D,
         .table = QStringLiteral("VORDA_GER.EMPENHO"),
         .column = QStringLiteral("DESCRICAO"),
         .keyColumn = QStringLiteral("CODIGO_EMPENHO"),
         .searchSql =
             QStringLiteral("select /*PRG#4512*/ codigo_empenho \"Código\", descricao \"Descrição\" from "
                            "VORDA_ger.empenho where ativo = 1 and tipo_empenho_financeiro = 1 "),
         .resultField = 1,
         .defaultOperator = 2,
         .defaultField = 2,
         .customExit = [this](CodeLookupField& f) { commitmentExit(f); }},
        {.name = QStringLiteral("DBEdit15"),
         .buttonName = QStringLiteral("SpeedButton6"),
         .codeColumn = kObjetoCusto,
         .descriptionColumn = QStringLiteral("DESCRICAO_OBJETO_ICMS"),
         .exit = LookupExit::A0,
         .table = QStringLiteral("VORDA_GER.OBJETO_CUSTO"),
         .column = QStringLiteral("DESCRICAO"),
         .keyColumn = QStringLiteral("CODIGO_OBJETO_CUSTO"),
         .resultField = 1,
         .defaultOperator = 2,
         .defaultField = 2,
         .searchNeedsButton = true,
         .customSearch = [this](CodeLookupField& f) { costObjectSearch(f); }},
        {.name = QStringLiteral("DBEdit17"),
         .buttonName = QStringLiteral("SpeedButton7"),
         .codeColumn = QStringLiteral("CODIGO_ESPECIE"),
         .descriptionColumn = QStringLiteral("DESCRICAO_ESPECIE_ICMS"),
         .exit = LookupExit::A0,
         .table = QStringLiteral("VORDA_FIN.ESPECIE_TITULO"),
         .column = QStringLiteral("DESCRICAO"),
         .keyColumn = QStringLiteral("CODIGO_ESPECIE"),
         .key = CodeLookupSettings::Key::Text,
         .searchSql = kTitleKindSearch,
         .resultField = 1,
         .defaultOperator = 2,
         .defaultField = 1},
    };
    // The settings are taken by position. An entry inserted or moved in the array above shifts the
    // ones after it, so the indexes must be changed along with it.
    DBEdit12 = new CodeLookupField(t, lookups[0]);
    DBEdit14 = new CodeLookupField(t, lookups[1]);
    DBEdit15 = new CodeLookupField(t, lookups[2]);
    DBEdit17 = new CodeLookupField(t, lookups[3]);
    // The save keys the title kind by its stored key; its check focuses the code.
    DBEdit17->edit()->setProperty("storedField", QStringLiteral("ESPECIE_TITULO_ICMS"));

    gbGuiaIcms = new QGroupBox(QStringLiteral("Parâmetros para Pagamento da Guia de ICMS"));
    gbGuiaIcms->setObjectName(QStringLiteral("gbGuiaIcms"));
    auto* grid = new QGridLayout(gbGuiaIcms);
    grid->setVerticalSpacing(2);
    Label_EMPENHO_ICMS = new QLabel(QStringLiteral("Empenho"));
    Label_EMPENHO_ICMS->setObjectName(QStringLiteral("Label_EMPENHO_ICMS"));
    // The order of this array is the order on the page. The labels are created without a parent;
    // adding them to the grid, which is already installed on the group box, makes the box their
    // owner.
    const std::pair<QLabel*, CodeLookupField*> rows[] = {
        {new QLabel(QStringLiteral("Fornecedor")), DBEdit12},
        {Label_EMPENHO_ICMS, DBEdit14},
        {new QLabel(QStringLiteral("Objeto de Custo")), DBEdit15},
        {new QLabel(QStringLiteral("Espécie Titulo")), DBEdit17}};
    int row = 0;
    for (const auto& [label, field] : rows) {
        label->setBuddy(field->edit());
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        ++row;
    }
    grid->setColumnStretch(1, 1);
    // The filter watches the inner edit and not the whole field, because the enabled state that
    // eventFilter() passes on is that of the edit.
    DBEdit15->edit()->installEventFilter(this);
    return gbGuiaIcms;
}

QGroupBox* IcmsTab::buildIcmsSt() {
    db::RecordSet& t = *m_editor.MainTable;
    // The account search is built by a function at the time of the search, since its text contains
    // the company of the current row; a fixed text would keep the company of the record that was
    // current when the page was made. The title-kind and local company searches do not depend on
    // the row and are constant texts.
    const CodeLookupSettings lookups[] = {
        {.name = QStringLiteral("DBEdit85"),
         .buttonName = QStringLiteral("b_empenho_ant"),
         .codeColumn = kConta,
         .descriptionColumn = QStringLiteral("NOME_CONTA_ICMS_ANT"),
         .exit = LookupExit::D,
         .table = QStringLiteral("VORDA_FIS.CONTA_CONTABIL"),
         .column = QStringLiteral("Descricao"),
         .keyColumn = QStringLiteral("CONTA"),
         .key = CodeLookupSettings::Key::Text,
         .buildSearchSql = stAccountSearch,
         .resultField = 2,
         .defaultOperator = 1,
         .defaultField = 2,
         .customExit = [this](CodeLookupField& f) { stAccountExit(f); }},
        {.name = QStringLiteral("DBEdit87"),
         .buttonName = QStringLiteral("b_especie_ant"),
         .codeColumn = QStringLiteral("CODIGO_ESPECIE_ANT"),
         .descriptionColumn = QStringLiteral("DESCRICAO_ESPECIE_ANT"),
         .exit = LookupExit::A0,
         .table = QStringLiteral("VORDA_FIN.ESPECIE_TITULO"),
         .column = QStringLiteral("DESCRICAO"),
         .keyColumn = QStringLiteral("CODIGO_ESPECIE"),
         .key = CodeLookupSettings::Key::Text,
         .searchSql = kTitleKindSearch,
         .resultField = 1,
         .defaultOperator = 2,
         .defaultField = 1},
        {.name = QStringLiteral("DBEdit86"),
         .buttonName = QStringLiteral("b_objeto_custo"),
         .codeColumn = kObjetoCustoSt,
         .descriptionColumn = QStringLiteral("NOME_OBJETO_CST_ANT"),
         .exit = LookupExit::A0,
         .table = QStringLiteral("VORDA_GER.OBJETO_CUSTO"),
         .column = QStringLiteral("DESCRICAO"),
         .keyColumn = QStringLiteral("CODIGO_OBJETO_CUSTO"),
         .resultField = 2,
         .defaultOperator = 1,
         .defaultField = 2,
         .searchNeedsButton = true,
         .customSearch = [this](CodeLookupField& f) { stCostObjectSearch(f); }},
        {.name = QStringLiteral("DBEdit88"),
         .buttonName = QStringLiteral("b_empresaLocal"),
         .codeColumn = QStringLiteral("EMPRESA_LOCAL_ICMSST_ANT"),
         .descriptionColumn = QStringLiteral("EMPRESA_ICMS_ANT"),
         .exit = LookupExit::A,
         .table = QStringLiteral("Vorda_fis.empresa"),
         .column = QStringLiteral("RAZAO_SOCIAL"),
         .keyColumn = QStringLiteral("CODIGO_EMPRESA"),
         .key = CodeLookupSettings::Key::Text,
         .searchSql =
             QStringLiteral(" select /*PRG #4434*/ codigo_empresa \"Código Empresa\", razao_social \"Razão "
                            "Social\" from vorda_fis.empresa where codigo_empresa in (select * from "
                            "vorda.empresas_permitidas)"),
         .resultField = 1,
         .defaultOperator = 2,
         .defaultField = 1},
    };
    // The entries do not run in the order of the field numbers: DBEdit87 takes the second and
    // DBEdit86 the third. Swapping these two indexes would bind the title kind to the cost
    // object's column.
    DBEdit85 = new CodeLookupField(t, lookups[0]);
    DBEdit87 = new CodeLookupField(t, lookups[1]);
    DBEdit86 = new CodeLookupField(t, lookups[2]);
    DBEdit88 = new CodeLookupField(t, lookups[3]);
    // The column shown here holds the account number the user types, while the record's key is
    // stored in another column. The property links the two, so a check on the stored column can
    // find the edit to focus.
    DBEdit85->edit()->setProperty("storedField", QStringLiteral("CONTA_CONTABIL_ICMSST_ANT"));
    DBEdit87->edit()->setProperty("storedField", QStringLiteral("ESPECIE_TITULO_ICMSST_ANT"));
    DBEdit85->edit()->setFixedWidth(100);
    // Like the cost object of the guide, this edit can be locked by its account check, so its
    // button and colour must follow it.
    DBEdit86->edit()->installEventFilter(this);

    b_configurarUF = textButton("b_configurarUF", QStringLiteral("&Configurar por UF..."),
                                QStringLiteral("Abre tela de Configuração de fornecedor por UF"));
    // The list is stored by the dialog; a reader may still look at it.
    framework::markWrites(b_configurarUF, false);
    b_configurarUF->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Without auto-raise the tool button keeps its frame and looks like an ordinary push button.
    b_configurarUF->setAutoRaise(false);

    auto* pagar = new QGroupBox(QStringLiteral("Dados do Título a Pagar"));
    pagar->setObjectName(QStringLiteral("gbTituloPagarSt"));
    auto* grid = new QGridLayout(pagar);
    grid->setVerticalSpacing(2);
    // The captions are plain char literals in UTF-8, so they have to be converted with fromUtf8()
    // below. Reading them as Latin-1 would garble accents such as the one in "Contábil".
    const std::pair<const char*, CodeLookupField*> rows[] = {{"Conta Contábil", DBEdit85},
                                                             {"Espécie Título", DBEdit87},
                                                             {"Objeto de Custo", DBEdit86},
                                                             {"Empresa Local", DBEdit88}};
    int row = 0;
    for (const auto& [caption, field] : rows) {
        auto* label = new QLabel(QString::fromUtf8(caption));
        label->setBuddy(field->edit());
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        ++row;
    }
    grid->addWidget(new QLabel(QStringLiteral("Fornecedor")), row, 0);
    // Suppliers for the advance tax are set for each UF in the dialog, so this row has a button in
    // place of a code field. It takes the row number after the loop's last one.
    grid->addLayout(line(QString(), {b_configurarUF}), row, 1);
    ++row;
    DBCheckExibirIcmsDanfe =
        plainAs<framework::DBCheckBox>(t, "EXIBIR_ICMS_ANTECIPADO_DANFE", "DBCheckExibirIcmsDanfe");
    grid->addWidget(DBCheckExibirIcmsDanfe, row, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    auto* receber = new QGroupBox(QStringLiteral("Dados do Título a Receber"));
    receber->setObjectName(QStringLiteral("gbTituloReceberSt"));
    auto* rec = new QVBoxLayout(receber);
    rec->setSpacing(2);
    DBcheckIncluiICMSAntecipado =
        plainAs<framework::DBCheckBox>(t, "INCLUI_ICMS_ANTECIPADO_RECEBER", "DBcheckIncluiICMSAntecipado");
    DBCheckBox68 = plainAs<framework::DBCheckBox>(t, "GERAR_TITULO_RECEBER_SEPARADO", "DBCheckBox68");
    edtDiasVencimento = plainAs<framework::DBEdit>(t, "DIA_VENCIMENTO_TITULO", "edtDiasVencimento");
    edtDiasVencimento->setFixedWidth(60);
    // The label is kept in a member because the rules hide and show it together with its edit; a
    // lone label would be left behind otherwise.
    lblDiasVencimento = new QLabel(QStringLiteral("Dias para o Vencimento"));
    lblDiasVencimento->setObjectName(QStringLiteral("lblDiasVencimento"));
    lblDiasVencimento->setBuddy(edtDiasVencimento);
    rec->addWidget(DBcheckIncluiICMSAntecipado);
    rec->addWidget(DBCheckBox68);
    rec->addLayout(line(QString(), {lblDiasVencimento, edtDiasVencimento}));

    gbIcmsStAntecipado = new QGroupBox(QStringLiteral("Parâmetros para ICMS-ST Antecipado"));
    gbIcmsStAntecipado->setObjectName(QStringLiteral("gbIcmsStAntecipado"));
    auto* st = new QVBoxLayout(gbIcmsStAntecipado);
    st->addWidget(pagar);
    st->addWidget(receber);

    connect(b_configurarUF, &QToolButton::clicked, this,
            [this] { framework::guarded(&m_editor, [this] { b_configurarUFClick(); }); });
    // A click runs the rule with its writes; the row as it is read in only sets the widgets.
    DBcheckIncluiICMSAntecipado->setRule([this] {
        // The test on loading matters. Without it, merely showing a record with the box off would
        // reach the writes of the rule, put the record into edit and clear values the user never
        // touched.
        if (!DBcheckIncluiICMSAntecipado->link().isLoading())
            DBcheckIncluiICMSAntecipadoClick();
    });
    DBCheckBox68->setRule([this] {
        if (!DBCheckBox68->link().isLoading())
            DBCheckBox68Click();
    });
    // Whenever one of the boxes shows a value from the record, the dependent widgets are set again
    // from the record. This covers the loading case that the two rules above skip.
    for (framework::DBCheckBox* box : {DBcheckIncluiICMSAntecipado, DBCheckBox68})
        connect(box, &framework::DBCheckBox::valueShown, this, [this] { applyShowState(); });
    return gbIcmsStAntecipado;
}

// Only observes: the event is always passed on to the base class, so the edit still handles its
// own change of state.
bool IcmsTab::eventFilter(QObject* watched, QEvent* event) {
    // A cost-object edit locked or opened (by the account checks, also the editor's) takes its button
    // and colour with it.
    if (event->type() == QEvent::EnabledChange)
        for (CodeLookupField* f : {DBEdit15, DBEdit86})
            if (f && watched == f->edit()) {
                // Qt sends this event after the state has changed, so isEnabled() already gives
                // the new value.
                const bool open = f->edit()->isEnabled();
                f->button()->setEnabled(open);
                QPalette p = f->edit()->palette();
                p.setColor(QPalette::Base,
                           QApplication::palette(f->edit()).color(open ? QPalette::Base : QPalette::Button));
                // Setting the palette raises a palette event and not another EnabledChange, so the
                // filter does not call itself again. The colour comes from the application's
                // palette for this kind of widget, so unlocking brings back the normal background.
                f->edit()->setPalette(p);
            }
    return QObject::eventFilter(watched, event);
}

// Sets widgets from the record and writes nothing, so it may run at any time after build(). The
// whole ICMS-ST group depends on a configuration value, which is read again at each call.
void IcmsTab::applyShowState() {
    db::RecordSet& t = *m_editor.MainTable;
    const bool st =
        host::LeConfiguracao(t.connection(), QStringLiteral("utiliza_icms_st_antecipado")).toInt() == 1;
    gbIcmsStAntecipado->setVisible(st);
    // With no open set or no row the two flags count as off, so the separate-title box is locked
    // and the days are hidden.
    const bool shown = t.isOpen() && !t.isEmpty();
    const bool include = shown && t.asInteger(kIncluiAntecipado) == 1;
    // The separate-title box needs both the advance tax included in the receivable and an editor
    // that allows changes. The days below follow only the stored separate-title flag.
    DBCheckBox68->setEnabled(include && editable());
    const bool separate = shown && t.asInteger(kTituloSeparado) == 1;
    lblDiasVencimento->setVisible(separate);
    edtDiasVencimento->setVisible(separate);
}

void IcmsTab::b_configurarUFClick() {
    // The dialog outlives a single click, so its read-only state is passed each time: the editor's
    // mode or its NO_Update flag may have changed since the last call.
    F_ParametrosVendaDetalheFornecedorUF->setSomenteLeitura(m_editor.isReadOnlyMode() || m_editor.NO_Update);
    F_ParametrosVendaDetalheFornecedorUF->exec();
}

// Ticking only unlocks the separate-title box. Unticking also undoes what depended on it: with a
// separate title and 10 days stored, the flag goes to 0, the days are cleared and their edit
// disappears. The writes need a visible editor and a record that may be changed, so nothing is
// altered while the window is being set up.
void IcmsTab::DBcheckIncluiICMSAntecipadoClick() {
    const bool ticked = DBcheckIncluiICMSAntecipado->isChecked();
    DBCheckBox68->setEnabled(DBcheckIncluiICMSAntecipado->isEnabled() && ticked && editable());
    if (ticked || !m_editor.isVisible() || !mayWrite())
        return;
    db::RecordSet& t = *m_editor.MainTable;
    // The record must be in edit before the first value is set; when it already is, this does
    // nothing.
    putInEdit(t);
    t.setValue(kTituloSeparado, 0);
    // No separate title: no days of its own.
    DBCheckBox68Click();
}

// Called by its own box and by the rule above. It decides by the state of the box and not by the
// record, so the rule above counts on the bound box already showing the 0 it has just written.
void IcmsTab::DBCheckBox68Click() {
    if (DBCheckBox68->isChecked()) {
        lblDiasVencimento->show();
        edtDiasVencimento->show();
        return;
    }
    if (!m_editor.isVisible())
        return;
    db::RecordSet& t = *m_editor.MainTable;
    // The days are cleared only when writing is allowed, yet they are hidden either way: a record
    // that is only viewed changes its display and keeps its value.
    if (mayWrite()) {
        putInEdit(t);
        t.clearValue(kDiaVencimento);
    }
    lblDiasVencimento->hide();
    edtDiasVencimento->hide();
}

// Replaces the standard exit because a supplier must pass two tests: being active itself, and
// belonging to an active entity. An empty code ends the check at once.
void IcmsTab::supplierExit(CodeLookupField& f) {
    db::RecordSet& t = f.table();
    const CodeLookupSettings& s = f.settings();
    if (t.isNull(s.codeColumn))
        return;
    const QVariant key = t.asFloat(s.codeColumn);
    // The lookup carries the condition on the supplier's status, so a missing and an inactive
    // supplier both come back as null and share one message.
    const QVariant name =
        host::RetornaDescricao(t.connection(), s.table, s.column, s.keyColumn, s.condition, key);
    // Code and name are cleared together, so no name remains beside a code that was refused. The
    // method then returns without Abort(), and the action that caused the exit can go on with an
    // empty supplier.
    if (name.isNull()) {
        t.clearValue(s.descriptionColumn);
        t.clearValue(s.codeColumn);
        host::showMessage(host::MessageKind::Error, QString(),
                          QStringLiteral("Fornecedor inexistente ou inativo!"));
        return;
    }
    t.setValue(s.descriptionColumn, name);
    // A supplier without an entity reads as entity 0, which is never active.
    const QVariant entity = host::RetornaDescricao(t.connection(), s.table, QStringLiteral("ID_ENTIDADE"),
                                                   s.keyColumn, QString(), key);
    // Here the code and name stay in the record and Abort() stops the action, unlike the missing
    // supplier above, whose code is removed.
    if (host::EntidadeAtiva(t.connection(), host::TextoParaNumero(entity.toString(), 0)) == 0) {
        host::showMessage(
            host::MessageKind::Error, QString(),
            QStringLiteral("Atenção! Esse Fornecedor (Guia ICMS) encontra-se inativado no Sistema. "
                           "Verificar o Cadastro de Entidades! "));
        framework::Abort();
    }
}

// The cost object opens only for the result Editable; any other result locks it. The set handed to
// the check is the one costObjectSearch() reads right afterwards, so the search calls this first.
void IcmsTab::checkCommitment() {
    db::RecordSet& t = *m_editor.MainTable;
    const auto state = parametros::verifica_conta_contabil(
        t, *m_editor.childSet(QStringLiteral("Q_ContaContabil")), t.asFloat(kEmpenho));
    m_editor.showCostObject(kObjetoCusto, state == parametros::CostObjectState::Editable);
}

// The same check for the advance ICMS-ST, with its own account column, its own child set and its
// own cost object. Keep the three together: mixing them with those of the guide would lock the
// wrong field.
void IcmsTab::checkStAccount() {
    db::RecordSet& t = *m_editor.MainTable;
    const auto state = parametros::verifica_conta_contabil_st_antecipado(
        t, *m_editor.childSet(QStringLiteral("Q_ContaContabilAnt")), t.asFloat(kConta));
    m_editor.showCostObject(kObjetoCustoSt, state == parametros::CostObjectState::Editable);
}

// An empty commitment leaves at once and runs no account check. Otherwise the description is
// filled first, and with the unified chart the account behind the commitment then opens or locks
// the cost object.
void IcmsTab::commitmentExit(CodeLookupField& f) {
    db::RecordSet& t = f.table();
    if (t.isNull(kEmpenho))
        return;
    t.setValue(f.settings().descriptionColumn, f.lookupDescription());
    if (unifiedChart())
        checkCommitment();
}

// The common end of both cost-object searches; they differ only in the statement and the positions
// they pass.
void IcmsTab::searchCostObject(CodeLookupField& f, const QString& sql, int resultField, int defaultOperator,
                               int defaultField) {
    // The search dialogs are created on first use and shared afterwards.
    if (!F_PesquisaGlobalXE)
        framework::createSearchDialogs();
    // Mind the order of the arguments: this method receives the operator before the field, while
    // Open() takes the field before the operator. Both are plain integers, so the compiler would
    // not notice a swap.
    const QVariant picked =
        F_PesquisaGlobalXE->Open(sql, resultField, defaultField, defaultOperator, pgWordSearch);
    db::RecordSet& t = f.table();
    // If nothing was picked the field keeps its value. A pick is also dropped when the record is
    // not being edited, since this method does not start an edit itself.
    if (picked.isNull() || !t.isEditing())
        return;
    t.setValue(f.settings().codeColumn, picked.toDouble());
    // Setting the value from code does not leave the field, so the exit check is run by hand to
    // bring the description in line with the new code.
    f.exitCheck();
}

// Replaces the standard search because the list can depend on the account behind the commitment. A
// field that is enabled and visible has to be entered first, and if that is refused the search
// ends before any dialog opens. A locked or hidden field skips this step.
void IcmsTab::costObjectSearch(CodeLookupField& f) {
    if (f.edit()->isEnabled() && f.edit()->isVisible() && !framework::enterControl(f.edit()))
        framework::Abort();
    db::RecordSet& t = f.table();
    // The statement ends inside its WHERE clause, so the restriction below can be appended with a
    // further AND.
    QString sql =
        QStringLiteral("select /*PRG#4512*/ o.codigo_objeto_custo \"Código\", o.descricao \"Objeto de "
                       "Custo\" from VORDA_ger.objeto_custo o where o.ativo = 1 ");
    if (unifiedChart()) {
        checkCommitment();
        const db::RecordSet& account = *m_editor.childSet(QStringLiteral("Q_ContaContabil"));
        // The restriction applies only when the account's POSSUI_OBJETO_CUSTO is above 1: a value
        // of 2 limits the list to objects linked to the account and commitment, while 0 or 1
        // leaves all active objects on offer. The open and empty tests come first, so no column is
        // read from a set without a row.
        if (account.isOpen() && !account.isEmpty() &&
            account.asInteger(QStringLiteral("POSSUI_OBJETO_CUSTO")) > 1)
            sql += QStringLiteral("   AND exists (select 1 from vorda_fis.conta_contabil_objeto_custo co, "
                                  "vorda_ger.empenho E ") +
                   QStringLiteral("                where co.codigo_objeto_custo = O.codigo_objeto_custo  AND "
                                  "co.codigo_conta_contabil = e.id_conta_contabil") +
                   QStringLiteral("                  and co.codigo_conta_contabil = ") +
                   number(account.value(QStringLiteral("CODIGO_CONTA_CONTABIL"))) +
                   QStringLiteral(" and E.Codigo_Empenho = ") + number(t.value(kEmpenho)) +
                   QStringLiteral(") ");
    }
    const CodeLookupSettings& s = f.settings();
    searchCostObject(f, sql, s.resultField, s.defaultOperator, s.defaultField);
}

// Decides by the text in the edit. For a filled account it first settles the cost object, then
// fills the description, and only then tests whether the account may be used, so a refused account
// already shows its name when the message appears.
void IcmsTab::stAccountExit(CodeLookupField& f) {
    db::RecordSet& t = f.table();
    const CodeLookupSettings& s = f.settings();
    if (f.edit()->text().trimmed().isEmpty()) {
        if (!mayWrite())
            return;
        putInEdit(t);
        // The cost object depends on the account, so without an account the object goes too, along
        // with both descriptions; otherwise a cost object would remain that no account justifies.
        for (const QString& column :
             {kObjetoCustoSt, QStringLiteral("NOME_OBJETO_CST_ANT"), s.descriptionColumn})
            t.clearValue(column);
        return;
    }
    if (unifiedChart())
        checkStAccount();
    // Account numbers repeat in every company: only the company's own (or its head's) account counts.
    const QString ofCompany =
        parametros::contaDaEmpresaCondition(t.asFloat(QStringLiteral("CODIGO_EMPRESA")));
    // The lookup compares the account as text, so a value such as 1234.0 must become "1234" with
    // no decimals.
    const QVariant key = number(t.value(kConta));
    t.setValue(s.descriptionColumn,
               host::RetornaDescricao(t.connection(), s.table, s.column, s.keyColumn,
                                      QLatin1Char('(') + ofCompany + QLatin1Char(')'), key));
    db::Query q(t.connection());
    q.add(QStringLiteral("Select /*PRG# 5998*/ ativa, visivel_financeiro from vorda_fis.conta_contabil "));
    q.add(QStringLiteral(" Where conta = :conta "));
    // The condition can name more than one company, so it is put in parentheses. Without them an
    // OR inside it would escape the test on the account number and let in other accounts of that
    // company.
    q.add(QStringLiteral("   and (") + ofCompany + QStringLiteral(")"));
    q.setParam(QStringLiteral("conta"), t.value(kConta).toDouble());
    q.open();
    // Focus goes back to the account before the action is stopped, so the user can correct it at
    // once. The tests below rely on Abort() not returning: after an empty result the second test
    // would otherwise read a row that is not there.
    const auto refuse = [&](const QString& message) {
        host::showMessage(host::MessageKind::Warning, QString(), message);
        focusField(f);
        framework::Abort();
    };
    // An account unknown to the company gets the same message as a deactivated one. The emptiness
    // test has to come first, as ATIVA can be read only from an existing row.
    if (q.isEmpty() || q.asInteger(QStringLiteral("ATIVA")) == 0)
        refuse(QStringLiteral("Conta Desativada!!"));
    if (q.asInteger(QStringLiteral("VISIVEL_FINANCEIRO")) == 0)
        refuse(QStringLiteral("Conta não permitida para Financeiro!!"));
}

// Works like costObjectSearch(), but builds a complete statement for each case instead of
// appending to one. In both statements the description comes first and the code second, which is
// what this field's resultField of 2 expects.
void IcmsTab::stCostObjectSearch(CodeLookupField& f) {
    if (f.edit()->isEnabled() && f.edit()->isVisible() && !framework::enterControl(f.edit()))
        framework::Abort();
    QString sql;
    bool restricted = false;
    if (unifiedChart()) {
        // Run before the set is read, and it also updates the lock on the cost object. The
        // restriction is on the account alone; no commitment plays a part here.
        checkStAccount();
        const db::RecordSet& account = *m_editor.childSet(QStringLiteral("Q_ContaContabilAnt"));
        if (account.isOpen() && !account.isEmpty() &&
            account.asInteger(QStringLiteral("POSSUI_OBJETO_CUSTO")) > 1) {
            restricted = true;
            sql = QStringLiteral(
                      "SELECT /*PRG# 5998*/ T.Descricao \"Descrição\", T.Codigo_Objeto_Custo \"Código\"  "
                      "                   FROM VORDA_GER.OBJETO_CUSTO T                       WHERE "
                      "T.ATIVO = 1                                      AND exists (select 1 from "
                      "vorda_fis.conta_contabil_objeto_custo co                where "
                      "co.codigo_objeto_custo = t.codigo_objeto_custo                  and "
                      "co.codigo_conta_contabil = ") +
                  number(account.value(QStringLiteral("CODIGO_CONTA_CONTABIL"))) +
                  QStringLiteral(" ) ORDER BY \"Código\" ");
        }
    }
    // Reached without the unified chart, without an account row, or when POSSUI_OBJETO_CUSTO is 1
    // or less: all active cost objects are then offered.
    if (!restricted)
        sql =
            QStringLiteral("SELECT /*PRG# 5998*/ Descricao \"Descrição\", Codigo_Objeto_Custo \"Código\" ") +
            QStringLiteral("  FROM VORDA_GER.OBJETO_CUSTO                              ") +
            QStringLiteral(" WHERE Ativo = 1                                           ");
    const CodeLookupSettings& s = f.settings();
    searchCostObject(f, sql, s.resultField, s.defaultOperator, s.defaultField);
}

} // namespace editor
