// "Recepção de Produtos" through the real editor: its controls, the code lookups of reception and of
// returns, the rules of palletisation, default storeroom, pallet return and return block, the
// observation of the block, and the users allowed to receive products past a third of their life.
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

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using pvtest::clickOn;
using pvtest::typeAndLeave;

namespace {

// Written as UTF-8, so the rows of returnBlockRule_data decode it with fromUtf8; fromLatin1 would
// turn each accented letter into two characters and the comparison with the memo would fail.
const char* const kDefaultObservation = "Bloqueado automaticamente na Devolução para análise da Qualidade";

// Takes the bare name of a lookup, such as "edtPallet", which belongs to the line edit where the
// code is typed. The tests use the same name with "_Campo" to read whether the lookup is open, and
// with "_Pesquisa" to click its search button.
QLineEdit* codeEdit(QWidget& e, const QString& name) {
    return pvtest::findNamed<QLineEdit>(e, name);
}

} // namespace

// Drives a real editor window over the fixture's data and checks three places against each other:
// the widgets, the editor's record sets and what is stored. A test first changes the parameters of
// the company, then installs the message script, then opens the editor, because several rules are
// applied while the tab is shown and must find their values already stored. Scripted searches are
// installed just before the click or key that opens them. The "_data" slots feed rows to the slot
// of the same name, and Qt Test runs init() and cleanup() around each row.
class TestTabRecepcao : public QObject {
    Q_OBJECT
    std::unique_ptr<pvtest::EditorFixture> m_f;

    // The editor on the tab, chosen as a user does.
    std::unique_ptr<TF_ParametrosVendaDetalhe> openEditor(int company) {
        // The caller owns the editor. Each test holds it in a local variable, so it is destroyed
        // when the test returns, also after a failed check, and thus before cleanup() destroys the
        // fixture it was opened from.
        return m_f->openActiveEditor(company, QStringLiteral("TabSheet15"));
    }
    // Asks through the fixture and not through the editor's record sets, so a test can tell a row
    // already written from one that only the editor holds.
    QVariant scalar(const QString& sql) { return m_f->scalar(sql); }

private slots:
    // A new fixture for each test and each data row. The tests count on their starting data:
    // removingFromAnEmptyListAsksNothing deletes the allowed users of company 1, while
    // shelfLifeUsersAreWrittenAtOnce expects to find exactly one.
    void init() { m_f = std::make_unique<pvtest::EditorFixture>(); }
    // Qt Test calls this after a failed test as well, so the fixture does not outlive the test
    // that used it.
    void cleanup() { m_f.reset(); }

    void designedControlsReplaceTheStandIns() {
        auto e = openEditor(1);
        // The name doubles as the failure text of QVERIFY2, so a missing control is reported by
        // its name.
        for (const char* name : {"chkTaraRecepcao",
                                 "chkPalletizaAutomatico",
                                 "chkUtilizaAlmoxPadrao",
                                 "chkPermiteRecPesoPadrao",
                                 "gbCamposSolicitados",
                                 "chkDataAbate",
                                 "rgObrigaDataAbate",
                                 "chkQtdePecas",
                                 "rgObrigaQtdePecas",
                                 "edtLayoutTesteira",
                                 "edtLayoutTendal",
                                 "edtLayoutEtiquetaLote",
                                 "edtPallet",
                                 "edtPallet_Pesquisa",
                                 "edtAlmoxarifadoPadrao",
                                 "edtAlmoxarifadoDevolucao",
                                 "chkFormaDevolucaoPallet",
                                 "rgMontarPalletDevolucao",
                                 "chkAtivaBloqueioDevolucao",
                                 "edtSetorResponsavel",
                                 "edtMotivoBloqueioDevolucao",
                                 "mmObservacaoBloqueio",
                                 "chkControleVida",
                                 "gridPermissoesControleVida",
                                 "btnAdicionaUsuarioControleVida",
                                 "btnExcluiUsuarioControleVida"})
            QVERIFY2(pvtest::findNamed(*e, QString::fromLatin1(name)), name);
        for (const char* page : {"TS_RecepcaoGeral", "TS_DevolucaoEntradaFisica", "TS_PermissoesRecepcao"})
            for (auto* w : editor::EditorTabs::page(e->PageControl1, QString::fromLatin1(page))
                               ->findChildren<QWidget*>())
                QVERIFY2(!w->objectName().startsWith(QLatin1String("Catalogue_")),
                         qPrintable(w->objectName()));
        // Each asked field has its "Sim"/"Não" under "Obrigatório", storing 1 and 0.
        auto* obriga = pvtest::findNamed<framework::DBRadioGroup>(*e, QStringLiteral("rgObrigaDataAbate"));
        QCOMPARE(obriga->count(), 2);
        QCOMPARE(obriga->button(0)->text(), QStringLiteral("Sim"));
        QCOMPARE(obriga->button(1)->text(), QStringLiteral("Não"));
        // The button's index is not the stored value: index 0 ("Sim") must write 1 and index 1
        // ("Não") must write 0. Storing the index itself would reverse the meaning, which is why
        // both positions are tried.
        obriga->setItemIndex(0);
        QCOMPARE(e->MainTable->asInteger(QStringLiteral("OBRIGA_DATA_ABATE_RECEPCAO")), 1);
        obriga->setItemIndex(1);
        QCOMPARE(e->MainTable->asInteger(QStringLiteral("OBRIGA_DATA_ABATE_RECEPCAO")), 0);
        auto* montar =
            pvtest::findNamed<framework::DBRadioGroup>(*e, QStringLiteral("rgMontarPalletDevolucao"));
        QCOMPARE(montar->button(0)->text(), QStringLiteral("Reutiliza Pallet Expedido"));
        QCOMPARE(montar->button(1)->text(), QStringLiteral("Montar Novo Pallet"));
        // The tare box stores "P" ticked and "B" not.
        QCOMPARE(e->MainTable->asString(QStringLiteral("TARA_RECEPCAO")), QStringLiteral("P"));
        // The row starts with "P", so the box must open ticked. Two clicks then go P, B, P, which
        // shows that unticking writes "B" and not an empty value, and that ticking again restores
        // "P".
        auto* tara = pvtest::findNamed<QAbstractButton>(*e, QStringLiteral("chkTaraRecepcao"));
        QVERIFY(tara->isChecked());
        clickOn(*e, QStringLiteral("chkTaraRecepcao"));
        QCOMPARE(e->MainTable->asString(QStringLiteral("TARA_RECEPCAO")), QStringLiteral("B"));
        clickOn(*e, QStringLiteral("chkTaraRecepcao"));
        QCOMPARE(e->MainTable->asString(QStringLiteral("TARA_RECEPCAO")), QStringLiteral("P"));
    }

