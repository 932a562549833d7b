// "Pedido": the order settings of the upper panel and the inner tabs "Pedido WEB", "Tabela de Preço",
// "Custo Produto", "Sintegra", "Cancelamento Pedido", "Campanha Venda", "Horário Digitação",
// "Fechamento Pedido" and "Forma Expedição".
#include "CataloguePages.h"
#include "ChildListPanel.h"
#include "EditorTabs.h"
#include "TF_ParametrosVendaDetalhe.h"
#include "TabParts.h"
#include "db/RecordStore.h"
#include "dialogs/TF_ParametrosVendaDetalheExcecoesHorario.h"
#include "framework/Abort.h"
#include "framework/BoundWidgets.h"
#include "framework/CodeLookupField.h"
#include "framework/DetailGrid.h"
#include "framework/FieldExit.h"
#include "framework/SearchStatement.h"
#include "host/MessageService.h"
#include "host/SharedRoutines.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

using framework::CodeLookupSettings;
using framework::LookupExit;
using namespace editor::tabparts;

namespace {

const QString kCompany = QStringLiteral("CODIGO_EMPRESA");
const QString kTemplate = QStringLiteral("ID_AUTO_TEXTO_LIBERACAO_PRECO");
const QString kTemplateName = QStringLiteral("DESC_AUTO_TEXTO_LIB_PRECO");
// These three names are the keys given to childSet(). Building a list, adding to it and reopening
// it must all use the same key.
const QString kAgents = QStringLiteral("Q_ExcecaoPorAgenteVendas");
const QString kEntryExceptions = QStringLiteral("Q_ExcecoesUsuarioPedidos");
const QString kExpeditionUsers = QStringLiteral("Q_UsuarioFormaExpedicao");

const QString kApiSearch = QStringLiteral("SELECT I.ID_INTEGRACAO_API \"Código\"       ,I.NOME              "
                                          "\"Descrição\"   FROM VORDA_MAT.INTEGRACAO_API I "
                                          "  ORDER BY I.NOME ASC ");
// The process filter here is repeated as the condition in campaignField. Change both together, or
// the search would offer texts other than those the field's own condition describes.
const QString kTextSearch = QStringLiteral(
    "SELECT AT.ID_AUTO_TEXTO \"Código\"        ,AT.NOME \"Nome\"    FROM VORDA.AUTO_TEXTO AT    WHERE "
    "AT.ID_PROCESSO_NOTIFICACAO = 7  ORDER BY AT.NOME ASC ");

// Variant B fields of "Campanha Venda" and "Fechamento Pedido": a warning, the code kept.
CodeLookupSettings campaignField(const char* edit, const char* button, const char* code, const char* name,
                                 bool api, const char* message) {
    // The api flag switches table, key column, condition and search statement together, so a field
    // works wholly on API integrations or wholly on automatic texts. Only the texts carry a
    // condition. Identifiers are plain ASCII and go through fromLatin1, while the message has
    // accented letters and needs fromUtf8.
    return {.name = QString::fromLatin1(edit),
            .buttonName = QString::fromLatin1(button),
            .codeColumn = QString::fromLatin1(code),
            .descriptionColumn = QString::fromLatin1(name),
            .exit = LookupExit::B,
            .table = api ? QStringLiteral("VORDA_MAT.INTEGRACAO_API") : QStringLiteral("VORDA.AUTO_TEXTO"),
            .column = QStringLiteral("NOME"),
            .keyColumn = api ? QStringLiteral("ID_INTEGRACAO_API") : QStringLiteral("ID_AUTO_TEXTO"),
            .condition = api ? QString() : QStringLiteral("ID_PROCESSO_NOTIFICACAO = 7"),
            .key = CodeLookupSettings::Key::AsTyped,
            .message = QString::fromUtf8(message),
            .messageKind = host::MessageKind::Warning,
            .clearDescriptionOnly = true,
            .searchSql = api ? kApiSearch : kTextSearch,
            .resultField = 1,
            .defaultOperator = 2,
            .defaultField = 1,
            .searchNeedsButton = true};
}

// The table must stay below kApiSearch and kTextSearch: objects in one source file are initialised
// in order of definition, and campaignField copies those strings while this table is being filled.
// The builders find entries by their name through lookupNamed, which has no answer for an unknown
// one, so renaming an entry means changing its builder too. The references handed out stay valid
// while the program runs, as the table is static.
const CodeLookupSettings kLookups[] = {
    {.name = QStringLiteral("DBEdit20"),
     .buttonName = QStringLiteral("b_indice_taxa"),
     .codeColumn = QStringLiteral("CODIGO_INDICE_TAXA_CUSTO"),
     .descriptionColumn = QStringLiteral("DESCRICAO_INDICE_TAXA_CUSTO"),
     .exit = LookupExit::A0,
     .table = QStringLiteral("VORDA_FIN.INDICE"),
     .column = QStringLiteral("DESCRICAO"),
     .keyColumn = QStringLiteral("CODIGO_INDICE"),
     .searchSql = QStringLiteral(
         "SELECT /*PRG#4512*/ codigo_indice \"Código\", descricao \"Descrição\" FROM vorda_fin.indice "),
     .resultField = 1,
     .defaultOperator = 2,
     .defaultField = 1},
    {.name = QStringLiteral("edt_EspecieCobranca"),
     .buttonName = QStringLiteral("B_EspecieCobranca"),
     .codeColumn = QStringLiteral("ID_ESPECIE_COBRANCA_PADRAO"),
     .descriptionColumn = QStringLiteral("DESC_ESPECIE_COBRANCA_PADRAO"),
     .exit = LookupExit::A0,
     .table = QStringLiteral("VORDA_FIN.ESPECIE_COBRANCA"),
     .column = QStringLiteral("DESCRICAO"),
     .keyColumn = QStringLiteral("ID_ESPECIE_COBRANCA"),
     .key = CodeLookupSettings::Key::Text,
     .searchSql = QStringLiteral("SELECT /*PRG#4512*/ ID_ESPECIE_COBRANCA \"Espécie Cobrança\", descricao "
                                 "\"Descrição\" FROM VORDA_FIN.ESPECIE_COBRANCA "),
     .resultField = 1,
     .defaultOperator = 2,
     .defaultField = 1},
    campaignField("edtAPIIntegracaoSMS", "btnAPIIntegracaoSMS", "ID_API_INTEGRACAO_SMS",
                  "NOME_API_INTEGRACAO_SMS", true, "API SMS não localizada. Por favor verifique."),
    campaignField("edtAutoTextoSMS", "btnAutoTextoSMS", "ID_AUTO_TEXTO_SMS", "NOME_AUTO_TEXTO_SMS", false,
                  "Auto Texto não localizado. Por favor verifique."),
    campaignField("edtAPIIntegracaoLinkCurto", "btnAPIIntegracaoLinkCurto", "ID_API_INTEGRACAO_LINK_CURTO",
                  "NOME_API_INTEGRACAO_LINK_CURTO", true,
                  "API Encurtador de Link não localizada. Por favor verifique."),
    campaignField("edtAutoTextoEmailCampanhaVenda", "btnAutoTextoEmailCampanhaVenda",
                  "ID_AUTO_TEXTO_EMAIL_CAMPANHA", "NOME_AUTO_TEXTO_EMAIL_CAMPANHA", false,
                  "Auto Texto não localizado. Por favor verifique."),
    campaignField("edtAutoTextoLiberacaoPreco", "btnAutoTextoLiberacaoPreco", "ID_AUTO_TEXTO_LIBERACAO_PRECO",
                  "DESC_AUTO_TEXTO_LIB_PRECO", false, "Auto Texto não localizado. Por favor verifique."),
};

// Passes no object name, so each control gets the default "DB_" plus its column. The order of the
// list is the order on the page.
void addChecks(QVBoxLayout* to, db::RecordSet& t, std::initializer_list<const char*> columns) {
    for (const char* c : columns)
        to->addWidget(plain(t, c));
}

} // namespace

