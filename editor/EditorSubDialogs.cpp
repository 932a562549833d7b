// The sub-dialogs the editor creates once and keeps for its life: the agent permissions, opened from
// "Parâmetros Gerais" › "Permissões", and the sanitary certificate's observations.
#include "ChildListPanel.h"
#include "TF_ParametrosVendaDetalhe.h"
#include "TabParts.h"
#include "dialogs/TF_ParametrosVendaDetalheAgente.h"
#include "dialogs/TF_ParametrosVendaDetalheCertificado.h"
#include "framework/Abort.h"
#include "framework/DetailGrid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kPermissaoAgente = QStringLiteral("Q_Permissao_Agente");
const QString kCertificado = QStringLiteral("Q_Certificado_Inspecao");
// Each name is a field of the permission set. The entries pair by position with kAgentTypeTitles,
// and buildPermissoesAgentes loops to a literal 8, so a new type means changing both arrays and
// that bound together.
const char* const kAgentTypes[] = {"GERENTE", "SUPERVISOR", "VENDEDOR", "REPRESENTANTE",
                                   "REVENDA", "SUPLENTE",   "PROMOTOR", "DEMONSTRADOR"};
const char* const kAgentTypeTitles[] = {"Gerente", "Supervisor", "Vendedor", "Representante",
                                        "Revenda", "Suplente",   "Promotor", "Demonstrador"};
} // namespace

// Both child sets must exist by now, since the result of childSet is dereferenced at once. The
// click handlers dereference the dialogs made here, so this has to run before the first click.
void TF_ParametrosVendaDetalhe::createSubDialogs() {
    db::RecordSet& agentes = *childSet(kPermissaoAgente);
    // A new permission belongs to the record's company and starts with no agent type allowed.
    agentes.afterInsert = [this, numbered = agentes.afterInsert](db::RecordSet& r) {
        // The earlier handler was copied into the capture before the assignment replaced it. It
        // runs first, so the values set below win if both touch the same column.
        if (numbered)
            numbered(r);
        // ID_PARAMETRO holds a company code, read at the moment of insertion, so it follows
        // whichever record MainTable is on then.
        r.setValue(QStringLiteral("ID_PARAMETRO"), MainTable->value(QStringLiteral("CODIGO_EMPRESA")));
        for (const char* column : kAgentTypes)
            r.setValue(QString::fromLatin1(column), 0);
    };
    F_ParametrosVendaDetalheAgente = new TF_ParametrosVendaDetalheAgente(agentes, this);
    F_ParametrosVendaDetalheCertificadoInspecao =
        new TF_ParametrosVendaDetalheCertificadoInspecao(*childSet(kCertificado), this);
}

// Each pointer becomes null after its delete, so a second call is harmless. No permission click or
// certificate operation may follow until createSubDialogs has run again.
void TF_ParametrosVendaDetalhe::releaseSubDialogs() {
    delete F_ParametrosVendaDetalheAgente;
    F_ParametrosVendaDetalheAgente = nullptr;
    delete F_ParametrosVendaDetalheCertificadoInspecao;
    F_ParametrosVendaDetalheCertificadoInspecao = nullptr;
}

