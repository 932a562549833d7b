// "Frete" through the real editor: its controls, the code lookups of freight bills, CT-e and the
// closing of sales freight, the CT-e switch, the delivery fee by sector, the forecast check, the
// captions that follow the chart of accounts and a reader's locked controls.
#include "editor/EditorTabs.h"
#include "editor/TF_ParametrosVendaDetalhe.h"
#include "framework/BoundWidgets.h"
#include "framework/CodeLookupField.h"
#include "framework/SearchPicker.h"
#include "parametros/ParametrosCatalog.h"
#include "support/EditorActions.h"
#include "support/EditorFixture.h"
#include "support/ScriptedEditor.h"
#include "support/ScriptedMessages.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using pvtest::clickOn;
using pvtest::typeAndLeave;

namespace {

// Finds an edit by its object name. Tests that could be given a wrong name check the result before
// using it.
QLineEdit* codeEdit(QWidget& e, const QString& name) {
    return pvtest::findNamed<QLineEdit>(e, name);
}

// Leads from the inner line edit to the lookup field around it, through which tests reach the
// search button and the description. The result is used unchecked, so the name must be that of a
// code edit.
framework::CodeLookupField* field(QWidget& e, const QString& name) {
    return framework::CodeLookupField::owning(codeEdit(e, name));
}

// Compares the background with the one the application gives to widgets of this class. It is how
// the tests tell an edit that is open from one that is greyed, apart from its enabled or read-only
// state.
bool windowColoured(const QLineEdit* edit) {
    return edit->palette().color(QPalette::Base) == QApplication::palette(edit).color(QPalette::Base);
}

// The outer page and the pages of its inner tab sets. Two tests rely on it: one looks for leftover
// plain controls, the other picks the lookup fields that a reader must find locked. A page missing
// here is passed over by both.
const char* const kPages[] = {"TS_Frete",        "TS_EntradasCtrc",        "TS_TitulosPagar",
                              "TS_NotasEntrada", "TS_SaidasCtrc",          "TS_TituloReceber",
                              "TS_NotasSaida",   "TS_ObservacaoFrete",     "TS_Cte",
                              "TS_NaturezaCtrc", "TS_NaturezaNotaEntrada", "TS_FechamentoFreteVenda"};

} // namespace

// The tests follow one pattern: store switches with setParameters, start a message recorder, open
// the editor on "Frete", type a code and leave the edit, then look at the row, the messages and
// the focus. Leaving matters because the codes are checked on exit.
class TestTabFrete : public QObject {
    Q_OBJECT
    std::unique_ptr<pvtest::EditorFixture> m_f;

    // Opens with the freight page already chosen, so its controls can be clicked and focused
    // without a change of the outer tab. Only the reader's test opens its editor another way.
    std::unique_ptr<TF_ParametrosVendaDetalhe> openEditor(int company) {
        return m_f->openActiveEditor(company, QStringLiteral("TS_Frete"));
    }
    // Runs a query through the fixture, for expected values that belong to the demo data and not
    // to this test.
    QVariant scalar(const QString& sql) { return m_f->scalar(sql); }

    // Rows every lookup test can count on, apart from the demo's.
    void addLookupRows() {
        // The rows come in pairs, one to accept and one to refuse. Entity 9901 is active and 9902
        // is not, and supplier, agent and carrier rows point at both; 9903 is active, but its
        // carrier issues no transport bills. Expense 901 is a credit and 902 a debit. Codes and
        // keys differ on purpose: entity key 9901 has code 99001 and expense key 9901 has code
        // 901, so a test notices when one is stored for the other.
        for (
            const char* sql : {
                "INSERT INTO VORDA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ATIVA) VALUES "
                "(9901, 99001, 'Transportes Ativos Teste', 1)",
                "INSERT INTO VORDA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ATIVA) VALUES "
                "(9902, 99002, 'Transportes Inativos Teste', 0)",
                "INSERT INTO VORDA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ATIVA) VALUES "
                "(9903, 99003, 'Entidade Sem Transporte', 1)",
                "INSERT INTO VORDA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE, "
                "GERAR_CONHECIMENTO_TRANSPORTE) VALUES (9601, 'Transportes Ativos Teste', 9901, 1)",
                "INSERT INTO VORDA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE, "
                "GERAR_CONHECIMENTO_TRANSPORTE) VALUES (9602, 'Transportes Inativos Teste', 9902, 1)",
                "INSERT INTO VORDA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE, "
                "GERAR_CONHECIMENTO_TRANSPORTE) VALUES (9603, 'Entidade Sem Transporte', 9903, 0)",
                "INSERT INTO VORDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE) VALUES "
                "(9801, 'Fornecedor Ativo Teste', 9901)",
                "INSERT INTO VORDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE) VALUES "
                "(9802, 'Fornecedor Inativo Teste', 9902)",
                "INSERT INTO VORDA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, RAZAO_SOCIAL, ID_ENTIDADE) "
                "VALUES "
                "(9701, 'Agente Ativo Teste', 9901)",
                "INSERT INTO VORDA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, RAZAO_SOCIAL, ID_ENTIDADE) "
                "VALUES "
                "(9702, 'Agente Inativo Teste', 9902)",
                "INSERT INTO VORDA_FRO.TIPO_DESPESA (SEQUENCIAL_TIPO_DESPESA, CODIGO_DESPESA, DESCRICAO, "
                "TIPO_DESPESA) VALUES (9901, 901, 'Descarga Crédito Teste', 'C')",
                "INSERT INTO VORDA_FRO.TIPO_DESPESA (SEQUENCIAL_TIPO_DESPESA, CODIGO_DESPESA, DESCRICAO, "
                "TIPO_DESPESA) VALUES (9902, 902, 'Multa Débito Teste', 'D')",
                "INSERT INTO VORDA.AUTO_TEXTO (ID_AUTO_TEXTO, NOME, ASSUNTO, ID_PROCESSO_NOTIFICACAO) VALUES "
                "(9905, 'Fechamento Logística Teste', 'Frete', 5)",
                "INSERT INTO VORDA.AUTO_TEXTO (ID_AUTO_TEXTO, NOME, ASSUNTO, ID_PROCESSO_NOTIFICACAO) VALUES "
                "(9907, 'Outro Processo Teste', 'Outro', 7)",
                "INSERT INTO VORDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, "
                "ATIVA) "
                "VALUES (9101, 'Entrada Frete Teste', 1)",
                "INSERT INTO VORDA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, "
                "CAMPO_MODIFICACAO) VALUES (9501, 'Desconto Teste', 'D')",
                "INSERT INTO VORDA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, "
                "CAMPO_MODIFICACAO) VALUES (9502, 'Vencimento Teste', 'V')",
                "INSERT INTO VORDA_FRO.CATEGORIA_VIAGEM (ID_CATEGORIA_VIAGEM, CODIGO, DESCRICAO) VALUES "
                "(9301, 'VG9', 'Viagem Teste')",
                "INSERT INTO VORDA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO) "
                "VALUES (9201, 'Empenho Frete Teste', 1, 1)",
                "INSERT INTO VORDA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) "
                "VALUES "
                "(9401, 'Saída Ativa Teste', 1)",
                "INSERT INTO VORDA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) "
                "VALUES "
                "(9402, 'Saída Inativa Teste', 0)",
                "INSERT INTO VORDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME) VALUES "
                "(9351, 'Frete Teste Dentro')",
            })
            m_f->exec(QString::fromUtf8(sql));
    }

private slots:
    // The fixture comes first because the rows are inserted through it. This runs again for each
    // data row, so the lookup rows are there for each of them.
    void init() {
        m_f = std::make_unique<pvtest::EditorFixture>();
        addLookupRows();
    }
    void cleanup() { m_f.reset(); }