// Builds the upper panel and the simple inner tabs itself, then hands the tabs with lists or rules
// to the four builders called near the end. Controls that a rule changes later are kept in
// members; the others are reached only through their layout and object name.
void TF_ParametrosVendaDetalhe::buildPedido() {
    db::RecordSet& t = *MainTable;

    // The upper panel: switches in two columns, the four choices and the default collection kind.
    auto* upper = new QWidget;
    upper->setObjectName(QStringLiteral("Panel_Pedido"));
    auto* grid = new QGridLayout(upper);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(1);
    // The order decides the place on the panel: entries fill the grid row by row, left cell first,
    // so inserting one shifts all that follow it.
    const char* const switches[] = {
        "PERCENTUAL_FRETE_PEDIDO",    "HABILITA_CRITERIO_FATURAMENTO", "VALIDAR_GRUPO_ICMS_PEDIDO",
        "UTILIZA_LIMITE_CREDITO_RPL", "VALIDAR_TIPO_FRETE_ROMANEIO",   "VALIDA_CLIENTE_DEV_ROMANEIO",
        "CORTE_AUTOMATICO_PEDIDO",    "EMITIR_ALERTA_PEDIDO_PENDENTE", "EMITIR_ALERT_PEDIDO_DT_FUTURA",
        "PED_EXIBIR_OBS_CORPO",       "PED_EXIBIR_OBS_FATURAMENTO",    "VALIDAR_DUPLICIDADE_PEDIDO"};
    int row = 0;
    for (const char* c : switches) {
        // Here row counts switches, not grid rows. Switch 0 goes to row 0, column 0; switch 1 to
        // row 0, column 1; switch 11 to row 5, column 1.
        grid->addWidget(plain(t, c), row / 2, row % 2);
        ++row;
    }
    // Turns the count into the next free grid row, rounding up so that an odd last switch keeps
    // its row to itself. With 12 switches this is 13 / 2 = 6, which puts the choices on row 6, the
    // collection check on row 7 and its lookup on row 8.
    row = (row + 1) / 2;
    auto* choices = new QHBoxLayout;
    for (const char* c : {"FILTRO_DIGITACAO_PEDIDO", "FILTRO_CATEGORIA_PEDIDO", "TIPO_NOME_CLIENTE",
                          "MODELO_IMPRESSAO_PEDIDO"}) {
        // plainAs casts without checking, so the catalogue has to produce a radio group for each
        // of these columns. A column moved to another kind of control there must also leave this
        // list.
        auto* g = plainAs<framework::DBRadioGroup>(t, c, nullptr);
        // Groups with three or more options are split into two columns to save height; one or two
        // options stay stacked in a single column.
        g->setColumns(g->count() > 2 ? 2 : 1);
        choices->addWidget(g);
    }
    // From here on each item spans both grid columns, and row++ moves to the next free row after
    // each one.
    grid->addLayout(choices, row++, 0, 1, 2);
    chkEspecieCobranca =
        plainAs<framework::DBCheckBox>(t, "BUSCA_ESPECIE_COBRANCA_VENDA", "chkEspecieCobranca");
    grid->addWidget(chkEspecieCobranca, row++, 0, 1, 2);
    // The field takes its code and description columns, its check and its search from the table
    // entry. It is kept in a member because chkEspecieCobrancaClick enables and disables it.
    edt_EspecieCobranca = new framework::CodeLookupField(t, lookupNamed(kLookups, "edt_EspecieCobranca"));
    lblEspecieCobranca = new QLabel(QStringLiteral("Espécie Cobrança Padrão"));
    lblEspecieCobranca->setObjectName(QStringLiteral("lblEspecieCobranca"));
    grid->addLayout(line(QString(), {lblEspecieCobranca, edt_EspecieCobranca}), row++, 0, 1, 2);
    // Disabled until the rule enables it.
    for (QWidget* w : {static_cast<QWidget*>(lblEspecieCobranca), static_cast<QWidget*>(edt_EspecieCobranca)})
        w->setEnabled(false);
    pageLayout(PageControl1, "TS_Pedido")->addWidget(upper);

    // "Pedido WEB", "Tabela de Preço", "Sintegra".
    QVBoxLayout* web = pageLayout(PageControl1, "TS_PedidoWeb");
    addChecks(web, t,
              {"CLIENTES_BLOQUEADOS_PEDIDOWEB", "OCULTA_VALOR_FATURAMENTO_WEB", "VISUALIZA_POPUP_ITENS",
               "BLOQ_ALTERACAO_UND_PEDIDOWEB", "VALIDA_LINHA_PROD_PEDIDO_WEB"});
    // The trailing stretch takes the spare height, so the checks stay together at the top of the
    // page. Anything added after it would end up at the bottom.
    web->addStretch(1);
    QVBoxLayout* prices = pageLayout(PageControl1, "TS_TabelaPrecoGeral");
    // Made apart from the others because it has an object name of its own, while addChecks gives
    // only the default one.
    prices->addWidget(plain(t, "TABELA_PRECO_DESCENTRALIZADA", "chkTabelaPrecoDescentralizada"));
    addChecks(prices, t,
              {"GRAVA_PRECO_LIBERADO_TABELA", "RELACIONAR_ESTOQUE_TABELA", "LIBERAR_PRECO_ACORDO_QTDE_NEG",
               "UTILIZA_WORKFLOW_TABELA_PRECO", "ITEM_PEDIDO_ABAIXO_TABELA"});
    prices->addStretch(1);
    QVBoxLayout* child = pageLayout(PageControl1, "TS_AtualizacaoTabelaFilha");
    auto* propagate = new QGroupBox(
        QStringLiteral("Propagar a atualização dos campos selecionados abaixo nas tabelas filhas:"));
    propagate->setObjectName(QStringLiteral("GB_PropagarTabelaFilha"));
    auto* propagateLayout = new QVBoxLayout(propagate);
    // These checks go into the group box, whose title says they pick the fields passed on to the
    // child tables. The two product checks added to the page afterwards stay outside it, as they
    // are not among those fields.
    addChecks(propagateLayout, t,
              {"PERMITE_DESCONTO", "VENDA_LIBERADA", "PERMITE_ALTERAR_PRECO_VENDA", "SOBCONSULTA",
               "FORMA_APURACAO_VOLUME_VENDIDO"});
    child->addWidget(propagate);
    addChecks(child, t, {"INSERE_PRODUTO_BASE", "EXCLUI_PRODUTO_BASE"});
    child->addStretch(1);
    QVBoxLayout* cost = pageLayout(PageControl1, "TS_CustoProduto");
    // No member keeps this lookup, since no rule here switches it. The layout gives it a parent
    // once the page is in place, and Qt then deletes it with that parent.
    cost->addLayout(line(QStringLiteral("Índice Taxa Financeira"),
                         {new framework::CodeLookupField(t, lookupNamed(kLookups, "DBEdit20"))}));
    cost->addStretch(1);
    QVBoxLayout* sintegra = pageLayout(PageControl1, "TS_Sintegra");
    addChecks(sintegra, t, {"CONSULTA_SINTEGRA", "CONSULTA_SINTEGRA_MARCHANT"});
    sintegra->addStretch(1);

    buildPedidoCancelamento();
    buildPedidoCampanhaEFechamento();
    buildPedidoHorarioDigitacao();
    buildPedidoFormaExpedicao();

    // Set last, when the label and the lookup that the rule switches exist. The other builders
    // follow the same order: controls first, then the rule that reaches them through members.
    chkEspecieCobranca->setRule([this] { chkEspecieCobrancaClick(); });
}

