/*
 * Builds three pages of the sales parameters editor, covering general reception, physical returns
 * and reception permissions, and binds their controls to the editor's records. Constant tables
 * describe the lookups, check boxes and asked fields, and the build methods turn them into widgets
 * while the constructor runs. A typed code passes through an exit function that warns, refuses
 * with an abort, or writes the description and key to the row. Check boxes drive rule methods that
 * enable the dependent controls, and applyShowState runs those rules without a click, so it needs
 * the widgets already built.
 */
#include "TabRecepcaoProdutos.h"

#include "ChildListPanel.h"
#include "TF_ParametrosVendaDetalhe.h"
#include "TabParts.h"
#include "db/Query.h"
#include "framework/Abort.h"
#include "framework/BoundWidgets.h"
#include "framework/CodeLookupField.h"
#include "framework/DetailGrid.h"
#include "framework/FieldExit.h"
#include "framework/SearchStatement.h"
#include "host/MessageService.h"
#include "host/SharedRoutines.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using framework::CodeLookupField;
using framework::CodeLookupSettings;
using framework::LookupExit;
using namespace editor::tabparts;

namespace editor {

namespace {

const QString kCompany = QStringLiteral("CODIGO_EMPRESA");
const QString kObservacao = QStringLiteral("OBSERVACAO");
// Names of the editor's record sets, resolved through m_editor.recordSet. The observation and the
// permitted users live in these sets and not in MainTable.
const QString kObservacaoSet = QStringLiteral("Q_ObservacaoBloqueioDevolucao");
const QString kControleVida = QStringLiteral("Q_PermissoesControleVida");
// Written into the observation by chkAtivaBloqueioDevolucaoClick when the block is ticked and the
// text is blank, so it becomes stored data and must fit the memo's limit of 400 characters.
const QString kObservacaoPadrao =
    QStringLiteral("Bloqueado automaticamente na Devolução para análise da Qualidade");

// Puts one blank between the pieces, so no piece has to end in one: "WHERE" and "L.ID_PALLET =
// P.ID_PALLET" become "WHERE L.ID_PALLET = P.ID_PALLET". The bytes are read as UTF-8 because the
// column titles carry accents.
QString joined(std::initializer_list<const char*> pieces) {
    QStringList l;
    for (const char* p : pieces)
        l << QString::fromUtf8(p);
    return l.join(QLatin1Char(' '));
}

// The field leaves the focus where the user must correct it.
void focusField(CodeLookupField& f) {
    if (framework::canFocus(f.edit()))
        f.edit()->setFocus(Qt::OtherFocusReason);
}

// D1: an unknown pallet is only pointed out; the code stays and the field may be left.
void palletExit(CodeLookupField& f) {
    // Text of blanks alone counts as no pallet and leaves without a warning.
    const QString code = f.edit()->text().trimmed();
    if (code.isEmpty())
        return;
    // The pallet lookup reads ID_PALLET by ID_PALLET, so the result serves purely as an existence
    // test. Nothing is written to the row, and edtPallet has no description column. No abort
    // follows the warning, which is what lets the user move on.
    if (f.lookupDescription().isNull())
        host::showMessage(host::MessageKind::Warning, QStringLiteral(".:: Advertência ::."),
                          QStringLiteral("Pallet informado \"") + code +
                              QStringLiteral("\" não encontrado!"));
}

// D2: the layout must exist and be active; the typed code stays for correction.
void layoutExit(CodeLookupField& f) {
    // Column names come from the field's settings, so one exit serves the three layout codes of
    // the general page.
    db::RecordSet& t = f.table();
    const QString& description = f.settings().descriptionColumn;
    const QString code = f.edit()->text().trimmed();
    // An empty code is accepted. The description still has to go, or the previous layout's name
    // would stay beside an empty field.
    if (code.isEmpty()) {
        t.clearValue(description);
        return;
    }
    // Abort comes last because the lines after a refuse call are written for it not to return: an
    // unknown layout must not reach the activity check or the final setValue. The focus has to
    // move before it for the same reason.
    const auto refuse = [&](const QString& message) {
        host::showMessage(host::MessageKind::Error, QString(), message);
        t.clearValue(description);
        focusField(f);
        framework::Abort();
    };
    // The name is fetched into a local and not written yet, so a layout that exists but is
    // inactive never leaves its name in the row.
    const QVariant name = f.lookupDescription();
    if (name.isNull())
        refuse(QStringLiteral("Layout (") + code + QStringLiteral(") inexistente! Por favor, verifique!"));
    // The activity check takes the code from the row and not from the edit, so the typed code must
    // already be in the row when the exit runs. A result of 0 means inactive.
    if (host::LayoutExpAtivo(t.connection(), t.asFloat(f.settings().codeColumn)) == 0)
        refuse(QStringLiteral("O Layout (") + code +
               QStringLiteral(") encontra-se inativo! Por favor, verifique! "));
    t.setValue(description, name);
}

// B, restricted to the warehouses of the row's company.
void companyWarehouseExit(CodeLookupField& f) {
    db::RecordSet& t = f.table();
    const CodeLookupSettings& s = f.settings();
    // An emptied field is valid here too, and just the name beside it is cleared.
    if (f.edit()->text().isEmpty()) {
        t.clearValue(s.descriptionColumn);
        return;
    }
    // The extra condition narrows the lookup to the row's company, so a warehouse that exists
    // under another company gives a null name and is refused like an unknown one.
    const QVariant name = host::RetornaDescricao(t.connection(), s.table, s.column, s.keyColumn,
                                                 QStringLiteral("CODIGO_EMPRESA = ") +
                                                     framework::companyLiteral(t.value(kCompany)),
                                                 t.value(s.codeColumn).toDouble());
    if (name.isNull()) {
        // The text and kind of the message come from the lookup's settings. Unlike layoutExit, a
        // refusal here clears the code together with the name, so no rejected warehouse stays in
        // the row.
        host::showMessage(s.messageKind, QString(), s.message);
        t.clearValue(s.codeColumn);
        t.clearValue(s.descriptionColumn);
        framework::Abort();
    }
    t.setValue(s.descriptionColumn, name);
}

// D3: a typed code whose row must exist and be active (and, for a reason, block); its key is stored.
struct KeyedCode {
    // The query must return DESCRICAO, ATIVO and the column named in keyColumn, and also TIPO when
    // notBlockPrefix is filled, because keyedCodeExit reads them by these names.
    QStringList sql;
    // Parameter name without the colon it has in the SQL text.
    QString param;
    QString keyColumn; // in the query and stored in the row
    // Column of the edited row that receives the key. The user types the visible code, while this
    // column holds the internal id that belongs to it.
    QString storedKey;
    QString notFound;
    // Start of a sentence completed with the description, so it needs its trailing blank: a sector
    // described as "Corte" gives "Setor Responsável Corte inativo no sistema."
    QString inactivePrefix;
    QString notBlockPrefix; // empty: no type to check
};

// Checks the code in a fixed order: empty, unknown, inactive, then wrong type. The first failure
// warns, clears what was derived from the code and aborts; a code that passes them all has its
// description and key written together at the end.
void keyedCodeExit(CodeLookupField& f, const KeyedCode& k) {
    db::RecordSet& t = f.table();
    const QString& description = f.settings().descriptionColumn;
    // Description and key are cleared as a pair. Were the key left behind, the row would go on
    // pointing to the sector or reason of an earlier code. The typed code itself is kept so that
    // the user can correct it.
    const auto clear = [&] {
        t.clearValue(description);
        t.clearValue(k.storedKey);
    };
    if (f.edit()->text().trimmed().isEmpty()) {
        clear();
        return;
    }
    db::Query q(t.connection());
    q.sql() = k.sql;
    // The parameter is the code as the row holds it, so the edit's value must have reached the row
    // before this exit runs.
    q.setParam(k.param, t.asFloat(f.settings().codeColumn));
    q.open();
    // The refusals below depend on Abort ending the function: with an empty result there is no
    // description or ATIVO value to go on with.
    const auto refuse = [&](const QString& message) {
        host::showMessage(host::MessageKind::Warning, QString(), message);
        clear();
        focusField(f);
        framework::Abort();
    };
    if (q.isEmpty())
        refuse(k.notFound);
    const QString name = q.asString(QStringLiteral("DESCRICAO"));
    // The queries turn a null ATIVO into 0 with NVL, so a record that was never marked counts as
    // inactive.
    if (q.asInteger(QStringLiteral("ATIVO")) == 0)
        refuse(k.inactivePrefix + name + QStringLiteral(" inativo no sistema."));
    // The prefix is tested first because kSetor's query has no TIPO column to read. For a reason,
    // any type other than "B" is refused, which matches the filter of its search list.
    if (!k.notBlockPrefix.isEmpty() && q.asString(QStringLiteral("TIPO")) != QStringLiteral("B"))
        refuse(k.notBlockPrefix + name + QStringLiteral(" não é do tipo de Bloqueio."));
    // Reached after all checks have passed, so the row never receives the name or key of a refused
    // code.
    t.setValue(description, q.value(QStringLiteral("DESCRICAO")));
    t.setValue(k.storedKey, q.value(k.keyColumn));
}

// Sectors have no blocking type, so the query leaves TIPO out and notBlockPrefix stays empty,
// which switches that check off in keyedCodeExit.
const KeyedCode kSetor{.sql = {QStringLiteral("SELECT CODIGO_SETOR, "), QStringLiteral(" DESCRICAO, "),
                               QStringLiteral(" ID_SETOR_INDUSTRIA, "), QStringLiteral(" NVL(ATIVO,0)ATIVO "),
                               QStringLiteral(" FROM VORDA_PCP.SETOR_INDUSTRIA T "),
                               QStringLiteral(" WHERE CODIGO_SETOR = :CODIGO_SETOR ")},
                       .param = QStringLiteral("CODIGO_SETOR"),
                       .keyColumn = QStringLiteral("ID_SETOR_INDUSTRIA"),
                       .storedKey = QStringLiteral("ID_SETOR_INDUSTRIA"),
                       .notFound = QStringLiteral("Setor Responsável inválido ou não cadastrado."),
                       .inactivePrefix = QStringLiteral("Setor Responsável "),
                       .notBlockPrefix = {}};

// Reasons are typed by CODIGO_MOTIVO_BLOQUEIO but stored by ID_MOTIVO_BLOQUEIO. TIPO is selected
// because the filled notBlockPrefix makes keyedCodeExit test it.
const KeyedCode kMotivo{.sql = {QStringLiteral("SELECT ID_MOTIVO_BLOQUEIO, "), QStringLiteral(" DESCRICAO, "),
                                QStringLiteral(" TIPO, "), QStringLiteral(" NVL(ATIVO,0)ATIVO "),
                                QStringLiteral(" FROM VORDA_PCP.MOTIVO_BLOQUEIO T "),
                                QStringLiteral(" WHERE CODIGO_MOTIVO_BLOQUEIO = :CODIGO_MOTIVO_BLOQUEIO ")},
                        .param = QStringLiteral("CODIGO_MOTIVO_BLOQUEIO"),
                        .keyColumn = QStringLiteral("ID_MOTIVO_BLOQUEIO"),
                        .storedKey = QStringLiteral("ID_MOTIVO_BLOQUEIO"),
                        .notFound = QStringLiteral("Motivo Bloqueio inválido ou não cadastrado."),
                        .inactivePrefix = QStringLiteral("Motivo Bloqueio "),
                        .notBlockPrefix = QStringLiteral("Motivo Bloqueio ")};

// Makes the settings for one layout code; the three callers differ in edit name, code column and
// description column alone. The search lists active layouts, yet layoutExit tests activity again
// because a typed code does not pass through that list.
CodeLookupSettings layout(const char* edit, const char* code, const char* description) {
    return {.name = QString::fromLatin1(edit),
            .codeColumn = QString::fromLatin1(code),
            .descriptionColumn = QString::fromLatin1(description),
            .exit = LookupExit::D,
            .table = QStringLiteral("VORDA_VEN.LAYOUT_EXP"),
            .column = QStringLiteral("DESCRICAO"),
            .keyColumn = QStringLiteral("ID_LAYOUT_EXP"),
            .searchSql = joined({" SELECT id_layout_exp \"Código\", descricao \"Descrição\"",
                                 "FROM vorda_ven.layout_exp", "WHERE ativo = 1 "}),
            .resultField = 1,
            .defaultOperator = 1,
            .defaultField = 2,
            .customExit = layoutExit};
}

// Must stand above kLookups: objects at namespace scope are initialised in the order of their
// definitions, and the table copies this text while it is being built. The default warehouse may
// append a company filter to it, while the returns warehouse uses it as it stands.
const QString kWarehouseSearch = QStringLiteral(
    " SELECT a.codigo_almoxarifado \"Código\", a.nome \"Almoxarifado\" FROM vorda_mat.v_almoxarifado a ");
const QString kWarehouseMessage =
    QStringLiteral("Atenção! Almoxarifado não cadastrado ou inativo no sistema! ");

// Entries are found by name through lookupNamed, so a name changed here must also change where the
// field is created. Entries with exit D bring their own customExit; the returns warehouse uses B
// and supplies table, columns and message instead. Sector and reason give no table, since
// keyedCodeExit runs its own query.
const CodeLookupSettings kLookups[] = {
    layout("edtLayoutTesteira", "ID_LAYOUT_TESTEIRA_RECEPCAO", "DESCRICAO_LAYOUT_TST_RECEPCAO"),
    layout("edtLayoutTendal", "ID_LAYOUT_TENDAL_RECEPCAO", "DESCRICAO_LAYOUT_TND_RECEPCAO"),
    layout("edtLayoutEtiquetaLote", "ID_LAYOUT_ETIQUETA_LOTE_RECEP", "DESC_LAYOUT_ETQ_LOTE_RECEP"),
    {.name = QStringLiteral("edtPallet"),
     .codeColumn = QStringLiteral("ID_PALLET_RECEPCAO_PRODUTO"),
     .exit = LookupExit::D,
     .table = QStringLiteral("VORDA_PCP.PALLET"),
     .column = QStringLiteral("ID_PALLET"),
     .keyColumn = QStringLiteral("ID_PALLET"),
     .searchSql =
         joined({"SELECT P.ID_PALLET \"N° Pallet\",", "DECODE(P.TIPO,'M','Misto', 'Normal') \"Tipo Pallet\",",
                 "DECODE(P.SITUACAO, 'I', 'IMCOMPLETO', 'E', 'ENCERRADO', 'C', 'COMPLETO') \"Situação\",",
                 "(TO_CHAR(OV.ID_ORDEM_VENDA,'00000000') || ' - ' || OV.DESCRICAO) \"Ordem Venda\",",
                 "(SELECT COUNT(1) FROM VORDA_PCP.LOTE_ENTRADA L", "WHERE",
                 "L.ID_PALLET = P.ID_PALLET) \"Qtd Caixas Palletizadas\"", "FROM VORDA_PCP.PALLET P,",
                 "VORDA_VEN.ORDEM_VENDA OV", "WHERE P.ID_ORDEM_VENDA = OV.ID_ORDEM_VENDA(+)",
                 "ORDER BY P.SITUACAO"}),
     .resultField = 1,
     .defaultOperator = 1,
     .defaultField = 2,
     .customExit = palletExit},
    {.name = QStringLiteral("edtAlmoxarifadoPadrao"),
     .codeColumn = QStringLiteral("ALMOXARIFADO_PADRAO_RECEPCAO"),
     .descriptionColumn = QStringLiteral("DESCRICAO_ALMOX_DEFAULT"),
     .exit = LookupExit::D,
     .table = QStringLiteral("vorda_mat.v_almoxarifado"),
     .column = QStringLiteral("Nome"),
     .keyColumn = QStringLiteral("Codigo_Almoxarifado"),
     .message = kWarehouseMessage,
     .buildSearchSql =
         [](const db::RecordSet& row) {
             // Built from the row at hand, so the list follows its company: a company literal of 3
             // ends the statement in "where codigo_empresa = 3". With an empty literal the list is
             // left unfiltered, as a comparison without a value would not be valid SQL.
             const QString company = framework::companyLiteral(row.value(kCompany));
             return company.isEmpty()
                        ? kWarehouseSearch
                        : kWarehouseSearch + QStringLiteral("  where codigo_empresa = ") + company;
         },
     .resultField = 1,
     .defaultOperator = 1,
     .defaultField = 2,
     .customExit = companyWarehouseExit},
    {.name = QStringLiteral("edtAlmoxarifadoDevolucao"),
     .codeColumn = QStringLiteral("ALMOXARIFADO_DEVOLUCAO"),
     .descriptionColumn = QStringLiteral("NOME_ALMOXARIFADO_DEVOLUCAO"),
     .exit = LookupExit::B,
     .table = QStringLiteral("vorda_mat.v_almoxarifado"),
     .column = QStringLiteral("Nome"),
     .keyColumn = QStringLiteral("Codigo_Almoxarifado"),
     .message = kWarehouseMessage,
     .searchSql = kWarehouseSearch,
     .resultField = 1,
     .defaultOperator = 1,
     .defaultField = 2},
    {.name = QStringLiteral("edtSetorResponsavel"),
     .codeColumn = QStringLiteral("CODIGO_SETOR"),
     .descriptionColumn = QStringLiteral("DESCRICAO_SETOR"),
     .exit = LookupExit::D,
     .searchSql =
         joined({"SELECT S.CODIGO_SETOR \"Código\"", ",S.DESCRICAO", "\"Descrição\"",
                 "FROM VORDA_PCP.SETOR_INDUSTRIA S", "WHERE S.ATIVO = 1", "ORDER BY S.CODIGO_SETOR "}),
     .resultField = 1,
     .defaultOperator = 3,
     .defaultField = 2,
     .customExit = [](CodeLookupField& f) { keyedCodeExit(f, kSetor); }},
    {.name = QStringLiteral("edtMotivoBloqueioDevolucao"),
     .codeColumn = QStringLiteral("CODIGO_MOTIVO_BLOQUEIO"),
     .descriptionColumn = QStringLiteral("DESCRICAO_MOTIVO"),
     .exit = LookupExit::D,
     .searchSql = joined({"SELECT M.CODIGO_MOTIVO_BLOQUEIO \"Código\"", ",M.DESCRICAO", "\"Descrição\"",
                          "FROM VORDA_PCP.MOTIVO_BLOQUEIO M", "WHERE M.ATIVO = 1",
                          "AND M.TIPO = 'B' ORDER BY M.CODIGO_MOTIVO_BLOQUEIO "}),
     .resultField = 1,
     .defaultOperator = 3,
     .defaultField = 2,
     .customExit = [](CodeLookupField& f) { keyedCodeExit(f, kMotivo); }},
};

// The fields asked at reception: whether each is asked, and whether it is mandatory.
struct CampoSolicitado {
    // UTF-8 text, decoded as such in buildGeral because of the accents.
    const char* caption;
    // Column of the main row behind the check box.
    const char* requested;
    // Column of the main row behind the Sim/Não choice, which stores 1 or 0.
    const char* mandatory;
    // Object name of the check box and also its key in buildGeral's byName map, where
    // chkDataProducao is picked up again by this text.
    const char* box;
    const char* radio;
};

// Each entry becomes one row of the "Campos Solicitados" grid, in this order, so a further field
// needs no more than its entry here.
const CampoSolicitado kCamposSolicitados[] = {
    {"Data Abate", "UTILIZA_DATA_ABATE_RECEPCAO", "OBRIGA_DATA_ABATE_RECEPCAO", "chkDataAbate",
     "rgObrigaDataAbate"},
    {"Data Produção", "UTILIZA_DATA_PRODUCAO_RECEPCAO", "OBRIGA_DATA_PRODUCAO_RECEPCAO", "chkDataProducao",
     "rgObrigaDataProducao"},
    {"Data Validade", "UTILIZA_DATA_VALIDADE_RECEPCAO", "OBRIGA_DATA_VALIDADE_RECEPCAO", "chkDataValidade",
     "rgObrigaDataValidade"},
    {"Número Lote", "UTILIZA_NUMERO_LOTE_RECEPCAO", "OBRIGA_NUMERO_LOTE_RECEPCAO", "chkNumeroLote",
     "rgObrigaNumeroLote"},
    {"SIF", "SOLICITA_SIF_COMPRA_PRODUTOS", "OBRIGA_SIF_COMPRA_PRODUTOS", "chkSif", "rgObrigaSif"},
    {"Qtde Peças", "UTILIZA_QTDE_PECAS_RECEPCAO", "OBRIGA_QTDE_PECAS_RECEPCAO", "chkQtdePecas",
     "rgObrigaQtdePecas"},
};

// The check boxes of "Geral", in their order.
const std::pair<const char*, const char*> kGeralBoxes[] = {
    {"TARA_RECEPCAO", "chkTaraRecepcao"},
    {"OBRIGATORIO_ORDEM_COMPRA", "chkObrigatorioOrdemCompra"},
    {"OBRIGATORIO_DOCUMENTO", "chkObrigatorioDocumento"},
    {"SCANNER_RECEPCAO", "chkScannerRecepcao"},
    {"SOLICITA_PLACA_RECEPCAO", "chkSolicitaPlacaRecepcao"},
    {"ARREDONDA_PESO_GANCHEIRA", "chkArredondaPesoGancheira"},
    {"PALLETIZA_AUTOMATICO_RECEPCAO", "chkPalletizaAutomatico"},
    {"UTILIZA_LEITURA_ETQ_FORNECEDOR", "chkLeituraEtiquetaFornecedor"},
    {"CONFIRMAR_PESO_TRANSFERENCIA", "chkConfirmarPesoTransferencia"},
    {"SOLICITA_PECUARISTA_RECEPCAO", "chkSolicitaPecuarista"},
    {"OBRIG_INF_TRANSP_RECEPCAO", "chkObrigaTransportadora"},
    {"VALIDA_DOC_REC_TRANSF_PRODUTO", "chkValidaDocumentoConsistencia"},
    {"UTILIZA_ALMOX_PADRAO_RECEPCAO", "chkUtilizaAlmoxPadrao"},
    {"UTILIZA_TRANSF_PROD_RASTREADO", "chkTransfProdutoRastreado"},
    {"DATA_BOLETIM_OCORRENCIA_ATUAL", "chkDataBoletimAtual"},
    {"PERMIT_LIBERAR_OR_SEM_CHAVE_NF", "chkLiberarOrSemChave"},
    {"PERMITE_REC_PROD_PESO_PADRAO", "chkPermiteRecPesoPadrao"},
};

// The order-removal search with the shelf-life list in its place: users not yet in the company's list.
const char* const kControleVidaSearch =
    "SELECT F.USERNAME \"Usuário\" FROM VORDA_RH.FUNCIONARIO F WHERE F.USERNAME IS NOT NULL  AND "
    "NOT EXISTS (SELECT 1 FROM VORDA_VEN.PERMISSAO_CONTROLE_VIDA_RECEP PR WHERE PR.USUARIO = "
    "F.USERNAME AND PR.CODIGO_EMPRESA = ";

// Paints the edit area with the normal base colour, or with the button colour for a greyed look.
// The colours come from the application's palette and not from the widget's own, whose Base may
// already have been replaced by an earlier call; otherwise the normal colour could not be
// restored.
void setBackground(QWidget* w, bool window) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, QApplication::palette(w).color(window ? QPalette::Base : QPalette::Button));
    w->setPalette(p);
}