    // Checks that the designed controls exist, that none of the plain ones is left beside them,
    // and how the parts of the page are stacked.
    void designedControlsReplaceTheStandIns() {
        auto e = openEditor(1);
        // Looked up by object name, and the name is the failure text, so a renamed control is
        // reported directly.
        for (const char* name : {"edtEmpenhoFrete",
                                 "edtEmpresaLocal",
                                 "edtEspNotaFrete",
                                 "edtSerieNotaFrete",
                                 "edtCategoriaFreteVenda",
                                 "edtCategoriaFreteTransf",
                                 "edtFornecedorFrete",
                                 "edtFornecedorTituloFrete",
                                 "edtFornecedorImportFrete",
                                 "edtObservacaoNotaFrete",
                                 "chkGerarReceberTerceiro",
                                 "edtEmpresaLocalReceber",
                                 "edtIndiceTituloFrete",
                                 "edtEmpenhoReceberDe",
                                 "edtEmpenhoReceberFe",
                                 "edtObjetoCustoReceber",
                                 "edtEspCobrancaFrete",
                                 "edtAgenteReceberFrete",
                                 "edtEspTituloFrete",
                                 "chkIcmsPagoTomador",
                                 "chkCreditaIcmsFrete",
                                 "edtCategoriaFreteSaida",
                                 "edtObservacaoCtrc",
                                 "DBCheckBox57",
                                 "GroupBox25",
                                 "edtVersaoProcessoCte",
                                 "edtVersaoLayoutCte",
                                 "edtModeloCte",
                                 "rgIdentificacaoAmbienteCte",
                                 "chkImprimeDacteConferencia",
                                 "gbSerieFreteCte",
                                 "edtSerieCte",
                                 "chkObrigatorioMotoristaCte",
                                 "chkObrigatorioVeiculoCte",
                                 "edtEmitente",
                                 "edtInstrucaoCobranca",
                                 "chkControlaCtrcEmpresa",
                                 "edtCfopFreteDe",
                                 "edtCfopFreteFe",
                                 "edtCfopNotaFreteDe",
                                 "edtCfopNotaFreteFe",
                                 "chkFreteRpa",
                                 "chkPesoBrutoNotaFrete",
                                 "chkValidaCanhotoFrete",
                                 "edtCategoriaViagem",
                                 "edtDespesaMonitoramento",
                                 "edtDespesaDescarga",
                                 "ckbCalcularTaxaEntregaSetor",
                                 "edtDespesaTaxaEntrega",
                                 "edtAutoTextoEmail",
                                 "CkB_ValidarFretePrevRealizado",
                                 "edtCategoriaEntradaFrete",
                                 "edtTipoDespesaComplemento",
                                 "CkB_AprovarFreteDivergente",
                                 "lblNotaFretePrevisto",
                                 "Label_EMPENHO_FRETE",
                                 "Label_EMPENHO_RECEBER_DE_FRETE",
                                 "Label_EMPENHO_RECEBER_FE_FRETE"})
            QVERIFY2(pvtest::findNamed(*e, QString::fromLatin1(name)), name);
        // The "Catalogue_" prefix marks the plain controls that the designed ones take the place
        // of. One left on a page would mean a setting with two controls.
        for (const char* page : kPages)
            for (auto* w : editor::EditorTabs::page(e->PageControl1, QString::fromLatin1(page))
                               ->findChildren<QWidget*>())
                QVERIFY2(!w->objectName().startsWith(QLatin1String("Catalogue_")),
                         qPrintable(w->objectName()));
        // The first tab set is framed as "Frete CTRC"; the per-company box sits between the two sets.
        auto* frete = pvtest::findNamed<QTabWidget>(*e, QStringLiteral("PC_Frete"));
        // Climbs from the tab set through its parents to the nearest group box. Without one the
        // climb ends at the window with frame still null, which the check after the loop reports.
        QGroupBox* frame = nullptr;
        for (QWidget* w = frete; w && !frame; w = w->parentWidget())
            frame = qobject_cast<QGroupBox*>(w);
        QVERIFY(frame);
        QCOMPARE(frame->title(), QStringLiteral("Frete CTRC"));
        // Positions are measured below, so the tab set is brought into view and the layout gets
        // its events first.
        editor::EditorTabs::reveal(frete);
        QApplication::processEvents();
        auto* perCompany = pvtest::findNamed<QWidget>(*e, QStringLiteral("chkControlaCtrcEmpresa"));
        auto* natures = pvtest::findNamed<QTabWidget>(*e, QStringLiteral("PC_FreteNatureza"));
        // The three widgets have different parents, so their tops are taken in the coordinates of
        // the window to be comparable.
        const auto top = [](QWidget* w) { return w->mapTo(w->window(), QPoint(0, 0)).y(); };
        // Bottom of one against top of the next. With the frame at 40 and 300 high, the
        // per-company box must start at 340 or lower, and the second tab set below that box.
        QVERIFY(top(frame) + frame->height() <= top(perCompany));
        QVERIFY(top(perCompany) + perCompany->height() <= top(natures));
        // The environment radio stores 1 and 2.
        auto* ambiente =
            pvtest::findNamed<framework::DBRadioGroup>(*e, QStringLiteral("rgIdentificacaoAmbienteCte"));
        // Fixes the order of the buttons: the first is the one for production, the second the one
        // for testing.
        QCOMPARE(ambiente->button(0)->text(), QStringLiteral("1 - Produção"));
        QCOMPARE(ambiente->button(1)->text(), QStringLiteral("2 - Homologação"));
    }

    // What a refused setting's step focuses: every setting of the tab is on its designed control.
    void everySettingOfTheTabIsFocusedOnItsDesignedControl() {
        // The three switches are on because the controls they govern are locked otherwise and
        // could not take the focus.
        m_f->setParameters(
            QStringLiteral("UTILIZA_CTE = 1, TAXA_ENTREGA_SETOR = 1, VALIDAR_FRETE_PREV_REALIZADO = 1"));
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        QStringList seen;
        // Goes through the stored columns of the whole editor; the tab name decides which of them
        // belong here.
        for (const parametros::StoredColumn& c : parametros::ParametrosCatalog::instance().stored()) {
            // Takes the tab itself and its inner pages, written as "Frete ›" and a name. Testing
            // for the separator as well keeps out another tab whose name merely starts with the
            // same word.
            if (c.tab != QLatin1String("Frete") && !c.tab.startsWith(QStringLiteral("Frete ›")))
                continue;
            // Back to the first page before each setting. Otherwise the page opened for the
            // setting before could make the next control visible and hide a missing change of
            // page.
            e->PageControl1->setCurrentIndex(0);
            // The call under test: it has to find the control, open its pages and hand it back.
            QWidget* control = e->focusBoundControl(c.name);
            QVERIFY2(control, qPrintable(c.name));
            QVERIFY2(!control->objectName().startsWith(QLatin1String("Catalogue_")), qPrintable(c.name));
            QVERIFY2(control->isVisible(), qPrintable(c.name));
            // Moving the focus on makes the code edits run their exit checks, which must not
            // complain here. The recorder is never cleared, so the first setting to cause a
            // message is the one named.
            QVERIFY2(messages->shown.isEmpty(),
                     qPrintable(c.name + QLatin1Char(' ') + messages->shown.value(0).text));
            seen << c.name;
        }
        // The loop would pass without having tested anything if no tab name matched. These columns
        // must have gone through it.
        for (const char* column :
             {"CONTROLA_CTRC_EMPRESA", "EMITENTE_ID_ENTIDADE", "ID_CATEGORIA_VIAGEM",
              "SEQUENCIAL_TIPO_DESPESA", "SEQUENCIAL_TIPO_DESPESA_DESCAR", "DESPESA_TAXA_ENTREGA",
              "TIPO_DESPESA_COMPLEMENTO", "OBSERVACAO_CTRC", "APROVAR_FRETE_DIVERGENTE"})
            QVERIFY2(seen.contains(QString::fromLatin1(column)), column);
    }

    // The save's forecast check focuses the entry category on "Fechamento Frete de Venda".
    void forecastValidationFocusesTheEntryCategory() {
        // The check switched on and its category empty: the pair that the save refuses.
        m_f->setParameters(
            QStringLiteral("VALIDAR_FRETE_PREV_REALIZADO = 1, CATEGORIA_ENTRADA_FRETE = NULL"));
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        e->B_Grava->click();
        QVERIFY(!messages->shown.isEmpty());
        // Only the last message is compared, so the save may have shown others before it.
        QCOMPARE(
            messages->shown.last().text,
            QStringLiteral("ATENÇÃO! É obrigatório informar a Categoria de Entrada. Por favor verifique."));
        QVERIFY(e->isVisible());
        // The focus has to be in the edit itself. As it sits in an inner tab set, both the outer
        // and the inner page must be the right ones, which the lines below check.
        QCOMPARE(QApplication::focusWidget(), codeEdit(*e, QStringLiteral("edtCategoriaEntradaFrete")));
        QCOMPARE(e->PageControl1->currentWidget()->objectName(), QStringLiteral("TS_Frete"));
        auto* natures = pvtest::findNamed<QTabWidget>(*e, QStringLiteral("PC_FreteNatureza"));
        QCOMPARE(natures->currentWidget()->objectName(), QStringLiteral("TS_FechamentoFreteVenda"));
    }