// Builds the automatic cancelling tab: the switch, the hour and number of days, and the list of
// agents with their own number of days. Everything below the switch is enabled or disabled by
// chkCancelarAutPedidosClick.
void TF_ParametrosVendaDetalhe::buildPedidoCancelamento() {
    db::RecordSet& t = *MainTable;
    QVBoxLayout* page = pageLayout(PageControl1, "TS_CancelamentoPedido");
    chkCancelarAutPedidos =
        plainAs<framework::DBCheckBox>(t, "CANCELAR_AUT_PEDIDOS", "chkCancelarAutPedidos");
    page->addWidget(chkCancelarAutPedidos);
    // Made by hand and not through plain(), because it is bound to two columns of the main record
    // where plain() takes one. Its object name, range check and write mark are therefore set here.
    edtHorarioCancelamentoPedido = new framework::DBHourEdit;
    edtHorarioCancelamentoPedido->setObjectName(QStringLiteral("edtHorarioCancelamentoPedido"));
    edtHorarioCancelamentoPedido->setFixedWidth(60);
    edtHorarioCancelamentoPedido->setDataSource(&t, QStringLiteral("DESC_HR_EXECUCAO_CANCEL_PED"),
                                                QStringLiteral("HR_EXECUCAO_JOB_CANCEL_PEDIDO"));
    edtHorarioCancelamentoPedido->setRangeChecked(true);
    framework::markWrites(edtHorarioCancelamentoPedido);
    edtDiasCancelamentoPedido =
        plainAs<framework::DBEdit>(t, "DIAS_CANCELAMENTO_PEDIDO", "edtDiasCancelamentoPedido");
    page->addLayout(line(QStringLiteral("Horário da Execução"), {edtHorarioCancelamentoPedido}));
    page->addLayout(
        line(QStringLiteral("Após"), {edtDiasCancelamentoPedido, new QLabel(QStringLiteral("dias"))}));

    gbExcecaoAgente = new QGroupBox(QStringLiteral("Exceção por Agente de Venda"));
    gbExcecaoAgente->setObjectName(QStringLiteral("gbExcecaoAgente"));
    // The reference is used by the panel and the hook below, so the child set must already have
    // been created when this tab is built.
    db::RecordSet& agents = *childSet(kAgents);
    editor::ChildListPanel panel = editor::makeChildListPanel(
        agents,
        {{QStringLiteral("CODIGO_REPRESENTANTE"), QStringLiteral("Código")},
         {QStringLiteral("NOME_FANTASIA"), QStringLiteral("Razão Social")},
         {QStringLiteral("DIAS_CANCELAMENTO"), QStringLiteral("Dias Cancelamento"), true}},
        QStringLiteral("cxGridExcecaoAgente"),
        {QStringLiteral("btnAdicionarExcecaoAgente"), QStringLiteral("Adicionar Agente")},
        {QStringLiteral("btnExcluirExcecaoAgente"), QStringLiteral("Excluir Agente")});
    // Whole days only.
    panel.grid->setCellCheck(QStringLiteral("DIAS_CANCELAMENTO"), framework::checkWholeNumber);
    // The agent's name takes the spare width.
    panel.grid->horizontalHeader()->setStretchLastSection(false);
    // Section 1 is the name column, counted from 0 in the column list above. If columns are added
    // or moved there, this index has to follow. The last section's own stretch is turned off
    // first, or it would share the spare width.
    panel.grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    btnAdicionarExcecaoAgente = panel.add;
    btnExcluirExcecaoAgente = panel.remove;
    (new QVBoxLayout(gbExcecaoAgente))->addWidget(panel.widget);
    // The stretch factor gives the list all the spare height, which is why this page has no
    // closing addStretch.
    page->addWidget(gbExcecaoAgente, 1);
    // Every post of the list is written at once.
    agents.afterPost = [](db::RecordSet& rs) { db::applyPosted(rs); };
    connect(btnAdicionarExcecaoAgente, &QToolButton::clicked, this,
            [this] { framework::guarded(this, [this] { btnAdicionarExcecaoAgenteClick(); }); });
    // The handler leaves through framework::Abort when the user declines the deletion, so it is
    // run inside framework::guarded like the other list buttons.
    connect(btnExcluirExcecaoAgente, &QToolButton::clicked, this,
            [this] { framework::guarded(this, [this] { btnExcluirExcecaoAgenteClick(); }); });
    chkCancelarAutPedidos->setRule([this] { chkCancelarAutPedidosClick(); });
}

