// "ICMS" through the real editor: the tax guide's title (supplier, commitment or account, cost object,
// title kind), the ICMS-ST advance payment with its account checks and receivable options, the
// searches and their statements, the host setting that shows the group, and read-only mode.
#include "dialogs/TF_ParametrosVendaDetalheFornecedorUF.h"
#include "editor/EditorTabs.h"
#include "editor/TF_ParametrosVendaDetalhe.h"
#include "framework/BoundWidgets.h"
#include "framework/CodeLookupField.h"
#include "framework/DBGrid.h"
#include "framework/SearchPicker.h"
#include "parametros/ParametrosCatalog.h"
#include "support/EditorActions.h"
#include "support/EditorFixture.h"
#include "support/ModalScreen.h"
#include "support/ScriptedEditor.h"
#include "support/ScriptedMessages.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

using pvtest::clickOn;
using pvtest::typeAndLeave;

namespace {

// The statements as the searches must receive them (company 1; account 111 and commitment 2 where
// the search is restricted to an account's cost objects).
const char* const k_r1 =
    "select /*PRG#4512*/ F.codigo_fornecedor \"Código\", F.razao_social \"Razão Social\" from "
    "VORDA_mat.fornecedor F, vorda_ven.v_entidade e where situacao = 'A' and F.id_entidade = e.id_entidade ";
// Searches are compared with these literals by QCOMPARE on the whole string, so every blank, the
// letter case and the trailing space belong to the expected value. Reflowing a statement or
// trimming its padding makes the comparison fail even though the database would read it the same
// way.
const char* const k_r2 = "select /*PRG#4512*/ codigo_empenho \"Código\", descricao \"Descrição\" from "
                         "VORDA_ger.empenho where ativo = 1 and tipo_empenho_financeiro = 1 ";
// Shared by two lookups, the guide's title kind (DBEdit17) and the ICMS-ST one (DBEdit87), so a
// change here moves the expectation of both.
const char* const k_r4 = "SELECT /*PRG#4512*/ codigo_especie \"Espécie Titulo\", descricao \"Descrição\" "
                         "FROM vorda_fin.especie_titulo ";
// The list is limited to the companies found in empresas_permitidas. Its marker is written with a
// blank before the number sign and the text starts with a space, unlike the commitment and title
// kind statements.
const char* const k_r8 =
    " select /*PRG #4434*/ codigo_empresa \"Código Empresa\", razao_social \"Razão Social\" from "
    "vorda_fis.empresa where codigo_empresa in (select * from vorda.empresas_permitidas)";
// Expected when the chart is not unified: each active cost object is offered, whatever commitment
// the row holds.
const char* const k_r3plain = "select /*PRG#4512*/ o.codigo_objeto_custo \"Código\", o.descricao \"Objeto de "
                              "Custo\" from VORDA_ger.objeto_custo o where o.ativo = 1 ";
// Expected when the unified chart is on and the commitment leads to an account with several cost
// objects. Both numbers come from the row: EMPENHO_ICMS = 2 gives the commitment, and that
// commitment's account gives 111. The exists clause then keeps the cost objects linked to account
// 111.
const char* const k_r3restricted =
    "select /*PRG#4512*/ o.codigo_objeto_custo \"Código\", o.descricao \"Objeto de Custo\" from "
    "VORDA_ger.objeto_custo o where o.ativo = 1    AND exists (select 1 from "
    "vorda_fis.conta_contabil_objeto_custo co, vorda_ger.empenho E                 where "
    "co.codigo_objeto_custo = O.codigo_objeto_custo  AND co.codigo_conta_contabil = e.id_conta_contabil      "
    "            and co.codigo_conta_contabil = 111 and E.Codigo_Empenho = 2) ";
// The company number appears twice: an account qualifies when it belongs to company 1 itself, or
// to a company that has company 1 as its branch in vorda_fis.filial. The description is the first
// column and the account number the second, which is why the search on this statement returns
// field 2.
const char* const k_r5 =
    "SELECT /*PRG# 5998*/ cc.Descricao \"Descrição\", cc.conta \"Conta\"                FROM "
    "vorda_fis.conta_contabil cc                                WHERE cc.ativa = 1                           "
    "                      AND cc.visivel_financeiro = 1                 AND ((cc.codigo_empresa =  1) OR    "
    "                               (       codigo_empresa IN (SELECT e.codigo_empresa                       "
    "                            FROM vorda_fis.filial e                                                  "
    "WHERE e.codigo_empresa_filial =  1 )))                 AND "
    "vorda_fis.pkg_conta_contabil.possui_filhos(cc.codigo_conta_contabil) = 0 ";
// Unlike the commitment's statement, this one needs just the account, because the ICMS-ST column
// stores the account itself. The code is the second column here, so the result field is 2.
const char* const k_r7restricted =
    "SELECT /*PRG# 5998*/ T.Descricao \"Descrição\", T.Codigo_Objeto_Custo \"Código\"                     "
    "FROM VORDA_GER.OBJETO_CUSTO T                       WHERE T.ATIVO = 1                                   "
    "   AND exists (select 1 from vorda_fis.conta_contabil_objeto_custo co                where "
    "co.codigo_objeto_custo = t.codigo_objeto_custo                  and co.codigo_conta_contabil = 111 ) "
    "ORDER BY \"Código\" ";
// The unrestricted form for the ICMS-ST cost object, used when the chart is not unified. It keeps
// the same column order as the restricted form, so both share result field 2.
const char* const k_r7plain = "SELECT /*PRG# 5998*/ Descricao \"Descrição\", Codigo_Objeto_Custo \"Código\"  "
                              " FROM VORDA_GER.OBJETO_CUSTO                               WHERE Ativo = 1    "
                              "                                       ";
const char* const k_r9 = "SELECT Codigo_Tipo_Baixa \"Código\", Descricao \"Descrição\"  FROM "
                         "Vorda_Fin.Tipo_Baixa  WHERE Tipo = 'N' ORDER BY Descricao";
const char* const k_r10 =
    " SELECT codigo_instrucao_cobranca \"Código\" ,         descricao \"Descrição\"                   FROM "
    "vorda_fin.instrucao_cobranca i         WHERE i.campo_modificacao = 'A'              and "
    "i.tipo_modificacao  = 'S'            ORDER BY \"Código\"                          ";
const char* const k_r11 = " SELECT id_ocorrencia_pagar \"Código\" ,          descricao \"Descrição\"         "
                          "     FROM vorda_fin.ocorrencia_pagar        WHERE campo_modificacao = 'A'         "
                          "order by \"Código\"                     ";
const char* const k_r12 =
    "SELECT codigo_especie \"Código\" ,         nome           \"Descrição\"   FROM "
    "vorda_fin.especie_comissao  WHERE operacao = 'C'            ORDER BY \"Código\"                ";
const char* const k_r14 = " SELECT TB.CODIGO_TIPO_BAIXA \"Código\"  ,      CAST(TB.DESCRICAO AS "
                          "VARCHAR2(60)) \"Descrição\"    FROM VORDA_FIN.TIPO_BAIXA TB         WHERE TB.TIPO "
                          "   = 'CD'               AND TB.RECEBER = 1                ";
const char* const k_r13 = "SELECT CR.NUMERO_CONTA \"Número Conta\"  ,      CR.NOME \"Nome\"                  "
                          "  FROM VORDA_FIN.CONTA_CORRENTE CR      WHERE CR.ATIVA              = 'S'      "
                          "AND CR.CODIGO_EMPRESA =1    ORDER BY CR.NUMERO_CONTA ";
const char* const k_r15 = " SELECT TB.CODIGO_TIPO_BAIXA \"Código\"  ,      CAST(TB.DESCRICAO AS "
                          "VARCHAR2(60)) \"Descrição\"    FROM VORDA_FIN.TIPO_BAIXA TB         WHERE TB.TIPO "
                          "   = 'CD'               AND TB.PAGAR   = 1                ";

// Finds an edit by its designed object name. The edit's "dataField" property names the record
// column it is bound to, which lets a test go from control to column without a second table of
// names.
QLineEdit* codeEdit(QWidget& e, const QString& name) {
    return pvtest::findNamed<QLineEdit>(e, name);
}

// Goes from an edit to the lookup that owns it, so that a test can check the edit and its search
// button as a pair. The callers dereference the result at once, so the name must belong to an edit
// that is part of a lookup.
framework::CodeLookupField* field(QWidget& e, const QString& edit) {
    return framework::CodeLookupField::owning(codeEdit(e, edit));
}

} // namespace