    void lookupsSearchWithTheirStatements_data() {
        // "defaultOperator" is the number the search is opened with; "movesFocus" tells whether
        // the click on the button leaves the focus in the code edit.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("defaultOperator");
        QTest::addColumn<bool>("movesFocus");
        // Names for the three operator numbers used in the table below.
        const int iniciado = 1, finalizado = 2, contendo = 3;
        // Shared by three rows, the freight commitment and the two for inside and outside the
        // state. Their default operators differ, so only the statement is common.
        const QString empenho = QStringLiteral("select /*PRG#4512*/ codigo_empenho \"Código\", descricao "
                                               "\"Descrição\" from VORDA_ger.empenho where "
                                               "ativo = 1 and tipo_empenho_financeiro = 1 ");
        const QString empresa = QStringLiteral("select /*PRG#4512*/ codigo_empresa \"Código\", Razao_social "
                                               "\"Razão Social\" from vorda_fis.empresa ");
        // Used for the sales and the transfer category. The entry category of the forecast check
        // reads the same table with a statement of its own, further down.
        const QString categoriaEntrada =
            QStringLiteral("SELECT /*PRG#4512*/ c.sequencial_categoria_entrada \"Código\", c.descricao "
                           "\"Categoria\" FROM vorda_mat.categoria_nota_entrada c where c.ativa = 1");
        // Starts after the leading select and its comment, which the two rows using it put in
        // front. The freight supplier is written out because its statement has a lower-case alias,
        // "f.codigo_fornecedor", and the comparison is by case.
        const QString fornecedor = QStringLiteral(
            " F.codigo_fornecedor \"Código\", F.Razao_social \"Fornecedor\" from VORDA_mat.fornecedor F, "
            "vorda_ven.v_entidade e where F.id_entidade = e.id_entidade ");
        // Common to the four nature codes, for bills and invoices, each inside and outside the
        // state.
        const QString natureza =
            QStringLiteral("select codigo_natureza_operacao \"Código\", nome \"Natureza "
                           "Operação\"   from vorda_mat.natureza_operacao  ORDER BY nome");
        // Offers only expenses of type 'C', the same condition that creditExpenses checks when a
        // code is typed. Two fields use it.
        const QString credito =
            QStringLiteral("SELECT codigo_despesa \"Código\",        descricao \"Descrição\"      FROM "
                           "vorda_fro.tipo_despesa    "
                           "WHERE tipo_despesa = 'C'     ORDER BY codigo_despesa         ");
        QTest::newRow("commitment") << "edtEmpenhoFrete" << empenho << finalizado << true;
        QTest::newRow("local company, payables") << "edtEmpresaLocal" << empresa << finalizado << true;
        QTest::newRow("sales category") << "edtCategoriaFreteVenda" << categoriaEntrada << finalizado << true;
        QTest::newRow("transfer category")
            << "edtCategoriaFreteTransf" << categoriaEntrada << finalizado << true;
        QTest::newRow("freight supplier")
            << "edtFornecedorFrete"
            << "select /*PRG#4512*/ f.codigo_fornecedor \"Código\", f.Razao_social \"Fornecedor\" from "
               "VORDA_mat.fornecedor F, vorda_ven.v_entidade e where F.id_entidade = e.id_entidade "
            << finalizado << true;
        QTest::newRow("title supplier")
            << "edtFornecedorTituloFrete" << QStringLiteral("select /*PRG#4512*/") + fornecedor << finalizado
            << true;
        QTest::newRow("import supplier")
            << "edtFornecedorImportFrete" << QStringLiteral("select /*PRG#4512*/") + fornecedor << finalizado
            << true;
        QTest::newRow("local company, receivables")
            << "edtEmpresaLocalReceber" << empresa << finalizado << true;
        QTest::newRow("currency")
            << "edtIndiceTituloFrete"
            << "select /*PRG#4512*/ codigo_indice \"Código\", descricao \"Descrição\" from VORDA_FIN.INDICE "
            << iniciado << true;
        QTest::newRow("commitment inside the state") << "edtEmpenhoReceberDe" << empenho << iniciado << true;
        QTest::newRow("commitment outside the state") << "edtEmpenhoReceberFe" << empenho << iniciado << true;
        QTest::newRow("cost object") << "edtObjetoCustoReceber"
                                     << "select /*PRG#4512*/ codigo_objeto_custo \"Código\", descricao "
                                        "\"Descrição\" from VORDA_ger.objeto_custo where ativo = 1 "
                                     << iniciado << true;
        QTest::newRow("collection kind") << "edtEspCobrancaFrete"
                                         << "select /*PRG#4512*/ id_especie_cobranca \"Código\", descricao "
                                            "\"Descrição\" from VORDA_FIN.ESPECIE_COBRANCA "
                                         << iniciado << true;
        QTest::newRow("agent")
            << "edtAgenteReceberFrete"
            << "select /*PRG#4512*/ R.codigo_representante \"Código\", R.razao_social "
               "\"Descrição\" from VORDA_FIN.REPRESENTANTE R, vorda_ven.v_entidade e where "
               "R.id_entidade = e.id_entidade "
            << iniciado << true;
        // The one title statement with three columns. The code is still taken from the first and
        // the search still starts on the second.
        QTest::newRow("title kind")
            << "edtEspTituloFrete"
            << "select /*PRG#4512*/ sequencial_especie_titulo \"Código\", descricao "
               "\"Descrição\", codigo_especie \"Espécie\" from VORDA_FIN.ESPECIE_TITULO "
            << iniciado << true;
        // The outbound category comes from the order categories, not from the inbound ones used by
        // its neighbours.
        QTest::newRow("outbound category")
            << "edtCategoriaFreteSaida"
            << "SELECT /*PRG#4512*/ c.sequencial_categoria_pedido \"Código\", c.descricao \"Categoria\" FROM "
               "vorda_ven.categoria_pedido c where c.ativa = 1"
            << finalizado << true;
        // Joins the entities with their carriers and keeps those that issue transport bills. The
        // issuer test relies on the same condition, where code 99003 isn't found.
        QTest::newRow("issuer")
            << "edtEmitente"
            << "SELECT /*PRG# 4512*/ E.CODIGO_ENTIDADE \"Código\",          E.NOME \"Razão Social\",         "
               " "
               "                   E.CPF_CNPJ \"CNPJ\",                                 E.FANTASIA \"Nome "
               "Fantasia\"                    FROM VORDA_VEN.V_ENTIDADE E                              "
               ",VORDA_VEN.TRANSPORTADORA TR                  WHERE E.ID_ENTIDADE = TR.ID_ENTIDADE          "
               "       AND TR.GERAR_CONHECIMENTO_TRANSPORTE = 1         ORDER BY E.NOME ASC                  "
               " "
               "            "
            << contendo << true;
        // The only row that expects the focus to be elsewhere after the search.
        QTest::newRow("collection instruction")
            << "edtInstrucaoCobranca"
            << "select codigo_instrucao_cobranca \"Código\", descricao \"Descrição\"   from "
               "vorda_fin.instrucao_cobranca   where tipo_complemento = 'D'    and campo_modificacao = 'D'   "
               " and "
               "atualiza_titulo = 1  order by codigo_instrucao_cobranca DESC"
            << contendo << false;
        QTest::newRow("bill nature inside") << "edtCfopFreteDe" << natureza << iniciado << true;
        QTest::newRow("bill nature outside") << "edtCfopFreteFe" << natureza << iniciado << true;
        QTest::newRow("invoice nature inside") << "edtCfopNotaFreteDe" << natureza << iniciado << true;
        QTest::newRow("invoice nature outside") << "edtCfopNotaFreteFe" << natureza << iniciado << true;
        QTest::newRow("trip category") << "edtCategoriaViagem"
                                       << "SELECT /*PRG#4512*/ codigo \"Código\", descricao \"Categoria\" "
                                          "FROM vorda_fro.categoria_viagem"
                                       << finalizado << true;
        // No condition on the type, unlike the credit expenses below, which is why
        // monitoringExpense can accept the debit code 902.
        QTest::newRow("monitoring expense") << "edtDespesaMonitoramento"
                                            << "SELECT /*PRG#4512*/ codigo_despesa \"Código\", descricao "
                                               "\"Descrição\" FROM vorda_fro.tipo_despesa"
                                            << finalizado << true;
        QTest::newRow("unloading expense") << "edtDespesaDescarga" << credito << finalizado << true;
        QTest::newRow("delivery-fee expense") << "edtDespesaTaxaEntrega" << credito << finalizado << true;
        // Restricted to process 5, the one that autoTextOfLogistics accepts for a typed code.
        QTest::newRow("auto text") << "edtAutoTextoEmail"
                                   << "SELECT /*PRG #4087*/ ATXT.ID_AUTO_TEXTO \"Código\",        ATXT.NOME  "
                                      "\"Descrição\",           "
                                      "                ATXT.ASSUNTO \"Assunto\"                       FROM "
                                      "VORDA.AUTO_TEXTO ATXT         "
                                      "              WHERE ATXT.ID_PROCESSO_NOTIFICACAO = 5            ORDER "
                                      "BY ATXT.ID_AUTO_TEXTO ASC "
                                      "                 "
                                   << iniciado << true;
        QTest::newRow("entry category")
            << "edtCategoriaEntradaFrete"
            << "SELECT Sequencial_Categoria_Entrada \"Código\"   ,   Descricao \"Descrição\"   FROM "
               "vorda_mat.Categoria_Nota_Entrada  WHERE ativa = 1  ORDER BY Descricao"
            << finalizado << true;
        // Lists credit and debit types alike, in line with forecastCodes, where the debit code 902
        // is accepted.
        QTest::newRow("complement expense") << "edtTipoDespesaComplemento"
                                            << "SELECT codigo_despesa \"Código\",        descricao "
                                               "\"Descrição\"      FROM vorda_fro.tipo_despesa   "
                                               "ORDER BY codigo_despesa         "
                                            << finalizado << true;
    }
    // Opens a search by its button, cancels it at once and compares what the search was asked to
    // do. No row of the database is needed for the result.
    void lookupsSearchWithTheirStatements() {
        QFETCH(QString, edit);
        QFETCH(QString, sql);
        QFETCH(int, defaultOperator);
        QFETCH(bool, movesFocus);
        // Opens the delivery-fee expense and the two forecast codes, whose buttons are disabled
        // otherwise. The CT-e switch can be left alone because the issuer and the instruction are
        // enabled either way.
        m_f->setParameters(QStringLiteral("TAXA_ENTREGA_SETOR = 1, VALIDAR_FRETE_PREV_REALIZADO = 1"));
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        QLineEdit* code = codeEdit(*e, edit);
        QVERIFY(code);
        // Kept to compare with after the cancelled search, since the edit may already show a
        // stored code.
        const QString before = code->text();
        framework::ScriptedSearch search;
        search.cancel();
        // A search button carries the name of its edit with "_Pesquisa" added.
        clickOn(*e, edit + QStringLiteral("_Pesquisa"));
        QCOMPARE(search.searches().size(), 1);
        QCOMPARE(search.searches()[0].sql, sql);
        // The same for each data row: every statement selects the code first and its name or
        // description second, and the search returns field 1 and starts on field 2.
        QCOMPARE(search.searches()[0].resultField, 1);
        QCOMPARE(search.searches()[0].defaultOperator, defaultOperator);
        QCOMPARE(search.searches()[0].defaultField, 2);
        QCOMPARE(code->hasFocus(), movesFocus);
        // A cancelled search changes nothing.
        QCOMPARE(code->text(), before);
        // The focus has moved between button and edit, and none of the exit checks may have spoken
        // for an unchanged code.
        QVERIFY(messages->shown.isEmpty());
    }

