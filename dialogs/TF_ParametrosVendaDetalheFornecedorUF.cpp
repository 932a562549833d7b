/*
 * Keeps a company's list of suppliers, one per state, in a grid with an add and a delete button.
 * Showing the window runs abreLista, which reads the list for the company of the caller's
 * parameters record. Adding goes from a search that leaves out taken suppliers and states, through
 * an activity check, to an insert whose hooks fill the id and company and then check the row again
 * before it is written. A refusal in those checks shows a message and aborts, and btnAdicionaClick
 * then drops the pending row.
 */
#include "TF_ParametrosVendaDetalheFornecedorUF.h"

#include "ImmediateList.h"

#include "db/Query.h"
#include "db/RecordStore.h"
#include "framework/Abort.h"
#include "framework/DBGrid.h"
#include "framework/DetailGrid.h"
#include "framework/SearchDialog.h"
#include "framework/SearchStatement.h"
#include "host/MessageService.h"
#include "host/SharedRoutines.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kId = QStringLiteral("ID_PARAMETROS_FORNECEDOR_UF");
const QString kCompany = QStringLiteral("CODIGO_EMPRESA");
const QString kSupplier = QStringLiteral("CODIGO_FORNECEDOR");
const QString kUf = QStringLiteral("UF");
const QString kName = QStringLiteral("RAZAO_SOCIAL");

QToolButton* sideButton(QWidget* parent, const char* name, const QString& caption, const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setToolTip(hint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setFixedWidth(70);
    return b;
}

// Leaves through Abort, so Q_parametros_ufBeforePost has no return after its calls and depends on
// not being resumed.
void refuse(const QString& message) {
    host::showMessage(host::MessageKind::Error, QString(), message);
    framework::Abort();
}
} // namespace

