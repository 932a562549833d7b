/*
 * Builds the integration pages of the sales-parameters editor, binding their widgets to columns of
 * the editor's MainTable, and keeps what is visible in step with the record. Two columns steer the
 * display: the routing layout picks which panels of the routing page show, and the monitoring
 * layout picks the single layout tab left visible. The close-up rule reads both from the record,
 * and runs when a record is shown, when the monitoring page is opened and when a layout is chosen.
 * The builders have to finish before the first show, because the show steps write to the widgets
 * they create. Handlers started by the user run through framework::guarded, with the editor as its
 * owner.
 */
#include "TabIntegracao.h"

#include "editor/frete/CreditExpense.h"

#include "db/Query.h"
#include "db/RecordSet.h"
#include "db/Values.h"
#include "editor/EditorTabs.h"
#include "editor/TF_ParametrosVendaDetalhe.h"
#include "editor/TabParts.h"
#include "framework/Abort.h"
#include "framework/BoundWidgets.h"
#include "framework/CodeLookupField.h"
#include "framework/DesktopServices.h"
#include "framework/DetailGrid.h"
#include "framework/FieldExit.h"
#include "framework/MultiRowTabs.h"
#include "framework/PasswordEdit.h"
#include "host/MessageService.h"
#include "host/SharedRoutines.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using framework::CodeLookupField;
using framework::CodeLookupSettings;
using framework::LookupExit;
using namespace editor::tabparts;

