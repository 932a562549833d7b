// "Faturamento" › " Fundeinfra " through the real editor: the switch of the payable title, the six codes
// with their checks and searches, the cost object restricted by the account, the collection default of
// a new record and the save's account check on the designed edits.
#include "editor/EditorTabs.h"
#include "editor/TF_ParametrosVendaDetalhe.h"
#include "editor/faturamento/Fundeinfra.h"
#include "framework/BoundWidgets.h"
#include "framework/SearchPicker.h"
#include "host/SharedRoutines.h"
#include "support/EditorActions.h"
#include "support/EditorFixture.h"
#include "support/ScriptedEditor.h"
#include "support/ScriptedMessages.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using pvtest::clickOn;
using pvtest::findNamed;

// Types over the edit's text as a user does (the first key replaces the selection) and leaves it.
static void typeAndLeave(QLineEdit* edit, const QString& text) {
    if (text.isEmpty()) {
        pvtest::typeAndLeave(edit, text);
        return;
    }
    QVERIFY(edit);
    editor::EditorTabs::reveal(edit);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    edit->clearFocus();
    QApplication::processEvents();
}

namespace {

const char* const kEdits[] = {"dbeTipoImpostoFundeinfra", "dbeContaContabil", "dbeFornecedor", "dbeEspecie",
                              "dbeEmpresaLocal",          "dbeObjetoCusto"};
const char* const kButtons[] = {"btPesquisaImpostoFundeinfra", "btnContaContabilFundeinfra",
                                "btnFornecedorFundeinfra",     "btnEspecieFundeinfra",
                                "btnEmpresaLocalFundeinfra",   "btnObjetoCustoFundeinfra"};
const char* const kLabels[] = {"lblDescricaoImpostoFundeinfra", "lblDescricaoContaContabil",
                               "lblDescricaoFornecedor",        "lblDescricaoEspecie",
                               "lblDescricaoEmpresaLocal",      "lblDescricaoObjetoCusto"};
const char* const kColumns[] = {"TIPO_IMPOSTO_FUNDEINFRA",  "CONTA_CONTABIL_FUNDEINFRA",
                                "FORNECEDOR_FUNDEINFRA",    "ESPECIE_FUNDEINFRA",
                                "EMPRESA_LOCAL_FUNDEINFRA", "OBJETO_CUSTO_FUNDEINFRA"};

const QString kCostObjectRefused =
    QStringLiteral("O \"Objeto Custo\" informado não pode ser usado para a \"Conta Contábil\" informada.");

} // namespace

class TestTabFundeinfra : public QObject {
    Q_OBJECT
    std::unique_ptr<pvtest::EditorFixture> m_f;

    // The editor on "Faturamento", chosen as a user does.
    std::unique_ptr<TF_ParametrosVendaDetalhe> openEditor(int company = 1) {
        return m_f->openActiveEditor(company, QStringLiteral("TS_Faturamento"));
    }
    void exec(const QString& sql) { m_f->exec(sql); }
    QVariant scalar(const QString& sql) { return m_f->scalar(sql); }
    static void showPage(TF_ParametrosVendaDetalhe& e) {
        auto* tabs = findNamed<QTabWidget>(e, QStringLiteral("PageControl4"));
        editor::EditorTabs::reveal(tabs);
        tabs->setCurrentWidget(editor::EditorTabs::page(e.PageControl1, QStringLiteral("TS_Fundeinfra")));
        QApplication::processEvents();
    }
    static QLineEdit* edit(TF_ParametrosVendaDetalhe& e, int i) {
        return findNamed<QLineEdit>(e, QString::fromLatin1(kEdits[i]));
    }
    static QString label(TF_ParametrosVendaDetalhe& e, int i) {
        return findNamed<QLabel>(e, QString::fromLatin1(kLabels[i]))->text();
    }
    // The descriptions of company 1's stored codes, as the host's tables name them.
    QStringList storedDescriptions() {
        return {
            scalar(
                QStringLiteral("SELECT DESCRICAO FROM VORDA_FIS.TIPO_IMPOSTO WHERE CODIGO_TIPO_IMPOSTO = 6"))
                .toString(),
            scalar(QStringLiteral("SELECT DESCRICAO FROM VORDA_FIS.CONTA_CONTABIL WHERE CONTA = 21301003 AND "
                                  "CODIGO_EMPRESA = 1"))
                .toString(),
            scalar(QStringLiteral(
                       "SELECT RAZAO_SOCIAL FROM VORDA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 2102"))
                .toString(),
            scalar(
                QStringLiteral("SELECT CODIGO_ESPECIE||' - '||DESCRICAO FROM VORDA_FIN.ESPECIE_TITULO WHERE "
                               "SEQUENCIAL_ESPECIE_TITULO = 7"))
                .toString(),
            scalar(QStringLiteral("SELECT RAZAO_SOCIAL FROM VORDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1"))
                .toString(),
            QString()};
    }

private slots:
    void init() { m_f = std::make_unique<pvtest::EditorFixture>(); }
    void cleanup() { m_f.reset(); }