// Fills two pages. The campaign page is a plain form whose fields depend on no switch, so none is
// kept in a member. The closing page pairs switches with the fields they control, and these are
// kept for the rules.
void TF_ParametrosVendaDetalhe::buildPedidoCampanhaEFechamento() {
    db::RecordSet& t = *MainTable;
    QVBoxLayout* campaign = pageLayout(PageControl1, "TS_CampanhaVenda");
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("API SMS"),
                 new framework::CodeLookupField(t, lookupNamed(kLookups, "edtAPIIntegracaoSMS")));
    form->addRow(QStringLiteral("Auto Texto SMS"),
                 new framework::CodeLookupField(t, lookupNamed(kLookups, "edtAutoTextoSMS")));
    form->addRow(QStringLiteral("API Encurtador de Link"),
                 new framework::CodeLookupField(t, lookupNamed(kLookups, "edtAPIIntegracaoLinkCurto")));
    form->addRow(QStringLiteral("Link Base Campanha Venda"),
                 plain(t, "LINK_BASE_CAMPANHA_VENDA", "edtLinkBaseCampanhaVenda"));
    form->addRow(QStringLiteral("Auto Texto E-mail"),
                 new framework::CodeLookupField(t, lookupNamed(kLookups, "edtAutoTextoEmailCampanhaVenda")));
    campaign->addLayout(form);
    campaign->addStretch(1);

    QVBoxLayout* closing = pageLayout(PageControl1, "TS_FechamentoPedido");
    // Bound to the derived flag (a template is set), which the save reads and never writes.
    ckbUtilizaNotificacaoLiberacaoPreco = new framework::DBCheckBox(
        QStringLiteral("Utiliza notificação de Agente de Vendas na Liberação de Preço Pedido"));
    ckbUtilizaNotificacaoLiberacaoPreco->setObjectName(QStringLiteral("ckbUtilizaNotificacaoLiberacaoPreco"));
    // This check is bound by hand, as the flag is a derived column of the main record. Its caption
    // is likewise given in the code above instead of coming through plain().
    ckbUtilizaNotificacaoLiberacaoPreco->setDataSource(MainTable,
                                                       QStringLiteral("UTILIZA_NOTIFICACAO_LIB_PRECO"));
    framework::markWrites(ckbUtilizaNotificacaoLiberacaoPreco);
    closing->addWidget(ckbUtilizaNotificacaoLiberacaoPreco);
    edtAutoTextoLiberacaoPreco =
        new framework::CodeLookupField(t, lookupNamed(kLookups, "edtAutoTextoLiberacaoPreco"));
    closing->addLayout(line(QStringLiteral("Auto Texto E-mail"), {edtAutoTextoLiberacaoPreco}));
    ckbContaCorrenteFlexUtiliza =
        plainAs<framework::DBCheckBox>(t, "CONTA_CORRENTE_FLEX_UTILIZA", "ckbContaCorrenteFlexUtiliza");
    closing->addWidget(ckbContaCorrenteFlexUtiliza);
    // Kept as a plain QWidget, because its rule needs nothing beyond setEnabled and so does not
    // depend on the kind of control the catalogue makes.
    edtContaCorrenteFlexInicio = plain(t, "CONTA_CORRENTE_FLEX_INICIO", "edtContaCorrenteFlexInicio");
    closing->addLayout(line(QStringLiteral("Data Início"), {edtContaCorrenteFlexInicio}));
    closing->addStretch(1);
    // The start date is open only while this check is ticked; the rule leaves its value alone when
    // the check is cleared.
    ckbContaCorrenteFlexUtiliza->setRule([this] { ckbContaCorrenteFlexUtilizaClick(); });
}