// Each test prepares the host setting and the parameter row first and opens the editor afterwards,
// because the checks are about what the editor made of those values. MessageScript is declared
// before the editor where both are used, so it is destroyed after it. Qt Test calls a _data
// function before init(), so those functions must not touch m_f.
class TestTabIcms : public QObject {
    Q_OBJECT
    std::unique_ptr<pvtest::EditorFixture> m_f;

    // Opens the editor of the given company on the ICMS page. The caller owns it through the
    // unique_ptr; as a local of the test it is gone before cleanup() drops the fixture it was
    // opened from.
    std::unique_ptr<TF_ParametrosVendaDetalhe> openEditor(int company) {
        return m_f->openActiveEditor(company, QStringLiteral("TS_ICMS"));
    }
    // Takes a comma-separated list of SQL assignments and splices it into an UPDATE without a
    // WHERE clause, so it changes each row of CONFIG_VORDA. The text goes in as it is: pass
    // literals of the test, already quoted as SQL needs them.
    void setHost(const QString& assignments) {
        m_f->exec(QStringLiteral("UPDATE VORDA.CONFIG_VORDA SET ") + assignments);
    }

private slots:
    // Qt Test runs this before each test function and again before each data row, so a row starts
    // from a new fixture and does not see settings or parameters written by the row before it.
    void init() { m_f = std::make_unique<pvtest::EditorFixture>(); }
    // Releases the fixture at a fixed point, after the test's own locals such as the editor have
    // been destroyed.
    void cleanup() { m_f.reset(); }