namespace editor {

namespace {

// The two layout columns hold different kinds of code: routing is read as an integer (1 to 5 are
// tested), monitoring as a letter (R, P, T, X or A).
const QString kLayoutRoteirizacao = QStringLiteral("LAYOUT_EXPORTACAO_DADOS");
const QString kLayoutMonitoramento = QStringLiteral("LAYOUT_INTEGRACAO");
const QString kIdApiRavex = QStringLiteral("ID_API_RAVEX");

// Puts one blank between the pieces, so the parts of a statement need no trailing spaces of their
// own. The pieces are read as UTF-8, which keeps accented column aliases intact.
QString joined(std::initializer_list<const char*> pieces) {
    QStringList l;
    for (const char* p : pieces)
        l << QString::fromUtf8(p);
    return l.join(QLatin1Char(' '));
}

const QString kApiSearch = QStringLiteral(
    "SELECT ID_INTEGRACAO_API \"Código\", NOME \"Nome\" FROM VORDA_MAT.INTEGRACAO_API  ORDER BY NOME ");

// The id is passed on as a double, and an empty QVariant would turn into 0. Both callers therefore
// test the column for null before they come here.
QVariant lookupApiName(db::RecordSet& t, const QVariant& id) {
    return host::RetornaDescricao(t.connection(), QStringLiteral("VORDA_MAT.INTEGRACAO_API"),
                                  QStringLiteral("NOME"), QStringLiteral("ID_INTEGRACAO_API"), QString(),
                                  id.toDouble());
}

// Shared settings for the fields that pick a row of INTEGRACAO_API: only the widget name, the two
// bound columns and the F3 flag differ. The Ravex fields start from these settings too and then
// replace the exit.
CodeLookupSettings apiLookup(const char* name, const char* code, const char* description, bool f3) {
    return {.name = QString::fromLatin1(name),
            .codeColumn = QString::fromLatin1(code),
            .descriptionColumn = QString::fromLatin1(description),
            .exit = LookupExit::A0,
            .table = QStringLiteral("VORDA_MAT.INTEGRACAO_API"),
            .column = QStringLiteral("NOME"),
            .keyColumn = QStringLiteral("ID_INTEGRACAO_API"),
            .searchSql = kApiSearch,
            .resultField = 1,
            .defaultOperator = 1,
            .defaultField = 2,
            .f3 = f3};
}

QLabel* nameLabel(const char* name) {
    auto* l = new QLabel;
    l->setObjectName(QString::fromLatin1(name));
    l->setStyleSheet(QStringLiteral("QLabel { color: navy; font-weight: bold; }"));
    return l;
}

framework::DBEdit* edit(db::RecordSet& t, const char* column, const char* name) {
    return plainAs<framework::DBEdit>(t, column, name);
}

QLabel* caption(const QString& text, QWidget* buddy) {
    auto* l = new QLabel(text);
    l->setBuddy(buddy);
    return l;
}

// A panel of the routing stack: no margins, so hidden panels leave no gap.
QWidget* panel(const char* name, QLayout* content) {
    auto* w = new QWidget;
    w->setObjectName(QString::fromLatin1(name));
    content->setContentsMargins(0, 0, 0, 0);
    // Setting the layout makes the panel the parent of the widgets already placed in it, so hiding
    // the panel hides its whole content.
    w->setLayout(content);
    return w;
}

// Fills a drop-down with a fixed list's rows (showing DESCRICAO, storing CODIGO).
void fillList(framework::DBComboBox* list, const db::RecordSet* rows, bool numeric) {
    // Clearing and refilling moves the current index, which would signal changes the user did not
    // make. The blocker lives until the function returns, so it covers the reload at the end as
    // well.
    const QSignalBlocker quiet(list);
    list->clear();
    // With no set, or a closed one, the list is left empty instead of keeping rows from an earlier
    // fill.
    if (rows && rows->isOpen()) {
        const int code = rows->fieldIndex(QStringLiteral("CODIGO"));
        const int text = rows->fieldIndex(QStringLiteral("DESCRICAO"));
        for (int r = 0; r < rows->rowCount(); ++r) {
            // The stored type follows the column: routing codes go in as doubles, since that
            // layout is a number, while the monitoring lists keep text codes such as "R".
            const QVariant v = rows->valueAt(r, code);
            list->addItem(db::valueToText(rows->valueAt(r, text)),
                          numeric ? QVariant(v.toDouble()) : QVariant(db::valueToText(v)));
        }
    }
    // Clearing the list also lost its selection, so the link is reloaded once the rows are back.
    list->link().reload();
}

} // namespace

IntegracaoTab::IntegracaoTab(TF_ParametrosVendaDetalhe& editor) : QObject(&editor), m_editor(editor) {
    setObjectName(QStringLiteral("IntegracaoTab"));
    // Routing and monitoring must both be built before applyShowState: the close-up rule uses the
    // routing panels together with the monitoring tab widget, and the Ravex name goes to one label
    // on each page.
    buildRoteirizacao();
    buildMonitoramento();
    buildSafeTrace();
    buildJcom();
    buildSefaz();
    // The monitoring page shown runs the layout rule.
    if (auto* tabs = m_editor.findChild<QTabWidget*>(QStringLiteral("PageControl8")))
        connect(tabs, &QTabWidget::currentChanged, this, [this, tabs] {
            // The current widget is null when the tab widget has no page, hence the first test.
            // The page is recognised by object name, so renaming TS_Monitoramento would silently
            // stop the rule from running here.
            if (tabs->currentWidget() &&
                tabs->currentWidget()->objectName() == QLatin1String("TS_Monitoramento"))
                framework::guarded(&m_editor, [this] { cbxLayoutIntegracaoCloseUp(); });
        });
    // The widgets are brought in line with the record once here, since opening the tab need not
    // cause a page change or a choice in a list.
    applyShowState();
}

bool IntegracaoTab::editable() const {
    return !m_editor.isReadOnlyMode();
}

// Gives a new row routing layout 1 when it has none. Rows not in insert state are left alone even
// when the column is null, so merely viewing an old record does not change it. The panels are
// picked from this column by applyShowState, so the default has to be in place before that runs.
void IntegracaoTab::showWrites(TF_ParametrosVendaDetalhe& editor) {
    db::RecordSet& t = *editor.MainTable;
    if (t.state() == db::RecordState::Insert && t.isNull(kLayoutRoteirizacao))
        t.setValue(kLayoutRoteirizacao, 1);
}

// Refreshes what the data links do not handle themselves: visible tabs and panels, the SafeTrace
// state and the Ravex name. It must run again whenever another record is shown. Only the value 1
// in INTEGRA_SAFE_TRACE counts as ticked.
void IntegracaoTab::applyShowState() {
    cbxLayoutIntegracaoCloseUp();
    applySafeTrace(m_editor.MainTable->asInteger(QStringLiteral("INTEGRA_SAFE_TRACE")) == 1);
    showRavexName();
}

CodeLookupSettings IntegracaoTab::ravexLookup(const char* name) {
    // The row has no name column for this id: the tab shows the name beside both of its fields.
    CodeLookupSettings s = apiLookup(name, "ID_API_RAVEX", "", false);
    // The custom exit replaces the A0 exit set by apiLookup, because the name has to reach two
    // labels and not a description column. It captures this tab, so the fields must not outlive
    // it.
    s.exit = LookupExit::D;
    s.customExit = [this](CodeLookupField& f) { ravexExit(f); };
    return s;
}

QToolButton* IntegracaoTab::folderButton(Folder folder, const char* name) {
    auto* b = new QToolButton;
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QStringLiteral("..."));
    b->setToolTip(QStringLiteral("Selecionar pasta"));
    framework::markWrites(b);
    connect(b, &QToolButton::clicked, this,
            [this, folder] { framework::guarded(&m_editor, [this, folder] { chooseFolder(folder); }); });
    // The button is kept by folder so that the close-up rule can hide the import button along with
    // its edit. The click handler finds the matching edit through the same array, so that entry
    // must be filled as well.
    folders[folder].button = b;
    return b;
}