framework::DBCheckBox* checkBox(db::RecordSet& t, const char* column, const char* name) {
    return plainAs<framework::DBCheckBox>(t, column, name);
}

} // namespace

// The editor is also the QObject parent, so the tab is destroyed with it. The build methods
// dereference MainTable and the other record sets at once, so these must exist before the tab is
// created.
RecepcaoProdutosTab::RecepcaoProdutosTab(TF_ParametrosVendaDetalhe& editor)
    : QObject(&editor), m_editor(editor) {
    setObjectName(QStringLiteral("RecepcaoProdutosTab"));
    buildGeral();
    buildDevolucao();
    buildPermissoes();
}

// Asked afresh on each call and not cached, so a rule must run again after a change of mode for
// the controls to follow it.
bool RecepcaoProdutosTab::editable() const {
    return !m_editor.isReadOnlyMode();
}

void RecepcaoProdutosTab::buildGeral() {
    db::RecordSet& t = *m_editor.MainTable;
    QVBoxLayout* page = pageLayout(m_editor.PageControl1, "TS_RecepcaoGeral");

    auto* boxes = new QVBoxLayout;
    boxes->setSpacing(2);
    // Collects the boxes by object name so that the few needed by rules can be kept as members
    // once the loops are done. The map is local; the boxes outlive it.
    QHash<QString, framework::DBCheckBox*> byName;
    for (const auto& [column, name] : kGeralBoxes) {
        framework::DBCheckBox* box = checkBox(t, column, name);
        byName.insert(QString::fromLatin1(name), box);
        boxes->addWidget(box);
    }
    // Yields a null pointer for an unknown name. The members filled from it below are dereferenced
    // without a test, so these names must match the tables exactly.
    const auto named = [&byName](const char* name) { return byName.value(QString::fromLatin1(name)); };

    // "Campos Solicitados": asked or not, and under "Obrigatório" whether it must be given.
    auto* campos = new QGroupBox(QStringLiteral("Campos Solicitados"));
    campos->setObjectName(QStringLiteral("gbCamposSolicitados"));
    auto* grid = new QGridLayout(campos);
    grid->setVerticalSpacing(0);
    grid->addWidget(new QLabel(QStringLiteral("Obrigatório")), 0, 1);
    // Row 0 holds the "Obrigatório" heading, so the fields start at 1.
    int row = 1;
    for (const CampoSolicitado& c : kCamposSolicitados) {
        auto* box = checkBox(t, c.requested, c.box);
        box->setText(QString::fromUtf8(c.caption));
        byName.insert(QString::fromLatin1(c.box), box);
        auto* radio = new framework::DBRadioGroup;
        radio->setObjectName(QString::fromLatin1(c.radio));
        // Without frame and margins the radio groups line up with their check boxes as plain grid
        // rows instead of looking like nested boxes.
        radio->setFlat(true);
        radio->setStyleSheet(QStringLiteral("QGroupBox { border: 0; margin: 0; padding: 0; }"));
        radio->addItem(QStringLiteral("Sim"), 1);
        radio->addItem(QStringLiteral("Não"), 0);
        radio->setColumns(2);
        radio->layout()->setContentsMargins(0, 0, 0, 0);
        radio->setDataSource(&t, QString::fromLatin1(c.mandatory));
        grid->addWidget(box, row, 0);
        grid->addWidget(radio, row, 1);
        ++row;
    }
    // Column 2 is empty and takes the spare width, which keeps the choices close to their check
    // boxes.
    grid->setColumnStretch(2, 1);

    edtLayoutTesteira = new CodeLookupField(t, lookupNamed(kLookups, "edtLayoutTesteira"));
    edtLayoutTendal = new CodeLookupField(t, lookupNamed(kLookups, "edtLayoutTendal"));
    edtLayoutEtiquetaLote = new CodeLookupField(t, lookupNamed(kLookups, "edtLayoutEtiquetaLote"));
    edtPallet = new CodeLookupField(t, lookupNamed(kLookups, "edtPallet"));
    edtAlmoxarifadoPadrao = new CodeLookupField(t, lookupNamed(kLookups, "edtAlmoxarifadoPadrao"));
    // Kept as a member, like the warehouse label below, because the rules enable and disable both
    // labels. The layout labels never change and are created inline.
    lblPallet = new QLabel(QStringLiteral("Pallet"));
    lblPallet->setObjectName(QStringLiteral("lblPallet"));
    lblAlmoxarifadoPadrao = new QLabel(QStringLiteral("Almoxarifado"));
    lblAlmoxarifadoPadrao->setObjectName(QStringLiteral("lblAlmoxarifadoPadrao"));
    auto* codes = new QGridLayout;
    codes->setVerticalSpacing(2);
    const std::pair<QWidget*, CodeLookupField*> codeRows[] = {
        {new QLabel(QStringLiteral("Layout Testeira")), edtLayoutTesteira},
        {new QLabel(QStringLiteral("Layout Tendal")), edtLayoutTendal},
        {new QLabel(QStringLiteral("Layout Etiqueta Lote")), edtLayoutEtiquetaLote},
        {lblPallet, edtPallet},
        {lblAlmoxarifadoPadrao, edtAlmoxarifadoPadrao}};
    // The counter starts again at 0 because the codes grid has no heading row.
    row = 0;
    for (const auto& [label, field] : codeRows) {
        codes->addWidget(label, row, 0);
        codes->addWidget(field, row, 1);
        ++row;
    }
    codes->setColumnStretch(1, 1);

    // The boxes beside the asked fields; the codes below, across the page, so long names fit.
    auto* right = new QVBoxLayout;
    right->addWidget(campos);
    right->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(boxes);
    columns->addLayout(right, 1);
    page->addLayout(columns);
    page->addLayout(codes);
    page->addStretch(1);

    // These boxes take part in rules, connections or properties set below; the others need nothing
    // beyond their column binding.
    chkPalletizaAutomatico = named("chkPalletizaAutomatico");
    chkDataBoletimAtual = named("chkDataBoletimAtual");
    chkPermiteRecPesoPadrao = named("chkPermiteRecPesoPadrao");
    chkUtilizaAlmoxPadrao = named("chkUtilizaAlmoxPadrao");
    chkDataProducao = named("chkDataProducao");
    // The expedition's "Validar Data Produção" edits the same column; both follow the row.
    chkDataProducao->setProperty("sharesColumn", true);
    // The pallet follows automatic palletisation; two neighbouring boxes re-apply it as well.
    for (framework::DBCheckBox* b : {chkPalletizaAutomatico, chkDataBoletimAtual, chkPermiteRecPesoPadrao})
        connect(b, &QAbstractButton::clicked, this,
                [this] { framework::guarded(&m_editor, [this] { regraPallet(); }); });
    // Qt emits clicked for the user's action and not for setChecked, so loading a row cannot
    // trigger the clearing in this rule. The rule reads the row and not the box, so the box must
    // have passed its new value on before this slot runs.
    connect(chkUtilizaAlmoxPadrao, &QAbstractButton::clicked, this,
            [this] { framework::guarded(&m_editor, [this] { regraAlmoxarifadoPadrao(); }); });
}

