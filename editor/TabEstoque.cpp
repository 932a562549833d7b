// "Estoque": the commercial-stock validation, reserved stock and the commercial stock quota.
#include "CataloguePages.h"
#include "ChildListPanel.h"
#include "EditorTabs.h"
#include "TF_ParametrosVendaDetalhe.h"
#include "TabParts.h"
#include "db/Query.h"
#include "framework/Abort.h"
#include "framework/BoundWidgets.h"
#include "framework/DetailGrid.h"
#include "host/MessageService.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace editor::tabparts;

namespace {

// Name of the editor's child set that lists the enabled categories. The grid and both button
// handlers look it up by this name, so they work on the same rows.
const QString kCategories = QStringLiteral("QryCategoriasHabilitadas");

// Switches the quota flag of one order category; the flag belongs to the category, so it applies to
// every company at once.
void setQuotaFlag(db::Connection& c, const QVariant& category, bool on) {
    // Runs an UPDATE at once on the given connection, without going through the rows of the main
    // table or of the list. The flag is written into the text and the key is bound. A null
    // category would convert to 0, so callers make sure there is one first.
    db::Query q(c);
    q.sql() =
        QStringList{QStringLiteral("UPDATE VORDA_VEN.CATEGORIA_PEDIDO  "),
                    on ? QStringLiteral("  SET UTILIZA_COTA_ESTOQUE = 1  ")
                       : QStringLiteral("  SET UTILIZA_COTA_ESTOQUE = 0  "),
                    QStringLiteral(" WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO ")};
    q.setParam(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), category.toDouble());
    q.execSql();
}

} // namespace