// Creates seven panels and adds them all to the page in a fixed order. None is created or
// destroyed later; choosing a layout only changes which are visible.
void IntegracaoTab::buildRoteirizacao() {
    db::RecordSet& t = *m_editor.MainTable;
    QVBoxLayout* page = pageLayout(m_editor.PageControl1, "TS_Roteirizacao");
    page->setSpacing(4);

    // Order routing.
    rgRoteirizarPedidos = new framework::DBRadioGroup(QStringLiteral("Roteirizar Pedidos"));
    rgRoteirizarPedidos->setObjectName(QStringLiteral("rgRoteirizarPedidos"));
    rgRoteirizarPedidos->addItem(QStringLiteral("Faturados"), QStringLiteral("F"));
    rgRoteirizarPedidos->addItem(QStringLiteral("Aprovados"), QStringLiteral("A"));
    rgRoteirizarPedidos->setColumns(2);
    rgRoteirizarPedidos->setDataSource(&t, QStringLiteral("ROTEIRIZAR_PEDIDOS"));
    rgFiltroPedido = new framework::DBRadioGroup(QStringLiteral("Filtro Pedido"));
    rgFiltroPedido->setObjectName(QStringLiteral("rgFiltroPedido"));
    rgFiltroPedido->addItem(QStringLiteral("Data de Faturamento"), QStringLiteral("F"));
    rgFiltroPedido->addItem(QStringLiteral("Data de Emissão"), QStringLiteral("E"));
    rgFiltroPedido->addItem(QStringLiteral("Data de Entrega"), QStringLiteral("T"));
    rgFiltroPedido->setColumns(3);
    rgFiltroPedido->setDataSource(&t, QStringLiteral("ROTEIRIZAR_PEDIDOS_FILTRO"));
    cbxLayoutIntegracao = new framework::DBComboBox;
    cbxLayoutIntegracao->setObjectName(QStringLiteral("cbxLayoutIntegracao"));
    cbxLayoutIntegracao->setDataSource(&t, kLayoutRoteirizacao);
    cbxLayoutIntegracao->setMinimumWidth(260);
    framework::markWrites(cbxLayoutIntegracao);
    db::RecordSet* layouts = m_editor.childSet(QStringLiteral("Q_LayoutIntegracao"));
    // Refills the list each time the set is reset. The direct call that follows covers rows that
    // were loaded before this connection existed.
    connect(layouts, &db::RecordSet::layoutReset, this,
            [this, layouts] { fillList(cbxLayoutIntegracao, layouts, true); });
    fillList(cbxLayoutIntegracao, layouts, true);
    // The activated signal comes from a choice by the user and not from a change of index made by
    // code. That is why showing a record has to call the rule separately, through applyShowState.
    connect(cbxLayoutIntegracao, &QComboBox::activated, this,
            [this] { framework::guarded(&m_editor, [this] { cbxLayoutIntegracaoCloseUp(); }); });
    auto* routing = new QVBoxLayout;
    auto* radios = new QHBoxLayout;
    radios->addWidget(rgRoteirizarPedidos);
    radios->addWidget(rgFiltroPedido);
    radios->addStretch(1);
    routing->addLayout(radios);
    routing->addLayout(line(QStringLiteral("Layout Integração"), {cbxLayoutIntegracao}));
    pnlRoteirizacao = panel("pnlRoteirizacao", routing);

    // Ravex API. The routing "ID API" is the column's own field; Ravex 2.0 shows it again.
    edtIdApiRavex = new CodeLookupField(t, ravexLookup("edtIdApiRavex"));
    lblApiRavex = nameLabel("lblApiRavex");
    auto* ravex = new QGridLayout;
    ravex->addWidget(caption(QStringLiteral("ID API"), edtIdApiRavex->edit()), 0, 0);
    ravex->addWidget(edtIdApiRavex, 0, 1);
    ravex->addWidget(lblApiRavex, 0, 2);
    auto* empresa = edit(t, "ID_EMPRESA_RAVEX", "edtIdEmpresaRavex");
    auto* embarcador = edit(t, "ID_EMBARCADOR_RAVEX", "edtIdEmbarcadorRavex");
    ravex->addWidget(caption(QStringLiteral("ID Empresa Ravex"), empresa), 1, 0);
    ravex->addWidget(empresa, 1, 1, 1, 2);
    ravex->addWidget(caption(QStringLiteral("ID Embarcador Ravex"), embarcador), 2, 0);
    ravex->addWidget(embarcador, 2, 1, 1, 2);
    ravex->setColumnStretch(2, 1);
    pnlApiRavex = panel("pnlApiRavex", ravex);

    // Export paths, with the import path's frame below the export row.
    const auto folderEdit = [&](Folder folder, const char* column, const char* name) {
        framework::DBEdit* e = edit(t, column, name);
        // A folder is set only through the dialog.
        e->link().setEditable = [e](bool) { e->setReadOnly(true); };
        // Replacing setEditable keeps the data link from making the edit writable when the record
        // enters edit mode. This direct call covers the time before the link first uses that hook.
        e->setReadOnly(true);
        folders[folder].edit = e;
        return e;
    };
    auto* exportRow = new QHBoxLayout;
    auto* exportEdit = folderEdit(Exportacao, "CAMINHO_GRAVACAO_ARQUIVO_EXP", "edtCaminhoExportacao");
    exportRow->addWidget(caption(QStringLiteral("Caminho Arquivo Exportação"), exportEdit));
    exportRow->addWidget(exportEdit, 1);
    exportRow->addWidget(folderButton(Exportacao, "btnCaminhoExportacao"));
    pnlCaminhoImportacao = new QFrame;
    pnlCaminhoImportacao->setObjectName(QStringLiteral("pnlCaminhoImportacao"));
    auto* importRow = new QHBoxLayout(pnlCaminhoImportacao);
    // The frame has its own top-level layout, which would get default margins and shift this row
    // against the export row above it.
    importRow->setContentsMargins(0, 0, 0, 0);
    auto* importEdit = folderEdit(Importacao, "CAMINHO_IMP_PED_ROTEIRIZADOR", "edtCaminhoImportacao");
    lblCaminhoImportacao = caption(QStringLiteral("Caminho Arquivo Importação"), importEdit);
    lblCaminhoImportacao->setObjectName(QStringLiteral("lblCaminhoImportacao"));
    importRow->addWidget(lblCaminhoImportacao);
    importRow->addWidget(importEdit, 1);
    importRow->addWidget(folderButton(Importacao, "btnCaminhoImportacao"));
    // Both captions take one width so the two edits line up.
    lblCaminhoImportacao->setMinimumWidth(170);
    auto* paths = new QVBoxLayout;
    paths->addLayout(exportRow);
    paths->addWidget(pnlCaminhoImportacao);
    // Relies on the caption being the first item added to exportRow; putting another widget before
    // it would make the cast and the width apply to the wrong one.
    static_cast<QLabel*>(exportRow->itemAt(0)->widget())->setMinimumWidth(170);
    pnlCaminhos = panel("pnlCaminhos", paths);

    // Web service.
    auto* usuario = edit(t, "USUARIO_WS_VISILOG", "edtUsuarioWebService");
    edtSenhaWebService = edit(t, "SENHA_WS_VISILOG", "edtSenhaWebService");
    framework::makePasswordEdit(edtSenhaWebService);
    auto* ws = new QGridLayout;
    ws->addWidget(caption(QStringLiteral("Usuário WebService"), usuario), 0, 0);
    ws->addWidget(usuario, 0, 1);
    ws->addWidget(caption(QStringLiteral("Senha WebService"), edtSenhaWebService), 1, 0);
    ws->addWidget(edtSenhaWebService, 1, 1);
    // Column 2 holds nothing and takes the spare width, so the two edits do not stretch across the
    // page.
    ws->setColumnStretch(2, 1);
    usuario->setMinimumWidth(260);
    edtSenhaWebService->setMinimumWidth(260);
    pnlWebService = panel("pnlWebService", ws);

    // Toll expense: a credit expense, keyed by its sequence number.
    const CodeLookupSettings toll{
        .name = QStringLiteral("edtDespesaPedagio"),
        .codeColumn = QStringLiteral("CODIGO_DESPESA_PEDAGIO"),
        .descriptionColumn = QStringLiteral("DESCRICAO_DESPESA_PEDAGIO"),
        .exit = LookupExit::D,
        .searchSql =
            joined({"SELECT codigo_despesa \"Código\",", "descricao \"Descrição\"",
                    "FROM vorda_fro.tipo_despesa", "WHERE tipo_despesa = 'C'", "ORDER BY codigo_despesa"}),
        .resultField = 1,
        .defaultOperator = 2,
        .defaultField = 2,
        .customExit = [](CodeLookupField& f) {
            creditExpenseExit(f, QStringLiteral("ID_TIPO_DESPESA_PEDAGIO"),
                              QStringLiteral("Tipo Despesa inválido ou não cadastrado."));
        }};
    edtDespesaPedagio = new CodeLookupField(t, toll);
    // The edit shows the expense code from CODIGO_DESPESA_PEDAGIO, while this property names the
    // id column behind it. The exit above is given the same column name, so a change to one must
    // be made to the other.
    edtDespesaPedagio->edit()->setProperty("storedField", QStringLiteral("ID_TIPO_DESPESA_PEDAGIO"));
    pnlDespesaPedagio =
        panel("pnlDespesaPedagio", line(QStringLiteral("Despesa Pedágio"), {edtDespesaPedagio}));
    edtDespesaPedagio->setMinimumWidth(420);

    auto* coordenadas = new QVBoxLayout;
    coordenadas->addWidget(plain(t, "ATUALIZAR_COORDENADAS_CLIENTE", "chkAtualizarCoordenadas"));
    pnlCoordenadas = panel("pnlCoordenadas", coordenadas);
    auto* crossDocking = new QVBoxLayout;
    crossDocking->addWidget(plain(t, "ROTEIRIZACAO_CROSSDOCKING", "chkCrossDocking"));
    pnlCrossDocking = panel("pnlCrossDocking", crossDocking);

    for (QWidget* p : {pnlRoteirizacao, pnlApiRavex, pnlCaminhos, pnlWebService, pnlDespesaPedagio,
                       pnlCoordenadas, pnlCrossDocking})
        page->addWidget(p);
    // The stretch takes the space freed by hidden panels and keeps the visible ones together at
    // the top.
    page->addStretch(1);
}