    // F3 in a code edit opens its search; the CT-e series is a plain number.
    void f3OpensTheSearchOfCodesOnly() {
        // The series edit belongs to the CT-e group and is disabled while the switch is off.
        m_f->setParameters(QStringLiteral("UTILIZA_CTE = 1"));
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        framework::ScriptedSearch search;
        search.cancel();
        QLineEdit* empenho = codeEdit(*e, QStringLiteral("edtEmpenhoFrete"));
        // Brings the page of the edit to the front first: a widget that is not visible doesn't
        // hold the keyboard focus.
        editor::EditorTabs::reveal(empenho);
        empenho->setFocus();
        QTest::keyClick(empenho, Qt::Key_F3);
        QCOMPARE(search.searches().size(), 1);
        // The beginning is enough to recognise the commitment's search; the full statement is
        // compared in lookupsSearchWithTheirStatements.
        QVERIFY(search.searches()[0].sql.startsWith(QStringLiteral("select /*PRG#4512*/ codigo_empenho")));
        auto* serie = codeEdit(*e, QStringLiteral("edtSerieCte"));
        QVERIFY(serie);
        editor::EditorTabs::reveal(serie);
        QApplication::processEvents();
        serie->setFocus();
        const QString was = serie->text();
        QTest::keyClick(serie, Qt::Key_F3);
        // Searches are counted from the start of the test, so still 1 means that this second F3
        // opened none.
        QCOMPARE(search.searches().size(), 1);
        QCOMPARE(serie->text(), was);
        QVERIFY(messages->shown.isEmpty());
    }

    // The auto text's search acts only while its button is enabled; F3 of the other codes (the
    // issuer's runs its search directly) searches whatever the button shows.
    void searchesThatNeedTheirButton_data() {
        // "needsButton" tells whether F3 depends on the state of the search button.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("needsButton");
        QTest::newRow("issuer") << "edtEmitente" << false;
        QTest::newRow("auto text") << "edtAutoTextoEmail" << true;
        QTest::newRow("commitment") << "edtEmpenhoFrete" << false;
        QTest::newRow("unloading expense") << "edtDespesaDescarga" << false;
    }
    // Presses F3 twice in the same edit, first with the button disabled and then enabled, and
    // reads the running count of searches.
    void searchesThatNeedTheirButton() {
        QFETCH(QString, edit);
        QFETCH(bool, needsButton);
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        framework::CodeLookupField* f = field(*e, edit);
        editor::EditorTabs::reveal(f->edit());
        f->edit()->setFocus();
        // Only the button is switched off and the edit stays open, so the key still arrives and
        // the difference comes from the button alone.
        f->button()->setEnabled(false);
        framework::ScriptedSearch search;
        search.cancel();
        QTest::keyClick(f->edit(), Qt::Key_F3);
        // With the button off, the auto text opens no search and the others open one.
        QCOMPARE(search.searches().size(), needsButton ? 0 : 1);
        f->button()->setEnabled(true);
        QTest::keyClick(f->edit(), Qt::Key_F3);
        // The count goes on from the first key: 0 + 1 for the auto text, 1 + 1 for the others.
        QCOMPARE(search.searches().size(), needsButton ? 1 : 2);
        QVERIFY(messages->shown.isEmpty());
    }

    // A picked row fills the code and, through the exit, its description.
    void pickedCodeIsDescribed() {
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        framework::ScriptedSearch search;
        // The code of a row added in init, so its description is known below.
        search.pickValue(9201);
        clickOn(*e, QStringLiteral("edtEmpenhoFrete_Pesquisa"));
        // The pick is in the row without any typing or further key from the test.
        QCOMPARE(e->MainTable->asInteger(QStringLiteral("EMPENHO_FRETE")), 9201);
        QCOMPARE(e->MainTable->asString(QStringLiteral("DESC_EMPENHO_FRETE")),
                 QStringLiteral("Empenho Frete Teste"));
        QVERIFY(messages->shown.isEmpty());
    }

    // A numeric code edit takes digits only: nothing else reaches the row or any statement.
    void nonNumericCodesNeverReachTheRow_data() {
        // The codes chosen stand for different ways of checking: describe only, active entity,
        // issuer and credit expense.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("codeColumn");
        QTest::newRow("commitment") << "edtEmpenhoFrete"
                                    << "EMPENHO_FRETE";
        QTest::newRow("supplier") << "edtFornecedorFrete"
                                  << "FORNECEDOR_FRETE";
        QTest::newRow("issuer") << "edtEmitente"
                                << "CODIGO_EMITENTE";
        QTest::newRow("credit expense") << "edtDespesaDescarga"
                                        << "CODIGO_DESPESA_DESCARGA";
    }
    void nonNumericCodesNeverReachTheRow() {
        QFETCH(QString, edit);
        QFETCH(QString, codeColumn);
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        QLineEdit* code = codeEdit(*e, edit);
        // The edit drops everything but digits, so "1 or 1=1" leaves 1, 1 and 1, which reads as
        // 111.
        typeAndLeave(code, QStringLiteral("1 or 1=1"));
        QCOMPARE(code->text(), QStringLiteral("111"));
        // The row must hold the same digits as the edit. Compared as text, whatever type the
        // column has.
        QCOMPARE(e->MainTable->value(codeColumn).toString(), QStringLiteral("111"));
        framework::ScriptedSearch search;
        search.cancel();
        clickOn(*e, edit + QStringLiteral("_Pesquisa"));
        QCOMPARE(search.searches().size(), 1);
        // The search runs with its fixed statement: the code now in the edit must not turn up in
        // it.
        QVERIFY(!search.searches()[0].sql.contains(QStringLiteral("111")));
    }

    // Describe only: the description follows the code, an unknown code keeps it silently.
    void describingLookups_data() {
        // A null QVariant as description means that the column must end up null.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("descriptionColumn");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("description");
        QTest::newRow("commitment") << "edtEmpenhoFrete"
                                    << "DESC_EMPENHO_FRETE"
                                    << "9201" << QVariant(QStringLiteral("Empenho Frete Teste"));
        // 9299 is not among the commitments added in init, so it stands for an unknown code.
        QTest::newRow("commitment, unknown") << "edtEmpenhoFrete"
                                             << "DESC_EMPENHO_FRETE"
                                             << "9299" << QVariant();
        QTest::newRow("inbound category") << "edtCategoriaFreteVenda"
                                          << "DESC_CATEGORIA_FRETE_VENDA"
                                          << "9101" << QVariant(QStringLiteral("Entrada Frete Teste"));
        QTest::newRow("outbound category, active") << "edtCategoriaFreteSaida"
                                                   << "DESC_CATEGORIA_FRETE_SAIDA"
                                                   << "9401" << QVariant(QStringLiteral("Saída Ativa Teste"));
        // The category exists but is inactive. Here that counts as unknown: no message and no
        // description, unlike the suppliers and the agent, where an inactive entity is refused.
        QTest::newRow("outbound category, inactive") << "edtCategoriaFreteSaida"
                                                     << "DESC_CATEGORIA_FRETE_SAIDA"
                                                     << "9402" << QVariant();
        QTest::newRow("nature") << "edtCfopNotaFreteFe"
                                << "DESC_NATUREZA_FE_N"
                                << "9351" << QVariant(QStringLiteral("Frete Teste Dentro"));
        // Looked up by the code "VG9" and not by the key 9301 of the same row, so this edit takes
        // letters.
        QTest::newRow("trip category, by its text code") << "edtCategoriaViagem"
                                                         << "DESC_CATEGORIA_VIAGEM"
                                                         << "VG9" << QVariant(QStringLiteral("Viagem Teste"));
        // An emptied edit must take the old description with it.
        QTest::newRow("trip category, emptied") << "edtCategoriaViagem"
                                                << "DESC_CATEGORIA_VIAGEM"
                                                << "" << QVariant();
    }
    void describingLookups() {
        QFETCH(QString, edit);
        QFETCH(QString, descriptionColumn);
        QFETCH(QString, typed);
        QFETCH(QVariant, description);
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        db::RecordSet& t = *e->MainTable;
        // Something shown before: an unknown code must not leave it.
        t.setValue(descriptionColumn, QStringLiteral("antes"));
        // By now the description reads "antes", so each outcome below has to come from leaving the
        // edit.
        QLineEdit* code = codeEdit(*e, edit);
        typeAndLeave(code, typed);
        QVERIFY(messages->shown.isEmpty());
        // Compares null with null, so an empty text left in the column would not pass for an
        // unknown code.
        QCOMPARE(t.isNull(descriptionColumn), description.isNull());
        if (!description.isNull())
            QCOMPARE(t.asString(descriptionColumn), description.toString());
        // Also true for unknown and inactive codes: the lookup describes what was typed and never
        // corrects it.
        QCOMPARE(code->text(), typed);
    }