// Builds the order-entry window: one general pair of hours and, below it, a list of exceptions by
// user. The list is changed through a dialog opened by its three buttons, and each row is checked
// before it is posted.
void TF_ParametrosVendaDetalhe::buildPedidoHorarioDigitacao() {
    db::RecordSet& t = *MainTable;
    QVBoxLayout* page = pageLayout(PageControl1, "TS_HorarioDigitacao");
    dbchkAtivaHorario = plainAs<framework::DBCheckBox>(t, "ATIVA_HORARIO_PEDIDOS", "dbchkAtivaHorario");
    page->addWidget(dbchkAtivaHorario);
    edtHoraInicial = plain(t, "HORA_INICIAL", "edtHoraInicial");
    edtHoraFinal = plain(t, "HORA_FINAL", "edtHoraFinal");
    page->addLayout(line(QStringLiteral("Hora Inicial"),
                         {edtHoraInicial, new QLabel(QStringLiteral("Hora Final")), edtHoraFinal}));
    auto* box = new QGroupBox(QStringLiteral("Exceções"));
    box->setObjectName(QStringLiteral("gbExcecoesHorario"));
    editor::ChildListPanel panel = editor::makeChildListPanel(
        *childSet(kEntryExceptions),
        {{QStringLiteral("USUARIO"), QStringLiteral("Usuário")},
         {QStringLiteral("DESC_HORARIO_INICIAL"), QStringLiteral("Hora Inicial")},
         {QStringLiteral("DESC_HORARIO_FINAL"), QStringLiteral("Hora Final")}},
        QStringLiteral("cxGridExcecoesHorario"),
        {QStringLiteral("btnAdicionarHorarioPedido"), QStringLiteral("Inclui Exceção")},
        {QStringLiteral("btnExcluirHorarioPedido"), QStringLiteral("Exclui Exceção")},
        {QStringLiteral("btnAtualizaHorarioPedido"), QStringLiteral("Altera Item")});
    // The grid and the buttons are copied out of the panel structure, which is local to this
    // method, because dbchkAtivaHorarioClick needs them later.
    gridExcecoesHorario = panel.grid;
    btnAdicionarHorarioPedido = panel.add;
    btnAtualizaHorarioPedido = panel.change;
    btnExcluirHorarioPedido = panel.remove;
    (new QVBoxLayout(box))->addWidget(panel.widget);
    page->addWidget(box, 1);
    // The check hangs on the record set and not on a button, so it covers a post of this list from
    // wherever it comes, the dialog included. The assignment replaces a hook set earlier instead
    // of chaining it.
    childSet(kEntryExceptions)->beforePost = [this](db::RecordSet& rs) {
        Q_ExcecoesUsuarioPedidosBeforePost(rs);
    };
    connect(btnAdicionarHorarioPedido, &QToolButton::clicked, this,
            [this] { framework::guarded(this, [this] { btnAdicionarHorarioPedidoClick(); }); });
    connect(btnAtualizaHorarioPedido, &QToolButton::clicked, this,
            [this] { framework::guarded(this, [this] { btnAtualizaHorarioPedidoClick(); }); });
    connect(btnExcluirHorarioPedido, &QToolButton::clicked, this,
            [this] { framework::guarded(this, [this] { btnExcluirHorarioPedidoClick(); }); });
    dbchkAtivaHorario->setRule([this] { dbchkAtivaHorarioClick(); });
}