void IntegracaoTab::buildMonitoramento() {
    db::RecordSet& t = *m_editor.MainTable;
    QVBoxLayout* top = pageLayout(m_editor.PageControl1, "TS_Monitoramento");
    top->addWidget(plain(t, "UTILIZA_MONITORAMENTO_VIAGEM", "chkUtilizaMonitoramento"));
    cmbLayoutIntegracao = new framework::DBComboBox;
    cmbLayoutIntegracao->setObjectName(QStringLiteral("cmbLayoutIntegracao"));
    cmbLayoutIntegracao->setDataSource(&t, kLayoutMonitoramento);
    cmbLayoutIntegracao->setMinimumWidth(220);
    framework::markWrites(cmbLayoutIntegracao);
    top->addLayout(line(QStringLiteral("Layout Integração"), {cmbLayoutIntegracao}));
    // Found by object name among the editor's children, so the tab widget must already exist when
    // this runs. The close-up rule works on this pointer.
    pgcLayoutIntegracao = m_editor.findChild<QTabWidget*>(QStringLiteral("pgcLayoutIntegracao"));

    // "Ravex 1.0".
    QVBoxLayout* r1 = pageLayout(m_editor.PageControl1, "TS_Ravex1");
    auto* grid = new QGridLayout;
    framework::DBEdit* xml = edit(t, "CAMINHO_EXPORTACAO_XML", "edtCaminhoExportacaoXml");
    // Handled like the routing folders: the link may not make the edit writable, and the path
    // changes only through the dialog.
    xml->link().setEditable = [xml](bool) { xml->setReadOnly(true); };
    xml->setReadOnly(true);
    // Any key in the edit opens the folder dialog.
    xml->installEventFilter(this);
    folders[ExportacaoXml].edit = xml;
    auto* xmlRow = new QHBoxLayout;
    xmlRow->addWidget(xml, 1);
    xmlRow->addWidget(folderButton(ExportacaoXml, "btnCaminhoExportacaoXml"));
    grid->addWidget(caption(QStringLiteral("Caminho Arquivo Exportação"), xml), 0, 0);
    grid->addLayout(xmlRow, 0, 1, 1, 2);
    // Row 0 holds the folder. The loop places three edits in rows 1 to 3 and leaves the counter at
    // 4, which is where the monitoring type goes.
    int row = 1;
    for (const auto& [text, column, name] :
         {std::tuple{"Temperatura Mínima", "TEMPERATURA_MINIMA", "edtTemperaturaMinima"},
          std::tuple{"Temperatura Máxima", "TEMPERATURA_MAXIMA", "edtTemperaturaMaxima"},
          std::tuple{"Código Cancelamento", "CODIGO_CANCELAMENTO", "edtCodigoCancelamento"}}) {
        framework::DBEdit* e = edit(t, column, name);
        e->setFixedWidth(100);
        grid->addWidget(caption(QString::fromUtf8(text), e), row, 0);
        grid->addWidget(e, row, 1);
        ++row;
    }
    cmbDistribuicao = new framework::DBComboBox;
    cmbDistribuicao->setObjectName(QStringLiteral("cmbDistribuicao"));
    cmbDistribuicao->setDataSource(&t, QStringLiteral("TIPO_MONITORAMENTO"));
    cmbDistribuicao->setMinimumWidth(300);
    framework::markWrites(cmbDistribuicao);
    grid->addWidget(caption(QStringLiteral("Tipo Monitoramento"), cmbDistribuicao), row, 0);
    grid->addWidget(cmbDistribuicao, row, 1, 1, 2, Qt::AlignLeft);
    grid->setColumnStretch(2, 1);
    r1->addLayout(grid);
    auto* wsBox = new QGroupBox(QStringLiteral("Web Service"));
    wsBox->setObjectName(QStringLiteral("gbWebServiceMonitoramento"));
    auto* ws = new QGridLayout(wsBox);
    edtSenhaMonitoramento = edit(t, "WEB_SERVICE_SENHA", "edtSenhaMonitoramento");
    framework::makePasswordEdit(edtSenhaMonitoramento);
    const std::pair<const char*, QWidget*> wsRows[] = {
        {"Usuário", edit(t, "WEB_SERVICE_USUARIO", "edtUsuarioMonitoramento")},
        {"Senha", edtSenhaMonitoramento},
        {"Host", edit(t, "WEB_SERVICE_HOST", "edtHostMonitoramento")},
        {"URL", edit(t, "WEB_SERVICE_URL", "edtUrlMonitoramento")}};
    row = 0;
    for (const auto& [text, w] : wsRows) {
        ws->addWidget(caption(QString::fromUtf8(text), w), row, 0);
        ws->addWidget(w, row, 1);
        ++row;
    }
    r1->addWidget(wsBox);
    r1->addStretch(1);

    // Fills a layout page that is just a column of widgets, with a stretch below to keep them at
    // the top.
    const auto single = [this](const char* page, std::initializer_list<QWidget*> widgets) {
        QVBoxLayout* l = pageLayout(m_editor.PageControl1, page);
        for (QWidget* w : widgets)
            l->addWidget(w);
        l->addStretch(1);
    };
    const auto apiRow = [](CodeLookupField* f, QLabel* name = nullptr) {
        auto* w = new QWidget;
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(caption(QStringLiteral("API Integração"), f->edit()));
        // Without a separate label the field takes the full width, as it shows its own
        // description. With one, the field keeps its size and the label gets the spare width.
        h->addWidget(f, name ? 0 : 1);
        if (name)
            h->addWidget(name, 1);
        return w;
    };
    edtApiPathFind = new CodeLookupField(
        t, apiLookup("edtApiPathFind", "ID_API_CARGA_PATHFIND", "DSC_API_CARGA_PATHFIND", true));
    single("TS_PathFind", {apiRow(edtApiPathFind)});

    edtApiTrafegus = new CodeLookupField(
        t, apiLookup("edtApiTrafegus", "ID_API_CARGA_TRAFEGUS", "DSC_API_CARGA_TRAFEGUS", true));
    edtCodigoPgrPadrao = edit(t, "CODIGO_PGR_PADRAO", "edtCodigoPgrPadrao");
    edtCodigoPgrPadrao->installEventFilter(this);
    auto* pgr = new QWidget;
    auto* pgrRow = new QHBoxLayout(pgr);
    pgrRow->setContentsMargins(0, 0, 0, 0);
    pgrRow->addWidget(caption(QStringLiteral("Código PGR Padrão"), edtCodigoPgrPadrao));
    pgrRow->addWidget(edtCodigoPgrPadrao);
    pgrRow->addStretch(1);
    edtCodigoPgrPadrao->setMinimumWidth(200);
    single("TS_Trafegus", {apiRow(edtApiTrafegus), pgr});

    // The Ravex 2.0 field edits the routing "ID API" column; both show the same id and name.
    edtApiRavex2 = new CodeLookupField(t, ravexLookup("edtApiRavex2"));
    edtApiRavex2->edit()->setProperty("sharesColumn", true);
    lblApiRavex2 = nameLabel("lblApiRavex2");
    single("TS_Ravex2", {apiRow(edtApiRavex2, lblApiRavex2)});
    // These two fields have no description column, so their own description part is hidden;
    // ravexExit and showRavexName write the labels beside them instead.
    for (CodeLookupField* f : {edtIdApiRavex, edtApiRavex2})
        f->description()->hide();

    edtApiApisul =
        new CodeLookupField(t, apiLookup("edtApiApisul", "ID_API_APISUL", "DSC_API_APISUL", false));
    single("TS_Apisul", {apiRow(edtApiApisul)});

    // The fixed lists as the show read them.
    db::RecordSet* layouts = m_editor.childSet(QStringLiteral("Q_LayoutIntegracaoMonitoramento"));
    db::RecordSet* kinds = m_editor.childSet(QStringLiteral("Q_TipoMonitoramento"));
    connect(layouts, &db::RecordSet::layoutReset, this,
            [this, layouts] { fillList(cmbLayoutIntegracao, layouts, false); });
    connect(kinds, &db::RecordSet::layoutReset, this,
            [this, kinds] { fillList(cmbDistribuicao, kinds, false); });
    fillList(cmbLayoutIntegracao, layouts, false);
    fillList(cmbDistribuicao, kinds, false);
    // Both lists run the same rule. It reads only the two layout columns, so a choice of
    // monitoring type merely applies the current state again.
    for (framework::DBComboBox* list : {cmbLayoutIntegracao, cmbDistribuicao})
        connect(list, &QComboBox::activated, this,
                [this] { framework::guarded(&m_editor, [this] { cbxLayoutIntegracaoCloseUp(); }); });
}