void RecepcaoProdutosTab::buildDevolucao() {
    db::RecordSet& t = *m_editor.MainTable;
    QVBoxLayout* page = pageLayout(m_editor.PageControl1, "TS_DevolucaoEntradaFisica");

    edtAlmoxarifadoDevolucao = new CodeLookupField(t, lookupNamed(kLookups, "edtAlmoxarifadoDevolucao"));
    page->addLayout(line(QString(), {new QLabel(QStringLiteral("Almoxarifado")), edtAlmoxarifadoDevolucao}));
    edtAlmoxarifadoDevolucao->setMinimumWidth(420);

    chkFormaDevolucaoPallet = checkBox(t, "FORMA_DEVOLUCAO_PALLET", "chkFormaDevolucaoPallet");
    rgMontarPalletDevolucao =
        plainAs<framework::DBRadioGroup>(t, "MONTAR_PALLET_DEVOLUCAO", "rgMontarPalletDevolucao");
    page->addWidget(chkFormaDevolucaoPallet);
    page->addWidget(rgMontarPalletDevolucao);

    chkAtivaBloqueioDevolucao = checkBox(t, "ATIVA_BLOQUEIO_DEVOLUCAO", "chkAtivaBloqueioDevolucao");
    // Has no title of its own because the check box that activates the block takes the first line
    // inside it.
    gbBloqueioDevolucao = new QGroupBox;
    gbBloqueioDevolucao->setObjectName(QStringLiteral("gbBloqueioDevolucao"));
    auto* group = new QGridLayout(gbBloqueioDevolucao);
    edtSetorResponsavel = new CodeLookupField(t, lookupNamed(kLookups, "edtSetorResponsavel"));
    edtMotivoBloqueioDevolucao = new CodeLookupField(t, lookupNamed(kLookups, "edtMotivoBloqueioDevolucao"));
    // The save keys each code by its stored key; the validation focuses the code for the key.
    edtSetorResponsavel->edit()->setProperty("storedField", QStringLiteral("ID_SETOR_INDUSTRIA"));
    edtMotivoBloqueioDevolucao->edit()->setProperty("storedField", QStringLiteral("ID_MOTIVO_BLOQUEIO"));
    // Bound to the observation's own record set, unlike the other fields of this page, which edit
    // the main row.
    mmObservacaoBloqueio = new framework::DBMemo;
    mmObservacaoBloqueio->setObjectName(QStringLiteral("mmObservacaoBloqueio"));
    mmObservacaoBloqueio->setMaxLength(400);
    mmObservacaoBloqueio->setDataSource(m_editor.recordSet(kObservacaoSet), kObservacao);
    framework::markWrites(mmObservacaoBloqueio);
    // The save posts the observation before the focused control is left: what is typed reaches the
    // observation at once, so "&Grava" with the focus still in the box stores it.
    connect(mmObservacaoBloqueio, &QPlainTextEdit::textChanged, this, [this] {
        // textChanged also fires when the memo is filled from the record. The focus test keeps
        // such loading from being committed back as if the user had typed it.
        if (mmObservacaoBloqueio->hasFocus())
            framework::guarded(&m_editor, [this] { mmObservacaoBloqueio->commit(); });
    });
    group->addWidget(chkAtivaBloqueioDevolucao, 0, 0, 1, 2);
    group->addWidget(new QLabel(QStringLiteral("Setor Responsável")), 1, 0);
    group->addWidget(edtSetorResponsavel, 1, 1);
    group->addWidget(new QLabel(QStringLiteral("Motivo Bloqueio")), 2, 0);
    group->addWidget(edtMotivoBloqueioDevolucao, 2, 1);
    group->addWidget(new QLabel(QStringLiteral("Observação")), 3, 0, Qt::AlignTop);
    group->addWidget(mmObservacaoBloqueio, 3, 1);
    group->setColumnStretch(1, 1);
    page->addWidget(gbBloqueioDevolucao);
    page->addStretch(1);

    // The pallet choice has no separate click handler: it is refreshed through this rule and by
    // applyShowState.
    chkFormaDevolucaoPallet->setRule([this] { chkFormaDevolucaoPalletClick(); });
    // The block's fields follow the tick as the row shows it; a click also opens the observation.
    chkAtivaBloqueioDevolucao->setRule(
        [this] { enableBloqueioDevolucao(chkAtivaBloqueioDevolucao->isChecked()); });
    // The click handler is kept apart from the rule because it may write to the observation, which
    // merely displaying a row must not do.
    connect(chkAtivaBloqueioDevolucao, &QAbstractButton::clicked, this,
            [this] { framework::guarded(&m_editor, [this] { chkAtivaBloqueioDevolucaoClick(); }); });
}

