// "Parâmetros Gerais": the upper panel, and the bottom tabs "Transferência", "Pré-Cadastro de
// Cliente" and "Permissões".
#include "CataloguePages.h"
#include "ChildListPanel.h"
#include "EditorTabs.h"
#include "TF_ParametrosVendaDetalhe.h"
#include "TabParts.h"
#include "db/RecordStore.h"
#include "framework/Abort.h"
#include "framework/BoundWidgets.h"
#include "framework/CodeLookupField.h"
#include "framework/DetailGrid.h"
#include "framework/SearchStatement.h"
#include "host/MessageService.h"
#include "host/SharedRoutines.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using framework::CodeLookupSettings;
using framework::LookupExit;
using namespace editor::tabparts;

namespace {

// Lays out the general parameters over the row in MainTable and runs the user lists below them.
// buildParametrosGerais makes the widgets, taking code fields from kLookups by name and permission
// grids from kPermissionLists, then wires the buttons and the day-limit rule, so it must run
// before DBCHK_LimitarDiasClick. A permission change does not go through the main row: it goes to
// a child set of its own, which is then reopened. The add and remove clicks pass through small
// named handlers into addListUser and deleteListUser.
const QString kCompany = QStringLiteral("CODIGO_EMPRESA");

// The stock price table shows its number; the stored setting is the table's key. With price tables
// filtered by company a number may repeat across companies, so the row's company decides.
void stockPriceTableExit(framework::CodeLookupField& f) {
    db::RecordSet& t = f.table();
    // The number the user sees is read once, before anything is written, and both lookups below
    // search by it.
    const QVariant number = t.value(QStringLiteral("NUMERO_TABELA"));
    if (number.isNull())
        return;
    // The company filter is used only when the row has decentralised price tables, marked by the
    // value 1. Otherwise the condition stays empty and the number alone selects the table.
    const QString condition =
        t.asInteger(QStringLiteral("TABELA_PRECO_DESCENTRALIZADA")) == 1
            ? QStringLiteral("codigo_empresa = ") + framework::companyLiteral(t.value(kCompany))
            : QString();
    // One helper serves both columns, so the description and the key are looked up with the same
    // number and the same company condition. If the two calls differed, the row could show one
    // table and store another.
    const auto lookup = [&](const QString& column) {
        return host::RetornaDescricao(t.connection(), QStringLiteral("VORDA_VEN.tabela_preco"), column,
                                      QStringLiteral("numero_tabela"), condition, number.toString());
    };
    t.setValue(QStringLiteral("DESC_TABELA_PRECO"), lookup(QStringLiteral("descricao")));
    const QVariant key = lookup(QStringLiteral("SEQUENCIAL_TABELA_PRECO"));
    t.setValue(QStringLiteral("TABELA_PRECO_ESTOQUE"), key.isNull() ? QVariant() : QVariant(key.toDouble()));
}

// The code fields of this page, found by .name through lookupNamed; a renamed entry must be
// renamed in buildParametrosGerais too. Designated initialisers have to follow the declaration
// order of CodeLookupSettings, and members left out keep their defaults. Entries whose search
// depends on the company use buildSearchSql, the others a fixed searchSql. The transfer category
// states its active filter in both .condition and the search text, so a change to that rule
// concerns both places.
const CodeLookupSettings kLookups[] = {
    {.name = QStringLiteral("DBEdit5"),
     .buttonName = QStringLiteral("SpeedButton1"),
     .codeColumn = QStringLiteral("SEQUENCIAL_TRANSPORTADORA"),
     .descriptionColumn = QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA"),
     .exit = LookupExit::C,
     .table = QStringLiteral("VORDA_VEN.transportadora"),
     .column = QStringLiteral("Razao_social"),
     .keyColumn = QStringLiteral("Sequencial_Transportadora"),
     .message =
         QStringLiteral("Atenção! Essa Transportadora (Guia Parametros Gerais) encontra-se inativada no "
                        "Sistema. Verificar o Cadastro de Entidades! "),
     .searchSql =
         QStringLiteral("SELECT t.sequencial_transportadora \"Código\", t.Razao_Social \"Descrição\"  "
                        "FROM vorda_ven.Transportadora t, vorda_ven.v_entidade e where t.id_entidade = "
                        "e.id_entidade order by razao_social"),
     .resultField = 1,
     .defaultOperator = 1,
     .defaultField = 2},
    {.name = QStringLiteral("DBEdit9"),
     .buttonName = QStringLiteral("b_almoxarifado"),
     .codeColumn = QStringLiteral("ALMOXARIFADO_PADRAO"),
     .descriptionColumn = QStringLiteral("DESCRICAO_ALMOXARIFADO"),
     .exit = LookupExit::B,
     .table = QStringLiteral("vorda_mat.v_almoxarifado"),
     .column = QStringLiteral("Nome"),
     .keyColumn = QStringLiteral("Codigo_Almoxarifado"),
     .message = QStringLiteral("Atenção! Almoxarifado não cadastrado ou inativo no sistema! "),
     .buildSearchSql =
         [](const db::RecordSet& row) {
             // The statement is built from the row passed in, because the warehouses offered are
             // those of the row's own company, which a fixed text could not hold.
             return QStringLiteral("SELECT codigo_almoxarifado \"Código\", nome \"Descrição\"  FROM "
                                   "vorda_mat.v_almoxarifado  WHERE codigo_empresa = ") +
                    framework::companyLiteral(row.value(kCompany));
         },
     .resultField = 1,
     .defaultOperator = 1,
     .defaultField = 2},
    {.name = QStringLiteral("DBEdit46"),
     .buttonName = QStringLiteral("SpeedButton24"),
     .codeColumn = QStringLiteral("NUMERO_TABELA"),
     .descriptionColumn = QStringLiteral("DESC_TABELA_PRECO"),
     .exit = LookupExit::D,
     .table = QStringLiteral("VORDA_VEN.tabela_preco"),
     .column = QStringLiteral("descricao"),
     .keyColumn = QStringLiteral("numero_tabela"),
     .buildSearchSql =
         [](const db::RecordSet& row) {
             // The first column selected is the visible table number, not the table's key.
             // stockPriceTableExit, set as customExit below, turns that number into the key that
             // is stored.
             return QStringLiteral("SELECT t.numero_tabela \"Tabela\", t.descricao \"Nome\"   FROM "
                                   "vorda_ven.tabela_preco t WHERE t.codigo_empresa = ") +
                    framework::companyLiteral(row.value(kCompany));
         },
     .resultField = 1,
     .defaultOperator = 1,
     .defaultField = 2,
     .customExit = stockPriceTableExit},
    {.name = QStringLiteral("DBEdit57"),
     .buttonName = QStringLiteral("SpeedButton27"),
     .codeColumn = QStringLiteral("CATEGORIA_TRANSFERENCIA"),
     .descriptionColumn = QStringLiteral("DESC_CATEGORIA_TRANSF"),
     .exit = LookupExit::A0,
     .table = QStringLiteral("VORDA_VEN.CATEGORIA_PEDIDO"),
     .column = QStringLiteral("DESCRICAO"),
     .keyColumn = QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"),
     .condition = QStringLiteral("ativa = 1"),
     .searchSql = QStringLiteral("SELECT /*PRG#4512*/ c.sequencial_categoria_pedido \"Código\", c.descricao "
                                 "\"Categoria\" FROM vorda_ven.categoria_pedido c where c.operacao = 'R' and "
                                 "c.ativa = 1"),
     .resultField = 1,
     .defaultOperator = 2,
     .defaultField = 2},
    {.name = QStringLiteral("DBEdit10"),
     .buttonName = QStringLiteral("b_CategoriaEntrada"),
     .codeColumn = QStringLiteral("CATEGORIA_ENTRADA"),
     .descriptionColumn = QStringLiteral("DESCRICAO_CATEGORIA_ENTRADA"),
     .exit = LookupExit::A,
     .table = QStringLiteral("VORDA_MAT.categoria_nota_entrada"),
     .column = QStringLiteral("Descricao"),
     .keyColumn = QStringLiteral("Sequencial_Categoria_Entrada"),
     .searchSql =
         QStringLiteral("SELECT Sequencial_Categoria_Entrada \"Código\", Descricao \"Descrição\"  FROM "
                        "vorda_mat.Categoria_Nota_Entrada  WHERE ativa = 1  ORDER BY Descricao"),
     .resultField = 1,
     .defaultOperator = 1,
     .defaultField = 2},
    {.name = QStringLiteral("DBEdit16"),
     .buttonName = QStringLiteral("SpeedButton11"),
     .codeColumn = QStringLiteral("TRANSPORTADORA_TRANSFERENCIA"),
     .descriptionColumn = QStringLiteral("DESC_TRANSPORTADORA_TRANSF"),
     .exit = LookupExit::C,
     .table = QStringLiteral("VORDA_VEN.transportadora"),
     .column = QStringLiteral("Razao_social"),
     .keyColumn = QStringLiteral("Sequencial_Transportadora"),
     .message =
         QStringLiteral("Atenção! Essa Transportadora (Guia Parametros Gerais / Transferencia) encontra-se "
                        "inativada no Sistema. Verificar o Cadastro de Entidades! "),
     .searchSql =
         QStringLiteral("SELECT t.sequencial_transportadora \"Código\", t.Razao_Social \"Descrição\"FROM "
                        "vorda_ven.Transportadora t, vorda_ven.v_entidade e where t.id_entidade = "
                        "e.id_entidade order by razao_social"),
     .resultField = 1,
     .defaultOperator = 1,
     .defaultField = 2},
};

// A permission list of "Permissões": its data set, the table the search excludes, and its buttons.
struct PermissionList {
    // Serves twice: as the name given to childSet, and as the value the click handlers compare to
    // choose their action.
    const char* set;
    const char* box;
    const char* grid;
    const char* idColumn;
    // The text stops inside an open NOT EXISTS parenthesis, right after "CODIGO_EMPRESA = ".
    // addListUser appends the company and the closing ")", so the text must keep ending there.
    const char* searchHead; // the search up to the company
    editor::ChildListButton add;
    editor::ChildListButton remove;
};

// The order matters: the add handlers take their search text by index, 0 for cancelling a load
// list and 1 for removing orders from one. Box titles and search texts hold accented letters and
// are read with fromUtf8; the set and grid names are plain ASCII and go through fromLatin1.
const PermissionList kPermissionLists[] = {
    {.set = "Q_CancelamentoRomaneio",
     .box = "Cancelamento de Romaneio",
     .grid = "DBGridCancelamentoRomaneio",
     .idColumn = "ID_PERMISSAO_CANCELAR_ROMANEIO",
     .searchHead =
         "SELECT F.USERNAME \"Usuário\" FROM VORDA_RH.FUNCIONARIO F WHERE F.USERNAME IS NOT NULL   AND "
         "NOT EXISTS(SELECT 1 FROM VORDA_VEN.PERMISSAO_CANCELAR_ROMANEIO PC WHERE PC.USUARIO = "
         "F.USERNAME AND PC.CODIGO_EMPRESA = ",
     .add = {QStringLiteral("B_AddUserCancelRomaneio"), QStringLiteral("Inclui Usuário")},
     .remove = {QStringLiteral("B_ExcluiUserCancelRomaneio"), QStringLiteral("Exclui Usuário")}},
    {.set = "Q_RemocaoPedido",
     .box = "Remoção Pedidos Romaneio",
     .grid = "DBGridRemocaoPedido",
     .idColumn = "ID_PERMISSAO_REMOV_PEDIDO_ROM",
     .searchHead =
         "SELECT F.USERNAME \"Usuário\" FROM VORDA_RH.FUNCIONARIO F WHERE F.USERNAME IS NOT NULL  AND "
         "NOT EXISTS (SELECT 1 FROM VORDA_VEN.PERMISSAO_REMOVER_PEDIDO_ROM PR WHERE PR.USUARIO = "
         "F.USERNAME AND PR.CODIGO_EMPRESA = ",
     .add = {QStringLiteral("btnAddUsuarioRecep"), QStringLiteral("Inclui Usuário")},
     .remove = {QStringLiteral("B_ExcluiUserRemovePedido"), QStringLiteral("Exclui Usuário")}},
};

} // namespace

