/*
 * Edits one row of an agent permission record set that belongs to the caller. The user field and
 * the eight check boxes are bound straight to the row's columns, so there is no separate load or
 * store step. The user can be typed, or picked in the search dialog, which writes into the same
 * column. While the dialog lives it occupies the record set's beforePost hook, where a second row
 * for the same user stops the write. The record set must therefore outlive the dialog.
 */
#include "TF_ParametrosVendaDetalheAgente.h"

#include "db/Query.h"
#include "framework/Abort.h"
#include "framework/BoundWidgets.h"
#include "framework/FieldExit.h"
#include "framework/SearchDialog.h"
#include "host/MessageService.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Column names that also serve as the parameter names of the duplicate check, so they must match
// the placeholders in its SQL.
const QString kUser = QStringLiteral("USUARIO");
const QString kCompany = QStringLiteral("ID_PARAMETRO");
const QString kId = QStringLiteral("ID_PERMISSAO_TIPO_AGENTE");
} // namespace

TF_ParametrosVendaDetalheAgente::TF_ParametrosVendaDetalheAgente(db::RecordSet& permissoes, QWidget* parent)
    : TCF_DetailGridXE(parent), m_permissoes(permissoes) {
    setObjectName(QStringLiteral("F_ParametrosVendaDetalheAgente"));
    setWindowTitle(QStringLiteral("Detalhes Permissões Agentes"));

    auto* layout = new QVBoxLayout(ClientArea);
    layout->setContentsMargins(12, 12, 12, 12);
    auto* userLine = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Usuário"));
    DBEdit1 = new framework::DBEdit;
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setDataSource(&permissoes, kUser);
    DBEdit1->setMinimumWidth(220);
    // Lets eventFilter see the key presses of the edit before the edit handles them; F3 depends on
    // it.
    DBEdit1->installEventFilter(this);
    framework::markWrites(DBEdit1);
    label->setBuddy(DBEdit1);
    b_usuario = new QToolButton;
    b_usuario->setObjectName(QStringLiteral("b_usuario"));
    b_usuario->setText(QStringLiteral("..."));
    b_usuario->setAutoRaise(true);
    // A click does not take the focus by itself, so b_usuarioClick asks for it explicitly through
    // enterControl.
    b_usuario->setFocusPolicy(Qt::NoFocus);
    framework::markWrites(b_usuario);
    userLine->addWidget(label);
    userLine->addWidget(DBEdit1, 1);
    userLine->addWidget(b_usuario);
    layout->addLayout(userLine);

    auto* tipos = new QGroupBox(QStringLiteral("Tipos Permitidos"));
    tipos->setObjectName(QStringLiteral("GB_TiposPermitidos"));
    auto* grid = new QGridLayout(tipos);
    // Pairs the address of each member pointer with its column, so the loop can fill the members.
    // The captions below run in parallel: a new check box needs an entry at the same position in
    // both arrays.
    const std::pair<framework::DBCheckBox**, const char*> boxes[] = {
        {&Gerente, "GERENTE"},   {&Supervisor, "SUPERVISOR"},
        {&Vendedor, "VENDEDOR"}, {&Representante, "REPRESENTANTE"},
        {&Revenda, "REVENDA"},   {&Suplente, "SUPLENTE"},
        {&Promotor, "PROMOTOR"}, {&Demonstrador, "DEMONSTRADOR"},
    };
    const char* const captions[] = {"Gerente", "Supervisor", "Vendedor", "Representante",
                                    "Revenda", "Suplente",   "Promotor", "Demonstrador"};
    int i = 0;
    for (const auto& [member, column] : boxes) {
        auto* box = new framework::DBCheckBox(QString::fromLatin1(captions[i]));
        box->setObjectName(QString::fromLatin1(captions[i]));
        box->setValues(1, 0);
        box->setDataSource(&permissoes, QString::fromLatin1(column));
        framework::markWrites(box);
        // Fills the grid downwards, four boxes to a column: index 5 (Suplente) lands in row 1,
        // column 1.
        grid->addWidget(box, i % 4, i / 4);
        *member = box;
        ++i;
    }
    layout->addWidget(tipos);
    layout->addStretch(1);

    // b_usuarioClick can leave through Abort, so the slot runs it under guarded.
    connect(b_usuario, &QToolButton::clicked, this,
            [this] { framework::guarded(this, [this] { b_usuarioClick(); }); });
    // The handler captures this, which is why the destructor has to clear it.
    permissoes.beforePost = [this](db::RecordSet& rs) { Q_Permissao_AgenteBeforePost(rs); };
    FirstTabField = DBEdit1;
    setFormSize(380, 230);
}