void RecepcaoProdutosTab::buildPermissoes() {
    QVBoxLayout* page = pageLayout(m_editor.PageControl1, "TS_PermissoesRecepcao");
    chkControleVida = checkBox(*m_editor.MainTable, "UTILIZA_CONTROLE_VIDA_RECEP", "chkControleVida");
    page->addWidget(chkControleVida);
    ChildListPanel panel = makeChildListPanel(
        *m_editor.recordSet(kControleVida),
        {{QStringLiteral("USUARIO"),
          QStringLiteral("Usuário com permissão para recepcionar produtos com mais de 1/3 vida decorrido")}},
        QStringLiteral("gridPermissoesControleVida"),
        {QStringLiteral("btnAdicionaUsuarioControleVida"), QStringLiteral("Inclui Usuário")},
        {QStringLiteral("btnExcluiUsuarioControleVida"), QStringLiteral("Exclui Usuário")});
    gridPermissoesControleVida = panel.grid;
    // The list is changed through the two buttons and not by typing in the grid.
    gridPermissoesControleVida->setReadOnly(true);
    gridPermissoesControleVida->horizontalHeader()->setStretchLastSection(true);
    btnAdicionaUsuarioControleVida = panel.add;
    btnExcluiUsuarioControleVida = panel.remove;
    page->addWidget(panel.widget, 1);
    connect(btnAdicionaUsuarioControleVida, &QToolButton::clicked, this,
            [this] { framework::guarded(&m_editor, [this] { btnAdicionaUsuarioControleVidaClick(); }); });
    connect(btnExcluiUsuarioControleVida, &QToolButton::clicked, this,
            [this] { framework::guarded(&m_editor, [this] { btnExcluiUsuarioControleVidaClick(); }); });
}