void TF_ParametrosVendaDetalhe::buildPermissoesAgentes(QVBoxLayout* permissions) {
    QList<db::RecordSetModel::Column> columns{{QStringLiteral("USUARIO"), QStringLiteral("Usuário")}};
    // Index 0 gives the field GERENTE under the title "Gerente", with 1 for ticked and 0 for not,
    // the value a new row starts with.
    for (int i = 0; i < 8; ++i)
        columns.append({.field = QString::fromLatin1(kAgentTypes[i]),
                        .title = QString::fromLatin1(kAgentTypeTitles[i]),
                        .checkBox = true,
                        .checked = 1,
                        .unchecked = 0});
    auto* box = new QGroupBox(QStringLiteral("Permissões Agentes"));
    box->setObjectName(QStringLiteral("GB_PermissoesAgentes"));
    auto* layout = new QVBoxLayout(box);
    gridPermissoesAgentes = new framework::DBGrid(*childSet(kPermissaoAgente), columns);
    gridPermissoesAgentes->setObjectName(QStringLiteral("DBGridPermissoesAgentes"));
    layout->addWidget(gridPermissoesAgentes, 1);
    btnIncluiPermissaoAgente =
        editor::tabparts::textButton("btnIncluiPermissaoAgente", QStringLiteral("Ad&iciona"),
                                     QStringLiteral("Adiciona Permissão de Agentes"));
    btnAlteraPermissaoAgente =
        editor::tabparts::textButton("btnAlteraPermissaoAgente", QStringLiteral("Modi&fica"),
                                     QStringLiteral("Modifica Permissão de Agentes"));
    btnExcluiPermissaoAgente = editor::tabparts::textButton(
        "btnExcluiPermissaoAgente", QStringLiteral("Excl&ui"), QStringLiteral("Exclui Permissão de Agentes"));
    layout->addLayout(editor::tabparts::line(
        QString(), {btnIncluiPermissaoAgente, btnAlteraPermissaoAgente, btnExcluiPermissaoAgente}));
    permissions->addWidget(box, 1);
    // The inner lambdas capture the handler by value because this lambda is gone once the function
    // returns, while the connections live on.
    const auto click = [this](QToolButton* b, void (TF_ParametrosVendaDetalhe::*handler)()) {
        connect(b, &QToolButton::clicked, this,
                [this, handler] { framework::guarded(this, [this, handler] { (this->*handler)(); }); });
    };
    click(btnIncluiPermissaoAgente, &TF_ParametrosVendaDetalhe::btnIncluiPermissaoAgenteClick);
    click(btnAlteraPermissaoAgente, &TF_ParametrosVendaDetalhe::btnAlteraPermissaoAgenteClick);
    click(btnExcluiPermissaoAgente, &TF_ParametrosVendaDetalhe::btnExcluiPermissaoAgenteClick);
    // A double click presses the button instead of calling its handler, so it takes the same
    // guarded path and is ignored while the button is disabled.
    connect(gridPermissoesAgentes, &QAbstractItemView::doubleClicked, this, [this] {
        if (btnAlteraPermissaoAgente->isEnabled())
            btnAlteraPermissaoAgente->click();
    });
}

// Both dialogs are reached through this gate. In read-only mode just Altera passes, so a reader
// can still open a row; a refused operation returns without a message.
void TF_ParametrosVendaDetalhe::openChildDialog(TCF_DetailGridXE& dialog, const QString& set,
                                                OperacaoRegistro operacao) {
    db::RecordSet& rs = *childSet(set);
    // A reader changes nothing; changing or deleting needs a row.
    if (isReadOnlyMode() && operacao != OperacaoRegistro::Altera)
        return;
    // Inclui skips this test, which is how the first row gets into an empty list.
    if (operacao != OperacaoRegistro::Inclui && (!rs.isOpen() || rs.isEmpty()))
        return;
    switch (operacao) {
    case OperacaoRegistro::Inclui:
        dialog.NovoRegistro(rs);
        break;
    case OperacaoRegistro::Altera:
        dialog.AlteraRegistro(rs);
        break;
    case OperacaoRegistro::Exclui:
        dialog.ExcluiRegistro(rs, true, 0);
        break;
    }
}

void TF_ParametrosVendaDetalhe::btnIncluiPermissaoAgenteClick() {
    openChildDialog(*F_ParametrosVendaDetalheAgente, kPermissaoAgente, OperacaoRegistro::Inclui);
}

void TF_ParametrosVendaDetalhe::btnAlteraPermissaoAgenteClick() {
    openChildDialog(*F_ParametrosVendaDetalheAgente, kPermissaoAgente, OperacaoRegistro::Altera);
}

void TF_ParametrosVendaDetalhe::btnExcluiPermissaoAgenteClick() {
    openChildDialog(*F_ParametrosVendaDetalheAgente, kPermissaoAgente, OperacaoRegistro::Exclui);
}

// The caller picks the operation here, whereas each permission button fixes its own. The read-only
// and empty-list rules of openChildDialog apply alike.
void TF_ParametrosVendaDetalhe::certificadoInspecao(OperacaoRegistro operacao) {
    openChildDialog(*F_ParametrosVendaDetalheCertificadoInspecao, kCertificado, operacao);
}