// Builds the switch that restricts the expedition method and the list of users still allowed to
// change it. The add and delete buttons depend on the switch, and the delete button also on the
// list having rows.
void TF_ParametrosVendaDetalhe::buildPedidoFormaExpedicao() {
    db::RecordSet& t = *MainTable;
    QVBoxLayout* page = pageLayout(PageControl1, "TS_FormaExpedicao");
    dbchk_bloqueia_formaexpedicao =
        plainAs<framework::DBCheckBox>(t, "BLOQUEIA_FORMA_EXPEDICAO", "dbchk_bloqueia_formaexpedicao");
    page->addWidget(dbchk_bloqueia_formaexpedicao);
    auto* box = new QGroupBox(QStringLiteral("Usuários permitidos"));
    box->setObjectName(QStringLiteral("gbUsuariosFormaExpedicao"));
    db::RecordSet& users = *childSet(kExpeditionUsers);
    editor::ChildListPanel panel = editor::makeChildListPanel(
        users, {{QStringLiteral("USUARIO"), QStringLiteral("Usuário")}},
        QStringLiteral("cxGridUsuarioFormaExpedicao"),
        {QStringLiteral("btn_adicionarUsuarioExpedicao"), QStringLiteral("Incluir Usuário")},
        {QStringLiteral("btn_ExcluirUsuarioExpedicao"), QStringLiteral("Excluir Usuário")});
    gridUsuarioFormaExpedicao = panel.grid;
    btn_adicionarUsuarioExpedicao = panel.add;
    btn_ExcluirUsuarioExpedicao = panel.remove;
    (new QVBoxLayout(box))->addWidget(panel.widget);
    page->addWidget(box, 1);
    // The delete button follows the list: rows to delete, and changes allowed.
    const auto prior = users.afterOpen;
    // The earlier hook is captured by value and run first, so whatever it does to the freshly
    // opened list is done before the button state is worked out. Assigning without keeping it
    // would silently drop that work.
    users.afterOpen = [this, prior](db::RecordSet& rs) {
        if (prior)
            prior(rs);
        Q_UsuarioFormaExpedicaoAfterOpen();
    };
    connect(btn_adicionarUsuarioExpedicao, &QToolButton::clicked, this,
            [this] { framework::guarded(this, [this] { btn_adicionarUsuarioExpedicaoClick(); }); });
    connect(btn_ExcluirUsuarioExpedicao, &QToolButton::clicked, this,
            [this] { framework::guarded(this, [this] { btn_ExcluirUsuarioExpedicaoClick(); }); });
    dbchk_bloqueia_formaexpedicao->setRule([this] { dbchk_bloqueia_formaexpedicaoClick(); });
}

// ---- rules

void TF_ParametrosVendaDetalhe::chkEspecieCobrancaClick() {
    // The pattern shared by the rules below: a control is enabled only when its switch is ticked
    // and the editor is not in read-only mode. Leaving out the mode test would open fields to a
    // user who may only look.
    const bool on = chkEspecieCobranca->isChecked() && !isReadOnlyMode();
    edt_EspecieCobranca->setEnabled(on);
    lblEspecieCobranca->setEnabled(on);
}

// Switches the fields, the agent box and its two buttons together. Qt disables the children of a
// disabled box anyway; the buttons also get a state of their own, so both must be true for a
// button to work.
void TF_ParametrosVendaDetalhe::chkCancelarAutPedidosClick() {
    const bool on = chkCancelarAutPedidos->isChecked() && !isReadOnlyMode();
    for (QWidget* w :
         {static_cast<QWidget*>(edtHorarioCancelamentoPedido),
          static_cast<QWidget*>(edtDiasCancelamentoPedido), static_cast<QWidget*>(gbExcecaoAgente),
          static_cast<QWidget*>(btnAdicionarExcecaoAgente), static_cast<QWidget*>(btnExcluirExcecaoAgente)})
        w->setEnabled(on);
}

// The grid is switched along with the hours and the buttons, so with the rule off the exceptions
// stay visible but cannot be worked on. The group box around them is left alone.
void TF_ParametrosVendaDetalhe::dbchkAtivaHorarioClick() {
    const bool on = dbchkAtivaHorario->isChecked() && !isReadOnlyMode();
    for (QWidget* w :
         {edtHoraInicial, edtHoraFinal, static_cast<QWidget*>(btnAdicionarHorarioPedido),
          static_cast<QWidget*>(btnAtualizaHorarioPedido), static_cast<QWidget*>(btnExcluirHorarioPedido),
          static_cast<QWidget*>(gridExcecoesHorario)})
        w->setEnabled(on);
}

// Ties the template to the notice: with the notice off the field is locked and its stored values
// are emptied, and with it on the user can choose a template. Locking also applies in read-only
// mode, whatever the check shows.
void TF_ParametrosVendaDetalhe::ckbUtilizaNotificacaoLiberacaoPrecoClick() {
    const bool on = ckbUtilizaNotificacaoLiberacaoPreco->isChecked();
    // The template can be typed only with the notice on, so the save never drops a typed template.
    edtAutoTextoLiberacaoPreco->setLocked(!on || isReadOnlyMode());
    // The columns are emptied only while the record is being edited, so showing a record that has
    // no notice changes nothing in it.
    if (!on && MainTable->isEditing()) {
        // Code and description go together, or the field would keep showing the name of a template
        // that is no longer set. The null test skips columns already empty, so they are not
        // written without need.
        for (const QString& column : {kTemplate, kTemplateName})
            if (!MainTable->isNull(column))
                MainTable->clearValue(column);
    }
}

void TF_ParametrosVendaDetalhe::ckbContaCorrenteFlexUtilizaClick() {
    edtContaCorrenteFlexInicio->setEnabled(ckbContaCorrenteFlexUtiliza->isChecked() && !isReadOnlyMode());
}