// Calls showDefaultStoreroom and not regraAlmoxarifadoPadrao: showing the form must set the
// controls without clearing the warehouse in the row.
void RecepcaoProdutosTab::applyShowState() {
    regraPallet();
    showDefaultStoreroom();
    chkFormaDevolucaoPalletClick();
    enableBloqueioDevolucao(chkAtivaBloqueioDevolucao->isChecked());
}

// Reads the column and not the box, which also suits the call from applyShowState. With the column
// at 1 in read-only mode the label stays enabled while the field is locked. Switching
// palletisation off disables the pallet but leaves its code in the row, unlike the default
// warehouse.
void RecepcaoProdutosTab::regraPallet() {
    const bool on = m_editor.MainTable->asInteger(QStringLiteral("PALLETIZA_AUTOMATICO_RECEPCAO")) == 1;
    lblPallet->setEnabled(on);
    edtPallet->setEnabled(on && editable());
}

// Used for a click: the controls are updated first, then the stored warehouse is dropped if the
// option is now off.
void RecepcaoProdutosTab::regraAlmoxarifadoPadrao() {
    showDefaultStoreroom();
    clearDefaultStoreroom(m_editor);
}

void RecepcaoProdutosTab::showDefaultStoreroom() {
    const bool on = m_editor.MainTable->asInteger(QStringLiteral("UTILIZA_ALMOX_PADRAO_RECEPCAO")) == 1;
    lblAlmoxarifadoPadrao->setEnabled(on);
    edtAlmoxarifadoPadrao->setEnabled(on && editable());
}