    void designedControlsReplaceTheStandIns() {
        auto e = openEditor();
        for (auto* w : editor::EditorTabs::page(e->PageControl1, QStringLiteral("TS_Fundeinfra"))
                           ->findChildren<QWidget*>())
            QVERIFY2(!w->objectName().startsWith(QLatin1String("Catalogue_")), qPrintable(w->objectName()));
        auto* box = findNamed<framework::DBCheckBox>(*e, QStringLiteral("cbkGerarFundeinfra"));
        QCOMPARE(box->text(), QStringLiteral("Gerar Título Pagar Recolhimento Fundeinfra"));
        QCOMPARE(box->dataField(), QStringLiteral("GERAR_CONTRIBUICAO_FUNDEINFRA"));
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(edit(*e, i)->property("dataField").toString(), QString::fromLatin1(kColumns[i]));
            // The searches start closed (the switch is off in the stored row).
            QVERIFY2(!findNamed<QToolButton>(*e, QString::fromLatin1(kButtons[i]))->isEnabled(), kButtons[i]);
            // Only the tax type's description is a column of the record; the exits fill the others.
            QCOMPARE(findNamed<QLabel>(*e, QString::fromLatin1(kLabels[i]))->property("dataField").toString(),
                     i == 0 ? QStringLiteral("DESCRICAO_IMPOSTO") : QString());
        }
        for (const char* column : {"PREFIXO_DOCUMENTO_FUNDEINFRA", "DIAS_VENCIMENTO_FUNDEINFRA",
                                   "VENCIMENTO_PROX_MES_FUNDEINFRA", "RECOLHIMENTO_FUNDEINFRA"})
            QVERIFY2(editor::EditorTabs::page(e->PageControl1, QStringLiteral("TS_Fundeinfra"))
                         ->isAncestorOf(framework::findBoundControl(e.get(), QString::fromLatin1(column))),
                     column);
        auto* collection = findNamed<framework::DBRadioGroup>(*e, QStringLiteral("rgRecolhimento"));
        QCOMPARE(collection->button(0)->text(), QStringLiteral("Na emissão da Nota"));
        QCOMPARE(collection->button(1)->text(), QStringLiteral("Periodicamente na Apuração"));
        // Opening the row changes nothing in it.
        QVERIFY(!host::RegistroAlterado(e->MainTable));
        // Opening a row with the switch off keeps its codes as stored.
        QCOMPARE(e->MainTable->asInteger(QStringLiteral("TIPO_IMPOSTO_FUNDEINFRA")), 6);
        QCOMPARE(e->MainTable->asFloat(QStringLiteral("CONTA_CONTABIL_FUNDEINFRA")), 21301003.0);
    }

    // Showing the page describes the stored codes, in the order of the page's rule.
    void pageShownDescribesTheCodes() {
        m_f->setParameters(QStringLiteral("GERAR_CONTRIBUICAO_FUNDEINFRA = 1"));
        pvtest::MessageScript messages;
        auto e = openEditor();
        for (int i = 1; i < 6; ++i)
            QVERIFY(label(*e, i).isEmpty());
        showPage(*e);
        const QStringList expected = storedDescriptions();
        for (int i = 0; i < 6; ++i)
            QCOMPARE(label(*e, i), expected[i]);
        QCOMPARE(e->MainTable->asString(QStringLiteral("DESCRICAO_IMPOSTO")), expected[0]);
        QVERIFY(messages->shown.isEmpty());
        for (const char* b : kButtons)
            QVERIFY2(findNamed<QToolButton>(*e, QString::fromLatin1(b))->isEnabled(), b);
    }

    void untickingClearsTheTitleCodesOnly() {
        m_f->setParameters(QStringLiteral("GERAR_CONTRIBUICAO_FUNDEINFRA = 1, OBJETO_CUSTO_FUNDEINFRA = 5, "
                                          "RECOLHIMENTO_FUNDEINFRA = 'E', DIAS_VENCIMENTO_FUNDEINFRA = 12"));
        pvtest::MessageScript messages;
        auto e = openEditor();
        showPage(*e);
        db::RecordSet& t = *e->MainTable;
        clickOn(*e, QStringLiteral("cbkGerarFundeinfra"));
        QCOMPARE(t.asInteger(QStringLiteral("GERAR_CONTRIBUICAO_FUNDEINFRA")), 0);
        for (int i = 0; i < 6; ++i) {
            QVERIFY2(t.isNull(QString::fromLatin1(kColumns[i])), kColumns[i]);
            QVERIFY2(label(*e, i).isEmpty(), kLabels[i]);
            QVERIFY2(edit(*e, i)->text().isEmpty(), kEdits[i]);
            QVERIFY2(!edit(*e, i)->isEnabled(), kEdits[i]);
            QVERIFY2(!findNamed<QToolButton>(*e, QString::fromLatin1(kButtons[i]))->isEnabled(), kButtons[i]);
        }
        QVERIFY(t.isNull(QStringLiteral("DESCRICAO_IMPOSTO")));
        QCOMPARE(t.asString(QStringLiteral("PREFIXO_DOCUMENTO_FUNDEINFRA")), QStringLiteral("FUNDEINFRA / "));
        QCOMPARE(t.asInteger(QStringLiteral("DIAS_VENCIMENTO_FUNDEINFRA")), 12);
        QCOMPARE(t.asInteger(QStringLiteral("VENCIMENTO_PROX_MES_FUNDEINFRA")), 1);
        QCOMPARE(t.asString(QStringLiteral("RECOLHIMENTO_FUNDEINFRA")), QStringLiteral("E"));
        // Ticked again, the codes and searches open, the edits in the window colour.
        clickOn(*e, QStringLiteral("cbkGerarFundeinfra"));
        for (int i = 0; i < 6; ++i) {
            QVERIFY(edit(*e, i)->isEnabled());
            QCOMPARE(edit(*e, i)->palette().color(QPalette::Base),
                     QApplication::palette(edit(*e, i)).color(QPalette::Base));
            QVERIFY(findNamed<QToolButton>(*e, QString::fromLatin1(kButtons[i]))->isEnabled());
        }
        QVERIFY(messages->shown.isEmpty());
    }

    // An unknown code: its message and box, the focus kept, the description and (for the account and
    // the cost object) the code cleared; the local company keeps its description.
    void unknownCodesAreRefused_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("codeCleared");
        QTest::addColumn<bool>("descriptionKept");
        const int warning = int(host::MessageKind::Warning);
        QTest::newRow("tax type") << 0 << "99"
                                  << "Tipo de Imposto Fundeinfra não localizado, por favor verifique!"
                                  << warning << false << false;
        QTest::newRow("account") << 1 << "99999"
                                 << "Conta Contábil não encontrada, por favor, verifique" << warning << true
                                 << false;
        QTest::newRow("synthetic account")
            << 1 << "213"
            << "Conta Contábil não encontrada, por favor, verifique" << warning << true << false;
        QTest::newRow("account of a company that is no branch")
            << 1 << "41101003"
            << "Conta Contábil não encontrada, por favor, verifique" << warning << true << false;
        QTest::newRow("supplier") << 2 << "9999"
                                  << "Fornecedor não encontrado. por favor, verifique!" << warning << false
                                  << false;
        QTest::newRow("species") << 3 << "999"
                                 << "Espécie não encontrada, por favor, verifique!" << warning << false
                                 << false;
        QTest::newRow("local company")
            << 4 << "99"
            << "Empresa não encontrada. Verifique!" << int(host::MessageKind::Error) << false << true;
        QTest::newRow("inactive cost object") << 5 << "11" << kCostObjectRefused << warning << true << false;
    }
    void unknownCodesAreRefused() {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(int, kind);
        QFETCH(bool, codeCleared);
        QFETCH(bool, descriptionKept);
        m_f->setParameters(QStringLiteral("GERAR_CONTRIBUICAO_FUNDEINFRA = 1"));
        pvtest::MessageScript messages;
        auto e = openEditor();
        showPage(*e);
        const QString before = label(*e, field);
        QLineEdit* code = edit(*e, field);
        typeAndLeave(code, typed);
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text, message);
        QCOMPARE(int(messages->shown[0].kind), kind);
        QCOMPARE(QApplication::focusWidget(), code);
        QCOMPARE(e->MainTable->isNull(QString::fromLatin1(kColumns[field])), codeCleared);
        QCOMPARE(label(*e, field), descriptionKept ? before : QString());
    }

    void knownCodesAreDescribed_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("description");
        QTest::newRow("tax type") << 0 << "1"
                                  << "ICMS";
        QTest::newRow("account") << 1 << "41101001"
                                 << "Fretes sobre Vendas";
        QTest::newRow("supplier") << 2 << "2101"
                                  << "Secretaria de Estado da Fazenda";
        QTest::newRow("local company") << 4 << "4" << QString();
        QTest::newRow("bound cost object") << 5 << "5"
                                           << "Expedição";
    }
    void knownCodesAreDescribed() {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, description);
        m_f->setParameters(
            QStringLiteral("GERAR_CONTRIBUICAO_FUNDEINFRA = 1, CONTA_CONTABIL_FUNDEINFRA = 41101001"));
        pvtest::MessageScript messages;
        auto e = openEditor();
        showPage(*e);
        typeAndLeave(edit(*e, field), typed);
        QVERIFY2(messages->shown.isEmpty(),
                 messages->shown.isEmpty() ? "" : qPrintable(messages->shown[0].text));
        const QString expected =
            description.isNull()
                ? scalar(
                      QStringLiteral("SELECT RAZAO_SOCIAL FROM VORDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = ") +
                      typed)
                      .toString()
                : description;
        QVERIFY2(label(*e, field).startsWith(expected), qPrintable(label(*e, field)));
        QCOMPARE(e->MainTable->asString(QString::fromLatin1(kColumns[field])), typed);
        // Emptying the code empties its description, and the account with it.
        typeAndLeave(edit(*e, field), QString());
        QVERIFY(label(*e, field).isEmpty());
        QVERIFY(messages->shown.isEmpty());
        if (field == 1)
            QVERIFY(e->MainTable->isNull(QStringLiteral("CONTA_CONTABIL_FUNDEINFRA")));
    }

    // The account is checked against the session's company: a branch sees its head's accounts.
    void accountOfTheSessionsCompany_data() {
        QTest::addColumn<int>("session");
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("found");
        QTest::newRow("head's own") << 1 << "21301003" << true;
        QTest::newRow("branch sees its head's") << 2 << "21301003" << true;
        QTest::newRow("branch's own") << 3 << "41101003" << true;
        QTest::newRow("another group's branch") << 1 << "41101003" << false;
    }
    void accountOfTheSessionsCompany() {
        QFETCH(int, session);
        QFETCH(QString, account);
        QFETCH(bool, found);
        m_f->setParameters(QStringLiteral("GERAR_CONTRIBUICAO_FUNDEINFRA = 1"));
        m_f->login(session);
        pvtest::MessageScript messages;
        auto e = openEditor();
        showPage(*e);
        messages->shown.clear();
        typeAndLeave(edit(*e, 1), account);
        QCOMPARE(messages->shown.isEmpty(), found);
        QCOMPARE(e->MainTable->isNull(QStringLiteral("CONTA_CONTABIL_FUNDEINFRA")), !found);
        QCOMPARE(label(*e, 1).isEmpty(), !found);
    }

    void searchesUseTheirStatements_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("resultField");
        QTest::addColumn<QVariant>("pick");
        QTest::newRow("tax type") << 0
                                  << "SELECT i.DESCRICAO \"Descrição\", i.CODIGO_TIPO_IMPOSTO \"Código\"FROM "
                                     "VORDA_FIS.TIPO_IMPOSTO i ORDER BY i.DESCRICAO "
                                  << 2 << QVariant(3);
        QTest::newRow("account")
            << 1
            << " SELECT CC.DESCRICAO \"Descrição\", CC.CONTA \"Conta\" FROM VORDA_FIS.CONTA_CONTABIL "
               "CC WHERE CC.ATIVA = 1 AND CC.VISIVEL_FINANCEIRO = 1 AND ((CC.CODIGO_EMPRESA = 2) OR "
               "(CODIGO_EMPRESA IN (SELECT E.CODIGO_EMPRESA FROM VORDA_FIS.FILIAL E WHERE "
               "E.CODIGO_EMPRESA_FILIAL = 2 ))) AND "
               "VORDA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0"
            << 2 << QVariant(41101002);
        QTest::newRow("supplier")
            << 2
            << "SELECT CODIGO_FORNECEDOR \"Código\", RAZAO_SOCIAL \"Nome do Fornecedor\" FROM "
               "VORDA_MAT.FORNECEDOR "
            << 1 << QVariant(2005);
        QTest::newRow("species")
            << 3
            << "SELECT SEQUENCIAL_ESPECIE_TITULO \"Cód\", (CODIGO_ESPECIE||' - '||DESCRICAO) "
               "\"Descrição\", CODIGO_ESPECIE \"Código\" FROM VORDA_FIN.ESPECIE_TITULO"
            << 1 << QVariant(2);
        QTest::newRow("local company")
            << 4
            << "SELECT RAZAO_SOCIAL \"Razão Social\", CODIGO_EMPRESA \"Código\" FROM "
               "VORDA_FIS.EMPRESA "
            << 2 << QVariant(4);
    }
    void searchesUseTheirStatements() {
        QFETCH(int, field);
        QFETCH(QString, sql);
        QFETCH(int, resultField);
        QFETCH(QVariant, pick);
        m_f->setParameters(QStringLiteral("GERAR_CONTRIBUICAO_FUNDEINFRA = 1"));
        // The account search is of the session's company, not of the row's.
        m_f->login(2);
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        showPage(*e);
        QWidget* focused = findNamed<QWidget>(*e, QStringLiteral("DB_PREFIXO_DOCUMENTO_FUNDEINFRA"));
        focused->setFocus();
        framework::ScriptedSearch search;
        search.pickValue(pick);
        clickOn(*e, QString::fromLatin1(kButtons[field]));
        QCOMPARE(search.searches().size(), 1);
        const auto& s = search.searches()[0];
        QCOMPARE(s.sql, sql);
        QCOMPARE(s.resultField, resultField);
        QCOMPARE(s.defaultOperator, 1);
        QCOMPARE(s.defaultField, 2);
        QVERIFY2(s.answered && !s.result.isNull(), "nothing picked");
        // The pick is written and described at once; the focus stays where it was.
        QCOMPARE(e->MainTable->value(QString::fromLatin1(kColumns[field])).toDouble(), pick.toDouble());
        QVERIFY(!label(*e, field).isEmpty());
        QCOMPARE(QApplication::focusWidget(), focused);
        QVERIFY2(messages->shown.isEmpty(),
                 messages->shown.isEmpty() ? "" : qPrintable(messages->shown[0].text));
        // A cancelled search changes nothing.
        const QVariant before = e->MainTable->value(QString::fromLatin1(kColumns[field]));
        search.cancel();
        clickOn(*e, QString::fromLatin1(kButtons[field]));
        QCOMPARE(e->MainTable->value(QString::fromLatin1(kColumns[field])), before);
    }

    // With the unified chart and an account with a cost centre and bound objects, only those objects
    // are offered and accepted; without the unified chart any active object is.
    void costObjectFollowsTheAccount_data() {
        QTest::addColumn<int>("unified");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("restriction");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<bool>("unboundAccepted");
        const QStringList all{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
        QTest::newRow("unified, account with bound objects")
            << 1 << "41101001"
            << "   AND EXISTS (SELECT 1 FROM vorda_fis.conta_contabil_objeto_custo co                 WHERE "
               "co.codigo_objeto_custo = o.codigo_objeto_custo                    AND "
               "co.codigo_conta_contabil = 111)"
            << QStringList{"5", "6", "7"} << false;
        QTest::newRow("unified, account without cost centre") << 1 << "21301003" << QString() << all << true;
        QTest::newRow("unified, account not found") << 1 << "99999999" << QString() << all << true;
        QTest::newRow("not unified") << 0 << "41101001" << QString() << all << true;
    }
    void costObjectFollowsTheAccount() {
        QFETCH(int, unified);
        QFETCH(QString, account);
        QFETCH(QString, restriction);
        QFETCH(QStringList, offered);
        QFETCH(bool, unboundAccepted);
        exec(QStringLiteral("UPDATE VORDA.CONFIG_VORDA SET PLANO_CONTAS_UNIFICADO = %1").arg(unified));
        m_f->setParameters(
            QStringLiteral("GERAR_CONTRIBUICAO_FUNDEINFRA = 1, CONTA_CONTABIL_FUNDEINFRA = %1").arg(account));
        pvtest::MessageScript messages;
        auto e = openEditor();
        showPage(*e);
        messages->shown.clear();
        framework::ScriptedSearch search;
        QStringList listed;
        search.pickValue(offered.last(), &listed);
        clickOn(*e, QStringLiteral("btnObjetoCustoFundeinfra"));
        QCOMPARE(search.searches()[0].sql,
                 QStringLiteral("SELECT o.Descricao \"Descrição\", o.Codigo_Objeto_Custo \"Código\" FROM "
                                "VORDA_GER.OBJETO_CUSTO o WHERE o.Ativo = 1 ") +
                     restriction);
        QCOMPARE(search.searches()[0].resultField, 2);
        // The search lists descriptions first: compare the codes offered.
        QStringList codes;
        for (const QString& name : listed)
            codes << scalar(
                         QStringLiteral(
                             "SELECT CODIGO_OBJETO_CUSTO FROM VORDA_GER.OBJETO_CUSTO WHERE DESCRICAO = '%1'")
                             .arg(name))
                         .toString();
        codes.sort();
        QStringList sorted = offered;
        sorted.sort();
        QCOMPARE(codes, sorted);
        QCOMPARE(e->MainTable->asString(QStringLiteral("OBJETO_CUSTO_FUNDEINFRA")), offered.last());
        QVERIFY(!label(*e, 5).isEmpty());
        QVERIFY(e->VerificaContaObjetoCusto);
        QVERIFY(messages->shown.isEmpty());

        // An active object not bound to the account, typed.
        typeAndLeave(edit(*e, 5), QStringLiteral("8"));
        if (unboundAccepted) {
            QVERIFY(messages->shown.isEmpty());
            QCOMPARE(e->MainTable->asInteger(QStringLiteral("OBJETO_CUSTO_FUNDEINFRA")), 8);
            QCOMPARE(label(*e, 5), QStringLiteral("Administrativo"));
        } else {
            QCOMPARE(messages->shown.size(), 1);
            QCOMPARE(messages->shown[0].text, kCostObjectRefused);
            QVERIFY(e->MainTable->isNull(QStringLiteral("OBJETO_CUSTO_FUNDEINFRA")));
            QVERIFY(label(*e, 5).isEmpty());
        }
    }

    // A picked object is not checked against the account again (the search offered only allowed ones);
    // the check is on again afterwards for typed objects.
    void pickedCostObjectSkipsTheAccountCheckOnce() {
        m_f->setParameters(
            QStringLiteral("GERAR_CONTRIBUICAO_FUNDEINFRA = 1, CONTA_CONTABIL_FUNDEINFRA = 41101001"));
        pvtest::MessageScript messages;
        auto e = openEditor();
        showPage(*e);
        framework::ScriptedSearch search;
        // While the list is up, object 7 stops being bound to the account; the user still picks it.
        search.then([this](TF_PesquisaGlobalXE& d) {
            exec(QStringLiteral(
                "DELETE FROM VORDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO WHERE CODIGO_CONTA_CONTABIL = 111 "
                "AND CODIGO_OBJETO_CUSTO = 7"));
            const db::RecordSet& rs = d.cdsMain();
            for (int r = 0; r < rs.rowCount(); ++r)
                if (rs.valueAt(r, 1).toInt() == 7) {
                    d.setCurrentRow(r);
                    d.B_OKClick();
                    return;
                }
            d.B_CancelaClick();
        });
        clickOn(*e, QStringLiteral("btnObjetoCustoFundeinfra"));
        QVERIFY(messages->shown.isEmpty());
        QCOMPARE(e->MainTable->asInteger(QStringLiteral("OBJETO_CUSTO_FUNDEINFRA")), 7);
        QCOMPARE(label(*e, 5), QStringLiteral("Comercial"));
        QVERIFY(e->VerificaContaObjetoCusto);
        // Typed, the same object is now refused.
        typeAndLeave(edit(*e, 5), QStringLiteral("7"));
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text, kCostObjectRefused);
        QVERIFY(e->VerificaContaObjetoCusto);
    }

    void newRecordCollectsPeriodicallyWhenThePageIsChosen() {
        pvtest::MessageScript messages;
        auto e = openEditor(0);
        db::RecordSet& t = *e->MainTable;
        QCOMPARE(t.state(), db::RecordState::Insert);
        t.setValue(QStringLiteral("RECOLHIMENTO_FUNDEINFRA"), QStringLiteral("E"));
        showPage(*e);
        QCOMPARE(t.asString(QStringLiteral("RECOLHIMENTO_FUNDEINFRA")), QStringLiteral("A"));
        QCOMPARE(findNamed<framework::DBRadioGroup>(*e, QStringLiteral("rgRecolhimento"))->ItemIndex(), 1);
    }

    void existingRecordKeepsItsCollection() {
        m_f->setParameters(QStringLiteral("RECOLHIMENTO_FUNDEINFRA = 'E'"));
        auto e = openEditor();
        showPage(*e);
        QCOMPARE(e->MainTable->asString(QStringLiteral("RECOLHIMENTO_FUNDEINFRA")), QStringLiteral("E"));
    }

    // The save's account check reads what the designed edits show.
    void saveNeedsTheAccountAndItsCostObject_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("costObject");
        QTest::addColumn<QString>("message");
        QTest::newRow("no account")
            << ""
            << ""
            << "Ao marcar o parâmetro \"Gerar Título Pagar Recolhimento Fundeinfra\" é "
               "obrigatório informar o campo \"Conta Contábil\".";
        QTest::newRow("account with cost centre, no object")
            << "41101001"
            << ""
            << "É obrigatório informar um \"Objeto Custo\" para a \"Conta Contábil\" informada na aba "
               "\"Faturamento -> Fundeinfra\".";
        QTest::newRow("account with cost centre and object") << "41101001"
                                                             << "6"
                                                             << "";
        QTest::newRow("account without cost centre") << "21301003"
                                                     << ""
                                                     << "";
    }
    void saveNeedsTheAccountAndItsCostObject() {
        QFETCH(QString, account);
        QFETCH(QString, costObject);
        QFETCH(QString, message);
        m_f->setParameters(QStringLiteral("GERAR_CONTRIBUICAO_FUNDEINFRA = 1"));
        pvtest::MessageScript messages;
        auto e = openEditor();
        showPage(*e);
        typeAndLeave(edit(*e, 1), account);
        typeAndLeave(edit(*e, 5), costObject);
        QVERIFY2(messages->shown.isEmpty(),
                 messages->shown.isEmpty() ? "" : qPrintable(messages->shown[0].text));
        e->PageControl1->setCurrentIndex(0);
        clickOn(*e, QStringLiteral("B_Grava"));
        if (message.isEmpty()) {
            QVERIFY2(messages->shown.isEmpty(),
                     messages->shown.isEmpty() ? "" : qPrintable(messages->shown[0].text));
            QCOMPARE(m_f->stored(QStringLiteral("CONTA_CONTABIL_FUNDEINFRA"), 1).toString(), account);
            QCOMPARE(m_f->stored(QStringLiteral("OBJETO_CUSTO_FUNDEINFRA"), 1).toString(), costObject);
            return;
        }
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text, message);
        QVERIFY(e->isVisible());
        QVERIFY(e->MainTable->isEditing());
        // The check names no tab to go to: the editor stays where it was.
        QCOMPARE(e->PageControl1->currentIndex(), 0);
    }

    void readerCannotChangeAnything() {
        m_f->setParameters(QStringLiteral("GERAR_CONTRIBUICAO_FUNDEINFRA = 1"));
        pvtest::MessageScript messages;
        const bool ran =
            pvtest::openAsReader(*m_f, 1, QStringLiteral("TS_Faturamento"), [](pvtest::ScriptedEditor& e) {
                showPage(e);
                QVERIFY(!findNamed<QWidget>(e, QStringLiteral("cbkGerarFundeinfra"))->isEnabled());
                for (int i = 0; i < 6; ++i) {
                    QVERIFY2(!findNamed<QWidget>(e, QString::fromLatin1(kButtons[i]))->isEnabled(),
                             kButtons[i]);
                    QVERIFY2(!edit(e, i)->isEnabled(), kEdits[i]);
                }
                QVERIFY(!findNamed<QWidget>(e, QStringLiteral("rgRecolhimento"))->isEnabled());
            });
        QVERIFY(ran);
        QVERIFY(messages->shown.isEmpty());
    }
};

QTEST_MAIN(TestTabFundeinfra)
#include "test_tabfundeinfra.moc"