// One condition decides for the grid and both buttons, so users can be added or removed only while
// the restriction itself is on.
void TF_ParametrosVendaDetalhe::dbchk_bloqueia_formaexpedicaoClick() {
    const bool on = dbchk_bloqueia_formaexpedicao->isChecked() && !isReadOnlyMode();
    for (QWidget* w : {static_cast<QWidget*>(btn_adicionarUsuarioExpedicao),
                       static_cast<QWidget*>(btn_ExcluirUsuarioExpedicao),
                       static_cast<QWidget*>(gridUsuarioFormaExpedicao)})
        w->setEnabled(on);
}

void TF_ParametrosVendaDetalhe::Q_UsuarioFormaExpedicaoAfterOpen() {
    const db::RecordSet& users = *childSet(kExpeditionUsers);
    // Three conditions must hold. With the restriction on and an empty list, for example, only the
    // delete button goes off, and the add button keeps the state its rule gave it.
    btn_ExcluirUsuarioExpedicao->setEnabled(!users.isEmpty() && dbchk_bloqueia_formaexpedicao->isChecked() &&
                                            !isReadOnlyMode());
}

// ---- order cancelling: exempt agents

void TF_ParametrosVendaDetalhe::btnAdicionarExcecaoAgenteClick() {
    // The company is turned into SQL text before the search opens, since it becomes part of the
    // statement and limits the exclusion to exemptions of this company.
    const QString company = framework::companyLiteral(MainTable->value(kCompany));
    // The statement offers only agents without an exemption in this company, which keeps an agent
    // from being picked twice. An agent exempt in another company is still offered. The join on
    // id_entidade also leaves out agents with no matching entity.
    const QVariant agent = editor::searchForList(
        QStringLiteral(
            " select r.codigo_representante \"Código\" ,                                         "
            "r.nome_fantasia \"Nome\"                                                from "
            "vorda_fin.representante r, vorda_ven.v_entidade e                    where not exists "
            "(select 1                                                                    from "
            "vorda_ven.parametros_excecao_agente_can p                            where "
            "r.codigo_representante  = p.codigo_representante                       and codigo_empresa "
            "= ") +
            company + QStringLiteral(" )  ") + QStringLiteral("  and r.id_entidade = e.id_entidade ") +
            QStringLiteral("  order by r.codigo_representante  "),
        1, 2, 1);
    // No value means nothing was picked, and the list is left exactly as it was, including a row
    // still being edited.
    if (agent.isNull())
        return;
    // A number of days still being typed in another row is posted before the new row is added. The
    // afterPost hook set in buildPedidoCancelamento then applies it, so the typed value is kept.
    db::RecordSet& agents = *childSet(kAgents);
    if (agents.isEditing())
        agents.post();
    editor::addRowAtOnce(agents, [&](db::RecordSet& r) {
        // A new exemption starts with 0 days, so the column is never left null; the user can then
        // type the real number in the grid.
        r.setValue(QStringLiteral("DIAS_CANCELAMENTO"), 0);
        r.setValue(QStringLiteral("CODIGO_REPRESENTANTE"), agent);
        // The search hands back one value, the agent's code, so the name shown in the grid is read
        // separately by that code.
        r.setValue(QStringLiteral("NOME_FANTASIA"),
                   host::RetornaDescricao(MainTable->connection(), QStringLiteral("VORDA_FIN.REPRESENTANTE"),
                                          QStringLiteral("NOME_FANTASIA"),
                                          QStringLiteral("CODIGO_REPRESENTANTE"), QString(),
                                          agent.toString()));
    });
}

// Asks first and touches the list only after a yes, so declining leaves even a half-typed row as
// it was.
void TF_ParametrosVendaDetalhe::btnExcluirExcecaoAgenteClick() {
    db::RecordSet& agents = *childSet(kAgents);
    // With the list closed or without rows there is no current record to delete, and the question
    // would make no sense.
    if (!agents.isOpen() || agents.isEmpty())
        return;
    // The lines below rely on Abort not returning: an answer other than yes has to end the handler
    // here, or the row would be deleted all the same.
    if (host::showMessage(host::MessageKind::Confirmation, QString(),
                          QStringLiteral("Deseja excluir registro?"),
                          host::MessageButtons::YesNo) != host::MessageAnswer::Yes)
        framework::Abort();
    // The pending edit is cancelled and not posted, because a post would run the afterPost hook
    // and write changes to a row that is about to go.
    if (agents.isEditing())
        agents.cancel();
    db::deleteCurrentRecord(agents);
}

// ---- expedition method: allowed users

void TF_ParametrosVendaDetalhe::btn_adicionarUsuarioExpedicaoClick() {
    // Offers users not yet on this company's list. The TRIM test leaves out names made only of
    // blanks as well as missing ones, because Oracle treats an empty string as null.
    const QVariant user = editor::searchForList(
        QStringLiteral(
            "SELECT F.USERNAME \"Usuário\" FROM VORDA_RH.FUNCIONARIO F WHERE TRIM(F.USERNAME) IS NOT "
            "NULL   AND NOT EXISTS(SELECT 1 FROM VORDA_VEN.USUARIO_FORMA_EXPEDICAO UFE WHERE UFE.USUARIO = "
            "F.USERNAME AND UFE.CODIGO_EMPRESA = ") +
            framework::companyLiteral(MainTable->value(kCompany)) + QStringLiteral(") ") +
            QStringLiteral("  ORDER BY F.USERNAME "),
        1, 1, 1);
    if (user.isNull())
        return;
    db::RecordSet& users = *childSet(kExpeditionUsers);
    // Adding the row can fail, for instance when the database refuses it. Both ways out read the
    // list again, so the grid shows what is stored and not the row that was tried.
    try {
        editor::addRowAtOnce(
            users, [&user](db::RecordSet& r) { r.setValue(QStringLiteral("USUARIO"), user.toString()); });
    } catch (...) {
        // The list is read again before the refusal is shown.
        reopenWithCompany(kExpeditionUsers);
        // Rethrows the original exception, so it still reaches framework::guarded around the
        // button's click. Swallowing it would make a refused user look added.
        throw;
    }
    // On success the list is read again as well. The afterOpen hook can then turn on the delete
    // button once the first user has been added.
    reopenWithCompany(kExpeditionUsers);
}