// Fills three pages of the editor: the stock options, the general quota settings and the enabled
// categories. plain() creates each control from its column and object name. The static_casts are
// not checked at run time, so the type named must match the control that plain() really makes for
// that column.
void TF_ParametrosVendaDetalhe::buildEstoque() {
    db::RecordSet& t = *MainTable;
    auto* upper = pageLayout(PageControl1, "TS_Estoque");
    auto* modo = static_cast<framework::DBRadioGroup*>(
        plain(t, "MODO_ESTOQUE_COMERCIAL", "DBRadioGroup_ModoEstoqueComercial"));
    modo->setColumns(5);
    upper->addWidget(modo);
    ckbUtilizaEstoqueReservado = static_cast<framework::DBCheckBox*>(
        plain(t, "UTILIZA_ESTOQUE_RESERVADO", "ckbUtilizaEstoqueReservado"));
    upper->addWidget(ckbUtilizaEstoqueReservado);
    ckbSaldoEstoquePedido =
        static_cast<framework::DBCheckBox*>(plain(t, "SALDO_ESTOQUE_PEDIDO", "ckbSaldoEstoquePedido"));
    upper->addWidget(ckbSaldoEstoquePedido);
    // Attached after both boxes exist, because the handler uses ckbSaldoEstoquePedido as well as
    // the box that was clicked.
    ckbUtilizaEstoqueReservado->setRule([this] { ckbUtilizaEstoqueReservadoClick(); });

    // " Cota de Estoque Comercial " › "Geral".
    auto* geral = pageLayout(PageControl1, "TS_CotaGeral");
    auto* radios = new QHBoxLayout;
    radios->addWidget(plain(t, "COTA_ESTOQUE_SEGMENTAR", "DBRadioGroup_SegmentarCota"));
    radios->addWidget(plain(t, "TIPO_VALIDACAO_COTA", "DBRadioGroup_ValidarCota"));
    geral->addLayout(radios);
    geral->addWidget(plain(t, "DEDUZIR_PED_CARTEIRA_COTA_DIA", "DB_DEDUZIR_PED_CARTEIRA_COTA_DIA"));
    geral->addWidget(plain(t, "FIFO_DESCONTAR_QTD_RESERVADA", "DB_FIFO_DESCONTAR_QTD_RESERVADA"));
    auto* range = new QHBoxLayout;
    range->addWidget(new QLabel(QStringLiteral("Quantidade Sob Consulta")));
    range->addWidget(plain(t, "QTDE_INICIAL_SOB_CONSULTA", "DBEdit_QtdeInicialSobConsulta"));
    range->addWidget(new QLabel(QStringLiteral("a")));
    range->addWidget(plain(t, "QTDE_FINAL_SOB_CONSULTA", "DBEdit_QtdeFinalSobConsulta"));
    range->addStretch(1);
    geral->addLayout(range);
    geral->addStretch(1);

    // " Cota de Estoque Comercial " › "Categorias Habilitadas": shown only, changed by its buttons.
    editor::ChildListPanel categories =
        editor::makeChildListPanel(*childSet(kCategories),
                                   {{QStringLiteral("CATEGORIA"), QStringLiteral("Categoria")},
                                    {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")}},
                                   QStringLiteral("DBGridCategoriasHabilitadas"),
                                   {QStringLiteral("btnAddCH"), QStringLiteral("Incluir")},
                                   {QStringLiteral("btnDeleteCH"), QStringLiteral("Excluir")});
    // The panel struct is a local variable, but its widgets live on: placing the panel in the
    // page's layout gives it a parent.
    pageLayout(PageControl1, "TS_CategoriasHabilitadas")->addWidget(categories.widget);
    connect(categories.add, &QToolButton::clicked, this,
            [this] { framework::guarded(this, [this] { btnAddCHClick(); }); });
    connect(categories.remove, &QToolButton::clicked, this,
            [this] { framework::guarded(this, [this] { btnDeleteCHClick(); }); });
}

// Needs both conditions: with reserved stock ticked the balance box is enabled in an editable
// editor and stays disabled in a read-only one.
void TF_ParametrosVendaDetalhe::ckbUtilizaEstoqueReservadoClick() {
    // The disabled box keeps showing the stored value; only a click changes it.
    ckbSaldoEstoquePedido->setEnabled(ckbUtilizaEstoqueReservado->isChecked() && !isReadOnlyMode());
}

// The search offers just the categories whose flag is 0, so one that already uses the quota cannot
// be picked again.
void TF_ParametrosVendaDetalhe::btnAddCHClick() {
    const QVariant category = editor::searchForList(
        QStringLiteral(
            " SELECT    CP.SEQUENCIAL_CATEGORIA_PEDIDO AS \"Categoria\", CP.DESCRICAO \"Descrição\" FROM  "
            "  VORDA_VEN.CATEGORIA_PEDIDO CP  WHERE    UTILIZA_COTA_ESTOQUE = 0 "),
        1, 1, 1);
    // A search closed without a choice returns null and leaves the flags alone; the list is still
    // read again below.
    if (!category.isNull())
        setQuotaFlag(MainTable->connection(), category, true);
    // The flag was changed by a direct UPDATE that the open list knows nothing of. Closing and
    // opening it runs its query again and brings the change to the grid.
    childSet(kCategories)->close();
    childSet(kCategories)->open();
}

// Removes nothing from the database: the current category has its flag set back to 0 and can then
// be found again by the search of btnAddCHClick().
void TF_ParametrosVendaDetalhe::btnDeleteCHClick() {
    db::RecordSet& list = *childSet(kCategories);
    // The tests run from left to right. The question comes first, and the list is examined only
    // after a Yes; it must be open before isEmpty() is asked, and hold a row before CATEGORIA is
    // read.
    if (host::showMessage(host::MessageKind::Warning, QString(), QStringLiteral("Deseja excluir registro?"),
                          host::MessageButtons::YesNo) == host::MessageAnswer::Yes &&
        list.isOpen() && !list.isEmpty())
        setQuotaFlag(MainTable->connection(), list.value(QStringLiteral("CATEGORIA")), false);
    // Runs after a No as well, so the grid shows the current state of the flags either way.
    list.close();
    list.open();
}
