/*
 * Builds the tab page with a single lookup field for the e-mail's text template and checks the
 * code entered there. The constructor binds the field to the editor's main record through
 * kAutoTextoLookup, which carries the search statement and names autoTextoExit as its exit check.
 * That function reads the code back from the record, accepts it only under notification process 7,
 * and writes the template's name beside it.
 */
#include "ArquivoExpedicao.h"

#include "db/Query.h"
#include "editor/TF_ParametrosVendaDetalhe.h"
#include "editor/TabParts.h"
#include "framework/Abort.h"
#include "framework/CodeLookupField.h"
#include "host/MessageService.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

using framework::CodeLookupField;
using framework::CodeLookupSettings;
using namespace editor::tabparts;

namespace editor::faturamento {

namespace {

const QString kAutoTexto = QStringLiteral("ID_AUTO_TEXTO_EXPED_FAT_EMAIL");
const QString kNome = QStringLiteral("DESC_AUTO_TXT_EXPED_FAT_EMAIL");
// The commercial notifications.
constexpr int kProcessoNotificacao = 7;

// Works from the record, not from the typed text, so the code column must already hold the new
// value when this runs.
void autoTextoExit(CodeLookupField& f) {
    db::RecordSet& t = f.table();
    if (t.isNull(kAutoTexto)) {
        // An emptied code takes its name with it. The null test spares a write to a column that is
        // already empty.
        if (!t.isNull(kNome))
            t.clearValue(kNome);
        return;
    }
    db::Query q(t.connection());
    // The filter on PN's key discards the rows that the outer join (+) would keep, so a template
    // without a notification process is refused just like one of another process.
    q.sql() =
        QStringList{QStringLiteral(" SELECT AT.ID_AUTO_TEXTO"),
                    QStringLiteral("      , AT.NOME"),
                    QStringLiteral("  FROM VORDA.AUTO_TEXTO AT,"),
                    QStringLiteral("       VORDA.PROCESSO_NOTIFICACAO PN"),
                    QStringLiteral(" WHERE AT.ID_PROCESSO_NOTIFICACAO = PN.ID_PROCESSO_NOTIFICACAO(+) "),
                    QStringLiteral("   AND PN.ID_PROCESSO_NOTIFICACAO  = :ID_PROCESSO_NOTIFICACAO     "),
                    QStringLiteral("   AND AT.ID_AUTO_TEXTO            = :ID_AUTO_TEXTO               ")};
    q.setParam(QStringLiteral("ID_PROCESSO_NOTIFICACAO"), kProcessoNotificacao);
    q.setParam(QStringLiteral("ID_AUTO_TEXTO"), t.value(kAutoTexto));
    q.open();
    if (q.isEmpty()) {
        host::showMessage(f.settings().messageKind, QString(), f.settings().message);
        f.edit()->setFocus(Qt::OtherFocusReason);
        // Abort must not return here: the next statement reads NOME from the result, which has no
        // row in this branch.
        framework::Abort();
    }
    t.setValue(kNome, q.value(QStringLiteral("NOME")));
}

// Must stay below kAutoTexto and kNome, since objects in one source file are initialised in the
// order they are defined. The process number is written out again in the search text and in the
// message, so a change to kProcessoNotificacao has to be made in all three. The pieces are joined
// with a blank because they carry none at their ends.
const CodeLookupSettings kAutoTextoLookup{
    .name = QStringLiteral("edtAutoTextoExpedFatEmail"),
    .codeColumn = kAutoTexto,
    .descriptionColumn = kNome,
    .exit = framework::LookupExit::D,
    .message =
        QStringLiteral("Código Auto Texto informado não pertence ao Processo de Notificação 7 - Comercial!"),
    .messageKind = host::MessageKind::Error,
    .searchSql =
        QStringList{QStringLiteral(" SELECT AT.ID_AUTO_TEXTO AS \"Código\""),
                    QStringLiteral(", AT.NOME          AS \"Nome\""),
                    QStringLiteral(", AT.ASSUNTO       AS \"Assunto\""),
                    QStringLiteral(", AT.MENSAGEM      AS \"Mensagem\""),
                    QStringLiteral(", AT.ID_PROCESSO_NOTIFICACAO AS \"Id Processo Notificação\""),
                    QStringLiteral(", PN.DESCRICAO     AS \"Descrição\""),
                    QStringLiteral("FROM VORDA.AUTO_TEXTO AT,"),
                    QStringLiteral("VORDA.PROCESSO_NOTIFICACAO PN"),
                    QStringLiteral("WHERE AT.ID_PROCESSO_NOTIFICACAO = PN.ID_PROCESSO_NOTIFICACAO(+)"),
                    QStringLiteral("AND PN.ID_PROCESSO_NOTIFICACAO  = 7")}
            .join(u' '),
    .resultField = 1,
    .defaultOperator = 1,
    .defaultField = 2,
    .f3 = false,
    .customExit = autoTextoExit};

} // namespace

ArquivoExpedicaoTab::ArquivoExpedicaoTab(TF_ParametrosVendaDetalhe& editor) : QObject(&editor) {
    setObjectName(QStringLiteral("ArquivoExpedicaoTab"));
    QVBoxLayout* page = pageLayout(editor.PageControl1, "TS_ArquivoExpedicao");
    auto* frame = new QGroupBox(QStringLiteral("Envia Arquivo da Expedição por E-mail no Faturamento"));
    frame->setObjectName(QStringLiteral("GB_EnviaArquivoExpedicao"));
    auto* form = new QFormLayout(frame);
    edtAutoTextoExpedFatEmail = new CodeLookupField(*editor.MainTable, kAutoTextoLookup);
    form->addRow(QStringLiteral("Auto Texto"), edtAutoTextoExpedFatEmail);
    page->addWidget(frame);
    page->addStretch(1);
}

} // namespace editor::faturamento