// The shared routine gets the list, its key column and the question to ask, so this list has no
// deletion steps of its own here.
void TF_ParametrosVendaDetalhe::btn_ExcluirUsuarioExpedicaoClick() {
    deleteListUser(kExpeditionUsers, QStringLiteral("ID_USUARIO_FORMA_EXPEDICAO"),
                   QStringLiteral("Deseja excluir o registro?"), host::MessageKind::Confirmation);
}

// ---- order-entry window: user exceptions

void TF_ParametrosVendaDetalhe::Q_ExcecoesUsuarioPedidosBeforePost(db::RecordSet& rs) {
    // With the rule off the hours are not checked at all, so a row with empty or reversed hours
    // passes. The value is read from the main record, not from the list.
    if (MainTable->asInteger(QStringLiteral("ATIVA_HORARIO_PEDIDOS")) != 1)
        return;
    // Never returns to the check that called it, because Abort ends the post. The tests below
    // depend on this: none of them has a return or an else of its own.
    const auto refuse = [](host::MessageKind kind, const char* text) {
        host::showMessage(kind, QString(), QString::fromUtf8(text));
        framework::Abort();
    };
    const QVariant start = rs.value(QStringLiteral("HORARIO_INICIAL"));
    const QVariant end = rs.value(QStringLiteral("HORARIO_FINAL"));
    if (start.isNull())
        refuse(host::MessageKind::Warning,
               "Foi ativado a regra de horário para digitação de pedidos, e o Horário "
               "Inicial não foi configurado, por favor verifique!");
    if (end.isNull())
        refuse(host::MessageKind::Warning,
               "Foi ativado a regra de horário para digitação de pedidos, e o Horário "
               "Final não foi configurado, por favor verifique!");
    // Only the time of day is compared; the date stored with each value is dropped. A start of
    // 18:00 and an end of 08:00 are refused even if the end carries a later date.
    const QTime s = start.toDateTime().time();
    const QTime e = end.toDateTime().time();
    // A window cannot run past midnight: 22:00 to 06:00 is refused, because 06:00 is the earlier
    // time of day. Such a period cannot be entered as one row.
    if (e < s)
        refuse(host::MessageKind::Error,
               "Hora inicial não pode ser maior que hora final. Por favor verifique!");
    // Equal hours get their own message: 08:00 to 08:00 is an empty window, not a whole day. From
    // here on the end is later than the start and the row may be posted.
    if (e == s)
        refuse(host::MessageKind::Error,
               "Horário Inicial e Horário Final não podem ser iguais. Por favor verifique!");
}

void TF_ParametrosVendaDetalhe::btnAdicionarHorarioPedidoClick() {
    // A record never stored is stored first, so the exception has a company to belong to.
    if (MainTable->state() == db::RecordState::Insert) {
        // The order matters: the exit handling runs before the save, and edit() follows it so that
        // the user can go on changing the record. If one of these calls throws, the dialog is not
        // opened and no exception is added to an unsaved record.
        ExecutaOnExit();
        Grava();
        MainTable->edit();
    }
    // The three buttons share one path and differ only in the operation they hand over, here a new
    // record. Opening, closing and reading the list again are done in openEntryExceptionDialog.
    openEntryExceptionDialog([](TCF_DetailGridXE& d, db::RecordSet& rs) { d.NovoRegistro(rs); });
}

void TF_ParametrosVendaDetalhe::btnAtualizaHorarioPedidoClick() {
    // Changing needs a current row, so the button does nothing on an empty list. Adding has no
    // such test, since the first exception starts from an empty list.
    if (childSet(kEntryExceptions)->isEmpty())
        return;
    openEntryExceptionDialog([](TCF_DetailGridXE& d, db::RecordSet& rs) { d.AlteraRegistro(rs); });
}

void TF_ParametrosVendaDetalhe::btnExcluirHorarioPedidoClick() {
    if (childSet(kEntryExceptions)->isEmpty())
        return;
    // Deletion goes through the same dialog class as adding and changing, so the list is read
    // again afterwards in the same way.
    openEntryExceptionDialog([](TCF_DetailGridXE& d, db::RecordSet& rs) { d.ExcluiRegistro(rs, true, 0); });
}

void TF_ParametrosVendaDetalhe::openEntryExceptionDialog(
    const std::function<void(TCF_DetailGridXE&, db::RecordSet&)>& operation) {
    // The dialog works on this same record set, not on a copy, so the row it adds, changes or
    // deletes is the grid's own current row.
    db::RecordSet& list = *childSet(kEntryExceptions);
    {
        // Created for each use and released afterwards; its save writes the row.
        TF_ParametrosVendaDetalheExcecoesHorario dialog(list, this);
        operation(dialog, list);
    }
    // Runs after the block above has destroyed the dialog, so the dialog is no longer attached
    // when its record set is read again. The grid then shows the stored rows.
    reopenWithCompany(kEntryExceptions);
}