void TF_ParametrosVendaDetalhe::buildParametrosGerais() {
    // MainTable is dereferenced at once, so it must exist before this page is built. The bound
    // fields and code fields below all get this same record set.
    db::RecordSet& t = *MainTable;

    auto* upper = new QWidget;
    upper->setObjectName(QStringLiteral("Panel_ParametrosGerais"));
    auto* columns = new QHBoxLayout(upper);
    columns->setContentsMargins(0, 0, 0, 0);

    // Left: the codes, the two choices and the load-list limit.
    auto* left = new QVBoxLayout;
    auto* form = new QFormLayout;
    // A form row takes a single field widget, so the edit and its "%" label are wrapped together
    // in this one.
    auto* limite = new QWidget;
    auto* limiteRow = new QHBoxLayout(limite);
    limiteRow->setContentsMargins(0, 0, 0, 0);
    DBEdit_LimiteTroca = new framework::DBEdit(limite);
    DBEdit_LimiteTroca->setObjectName(QStringLiteral("DBEdit_LimiteTroca"));
    DBEdit_LimiteTroca->setDataSource(&t, QStringLiteral("PERCENTUAL_LIMITE_TROCA"));
    DBEdit_LimiteTroca->setFixedWidth(70);
    framework::markWrites(DBEdit_LimiteTroca);
    limiteRow->addWidget(DBEdit_LimiteTroca);
    limiteRow->addWidget(new QLabel(QStringLiteral("%")));
    limiteRow->addStretch(1);
    form->addRow(QStringLiteral("Limite Troca"), limite);

    // The pointer is kept in a member, as for the next two code fields; the entry and transport
    // fields of "Transferência" are left to their layout alone.
    DBEdit_Transportadora = new framework::CodeLookupField(t, lookupNamed(kLookups, "DBEdit5"));
    form->addRow(QStringLiteral("Transportadora"), DBEdit_Transportadora);
    DBEdit_AlmoxarifadoPadrao = new framework::CodeLookupField(t, lookupNamed(kLookups, "DBEdit9"));
    form->addRow(QStringLiteral("Almoxarifado Padrão Venda"), DBEdit_AlmoxarifadoPadrao);
    DBEdit_TabelaPrecoEstoque = new framework::CodeLookupField(t, lookupNamed(kLookups, "DBEdit46"));
    // The number is shown; the table's key is the stored setting it stands for.
    DBEdit_TabelaPrecoEstoque->edit()->setProperty("storedField", QStringLiteral("TABELA_PRECO_ESTOQUE"));
    form->addRow(QStringLiteral("Tabela de Preço do Estoque"), DBEdit_TabelaPrecoEstoque);
    left->addLayout(form);
    auto* choices = new QHBoxLayout;
    choices->addWidget(plain(t, "ALTERA_COMISSAO_ITEM_PEDIDO", "DBRadioGroup_AlteraComissao"));
    choices->addWidget(plain(t, "CONDICAO_DESCONTO", "DBRadioGroup_CondicaoDesconto"));
    left->addLayout(choices);

    auto* limitLine = new QHBoxLayout;
    DBCHK_LimitarDias = new framework::DBCheckBox(QStringLiteral("Limitar Data do Romaneio até"));
    DBCHK_LimitarDias->setObjectName(QStringLiteral("DBCHK_LimitarDias"));
    DBCHK_LimitarDias->setDataSource(&t, QStringLiteral("LIMITA_DATA_ROMANEIO"));
    framework::markWrites(DBCHK_LimitarDias);
    DBEdit_DiasDataRomaneio = new framework::DBEdit;
    DBEdit_DiasDataRomaneio->setObjectName(QStringLiteral("DBEdit_DiasDataRomaneio"));
    DBEdit_DiasDataRomaneio->setDataSource(&t, QStringLiteral("DIAS_DATA_ROMANEIO"));
    DBEdit_DiasDataRomaneio->setFixedWidth(50);
    // The days start disabled; DBCHK_LimitarDiasClick is what enables them, once the limit is
    // ticked and the editor is not read-only.
    DBEdit_DiasDataRomaneio->setEnabled(false);
    framework::markWrites(DBEdit_DiasDataRomaneio);
    limitLine->addWidget(DBCHK_LimitarDias);
    limitLine->addWidget(DBEdit_DiasDataRomaneio);
    limitLine->addWidget(new QLabel(QStringLiteral("Dias")));
    limitLine->addStretch(1);
    left->addLayout(limitLine);
    left->addStretch(1);
    columns->addLayout(left, 1);

    // Right: the ten switches.
    auto* checks = new QVBoxLayout;
    // Each string is a column name handed to plain together with the main row. The order here is
    // the order on screen, from top to bottom.
    for (const char* column :
         {"PEDIDO_TROCA_ROMANEIO", "UTILIZA_PESO_MINIMO", "UTILIZA_CUSTO_TABELA",
          "EXIBE_OBS_DO_CLIENTE_PEDIDO", "DESCONTO_ABATIMENTO_BOLETO", "ATUALIZA_PRECO_MARGEM_COMISSAO",
          "BLOQUEIO_TABELA_PRECO", "UTILIZA_CONTA_CORRENTE_ACORDO", "OBRIGA_INF_HORARIO_RECEBIMENTO",
          "ATIVA_CONTROLE_LOG_ETIQUETA"})
        checks->addWidget(plain(t, column));
    checks->addStretch(1);
    columns->addLayout(checks, 1);
    pageLayout(PageControl1, "TS_ParametrosGerais")->addWidget(upper);

    // "Transferência".
    auto* transfer = new QWidget;
    transfer->setObjectName(QStringLiteral("Panel_Transferencia"));
    auto* transferForm = new QFormLayout(transfer);
    DBEdit_CategoriaTransferencia = new framework::CodeLookupField(t, lookupNamed(kLookups, "DBEdit57"));
    transferForm->addRow(QStringLiteral("Categoria Saída"), DBEdit_CategoriaTransferencia);
    transferForm->addRow(QStringLiteral("Categoria Entrada"),
                         new framework::CodeLookupField(t, lookupNamed(kLookups, "DBEdit10")));
    transferForm->addRow(QStringLiteral("Transportadora "),
                         new framework::CodeLookupField(t, lookupNamed(kLookups, "DBEdit16")));
    pageLayout(PageControl1, "TS_Transferencia")->addWidget(transfer);
    pageLayout(PageControl1, "TS_Transferencia")->addStretch(1);

    // "Pré-Cadastro de Cliente".
    QLayout* preCadastro = pageLayout(PageControl1, "TS_PreCadastroCliente");
    preCadastro->addWidget(plain(t, "OBRIG_INF_ADIC_PRE_CADASTRO"));
    preCadastro->addWidget(plain(t, "OBRIGA_EMAIL_PRECADASTRO"));
    // The variable is a plain QLayout, which has no addStretch. The static cast is unchecked and
    // relies on the page having a QVBoxLayout.
    static_cast<QVBoxLayout*>(preCadastro)->addStretch(1);

    // "Permissões": three lists sharing the height of the bottom tabs.
    auto* permissions = pageLayout(PageControl1, "TS_PermissoesGerais");
    for (const PermissionList& p : kPermissionLists) {
        // The child set is dereferenced here, so each set named in kPermissionLists must exist
        // before the page is built.
        db::RecordSet& rs = *childSet(QString::fromLatin1(p.set));
        auto* box = new QGroupBox(QString::fromUtf8(p.box));
        // mid(6) drops the six letters of "DBGrid": "DBGridRemocaoPedido" gives
        // "GB_RemocaoPedido". A new list therefore needs a grid name with that prefix, or its box
        // name comes out cut in the wrong place.
        box->setObjectName(QStringLiteral("GB_") + QString::fromLatin1(p.grid).mid(6));
        editor::ChildListPanel panel =
            editor::makeChildListPanel(rs, {{QStringLiteral("USUARIO"), QStringLiteral("Usuário")}},
                                       QString::fromLatin1(p.grid), p.add, p.remove);
        (new QVBoxLayout(box))->addWidget(panel.widget);
        // The stretch factor of 1 is the same for both boxes, so neither is favoured when the page
        // grows.
        permissions->addWidget(box, 1);
        // This points into the constant array, not at a loop copy, so it is still valid when a
        // button is clicked long after the loop has ended.
        const PermissionList* list = &p;
        connect(panel.add, &QToolButton::clicked, this, [this, list] {
            framework::guarded(this, [this, list] {
                // The names are compared by content. Whatever is not the first set falls to the
                // other handler, so a third entry in kPermissionLists needs its own branch here
                // and in the removal below; otherwise its buttons would act on the order-removal
                // list.
                if (QLatin1String(list->set) == QLatin1String("Q_CancelamentoRomaneio"))
                    B_AddUserCancelRomaneioClick();
                else
                    btnAddUsuarioRecep();
            });
        });
        // Removal runs inside guarded as the adding does; a declined question leaves
        // deleteListUser through framework::Abort.
        connect(panel.remove, &QToolButton::clicked, this, [this, list] {
            framework::guarded(this, [this, list] {
                if (QLatin1String(list->set) == QLatin1String("Q_CancelamentoRomaneio"))
                    B_ExcluiUserCancelRomaneioClick();
                else
                    B_ExcluiUserRemovePedidoClick();
            });
        });
    }

    // The agents' permissions go into the same page layout, after the two boxes built by the loop.
    buildPermissoesAgentes(permissions);

    // Set last, once the check box and the days edit both exist, because the handler dereferences
    // both.
    DBCHK_LimitarDias->setRule([this] { DBCHK_LimitarDiasClick(); });
}