// Works on the editor passed in and touches no widget of the tab, so it depends on the row's state
// alone. With the option at 1 nothing changes; otherwise code and name are both emptied, provided
// the row is being edited, NO_Update is not set and the editor is not read-only.
void RecepcaoProdutosTab::clearDefaultStoreroom(TF_ParametrosVendaDetalhe& editor) {
    db::RecordSet& t = *editor.MainTable;
    const bool on = t.asInteger(QStringLiteral("UTILIZA_ALMOX_PADRAO_RECEPCAO")) == 1;
    // A reader's row is never written.
    if (on || !t.isEditing() || editor.NO_Update || editor.isReadOnlyMode())
        return;
    // Code and name go together so that no name remains without its code. Columns already null are
    // skipped, which avoids a needless write to the row.
    for (const QString& column :
         {QStringLiteral("ALMOXARIFADO_PADRAO_RECEPCAO"), QStringLiteral("DESCRICAO_ALMOX_DEFAULT")})
        if (!t.isNull(column))
            t.clearValue(column);
}

void RecepcaoProdutosTab::chkFormaDevolucaoPalletClick() {
    // Both conditions are needed: without the mode test, a ticked box would open the choice to
    // someone who may only read.
    rgMontarPalletDevolucao->setEnabled(chkFormaDevolucaoPallet->isChecked() && editable());
}