    // What a refused setting's step focuses: every setting of the tab is found on its designed control.
    void everySettingOfTheTabIsFocusedOnItsDesignedControl() {
        // Declared before the editor, and so destroyed after it: a message shown while the editor
        // opens or closes still meets the script.
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        QStringList seen;
        for (const parametros::StoredColumn& c : parametros::ParametrosCatalog::instance().stored()) {
            // Compares only the start, so a catalogue entry whose tab text goes on after this name
            // is included too.
            if (!c.tab.startsWith(QStringLiteral("Recepção de Produtos")))
                continue;
            // Back to the first page before each setting, so focusBoundControl has to bring the
            // right page forward by itself. Otherwise the visibility check could pass merely
            // because the previous setting had left the page open.
            e->PageControl1->setCurrentIndex(0);
            QWidget* control = e->focusBoundControl(c.name);
            QVERIFY2(control, qPrintable(c.name));
            QVERIFY2(!control->objectName().startsWith(QLatin1String("Catalogue_")), qPrintable(c.name));
            QVERIFY2(control->isVisible(), qPrintable(c.name));
            // value(0) and not [0]: the list is empty when the check passes, and the failure text
            // may be built even then. value() gives a default entry where indexing would be out of
            // range.
            QVERIFY2(messages->shown.isEmpty(),
                     qPrintable(c.name + QLatin1Char(' ') + messages->shown.value(0).text));
            seen << c.name;
        }
        // Keeps the loop from passing for nothing: if the tab filter matched no setting, no check
        // above would run. These five columns must have been among those visited.
        for (const char* column : {"TARA_RECEPCAO", "ID_SETOR_INDUSTRIA", "ID_MOTIVO_BLOQUEIO",
                                   "UTILIZA_CONTROLE_VIDA_RECEP", "OBRIGA_QTDE_PECAS_RECEPCAO"})
            QVERIFY2(seen.contains(QString::fromLatin1(column)), column);
        // The observation of the block, kept beside the row, is the designed memo.
        e->PageControl1->setCurrentIndex(0);
        // Compares widget pointers, so another control bound to a column of the same name would
        // not do.
        QCOMPARE(e->focusBoundControl(QStringLiteral("OBSERVACAO")),
                 pvtest::findNamed(*e, QStringLiteral("mmObservacaoBloqueio")));
    }

    // The save's check of the return block focuses the designed sector code on its inner tab.
    void returnBlockValidationFocusesTheSector() {
        // The refused state: the block is on, which makes the sector required, and the sector is
        // missing.
        m_f->setParameters(QStringLiteral("ATIVA_BLOQUEIO_DEVOLUCAO = 1, ID_SETOR_INDUSTRIA = NULL"));
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        // Saves without touching the sector field first, so the message comes from the check made
        // by the save and not from leaving the field.
        e->B_Grava->click();
        QVERIFY(!messages->shown.isEmpty());
        QVERIFY(messages->shown[0].text.startsWith(
            QStringLiteral("Atenção! Não foi informado o Setor Responsável")));
        // An editor still on screen is the sign that the save was refused;
        // typedObservationIsStoredBySaving sees it hidden after a good one.
        QVERIFY(e->isVisible());
        // Asks the application for the widget that really has the focus. The inner page is checked
        // as well, because the sector is on a page of PC_Recepcao that the save has to bring
        // forward.
        QCOMPARE(QApplication::focusWidget(), codeEdit(*e, QStringLiteral("edtSetorResponsavel")));
        auto* inner = pvtest::findNamed<QTabWidget>(*e, QStringLiteral("PC_Recepcao"));
        QCOMPARE(inner->currentWidget()->objectName(), QStringLiteral("TS_DevolucaoEntradaFisica"));
    }