// Sets only whether the days can be edited, and writes nothing to the row. Ticked in an editable
// editor enables them; ticked in read-only mode, or unticked in either mode, disables them.
void TF_ParametrosVendaDetalhe::DBCHK_LimitarDiasClick() {
    // The days are kept either way; the save asks for them only while the limit is on.
    DBEdit_DiasDataRomaneio->setEnabled(DBCHK_LimitarDias->isChecked() && !isReadOnlyMode());
}

// Grants a permission to one user picked from a search. The search leaves out users who already
// have the permission in the row's company, so an existing grant is not offered again. The caller
// must pass a set and a search text that belong together, since nothing here checks that they
// match.
void TF_ParametrosVendaDetalhe::addListUser(const QString& set, const QString& searchHead) {
    const QVariant user = editor::searchForList(
        searchHead + framework::companyLiteral(MainTable->value(kCompany)) + QStringLiteral(")"), 1, 1, 1);
    // Without a picked user the method ends here: no row is added and the set is not reopened.
    if (user.isNull())
        return;
    db::RecordSet& rs = *childSet(set);
    // Only the user name is filled in by this callback. It holds user by reference, so it is meant
    // to run within this call and must not be kept for later.
    editor::addRowAtOnce(
        rs, [&user](db::RecordSet& r) { r.setValue(QStringLiteral("USUARIO"), user.toString()); });
    // Reopened after the insert, so that the list is read again for the company.
    reopenWithCompany(set);
}