    // Suppliers and the agent: unknown codes stay silently, an inactive entity is refused and keeps
    // the focus and the code, an active one is described.
    void entitiesMustBeActive_data() {
        // The active code isn't a column of its own, as the test derives it from the inactive one.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("codeColumn");
        QTest::addColumn<QString>("descriptionColumn");
        QTest::addColumn<QString>("activeName");
        QTest::addColumn<QString>("inactiveCode");
        QTest::addColumn<QString>("message");
        // Message texts are compared in full, including the blank at the end.
        QTest::newRow("freight supplier")
            << "edtFornecedorFrete"
            << "FORNECEDOR_FRETE"
            << "DESC_FORNECEDOR_FRETE"
            << "Fornecedor Ativo Teste"
            << "9802"
            << "Atenção! Esse Fornecedor do Frete encontra-se inativado no Sistema. Verificar o Cadastro de "
               "Entidades! ";
        QTest::newRow("title supplier") << "edtFornecedorTituloFrete"
                                        << "FORNECEDOR_TITULO_FRETE"
                                        << "DESC_FORNECEDOR_TITULO_FRETE"
                                        << "Fornecedor Ativo Teste"
                                        << "9802"
                                        << "Atenção! Esse Fornecedor Nota/Título encontra-se inativado no "
                                           "Sistema. Verificar o Cadastro de "
                                           "Entidades! ";
        QTest::newRow("import supplier") << "edtFornecedorImportFrete"
                                         << "FORNECEDOR_IMPORT_FRETE"
                                         << "DESC_FORNECEDOR_IMPORT_FRETE"
                                         << "Fornecedor Ativo Teste"
                                         << "9802"
                                         << "Atenção! Esse Fornecedor para Importação encontra-se inativado "
                                            "no Sistema. Verificar o Cadastro "
                                            "de Entidades! ";
        // The agents have a table and codes of their own, but point at the same two entities as
        // the suppliers.
        QTest::newRow("agent")
            << "edtAgenteReceberFrete"
            << "CODIGO_AGENTE_RECEBER_FRETE"
            << "NOME_AGENTE_RECEBER_FRETE"
            << "Agente Ativo Teste"
            << "9702"
            << "Atenção! Esse Agente (Guia Frete) encontra-se inativado no Sistema. Verificar "
               "o Cadastro de Entidades! ";
    }
    // Types three codes into the same edit: unknown, inactive, active. The last step also shows
    // that a refusal doesn't keep the edit from accepting a good code.
    void entitiesMustBeActive() {
        QFETCH(QString, edit);
        QFETCH(QString, codeColumn);
        QFETCH(QString, descriptionColumn);
        QFETCH(QString, activeName);
        QFETCH(QString, inactiveCode);
        QFETCH(QString, message);
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        db::RecordSet& t = *e->MainTable;
        QLineEdit* code = codeEdit(*e, edit);
        // 9899 is neither among the suppliers nor the agents added in init. It leaves the
        // description empty, and the focus may go.
        typeAndLeave(code, QStringLiteral("9899"));
        QVERIFY(messages->shown.isEmpty());
        QVERIFY(t.asString(descriptionColumn).isEmpty());
        QVERIFY(!code->hasFocus());

        // The refusal comes as an error, yet the code stays in the row and the description is
        // filled, so the user sees which entity is meant. Only the focus is held back.
        typeAndLeave(code, inactiveCode);
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Error);
        QCOMPARE(messages->shown[0].text, message);
        QCOMPARE(t.value(codeColumn).toString(), inactiveCode);
        QVERIFY(!t.asString(descriptionColumn).isEmpty());
        QVERIFY(code->hasFocus());
        messages->shown.clear();