    // One row per lookup button, with the whole statement its search must run. The texts are
    // compared exactly, so leading, trailing and doubled blanks count, and a change to a lookup's
    // SQL needs the same change here.
    void lookupsSearchWithTheirStatements_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("defaultOperator");
        // Shared by the three layout lookups. Only active layouts are listed, which agrees with
        // layoutsMustBeKnownAndActive, where a typed inactive code is refused.
        const QString layouts = QStringLiteral(" SELECT id_layout_exp \"Código\", descricao \"Descrição\" "
                                               "FROM vorda_ven.layout_exp WHERE ativo = 1 ");
        // Base of both warehouse lookups. It ends in one blank and the reception row appends a
        // filter that begins with two, so three blanks stand before "where" in the expected text.
        const QString warehouses = QStringLiteral(" SELECT a.codigo_almoxarifado \"Código\", a.nome "
                                                  "\"Almoxarifado\" FROM vorda_mat.v_almoxarifado a ");
        QTest::newRow("layout testeira") << "edtLayoutTesteira_Pesquisa" << layouts << 1;
        QTest::newRow("layout tendal") << "edtLayoutTendal_Pesquisa" << layouts << 1;
        QTest::newRow("layout lote") << "edtLayoutEtiquetaLote_Pesquisa" << layouts << 1;
        // The "(+)" is an outer join: a pallet without a sales order is still listed, with the
        // order's columns empty. QTestData reads these plain literals as UTF-8, which keeps the
        // accented column titles intact.
        QTest::newRow("pallet")
            << "edtPallet_Pesquisa"
            << "SELECT P.ID_PALLET \"N° Pallet\", DECODE(P.TIPO,'M','Misto', 'Normal') \"Tipo Pallet\", "
               "DECODE(P.SITUACAO, 'I', 'IMCOMPLETO', 'E', 'ENCERRADO', 'C', 'COMPLETO') \"Situação\", "
               "(TO_CHAR(OV.ID_ORDEM_VENDA,'00000000') || ' - ' || OV.DESCRICAO) \"Ordem Venda\", "
               "(SELECT COUNT(1) FROM VORDA_PCP.LOTE_ENTRADA L WHERE L.ID_PALLET = P.ID_PALLET) "
               "\"Qtd Caixas Palletizadas\" FROM VORDA_PCP.PALLET P, VORDA_VEN.ORDEM_VENDA OV WHERE "
               "P.ID_ORDEM_VENDA = OV.ID_ORDEM_VENDA(+) ORDER BY P.SITUACAO"
            << 1;
        // Only the company's own warehouses for reception; any for returns.
        QTest::newRow("reception warehouse")
            << "edtAlmoxarifadoPadrao_Pesquisa" << warehouses + QStringLiteral("  where codigo_empresa = 1")
            << 1;
        // Without a company filter, in step with warehousesAreChecked, where code 201 of another
        // company is accepted for returns and refused for reception.
        QTest::newRow("return warehouse") << "edtAlmoxarifadoDevolucao_Pesquisa" << warehouses << 1;
        QTest::newRow("sector") << "edtSetorResponsavel_Pesquisa"
                                << "SELECT S.CODIGO_SETOR \"Código\" ,S.DESCRICAO \"Descrição\" FROM "
                                   "VORDA_PCP.SETOR_INDUSTRIA S WHERE S.ATIVO = 1 ORDER BY S.CODIGO_SETOR "
                                << 3;
        // The search lists only reasons of type 'B'. A code typed by hand goes round this list, so
        // the field must check the type itself; sectorAndReasonStoreTheirKey covers that with code
        // 60.
        QTest::newRow("reason")
            << "edtMotivoBloqueioDevolucao_Pesquisa"
            << "SELECT M.CODIGO_MOTIVO_BLOQUEIO \"Código\" ,M.DESCRICAO \"Descrição\" FROM "
               "VORDA_PCP.MOTIVO_BLOQUEIO M WHERE M.ATIVO = 1 AND M.TIPO = 'B' ORDER BY "
               "M.CODIGO_MOTIVO_BLOQUEIO "
            << 3;
    }
    // Clicks the button with a search scripted to be cancelled: the request is recorded and can be
    // examined, while nothing is picked or written.
    void lookupsSearchWithTheirStatements() {
        QFETCH(QString, button);
        QFETCH(QString, sql);
        QFETCH(int, defaultOperator);
        // Switches on the rules that open the pallet, the reception warehouse and the sector and
        // reason. With its rule off a lookup is disabled, and a click on its button would start no
        // search.
        m_f->setParameters(
            QStringLiteral("PALLETIZA_AUTOMATICO_RECEPCAO = 1, UTILIZA_ALMOX_PADRAO_RECEPCAO = 1, "
                           "ATIVA_BLOQUEIO_DEVOLUCAO = 1"));
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        framework::ScriptedSearch search;
        search.cancel();
        clickOn(*e, button);
        // Must come before the lines that read element 0: QCOMPARE leaves the test when it fails,
        // so an empty list is never indexed.
        QCOMPARE(search.searches().size(), 1);
        QCOMPARE(search.searches()[0].sql, sql);
        // The result field and the default field are expected to be the same for all lookups and
        // are fixed here; only the default operator varies with the row.
        QCOMPARE(search.searches()[0].resultField, 1);
        QCOMPARE(search.searches()[0].defaultOperator, defaultOperator);
        QCOMPARE(search.searches()[0].defaultField, 2);
        QVERIFY(messages->shown.isEmpty());
    }

    // F3 in a code edit opens the field's search, as its button does; a cancelled search changes nothing.
    void f3OpensTheSearch_data() {
        // One lookup from each group: a layout, which needs no switch, the pallet, which needs
        // palletisation, and the reason, which needs the return block.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("from"); // the statement's start
        QTest::newRow("layout") << "edtLayoutTendal"
                                << " SELECT id_layout_exp";
        QTest::newRow("pallet") << "edtPallet"
                                << "SELECT P.ID_PALLET";
        QTest::newRow("reason") << "edtMotivoBloqueioDevolucao"
                                << "SELECT M.CODIGO_MOTIVO_BLOQUEIO";
    }
    // Gives the key to the line edit itself and compares the text before and after, so a search
    // that was cancelled but still cleared or rewrote the code would be noticed.
    void f3OpensTheSearch() {
        QFETCH(QString, edit);
        QFETCH(QString, from);
        m_f->setParameters(QStringLiteral("PALLETIZA_AUTOMATICO_RECEPCAO = 1, ATIVA_BLOQUEIO_DEVOLUCAO = 1"));
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        QLineEdit* code = codeEdit(*e, edit);
        // The edit may lie on an inner page that is not in front. Qt gives the keyboard focus only
        // to a visible widget, so the page is brought forward before setFocus().
        editor::EditorTabs::reveal(code);
        code->setFocus();
        const QString before = code->text();
        framework::ScriptedSearch search;
        search.cancel();
        // The key is sent with Shift held down, straight to the line edit.
        QTest::keyClick(code, Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(search.searches().size(), 1);
        // The start is enough to tell which lookup answered; the full statements are compared in
        // lookupsSearchWithTheirStatements.
        QVERIFY(search.searches()[0].sql.startsWith(from));
        QCOMPARE(code->text(), before);
        QVERIFY(messages->shown.isEmpty());
    }

    // A picked reception warehouse is written with its name; the list offered only the company's.
    void pickedWarehouseIsDescribed() {
        // The default storeroom must be in use, otherwise the lookup is disabled and its button
        // opens nothing.
        m_f->setParameters(QStringLiteral("UTILIZA_ALMOX_PADRAO_RECEPCAO = 1"));
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        framework::ScriptedSearch search;
        QStringList offered;
        // Only scripts the answer. The list is filled when the click below opens the search, so it
        // has to stay alive until then.
        search.pickValue(102, &offered);
        clickOn(*e, QStringLiteral("edtAlmoxarifadoPadrao_Pesquisa"));
        // An exact comparison, order included: neither 103, the inactive warehouse, nor 201, that
        // of another company, may be offered.
        QCOMPARE(offered, (QStringList{QStringLiteral("101"), QStringLiteral("102")}));
        // Code and name are both in the row straight after the pick, without the field having been
        // left.
        QCOMPARE(e->MainTable->asInteger(QStringLiteral("ALMOXARIFADO_PADRAO_RECEPCAO")), 102);
        QVERIFY(e->MainTable->asString(QStringLiteral("DESCRICAO_ALMOX_DEFAULT"))
                    .startsWith(QStringLiteral("Expedição")));
        QVERIFY(messages->shown.isEmpty());
    }

    // Layouts: an unknown or inactive layout is refused, its description cleared, the code kept for
    // correction and the focus kept; a good one is described.
    void layoutsMustBeKnownAndActive_data() {
        // Three fields under one rule, each with its own pair of columns. A code column mixed up
        // between two of the fields would show up as a wrong value in one of the rows.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("codeColumn");
        QTest::addColumn<QString>("descriptionColumn");
        QTest::newRow("testeira") << "edtLayoutTesteira"
                                  << "ID_LAYOUT_TESTEIRA_RECEPCAO"
                                  << "DESCRICAO_LAYOUT_TST_RECEPCAO";
        QTest::newRow("tendal") << "edtLayoutTendal"
                                << "ID_LAYOUT_TENDAL_RECEPCAO"
                                << "DESCRICAO_LAYOUT_TND_RECEPCAO";
        QTest::newRow("lote") << "edtLayoutEtiquetaLote"
                              << "ID_LAYOUT_ETIQUETA_LOTE_RECEP"
                              << "DESC_LAYOUT_ETQ_LOTE_RECEP";
    }
    // Goes through the life of one field: two refused codes, a save that is stopped, a good code
    // that mends the error, and an emptied field.
    void layoutsMustBeKnownAndActive() {
        QFETCH(QString, edit);
        QFETCH(QString, codeColumn);
        QFETCH(QString, descriptionColumn);
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        db::RecordSet& t = *e->MainTable;
        QLineEdit* code = codeEdit(*e, edit);
        // Code 999 does not exist and code 9 exists but is inactive, each with its own message.
        // The second message ends in a blank, which is part of the comparison.
        const struct {
            const char* typed;
            const char* message;
        } refused[] = {{"999", "Layout (999) inexistente! Por favor, verifique!"},
                       {"9", "O Layout (9) encontra-se inativo! Por favor, verifique! "}};
        for (const auto& r : refused) {
            typeAndLeave(code, QString::fromLatin1(r.typed));
            QCOMPARE(messages->shown.size(), 1);
            QCOMPARE(messages->shown[0].kind, host::MessageKind::Error);
            QCOMPARE(messages->shown[0].text, QString::fromLatin1(r.message));
            QVERIFY(t.isNull(descriptionColumn));
            // The layouts keep the refused code in the row, here 999 and then 9, and lose only the
            // description. The warehouses, the sector and the reason drop the code or key instead.
            QCOMPARE(t.asInteger(codeColumn), QString::fromLatin1(r.typed).toInt());
            QVERIFY(code->hasFocus());
            // Emptied so that the next round, and then the save, can again expect exactly one
            // message of its own.
            messages->shown.clear();
        }
        // A refused layout also stops the save.
        e->B_Grava->click();
        // The row still holds code 9 at this point. One message, not two: the save reports the
        // inactive layout once and leaves the editor open.
        QVERIFY(e->isVisible());
        QCOMPARE(messages->shown.size(), 1);
        messages->shown.clear();
        // A good code typed over the refused one must go through in silence and bring the
        // description back.
        typeAndLeave(code, QStringLiteral("7"));
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).text));
        QCOMPARE(t.asString(descriptionColumn), QStringLiteral("Etiqueta Lote Recepção"));
        // An empty code is accepted: it clears the description and raises no message, so a layout
        // may be left out.
        typeAndLeave(code, QString());
        QVERIFY(t.isNull(descriptionColumn));
        QVERIFY(messages->shown.isEmpty());
    }

    // The pallet is checked more mildly than the layouts: an unknown number raises a warning and
    // not an error, stays in both the row and the field, and does not hold the focus.
    void unknownPalletWarnsAndKeepsTheCode() {
        // With automatic palletisation off the pallet field is disabled and nothing could be typed
        // in it.
        m_f->setParameters(QStringLiteral("PALLETIZA_AUTOMATICO_RECEPCAO = 1"));
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        QLineEdit* pallet = codeEdit(*e, QStringLiteral("edtPallet"));
        typeAndLeave(pallet, QStringLiteral("4242"));
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Warning);
        QCOMPARE(messages->shown[0].title, QStringLiteral(".:: Advertência ::."));
        QCOMPARE(messages->shown[0].text, QStringLiteral("Pallet informado \"4242\" não encontrado!"));
        QCOMPARE(e->MainTable->asInteger(QStringLiteral("ID_PALLET_RECEPCAO_PRODUTO")), 4242);
        QCOMPARE(pallet->text(), QStringLiteral("4242"));
        // Only a warning: the focus may go on.
        QVERIFY(!pallet->hasFocus());
        messages->shown.clear();
        // A known pallet replaces the unknown one without a message, which shows that the warning
        // depends on the number and not merely on leaving the field.
        typeAndLeave(pallet, QStringLiteral("5003"));
        QVERIFY(messages->shown.isEmpty());
        QCOMPARE(e->MainTable->asInteger(QStringLiteral("ID_PALLET_RECEPCAO_PRODUTO")), 5003);
    }

    // The reception warehouse must be one of the company's active ones; the return warehouse any active one.
    void warehousesAreChecked_data() {
        // The same codes are tried on both fields to show where they differ: 201, another
        // company's, is refused for reception and accepted for returns, while the inactive 103 is
        // refused for both.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("codeColumn");
        QTest::addColumn<QString>("descriptionColumn");
        QTest::addColumn<int>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("reception, own") << "edtAlmoxarifadoPadrao"
                                        << "ALMOXARIFADO_PADRAO_RECEPCAO"
                                        << "DESCRICAO_ALMOX_DEFAULT" << 101 << true;
        QTest::newRow("reception, other company's") << "edtAlmoxarifadoPadrao"
                                                    << "ALMOXARIFADO_PADRAO_RECEPCAO"
                                                    << "DESCRICAO_ALMOX_DEFAULT" << 201 << false;
        QTest::newRow("reception, inactive") << "edtAlmoxarifadoPadrao"
                                             << "ALMOXARIFADO_PADRAO_RECEPCAO"
                                             << "DESCRICAO_ALMOX_DEFAULT" << 103 << false;
        QTest::newRow("return, other company's") << "edtAlmoxarifadoDevolucao"
                                                 << "ALMOXARIFADO_DEVOLUCAO"
                                                 << "NOME_ALMOXARIFADO_DEVOLUCAO" << 201 << true;
        QTest::newRow("return, inactive") << "edtAlmoxarifadoDevolucao"
                                          << "ALMOXARIFADO_DEVOLUCAO"
                                          << "NOME_ALMOXARIFADO_DEVOLUCAO" << 103 << false;
    }
    // One body for both outcomes: an accepted code must leave the code and a name in the row, a
    // refused one must leave neither and keep the focus in the field.
    void warehousesAreChecked() {
        QFETCH(QString, edit);
        QFETCH(QString, codeColumn);
        QFETCH(QString, descriptionColumn);
        QFETCH(int, typed);
        QFETCH(bool, accepted);
        // Needed by the reception rows, whose field is closed while the default storeroom is not
        // in use.
        m_f->setParameters(QStringLiteral("UTILIZA_ALMOX_PADRAO_RECEPCAO = 1"));
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        db::RecordSet& t = *e->MainTable;
        QLineEdit* code = codeEdit(*e, edit);
        typeAndLeave(code, QString::number(typed));
        if (accepted) {
            QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).text));
            QCOMPARE(t.asInteger(codeColumn), typed);
            QVERIFY(!t.asString(descriptionColumn).isEmpty());
            return;
        }
        // The same error text serves an inactive warehouse and one of another company, so the
        // message does not tell the user which of the two it was.
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Error);
        QCOMPARE(messages->shown[0].text,
                 QStringLiteral("Atenção! Almoxarifado não cadastrado ou inativo no sistema! "));
        // Unlike a refused layout, the typed code is removed from the row along with the name,
        // though the focus stays for another try.
        QVERIFY(t.isNull(codeColumn));
        QVERIFY(t.isNull(descriptionColumn));
        QVERIFY(code->hasFocus());
    }

    // Sector and reason: the typed code must name an active row (a reason must block); the row's key is
    // stored with the description, and a refusal clears both.
    void sectorAndReasonStoreTheirKey_data() {
        // The code the user types and the key kept in the row are separate values, so each row
        // gives both. In the refused rows the key 0 and the empty description are fillers that are
        // not compared.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("keyColumn");
        QTest::addColumn<QString>("descriptionColumn");
        QTest::addColumn<int>("typed");
        QTest::addColumn<QString>("message"); // empty: accepted
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("description");
        QTest::newRow("sector unknown")
            << "edtSetorResponsavel"
            << "ID_SETOR_INDUSTRIA"
            << "DESCRICAO_SETOR" << 99 << "Setor Responsável inválido ou não cadastrado." << 0 << QString();
        // The message carries the description of the inactive row, so the lookup must find
        // inactive rows too and refuse them afterwards, and not filter them out as unknown.
        QTest::newRow("sector inactive")
            << "edtSetorResponsavel"
            << "ID_SETOR_INDUSTRIA"
            << "DESCRICAO_SETOR" << 6 << "Setor Responsável Graxaria (desativado) inativo no sistema." << 0
            << QString();
        QTest::newRow("sector good") << "edtSetorResponsavel"
                                     << "ID_SETOR_INDUSTRIA"
                                     << "DESCRICAO_SETOR" << 3 << QString() << 3 << "Desossa";
        QTest::newRow("reason unknown")
            << "edtMotivoBloqueioDevolucao"
            << "ID_MOTIVO_BLOQUEIO"
            << "DESCRICAO_MOTIVO" << 99 << "Motivo Bloqueio inválido ou não cadastrado." << 0 << QString();
        QTest::newRow("reason inactive")
            << "edtMotivoBloqueioDevolucao"
            << "ID_MOTIVO_BLOQUEIO"
            << "DESCRICAO_MOTIVO" << 50
            << "Motivo Bloqueio Rotulagem incorreta (desativado) inativo no sistema." << 0 << QString();
        // This reason exists but is not of the blocking type, and it has a message of its own,
        // distinct from those for unknown and inactive codes.
        QTest::newRow("reason releases")
            << "edtMotivoBloqueioDevolucao"
            << "ID_MOTIVO_BLOQUEIO"
            << "DESCRICAO_MOTIVO" << 60
            << "Motivo Bloqueio Liberado pela Qualidade não é do tipo de Bloqueio." << 0 << QString();
        // The row that tells code from key: typing 20 must store 2 in ID_MOTIVO_BLOQUEIO. For the
        // good sector both are 3, so a field that stored the typed code would still pass there.
        QTest::newRow("reason good") << "edtMotivoBloqueioDevolucao"
                                     << "ID_MOTIVO_BLOQUEIO"
                                     << "DESCRICAO_MOTIVO" << 20 << QString() << 2 << "Embalagem danificada";
    }
    // Follows one typed code to its end. When accepted, the key and description are compared and
    // the field is then emptied; when refused, the key that was stored beforehand must be gone.
    void sectorAndReasonStoreTheirKey() {
        QFETCH(QString, edit);
        QFETCH(QString, keyColumn);
        QFETCH(QString, descriptionColumn);
        QFETCH(int, typed);
        QFETCH(QString, message);
        QFETCH(int, key);
        QFETCH(QString, description);
        // Sector and reason can be typed in only while the return block is on.
        m_f->setParameters(QStringLiteral("ATIVA_BLOQUEIO_DEVOLUCAO = 1"));
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        db::RecordSet& t = *e->MainTable;
        QVERIFY(!t.isNull(keyColumn)); // the stored key the refusal must clear
        QLineEdit* code = codeEdit(*e, edit);
        typeAndLeave(code, QString::number(typed));
        // An empty expected message marks an accepted code; this branch ends the test before the
        // refusal checks below.
        if (message.isEmpty()) {
            QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).text));
            QCOMPARE(t.asInteger(keyColumn), key);
            QCOMPARE(t.asString(descriptionColumn), description);
            // Emptied: the key and the description go.
            typeAndLeave(code, QString());
            QVERIFY(t.isNull(keyColumn));
            QVERIFY(t.isNull(descriptionColumn));
            QVERIFY(messages->shown.isEmpty());
            return;
        }
        QCOMPARE(messages->shown.size(), 1);
        // A warning, as for an unknown pallet, but here the focus is held in the field as the last
        // check shows; the kind of message does not decide whether the user may go on.
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Warning);
        QCOMPARE(messages->shown[0].text, message);
        QVERIFY(t.isNull(keyColumn));
        QVERIFY(t.isNull(descriptionColumn));
        QVERIFY(code->hasFocus());
    }

    // The pallet code follows automatic palletisation: on show, and re-applied by three boxes.
    void palletRuleAtShowAndOnClick_data() {
        // Only the first box is bound to the palletisation column. The other two write something
        // else, yet their click must apply the pallet rule again.
        QTest::addColumn<QString>("box");
        QTest::newRow("palletise") << "chkPalletizaAutomatico";
        QTest::newRow("occurrence date") << "chkDataBoletimAtual";
        QTest::newRow("standard weight") << "chkPermiteRecPesoPadrao";
    }
    // Opens with palletisation off, then takes the rule to on and back to off, each time through a
    // click on the box of the row. The label must follow the field when it opens.
    void palletRuleAtShowAndOnClick() {
        QFETCH(QString, box);
        m_f->setParameters(QStringLiteral("PALLETIZA_AUTOMATICO_RECEPCAO = 0"));
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        auto* pallet = pvtest::findNamed(*e, QStringLiteral("edtPallet_Campo"));
        auto* label = pvtest::findNamed(*e, QStringLiteral("lblPallet"));
        QVERIFY(!pallet->isEnabled());
        QVERIFY(!label->isEnabled());
        // Palletisation switched on elsewhere in the row: the click re-reads it.
        e->MainTable->setValue(QStringLiteral("PALLETIZA_AUTOMATICO_RECEPCAO"),
                               box == QLatin1String("chkPalletizaAutomatico") ? 0 : 1);
        // Both routes end at 1. For chkPalletizaAutomatico the column is left at 0 and the click
        // itself turns it to 1; for the other boxes the column was set to 1 just above and the
        // click only makes the editor read it again.
        clickOn(*e, box);
        QVERIFY(pallet->isEnabled());
        QVERIFY(label->isEnabled());
        QCOMPARE(e->MainTable->asInteger(QStringLiteral("PALLETIZA_AUTOMATICO_RECEPCAO")), 1);
        // The way back mirrors this: the palletise box starts from 1 and its click writes 0, while
        // for the other boxes 0 is written directly and the click applies it.
        e->MainTable->setValue(QStringLiteral("PALLETIZA_AUTOMATICO_RECEPCAO"),
                               box == QLatin1String("chkPalletizaAutomatico") ? 1 : 0);
        clickOn(*e, box);
        QVERIFY(!pallet->isEnabled());
        QVERIFY(messages->shown.isEmpty());
    }

    // Switching the default storeroom off closes the field and its label and empties the warehouse
    // and its name in the row; switching it on opens the field again.
    void defaultStoreroomRule() {
        m_f->setParameters(
            QStringLiteral("UTILIZA_ALMOX_PADRAO_RECEPCAO = 1, ALMOXARIFADO_PADRAO_RECEPCAO = 101"));
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        db::RecordSet& t = *e->MainTable;
        auto* field = pvtest::findNamed(*e, QStringLiteral("edtAlmoxarifadoPadrao_Campo"));
        QVERIFY(field->isEnabled());
        // The name must be there before the click, otherwise finding it null afterwards would
        // prove nothing.
        QVERIFY(!t.asString(QStringLiteral("DESCRICAO_ALMOX_DEFAULT")).isEmpty());
        clickOn(*e, QStringLiteral("chkUtilizaAlmoxPadrao"));
        QVERIFY(!field->isEnabled());
        QVERIFY(!pvtest::findNamed(*e, QStringLiteral("lblAlmoxarifadoPadrao"))->isEnabled());
        QVERIFY(t.isNull(QStringLiteral("ALMOXARIFADO_PADRAO_RECEPCAO")));
        QVERIFY(t.isNull(QStringLiteral("DESCRICAO_ALMOX_DEFAULT")));
        // The second click is checked only for opening the field; the warehouse was cleared by the
        // first one.
        clickOn(*e, QStringLiteral("chkUtilizaAlmoxPadrao"));
        QVERIFY(field->isEnabled());
        QVERIFY(messages->shown.isEmpty());
    }

    // Off at show while the row is edited: the stored warehouse is cleared at once.
    void defaultStoreroomOffAtShowClearsTheWarehouse() {
        // A stored state at odds with itself: a warehouse is present though the default storeroom
        // is off. No box is clicked, so the clearing can come only from opening the tab.
        m_f->setParameters(
            QStringLiteral("UTILIZA_ALMOX_PADRAO_RECEPCAO = 0, ALMOXARIFADO_PADRAO_RECEPCAO = 101"));
        auto e = openEditor(1);
        QVERIFY(!pvtest::findNamed(*e, QStringLiteral("edtAlmoxarifadoPadrao_Campo"))->isEnabled());
        // This is the row in the editor, not yet the database. readerKeepsTheStoredWarehouse opens
        // the same state as a reader and finds 101 kept.
        QVERIFY(e->MainTable->isNull(QStringLiteral("ALMOXARIFADO_PADRAO_RECEPCAO")));
    }

    // Both starting states are tried, so the rule is seen once at show and once on a click in each
    // direction.
    void palletReturnRule_data() {
        QTest::addColumn<int>("stored");
        QTest::newRow("off") << 0;
        QTest::newRow("on") << 1;
    }
    // The pallet choice is open only while the return of pallets is on. With 1 stored the group
    // opens enabled, and the click must write 1 - 1 = 0 and close it; with 0 stored the same line
    // expects 1 and an open group.
    void palletReturnRule() {
        QFETCH(int, stored);
        m_f->setParameters(QStringLiteral("FORMA_DEVOLUCAO_PALLET = %1").arg(stored));
        auto e = openEditor(1);
        auto* group = pvtest::findNamed(*e, QStringLiteral("rgMontarPalletDevolucao"));
        QCOMPARE(group->isEnabled(), stored == 1);
        clickOn(*e, QStringLiteral("chkFormaDevolucaoPallet"));
        QCOMPARE(group->isEnabled(), stored == 0);
        QCOMPARE(e->MainTable->asInteger(QStringLiteral("FORMA_DEVOLUCAO_PALLET")), 1 - stored);
    }

    // The block's fields are open with the window colour only while it is on; switching it on fills an
    // empty observation with the standard text and leaves a written one alone.
    void returnBlockRule_data() {
        // Blanks alone count as no observation, so the second row expects the standard text just
        // as the null one does.
        QTest::addColumn<QString>("observation"); // stored before
        QTest::addColumn<QString>("expected");    // after switching on
        QTest::newRow("empty observation") << QString() << QString::fromUtf8(kDefaultObservation);
        QTest::newRow("blank observation") << QStringLiteral("   ") << QString::fromUtf8(kDefaultObservation);
        QTest::newRow("written observation")
            << QStringLiteral("Bloqueio pela expedição") << QStringLiteral("Bloqueio pela expedição");
    }
    // Starts with the block off, switches it on and off again, and compares at each stage whether
    // the fields are open, their background colour and the text of the observation.
    void returnBlockRule() {
        QFETCH(QString, observation);
        QFETCH(QString, expected);
        m_f->setParameters(QStringLiteral("ATIVA_BLOQUEIO_DEVOLUCAO = 0"));
        // isNull() and not isEmpty() decides here: QString() is written as an unquoted NULL, while
        // the blank text goes in between quotes and reaches the column as three spaces.
        m_f->exec(QStringLiteral("UPDATE VORDA_VEN.PARAMETROS SET OBSERVACAO = %1 WHERE CODIGO_EMPRESA = 1")
                      .arg(observation.isNull() ? QStringLiteral("NULL")
                                                : QLatin1Char('\'') + observation + QLatin1Char('\'')));
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        auto* sector = pvtest::findNamed(*e, QStringLiteral("edtSetorResponsavel_Campo"));
        auto* reason = pvtest::findNamed(*e, QStringLiteral("edtMotivoBloqueioDevolucao_Campo"));
        auto* memo = pvtest::findNamed<QPlainTextEdit>(*e, QStringLiteral("mmObservacaoBloqueio"));
        const auto base = [](QWidget* w) { return w->palette().color(QPalette::Base); };
        // The expected colours come from the application's palette and not from fixed values, so
        // the test holds under any style that tells the two apart.
        const QColor window = QApplication::palette().color(QPalette::Base);
        const QColor face = QApplication::palette().color(QPalette::Button);
        // If the style gave both roles the same colour, the comparisons below would pass whatever
        // the editor did.
        QVERIFY(window != face);
        // The colour is read from the line edits where the code is typed, whereas being open or
        // closed is read from the "_Campo" widgets.
        const QList<QWidget*> colored{codeEdit(*e, QStringLiteral("edtSetorResponsavel")),
                                      codeEdit(*e, QStringLiteral("edtMotivoBloqueioDevolucao")), memo};
        QVERIFY(!sector->isEnabled());
        QVERIFY(!reason->isEnabled());
        QVERIFY(!memo->isEnabled());
        for (QWidget* w : colored)
            QCOMPARE(base(w), face);
        clickOn(*e, QStringLiteral("chkAtivaBloqueioDevolucao"));
        QVERIFY(sector->isEnabled());
        QVERIFY(reason->isEnabled());
        QVERIFY(memo->isEnabled());
        // Being enabled is not enough: a read-only memo would look open and still refuse typing.
        QVERIFY(!memo->isReadOnly());
        for (QWidget* w : colored)
            QCOMPARE(base(w), window);
        // The observation has a record set of its own beside the main row. Switching the block on
        // must put it in edit mode for all three rows, also when the text is left as it was, so
        // that the memo can be written to.
        db::RecordSet& obs = *e->recordSet(QStringLiteral("Q_ObservacaoBloqueioDevolucao"));
        QVERIFY(obs.isEditing());
        QCOMPARE(obs.asString(QStringLiteral("OBSERVACAO")), expected);
        // Compared in the record set and in the memo, so a text set in one and not carried to the
        // other is noticed.
        QCOMPARE(memo->toPlainText(), expected);
        clickOn(*e, QStringLiteral("chkAtivaBloqueioDevolucao"));
        QVERIFY(!sector->isEnabled());
        for (QWidget* w : colored)
            QCOMPARE(base(w), face);
        // Switching the block off closes the fields but keeps the text, including a standard text
        // filled in by the click before.
        QCOMPARE(obs.asString(QStringLiteral("OBSERVACAO")), expected);
        QVERIFY(messages->shown.isEmpty());
    }

    // The counterpart of returnBlockRule with the block already stored as on: nothing is clicked,
    // so the open fields and the window colour must come from showing the tab.
    void returnBlockOnAtShowOpensTheFields() {
        m_f->setParameters(QStringLiteral("ATIVA_BLOQUEIO_DEVOLUCAO = 1"));
        auto e = openEditor(1);
        QVERIFY(pvtest::findNamed(*e, QStringLiteral("edtSetorResponsavel_Campo"))->isEnabled());
        QVERIFY(pvtest::findNamed(*e, QStringLiteral("edtMotivoBloqueioDevolucao_Campo"))->isEnabled());
        QVERIFY(pvtest::findNamed(*e, QStringLiteral("mmObservacaoBloqueio"))->isEnabled());
        QCOMPARE(codeEdit(*e, QStringLiteral("edtSetorResponsavel"))->palette().color(QPalette::Base),
                 QApplication::palette().color(QPalette::Base));
    }

    // What is typed in the observation is stored by "&Grava".
    void typedObservationIsStoredBySaving() {
        // With the block off the memo is disabled and the typed keys would be lost.
        m_f->setParameters(QStringLiteral("ATIVA_BLOQUEIO_DEVOLUCAO = 1"));
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        auto* memo = pvtest::findNamed<QPlainTextEdit>(*e, QStringLiteral("mmObservacaoBloqueio"));
        // Brought forward first, because the memo cannot take the keyboard focus while its inner
        // page is hidden.
        editor::EditorTabs::reveal(memo);
        memo->setFocus();
        // Selects the stored text so that the first key typed replaces it; otherwise the new text
        // would be joined to the old one and the last comparison would fail.
        memo->selectAll();
        QTest::keyClicks(memo, QStringLiteral("Etiquetas devolvidas aguardam a Qualidade"));
        e->B_Grava->click();
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).text));
        // A hidden editor shows that the save went through; the text is then read from what is
        // stored, since the memo would show it either way.
        QVERIFY(!e->isVisible());
        QCOMPARE(m_f->stored(QStringLiteral("OBSERVACAO"), 1).toString(),
                 QStringLiteral("Etiquetas devolvidas aguardam a Qualidade"));
    }

    // "Data Produção" and the expedition's "Validar Data Produção" are one column: the box shows a value
    // written elsewhere, and its click reaches the row.
    void productionDateBoxFollowsTheRow() {
        m_f->setParameters(QStringLiteral("UTILIZA_DATA_PRODUCAO_RECEPCAO = 0"));
        auto e = openEditor(1);
        auto* box = pvtest::findNamed<QAbstractButton>(*e, QStringLiteral("chkDataProducao"));
        QVERIFY(!box->isChecked());
        // Writes 1, 0, 1 to the row without a click, so the box must follow in both directions. It
        // ends at 1, hence the click that comes next has to write 0.
        for (const int v : {1, 0, 1}) {
            e->MainTable->setValue(QStringLiteral("UTILIZA_DATA_PRODUCAO_RECEPCAO"), v);
            QCOMPARE(box->isChecked(), v == 1);
        }
        clickOn(*e, QStringLiteral("chkDataProducao"));
        QCOMPARE(e->MainTable->asInteger(QStringLiteral("UTILIZA_DATA_PRODUCAO_RECEPCAO")), 0);
        // Looks for the other boxes by the "dataField" property that names their column, not by
        // object name, and expects each one to have followed the click and lost its tick.
        for (QWidget* other : e->findChildren<QWidget*>())
            if (other != box &&
                other->property("dataField").toString() == QLatin1String("UTILIZA_DATA_PRODUCAO_RECEPCAO"))
                if (auto* b = qobject_cast<QAbstractButton*>(other))
                    QVERIFY2(!b->isChecked(), qPrintable(other->objectName()));
    }

    // The list of allowed users does not wait for the save: each addition or removal goes to the
    // database at once, and leaving the editor afterwards must not undo it. Table counts are
    // therefore compared with the rows of the list after every step.
    void shelfLifeUsersAreWrittenAtOnce() {
        const QString count = QStringLiteral(
            "SELECT COUNT(*) FROM VORDA_VEN.PERMISSAO_CONTROLE_VIDA_RECEP WHERE CODIGO_EMPRESA = 1 "
            "AND USUARIO = 'PCOSTA'");
        // Counts all companies, so a row written under the wrong company would also be noticed.
        const QString all = QStringLiteral("SELECT COUNT(*) FROM VORDA_VEN.PERMISSAO_CONTROLE_VIDA_RECEP");
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        db::RecordSet& list = *e->recordSet(QStringLiteral("Q_PermissoesControleVida"));
        const int rows = list.rowCount();
        QCOMPARE(rows, 1); // MSOUZA
        const int before = scalar(all).toInt();
        {
            // A cancelled search writes nothing.
            framework::ScriptedSearch search;
            // The braces limit each scripted search to one click; the cancelled script is gone
            // before the next one is installed.
            search.cancel();
            clickOn(*e, QStringLiteral("btnAdicionaUsuarioControleVida"));
            QCOMPARE(scalar(all).toInt(), before);
            QCOMPARE(list.rowCount(), rows);
        }
        {
            framework::ScriptedSearch search;
            QStringList offered;
            search.pickValue(QStringLiteral("PCOSTA"), &offered);
            clickOn(*e, QStringLiteral("btnAdicionaUsuarioControleVida"));
            // Users already allowed are not offered again.
            QVERIFY(!offered.contains(QStringLiteral("MSOUZA")));
            QVERIFY(offered.contains(QStringLiteral("PCOSTA")));
            // The search itself leaves out the users already allowed, through a subquery on the
            // permission table that is closed by the condition on company 1.
            QVERIFY(
                search.searches()[0].sql.contains(QStringLiteral("VORDA_VEN.PERMISSAO_CONTROLE_VIDA_RECEP")));
            QVERIFY(search.searches()[0].sql.endsWith(QStringLiteral("CODIGO_EMPRESA = 1)")));
        }
        QCOMPARE(scalar(count).toInt(), 1);
        QCOMPARE(list.rowCount(), rows + 1);
        // The row exists in the table and nothing in the list still waits to be written, so the
        // addition did not need the save.
        QVERIFY(!list.hasPendingUpdates());
        // No keeps the user; Yes deletes it from the database at once.
        QVERIFY(list.locate(QStringLiteral("USUARIO"), QStringLiteral("PCOSTA")));
        // The removal acts on the current row of the list, which is why PCOSTA was located first.
        // With the answer No, both the table and the list must stay as they were.
        messages->answers = {host::MessageAnswer::No};
        clickOn(*e, QStringLiteral("btnExcluiUsuarioControleVida"));
        QCOMPARE(messages->shown.last().text, QStringLiteral("Deseja excluir registro?"));
        QCOMPARE(messages->shown.last().kind, host::MessageKind::Warning);
        QCOMPARE(scalar(count).toInt(), 1);
        QCOMPARE(list.rowCount(), rows + 1);
        messages->answers = {host::MessageAnswer::Yes};
        // Located again and not assumed to be current still, so the confirmed removal cannot hit
        // MSOUZA.
        QVERIFY(list.locate(QStringLiteral("USUARIO"), QStringLiteral("PCOSTA")));
        clickOn(*e, QStringLiteral("btnExcluiUsuarioControleVida"));
        QCOMPARE(scalar(count).toInt(), 0);
        QCOMPARE(list.rowCount(), rows);
        // The removal took one user only; the one present from the start is still listed.
        QVERIFY(list.locate(QStringLiteral("USUARIO"), QStringLiteral("MSOUZA")));
        // The editor left without saving: what the list wrote stays.
        e->Cancela();
        // One user was added and one removed, so the total is back at its first value, and giving
        // up the editor must neither restore the removed row nor take another away.
        QCOMPARE(scalar(all).toInt(), before);
    }

    // Makes the database refuse the addition of a user and checks that the failure leaves no
    // half-added row in the list, no edit under way and nothing stored.
    void refusedShelfLifeWriteLeavesNothing() {
        // The next key is already taken: the database refuses the insert.
        const qint64 next =
            scalar(QStringLiteral("SELECT VORDA_VEN.SQ_PERMIS_CONTROLE_VIDA_RECEP.NEXTVAL FROM DUAL"))
                .toLongLong() +
            1;
        // If the sequence has just given 10, the editor's insert will ask for 11, and that key is
        // occupied here. The occupying row belongs to company 3, so the list of company 1 is not
        // changed by it and only the key collides.
        m_f->exec(QStringLiteral(
                      "INSERT INTO VORDA_VEN.PERMISSAO_CONTROLE_VIDA_RECEP (ID_PERMIS_CONTROLE_VIDA_RECEP, "
                      "CODIGO_EMPRESA, USUARIO) VALUES (%1, 3, 'MSOUZA')")
                      .arg(next));
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        db::RecordSet& list = *e->recordSet(QStringLiteral("Q_PermissoesControleVida"));
        const int rows = list.rowCount();
        framework::ScriptedSearch search;
        search.pickValue(QStringLiteral("JSILVA"));
        clickOn(*e, QStringLiteral("btnAdicionaUsuarioControleVida"));
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Error);
        // The row added for the insert must be taken out again. Left in edit mode or pending, it
        // would be sent once more by a later write.
        QCOMPARE(list.rowCount(), rows);
        QVERIFY(!list.isEditing());
        QVERIFY(!list.hasPendingUpdates());
        QCOMPARE(scalar(QStringLiteral(
                            "SELECT COUNT(*) FROM VORDA_VEN.PERMISSAO_CONTROLE_VIDA_RECEP WHERE USUARIO = "
                            "'JSILVA'"))
                     .toInt(),
                 0);
    }

    // With no row to remove, the button must do nothing. Even the confirmation would be recorded
    // by the message script, so an empty list of messages shows that no question was put.
    void removingFromAnEmptyListAsksNothing() {
        // Removes only the users of company 1, the company the editor is opened for.
        m_f->exec(
            QStringLiteral("DELETE FROM VORDA_VEN.PERMISSAO_CONTROLE_VIDA_RECEP WHERE CODIGO_EMPRESA = 1"));
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        clickOn(*e, QStringLiteral("btnExcluiUsuarioControleVida"));
        QVERIFY(messages->shown.isEmpty());
    }

    // The default-storeroom rule clears only a row being changed, never a reader's.
    void readerKeepsTheStoredWarehouse() {
        // The same stored state as in defaultStoreroomOffAtShowClearsTheWarehouse, where an editor
        // that may write clears the code as soon as the tab is shown.
        m_f->setParameters(
            QStringLiteral("UTILIZA_ALMOX_PADRAO_RECEPCAO = 0, ALMOXARIFADO_PADRAO_RECEPCAO = 101"));
        // The checks run inside the callback while the reader's editor is open. A failing QCOMPARE
        // there returns from the lambda only, not from the test function.
        QVERIFY(pvtest::openAsReader(*m_f, 1, QStringLiteral("TabSheet15"), [](pvtest::ScriptedEditor& s) {
            QCOMPARE(s.MainTable->asInteger(QStringLiteral("ALMOXARIFADO_PADRAO_RECEPCAO")), 101);
        }));
        // Looks at the stored value too, after the reader's editor has been used, so a clearing
        // that went past the row on screen would be found.
        QCOMPARE(m_f->stored(QStringLiteral("ALMOXARIFADO_PADRAO_RECEPCAO"), 1).toInt(), 101);
    }

    // A reader changes nothing on the three pages, but still moves between them.
    void readOnlyModeLocksEveryWritingControl() {
        // All the rules are switched on, so the fields would be open to a user who may write. A
        // closed control is then due to the read-only mode and not to a rule that is off.
        m_f->setParameters(
            QStringLiteral("PALLETIZA_AUTOMATICO_RECEPCAO = 1, UTILIZA_ALMOX_PADRAO_RECEPCAO = 1, "
                           "ATIVA_BLOQUEIO_DEVOLUCAO = 1, FORMA_DEVOLUCAO_PALLET = 1"));
        QVERIFY(pvtest::openAsReader(*m_f, 1, QStringLiteral("TabSheet15"), [](pvtest::ScriptedEditor& s) {
            QVERIFY(s.isReadOnlyMode());
            for (const char* name : {"edtLayoutTesteira", "edtLayoutTendal", "edtLayoutEtiquetaLote",
                                     "edtPallet", "edtAlmoxarifadoPadrao", "edtAlmoxarifadoDevolucao",
                                     "edtSetorResponsavel", "edtMotivoBloqueioDevolucao"}) {
                auto* edit = s.findChild<QLineEdit*>(QString::fromLatin1(name));
                QVERIFY2(edit, name);
                // Either state will do: a disabled edit takes no input at all, a read-only one can
                // still be selected and copied from.
                QVERIFY2(!edit->isEnabled() || edit->isReadOnly(), name);
                auto* field = framework::CodeLookupField::owning(edit);
                // The search button is a second way to write a code, so it must be shut too, by
                // itself or through the lookup field that owns it.
                QVERIFY2(!field->button()->isEnabled() || !field->isEnabled(), name);
            }
            for (const char* name : {"mmObservacaoBloqueio", "rgMontarPalletDevolucao",
                                     "btnAdicionaUsuarioControleVida", "btnExcluiUsuarioControleVida"})
                QVERIFY2(!s.findChild<QWidget*>(QString::fromLatin1(name))->isEnabled(), name);
            // Ticks cannot be changed.
            for (const char* name :
                 {"chkTaraRecepcao", "chkAtivaBloqueioDevolucao", "chkDataProducao", "chkControleVida"}) {
                auto* box = s.findChild<QAbstractButton*>(QString::fromLatin1(name));
                // Brought forward first, so that a tick that does not change is not explained by a
                // hidden page.
                editor::EditorTabs::reveal(box);
                const bool was = box->isChecked();
                // In Qt, click() does nothing on a disabled button, so this holds both for a
                // disabled box and for one that takes the click but refuses the change.
                box->click();
                QCOMPARE(box->isChecked(), was);
            }
            auto* inner = s.findChild<QTabWidget*>(QStringLiteral("PC_Recepcao"));
            // Locking must stop at the controls: the inner tab widget still has to change to its
            // third page, index 2, or a reader could not see the permissions.
            inner->setCurrentIndex(2);
            QCOMPARE(inner->currentWidget()->objectName(), QStringLiteral("TS_PermissoesRecepcao"));
        }));
    }
};

// Supplies main() with the QApplication that the editor's widgets need. The class carries Q_OBJECT
// and is declared in a .cpp file, so the .moc include after this line must stay: it brings in the
// generated code that lets Qt Test find the slots.
QTEST_MAIN(TestTabRecepcao)
#include "test_tabrecepcao.moc"