// Deletes the row the list currently stands on, after a question. idColumn does not choose the
// row; it only tells whether the current one has an identifier.
void TF_ParametrosVendaDetalhe::deleteListUser(const QString& set, const QString& idColumn,
                                               const QString& question, host::MessageKind kind) {
    db::RecordSet& rs = *childSet(set);
    // The open test comes first, so the other two are not asked of a closed set. A closed or empty
    // list, or a row without an identifier, ends quietly with no question shown.
    if (!rs.isOpen() || rs.isEmpty() || rs.isNull(idColumn))
        return;
    // Any answer other than Yes leaves through Abort, so neither the deletion nor the reopening
    // below takes place.
    if (host::showMessage(kind, QString(), question, host::MessageButtons::YesNo) != host::MessageAnswer::Yes)
        framework::Abort();
    db::deleteCurrentRecord(rs);
    reopenWithCompany(set);
}

// The set name and index 0 must describe the same entry of kPermissionLists; a mismatch would
// search by one permission's rules and add the user to the other's list.
void TF_ParametrosVendaDetalhe::B_AddUserCancelRomaneioClick() {
    addListUser(QStringLiteral("Q_CancelamentoRomaneio"), QString::fromUtf8(kPermissionLists[0].searchHead));
}

// Works as the handler above, with index 1, so the users left out are those who may already remove
// orders in this company.
void TF_ParametrosVendaDetalhe::btnAddUsuarioRecep() {
    addListUser(QStringLiteral("Q_RemocaoPedido"), QString::fromUtf8(kPermissionLists[1].searchHead));
}

// The identifier column must belong to the set named beside it, because deleteListUser tests it
// for null on that set's current row.
void TF_ParametrosVendaDetalhe::B_ExcluiUserCancelRomaneioClick() {
    deleteListUser(QStringLiteral("Q_CancelamentoRomaneio"), QStringLiteral("ID_PERMISSAO_CANCELAR_ROMANEIO"),
                   QStringLiteral("Deseja excluir registro?"), host::MessageKind::Warning);
}

// The same question and warning style as for the other list; only the set and its identifier
// column differ.
void TF_ParametrosVendaDetalhe::B_ExcluiUserRemovePedidoClick() {
    deleteListUser(QStringLiteral("Q_RemocaoPedido"), QStringLiteral("ID_PERMISSAO_REMOV_PEDIDO_ROM"),
                   QStringLiteral("Deseja excluir registro?"), host::MessageKind::Warning);
}
