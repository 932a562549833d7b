// "Integração": Safe Trace with its customers, JCOM and the SEFAZ query with its exempt entities. The
// two lists are flags on the customers and entities, written at once, never part of the row.
#include "TabIntegracao.h"

#include "db/Query.h"
#include "db/RecordSet.h"
#include "editor/ChildListPanel.h"
#include "editor/TF_ParametrosVendaDetalhe.h"
#include "editor/TabParts.h"
#include "framework/Abort.h"
#include "framework/BoundWidgets.h"
#include "framework/CodeLookupField.h"
#include "framework/FieldExit.h"
#include "framework/PasswordEdit.h"
#include "host/MessageService.h"
#include "host/SharedRoutines.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using framework::CodeLookupField;
using framework::CodeLookupSettings;
using framework::LookupExit;
using namespace editor::tabparts;

namespace editor {

namespace {

// The accessors below dereference what childSet returns for this name, so it must match the name
// the editor registers the set under, and likewise for the entities.
const QString kCustomers = QStringLiteral("Q_ClientesSafeTrace");
const QString kEntities = QStringLiteral("Q_EntidadeConsultaSefaz");
const QString kAutoText = QStringLiteral("ID_AUTO_TEXTO_SAFE_TRACE");

// A single blank goes between the pieces, so they need none at their ends: {"FROM A", "WHERE B"}
// gives "FROM A WHERE B". They are read as UTF-8 because the column captions carry accents.
QString joined(std::initializer_list<const char*> pieces) {
    QStringList l;
    for (const char* p : pieces)
        l << QString::fromUtf8(p);
    return l.join(QLatin1Char(' '));
}

// T: a template of the Safe Trace notifications (process 7); zero or none shows no name.
void autoTextExit(CodeLookupField& f) {
    db::RecordSet& t = f.table();
    const QString& description = f.settings().descriptionColumn;
    // Null and zero both mean that no template is chosen. The name is emptied too, or that of the
    // former code would stay beside an empty one.
    if (t.isNull(kAutoText) || t.asFloat(kAutoText) == 0) {
        t.clearValue(description);
        return;
    }
    // From here the code is filled in, so a null name means that no template was found for it and
    // the exit is refused.
    const QVariant name = f.lookupDescription();
    if (name.isNull()) {
        // Emptied before the message, so the row does not keep the former template's name once the
        // exit is refused. The code itself stays for correction.
        t.clearValue(description);
        host::showMessage(host::MessageKind::Warning, QString(),
                          QStringLiteral("ATENÇÃO! Auto Texto não localizado. Por favor verifique."));
        if (framework::canFocus(f.edit()))
            f.edit()->setFocus(Qt::OtherFocusReason);
        // Does not return, so the setValue below runs only with a name that was found.
        framework::Abort();
    }
    t.setValue(description, name);
}

// The process filter stands both in the condition and in the search text. Change them together, or
// the search could offer a template that the exit then refuses. The search returns its first
// column, the code. kAutoText must stay defined above this constant, because objects at namespace
// scope are initialised in the order they are written.
const CodeLookupSettings kAutoTextLookup{
    .name = QStringLiteral("edtAutoTextoSafeTrace"),
    .codeColumn = kAutoText,
    .descriptionColumn = QStringLiteral("DESC_AUTO_TEXTO_SAFE_TRACE"),
    .exit = LookupExit::D,
    .table = QStringLiteral("VORDA.AUTO_TEXTO"),
    .column = QStringLiteral("NOME"),
    .keyColumn = QStringLiteral("ID_AUTO_TEXTO"),
    .condition = QStringLiteral("ID_PROCESSO_NOTIFICACAO = 7"),
    .searchSql = joined({"SELECT ATXT.ID_AUTO_TEXTO \"Código\",", "ATXT.NOME  \"Descrição\",",
                         "ATXT.ASSUNTO \"Assunto\"", "FROM VORDA.AUTO_TEXTO ATXT",
                         "WHERE ATXT.ID_PROCESSO_NOTIFICACAO = 7", "ORDER BY ATXT.ID_AUTO_TEXTO ASC"}),
    .resultField = 1,
    .defaultOperator = 2,
    .defaultField = 2,
    .searchNeedsButton = true,
    .customExit = autoTextExit};

// COMMIT ends the session's whole transaction, so other work pending on the same connection is
// made permanent together with the flag.
const QStringList kSafeTraceBlock{
    QStringLiteral("BEGIN"),
    QStringLiteral(
        "  UPDATE VORDA_FIN.CLIENTE SET ATIVO_SAFE_TRACE = :ATIVO_SAFE_TRACE WHERE CODIGO_CLIENTE = "
        ":CODIGO_CLIENTE;"),
    QStringLiteral("  COMMIT;"), QStringLiteral("END;")};

// The customer's flag, committed by the block itself.
void markCustomer(db::Connection& c, const QVariant& customer, int active) {
    // The callers pass 1 to put the customer on the list and 0 to take it off; the customer's
    // record itself is never deleted.
    db::Query q(c);
    q.sql() = kSafeTraceBlock;
    q.setParam(QStringLiteral("ATIVO_SAFE_TRACE"), active);
    q.setParam(QStringLiteral("CODIGO_CLIENTE"), customer.toDouble());
    q.execSql();
}

// Only an ignore of exactly 1 sets the flag, and any other value clears it. The statement has no
// COMMIT of its own, unlike the customers' block, so the connection's transaction handling decides
// when the change becomes permanent.
void markEntity(db::Connection& c, const QVariant& entity, int ignore) {
    db::Query q(c);
    q.sql() = QStringList{QStringLiteral("UPDATE VORDA_VEN.ENTIDADE  "),
                          ignore == 1 ? QStringLiteral("  SET IGNORAR_CONSULTA_SEFAZ = 1  ")
                                      : QStringLiteral("  SET IGNORAR_CONSULTA_SEFAZ = 0 "),
                          QStringLiteral(" WHERE CODIGO_ENTIDADE = :CODIGO_ENTIDADE ")};
    q.setParam(QStringLiteral("CODIGO_ENTIDADE"), entity.toDouble());
    q.execSql();
}

// Opening runs the query again. Call it after the flag is written, since a set that is already
// open still holds the rows read before the change.
void reopen(db::RecordSet& list) {
    list.close();
    list.open();
}

// True gives the colour of a normal input field, false the grey of a button. The colour comes from
// the application's palette and not from the widget's own, which an earlier call may have changed:
// a field once greyed could not find its normal colour there.
void setBackground(QWidget* w, bool window) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, QApplication::palette(w).color(window ? QPalette::Base : QPalette::Button));
    w->setPalette(p);
}

} // namespace

