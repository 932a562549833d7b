/*
 * Edits one certificate observation through two memos bound to the caller's record set, with its
 * code shown read-only. The work beyond the binding happens in the beforePost hook, which the
 * dialog holds from construction to destruction. It first refuses texts that are too long, then
 * replaces a body that may have been read shortened with the stored one. The record set must
 * outlive the dialog.
 */
#include "TF_ParametrosVendaDetalheCertificado.h"

#include "db/Query.h"
#include "framework/Abort.h"
#include "framework/BoundWidgets.h"
#include "framework/FieldExit.h"
#include "host/MessageService.h"

#include <QFormLayout>
#include <QLabel>

namespace {
const QString kId = QStringLiteral("ID_PARAMETROS_OBS_CERTIFICADO");
const QString kGeral = QStringLiteral("OBSERVACAO_GERAL");
const QString kCorpo = QStringLiteral("OBSERVACAO_CORPO");
// How much of the body the list reads.
constexpr qsizetype kCorpoLido = 250;

// Builds both observation memos alike, so they share the length limit and the write marking. The
// memo has no parent yet; the form layout gives it one when the row is added.
framework::DBMemo* memo(db::RecordSet& rs, const QString& name, const QString& column) {
    auto* m = new framework::DBMemo;
    m->setObjectName(name);
    m->setMaxLength(TF_ParametrosVendaDetalheCertificadoInspecao::kTamanhoObservacao);
    m->setDataSource(&rs, column);
    // Tab moves on to the next field instead of entering a tab character in the text.
    m->setTabChangesFocus(true);
    framework::markWrites(m);
    return m;
}
} // namespace

TF_ParametrosVendaDetalheCertificadoInspecao::TF_ParametrosVendaDetalheCertificadoInspecao(
    db::RecordSet& observacoes, QWidget* parent)
    : TCF_DetailGridXE(parent), m_observacoes(observacoes) {
    setObjectName(QStringLiteral("F_ParametrosVendaDetalheCertificadoInspecao"));
    setWindowTitle(QStringLiteral("Detalhes Observação Certificado Inspeção Sanitária"));

    edtCodigo = new framework::DBEdit;
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtCodigo->setDataSource(&observacoes, kId);
    // Takes away the binding's editable hook, so that the read-only state set next does not follow
    // the record set's editing state.
    edtCodigo->link().setEditable = {};
    edtCodigo->setReadOnly(true);
    edtCodigo->setFocusPolicy(Qt::NoFocus);
    edtCodigo->setFixedWidth(90);
    mmObservacaoGeral = memo(observacoes, QStringLiteral("mmObservacaoGeral"), kGeral);
    mmObservacaoCorpo = memo(observacoes, QStringLiteral("mmObservacaoCorpo"), kCorpo);

    auto* form = new QFormLayout(ClientArea);
    form->setContentsMargins(12, 12, 12, 12);
    form->addRow(QStringLiteral("Código"), edtCodigo);
    form->addRow(QStringLiteral("Observação Geral"), mmObservacaoGeral);
    form->addRow(QStringLiteral("Observação Corpo"), mmObservacaoCorpo);

    observacoes.beforePost = [this](db::RecordSet& rs) { Q_Certificado_InspecaoBeforePost(rs); };
    FirstTabField = mmObservacaoGeral;
    setFormSize(560, 380);
}

TF_ParametrosVendaDetalheCertificadoInspecao::~TF_ParametrosVendaDetalheCertificadoInspecao() {
    // The handler captures this and the record set outlives the dialog, so it must not stay
    // behind.
    m_observacoes.beforePost = {};
}

void TF_ParametrosVendaDetalheCertificadoInspecao::FormShowSteps() {
    // Set again before the base steps run, so that they find the general observation as the first
    // field at each showing.
    FirstTabField = mmObservacaoGeral;
    TCF_DetailGridXE::FormShowSteps();
}

void TF_ParametrosVendaDetalheCertificadoInspecao::Q_Certificado_InspecaoBeforePost(db::RecordSet& rs) {
    // Ties each column to its memo, so the message and the focus go to the field that failed. The
    // general text is checked first, and only the first failure is reported.
    const std::pair<const QString*, framework::DBMemo*> texts[] = {{&kGeral, mmObservacaoGeral},
                                                                   {&kCorpo, mmObservacaoCorpo}};
    for (const auto& [column, control] : texts) {
        const int length = int(rs.asString(*column).size());
        // Exactly 4000 passes and 4001 is refused. The size counts UTF-16 units, so a character
        // outside the basic plane, such as an emoji, counts as two.
        if (length <= kTamanhoObservacao)
            continue;
        host::showMessage(host::MessageKind::Warning, QString(),
                          QStringLiteral("O texto de \"%1\" tem %2 caracteres; o máximo permitido é %3.")
                              .arg(control == mmObservacaoGeral ? QStringLiteral("Observação Geral")
                                                                : QStringLiteral("Observação Corpo"))
                              .arg(length)
                              .arg(kTamanhoObservacao));
        if (framework::canFocus(control))
            control->setFocus(Qt::OtherFocusReason);
        // Stops the post, and also skips the body restore below.
        framework::Abort();
    }
    // The list reads only the body's first characters: an untouched body keeps what is stored.
    const int corpo = rs.fieldIndex(kCorpo);
    // Only an existing row with an unchanged body can need the restore. A body of 249 characters
    // is shorter than the reading limit and so is already whole. One of 250 may be cut or may just
    // be that long, so it is read again. A body changed here is written as it was typed.
    if (rs.state() != db::RecordState::Edit || corpo < 0 || rs.fieldModified(corpo) ||
        rs.asString(kCorpo).size() < kCorpoLido)
        return;
    db::Query q(rs.connection());
    q.sql() =
        QStringList{QStringLiteral("SELECT OBSERVACAO_CORPO FROM VORDA_VEN.PARAMETROS_OBS_CERTIFICADO"),
                    QStringLiteral(" WHERE ID_PARAMETROS_OBS_CERTIFICADO = :ID_PARAMETROS_OBS_CERTIFICADO")};
    q.setParam(kId, rs.value(kId));
    q.open();
    // A stored body of exactly 250 characters equals the one in the row and causes no change; a
    // longer one replaces its shortened copy before the write. If the row is not found, the value
    // in hand stays.
    if (!q.isEmpty() && q.value(kCorpo).toString() != rs.asString(kCorpo))
        rs.setValue(corpo, q.value(kCorpo));
}
