/*
 * Builds a small form over the current row of a record set that the caller owns: a user lookup and
 * two time fields, all bound directly to that row. A user picked through the search comes from a
 * statement filtered by the row's company, while a typed name goes through edtUsuarioExit, which
 * looks it up and writes the stored spelling back. The dialog keeps only a reference to the record
 * set, so the set must outlive it.
 */
#include "TF_ParametrosVendaDetalheExcecoesHorario.h"

#include "ImmediateList.h"

#include "framework/Abort.h"
#include "framework/BoundWidgets.h"
#include "framework/CodeLookupField.h"
#include "framework/SearchStatement.h"
#include "host/MessageService.h"
#include "host/SharedRoutines.h"

#include <QFormLayout>
#include <QLabel>
#include <QToolButton>

namespace {
const QString kUser = QStringLiteral("USUARIO");

framework::DBTimeEdit* timeEdit(QWidget* parent, db::RecordSet& rs, const QString& name,
                                const QString& field) {
    auto* e = new framework::DBTimeEdit(parent);
    e->setObjectName(name);
    e->setDataSource(&rs, field);
    e->setFixedWidth(60);
    framework::markWrites(e);
    return e;
}
} // namespace

TF_ParametrosVendaDetalheExcecoesHorario::TF_ParametrosVendaDetalheExcecoesHorario(db::RecordSet& excecoes,
                                                                                   QWidget* parent)
    : TCF_DetailGridXE(parent), m_excecoes(excecoes) {
    setObjectName(QStringLiteral("F_ParametrosVendaDetalheExcecoesHorario"));
    setWindowTitle(QStringLiteral("Detalhe Exceções"));

    framework::CodeLookupSettings settings;
    settings.name = QStringLiteral("edtUsuario");
    settings.buttonName = QStringLiteral("btnUsuario");
    settings.codeColumn = kUser;
    settings.exit = framework::LookupExit::D;
    // The search statement selects a single column, the user name, so column 1 is both the result
    // and the default search field.
    settings.resultField = 1;
    settings.defaultField = 1;
    settings.defaultOperator = 1;
    // Built through a callback, so the statement reads the company of the row that is current when
    // it is called, not the one at construction.
    settings.buildSearchSql = [this](const db::RecordSet&) { return userSearchStatement(); };
    // The handler reads edtUsuario, which is assigned only after the lookup has been constructed.
    settings.customExit = [this](framework::CodeLookupField&) { edtUsuarioExit(); };
    Usuario = new framework::CodeLookupField(excecoes, settings, ClientArea);
    edtUsuario = Usuario->edit();
    btnUsuario = Usuario->button();
    edtUsuario->setFixedWidth(200);
    Usuario->description()->hide();

    edtHoraInicial =
        timeEdit(ClientArea, excecoes, QStringLiteral("edtHoraInicial"), QStringLiteral("HORARIO_INICIAL"));
    edtHoraFinal =
        timeEdit(ClientArea, excecoes, QStringLiteral("edtHoraFinal"), QStringLiteral("HORARIO_FINAL"));

    auto* form = new QFormLayout(ClientArea);
    form->setContentsMargins(12, 12, 12, 12);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->addRow(QStringLiteral("Usuário"), Usuario);
    form->addRow(QStringLiteral("Hora Inicial"), edtHoraInicial);
    form->addRow(QStringLiteral("Hora Final"), edtHoraFinal);
    FirstTabField = edtUsuario;
    setFormSize(360, 190);
}

TF_ParametrosVendaDetalheExcecoesHorario::~TF_ParametrosVendaDetalheExcecoesHorario() = default;

// The NOT EXISTS compares the user name alone, so a user with an exception stored under another
// company is left out too.
QString TF_ParametrosVendaDetalheExcecoesHorario::userSearchStatement() const {
    return QStringLiteral(
               "SELECT F.USERNAME \"Usuário\" FROM VORDA_RH.FUNCIONARIO F WHERE F.USERNAME IS NOT NULL "
               "AND F.CODIGO_EMPRESA = ") +
           framework::companyLiteral(m_excecoes.value(QStringLiteral("CODIGO_EMPRESA"))) +
           QStringLiteral(
               "  AND NOT EXISTS(SELECT 1 FROM VORDA_VEN.USUARIO_EXCECAO_HORARIO UE WHERE UE.USUARIO = "
               "F.USERNAME)");
}

void TF_ParametrosVendaDetalheExcecoesHorario::btnUsuarioClick() {
    Usuario->searchClick();
}

void TF_ParametrosVendaDetalheExcecoesHorario::edtUsuarioExit() {
    if (!m_excecoes.isEditing())
        return;
    const QString typed = edtUsuario->text().trimmed();
    if (typed.isEmpty())
        return;
    // USERNAME is both the key searched and the value returned, so a hit gives the name as
    // registered.
    const QVariant stored =
        host::RetornaDescricao(m_excecoes.connection(), QStringLiteral("VORDA_RH.FUNCIONARIO"),
                               QStringLiteral("USERNAME"), QStringLiteral("USERNAME"), QString(), typed);
    if (stored.isNull()) {
        host::showMessage(host::MessageKind::Error, QString(),
                          QStringLiteral("Usuário náo encontrado, por favor verifique"));
        // Abort has to leave the method here, otherwise the null result would be written to
        // USUARIO below.
        framework::Abort();
    }
    m_excecoes.setValue(kUser, stored);
}