void IntegracaoTab::ravexExit(CodeLookupField& f) {
    // As A0: a null id leaves the name shown.
    if (f.table().isNull(kIdApiRavex))
        return;
    // The id comes from the record and not from the text of the field just left. Both labels are
    // written whichever field was used, since the two share the column.
    const QString name = db::valueToText(lookupApiName(f.table(), f.table().value(kIdApiRavex)));
    lblApiRavex->setText(name);
    lblApiRavex2->setText(name);
}

// Unlike the exit, this clears both labels when the id is null or the table is closed; otherwise
// the name from the previously shown record would stay on screen.
void IntegracaoTab::showRavexName() {
    db::RecordSet& t = *m_editor.MainTable;
    const QString name = t.isOpen() && !t.isNull(kIdApiRavex)
                             ? db::valueToText(lookupApiName(t, t.value(kIdApiRavex)))
                             : QString();
    lblApiRavex->setText(name);
    lblApiRavex2->setText(name);
}

// Decides from the two codes in the record, so a choice counts once its list has written it there.
// For example, monitoring "X" with routing 4 leaves only TS_Ravex2 visible, shows the Ravex API
// panel and hides the paths. With the table closed nothing changes.
void IntegracaoTab::cbxLayoutIntegracaoCloseUp() {
    db::RecordSet& t = *m_editor.MainTable;
    if (!t.isOpen())
        return;
    const QString m = t.asString(kLayoutMonitoramento);
    // Null becomes -1, which equals none of the codes tested below. Such a record shows the
    // routing choice and the paths panel, the latter because -1 differs from 4.
    const int k = t.isNull(kLayoutRoteirizacao) ? -1 : t.asInteger(kLayoutRoteirizacao);
    // 1. One monitoring layout; an unknown one leaves the tabs as they are.
    static const QString kTabs[][2] = {{QStringLiteral("R"), QStringLiteral("TS_Ravex1")},
                                       {QStringLiteral("P"), QStringLiteral("TS_PathFind")},
                                       {QStringLiteral("T"), QStringLiteral("TS_Trafegus")},
                                       {QStringLiteral("X"), QStringLiteral("TS_Ravex2")},
                                       {QStringLiteral("A"), QStringLiteral("TS_Apisul")}};
    // The letters in the table are distinct, so at most one entry gets past the test even though
    // the loop does not stop after a match.
    for (const auto& [code, page] : kTabs) {
        if (m != code)
            continue;
        for (int i = 0; i < pgcLayoutIntegracao->count(); ++i)
            pgcLayoutIntegracao->setTabVisible(i, pgcLayoutIntegracao->widget(i)->objectName() == page);
        // Hiding tabs can move the current page, so the matching one is selected explicitly once
        // the visibility is set.
        pgcLayoutIntegracao->setCurrentWidget(pgcLayoutIntegracao->findChild<QWidget*>(page));
        // The strip of captions hides the other layouts' buttons too.
        if (auto* bar = framework::multiRowTabBar(pgcLayoutIntegracao))
            bar->refresh();
    }
    // 2. The import path is read back only by the first routing layout under Ravex 1.0.
    if (m == QLatin1String("R"))
        for (QWidget* w :
             {static_cast<QWidget*>(lblCaminhoImportacao), static_cast<QWidget*>(folders[Importacao].edit),
              static_cast<QWidget*>(folders[Importacao].button)})
            w->setVisible(k == 1);
    // 3, 4. The panels that fit the routing layout; the stack closes up over the hidden ones.
    pnlApiRavex->setVisible(k == 4);
    // Worked through by routing code: 1 shows the paths alone, 2 adds the web service, 3 adds
    // coordinates and toll expense, 4 replaces the paths with the Ravex API panel, and 5 shows the
    // paths with cross docking. The panel holding the layout list is not touched here, so another
    // layout can still be chosen.
    pnlCaminhos->setVisible(k != 4);
    pnlCaminhoImportacao->setVisible(true);
    pnlCoordenadas->setVisible(k == 3);
    pnlCrossDocking->setVisible(k == 5);
    pnlWebService->setVisible(k == 2);
    pnlDespesaPedagio->setVisible(k == 3);
}

