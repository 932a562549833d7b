/*
 * Builds the page for three note texts of the main record. Each widget is bound directly to its
 * column, so typing goes to the record without any handler here.
 */
#include "ObservacoesNotaTab.h"

#include "editor/TF_ParametrosVendaDetalhe.h"
#include "editor/TabParts.h"
#include "framework/BoundWidgets.h"

#include <QFormLayout>
#include <QVBoxLayout>

using namespace editor::tabparts;

namespace editor::faturamento {

// The editor is the Qt parent, so it deletes this object. `MainTable` and `PageControl1` must
// exist before the tab is created.
ObservacoesNotaTab::ObservacoesNotaTab(TF_ParametrosVendaDetalhe& editor) : QObject(&editor) {
    setObjectName(QStringLiteral("ObservacoesNotaTab"));
    db::RecordSet& t = *editor.MainTable;
    QVBoxLayout* page = pageLayout(editor.PageControl1, "TS_ObservacoesNota");
    edtObservacaoPauta = plainAs<framework::DBEdit>(t, "OBSERVACAO_NOTA_PAUTA", "edtObservacaoPauta");
    mmObservacaoCorpo = plainAs<framework::DBMemo>(t, "OBSERVACAO_CORPO_NOTA", "mmObservacaoCorpo");
    // The column's length bounds typing and pasting too.
    mmObservacaoCorpo->setMaxLength(400);
    // With the bar permanently shown, the text width does not jump when the note outgrows the box.
    mmObservacaoCorpo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmObservacaoCorpo->setMinimumHeight(100);
    edtObservacaoLocalEntrega =
        plainAs<framework::DBEdit>(t, "OBSERVACAO_LOCAL_ENTREGA", "edtObservacaoLocalEntrega");
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(QStringLiteral("Observação para Notas na Pauta"), edtObservacaoPauta);
    form->addRow(QStringLiteral("Observação Corpo Nota"), mmObservacaoCorpo);
    form->addRow(QStringLiteral("Observação Local de Entrega"), edtObservacaoLocalEntrega);
    page->addLayout(form);
    // The stretch takes the spare height, which keeps the form at the top.
    page->addStretch(1);
}

} // namespace editor::faturamento