// Both record sets take their connection from the argument, because m_parametros is declared after
// them and is not yet bound when they are built.
TF_ParametrosVendaDetalheFornecedorUF::TF_ParametrosVendaDetalheFornecedorUF(db::RecordSet& parametros,
                                                                             QWidget* parent)
    : TF_Print_FormXE(parent), Q_parametros_uf(std::make_unique<db::RecordSet>(parametros.connection())),
      Q_UF(std::make_unique<db::RecordSet>(parametros.connection())), m_parametros(parametros) {
    setObjectName(QStringLiteral("F_ParametrosVendaDetalheFornecedorUF"));
    setWindowTitle(QStringLiteral("Fornecedores por UF"));

    // No report here: only "&Sair", at the left end.
    for (QWidget* w : {static_cast<QWidget*>(B_Visualiza), static_cast<QWidget*>(B_Imprime),
                       static_cast<QWidget*>(findChild<QFrame*>(QStringLiteral("ToolButton1")))})
        if (w)
            w->hide();
    if (auto* tools = qobject_cast<QBoxLayout*>(ToolBar1->layout())) {
        // removeWidget only takes the button out of the layout; it stays alive and is inserted
        // again at index 0.
        tools->removeWidget(B_Sair);
        tools->insertWidget(0, B_Sair);
    }

    db::RecordSet& q = *Q_parametros_uf;
    q.setObjectName(QStringLiteral("Q_parametros_uf"));
    // ORDER BY 1 sorts by the id, not by state. The join is an inner one, so a row whose supplier
    // is missing from FORNECEDOR does not appear.
    q.setSql({QStringLiteral("SELECT U.ID_PARAMETROS_FORNECEDOR_UF,"),
              QStringLiteral("       U.CODIGO_EMPRESA,"), QStringLiteral("       U.UF,"),
              QStringLiteral("       U.CODIGO_FORNECEDOR,"), QStringLiteral("       F.RAZAO_SOCIAL"),
              QStringLiteral("  FROM VORDA_VEN.PARAMETROS_FORNECEDOR_UF U,"),
              QStringLiteral("       VORDA_MAT.FORNECEDOR F"),
              QStringLiteral(" WHERE U.CODIGO_FORNECEDOR = F.CODIGO_FORNECEDOR"),
              QStringLiteral("   AND U.CODIGO_EMPRESA = :CODIGO_EMPRESA"), QStringLiteral("ORDER BY 1")});
    // The select joins two tables, so the one that receives the writes has to be named.
    q.setUpdateTable(QStringLiteral("VORDA_VEN.PARAMETROS_FORNECEDOR_UF"));
    // Each change is written as it is made.
    q.setCachedUpdates(false);
    q.afterOpen = [](db::RecordSet& rs) {
        // The id alone identifies a row for writing; state and supplier remain ordinary fields.
        db::SetFlagKey(rs, {kId});
        // The name belongs to the supplier's register.
        db::SetFlagField(rs, {kName}, {});
    };
    q.afterInsert = [this](db::RecordSet& rs) { Q_parametros_ufAfterInsert(rs); };
    q.beforePost = [this](db::RecordSet& rs) { Q_parametros_ufBeforePost(rs); };
    Q_UF->setObjectName(QStringLiteral("Q_UF"));
    Q_UF->setSql({QStringLiteral("select UF "), QStringLiteral("  from vorda_mat.estado "),
                  QStringLiteral(" ORDER BY UF")});

    auto* row = new QHBoxLayout(ClientArea);
    row->setContentsMargins(6, 6, 6, 6);
    DBGrid1 = new framework::DBGrid(q,
                                    {{kUf, QStringLiteral("UF")},
                                     {kSupplier, QStringLiteral("Código")},
                                     {kName, QStringLiteral("Razão Social")}},
                                    ClientArea);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Rows are entered only through the buttons, so that a new one passes the search and the
    // activity check first.
    DBGrid1->setReadOnly(true);
    DBGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    row->addWidget(DBGrid1, 1);
    auto* panel = new QWidget(ClientArea);
    panel->setObjectName(QStringLiteral("Panel_Botoes"));
    auto* buttons = new QVBoxLayout(panel);
    buttons->setContentsMargins(0, 0, 0, 0);
    btnAdiciona = sideButton(panel, "btnAdiciona", QStringLiteral("Incluir"),
                             QStringLiteral("Adiciona Fornecedor de UF ainda não utilizada"));
    btnExcluir =
        sideButton(panel, "btnExcluir", QStringLiteral("Excluir"), QStringLiteral("Exclui Fornecedor"));
    buttons->addWidget(btnAdiciona);
    buttons->addWidget(btnExcluir);
    buttons->addStretch(1);
    row->addWidget(panel);
    // Both clicks run inside guarded because btnAdicionaClick rethrows what it catches, and Qt
    // does not support exceptions that leave a slot.
    connect(btnAdiciona, &QToolButton::clicked, this,
            [this] { framework::guarded(this, [this] { btnAdicionaClick(); }); });
    connect(btnExcluir, &QToolButton::clicked, this,
            [this] { framework::guarded(this, [this] { btnExcluirClick(); }); });
    setFormSize(560, 340);
}

TF_ParametrosVendaDetalheFornecedorUF::~TF_ParametrosVendaDetalheFornecedorUF() = default;

// Null when the parameters record is closed or empty. abreLista then opens a list without rows,
// and btnAdicionaClick does nothing.
QVariant TF_ParametrosVendaDetalheFornecedorUF::company() const {
    return m_parametros.isOpen() && !m_parametros.isEmpty() ? m_parametros.value(kCompany) : QVariant();
}

// The flag is kept besides disabling the buttons, because the click methods are public and test it
// themselves.
void TF_ParametrosVendaDetalheFornecedorUF::setSomenteLeitura(bool on) {
    m_somenteLeitura = on;
    btnAdiciona->setEnabled(!on);
    btnExcluir->setEnabled(!on);
}

// Qt also sends a show event when a minimised window is restored, so the list can be read more
// than once in the dialog's life.
void TF_ParametrosVendaDetalheFornecedorUF::showEvent(QShowEvent* event) {
    TF_Print_FormXE::showEvent(event);
    framework::guarded(this, [this] { abreLista(); });
}

