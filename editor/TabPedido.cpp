// "Pedido": the price-release notice of "Fechamento Pedido".
#include "EditorTabs.h"
#include "TF_ParametrosVendaDetalhe.h"
#include "framework/BoundWidgets.h"
#include "framework/DetailGrid.h"
#include "framework/FieldExit.h"

#include <QLayout>

namespace {
const QString kTemplate = QStringLiteral("ID_AUTO_TEXTO_LIBERACAO_PRECO");
const QString kTemplateName = QStringLiteral("DESC_AUTO_TEXTO_LIB_PRECO");
} // namespace

void TF_ParametrosVendaDetalhe::buildPedido() {
    auto* content = editor::EditorTabs::page(PageControl1, QStringLiteral("TS_FechamentoPedido_Content"));
    // Bound to the derived flag (a template is set), which the save reads and never writes.
    ckbUtilizaNotificacaoLiberacaoPreco = new framework::DBCheckBox(
        QStringLiteral("Utiliza notificação de Agente de Vendas na Liberação de Preço Pedido"));
    ckbUtilizaNotificacaoLiberacaoPreco->setObjectName(QStringLiteral("ckbUtilizaNotificacaoLiberacaoPreco"));
    ckbUtilizaNotificacaoLiberacaoPreco->setDataSource(MainTable,
                                                       QStringLiteral("UTILIZA_NOTIFICACAO_LIB_PRECO"));
    framework::markWrites(ckbUtilizaNotificacaoLiberacaoPreco);
    content->layout()->addWidget(ckbUtilizaNotificacaoLiberacaoPreco);
}

void TF_ParametrosVendaDetalhe::ckbUtilizaNotificacaoLiberacaoPrecoClick() {
    const bool on = ckbUtilizaNotificacaoLiberacaoPreco->isChecked();
    // The template can be typed only with the notice on, so the save never drops a typed template.
    if (QWidget* edit = framework::findBoundControl(this, kTemplate))
        edit->setEnabled(on && !isReadOnlyMode());
    if (!on && MainTable->isEditing()) {
        for (const QString& column : {kTemplate, kTemplateName})
            if (!MainTable->isNull(column))
                MainTable->clearValue(column);
    }
}