    // Checks the tab from three sides: the expected controls exist by name, no widget on the page
    // carries the "Catalogue_" prefix, and each catalogue column of the tab leads to a visible
    // control without that prefix.
    void designedControlsReplaceTheStandIns() {
        // The days of the separate title show only with it.
        m_f->setParameters(QStringLiteral("GERAR_TITULO_RECEBER_SEPARADO = 1"));
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        // The name is passed as the failure message, since QVERIFY2 would otherwise not tell which
        // of the controls is absent.
        for (const char* name : {"gbGuiaIcms",
                                 "gbIcmsStAntecipado",
                                 "Label_EMPENHO_ICMS",
                                 "DBEdit12",
                                 "SpeedButton3",
                                 "DBEdit14",
                                 "SpeedButton4",
                                 "DBEdit15",
                                 "SpeedButton6",
                                 "DBEdit17",
                                 "SpeedButton7",
                                 "DBEdit85",
                                 "b_empenho_ant",
                                 "DBEdit87",
                                 "b_especie_ant",
                                 "DBEdit86",
                                 "b_objeto_custo",
                                 "DBEdit88",
                                 "b_empresaLocal",
                                 "b_configurarUF",
                                 "DBCheckExibirIcmsDanfe",
                                 "DBcheckIncluiICMSAntecipado",
                                 "DBCheckBox68",
                                 "edtDiasVencimento",
                                 "lblDiasVencimento"})
            QVERIFY2(pvtest::findNamed(*e, QString::fromLatin1(name)), name);
        // findChildren descends through the whole page, so a prefixed widget nested inside a group
        // box is found as well.
        for (auto* w :
             editor::EditorTabs::page(e->PageControl1, QStringLiteral("TS_ICMS"))->findChildren<QWidget*>())
            QVERIFY2(!w->objectName().startsWith(QLatin1String("Catalogue_")), qPrintable(w->objectName()));
        // The ampersand is part of the compared text: it marks the keyboard mnemonic and is not
        // drawn as a character on the button.
        auto* configurar = pvtest::findNamed<QToolButton>(*e, QStringLiteral("b_configurarUF"));
        QCOMPARE(configurar->text(), QStringLiteral("&Configurar por UF..."));
        QCOMPARE(configurar->toolTip(), QStringLiteral("Abre tela de Configuração de fornecedor por UF"));
        QCOMPARE(pvtest::findNamed<QGroupBox>(*e, QStringLiteral("gbGuiaIcms"))->title(),
                 QStringLiteral("Parâmetros para Pagamento da Guia de ICMS"));
        QCOMPARE(pvtest::findNamed<QGroupBox>(*e, QStringLiteral("gbIcmsStAntecipado"))->title(),
                 QStringLiteral("Parâmetros para ICMS-ST Antecipado"));
        // Every setting of the tab is focused on its designed control.
        QStringList seen;
        // Walks the catalogue and not a fixed list, so a column added to the ICMS tab later is
        // checked here without a change to the test.
        for (const parametros::StoredColumn& c : parametros::ParametrosCatalog::instance().stored()) {
            if (c.tab != QLatin1String("ICMS"))
                continue;
            // Starts each column from the first page. A widget on a page that is not current is
            // not visible, so the isVisible check below holds only if focusBoundControl brings the
            // right page forward itself.
            e->PageControl1->setCurrentIndex(0);
            QWidget* control = e->focusBoundControl(c.name);
            QVERIFY2(control, qPrintable(c.name));
            QVERIFY2(!control->objectName().startsWith(QLatin1String("Catalogue_")), qPrintable(c.name));
            QVERIFY2(control->isVisible(), qPrintable(c.name));
            seen << c.name;
        }
        // Guards the loop above, which would pass without checking anything if no catalogue column
        // had the tab name "ICMS". These three columns must have been through it.
        for (const char* column :
             {"ESPECIE_TITULO_ICMS", "CONTA_CONTABIL_ICMSST_ANT", "DIA_VENCIMENTO_TITULO"})
            QVERIFY2(seen.contains(QString::fromLatin1(column)), column);
        QVERIFY(messages->shown.isEmpty());
    }

    // The unified chart names the commitment an accounting account.
    void commitmentCaptionFollowsTheChart_data() {
        QTest::addColumn<int>("unified");
        QTest::addColumn<QString>("caption");
        QTest::newRow("unified") << 1 << "Conta Contábil";
        QTest::newRow("commitments") << 0 << "Empenho";
    }
    void commitmentCaptionFollowsTheChart() {
        QFETCH(int, unified);
        QFETCH(QString, caption);
        // Written before the editor opens. The test reads the caption with no further action, so
        // the label must already be settled by the time the editor is handed over.
        setHost(QStringLiteral("PLANO_CONTAS_UNIFICADO = ") + QString::number(unified));
        auto e = openEditor(1);
        QCOMPARE(pvtest::findNamed<QLabel>(*e, QStringLiteral("Label_EMPENHO_ICMS"))->text(), caption);
    }