db::RecordSet& IntegracaoTab::customers() const {
    return *m_editor.childSet(kCustomers);
}

db::RecordSet& IntegracaoTab::entities() const {
    return *m_editor.childSet(kEntities);
}

// Builds the page from top to bottom and connects the behaviour at the end, because the callbacks
// reach the widgets through the members filled in here.
void IntegracaoTab::buildSafeTrace() {
    db::RecordSet& t = *m_editor.MainTable;
    QVBoxLayout* page = pageLayout(m_editor.PageControl1, "TS_SafeTrace");
    ckbRealizaIntegracaoSafeTrace =
        plainAs<framework::DBCheckBox>(t, "INTEGRA_SAFE_TRACE", "ckbRealizaIntegracaoSafeTrace");
    page->addWidget(ckbRealizaIntegracaoSafeTrace);

    const auto text = [&t](const char* column, const char* name) {
        return plainAs<framework::DBEdit>(t, column, name);
    };
    auto* ws = new QGroupBox(QStringLiteral("Web Service"));
    ws->setObjectName(QStringLiteral("gbWebServiceSafeTrace"));
    auto* wsGrid = new QGridLayout(ws);
    edtUsuarioSafeTrace = text("USUARIO_SAFE_TRACE", "edtUsuarioSafeTrace");
    edtSenhaSafeTrace = text("SENHA_SAFE_TRACE", "edtSenhaSafeTrace");
    framework::makePasswordEdit(edtSenhaSafeTrace);
    edtHostSafeTrace = text("HOST_SAFE_TRACE", "edtHostSafeTrace");
    edtUrlSafeTrace = text("URL_SAFE_TRACE", "edtUrlSafeTrace");
    // The order of the pairs is the order on screen: the row counter starts at 0, so "Host", the
    // third pair, lands in grid row 2.
    const std::pair<const char*, QWidget*> wsRows[] = {{"Usuário", edtUsuarioSafeTrace},
                                                       {"Senha", edtSenhaSafeTrace},
                                                       {"Host", edtHostSafeTrace},
                                                       {"URL", edtUrlSafeTrace}};
    int row = 0;
    for (const auto& [caption, w] : wsRows) {
        wsGrid->addWidget(new QLabel(QString::fromUtf8(caption)), row, 0);
        wsGrid->addWidget(w, row, 1);
        ++row;
    }
    page->addWidget(ws);

    auto* notice = new QGroupBox(QStringLiteral("Notificação em caso de falha de envio/estrutura"));
    notice->setObjectName(QStringLiteral("gbNotificacaoSafeTrace"));
    auto* noticeGrid = new QGridLayout(notice);
    edtDestinatarioSafeTrace = text("DESTINATARIO_SAFE_TRACE", "edtDestinatarioSafeTrace");
    edtAutoTextoSafeTrace = new CodeLookupField(t, kAutoTextLookup);
    noticeGrid->addWidget(new QLabel(QStringLiteral("Destinatário")), 0, 0);
    noticeGrid->addWidget(edtDestinatarioSafeTrace, 0, 1);
    noticeGrid->addWidget(new QLabel(QStringLiteral("Auto Texto")), 1, 0);
    noticeGrid->addWidget(edtAutoTextoSafeTrace, 1, 1);
    page->addWidget(notice);

    auto* box = new QGroupBox(QStringLiteral("Clientes Ativos na Integração"));
    box->setObjectName(QStringLiteral("GB_ClientesSafeTrace"));
    // The order of these columns fixes the indexes used for the widths below.
    ChildListPanel list =
        makeChildListPanel(customers(),
                           {{QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("Código")},
                            {QStringLiteral("CGC"), QStringLiteral("CNPJ")},
                            {QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Razão Social")}},
                           QStringLiteral("DBGridClientesSafeTrace"),
                           {QStringLiteral("btnIncluiClienteSafeTrace"),
                            QStringLiteral("Incluir Clientes Integração Safe Trace")},
                           {QStringLiteral("btnExcluiClienteSafeTrace"),
                            QStringLiteral("Excluir Cliente Integração Safe Trace")});
    gridClientesSafeTrace = list.grid;
    gridClientesSafeTrace->setReadOnly(true);
    // The last column, the company name, takes the width that is left. Column 1, counted from
    // zero, is the CNPJ and keeps 150 pixels.
    gridClientesSafeTrace->horizontalHeader()->setStretchLastSection(true);
    gridClientesSafeTrace->setColumnWidth(1, 150);
    // Both buttons are kept as members because applySafeTrace switches them with the tick.
    btnIncluiClienteSafeTrace = list.add;
    btnExcluiClienteSafeTrace = list.remove;
    (new QVBoxLayout(box))->addWidget(list.widget);
    // The stretch of 1 gives the list the height that the groups above do not use.
    page->addWidget(box, 1);
    connect(btnIncluiClienteSafeTrace, &QToolButton::clicked, this,
            [this] { framework::guarded(&m_editor, [this] { btnIncluiClienteSafeTraceClick(); }); });
    connect(btnExcluiClienteSafeTrace, &QToolButton::clicked, this,
            [this] { framework::guarded(&m_editor, [this] { btnExcluiClienteSafeTraceClick(); }); });

    // The flag the link passes is ignored on purpose: applySafeTraceEdit works the state out again
    // from the tick, the link and the editor. Otherwise a change in the record's state could open
    // these edits while the integration is unticked. The auto text is not in this list, since
    // applySafeTrace locks it directly.
    for (framework::DBEdit* e : {edtHostSafeTrace, edtUrlSafeTrace, edtUsuarioSafeTrace, edtSenhaSafeTrace,
                                 edtDestinatarioSafeTrace})
        e->link().setEditable = [this, e](bool) { applySafeTraceEdit(e); };
    // Set last: the box takes the row's value while the page is built, and the rule waits for the editor.
    ckbRealizaIntegracaoSafeTrace->setRule(
        [this] { m_editor.ckbRealizaIntegracaoSafeTraceClick(ckbRealizaIntegracaoSafeTrace->isChecked()); });
}

void IntegracaoTab::buildJcom() {
    db::RecordSet& t = *m_editor.MainTable;
    QVBoxLayout* page = pageLayout(m_editor.PageControl1, "TS_Jcom");
    page->addWidget(plain(t, "ATUALIZA_STATUS_PEDIDO_JCOM", "chkAtualizaStatusPedidoJcom"));
    page->addWidget(plain(t, "AGRUPA_PEDIDOS", "chkAgrupaPedidos"));
    // The column stores the letter E or P and not the caption, so a caption can be reworded
    // without touching stored rows, while a letter cannot be changed.
    auto* cliente = new framework::DBRadioGroup(QStringLiteral("Integração Cliente"));
    cliente->setObjectName(QStringLiteral("rgIntegracaoClienteJcom"));
    cliente->addItem(QStringLiteral("Integrar direto na Entidade"), QStringLiteral("E"));
    cliente->addItem(QStringLiteral("Gerar Pré-Cadastro de Cliente"), QStringLiteral("P"));
    cliente->setDataSource(&t, QStringLiteral("INTEGRACAO_CLIENTE_JCOM"));
    page->addWidget(cliente);
    page->addStretch(1);
}

void IntegracaoTab::buildSefaz() {
    db::RecordSet& t = *m_editor.MainTable;
    QVBoxLayout* page = pageLayout(m_editor.PageControl1, "TS_ConsultaSefaz");
    auto* active = new QGroupBox(
        QStringLiteral("Ativar Consulta CNPJ na SEFAZ (Clientes/Fornecedores) nos sequintes processos:"));
    active->setObjectName(QStringLiteral("gbAtivarConsultaSefaz"));
    auto* boxes = new QGridLayout(active);
    const std::pair<const char*, const char*> kBoxes[] = {
        {"CONSULTAR_SEFAZ_CADASTRO", "chkSefazCadastro"},
        {"CONSULTAR_SEFAZ_PEDIDO", "chkSefazPedido"},
        {"CONSULTAR_SEFAZ_ROMANEIO", "chkSefazRomaneio"},
        {"CONSULTAR_SEFAZ_EXPEDICAO", "chkSefazExpedicao"},
        {"CONSULTAR_SEFAZ_FAT_SAIDA", "chkSefazFatSaida"},
        {"CONSULTAR_SEFAZ_OC_ORIGINACAO", "chkSefazOcOriginacao"},
        {"CONSULTAR_SEFAZ_FAT_ORIGINACAO", "chkSefazFatOriginacao"}};
    int i = 0;
    for (const auto& [column, name] : kBoxes) {
        // Fills downwards, four boxes to a column. The fifth box has i = 4 and goes to row 0,
        // column 1; the seventh has i = 6 and goes to row 2, column 1.
        boxes->addWidget(plain(t, column, name), i % 4, i / 4);
        ++i;
    }
    page->addWidget(active);

    auto* ignore = new QGroupBox(QStringLiteral(
        "Ignorar Consulta CNPJ na SEFAZ (Clientes / Fornecedores ) para os seguintes Entidades"));
    ignore->setObjectName(QStringLiteral("gbIgnorarConsultaSefaz"));
    // This list does not depend on any of the boxes above, unlike the Safe Trace customers, which
    // follow their tick.
    ChildListPanel list =
        makeChildListPanel(entities(),
                           {{QStringLiteral("CODIGO_ENTIDADE"), QStringLiteral("Código")},
                            {QStringLiteral("CPF_CNPJ"), QStringLiteral("CNPJ")},
                            {QStringLiteral("NOME"), QStringLiteral("Razão Social")},
                            {QStringLiteral("CIDADE"), QStringLiteral("Cidade")}},
                           QStringLiteral("gridEntidadesSefaz"),
                           {QStringLiteral("btnAdicionaEntidade"), QStringLiteral("Adicionar Entidade")},
                           {QStringLiteral("btnExcluiEntidade"), QStringLiteral("Excluir Entidade")});
    gridEntidadesSefaz = list.grid;
    gridEntidadesSefaz->setReadOnly(true);
    gridEntidadesSefaz->horizontalHeader()->setStretchLastSection(true);
    // Counted from zero, column 1 is the CNPJ and column 2 the name; the city, being last,
    // stretches over the rest.
    gridEntidadesSefaz->setColumnWidth(1, 150);
    gridEntidadesSefaz->setColumnWidth(2, 340);
    btnAdicionaEntidade = list.add;
    btnExcluiEntidade = list.remove;
    (new QVBoxLayout(ignore))->addWidget(list.widget);
    page->addWidget(ignore, 1);
    connect(btnAdicionaEntidade, &QToolButton::clicked, this,
            [this] { framework::guarded(&m_editor, [this] { btnAdicionaEntidadeClick(); }); });
    connect(btnExcluiEntidade, &QToolButton::clicked, this,
            [this] { framework::guarded(&m_editor, [this] { btnExcluiEntidadeClick(); }); });
}

void IntegracaoTab::safeTraceList(TF_ParametrosVendaDetalhe& editor, bool ticked) {
    // The customer list is open exactly while the integration is ticked; the save counts it.
    db::RecordSet* list = editor.childSet(kCustomers);
    // Closed in both cases: a ticked row gets freshly read customers, and an unticked one is left
    // with a closed set, which the delete handler has to allow for.
    list->close();
    if (ticked)
        list->open();
}

// Typing needs three things at once: the tick, a link that can write and an editor that is not
// read-only. The background follows the tick alone, so a ticked row in a read-only editor looks
// normal but takes no input.
void IntegracaoTab::applySafeTraceEdit(framework::DBEdit* e) {
    e->setReadOnly(!(m_safeTraceOn && e->link().canWrite() && editable()));
    setBackground(e, m_safeTraceOn);
}

void IntegracaoTab::applySafeTrace(bool ticked) {
    // Stored before the loop because applySafeTraceEdit reads it, here and again whenever a link
    // reports a change later on.
    m_safeTraceOn = ticked;
    for (framework::DBEdit* e : {edtHostSafeTrace, edtUrlSafeTrace, edtUsuarioSafeTrace, edtSenhaSafeTrace,
                                 edtDestinatarioSafeTrace})
        applySafeTraceEdit(e);
    edtAutoTextoSafeTrace->setLocked(!ticked);
    // The lock above follows the tick alone, whereas the search button and the two list buttons
    // also need an editor that may be changed.
    const bool open = ticked && editable();
    edtAutoTextoSafeTrace->button()->setEnabled(open);
    btnIncluiClienteSafeTrace->setEnabled(open);
    btnExcluiClienteSafeTrace->setEnabled(open);
}

void IntegracaoTab::btnIncluiClienteSafeTraceClick() {
    // A disabled button sends no click, so this covers a direct call of the handler while the
    // integration is unticked or the editor is read-only.
    if (!btnIncluiClienteSafeTrace->isEnabled())
        return;
    // Only customers whose flag is 0 are offered, so one already on the list cannot be picked
    // twice. The numbers select column 1, the code, as the result, column 3, the company name, as
    // the default search field, and operator 2.
    const QVariant picked = searchForList(
        QStringLiteral(
            "SELECT cl.codigo_cliente \"Código\", cl.cgc \"CNPJ\", cl.razao_social \"Razão Social\"  "
            "FROM vorda_fin.cliente cl  WHERE cl.ativo_safe_trace = 0  ORDER BY cl.razao_social ASC"),
        1, 3, 2);
    // A cancelled search gives null and leaves both the flag and the open list as they were.
    if (picked.isNull())
        return;
    markCustomer(m_editor.MainTable->connection(), picked, 1);
    reopen(customers());
}

void IntegracaoTab::btnExcluiClienteSafeTraceClick() {
    db::RecordSet& list = customers();
    // The set is closed while the integration is unticked, and an empty one has no current row to
    // take a code from.
    if (!list.isOpen() || list.isEmpty())
        return;
    if (host::showMessage(host::MessageKind::Confirmation, QString(),
                          QStringLiteral("Deseja excluir o Cliente selecionado?"),
                          host::MessageButtons::YesNo) != host::MessageAnswer::Yes)
        return;
    // Removing only sets the flag to 0. The code is read from the current row before the set is
    // reopened, as reopening replaces the rows.
    markCustomer(m_editor.MainTable->connection(), list.value(QStringLiteral("CODIGO_CLIENTE")), 0);
    reopen(list);
}

void IntegracaoTab::btnAdicionaEntidadeClick() {
    // Only active entities that are not yet exempt are offered. Column 1, the code, is the result,
    // and the search starts on column 2, the CNPJ, with operator 1, whereas the customers' search
    // starts on the name.
    const QVariant picked =
        searchForList(joined({"select e.codigo_entidade ,", "e.cpf_cnpj ,", "e.nome ,", "e.cidade",
                              "from vorda_ven.entidade e", "where e.ignorar_consulta_sefaz = 0",
                              "and e.ativa = 1", "order by nome"}),
                      1, 2, 1);
    if (picked.isNull())
        return;
    markEntity(m_editor.MainTable->connection(), picked, 1);
    reopen(entities());
}

void IntegracaoTab::btnExcluiEntidadeClick() {
    db::RecordSet& list = entities();
    // Without a current row there is nothing to remove, so the question is not even asked.
    if (!list.isOpen() || list.isEmpty())
        return;
    // Any answer other than Yes, including a closed dialog, leaves the entity exempt.
    if (host::showMessage(host::MessageKind::Warning, QString(), QStringLiteral("Deseja excluir registro?"),
                          host::MessageButtons::YesNo) != host::MessageAnswer::Yes)
        return;
    // The entity stays in its table; with the flag back at 0 it is offered again by the add search
    // as long as it is active.
    markEntity(m_editor.MainTable->connection(), list.value(QStringLiteral("CODIGO_ENTIDADE")), 0);
    reopen(entities());
}

} // namespace editor