// Does nothing unless the record is being edited and the editor is not read-only. The test sits
// here because two routes lead in, the folder buttons and a key pressed in the XML path edit.
void IntegracaoTab::chooseFolder(Folder folder) {
    db::RecordSet& t = *m_editor.MainTable;
    if (!t.isEditing() || m_editor.isReadOnlyMode())
        return;
    framework::DBEdit* e = folders[folder].edit;
    QString start = e->text().trimmed();
    // An empty path, or one that does not exist on this machine, makes the dialog start in the
    // application's folder.
    if (start.isEmpty() || !QDir(start).exists())
        start = QCoreApplication::applicationDirPath();
    // The namespace is needed: unqualified, the name would find this method instead. An empty
    // result leaves the stored path as it was.
    const QString chosen = framework::chooseFolder(start, &m_editor);
    if (chosen.isEmpty())
        return;
    // The path is written to the record through the edit's own column, not to the widget. On
    // Windows the separators are turned round first, so C:/Dados/Exp is stored as C:\Dados\Exp.
    t.setValue(e->dataField(), QDir::toNativeSeparators(chosen));
}

// Watches two edits, the XML export path and the default PGR code, and acts on key presses only.
// Returning true swallows the key; returning false lets the edit handle it as usual.
bool IntegracaoTab::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == folders[ExportacaoXml].edit) {
        framework::guarded(&m_editor, [this] { chooseFolder(ExportacaoXml); });
        // The key is swallowed even when chooseFolder returns without opening the dialog, so it
        // never reaches the edit.
        return true;
    }
    if (watched == edtCodigoPgrPadrao) {
        // K: digits, Backspace and the copy, paste and cut keys; any other character typed is dropped.
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste) ||
            key->matches(QKeySequence::Cut) || key->key() == Qt::Key_Backspace)
            return false;
        // The clipboard keys and Backspace had to be let through first, because their text can be
        // a control character that the digit test would drop. Keys with no text, such as the
        // arrows, pass here.
        const QString text = key->text();
        if (text.isEmpty())
            return false;
        // Compares with the plain digits 0 to 9, so digits of other scripts are refused too. A "7"
        // goes through to the edit, while "a" or "-" is dropped.
        const bool digit = text.size() == 1 && text[0] >= u'0' && text[0] <= u'9';
        return !digit;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace editor

// The list step is static and runs even when there is no integration tab; only the tab's own
// widgets depend on m_integracao being set.
void TF_ParametrosVendaDetalhe::ckbRealizaIntegracaoSafeTraceClick(bool ticked) {
    editor::IntegracaoTab::safeTraceList(*this, ticked);
    if (m_integracao)
        m_integracao->applySafeTrace(ticked);
}

// Without a tab there is nothing to update, and nothing is lost by skipping the call, as the tab
// applies the rule itself at the end of its constructor.
void TF_ParametrosVendaDetalhe::cbxLayoutIntegracaoCloseUp() {
    if (m_integracao)
        m_integracao->cbxLayoutIntegracaoCloseUp();
}