void TF_ParametrosVendaDetalheFornecedorUF::abreLista() {
    Q_UF->close();
    Q_UF->open();
    db::RecordSet& q = *Q_parametros_uf;
    q.close();
    const QVariant c = company();
    // With a null parameter the SQL comparison is true for no row, so a missing company gives an
    // empty list instead of another company's rows.
    q.setParam(kCompany, c.isNull() ? QVariant() : QVariant(c.toDouble()));
    q.open();
}

// The id must be set here, before the post: the duplicate check in Q_parametros_ufBeforePost
// excludes the row's own id, and a comparison with a null id would match nothing, letting a
// duplicate state pass. The number is drawn at insert time, so a cancelled row leaves a gap in the
// sequence.
void TF_ParametrosVendaDetalheFornecedorUF::Q_parametros_ufAfterInsert(db::RecordSet& rs) {
    rs.setValue(kId, host::ProximoSequencial(rs.connection(),
                                             QStringLiteral("vorda_ven.seq_parametros_fornecedor_uf")));
    rs.setValue(kCompany, company());
}

// Checks two rules against the database as it stands at posting time, since another user may have
// taken the state after the search ran. The first allows one row per state and company. For
// example, if company 1 has row 10 for SP, a new row 11 for SP finds row 10 and is refused, while
// posting row 10 itself finds nothing because its own id is excluded.
void TF_ParametrosVendaDetalheFornecedorUF::Q_parametros_ufBeforePost(db::RecordSet& rs) {
    db::Query same(rs.connection());
    same.sql() = {QStringLiteral("SELECT F.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL"),
                  QStringLiteral("  FROM VORDA_VEN.PARAMETROS_FORNECEDOR_UF U,"),
                  QStringLiteral("       VORDA_MAT.FORNECEDOR F"),
                  QStringLiteral(" WHERE F.CODIGO_FORNECEDOR = U.CODIGO_FORNECEDOR"),
                  QStringLiteral("   AND U.UF = :UF"),
                  QStringLiteral("   AND U.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                  QStringLiteral("   AND U.ID_PARAMETROS_FORNECEDOR_UF <> :ID_PARAMETROS_FORNECEDOR_UF")};
    same.setParam(kUf, rs.value(kUf));
    same.setParam(kCompany, rs.value(kCompany));
    same.setParam(kId, rs.value(kId));
    same.open();
    if (!same.isEmpty())
        refuse(
            QStringLiteral("Atenção! Já existe um fornecedor cadastrado com esta UF, por favor Verifique!"));

    db::Query own(rs.connection());
    own.sql() = {QStringLiteral("SELECT uf   "), QStringLiteral("  FROM VORDA_MAT.FORNECEDOR F"),
                 QStringLiteral(" WHERE F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR")};
    own.setParam(kSupplier, rs.value(kSupplier));
    own.open();
    // The row's state must equal the one in the supplier's register: a row with SP for a supplier
    // registered in MG is refused, and the message names both. A supplier that is not found skips
    // this check.
    if (!own.isEmpty() && own.asString(kUf) != rs.asString(kUf))
        refuse(QStringLiteral("UF escolhida ") + rs.asString(kUf) + QStringLiteral(" é diferente da UF ") +
               own.asString(kUf) + QStringLiteral(" do Fornecedor! Por Favor Verifique!"));
}

// The two NOT EXISTS conditions do different work: the first drops suppliers already in the
// company's list, the second drops those whose state is taken. If the list holds supplier 10 of
// SP, then supplier 20 of SP is dropped by the second condition and supplier 30 of MG is still
// offered. The pieces are joined with spaces, so none needs its own separator. The code must stay
// the first column, as ORDER BY 1 sorts by position.
QString TF_ParametrosVendaDetalheFornecedorUF::searchStatement() const {
    const QString c = framework::companyLiteral(company());
    return QStringList{QStringLiteral(" SELECT F.CODIGO_FORNECEDOR \"Código\","),
                       QStringLiteral("F.UF,"),
                       QStringLiteral("F.RAZAO_SOCIAL \"Razão Social\""),
                       QStringLiteral("FROM VORDA_MAT.FORNECEDOR F, VORDA_VEN.V_ENTIDADE E"),
                       QStringLiteral("WHERE F.ID_ENTIDADE = E.ID_ENTIDADE"),
                       QStringLiteral("AND NOT EXISTS(SELECT 1"),
                       QStringLiteral("FROM VORDA_VEN.PARAMETROS_FORNECEDOR_UF U"),
                       QStringLiteral("WHERE u.CODIGO_FORNECEDOR = F.CODIGO_FORNECEDOR"),
                       QStringLiteral("AND U.CODIGO_EMPRESA = "),
                       c,
                       QStringLiteral(") "),
                       QStringLiteral("AND NOT EXISTS(SELECT 1"),
                       QStringLiteral("FROM VORDA_VEN.PARAMETROS_FORNECEDOR_UF U"),
                       QStringLiteral("WHERE u.uf ="),
                       QStringLiteral("f.uf"),
                       QStringLiteral("AND U.CODIGO_EMPRESA = "),
                       c,
                       QStringLiteral(") "),
                       QStringLiteral("    ORDER BY 1 ")}
        .join(u' ');
}

void TF_ParametrosVendaDetalheFornecedorUF::btnAdicionaClick() {
    // A reader changes nothing; without a company there is no list to add to.
    if (m_somenteLeitura || company().isNull())
        return;
    // The search dialog is shared through a global pointer and created on first need.
    if (!F_PesquisaGlobalXE)
        framework::createSearchDialogs();
    const QVariant code = F_PesquisaGlobalXE->Open(searchStatement(), 1, 3, 3, pgWordSearch);
    // A null code ends the add before anything has been inserted.
    if (code.isNull())
        return;
    db::Connection& connection = Q_parametros_uf->connection();
    // A supplier without an entity reads as entity 0, which is never active.
    const QVariant entity =
        host::RetornaDescricao(connection, QStringLiteral("VORDA_mat.FORNECEDOR"),
                               QStringLiteral("ID_ENTIDADE"), kSupplier, QString(), code.toDouble());
    // Tested before the insert, so an inactive supplier uses up no sequence number and leaves no
    // row to cancel.
    if (host::EntidadeAtiva(connection, host::TextoParaNumero(entity.toString(), 0)) == 0) {
        host::showMessage(
            host::MessageKind::Error, QString(),
            QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o "
                           "Cadastro de Entidades! "));
        return;
    }
    db::RecordSet& q = *Q_parametros_uf;
    // The insert hook supplies the id and the company; the code below adds only what depends on
    // the supplier.
    q.insert();
    try {
        q.setValue(kSupplier, code.toDouble());
        db::Query supplier(connection);
        supplier.sql() = {QStringLiteral("select uf, razao_social "),
                          QStringLiteral("  from vorda_mat.fornecedor "),
                          QStringLiteral(" where codigo_fornecedor = :codigo_fornecedor")};
        supplier.setParam(QStringLiteral("codigo_fornecedor"), code.toDouble());
        supplier.open();
        // The state is copied from the supplier's register and not chosen by the user, which is
        // what lets the row meet the own-state rule at posting.
        q.setValue(kUf, supplier.value(kUf));
        // Set for display only, so the grid can show the name of the new row without reopening the
        // list.
        q.setValue(kName, supplier.value(kName));
        // Posting runs Q_parametros_ufBeforePost, and a refusal there lands in the catch below.
        dialogs::postNow(q);
    } catch (...) {
        // A refused row is not left behind half-made: the list shows only stored rows.
        if (q.state() == db::RecordState::Insert)
            q.cancel();
        // Passed on so that the guarded call around the click still sees the abort or the database
        // error.
        throw;
    }
}

void TF_ParametrosVendaDetalheFornecedorUF::btnExcluirClick() {
    db::RecordSet& q = *Q_parametros_uf;
    if (m_somenteLeitura || !q.isOpen() || q.isEmpty())
        return;
    // Any answer other than Yes leaves the row in place.
    if (host::showMessage(host::MessageKind::Confirmation, QString(),
                          QStringLiteral("Deseja Realmente excluir este fornecedor?"),
                          host::MessageButtons::YesNo) != host::MessageAnswer::Yes)
        return;
    // Once the row is gone from the table, searchStatement offers its supplier and its state
    // again.
    dialogs::removeNow(q);
}
