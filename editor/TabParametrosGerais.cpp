// "Parâmetros Gerais": the upper panel and the "Transferência" bottom tab.
#include "EditorTabs.h"
#include "TF_ParametrosVendaDetalhe.h"
#include "framework/BoundWidgets.h"
#include "framework/CodeLookupField.h"
#include "framework/DetailGrid.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

namespace {

// A number written into a statement's text as the database prints it (no quotes, no grouping).
QString numberText(const QVariant& v) {
    const double d = v.toDouble();
    return d == double(qint64(d)) ? QString::number(qint64(d)) : QString::number(d, 'g', 15);
}

framework::CodeLookupSpec transportadora() {
    framework::CodeLookupSpec s;
    s.name = QStringLiteral("DBEdit5");
    s.buttonName = QStringLiteral("SpeedButton1");
    s.codeColumn = QStringLiteral("SEQUENCIAL_TRANSPORTADORA");
    s.descriptionColumn = QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA");
    s.exit = framework::LookupExit::C;
    s.table = QStringLiteral("VORDA_VEN.transportadora");
    s.column = QStringLiteral("Razao_social");
    s.keyColumn = QStringLiteral("Sequencial_Transportadora");
    s.message =
        QStringLiteral("Atenção! Essa Transportadora (Guia Parametros Gerais) encontra-se inativada no "
                       "Sistema. Verificar o Cadastro de Entidades! ");
    s.searchSql =
        QStringLiteral("SELECT t.sequencial_transportadora \"Código\", t.Razao_Social \"Descrição\"  "
                       "FROM vorda_ven.Transportadora t, vorda_ven.v_entidade e where t.id_entidade = "
                       "e.id_entidade order by razao_social");
    s.resultField = 1;
    s.defaultOperator = 1;
    s.defaultField = 2;
    return s;
}

framework::CodeLookupSpec almoxarifadoPadrao() {
    framework::CodeLookupSpec s;
    s.name = QStringLiteral("DBEdit9");
    s.buttonName = QStringLiteral("b_almoxarifado");
    s.codeColumn = QStringLiteral("ALMOXARIFADO_PADRAO");
    s.descriptionColumn = QStringLiteral("DESCRICAO_ALMOXARIFADO");
    s.exit = framework::LookupExit::B;
    s.table = QStringLiteral("vorda_mat.v_almoxarifado");
    s.column = QStringLiteral("Nome");
    s.keyColumn = QStringLiteral("Codigo_Almoxarifado");
    s.message = QStringLiteral("Atenção! Almoxarifado não cadastrado ou inativo no sistema! ");
    s.buildSearchSql = [](const db::RecordSet& row) {
        return QStringLiteral("SELECT codigo_almoxarifado \"Código\", nome \"Descrição\"  FROM "
                              "vorda_mat.v_almoxarifado  WHERE codigo_empresa = ") +
               numberText(row.value(QStringLiteral("CODIGO_EMPRESA")));
    };
    s.resultField = 1;
    s.defaultOperator = 1;
    s.defaultField = 2;
    return s;
}

framework::CodeLookupSpec categoriaTransferencia() {
    framework::CodeLookupSpec s;
    s.name = QStringLiteral("DBEdit57");
    s.buttonName = QStringLiteral("SpeedButton27");
    s.codeColumn = QStringLiteral("CATEGORIA_TRANSFERENCIA");
    s.descriptionColumn = QStringLiteral("DESC_CATEGORIA_TRANSF");
    s.exit = framework::LookupExit::A0;
    s.table = QStringLiteral("VORDA_VEN.CATEGORIA_PEDIDO");
    s.column = QStringLiteral("DESCRICAO");
    s.keyColumn = QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO");
    s.condition = QStringLiteral("ativa = 1");
    s.searchSql = QStringLiteral("SELECT /*PRG#4512*/ c.sequencial_categoria_pedido \"Código\", c.descricao "
                                 "\"Categoria\" FROM vorda_ven.categoria_pedido c where c.operacao = 'R' and "
                                 "c.ativa = 1");
    s.resultField = 1;
    s.defaultOperator = 2;
    s.defaultField = 2;
    return s;
}

QLayout* contentLayout(QTabWidget* pageControl, const char* page) {
    QWidget* content =
        editor::EditorTabs::page(pageControl, QString::fromLatin1(page) + QStringLiteral("_Content"));
    return content->layout();
}

} // namespace

void TF_ParametrosVendaDetalhe::buildParametrosGerais() {
    db::RecordSet& t = *MainTable;

    auto* upper = new QWidget;
    upper->setObjectName(QStringLiteral("Panel_ParametrosGerais"));
    auto* form = new QFormLayout(upper);

    auto* limite = new QWidget;
    auto* limiteRow = new QHBoxLayout(limite);
    limiteRow->setContentsMargins(0, 0, 0, 0);
    DBEdit_LimiteTroca = new framework::DBEdit(limite);
    DBEdit_LimiteTroca->setObjectName(QStringLiteral("DBEdit_LimiteTroca"));
    DBEdit_LimiteTroca->setDataSource(&t, QStringLiteral("PERCENTUAL_LIMITE_TROCA"));
    DBEdit_LimiteTroca->setFixedWidth(70);
    limiteRow->addWidget(DBEdit_LimiteTroca);
    limiteRow->addWidget(new QLabel(QStringLiteral("%")));
    limiteRow->addStretch(1);
    form->addRow(QStringLiteral("Limite Troca"), limite);

    DBEdit_Transportadora = new framework::CodeLookupField(t, transportadora());
    form->addRow(QStringLiteral("Transportadora"), DBEdit_Transportadora);
    DBEdit_AlmoxarifadoPadrao = new framework::CodeLookupField(t, almoxarifadoPadrao());
    form->addRow(QStringLiteral("Almoxarifado Padrão Venda"), DBEdit_AlmoxarifadoPadrao);
    contentLayout(PageControl1, "TS_ParametrosGerais")->addWidget(upper);

    auto* transfer = new QWidget;
    transfer->setObjectName(QStringLiteral("Panel_Transferencia"));
    auto* transferForm = new QFormLayout(transfer);
    DBEdit_CategoriaTransferencia = new framework::CodeLookupField(t, categoriaTransferencia());
    transferForm->addRow(QStringLiteral("Categoria Saída"), DBEdit_CategoriaTransferencia);
    contentLayout(PageControl1, "TS_Transferencia")->addWidget(transfer);

    // Read-only mode locks them like every other control that changes the row.
    framework::markWrites(DBEdit_LimiteTroca);
    for (framework::CodeLookupField* f :
         {DBEdit_Transportadora, DBEdit_AlmoxarifadoPadrao, DBEdit_CategoriaTransferencia}) {
        framework::markWrites(f->edit());
        framework::markWrites(f->button());
    }
}