TF_ParametrosVendaDetalheAgente::~TF_ParametrosVendaDetalheAgente() {
    // The record set lives on after the dialog; a handler left in place would call into a
    // destroyed object at the next post.
    m_permissoes.beforePost = {};
}

// EXISTS tests for the role without repeating a user in the result. DBA_ROLE_PRIVS holds direct
// grants, so a user who gets the role through another role is not listed.
QString TF_ParametrosVendaDetalheAgente::userSearchStatement() {
    // The dictionary views without password hashes, not SYS.USER$.
    return QStringLiteral("SELECT u.username \"UserName\", u.user_id \"User_Id\" FROM DBA_USERS u WHERE "
                          "EXISTS (SELECT 1 FROM DBA_ROLE_PRIVS p WHERE p.grantee = u.username AND "
                          "p.granted_role = 'VORDA_USER')");
}

void TF_ParametrosVendaDetalheAgente::b_usuarioClick() {
    // The method is public, so a call that does not come from the button still respects its
    // disabled state.
    if (!b_usuario->isEnabled())
        return;
    // The search starts from the user field; if the focus cannot go there, nothing is opened and
    // the row stays untouched.
    if (!framework::enterControl(DBEdit1))
        framework::Abort();
    if (!F_PesquisaGlobalXE)
        framework::createSearchDialogs();
    const QVariant user = F_PesquisaGlobalXE->Open(userSearchStatement(), 1, 2, 1, pgWordSearch);
    // A null result means no user was chosen. The value is also dropped when the record set is not
    // being edited, since there is then no pending row to receive it.
    if (user.isNull() || !m_permissoes.isEditing())
        return;
    m_permissoes.setValue(kUser, user.toString());
}

void TF_ParametrosVendaDetalheAgente::Q_Permissao_AgenteBeforePost(db::RecordSet& rs) {
    const QVariant user = rs.value(kUser);
    // Without a user there is nothing to compare, so this check lets the row through.
    if (user.isNull())
        return;
    db::Query q(rs.connection());
    // Looks for another row of the same ID_PARAMETRO with the same user, ignoring case: "maria"
    // collides with "MARIA". The row's own id is excluded, so saving an existing row does not find
    // itself. That id must be set before the post, because in SQL a comparison with null matches
    // no row.
    q.sql() = QStringList{QStringLiteral("SELECT 1 FROM VORDA_VEN.PERMISSAO_TIPO_AGENTE"),
                          QStringLiteral(" WHERE ID_PARAMETRO = :ID_PARAMETRO"),
                          QStringLiteral("   AND UPPER(USUARIO) = UPPER(:USUARIO)"),
                          QStringLiteral("   AND ID_PERMISSAO_TIPO_AGENTE <> :ID_PERMISSAO_TIPO_AGENTE")};
    q.setParam(kCompany, rs.value(kCompany));
    q.setParam(kUser, user.toString());
    q.setParam(kId, rs.value(kId));
    q.open();
    if (q.isEmpty())
        return;
    host::showMessage(host::MessageKind::Warning, QString(),
                      QStringLiteral("O usuário %1 já possui permissões de agentes nesta empresa. Altere o "
                                     "registro já cadastrado.")
                          .arg(user.toString()));
    // Puts the user back on the field to correct, but only if it can take the focus at this
    // moment.
    if (framework::canFocus(DBEdit1))
        DBEdit1->setFocus(Qt::OtherFocusReason);
    // Leaving through Abort is what keeps the post from going on; a plain return would let the
    // duplicate be written.
    framework::Abort();
}

bool TF_ParametrosVendaDetalheAgente::eventFilter(QObject* watched, QEvent* event) {
    // F3 presses the search button, whatever shift keys are held.
    if (watched == DBEdit1 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        // Going through click() keeps the guarded slot in the path and does nothing while the
        // button is disabled.
        b_usuario->click();
        // The key is consumed here, so neither the edit nor the base class handles F3 again.
        return true;
    }
    return TCF_DetailGridXE::eventFilter(watched, event);
}
