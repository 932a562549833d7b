/*
 * Builds the page on which the invoice's additional text is edited and lets substitution variables
 * be put into it at the caret. A click on the variable button, or F3 in the memo, which is turned
 * into such a click, opens a search list; the picked name goes to insereVariavel, which changes
 * the memo's text and then commits it. The history button loads the versions of the row's company
 * into a dialog that was given the same memo as its destination. Both click handlers run inside
 * framework::guarded.
 */
#include "DadosAdicionaisDanfeTab.h"

#include "dialogs/TF_ParametrosVendaDetalheHistoricoDadosAdicionais.h"
#include "editor/ChildListPanel.h"
#include "editor/TF_ParametrosVendaDetalhe.h"
#include "editor/TabParts.h"
#include "framework/Abort.h"
#include "framework/BoundWidgets.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStyle>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

using namespace editor::tabparts;

namespace editor::faturamento {

namespace {
// This list value is only compared with the pick; when it matches, the two markers below are
// inserted in its place.
const QString kTrechoConsumidorFinal = QStringLiteral("<trecho_observacoes_consumidor_final>");
const QString kInicioTrecho = QStringLiteral("<inicio_trecho_consumidor_final>");
const QString kFinalTrecho = QStringLiteral("<final_trecho_consumidor_final>");
} // namespace

DadosAdicionaisDanfeTab::DadosAdicionaisDanfeTab(TF_ParametrosVendaDetalhe& editor)
    : QObject(&editor), m_editor(editor) {
    setObjectName(QStringLiteral("DadosAdicionaisDanfeTab"));
    db::RecordSet& t = *editor.MainTable;
    QVBoxLayout* page = pageLayout(editor.PageControl1, "TS_DadosAdicionaisDanfe");

    mmDados = plainAs<framework::DBMemo>(t, "DADOS_ADICIONAIS_DANFE", "mmDados");
    mmDados->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmDados->setMinimumHeight(120);
    bAdicionaVariavelDados = new QToolButton;
    bAdicionaVariavelDados->setObjectName(QStringLiteral("bAdicionaVariavelDados"));
    bAdicionaVariavelDados->setToolTip(QStringLiteral("Campos de Substituição   F3 "));
    bAdicionaVariavelDados->setIcon(
        bAdicionaVariavelDados->style()->standardIcon(QStyle::SP_FileDialogContentsView));
    bAdicionaVariavelDados->setAutoRaise(true);
    framework::markWrites(bAdicionaVariavelDados);
    b_modificaDanfe = new QToolButton;
    b_modificaDanfe->setObjectName(QStringLiteral("b_modificaDanfe"));
    b_modificaDanfe->setToolTip(QStringLiteral("Histórico"));
    b_modificaDanfe->setIcon(b_modificaDanfe->style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    b_modificaDanfe->setAutoRaise(true);
    chkLinhaDigitavel = plainAs<framework::DBCheckBox>(t, "INCLUIR_LINHA_DIGITAVEL_DANFE");
    chkNaoImprimirImpostos = plainAs<framework::DBCheckBox>(t, "NAO_IMPRIMIR_INF_COMP_IMPOSTOS");

    auto* memoRow = new QHBoxLayout;
    memoRow->addWidget(mmDados, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(bAdicionaVariavelDados);
    side->addWidget(b_modificaDanfe);
    side->addStretch(1);
    memoRow->addLayout(side);
    page->addLayout(memoRow, 1);
    page->addWidget(chkLinhaDigitavel);
    page->addWidget(chkNaoImprimirImpostos);

    // Comes after mmDados has been made, because the memo is handed over as the dialog's
    // destination.
    historico = new TF_ParametrosVendaDetalheHistoricoDadosAdicionais(t.connection(), &editor);
    historico->setDestino(mmDados);

    connect(bAdicionaVariavelDados, &QToolButton::clicked, this,
            [this] { framework::guarded(&m_editor, [this] { bAdicionaVariavelDadosClick(); }); });
    connect(b_modificaDanfe, &QToolButton::clicked, this,
            [this] { framework::guarded(&m_editor, [this] { b_modificaDanfeClick(); }); });
    mmDados->installEventFilter(this);
}

DadosAdicionaisDanfeTab::~DadosAdicionaisDanfeTab() = default;

// F3 in the memo is consumed even while the button is disabled, so the memo itself does not get
// the key.
bool DadosAdicionaisDanfeTab::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mmDados && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        // Going through click() emits the clicked signal, so the key takes the same guarded path
        // as the mouse.
        if (bAdicionaVariavelDados->isEnabled())
            bAdicionaVariavelDados->click();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void DadosAdicionaisDanfeTab::bAdicionaVariavelDadosClick() {
    if (m_editor.isReadOnlyMode())
        return;
    mmDados->setFocus(Qt::OtherFocusReason);
    // The first number picks the returned column, counted from 1, so the result is CAMPO; the
    // second makes Significado the default search field.
    const QVariant picked = searchForList(QStringLiteral("SELECT T.CAMPO \"Campo\",\n"
                                                         "T.SIGNIFICADO \"Significado\"\n"
                                                         "FROM TABLE(VORDA_NFE.PKG_NOTA_FISCAL."
                                                         "PPL_VARIAVEIS_DADOS_INFCPL) T"),
                                          1, 2, 1);
    if (picked.isNull())
        return;
    insereVariavel(picked.toString());
}

// A memo that is read-only is left as it is, even if a caller other than the button comes here.
void DadosAdicionaisDanfeTab::insereVariavel(const QString& variavel) {
    if (mmDados->isReadOnly())
        return;
    QTextCursor cursor = mmDados->textCursor();
    if (variavel == kTrechoConsumidorFinal) {
        // The consumer-only passage is typed between its two markers.
        cursor.insertText(kInicioTrecho + QLatin1Char(' ') + kFinalTrecho);
        // The caret goes in front of the closing marker. In an empty memo that is position 33: the
        // opening marker takes 32 characters and the blank one more.
        const int at = mmDados->toPlainText().indexOf(kFinalTrecho);
        cursor.setPosition(at);
    } else {
        cursor.insertText(variavel);
    }
    // textCursor() returned a copy, so the memo's visible caret moves only when the cursor is set
    // back.
    mmDados->setTextCursor(cursor);
    // The text was changed by code and not by typing, so the commit is made explicitly as part of
    // the insertion.
    mmDados->commit();
}

// The versions are loaded before the dialog is shown. Read-only mode does not block the history;
// it is passed on to the dialog.
void DadosAdicionaisDanfeTab::b_modificaDanfeClick() {
    historico->abreHistorico(m_editor.MainTable->value(QStringLiteral("CODIGO_EMPRESA")));
    historico->mostra(m_editor.isReadOnlyMode());
}

} // namespace editor::faturamento
