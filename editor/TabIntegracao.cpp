// "Integração": the customers of the Safe Trace integration.
#include "EditorTabs.h"
#include "TF_ParametrosVendaDetalhe.h"
#include "db/RecordSetModel.h"
#include "framework/BoundWidgets.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLayout>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Builds a grid without cell editing over the child set of integration customers, and opens or
// closes that set with the integration tick. buildIntegracao ties a model to the set once; the
// click handler then touches only the set, never the grid. Both reach the set through the one name
// kept here.
const QString kSafeTraceCustomers = QStringLiteral("Q_ClientesSafeTrace");
} // namespace

void TF_ParametrosVendaDetalhe::buildIntegracao() {
    auto* content = editor::EditorTabs::page(PageControl1, QStringLiteral("TS_SafeTrace_Content"));
    auto* box = new QGroupBox(QStringLiteral("Clientes Ativos na Integração"));
    box->setObjectName(QStringLiteral("GB_ClientesSafeTrace"));
    auto* grid = new QTableView(box);
    grid->setObjectName(QStringLiteral("DBGridClientesSafeTrace"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->hide();
    // The set is dereferenced, so it must exist before the page is built. The grid is the model's
    // parent and deletes it, since setModel takes no ownership.
    auto* model = new db::RecordSetModel(*childSet(kSafeTraceCustomers), grid);
    model->setColumns({{QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("Código")},
                       {QStringLiteral("CGC"), QStringLiteral("CNPJ")},
                       {QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Razão Social")}});
    grid->setModel(model);
    (new QVBoxLayout(box))->addWidget(grid);
    content->layout()->addWidget(box);
}

void TF_ParametrosVendaDetalhe::ckbRealizaIntegracaoSafeTraceClick(bool ticked) {
    // The customer list is open exactly while the integration is ticked; the save counts it.
    db::RecordSet* customers = childSet(kSafeTraceCustomers);
    // Closing comes first in both cases: a tick on a set that is already open reads it afresh.
    customers->close();
    if (ticked)
        customers->open();
}