        // Replaces the last two of the four digits with 01: 9802 becomes 9801 and 9702 becomes
        // 9701, the partners whose entity is active.
        typeAndLeave(code, QString(inactiveCode).replace(2, 2, QStringLiteral("01")));
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).text));
        QCOMPARE(t.asString(descriptionColumn), activeName);
    }

    // An empty local company is the title's own; a code is described by the company's name.
    void localCompanies_data() {
        // Both edits look up the same company table and differ in the column they describe.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("descriptionColumn");
        QTest::newRow("payables") << "edtEmpresaLocal"
                                  << "EMPRESA_LOCAL";
        QTest::newRow("receivables") << "edtEmpresaLocalReceber"
                                     << "EMPRESA_LOCAL_RECEBER";
    }
    // Three codes in one edit: a known company, an unknown one and none.
    void localCompanies() {
        QFETCH(QString, edit);
        QFETCH(QString, descriptionColumn);
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        db::RecordSet& t = *e->MainTable;
        QLineEdit* code = codeEdit(*e, edit);
        typeAndLeave(code, QStringLiteral("2"));
        // The expected name is read from the company table, so the test does not depend on what
        // the demo data call company 2.
        QCOMPARE(t.asString(descriptionColumn),
                 scalar(QStringLiteral("SELECT RAZAO_SOCIAL FROM VORDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 2"))
                     .toString());
        // Expected to be unknown: the description goes, and without a message.
        typeAndLeave(code, QStringLiteral("777"));
        QVERIFY(t.isNull(descriptionColumn));
        // Empty is a valid choice here and not a missing value, so a fixed sentence takes the
        // place of the name instead of null.
        typeAndLeave(code, QString());
        QCOMPARE(t.asString(descriptionColumn), QStringLiteral("A Empresa Local será a mesma do título"));
        QVERIFY(messages->shown.isEmpty());
    }

    // An issuer not found only warns and keeps its code (the save then refuses it); an inactive one is
    // refused; a carrier issuing transport bills is named.
    void issuer() {
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        db::RecordSet& t = *e->MainTable;
        QLineEdit* code = codeEdit(*e, QStringLiteral("edtEmitente"));
        // An entity that is no issuing carrier is not found.
        typeAndLeave(code, QStringLiteral("99003"));
        // Entity 9903 exists and is active, but its carrier is marked as not issuing transport
        // bills, which is enough for not found.
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Warning);
        QCOMPARE(messages->shown[0].text,
                 QStringLiteral("ATENÇÃO! Emitente não localizado, por favor verifique!"));
        // The code stays in the row although it has no name, so the save has to check it again.
        QCOMPARE(t.asInteger(QStringLiteral("CODIGO_EMITENTE")), 99003);
        QVERIFY(t.isNull(QStringLiteral("RAZAO_EMITENTE")));
        QVERIFY(code->hasFocus());
        messages->shown.clear();
        // The list was cleared just before, so the one message counted below belongs to the save.
        // The editor remains open with the code unchanged.
        e->B_Grava->click();
        QVERIFY(e->isVisible());
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text,
                 QStringLiteral("ATENÇÃO! Emitente não localizado, por favor verifique!"));
        QCOMPARE(t.asInteger(QStringLiteral("CODIGO_EMITENTE")), 99003);
        messages->shown.clear();

        // The carrier issues bills, but its entity is inactive. The name is shown although the
        // code is refused, as with the suppliers.
        typeAndLeave(code, QStringLiteral("99002"));
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Error);
        QCOMPARE(messages->shown[0].text,
                 QStringLiteral(
                     "Atenção! Esse Emitente (Guia Frete) encontra-se inativado no Sistema. Verificar o "
                     "Cadastro de Entidades! "));
        QCOMPARE(t.asString(QStringLiteral("RAZAO_EMITENTE")), QStringLiteral("Transportes Inativos Teste"));
        QVERIFY(code->hasFocus());
        messages->shown.clear();

        // Same kind of carrier with an active entity: the name is filled and nothing is shown.
        typeAndLeave(code, QStringLiteral("99001"));
        QVERIFY(messages->shown.isEmpty());
        QCOMPARE(t.asString(QStringLiteral("RAZAO_EMITENTE")), QStringLiteral("Transportes Ativos Teste"));
        // Emptying the edit removes the name silently, so the issuer is not compulsory on leaving
        // it.
        typeAndLeave(code, QString());
        QVERIFY(t.isNull(QStringLiteral("RAZAO_EMITENTE")));
        QVERIFY(messages->shown.isEmpty());
    }

    // The collection instruction shows upper case; one that does not modify the discount only warns.
    void collectionInstruction() {
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        db::RecordSet& t = *e->MainTable;
        QLineEdit* code = codeEdit(*e, QStringLiteral("edtInstrucaoCobranca"));
        // The capitals come from the font: it changes how the text is drawn and not the text
        // itself.
        QCOMPARE(code->font().capitalization(), QFont::AllUppercase);
        typeAndLeave(code, QStringLiteral("9501"));
        QVERIFY(messages->shown.isEmpty());
        QCOMPARE(t.asString(QStringLiteral("DESC_INSTRUCAO_COBRANCA")), QStringLiteral("Desconto Teste"));
        // A row that exists but changes something else gets the same message as an unknown code
        // would, as its wording covers both.
        typeAndLeave(code, QStringLiteral("9502"));
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Warning);
        QCOMPARE(messages->shown[0].text,
                 QStringLiteral("Instrução de Cobrança inválida ou não cadastrada."));
        QVERIFY(t.isNull(QStringLiteral("DESC_INSTRUCAO_COBRANCA")));
        // The refused code is kept in the row while its description is cleared, and the focus
        // returns for a correction.
        QCOMPARE(t.asInteger(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")), 9502);
        QVERIFY(code->hasFocus());
        messages->shown.clear();
        // An empty edit checks nothing.
        t.setValue(QStringLiteral("DESC_INSTRUCAO_COBRANCA"), QStringLiteral("antes"));
        // Different from the issuer: an empty edit skips the lookup completely, so the description
        // set above is left as it was.
        typeAndLeave(code, QString());
        QVERIFY(messages->shown.isEmpty());
        QCOMPARE(t.asString(QStringLiteral("DESC_INSTRUCAO_COBRANCA")), QStringLiteral("antes"));
    }

    // The monitoring expense: description and key follow the code, also when it is emptied.
    void monitoringExpense_data() {
        // "description" and "key" are null where the columns must be emptied.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("description");
        QTest::addColumn<QVariant>("key");
        // A debit type, accepted because this field sets no condition on the type. Code 902
        // belongs to key 9902.
        QTest::newRow("known") << "902" << QVariant(QStringLiteral("Multa Débito Teste")) << QVariant(9902);
        QTest::newRow("unknown") << "999" << QVariant() << QVariant();
        QTest::newRow("empty") << "" << QVariant() << QVariant();
    }
    // The user types the code, but what links the row to the expense is its key in
    // SEQUENCIAL_TIPO_DESPESA. The two columns have to change together.
    void monitoringExpense() {
        QFETCH(QString, typed);
        QFETCH(QVariant, description);
        QFETCH(QVariant, key);
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        db::RecordSet& t = *e->MainTable;
        // Starts from a key and a description that match none of the expected results, so a lookup
        // that did nothing would fail in each data row.
        t.setValue(QStringLiteral("SEQUENCIAL_TIPO_DESPESA"), 7);
        t.setValue(QStringLiteral("DESCRICAO_DESPESA"), QStringLiteral("antes"));
        typeAndLeave(codeEdit(*e, QStringLiteral("edtDespesaMonitoramento")), typed);
        QVERIFY(messages->shown.isEmpty());
        QCOMPARE(t.value(QStringLiteral("DESCRICAO_DESPESA")).toString(), description.toString());
        // Needed beside the text comparison, because a null and an empty text both read as "".
        QCOMPARE(t.isNull(QStringLiteral("DESCRICAO_DESPESA")), description.isNull());
        QCOMPARE(t.isNull(QStringLiteral("SEQUENCIAL_TIPO_DESPESA")), key.isNull());
        // Only for the known code: the key must be 9902 and not the typed 902.
        if (!key.isNull())
            QCOMPARE(t.asInteger(QStringLiteral("SEQUENCIAL_TIPO_DESPESA")), key.toInt());
    }

    // Credit expenses: unknown and non-credit codes are refused with the description and the key
    // cleared and the focus kept; a credit one is stored with its key.
    void creditExpenses_data() {
        // The unloading and the delivery-fee expense share their rules but have columns of their
        // own, and a separate message for an unknown code.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("descriptionColumn");
        QTest::addColumn<QString>("keyColumn");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message"); // empty: accepted
        // One text for both fields, while the message for an unknown code names the delivery fee
        // in one of them.
        const QString notCredit =
            QStringLiteral("Tipo Despesa inválido. Só é permitido informar um Tipo Despesa de Crédito.");
        QTest::newRow("unloading, unknown") << "edtDespesaDescarga"
                                            << "DESCRICAO_DESPESA_DESCARGA"
                                            << "SEQUENCIAL_TIPO_DESPESA_DESCAR"
                                            << "999"
                                            << "Tipo Despesa inválido ou não cadastrado.";
        // Code 902 exists, so this row tests the type and not the lookup.
        QTest::newRow("unloading, debit") << "edtDespesaDescarga"
                                          << "DESCRICAO_DESPESA_DESCARGA"
                                          << "SEQUENCIAL_TIPO_DESPESA_DESCAR"
                                          << "902" << notCredit;
        QTest::newRow("unloading, credit") << "edtDespesaDescarga"
                                           << "DESCRICAO_DESPESA_DESCARGA"
                                           << "SEQUENCIAL_TIPO_DESPESA_DESCAR"
                                           << "901"
                                           << "";
        QTest::newRow("delivery fee, unknown") << "edtDespesaTaxaEntrega"
                                               << "DESCRICAO_DESPESA_TAXA_ENTREGA"
                                               << "DESPESA_TAXA_ENTREGA"
                                               << "999"
                                               << "Tipo Despesa Taxa Entrega inválido ou não cadastrado.";
        QTest::newRow("delivery fee, debit") << "edtDespesaTaxaEntrega"
                                             << "DESCRICAO_DESPESA_TAXA_ENTREGA"
                                             << "DESPESA_TAXA_ENTREGA"
                                             << "902" << notCredit;
        QTest::newRow("delivery fee, credit") << "edtDespesaTaxaEntrega"
                                              << "DESCRICAO_DESPESA_TAXA_ENTREGA"
                                              << "DESPESA_TAXA_ENTREGA"
                                              << "901"
                                              << "";
    }
    // Seeds key and description, types the code, checks one of the two outcomes and finally
    // empties the edit, whichever outcome it was.
    void creditExpenses() {
        QFETCH(QString, edit);
        QFETCH(QString, descriptionColumn);
        QFETCH(QString, keyColumn);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        // Keeps the delivery-fee edit open; with the switch off it is read-only. The unloading
        // edit does not depend on it.
        m_f->setParameters(QStringLiteral("TAXA_ENTREGA_SETOR = 1"));
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        db::RecordSet& t = *e->MainTable;
        // A key that no data row expects, so both storing 9901 and clearing are visible.
        t.setValue(keyColumn, 8);
        t.setValue(descriptionColumn, QStringLiteral("antes"));
        QLineEdit* code = codeEdit(*e, edit);
        typeAndLeave(code, typed);
        if (message.isEmpty()) {
            QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).text));
            QCOMPARE(t.asString(descriptionColumn), QStringLiteral("Descarga Crédito Teste"));
            // The key of code 901. Storing the typed code in this column would give 901.
            QCOMPARE(t.asInteger(keyColumn), 9901);
            QVERIFY(!code->hasFocus());
        } else {
            // A refusal clears description and key together, so the row can't keep pointing at the
            // expense shown before. This differs from the inactive entities, whose name stays
            // visible.
            QCOMPARE(messages->shown.size(), 1);
            QCOMPARE(messages->shown[0].kind, host::MessageKind::Warning);
            QCOMPARE(messages->shown[0].text, message);
            QVERIFY(t.isNull(descriptionColumn));
            QVERIFY(t.isNull(keyColumn));
            QVERIFY(code->hasFocus());
        }
        // Emptied: nothing stored.
        messages->shown.clear();
        // After an accepted code this must clear both columns; after a refused one they are
        // already null and must stay so. An empty edit is no error.
        typeAndLeave(code, QString());
        QVERIFY(messages->shown.isEmpty());
        QVERIFY(t.isNull(descriptionColumn));
        QVERIFY(t.isNull(keyColumn));
    }

    // The auto text must be of the logistics process (5).
    void autoTextOfLogistics_data() {
        // An empty message means that the code is accepted in silence; the description column then
        // tells found from empty.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message"); // empty: accepted
        QTest::addColumn<QVariant>("description");
        QTest::newRow("process 5") << "9905"
                                   << "" << QVariant(QStringLiteral("Fechamento Logística Teste"));
        // The text exists but belongs to another process, so it gets a message of its own,
        // different from the one for an unknown code.
        QTest::newRow("process 7")
            << "9907"
            << "ATENÇÃO! O Auto-Texto E-mail informado para o Fechamento de Frete de Vendas "
               "não é do Tipo Logística."
            << QVariant();
        QTest::newRow("unknown")
            << "9909"
            << "ATENÇÃO! O Auto-Texto E-mail informado para o Fechamento de Frete de Vendas não cadastrado."
            << QVariant();
        // Zero is treated as no code: nothing is shown and the description is cleared, as for an
        // empty edit.
        QTest::newRow("zero") << "0"
                              << "" << QVariant();
        QTest::newRow("empty") << ""
                               << "" << QVariant();
    }
    // The same steps for accepted and refused codes. The focus is checked only after a refusal,
    // where it must be back in the edit.
    void autoTextOfLogistics() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QVariant, description);
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        db::RecordSet& t = *e->MainTable;
        // Something to lose: four of the five data rows expect this text to be gone.
        t.setValue(QStringLiteral("DESC_AUTO_TEXTO_EMAIL"), QStringLiteral("antes"));
        QLineEdit* code = codeEdit(*e, QStringLiteral("edtAutoTextoEmail"));
        typeAndLeave(code, typed);
        if (message.isEmpty()) {
            QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).text));
        } else {
            QCOMPARE(messages->shown.size(), 1);
            QCOMPARE(messages->shown[0].kind, host::MessageKind::Warning);
            QCOMPARE(messages->shown[0].text, message);
            QVERIFY(code->hasFocus());
        }
        // Null is expected for refused, zero and empty codes; only process 5 fills the column.
        QCOMPARE(t.isNull(QStringLiteral("DESC_AUTO_TEXTO_EMAIL")), description.isNull());
        if (!description.isNull())
            QCOMPARE(t.asString(QStringLiteral("DESC_AUTO_TEXTO_EMAIL")), description.toString());
    }

    // The forecast codes compose their messages from their labels' captions.
    void forecastCodes_data() {
        // The two fields differ in their key: the entry category stores the typed code, the
        // complement stores the key found for it.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("descriptionColumn");
        QTest::addColumn<QString>("keyColumn"); // empty: the code is the key
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message"); // empty: accepted
        QTest::addColumn<QString>("description");
        QTest::newRow("entry category, known") << "edtCategoriaEntradaFrete"
                                               << "DESCRICAO_CATEGORIA_FRETE"
                                               << ""
                                               << "9101"
                                               << ""
                                               << "Entrada Frete Teste";
        // No category 9199 was added in init. The name at the start of the message is the caption
        // of the label.
        QTest::newRow("entry category, unknown") << "edtCategoriaEntradaFrete"
                                                 << "DESCRICAO_CATEGORIA_FRETE"
                                                 << ""
                                                 << "9199"
                                                 << "Categoria de Entrada inválida ou não cadastrada."
                                                 << "";
        // Any expense type complements the freight, debit ones too.
        QTest::newRow("complement, debit") << "edtTipoDespesaComplemento"
                                           << "DESCRICAO_DESPESA_FRETE"
                                           << "TIPO_DESPESA_COMPLEMENTO"
                                           << "902"
                                           << ""
                                           << "Multa Débito Teste";
        QTest::newRow("complement, unknown") << "edtTipoDespesaComplemento"
                                             << "DESCRICAO_DESPESA_FRETE"
                                             << "TIPO_DESPESA_COMPLEMENTO"
                                             << "999"
                                             << "Tipo Tipo Despesa Complemento inválido ou não cadastrado."
                                             << "";
    }
    // Runs both fields through the same steps and leaves out the checks of the key where the data
    // row names no key column.
    void forecastCodes() {
        QFETCH(QString, edit);
        QFETCH(QString, descriptionColumn);
        QFETCH(QString, keyColumn);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, description);
        // Both edits are disabled while the forecast check is off.
        m_f->setParameters(QStringLiteral("VALIDAR_FRETE_PREV_REALIZADO = 1"));
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        db::RecordSet& t = *e->MainTable;
        t.setValue(descriptionColumn, QStringLiteral("antes"));
        // Only the complement has a key column. It starts at 5 so that storing and clearing can
        // both be seen.
        if (!keyColumn.isEmpty())
            t.setValue(keyColumn, 5);
        QLineEdit* code = codeEdit(*e, edit);
        typeAndLeave(code, typed);
        if (message.isEmpty()) {
            QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).text));
            QCOMPARE(t.asString(descriptionColumn), description);
            // The only accepted row with a key column is the complement with code 902, whose key
            // is 9902.
            if (!keyColumn.isEmpty())
                QCOMPARE(t.asInteger(keyColumn), 9902);
        } else {
            QCOMPARE(messages->shown.size(), 1);
            QCOMPARE(messages->shown[0].kind, host::MessageKind::Warning);
            QCOMPARE(messages->shown[0].text, message);
            QVERIFY(t.isNull(descriptionColumn));
            if (!keyColumn.isEmpty())
                QVERIFY(t.isNull(keyColumn));
            QVERIFY(code->hasFocus());
            // A refused code also stops the save, without a further message.
            messages->shown.clear();
            // The code is still refused and the edit still has the focus. The list was cleared
            // just before, so the one message counted is what the save brings up, and the editor
            // stays open.
            e->B_Grava->click();
            QVERIFY(e->isVisible());
            QCOMPARE(messages->shown.size(), 1);
            QCOMPARE(messages->shown[0].text, message);
        }
    }

    // The CT-e group follows its switch, as the row is read in and on a click; the issuer and the
    // collection instruction stay enabled either way.
    void cteGroupFollowsItsSwitch_data() {
        // Both stored states are tested, because the group is set once when the row is read in and
        // again on each click.
        QTest::addColumn<int>("stored");
        QTest::newRow("stored on") << 1;
        QTest::newRow("stored off") << 0;
    }
    // Checks the state after opening, after one click and after a second, so each data row sees
    // the group both on and off.
    void cteGroupFollowsItsSwitch() {
        QFETCH(int, stored);
        m_f->setParameters(QStringLiteral("UTILIZA_CTE = %1").arg(stored));
        auto e = openEditor(1);
        auto* group = pvtest::findNamed<QGroupBox>(*e, QStringLiteral("GroupBox25"));
        // The group box and the controls of the CT-e must agree with the switch. isEnabled also
        // reports a disabled parent, so it makes no difference whether a control is locked itself
        // or through its box. The two edits at the end must be open in both states.
        const auto shownState = [&](bool on) {
            QCOMPARE(group->isEnabled(), on);
            for (const char* name :
                 {"edtVersaoProcessoCte", "edtVersaoLayoutCte", "edtModeloCte", "rgIdentificacaoAmbienteCte",
                  "chkImprimeDacteConferencia", "edtSerieCte"})
                QCOMPARE(pvtest::findNamed(*e, QString::fromLatin1(name))->isEnabled(), on);
            QVERIFY(codeEdit(*e, QStringLiteral("edtEmitente"))->isEnabled());
            QVERIFY(codeEdit(*e, QStringLiteral("edtInstrucaoCobranca"))->isEnabled());
        };
        // No click yet: this is the state that reading the row in has produced.
        shownState(stored == 1);
        clickOn(*e, QStringLiteral("DBCheckBox57"));
        shownState(stored != 1);
        // The click also changed the value, so the group follows the row and not only the look of
        // the box: a stored 1 is now 0.
        QCOMPARE(e->MainTable->asInteger(QStringLiteral("UTILIZA_CTE")), stored == 1 ? 0 : 1);
        clickOn(*e, QStringLiteral("DBCheckBox57"));
        shownState(stored == 1);
    }

    // The delivery-fee expense is open only with the fee by sector; unticked while the row is edited,
    // the expense and its key go.
    void deliveryFeeFollowsItsSwitch() {
        // The stored value is the key 9901. Code and description are expected to be filled from it
        // when the row is read in.
        m_f->setParameters(QStringLiteral("TAXA_ENTREGA_SETOR = 1, DESPESA_TAXA_ENTREGA = 9901"));
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        db::RecordSet& t = *e->MainTable;
        framework::CodeLookupField* fee = field(*e, QStringLiteral("edtDespesaTaxaEntrega"));
        // Open or closed shows in three ways for this field: the read-only state of the edit, its
        // button and its background. The edit is made read-only, not disabled as the forecast
        // codes are.
        QVERIFY(!fee->edit()->isReadOnly());
        QVERIFY(fee->button()->isEnabled());
        QVERIFY(windowColoured(fee->edit()));
        // The code 901 isn't stored by the test: it is derived from the key 9901.
        QCOMPARE(t.asInteger(QStringLiteral("CODIGO_DESPESA_TAXA_ENTREGA")), 901);
        QCOMPARE(t.asString(QStringLiteral("DESCRICAO_DESPESA_TAXA_ENTREGA")),
                 QStringLiteral("Descarga Crédito Teste"));

        // Unticking closes the field and empties the key, the code and the description together,
        // so no expense is left in the row that the user can't edit.
        clickOn(*e, QStringLiteral("ckbCalcularTaxaEntregaSetor"));
        QVERIFY(fee->edit()->isReadOnly());
        QVERIFY(!fee->button()->isEnabled());
        QVERIFY(!windowColoured(fee->edit()));
        for (const char* column :
             {"DESCRICAO_DESPESA_TAXA_ENTREGA", "DESPESA_TAXA_ENTREGA", "CODIGO_DESPESA_TAXA_ENTREGA"})
            QVERIFY2(t.isNull(QString::fromLatin1(column)), column);

        // Ticking again opens the field. Only its state is checked here, not what the three
        // columns hold.
        clickOn(*e, QStringLiteral("ckbCalcularTaxaEntregaSetor"));
        QVERIFY(!fee->edit()->isReadOnly());
        QVERIFY(fee->button()->isEnabled());
        QVERIFY(windowColoured(fee->edit()));
        QVERIFY(messages->shown.isEmpty());
    }

    // Shown with the fee by sector off, a row being edited loses a stored expense at once.
    void deliveryFeeOffAtShowClearsTheExpense() {
        // A pair that the click would not leave behind, an expense with the fee switched off, is
        // stored beforehand so that showing the row meets it.
        m_f->setParameters(QStringLiteral("TAXA_ENTREGA_SETOR = 0, DESPESA_TAXA_ENTREGA = 9901"));
        auto e = openEditor(1);
        db::RecordSet& t = *e->MainTable;
        framework::CodeLookupField* fee = field(*e, QStringLiteral("edtDespesaTaxaEntrega"));
        QVERIFY(fee->edit()->isReadOnly());
        QVERIFY(!fee->button()->isEnabled());
        QVERIFY(!windowColoured(fee->edit()));
        // Nothing was clicked or saved, yet the row has already lost key, code and description.
        for (const char* column :
             {"DESCRICAO_DESPESA_TAXA_ENTREGA", "DESPESA_TAXA_ENTREGA", "CODIGO_DESPESA_TAXA_ENTREGA"})
            QVERIFY2(t.isNull(QString::fromLatin1(column)), column);
    }

    // The forecast codes and the approval box follow the forecast check; their values stay.
    void forecastCheckOpensItsCodes_data() {
        // Run from both stored states, so that opening with the check off is covered as well as
        // switching it off.
        QTest::addColumn<int>("stored");
        QTest::newRow("stored on") << 1;
        QTest::newRow("stored off") << 0;
    }
    void forecastCheckOpensItsCodes() {
        QFETCH(int, stored);
        // Values are stored for all three governed settings in both data rows, also under a check
        // that is off, to prove at the end that none of them is lost.
        m_f->setParameters(
            QStringLiteral("VALIDAR_FRETE_PREV_REALIZADO = %1, CATEGORIA_ENTRADA_FRETE = 9101, "
                           "TIPO_DESPESA_COMPLEMENTO = 9902, APROVAR_FRETE_DIVERGENTE = 1")
                .arg(stored));
        auto e = openEditor(1);
        db::RecordSet& t = *e->MainTable;
        framework::CodeLookupField* categoria = field(*e, QStringLiteral("edtCategoriaEntradaFrete"));
        framework::CodeLookupField* complemento = field(*e, QStringLiteral("edtTipoDespesaComplemento"));
        auto* aprovar = pvtest::findNamed<QAbstractButton>(*e, QStringLiteral("CkB_AprovarFreteDivergente"));
        // For the two codes the edit, the button and the description are disabled as a whole and
        // the background changes with them; the approval box is only enabled or disabled.
        const auto shownState = [&](bool on) {
            for (framework::CodeLookupField* f : {categoria, complemento}) {
                QCOMPARE(f->edit()->isEnabled(), on);
                QCOMPARE(f->button()->isEnabled(), on);
                QCOMPARE(f->description()->isEnabled(), on);
                QCOMPARE(windowColoured(f->edit()), on);
            }
            QCOMPARE(aprovar->isEnabled(), on);
        };
        shownState(stored == 1);
        // One click turns the stored state round and the second restores it, so both directions
        // are run in each data row.
        clickOn(*e, QStringLiteral("CkB_ValidarFretePrevRealizado"));
        shownState(stored != 1);
        clickOn(*e, QStringLiteral("CkB_ValidarFretePrevRealizado"));
        shownState(stored == 1);
        // Here closing the fields keeps their values, in contrast to the delivery-fee expense,
        // which is emptied when its switch goes off.
        QCOMPARE(t.asInteger(QStringLiteral("CATEGORIA_ENTRADA_FRETE")), 9101);
        QCOMPARE(t.asInteger(QStringLiteral("TIPO_DESPESA_COMPLEMENTO")), 9902);
        // The code belonging to key 9902, filled from it and still there after the two clicks.
        QCOMPARE(t.asInteger(QStringLiteral("CODIGO_DESPESA_FRETE")), 902);
        QCOMPARE(t.asInteger(QStringLiteral("APROVAR_FRETE_DIVERGENTE")), 1);
    }

    // The commitment labels of the tab follow the chart of accounts.
    void commitmentCaptionsFollowTheChart_data() {
        // The captions stand in the order of the label names in the test: the freight commitment,
        // then inside and outside the state.
        QTest::addColumn<int>("unified");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("unified chart") << 1
                                       << QStringList{"Conta Contábil", "Conta Contábil Dentro do Estado",
                                                      "Conta Contábil Fora do Estado"};
        QTest::newRow("commitments") << 0
                                     << QStringList{"Empenho", "Empenho Dentro do Estado",
                                                    "Empenho Fora do Estado"};
    }
    void commitmentCaptionsFollowTheChart() {
        QFETCH(int, unified);
        QFETCH(QStringList, captions);
        // Set before the editor opens, since the captions are read once it is shown. It belongs to
        // the configuration table and not to the company's parameters.
        m_f->exec(QStringLiteral("UPDATE VORDA.CONFIG_VORDA SET PLANO_CONTAS_UNIFICADO = %1").arg(unified));
        auto e = openEditor(1);
        QStringList shown;
        for (const char* name :
             {"Label_EMPENHO_FRETE", "Label_EMPENHO_RECEBER_DE_FRETE", "Label_EMPENHO_RECEBER_FE_FRETE"}) {
            auto* label = pvtest::findNamed<QLabel>(*e, QString::fromLatin1(name));
            QVERIFY2(label, name);
            // Each labels its own commitment.
            QVERIFY(label->parentWidget());
            // Collected in a list and compared at the end in one step, so two labels with their
            // captions exchanged would fail.
            shown << label->text();
        }
        QCOMPARE(shown, captions);
    }

    // Looks at the lookup fields, at some plain controls and at the switches in turn, each with
    // the test that fits how it is locked.
    void readOnlyModeLocksEveryWritingControl() {
        // With the switches on, a user with write access would find these controls open. Left off,
        // the controls would be locked anyway and the test would prove nothing about the reader.
        m_f->setParameters(
            QStringLiteral("UTILIZA_CTE = 1, TAXA_ENTREGA_SETOR = 1, VALIDAR_FRETE_PREV_REALIZADO = 1"));
        QVERIFY(pvtest::openAsReader(*m_f, 1, QStringLiteral("TS_Frete"), [](pvtest::ScriptedEditor& s) {
            QVERIFY(s.isReadOnlyMode());
            // Searches the whole editor for lookup fields, so one added to the freight pages later
            // is included without naming it here.
            for (auto* f : s.findChildren<framework::CodeLookupField*>()) {
                bool onFrete = false;
                // A field counts as part of this tab if one of the pages in kPages contains it at
                // whatever depth.
                for (const char* page : kPages)
                    onFrete =
                        onFrete ||
                        editor::EditorTabs::page(s.PageControl1, QString::fromLatin1(page))->isAncestorOf(f);
                // Fields of the other tabs are not this test's concern.
                if (!onFrete)
                    continue;
                // Either way of locking will do, disabled or read-only, since the fields of this
                // tab use both.
                QVERIFY2(!f->edit()->isEnabled() || f->edit()->isReadOnly(),
                         qPrintable(f->edit()->objectName()));
                QVERIFY2(!f->button()->isEnabled() || !f->isEnabled(), qPrintable(f->edit()->objectName()));
            }
            for (const char* name : {"edtEspNotaFrete", "edtObservacaoCtrc", "rgIdentificacaoAmbienteCte",
                                     "edtSerieCte", "CkB_AprovarFreteDivergente"}) {
                auto* w = s.findChild<QWidget*>(QString::fromLatin1(name));
                QVERIFY2(w, name);
                // Null for the radio group and the approval box, which have no read-only state:
                // they must be disabled, while an edit may also be read-only.
                auto* edit = qobject_cast<QLineEdit*>(w);
                QVERIFY2(!w->isEnabled() || (edit && edit->isReadOnly()), name);
            }
            // The switches are tested by what a click does, not by how they are locked.
            for (const char* name : {"DBCheckBox57", "ckbCalcularTaxaEntregaSetor",
                                     "CkB_ValidarFretePrevRealizado", "chkControlaCtrcEmpresa"}) {
                auto* box = s.findChild<QAbstractButton*>(QString::fromLatin1(name));
                editor::EditorTabs::reveal(box);
                // The state before the click is kept instead of assumed, as one of the four was
                // not set by this test. In Qt, click() does nothing on a disabled button.
                const bool was = box->isChecked();
                box->click();
                QCOMPARE(box->isChecked(), was);
            }
            // Searches and tab changes still work.
            auto* natures = s.findChild<QTabWidget*>(QStringLiteral("PC_FreteNatureza"));
            // The inner tabs must still turn for a reader, who otherwise couldn't look at their
            // settings.
            natures->setCurrentIndex(1);
            QCOMPARE(natures->currentWidget()->objectName(), QStringLiteral("TS_NaturezaNotaEntrada"));
            // The switch of the delivery fee was clicked above; the value in the row is still the
            // stored 1.
            QCOMPARE(s.MainTable->asInteger(QStringLiteral("TAXA_ENTREGA_SETOR")), 1);
        }));
    }
};

// Supplies a main of its own, so these tests build into a program apart from those of the
// invoicing tab.
QTEST_MAIN(TestTabFrete)
#include "test_tabfrete.moc"