void RecepcaoProdutosTab::enableBloqueioDevolucao(bool on) {
    // Two states are kept apart: open decides whether the fields accept input, on decides their
    // background. With the block active in read-only mode the fields are locked but keep the
    // normal colour, so they still read as being in use.
    const bool open = on && editable();
    // The fields are switched one by one because the activating box sits in the same group;
    // disabling gbBloqueioDevolucao would disable that box too and leave no way to tick it again.
    edtSetorResponsavel->setEnabled(open);
    edtMotivoBloqueioDevolucao->setEnabled(open);
    mmObservacaoBloqueio->setEnabled(open);
    // A code field contains an inner edit, and its palette is the one to change; the memo is
    // painted directly.
    for (QWidget* w : {static_cast<QWidget*>(edtSetorResponsavel->edit()),
                       static_cast<QWidget*>(edtMotivoBloqueioDevolucao->edit()),
                       static_cast<QWidget*>(mmObservacaoBloqueio)})
        setBackground(w, on);
}

// Updates the fields first, so they follow the tick even when the return below leaves the
// observation untouched.
void RecepcaoProdutosTab::chkAtivaBloqueioDevolucaoClick() {
    const bool on = chkAtivaBloqueioDevolucao->isChecked();
    enableBloqueioDevolucao(on);
    db::RecordSet& obs = *m_editor.recordSet(kObservacaoSet);
    // A row not being edited keeps its observation as stored.
    if (!obs.isOpen() || !m_editor.MainTable->isEditing() || m_editor.isReadOnlyMode())
        return;
    // An observation already being edited is used as it is, since a second insert or edit could
    // disturb what has been typed. Otherwise an empty set gets a new row and an existing row is
    // opened for editing, on unticking as well as on ticking.
    if (!obs.isEditing()) {
        if (obs.isEmpty()) {
            obs.insert();
            // A new observation starts without a company, so it takes the main row's, which ties
            // the two records together.
            obs.setValue(kCompany, m_editor.MainTable->value(kCompany));
        } else {
            obs.edit();
        }
    }
    // The standard text fills a blank observation when the block is switched on. Text already
    // there is kept, and unticking the box removes nothing.
    if (on && obs.asString(kObservacao).trimmed().isEmpty())
        obs.setValue(kObservacao, kObservacaoPadrao);
}

void RecepcaoProdutosTab::btnAdicionaUsuarioControleVidaClick() {
    // The statement passed on stops after "PR.CODIGO_EMPRESA = " with the NOT EXISTS bracket still
    // open, so the company value and the closing bracket have to be added before it can run.
    m_editor.addListUser(kControleVida, QString::fromUtf8(kControleVidaSearch));
}

void RecepcaoProdutosTab::btnExcluiUsuarioControleVidaClick() {
    // The second argument names the key column of the permission record; the question and its
    // message kind are handed over for the confirmation.
    m_editor.deleteListUser(kControleVida, QStringLiteral("ID_PERMIS_CONTROLE_VIDA_RECEP"),
                            QStringLiteral("Deseja excluir registro?"), host::MessageKind::Warning);
}

} // namespace editor