    // "host" and "row" are assignment lists for the host setting and the parameter row. The field
    // numbers count the statement's columns from 1: the supplier statement has its code first, so
    // its result field is 1, while the ICMS-ST account statement has the account number second, so
    // its is 2. Literals streamed into a QString column are read as UTF-8, which keeps the accents
    // of the statements intact.
    void searchesUseTheirStatements_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("resultField");
        QTest::addColumn<int>("defaultOperator");
        QTest::addColumn<int>("defaultField");
        const QString unified = QStringLiteral("PLANO_CONTAS_UNIFICADO = 1");
        const QString plain = QStringLiteral("PLANO_CONTAS_UNIFICADO = 0");
        // Assigns a column to itself: a valid assignment that changes nothing, so rows that need
        // no special parameters can still go through the same setParameters call.
        const QString none = QStringLiteral("FORNECEDOR_ICMS = FORNECEDOR_ICMS");
        QTest::newRow("supplier") << unified << none << "SpeedButton3"
                                  << "DBEdit12" << k_r1 << 1 << 1 << 2;
        QTest::newRow("commitment") << unified << none << "SpeedButton4"
                                    << "DBEdit14" << k_r2 << 1 << 2 << 2;
        QTest::newRow("title kind") << unified << none << "SpeedButton7"
                                    << "DBEdit17" << k_r4 << 1 << 2 << 1;
        // The edit takes the account number, so the result field points at "Conta", the second
        // column, and not at the description.
        QTest::newRow("ICMS-ST account") << unified << none << "b_empenho_ant"
                                         << "DBEdit85" << k_r5 << 2 << 1 << 2;
        QTest::newRow("ICMS-ST title kind") << unified << none << "b_especie_ant"
                                            << "DBEdit87" << k_r4 << 1 << 2 << 1;
        QTest::newRow("local company") << unified << none << "b_empresaLocal"
                                       << "DBEdit88" << k_r8 << 1 << 2 << 1;
        // Same button and edit as the next row. The chart setting and the stored commitment are
        // what separate the two, and with the chart off the full list is expected.
        QTest::newRow("cost object, commitments") << plain << none << "SpeedButton6"
                                                  << "DBEdit15" << k_r3plain << 1 << 2 << 2;
        // Commitment 2 belongs to account 111, which has several cost objects. That leaves the
        // lookup open; with a single cost object it would be locked and there would be no search
        // to compare.
        QTest::newRow("cost object, account with several")
            << unified << "EMPENHO_ICMS = 2, OBJETO_CUSTO_ICMS = 5"
            << "SpeedButton6"
            << "DBEdit15" << k_r3restricted << 1 << 2 << 2;
        QTest::newRow("ICMS-ST cost object, commitments") << plain << none << "b_objeto_custo"
                                                          << "DBEdit86" << k_r7plain << 2 << 1 << 2;
        // Here the column holds the account itself, so the 111 written to the row is the 111
        // expected in the statement, with no commitment in between.
        QTest::newRow("ICMS-ST cost object, account with several")
            << unified << "CONTA_CONTABIL_ICMSST_ANT = 111, OBJETO_CUSTO_ICMSST_ANT = 5"
            << "b_objeto_custo"
            << "DBEdit86" << k_r7restricted << 2 << 1 << 2;
    }
    // One body serves each row: it sets up the host and the parameters, opens the editor, clicks
    // the search button and compares what the search received. The record column is reached
    // through the edit's "dataField", so the rows need not name it.
    void searchesUseTheirStatements() {
        QFETCH(QString, host);
        QFETCH(QString, row);
        QFETCH(QString, button);
        QFETCH(QString, edit);
        QFETCH(QString, sql);
        QFETCH(int, resultField);
        QFETCH(int, defaultOperator);
        QFETCH(int, defaultField);
        // Both writes come before openEditor, because the statement to expect depends on the chart
        // setting and on the commitment or account in the row.
        setHost(host);
        m_f->setParameters(row);
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        // Remembered so that the cancelled search can be shown to leave the bound column as it
        // was, whether it held a value or was null.
        const QVariant before = e->MainTable->value(codeEdit(*e, edit)->property("dataField").toString());
        // The search starts from another control: the button moves the focus into its edit.
        e->DBEdit_LimiteTroca->setFocus();
        // The answer is scripted before the click because the search runs within the click; by the
        // next statement it is already over and recorded.
        framework::ScriptedSearch search;
        search.cancel();
        clickOn(*e, button);
        // Checks that the click opened one search and no second one. It also protects the indexing
        // below: a failed QCOMPARE leaves the function, so element 0 is not read from an empty
        // list.
        QCOMPARE(search.searches().size(), 1);
        QCOMPARE(search.searches()[0].sql, sql);
        QCOMPARE(search.searches()[0].resultField, resultField);
        QCOMPARE(search.searches()[0].defaultOperator, defaultOperator);
        QCOMPARE(search.searches()[0].defaultField, defaultField);
        // The focus was put on DBEdit_LimiteTroca before the click, so finding it here shows that
        // the search moved it and that cancelling did not send it back.
        QCOMPARE(QApplication::focusWidget(), codeEdit(*e, edit));
        // A cancelled search changes nothing.
        QCOMPARE(e->MainTable->value(codeEdit(*e, edit)->property("dataField").toString()), before);
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).text));
    }

    // F3 in a code edit opens its search, whatever shift keys are held.
    void f3OpensTheSearch_data() {
        // The rows use the supplier, a cost object that depends on the commitment, and the local
        // company, so F3 is checked on a fixed statement as well as on one built from the row.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("sql");
        QTest::newRow("supplier") << "DBEdit12" << k_r1;
        QTest::newRow("cost object, open") << "DBEdit15" << k_r3restricted;
        QTest::newRow("local company") << "DBEdit88" << k_r8;
    }
    void f3OpensTheSearch() {
        QFETCH(QString, edit);
        QFETCH(QString, sql);
        // Commitment 2 keeps the cost object open. Without it the "cost object, open" row would
        // depend on the fixture's own commitment, and a locked lookup does not answer F3.
        m_f->setParameters(QStringLiteral("EMPENHO_ICMS = 2"));
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        QLineEdit* code = codeEdit(*e, edit);
        // The edit's page has to be showing first, because a hidden widget does not receive the
        // focus when setFocus is called.
        editor::EditorTabs::reveal(code);
        code->setFocus();
        framework::ScriptedSearch search;
        search.cancel();
        // The key goes straight to the edit with Shift held, so a handler that accepts F3 only
        // without modifiers would fail here.
        QTest::keyClick(code, Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(search.searches().size(), 1);
        QCOMPARE(search.searches()[0].sql, sql);
    }

    // A locked cost object does not search, from F3 or its button.
    void lockedCostObjectDoesNotSearch() {
        // Commitment 1 leads to an account with exactly one cost object, the case in which the
        // value is filled in and the lookup locked.
        m_f->setParameters(QStringLiteral("EMPENHO_ICMS = 1"));
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        auto* f = field(*e, QStringLiteral("DBEdit15"));
        QVERIFY(!f->edit()->isEnabled());
        QVERIFY(!f->button()->isEnabled());
        // Scripted although no search is expected: if one opened after all, it would be cancelled
        // and recorded, and the check below would report it.
        framework::ScriptedSearch search;
        search.cancel();
        // Calls the lookup's own handler and not the button. A disabled QAbstractButton ignores
        // clicks, so clicking it would say nothing about whether the lookup itself refuses to
        // search while locked.
        f->searchClick();
        QVERIFY(search.searches().isEmpty());
    }

    // With the unified chart the commitment is an account: one cost object fills and locks it, several
    // leave it open (the search offers only the account's), none clears and locks it. Without the
    // chart the commitment is only described.
    void commitmentSetsUpTheCostObject_data() {
        // "open" is the expected enabled state of the edit and of its button. A null "costObject"
        // means that the column must be null, not zero.
        QTest::addColumn<int>("unified");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QVariant>("costObject");
        QTest::addColumn<QString>("costObjectName");
        // The row starts with cost object 9. Account 1 has one cost object, so 9 is replaced by 1,
        // "Abate Bovino", and the lookup is locked.
        QTest::newRow("one cost object") << 1 << "1"
                                         << "ICMS a Recolher" << false << QVariant(1) << "Abate Bovino";
        // Cost object 9 stays, even though the search for this commitment offers 5, 6 and 7: with
        // several to choose from, the stored value is left alone and the user decides.
        QTest::newRow("several") << 1 << "2"
                                 << "Fretes sobre Vendas" << true << QVariant(9) << "Câmaras Frias";
        // The account has no cost object, so the 9 from the start is removed together with its
        // name and the lookup is locked.
        QTest::newRow("no cost centre") << 1 << "3"
                                        << "Fretes sobre Transferências" << false << QVariant() << QString();
        // The same code as in the first row, but with the chart off: the commitment gets its
        // description, while cost object 9 and the open lookup stay as they were.
        QTest::newRow("commitments") << 0 << "1"
                                     << "ICMS a Recolher" << true << QVariant(9) << "Câmaras Frias";
    }
    void commitmentSetsUpTheCostObject() {
        QFETCH(int, unified);
        QFETCH(QString, typed);
        QFETCH(QString, description);
        QFETCH(bool, open);
        QFETCH(QVariant, costObject);
        QFETCH(QString, costObjectName);
        setHost(QStringLiteral("PLANO_CONTAS_UNIFICADO = ") + QString::number(unified));
        // The starting point shared by the rows: commitment 2 leaves the lookup open and 9 is a
        // cost object none of the accounts would fill in, so a filled, kept or cleared value can
        // be told apart.
        m_f->setParameters(QStringLiteral("EMPENHO_ICMS = 2, OBJETO_CUSTO_ICMS = 9"));
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        db::RecordSet& t = *e->MainTable;
        // Leaving the edit is what triggers the lookup of the commitment and the set-up of its
        // cost object. The checks below therefore read the record right after it.
        typeAndLeave(codeEdit(*e, QStringLiteral("DBEdit14")), typed);
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).text));
        QCOMPARE(t.asString(QStringLiteral("DESCRICAO_EMPENHO_ICMS")), description);
        auto* f = field(*e, QStringLiteral("DBEdit15"));
        QCOMPARE(f->edit()->isEnabled(), open);
        QCOMPARE(f->button()->isEnabled(), open);
        // The null state is compared by itself first, so a cleared column is not judged by its
        // integer reading. The number is compared just in the rows that expect one.
        QCOMPARE(t.value(QStringLiteral("OBJETO_CUSTO_ICMS")).isNull(), costObject.isNull());
        if (!costObject.isNull())
            QCOMPARE(t.asInteger(QStringLiteral("OBJETO_CUSTO_ICMS")), costObject.toInt());
        QCOMPARE(t.asString(QStringLiteral("DESCRICAO_OBJETO_ICMS")), costObjectName);
    }

    // The restricted search offers only the account's cost objects; a pick is written and described.
    void costObjectSearchOffersTheAccountsObjects() {
        // Commitment 2 stands for account 111, whose cost objects are 5, 6 and 7.
        m_f->setParameters(QStringLiteral("EMPENHO_ICMS = 2"));
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        framework::ScriptedSearch search;
        QStringList offered;
        // Picks the entry with code 6 and copies the offered codes into the list as text. The list
        // is filled during the click below, so it must still exist then.
        search.pickValue(6, &offered);
        clickOn(*e, QStringLiteral("SpeedButton6"));
        // Compares content and order: the three cost objects of account 111 and no others, such as
        // 9, which exists but is not linked to it.
        QCOMPARE(offered, (QStringList{QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")}));
        // The pick must land in the code column and bring its description along, the same result
        // as typing the code and leaving the edit.
        QCOMPARE(e->MainTable->asInteger(QStringLiteral("OBJETO_CUSTO_ICMS")), 6);
        QCOMPARE(e->MainTable->asString(QStringLiteral("DESCRICAO_OBJETO_ICMS")),
                 QStringLiteral("Logística de Distribuição"));
        QVERIFY(messages->shown.isEmpty());
    }

    // A typed code that is not a number never reaches a statement's text.
    void nonNumericCommitmentNeverReachesTheStatement() {
        m_f->setParameters(QStringLiteral("EMPENHO_ICMS = 2"));
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        QLineEdit* commitment = codeEdit(*e, QStringLiteral("DBEdit14"));
        // The edit keeps the digits and drops everything else: "2) OR (1=1" leaves 2, 1 and 1,
        // hence "211". Brackets, letters, blanks and the equals sign do not get into the text.
        typeAndLeave(commitment, QStringLiteral("2) OR (1=1"));
        QCOMPARE(commitment->text(), QStringLiteral("211"));
        // Typing replaces the earlier text, so the result is "2" and not "2112". It also brings
        // the row back to commitment 2, whose statement is known.
        typeAndLeave(commitment, QStringLiteral("x2y"));
        QCOMPARE(commitment->text(), QStringLiteral("2"));
        QCOMPARE(e->MainTable->asInteger(QStringLiteral("EMPENHO_ICMS")), 2);
        framework::ScriptedSearch search;
        search.cancel();
        clickOn(*e, QStringLiteral("SpeedButton6"));
        QCOMPARE(search.searches().size(), 1);
        // The commitment typed a moment ago is the one found in the statement, as a bare number:
        // E.Codigo_Empenho = 2.
        QCOMPARE(search.searches()[0].sql, QString::fromUtf8(k_r3restricted));
    }

    // Row 1: an unknown or inactive supplier is refused and cleared, the focus goes on; a supplier whose
    // entity is inactive (or who has none) keeps its code and holds the focus.
    void supplierIsChecked_data() {
        // For refused suppliers "kept" covers two things, the code staying in the column and the
        // focus staying in the edit. In the "good" row it is not read, because the test returns
        // before those checks.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message"); // empty: accepted
        QTest::addColumn<bool>("kept");
        const QString unknown = QStringLiteral("Fornecedor inexistente ou inativo!");
        const QString inactive = QStringLiteral(
            "Atenção! Esse Fornecedor (Guia ICMS) encontra-se inativado no Sistema. Verificar o Cadastro de "
            "Entidades! ");
        QTest::newRow("unknown") << "9999" << unknown << false;
        QTest::newRow("inactive supplier") << "2009" << unknown << false;
        QTest::newRow("inactive entity") << "2004" << inactive << true;
        QTest::newRow("no entity") << "2030" << inactive << true;
        QTest::newRow("good") << "2001" << QString() << true;
    }
    // Supplier 2004 shows one path: the error appears, FORNECEDOR_ICMS still holds 2004, its name
    // is filled in and the edit has the focus. Supplier 2009 shows the other: the error appears,
    // code and name are null and the focus has moved on.
    void supplierIsChecked() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(bool, kept);
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        db::RecordSet& t = *e->MainTable;
        QLineEdit* code = codeEdit(*e, QStringLiteral("DBEdit12"));
        typeAndLeave(code, typed);
        // Reads the expected name from the database, so the test does not repeat the fixture's
        // data. The typed code is joined into the query as text, so the rows must hold plain
        // digits.
        const QVariant name =
            m_f->scalar(QStringLiteral("SELECT RAZAO_SOCIAL FROM VORDA_MAT.FORNECEDOR WHERE "
                                       "CODIGO_FORNECEDOR = ") +
                        typed);
        // An accepted supplier gives no message, gets its name and lets the focus go. The
        // remaining checks concern refusals, hence the return.
        if (message.isEmpty()) {
            QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).text));
            QCOMPARE(t.asString(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR_ICMS")), name.toString());
            QVERIFY(!code->hasFocus());
            return;
        }
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Error);
        QCOMPARE(messages->shown[0].text, message);
        // The column is null exactly when the code is not kept, so one comparison covers both
        // kinds of refusal.
        QCOMPARE(t.isNull(QStringLiteral("FORNECEDOR_ICMS")), !kept);
        QCOMPARE(code->hasFocus(), kept);
        // A kept code still shows its supplier's name, so the user sees which supplier was
        // refused. A cleared code must take the name with it, or the form would describe a
        // supplier that is no longer stored.
        if (kept) {
            QCOMPARE(t.asInteger(QStringLiteral("FORNECEDOR_ICMS")), typed.toInt());
            QCOMPARE(t.asString(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR_ICMS")), name.toString());
        } else {
            QVERIFY(t.isNull(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR_ICMS")));
        }
    }

    // Row 5: the account is described; an inactive, unknown or hidden-to-finance account is refused with
    // the focus kept; the unified chart sets up its cost object.
    void stAccountIsChecked_data() {
        // "typed" is the account number the user knows, not the value stored in the column. An
        // unknown number gives the same message as an inactive account; the two differ in the
        // name, which is empty for the unknown one.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message"); // empty: accepted
        QTest::addColumn<QString>("name");
        QTest::newRow("inactive") << "41101099"
                                  << "Conta Desativada!!"
                                  << "Fretes (conta desativada)";
        QTest::newRow("unknown") << "987654"
                                 << "Conta Desativada!!" << QString();
        QTest::newRow("hidden from finance") << "41101098"
                                             << "Conta não permitida para Financeiro!!"
                                             << "Fretes - Uso Contábil";
        QTest::newRow("good") << "21301002" << QString() << "ICMS-ST Antecipado a Recolher";
    }
    void stAccountIsChecked() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, name);
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        db::RecordSet& t = *e->MainTable;
        QLineEdit* code = codeEdit(*e, QStringLiteral("DBEdit85"));
        typeAndLeave(code, typed);
        // Checked before the branches because it holds for refused accounts too: 41101099 is
        // refused as inactive and still shows "Fretes (conta desativada)".
        QCOMPARE(t.asString(QStringLiteral("NOME_CONTA_ICMS_ANT")), name);
        if (message.isEmpty()) {
            QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).text));
            // The edit and the column hold different values: the typed account number 21301002 is
            // stored as 107. Code that reads the column must not expect the typed number.
            QCOMPARE(t.asInteger(QStringLiteral("CONTA_CONTABIL_ICMSST_ANT")), 107);
            QVERIFY(!code->hasFocus());
            return;
        }
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Warning);
        QCOMPARE(messages->shown[0].text, message);
        // Unlike an unknown supplier, a refused account does not let the focus go, and the typed
        // number stays in the edit for correction.
        QVERIFY(code->hasFocus());
        QCOMPARE(code->text(), typed);
    }

    // The account of several cost objects opens the ICMS-ST cost object; emptying the account clears
    // the cost object and both descriptions.
    void emptyingTheStAccountClearsItsCostObject() {
        // Account 111 has several cost objects, so the lookup starts open with 6 filled in. That
        // gives the emptying below a cost object and two descriptions to clear.
        m_f->setParameters(QStringLiteral("CONTA_CONTABIL_ICMSST_ANT = 111, OBJETO_CUSTO_ICMSST_ANT = 6"));
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        db::RecordSet& t = *e->MainTable;
        auto* costObject = field(*e, QStringLiteral("DBEdit86"));
        QVERIFY(costObject->edit()->isEnabled());
        QVERIFY(costObject->button()->isEnabled());
        QCOMPARE(t.asString(QStringLiteral("NOME_CONTA_ICMS_ANT")), QStringLiteral("Fretes sobre Vendas"));
        QCOMPARE(t.asString(QStringLiteral("NOME_OBJETO_CST_ANT")),
                 QStringLiteral("Logística de Distribuição"));
        // Leaving the edit empty is a legal entry, not an unknown account, so it must not bring up
        // a message.
        typeAndLeave(codeEdit(*e, QStringLiteral("DBEdit85")), QString());
        QVERIFY(messages->shown.isEmpty());
        for (const char* column : {"OBJETO_CUSTO_ICMSST_ANT", "NOME_OBJETO_CST_ANT", "NOME_CONTA_ICMS_ANT"})
            QVERIFY2(t.isNull(QString::fromLatin1(column)), column);
        // The edit is checked as well as the column, since a cleared record alone would not show
        // that the control followed.
        QVERIFY(costObject->edit()->text().isEmpty());
        // An account without a cost centre clears and locks it.
        typeAndLeave(codeEdit(*e, QStringLiteral("DBEdit85")), QStringLiteral("21301002"));
        QVERIFY(!costObject->edit()->isEnabled());
        QVERIFY(!costObject->button()->isEnabled());
    }

    // The group shows only when the host uses the ICMS-ST advance payment.
    void stGroupFollowsTheHostSetting_data() {
        QTest::addColumn<int>("setting");
        QTest::newRow("used") << 1;
        QTest::newRow("not used") << 0;
    }
    // The setting is written before opening, and the guide group serves as the control sample in
    // both rows.
    void stGroupFollowsTheHostSetting() {
        QFETCH(int, setting);
        setHost(QStringLiteral("UTILIZA_ICMS_ST_ANTECIPADO = ") + QString::number(setting));
        auto e = openEditor(1);
        editor::EditorTabs::reveal(pvtest::findNamed(*e, QStringLiteral("gbGuiaIcms")));
        // The guide group must be visible whatever the setting is. This proves that the page is
        // showing, so an invisible ICMS-ST group can be put down to the setting and not to the
        // page being hidden.
        QVERIFY(pvtest::findNamed(*e, QStringLiteral("gbGuiaIcms"))->isVisible());
        QCOMPARE(pvtest::findNamed(*e, QStringLiteral("gbIcmsStAntecipado"))->isVisible(), setting == 1);
    }

    // The receivable options as the row is read in: nothing written, the days shown with the separate
    // title, its box open only while the advance ICMS is included.
    void receivableOptionsAsReadIn_data() {
        // The four combinations are needed because each flag drives something else: "include"
        // decides whether the box is enabled, "separate" whether the days are visible.
        QTest::addColumn<int>("include");
        QTest::addColumn<int>("separate");
        QTest::newRow("both") << 1 << 1;
        QTest::newRow("separate without include") << 0 << 1;
        QTest::newRow("include only") << 1 << 0;
        QTest::newRow("none") << 0 << 0;
    }
    void receivableOptionsAsReadIn() {
        QFETCH(int, include);
        QFETCH(int, separate);
        // The days are set to 12 in each row, including those without the separate title, so that
        // a value cleared during opening would be noticed. %1 takes the include flag and %2 the
        // separate one.
        m_f->setParameters(
            QStringLiteral("INCLUI_ICMS_ANTECIPADO_RECEBER = %1, GERAR_TITULO_RECEBER_SEPARADO = %2, "
                           "DIA_VENCIMENTO_TITULO = 12")
                .arg(include)
                .arg(separate));
        auto e = openEditor(1);
        db::RecordSet& t = *e->MainTable;
        editor::EditorTabs::reveal(pvtest::findNamed(*e, QStringLiteral("DBCheckBox68")));
        // With include 0 and separate 1 the box is locked, yet the days are visible and the flag
        // stays 1. Opening mirrors the stored row; it does not apply the clearing that a click
        // would.
        QCOMPARE(pvtest::findNamed(*e, QStringLiteral("DBCheckBox68"))->isEnabled(), include == 1);
        QCOMPARE(pvtest::findNamed(*e, QStringLiteral("edtDiasVencimento"))->isVisible(), separate == 1);
        QCOMPARE(pvtest::findNamed(*e, QStringLiteral("lblDiasVencimento"))->isVisible(), separate == 1);
        QCOMPARE(t.asInteger(QStringLiteral("GERAR_TITULO_RECEBER_SEPARADO")), separate);
        QCOMPARE(t.asInteger(QStringLiteral("DIA_VENCIMENTO_TITULO")), 12);
    }

    // Unticking the separate title clears and hides its days; unticking the include stops the separate
    // title and locks its box.
    void receivableOptionsOnClick() {
        // Starts with both options on and days filled in, so each untick below has something to
        // undo.
        m_f->setParameters(
            QStringLiteral("INCLUI_ICMS_ANTECIPADO_RECEBER = 1, GERAR_TITULO_RECEBER_SEPARADO = 1, "
                           "DIA_VENCIMENTO_TITULO = 12"));
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        db::RecordSet& t = *e->MainTable;
        auto* separate = pvtest::findNamed<QAbstractButton>(*e, QStringLiteral("DBCheckBox68"));
        auto* days = pvtest::findNamed(*e, QStringLiteral("edtDiasVencimento"));
        // The first click unticks the box. Beyond writing 0 it must set the days to null, so that
        // no due day is left behind for a title that is not generated.
        clickOn(*e, QStringLiteral("DBCheckBox68"));
        QCOMPARE(t.asInteger(QStringLiteral("GERAR_TITULO_RECEBER_SEPARADO")), 0);
        QVERIFY(t.isNull(QStringLiteral("DIA_VENCIMENTO_TITULO")));
        QVERIFY(!days->isVisible());
        // Ticking again brings the days edit back, but the old 12 is gone; a value has to be
        // entered anew.
        clickOn(*e, QStringLiteral("DBCheckBox68"));
        QCOMPARE(t.asInteger(QStringLiteral("GERAR_TITULO_RECEBER_SEPARADO")), 1);
        QVERIFY(days->isVisible());
        // Enters new days so that the next untick has a value to clear. With the column still null
        // from the first untick, the later null check would prove nothing.
        typeAndLeave(qobject_cast<QLineEdit*>(days), QStringLiteral("15"));
        // One click on the include box has to work through the chain: include goes to 0, the
        // separate title follows to 0, its box is locked, and the days are cleared and hidden.
        clickOn(*e, QStringLiteral("DBcheckIncluiICMSAntecipado"));
        QCOMPARE(t.asInteger(QStringLiteral("INCLUI_ICMS_ANTECIPADO_RECEBER")), 0);
        QCOMPARE(t.asInteger(QStringLiteral("GERAR_TITULO_RECEBER_SEPARADO")), 0);
        QVERIFY(!separate->isEnabled());
        QVERIFY(t.isNull(QStringLiteral("DIA_VENCIMENTO_TITULO")));
        QVERIFY(!days->isVisible());
        // Ticking the include again unlocks the separate title's box but does not restore its
        // earlier tick: the flag stays 0 until the user sets it.
        clickOn(*e, QStringLiteral("DBcheckIncluiICMSAntecipado"));
        QVERIFY(separate->isEnabled());
        QCOMPARE(t.asInteger(QStringLiteral("GERAR_TITULO_RECEBER_SEPARADO")), 0);
        QVERIFY(messages->shown.isEmpty());
    }

    // "&Configurar por UF..." shows the company's suppliers per state.
    void configurarPorUfShowsTheCompanysList() {
        m_f->exec(
            QStringLiteral("INSERT INTO VORDA_VEN.PARAMETROS_FORNECEDOR_UF (ID_PARAMETROS_FORNECEDOR_UF, "
                           "CODIGO_EMPRESA, UF, CODIGO_FORNECEDOR) VALUES (901, 1, 'PR', 2001)"));
        // A row of company 2, there to be left out: without it, a dialog that ignored the company
        // would still pass.
        m_f->exec(
            QStringLiteral("INSERT INTO VORDA_VEN.PARAMETROS_FORNECEDOR_UF (ID_PARAMETROS_FORNECEDOR_UF, "
                           "CODIGO_EMPRESA, UF, CODIGO_FORNECEDOR) VALUES (902, 2, 'SC', 2002)"));
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        auto* button = pvtest::findNamed<QToolButton>(*e, QStringLiteral("b_configurarUF"));
        editor::EditorTabs::reveal(button);
        // Declared outside the dialog's callback, because the ids are collected while the dialog
        // is open and compared after it has closed.
        QList<int> ids;
        // The click does not return while the modal dialog is open, so the checks on the dialog go
        // into the second callback. The result is verified too, so that a dialog that did not
        // appear is reported as such.
        QVERIFY(pvtest::whileModal<TF_ParametrosVendaDetalheFornecedorUF>(
            [&] { button->click(); },
            [&](TF_ParametrosVendaDetalheFornecedorUF& d) {
                // Inside a callback a failed QCOMPARE or QVERIFY returns from the callback alone.
                // The failure is recorded, but the test carries on with the statements after
                // whileModal.
                QCOMPARE(d.windowTitle(), QStringLiteral("Fornecedores por UF"));
                QVERIFY(d.btnAdiciona->isEnabled());
                db::RecordSet& q = *d.Q_parametros_uf;
                for (q.first(); !q.eof(); q.next())
                    ids << q.asInteger(QStringLiteral("ID_PARAMETROS_FORNECEDOR_UF"));
            }));
        // The demo row of company 1 and the one added here; never the other company's.
        QCOMPARE(ids, (QList<int>{1, 901}));
        QVERIFY(messages->shown.isEmpty());
    }

    // A reader changes nothing on the tab, but still looks at the suppliers per state.
    void readOnlyModeLocksEveryWritingControl() {
        // Commitment 2 and account 111 both have several cost objects, so a writing user would
        // find both cost object lookups open. Finding them locked here is therefore due to
        // read-only mode and not to the account.
        m_f->setParameters(QStringLiteral("EMPENHO_ICMS = 2, CONTA_CONTABIL_ICMSST_ANT = 111"));
        QVERIFY(pvtest::openAsReader(*m_f, 1, QStringLiteral("TS_ICMS"), [](pvtest::ScriptedEditor& s) {
            QVERIFY(s.isReadOnlyMode());
            for (const char* name : {"DBEdit12", "DBEdit14", "DBEdit15", "DBEdit17", "DBEdit85", "DBEdit87",
                                     "DBEdit86", "DBEdit88"}) {
                // Looks the edit up directly and checks the pointer first, because the next checks
                // dereference it.
                auto* edit = s.findChild<QLineEdit*>(QString::fromLatin1(name));
                QVERIFY2(edit, name);
                // Either form of locking is accepted for the edit, disabled or read-only. Its
                // search button has to be disabled, since a pick from the search would write to
                // the row just as typing does.
                QVERIFY2(!edit->isEnabled() || edit->isReadOnly(), name);
                QVERIFY2(!framework::CodeLookupField::owning(edit)->button()->isEnabled(), name);
            }
            // The days edit may be hidden at this point, as it shows only with the separate title;
            // its lock is required all the same.
            QVERIFY(!s.findChild<QWidget*>(QStringLiteral("edtDiasVencimento"))->isEnabled() ||
                    s.findChild<QLineEdit*>(QStringLiteral("edtDiasVencimento"))->isReadOnly());
            for (const char* name :
                 {"DBCheckExibirIcmsDanfe", "DBcheckIncluiICMSAntecipado", "DBCheckBox68"}) {
                auto* box = s.findChild<QAbstractButton*>(QString::fromLatin1(name));
                editor::EditorTabs::reveal(box);
                // Tests the effect and not the enabled state: the box may look active, but a click
                // must leave its tick where it was, whether it started on or off.
                const bool was = box->isChecked();
                box->click();
                QCOMPARE(box->isChecked(), was);
            }
            auto* button = s.findChild<QToolButton*>(QStringLiteral("b_configurarUF"));
            // This button only opens the list, so it stays available to a reader. The lock moves
            // into the dialog, where adding and deleting are disabled.
            QVERIFY(button->isEnabled());
            QVERIFY(pvtest::whileModal<TF_ParametrosVendaDetalheFornecedorUF>(
                [&] { button->click(); },
                [](TF_ParametrosVendaDetalheFornecedorUF& d) {
                    QVERIFY(!d.btnAdiciona->isEnabled());
                    QVERIFY(!d.btnExcluir->isEnabled());
                }));
            // After the ignored clicks the reader must still be able to leave the tab; nothing
            // attempted above may hold the page.
            s.PageControl1->setCurrentIndex(0);
            QCOMPARE(s.PageControl1->currentIndex(), 0);
        }));
    }
};

// Provides main() with a QApplication, which the widgets need, and runs the private slots as
// tests. The class with Q_OBJECT is defined in this source file, so the generated moc code has to
// be included after it.
QTEST_MAIN(TestTabIcms)
#include "test_tabicms.moc"
