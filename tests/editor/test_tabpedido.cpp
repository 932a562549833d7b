// The tab "Pedido" through the real editor: its designed controls, the seven code lookups, the
// dependent-field rules at show and on change, the run hour of order cancelling, and the lists of
// exempt agents, order-entry exceptions and expedition-method users, each written at once.
#include "db/Query.h"
#include "dialogs/TF_ParametrosVendaDetalheExcecoesHorario.h"
#include "editor/EditorTabs.h"
#include "editor/TF_ParametrosVenda.h"
#include "editor/TF_ParametrosVendaDetalhe.h"
#include "framework/BoundWidgets.h"
#include "framework/CodeLookupField.h"
#include "framework/DBGrid.h"
#include "framework/FieldExit.h"
#include "framework/SearchPicker.h"
#include "host/SharedRoutines.h"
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

// Drives the order tab of the real editor against a database and checks the result in three
// places: the widgets, the editor's record sets and the stored rows. QtTest runs init and cleanup
// around each test and each of its data rows, so a change made by one row does not reach the next
// through the fixture object. Tests that need a certain setting write it with SQL first and open
// the editor afterwards, because the rules under test are applied when the tab is shown. Scripted
// messages and searches are set up before the action that needs them, so that they can answer and
// record it.
class TestTabPedido : public QObject {
    Q_OBJECT
    std::unique_ptr<pvtest::EditorFixture> m_f;

    db::Connection& conn() { return m_f->conn(); }
    // The caller owns the editor. In the tests it is a local, so it is destroyed when the test
    // function returns, before cleanup resets the fixture whose connection it works on. Company 0
    // is passed for a record that does not exist yet.
    std::unique_ptr<TF_ParametrosVendaDetalhe> openEditor(int company) {
        return m_f->openActiveEditor(company);
    }
    // Reads the database itself, not the editor's record sets, so a check through it proves that a
    // value was written. The deletion checks below rely on a null result when no row matches.
    QVariant scalar(const QString& sql) { return m_f->scalar(sql); }
    void exec(const QString& sql) { m_f->exec(sql); }

private slots:
    // QtTest calls this before every data row as well as before every plain test, so the rows of
    // one table do not share a fixture.
    void init() { m_f = std::make_unique<pvtest::EditorFixture>(); }
    // Also runs after a failed check, because QVERIFY and QCOMPARE only return from the test
    // function. The fixture is therefore released either way.
    void cleanup() { m_f.reset(); }

    void theDesignedControlsReplaceTheStandIns() {
        auto e = openEditor(1);
        for (const char* name : {"DBEdit20",
                                 "b_indice_taxa",
                                 "edt_EspecieCobranca",
                                 "B_EspecieCobranca",
                                 "edtAPIIntegracaoSMS",
                                 "btnAPIIntegracaoSMS",
                                 "edtAutoTextoSMS",
                                 "btnAutoTextoSMS",
                                 "edtAPIIntegracaoLinkCurto",
                                 "btnAPIIntegracaoLinkCurto",
                                 "edtAutoTextoEmailCampanhaVenda",
                                 "btnAutoTextoEmailCampanhaVenda",
                                 "edtAutoTextoLiberacaoPreco",
                                 "btnAutoTextoLiberacaoPreco",
                                 "chkEspecieCobranca",
                                 "chkCancelarAutPedidos",
                                 "edtHorarioCancelamentoPedido",
                                 "btnAdicionarExcecaoAgente",
                                 "btnExcluirExcecaoAgente",
                                 "dbchkAtivaHorario",
                                 "btnAdicionarHorarioPedido",
                                 "btnAtualizaHorarioPedido",
                                 "btnExcluirHorarioPedido",
                                 "ckbUtilizaNotificacaoLiberacaoPreco",
                                 "ckbContaCorrenteFlexUtiliza",
                                 "dbchk_bloqueia_formaexpedicao",
                                 "btn_adicionarUsuarioExpedicao",
                                 "btn_ExcluirUsuarioExpedicao",
                                 "chkTabelaPrecoDescentralizada"})
            QVERIFY2(pvtest::findNamed(*e, QString::fromLatin1(name)), name);
        // findChildren searches the whole subtree, so widgets of a page nested in this one would
        // be found too. Those that belong to the delivery-date page are left out of the prefix
        // check.
        QWidget* page = editor::EditorTabs::page(e->PageControl1, QStringLiteral("TS_Pedido"));
        QWidget* deliveryDates = editor::EditorTabs::page(e->PageControl1, QStringLiteral("TS_DataEntrega"));
        for (QWidget* w : page->findChildren<QWidget*>())
            if (!deliveryDates->isAncestorOf(w))
                QVERIFY2(!w->objectName().startsWith(QLatin1String("Catalogue_")),
                         qPrintable(w->objectName()));
    }

    // Each row gives a button, the exact statement its search must run and the field the search
    // starts on. The statements are compared character by character, so the uneven runs of spaces
    // inside them are part of the expected value and must not be tidied.
    void lookupsSearchWithTheirStatements_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("defaultField");
        // Shared by two rows: the SMS and the link-shortener lookups must run the same statement.
        const QString api = QStringLiteral(
            "SELECT I.ID_INTEGRACAO_API \"Código\"       ,I.NOME              \"Descrição\"   FROM "
            "VORDA_MAT.INTEGRACAO_API I   ORDER BY I.NOME ASC ");
        // Shared by the SMS text and the campaign e-mail text, which are both limited to the same
        // notification process.
        const QString text =
            QStringLiteral("SELECT AT.ID_AUTO_TEXTO \"Código\"        ,AT.NOME \"Nome\"    FROM "
                           "VORDA.AUTO_TEXTO AT    WHERE AT.ID_PROCESSO_NOTIFICACAO = 7  ORDER BY "
                           "AT.NOME ASC ");
        // The comment inside the SELECT belongs to the compared text, so it has to stay as it is.
        QTest::newRow("financial index")
            << "b_indice_taxa"
            << "SELECT /*PRG#4512*/ codigo_indice \"Código\", descricao \"Descrição\" "
               "FROM vorda_fin.indice "
            << 1;
        QTest::newRow("SMS API") << "btnAPIIntegracaoSMS" << api << 1;
        QTest::newRow("SMS text") << "btnAutoTextoSMS" << text << 1;
        QTest::newRow("link shortener") << "btnAPIIntegracaoLinkCurto" << api << 1;
        QTest::newRow("campaign e-mail") << "btnAutoTextoEmailCampanhaVenda" << text << 1;
    }
    void lookupsSearchWithTheirStatements() {
        QFETCH(QString, button);
        QFETCH(QString, sql);
        QFETCH(int, defaultField);
        auto e = openEditor(1);
        // The script must exist before the click, as it stands in for the search window. The
        // queued cancel ends the search without a choice; only the recorded request matters here.
        framework::ScriptedSearch search;
        search.cancel();
        clickOn(*e, button.toLatin1());
        // Exactly one search per click; the index used below depends on it.
        QCOMPARE(search.searches().size(), 1);
        QCOMPARE(search.searches()[0].sql, sql);
        QCOMPARE(search.searches()[0].defaultField, defaultField);
        // The starting operator is the same for all rows, so it is a constant here and not a data
        // column.
        QCOMPARE(search.searches()[0].defaultOperator, 2);
    }

    // Covers both directions of the rule: with the stored setting at 0 the edit, its button and
    // its label start disabled, and ticking the box enables all three without reopening the
    // editor.
    void collectionKindFollowsItsBox() {
        exec(QStringLiteral(
            "UPDATE VORDA_VEN.PARAMETROS SET BUSCA_ESPECIE_COBRANCA_VENDA = 0 WHERE CODIGO_EMPRESA = 1"));
        auto e = openEditor(1);
        QVERIFY(!e->edt_EspecieCobranca->edit()->isEnabled());
        QVERIFY(!e->edt_EspecieCobranca->button()->isEnabled());
        QVERIFY(!e->lblEspecieCobranca->isEnabled());
        // This click must come before the typing further down, because a disabled edit cannot take
        // the keyboard focus.
        clickOn(*e, "chkEspecieCobranca");
        QVERIFY(e->edt_EspecieCobranca->edit()->isEnabled());
        QVERIFY(e->edt_EspecieCobranca->button()->isEnabled());
        QVERIFY(e->lblEspecieCobranca->isEnabled());
        // The key goes to the lookup as text and finds its description.
        typeAndLeave(e->edt_EspecieCobranca->edit(), QStringLiteral("2"));
        // The description is read from the record, so this shows that leaving the field also
        // filled the description column and not just the text on screen.
        QCOMPARE(e->MainTable->asString(QStringLiteral("DESC_ESPECIE_COBRANCA_PADRAO")),
                 QStringLiteral("Cobrança Bancária"));
    }

    // A row ties an edit to the column that stores its code and to the warning expected for a code
    // that is not found. The two API lookups have their own wording, while the text lookup uses a
    // general one.
    void unknownCampaignCodesWarnAndKeepTheCode_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("message");
        QTest::newRow("SMS API") << "edtAPIIntegracaoSMS"
                                 << "ID_API_INTEGRACAO_SMS"
                                 << "API SMS não localizada. Por favor verifique.";
        QTest::newRow("link shortener") << "edtAPIIntegracaoLinkCurto"
                                        << "ID_API_INTEGRACAO_LINK_CURTO"
                                        << "API Encurtador de Link não localizada. Por favor verifique.";
        QTest::newRow("SMS text") << "edtAutoTextoSMS"
                                  << "ID_AUTO_TEXTO_SMS"
                                  << "Auto Texto não localizado. Por favor verifique.";
    }
    // Leaving the field with an unknown code must warn once but not undo the input: the column
    // keeps 9876 and the description stays null. The test depends on 9876 being absent from the
    // looked-up tables.
    void unknownCampaignCodesWarnAndKeepTheCode() {
        QFETCH(QString, edit);
        QFETCH(QString, column);
        QFETCH(QString, message);
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        // The name in the data row is that of the inner line edit, hence the cast; the lookup that
        // surrounds it is found from this edit below.
        typeAndLeave(qobject_cast<QLineEdit*>(pvtest::findNamed(*e, edit)), QStringLiteral("9876"));
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text, message);
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Warning);
        QCOMPARE(e->MainTable->asInteger(column), 9876);
        // The lookup's own settings name its description column, so the data table does not have
        // to repeat it.
        const auto* field = framework::CodeLookupField::owning(pvtest::findNamed(*e, edit));
        QVERIFY(e->MainTable->isNull(field->settings().descriptionColumn));
    }

    // With no text code stored, the price-release lookup starts switched off: its edit is
    // read-only and its button disabled. F3 is the other way into the search, so it is tried on
    // the edit directly.
    void priceReleaseSearchDoesNothingWhileItsNoticeIsOff() {
        exec(QStringLiteral("UPDATE VORDA_VEN.PARAMETROS SET ID_AUTO_TEXTO_LIBERACAO_PRECO = NULL WHERE "
                            "CODIGO_EMPRESA = 1"));
        auto e = openEditor(1);
        // Installed although no search is expected: if F3 did start one, it would be recorded and
        // cancelled, and the count would show it.
        framework::ScriptedSearch search;
        search.cancel();
        QLineEdit* edit = e->edtAutoTextoLiberacaoPreco->edit();
        // A widget on a hidden tab page cannot take the focus, so its page is brought forward
        // first.
        editor::EditorTabs::reveal(edit);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_F3);
        QCOMPARE(search.searches().size(), 0);
        QVERIFY(edit->isReadOnly());
        QVERIFY(!e->edtAutoTextoLiberacaoPreco->button()->isEnabled());
        // "Link Base Campanha Venda" is a plain edit: F3 searches nothing either.
        auto* link =
            qobject_cast<QLineEdit*>(pvtest::findNamed(*e, QStringLiteral("edtLinkBaseCampanhaVenda")));
        editor::EditorTabs::reveal(link);
        link->setFocus();
        QTest::keyClick(link, Qt::Key_F3);
        // The same script covers both key presses, so the count must still be zero after the
        // second one.
        QCOMPARE(search.searches().size(), 0);
    }

    // Each row names a check box, the 0/1 column behind it and the widgets that must be enabled
    // only while the box is ticked. A widget added to one of these groups in the editor belongs in
    // the matching list here.
    void rulesAtShowAndOnChange_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QStringList>("governed");
        QTest::newRow("order cancelling")
            << "chkCancelarAutPedidos"
            << "CANCELAR_AUT_PEDIDOS"
            << QStringList{"edtHorarioCancelamentoPedido", "edtDiasCancelamentoPedido", "gbExcecaoAgente",
                           "btnAdicionarExcecaoAgente", "btnExcluirExcecaoAgente"};
        QTest::newRow("order-entry window")
            << "dbchkAtivaHorario"
            << "ATIVA_HORARIO_PEDIDOS" << QStringList{"edtHoraInicial",
                                                      "edtHoraFinal",
                                                      "btnAdicionarHorarioPedido",
                                                      "btnAtualizaHorarioPedido",
                                                      "btnExcluirHorarioPedido",
                                                      "cxGridExcecoesHorario"};
        QTest::newRow("expedition method")
            << "dbchk_bloqueia_formaexpedicao"
            << "BLOQUEIA_FORMA_EXPEDICAO"
            << QStringList{"btn_adicionarUsuarioExpedicao", "btn_ExcluirUsuarioExpedicao",
                           "cxGridUsuarioFormaExpedicao"};
        QTest::newRow("flexible current account")
            << "ckbContaCorrenteFlexUtiliza"
            << "CONTA_CORRENTE_FLEX_UTILIZA" << QStringList{"edtContaCorrenteFlexInicio"};
    }
    // Runs each rule three times: at show with the column stored as 1, after a click that turns
    // the box off, and after a second click that turns it on again. Starting from 1 makes the
    // first click the one that disables.
    void rulesAtShowAndOnChange() {
        QFETCH(QString, box);
        QFETCH(QString, column);
        QFETCH(QStringList, governed);
        // The column name is put into the text because SQL cannot bind an identifier. It comes
        // from the fixed data rows above.
        exec(QStringLiteral("UPDATE VORDA_VEN.PARAMETROS SET %1 = 1 WHERE CODIGO_EMPRESA = 1").arg(column));
        auto e = openEditor(1);
        // Company 1 has a user in the expedition list, so its delete button may be enabled.
        for (const QString& name : governed)
            QVERIFY2(pvtest::findNamed(*e, name)->isEnabled(), qPrintable(name));
        clickOn(*e, box.toLatin1());
        // The click must change the record as well as the widgets: the column goes from 1 to 0.
        QCOMPARE(e->MainTable->asInteger(column), 0);
        for (const QString& name : governed)
            QVERIFY2(!pvtest::findNamed(*e, name)->isEnabled(), qPrintable(name));
        // The second click brings the box back to ticked, which shows that switching off did not
        // leave any governed widget stuck.
        clickOn(*e, box.toLatin1());
        for (const QString& name : governed)
            QVERIFY2(pvtest::findNamed(*e, name)->isEnabled(), qPrintable(name));
    }

    // The hour edit is masked, so a row can leave positions blank. A refused row has an empty
    // expected text because the test ends at the message and never compares it.
    void runHourIsCheckedAndStored_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a valid hour") << "18:45" << false << "18:45";
        // The last minute digit is left blank and counts as 0, so 07:3 becomes 07:30, which is in
        // range and is stored.
        QTest::newRow("blanks read as zero") << "07:3" << false << "07:30";
        // Hours run from 00 to 23, so 24:00 is refused and not taken as midnight.
        QTest::newRow("hour out of range") << "24:00" << true << "";
        QTest::newRow("minutes out of range") << "12:60" << true << "";
        // The typed text only selects a special path in the test, which leaves 7_:3_ in the field.
        // With each blank read as 0 that gives 70:30, and 70 is not an hour.
        QTest::newRow("blank digits make 70:30") << "7" << true << "";
    }
    // Types an hour, moves the focus away and checks either the refusal or the stored value.
    // Cancelling is switched on beforehand because the hour edit is disabled without it.
    void runHourIsCheckedAndStored() {
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        QFETCH(QString, shown);
        exec(QStringLiteral(
            "UPDATE VORDA_VEN.PARAMETROS SET CANCELAR_AUT_PEDIDOS = 1 WHERE CODIGO_EMPRESA = 1"));
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        framework::DBHourEdit* hour = e->edtHorarioCancelamentoPedido;
        editor::EditorTabs::reveal(hour);
        hour->setFocus();
        // Clears what the record had put in the field, so the typed digits do not mix with an old
        // hour.
        hour->selectAll();
        hour->del();
        if (typed == QLatin1String("7")) {
            // "7_:3_": the first digit and the first minute digit only.
            QTest::keyClicks(hour, QStringLiteral("7"));
            // Position 3 is the first minute digit: two hour digits and the colon come before it.
            hour->setCursorPosition(3);
            QTest::keyClicks(hour, QStringLiteral("3"));
            hour->setCursorPosition(0);
            // Sets the whole text at once, so the field holds a blank after each of the two digits
            // whatever the key presses left there.
            hour->setText(QStringLiteral("7_:3_"));
        } else {
            QTest::keyClicks(hour, typed);
        }
        // The check runs when the hour loses the focus. Processing the events afterwards lets the
        // focus settle before it is tested.
        e->edtDiasCancelamentoPedido->setFocus();
        QApplication::processEvents();
        // A refused hour gives one message and puts the focus back in the field. Nothing has been
        // accepted, so the comparisons below do not apply.
        if (refused) {
            QCOMPARE(messages->shown.size(), 1);
            QCOMPARE(messages->shown[0].text, QStringLiteral("Atenção! Hora Inválida. Por favor verifique."));
            QVERIFY(hour->hasFocus());
            return;
        }
        QVERIFY(messages->shown.isEmpty());
        QCOMPARE(hour->text(), shown);
        // The column is a floating-point number, so it is compared within a small tolerance with
        // the conversion of the shown text.
        QVERIFY(qAbs(e->MainTable->asFloat(QStringLiteral("HR_EXECUCAO_JOB_CANCEL_PEDIDO")) -
                     host::HoraParaFracao(shown)) < 1e-9);
    }

    // Follows one agent through the whole list: added by a search, given a number of days in the
    // grid, refused a bad number, kept on No and deleted on Yes. After each step the stored row is
    // read, since none of these steps waits for the editor's own save.
    void exemptAgentsAreWrittenAtOnce() {
        exec(QStringLiteral(
            "UPDATE VORDA_VEN.PARAMETROS SET CANCELAR_AUT_PEDIDOS = 1 WHERE CODIGO_EMPRESA = 1"));
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        db::RecordSet& agents = *e->recordSet(QStringLiteral("Q_ExcecaoPorAgenteVendas"));
        // The count at the start is the reference: one more after adding, and the same again after
        // deleting.
        const int rows = agents.rowCount();
        // Returns the days of agent 5 for company 1, and null while that agent has no row. The
        // same text serves every stage of the test.
        const QString stored =
            QStringLiteral("SELECT DIAS_CANCELAMENTO FROM VORDA_VEN.PARAMETROS_EXCECAO_AGENTE_CAN "
                           "WHERE CODIGO_EMPRESA = 1 AND CODIGO_REPRESENTANTE = 5");
        {
            framework::ScriptedSearch search;
            // Agent 5 must not be exempt yet for company 1; agent 3 already is, which the loop
            // below uses.
            search.pickValue(5);
            clickOn(*e, "btnAdicionarExcecaoAgente");
            // The agent already exempt for the company is not offered.
            db::Query offered(conn());
            // Runs the search's final statement again on the same connection to see which agents
            // it offers.
            offered.add(search.searches()[0].finalStatement);
            offered.open();
            for (offered.first(); !offered.eof(); offered.next())
                QVERIFY(offered.value(0).toInt() != 3);
        }
        // A new exemption starts with 0 days until someone types a number.
        QCOMPARE(scalar(stored).toInt(), 0);
        QCOMPARE(agents.rowCount(), rows + 1);
        // The added row must show the agent's name too, not just its code.
        QVERIFY(!agents.asString(QStringLiteral("NOME_FANTASIA")).isEmpty());

        // The days typed in the grid are written when Enter ends the row.
        auto* grid = e->findChild<framework::DBGrid*>(QStringLiteral("cxGridExcecaoAgente"));
        QVERIFY(grid);
        // Moves the record set to agent 5, because the grid index below is built from the current
        // row and its position depends on the list's order.
        QVERIFY(agents.locate(QStringLiteral("CODIGO_REPRESENTANTE"), 5));
        // Column 2 of the grid holds the days.
        const QModelIndex cell = grid->model()->index(agents.currentRow(), 2);
        // Changing the cell only edits the row; the Enter that follows posts and stores it. That
        // is why the database is read after the key and not here.
        QVERIFY(grid->model()->setData(cell, QStringLiteral("12")));
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(scalar(stored).toInt(), 12);
        QVERIFY(!agents.isEditing());

        // Days that are not a whole number are refused in the cell; nothing is written.
        grid->setCurrentIndex(cell);
        // Opens a real cell editor, because the refusal happens on the typed text. The editor
        // appears as a line edit inside the grid's viewport.
        grid->edit(cell);
        auto* cellEdit = grid->viewport()->findChild<QLineEdit*>();
        QVERIFY(cellEdit);
        cellEdit->selectAll();
        QTest::keyClicks(cellEdit, QStringLiteral("2.5"));
        QTest::keyClick(cellEdit, Qt::Key_Return);
        // Lets the grid finish closing or reopening the cell editor before the results are read.
        QApplication::processEvents();
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Error);
        // Both the table and the record set must still hold the 12 entered before; the refused 2.5
        // is neither rounded nor cut to 2.
        QCOMPARE(scalar(stored).toInt(), 12);
        QCOMPARE(agents.asInteger(QStringLiteral("DIAS_CANCELAMENTO")), 12);
        // The refused cell may still be open for editing. Escape drops its text so that it cannot
        // interfere with the delete clicks below.
        if (QWidget* again = grid->viewport()->findChild<QLineEdit*>())
            QTest::keyClick(again, Qt::Key_Escape);
        messages->shown.clear();

        // No keeps the agent; Yes deletes it at once.
        messages->answers = {host::MessageAnswer::No};
        // The record set still stands on agent 5, so this is the row the question is about.
        clickOn(*e, "btnExcluirExcecaoAgente");
        QCOMPARE(scalar(stored).toInt(), 12);
        messages->answers = {host::MessageAnswer::Yes};
        clickOn(*e, "btnExcluirExcecaoAgente");
        QCOMPARE(messages->shown.last().text, QStringLiteral("Deseja excluir registro?"));
        // Null, and not 0, shows that the row itself is gone.
        QVERIFY(scalar(stored).isNull());
        QCOMPARE(agents.rowCount(), rows);
    }

    // Adds and removes one user who may choose the expedition method, checking the table after
    // each click. The box is stored as ticked first, because both buttons are disabled without it.
    void expeditionUsers() {
        exec(QStringLiteral(
            "UPDATE VORDA_VEN.PARAMETROS SET BLOQUEIA_FORMA_EXPEDICAO = 1 WHERE CODIGO_EMPRESA = 1"));
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        db::RecordSet& users = *e->recordSet(QStringLiteral("Q_UsuarioFormaExpedicao"));
        const QString count = QStringLiteral("SELECT COUNT(*) FROM VORDA_VEN.USUARIO_FORMA_EXPEDICAO WHERE "
                                             "CODIGO_EMPRESA = 1 AND USUARIO = 'MSOUZA'");
        {
            framework::ScriptedSearch search;
            // The answers are used in order: the first click gets the cancel, the second gets the
            // user.
            search.cancel().pickValue(QStringLiteral("MSOUZA"));
            clickOn(*e, "btn_adicionarUsuarioExpedicao");
            // A cancelled search must not leave a row behind.
            QCOMPARE(scalar(count).toInt(), 0);
            clickOn(*e, "btn_adicionarUsuarioExpedicao");
            // Index 1 is the second click's search. Its statement leaves out users who are already
            // in the list of company 1, so the same user is not offered twice.
            QCOMPARE(
                search.searches()[1].sql,
                QStringLiteral(
                    "SELECT F.USERNAME \"Usuário\" FROM VORDA_RH.FUNCIONARIO F WHERE TRIM(F.USERNAME) "
                    "IS NOT NULL   AND NOT EXISTS(SELECT 1 FROM VORDA_VEN.USUARIO_FORMA_EXPEDICAO UFE "
                    "WHERE UFE.USUARIO = F.USERNAME AND UFE.CODIGO_EMPRESA = 1)   ORDER BY F.USERNAME "));
        }
        QCOMPARE(scalar(count).toInt(), 1);
        // Delete acts on the current row, so the new user is made current first.
        QVERIFY(users.locate(QStringLiteral("USUARIO"), QStringLiteral("MSOUZA")));
        messages->answers = {host::MessageAnswer::Yes};
        clickOn(*e, "btn_ExcluirUsuarioExpedicao");
        // The wording differs by one word from the question asked for agents and order-entry
        // exceptions, so the texts are not interchangeable.
        QCOMPARE(messages->shown.last().text, QStringLiteral("Deseja excluir o registro?"));
        QCOMPARE(scalar(count).toInt(), 0);
    }

    // Forces a key conflict to see what a refused insert leaves behind. Reading NEXTVAL uses up
    // one number, so the editor's own insert draws the one after it: if 41 is read here, the row
    // below takes 42 and the editor then fails on 42.
    void refusedExpeditionUserIsReported() {
        // The next key is taken: the insert is refused, rolled back, the list read again and the error shown.
        const qint64 next =
            scalar(QStringLiteral("SELECT VORDA_VEN.SQ_USUARIO_FORMA_EXPEDICAO.NEXTVAL FROM DUAL"))
                .toLongLong() +
            1;
        // The blocking row belongs to company 3, so it takes the key without showing up in the
        // list of company 1.
        exec(QStringLiteral("INSERT INTO VORDA_VEN.USUARIO_FORMA_EXPEDICAO (ID_USUARIO_FORMA_EXPEDICAO, "
                            "CODIGO_EMPRESA, USUARIO) VALUES (%1, 3, 'ALIMA')")
                 .arg(next));
        exec(QStringLiteral(
            "UPDATE VORDA_VEN.PARAMETROS SET BLOQUEIA_FORMA_EXPEDICAO = 1 WHERE CODIGO_EMPRESA = 1"));
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        db::RecordSet& users = *e->recordSet(QStringLiteral("Q_UsuarioFormaExpedicao"));
        const int rows = users.rowCount();
        framework::ScriptedSearch search;
        search.pickValue(QStringLiteral("MSOUZA"));
        clickOn(*e, "btn_adicionarUsuarioExpedicao");
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Error);
        QCOMPARE(users.rowCount(), rows);
        // No pending row may remain, or a later save would send the refused insert again.
        QVERIFY(!users.hasPendingUpdates());
        // Counts the user in all companies, so a row written under a wrong company would be
        // noticed as well.
        QCOMPARE(
            scalar(QStringLiteral(
                       "SELECT COUNT(*) FROM VORDA_VEN.USUARIO_FORMA_EXPEDICAO WHERE USUARIO = 'MSOUZA'"))
                .toInt(),
            0);
    }

    // Read-only: the agents' days cannot be typed, and no list button or rule box works; the lists
    // can still be read.
    void readOnlyModeLocksTheListsAndTheirCells() {
        // All three boxes are stored as ticked, so a disabled button below is due to the read-only
        // mode and not to its own rule.
        exec(QStringLiteral(
            "UPDATE VORDA_VEN.PARAMETROS SET CANCELAR_AUT_PEDIDOS = 1, BLOQUEIA_FORMA_EXPEDICAO = 1, "
            "ATIVA_HORARIO_PEDIDOS = 1 WHERE CODIGO_EMPRESA = 1"));
        // The checks run inside the callback while the editor is open. A failing check there
        // returns from the lambda only, but QtTest still records the failure.
        QVERIFY(pvtest::openAsReader(*m_f, 1, [](pvtest::ScriptedEditor& s) {
            QVERIFY(s.isReadOnlyMode());
            for (const char* name :
                 {"btnAdicionarExcecaoAgente", "btnExcluirExcecaoAgente", "btnAdicionarHorarioPedido",
                  "btnAtualizaHorarioPedido", "btnExcluirHorarioPedido", "btn_adicionarUsuarioExpedicao",
                  "btn_ExcluirUsuarioExpedicao", "chkCancelarAutPedidos", "edtHorarioCancelamentoPedido",
                  "btnAutoTextoSMS"})
                QVERIFY2(!s.findChild<QWidget*>(QString::fromLatin1(name))->isEnabled(), name);
            auto* grid = s.findChild<framework::DBGrid*>(QStringLiteral("cxGridExcecaoAgente"));
            QVERIFY(grid);
            // The list must have rows, otherwise an empty grid would say nothing about reading in
            // this mode.
            QVERIFY(grid->model()->rowCount() > 0);
            // With no edit triggers, neither a click nor a key can open a cell for typing.
            QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
        }));
    }

    // Separates the two conditions of the delete button: the box is ticked, so adding is allowed,
    // but the list is empty and there is nothing to delete.
    void expeditionDeleteFollowsRowsAndTheBox() {
        exec(QStringLiteral("DELETE FROM VORDA_VEN.USUARIO_FORMA_EXPEDICAO WHERE CODIGO_EMPRESA = 1"));
        exec(QStringLiteral(
            "UPDATE VORDA_VEN.PARAMETROS SET BLOQUEIA_FORMA_EXPEDICAO = 1 WHERE CODIGO_EMPRESA = 1"));
        auto e = openEditor(1);
        QVERIFY(e->btn_adicionarUsuarioExpedicao->isEnabled());
        QVERIFY(!e->btn_ExcluirUsuarioExpedicao->isEnabled());
    }

    // An empty message means that the row must be accepted. The last two rows use the same hours,
    // 10:00 to 10:00, and differ only in the window setting, which shows that the check depends on
    // it.
    void entryExceptionChecksWhileTheWindowIsOn_data() {
        QTest::addColumn<bool>("windowOn");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("message");
        QTest::newRow("no start")
            << true << ""
            << "10:00"
            << "Foi ativado a regra de horário para digitação de pedidos, e o Horário Inicial "
               "não foi configurado, por favor verifique!";
        QTest::newRow("no end")
            << true << "08:00"
            << ""
            << "Foi ativado a regra de horário para digitação de pedidos, e o Horário Final não "
               "foi configurado, por favor verifique!";
        QTest::newRow("end before start")
            << true << "10:00"
            << "08:00"
            << "Hora inicial não pode ser maior que hora final. Por favor verifique!";
        QTest::newRow("equal")
            << true << "10:00"
            << "10:00"
            << "Horário Inicial e Horário Final não podem ser iguais. Por favor verifique!";
        QTest::newRow("equal with the window off") << false << "10:00"
                                                   << "10:00"
                                                   << "";
    }
    // Posts straight to the exceptions' record set, without the dialog, so the checks are shown to
    // belong to the record set that the editor sets up.
    void entryExceptionChecksWhileTheWindowIsOn() {
        QFETCH(bool, windowOn);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, message);
        exec(QStringLiteral(
                 "UPDATE VORDA_VEN.PARAMETROS SET ATIVA_HORARIO_PEDIDOS = %1 WHERE CODIGO_EMPRESA = 1")
                 .arg(windowOn ? 1 : 0));
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        db::RecordSet& list = *e->recordSet(QStringLiteral("Q_ExcecoesUsuarioPedidos"));
        list.insert();
        list.setValue(QStringLiteral("USUARIO"), QStringLiteral("MSOUZA"));
        // Turns an hour into the stored form: 10:00 becomes 30 December 1899 at 10:00. With the
        // same date on both ends, only the times decide the comparison. An empty text gives a null
        // value, as if the hour had not been filled in.
        const auto at = [](const QString& hhmm) {
            return hhmm.isEmpty() ? QVariant()
                                  : QVariant(QDateTime(QDate(1899, 12, 30),
                                                       QTime::fromString(hhmm, QStringLiteral("HH:mm"))));
        };
        list.setValue(QStringLiteral("HORARIO_INICIAL"), at(start));
        list.setValue(QStringLiteral("HORARIO_FINAL"), at(end));
        bool posted = true;
        try {
            // A refused post throws. The exception is caught so that the outcome can be compared
            // with the expected one instead of ending the test.
            list.post();
        } catch (const std::exception&) {
            posted = false;
        }
        QCOMPARE(posted, message.isEmpty());
        // A refusal must explain itself with exactly one message, so a row that fails one check
        // does not raise a second warning.
        if (!message.isEmpty()) {
            QCOMPARE(messages->shown.size(), 1);
            QCOMPARE(messages->shown[0].text, message);
        }
    }

    // Through "Detalhe Exceções": the checks refuse an equal start and end while the window is on and
    // the dialog stays open; a valid row is written by the dialog's save and listed after it closes.
    void entryExceptionsThroughTheirDialog() {
        using Dialog = TF_ParametrosVendaDetalheExcecoesHorario;
        exec(QStringLiteral(
            "UPDATE VORDA_VEN.PARAMETROS SET ATIVA_HORARIO_PEDIDOS = 1 WHERE CODIGO_EMPRESA = 1"));
        // Clears the company's exceptions so that the row counts further down are exact.
        exec(QStringLiteral("DELETE FROM VORDA_VEN.USUARIO_EXCECAO_HORARIO WHERE CODIGO_EMPRESA = 1"));
        pvtest::MessageScript messages;
        auto e = openEditor(1);
        db::RecordSet& list = *e->recordSet(QStringLiteral("Q_ExcecoesUsuarioPedidos"));
        // Writes both hours into the dialog's record, on one common date, so that only the times
        // differ.
        const auto setHours = [](Dialog& d, const QTime& start, const QTime& end) {
            d.MainTable->setValue(QStringLiteral("HORARIO_INICIAL"), QDateTime(QDate(1899, 12, 30), start));
            d.MainTable->setValue(QStringLiteral("HORARIO_FINAL"), QDateTime(QDate(1899, 12, 30), end));
        };
        bool stayedOpen = false;
        // The click blocks while the dialog is modal, so the second function works inside it: it
        // saves a bad row, notes whether the dialog is still there, corrects the hours and saves
        // again.
        QVERIFY(pvtest::whileModal<Dialog>([&] { clickOn(*e, "btnAdicionarHorarioPedido"); },
                                           [&](Dialog& d) {
                                               d.MainTable->setValue(QStringLiteral("USUARIO"),
                                                                     QStringLiteral("MSOUZA"));
                                               setHours(d, QTime(10, 0), QTime(10, 0));
                                               d.B_Grava->click();
                                               // Must be read between the two saves, since the
                                               // second one closes the dialog.
                                               stayedOpen = d.isVisible();
                                               setHours(d, QTime(8, 0), QTime(18, 30));
                                               d.B_Grava->click();
                                           }));
        QVERIFY(stayedOpen);
        // The refusal came from the first save, so it is the first message in the script.
        QCOMPARE(
            messages->shown.first().text,
            QStringLiteral("Horário Inicial e Horário Final não podem ser iguais. Por favor verifique!"));
        QCOMPARE(scalar(QStringLiteral(
                            "SELECT TO_CHAR(HORARIO_FINAL, 'HH24:MI') FROM VORDA_VEN.USUARIO_EXCECAO_HORARIO "
                            "WHERE CODIGO_EMPRESA = 1 AND USUARIO = 'MSOUZA'"))
                     .toString(),
                 QStringLiteral("18:30"));
        // The editor's own list must show the new row after the dialog has closed, without
        // reopening the editor.
        QCOMPARE(list.rowCount(), 1);
        // This column holds the start as text, ready for display: 08:00 for the corrected hour.
        QCOMPARE(list.asString(QStringLiteral("DESC_HORARIO_INICIAL")), QStringLiteral("08:00"));

        // Delete asks first; Yes removes the row at once.
        messages->answers = {host::MessageAnswer::Yes};
        // The list holds a single row, so it is the current one and no search for it is needed.
        clickOn(*e, "btnExcluirHorarioPedido");
        QCOMPARE(messages->shown.last().text, QStringLiteral("Deseja excluir registro?"));
        QCOMPARE(
            scalar(QStringLiteral(
                       "SELECT COUNT(*) FROM VORDA_VEN.USUARIO_EXCECAO_HORARIO WHERE CODIGO_EMPRESA = 1"))
                .toInt(),
            0);
        QCOMPARE(list.rowCount(), 0);
    }

    // A record never stored is stored first (through the save with its validation), so the exception
    // has its company; the record stays open for editing. A record the validation refuses stores
    // nothing and opens no dialog.
    void entryExceptionOnANewRecordStoresTheRecordFirst_data() {
        // The flag decides whether the fields the validation asks for are filled in; every
        // expected result below follows from it.
        QTest::addColumn<bool>("complete");
        QTest::newRow("a record that passes") << true;
        QTest::newRow("a record the validation refuses") << false;
    }
    void entryExceptionOnANewRecordStoresTheRecordFirst() {
        QFETCH(bool, complete);
        using Dialog = TF_ParametrosVendaDetalheExcecoesHorario;
        // Company 6 must have no parameters, so that the editor starts a new record. The login
        // then makes it the company the record is stored for.
        exec(QStringLiteral("DELETE FROM VORDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 6"));
        m_f->login(6);
        pvtest::MessageScript messages;
        auto e = openEditor(0);
        db::RecordSet& t = *e->MainTable;
        // Confirms the starting point: the record is new and not yet stored.
        QCOMPARE(t.state(), db::RecordState::Insert);
        // Set in both cases, as the button for adding an exception is enabled only while the
        // window is on.
        t.setValue(QStringLiteral("ATIVA_HORARIO_PEDIDOS"), 1);
        // These values let the record pass the validation. The window is on, so its start and end
        // hours, 07:00 and 19:00, are filled in as well.
        if (complete) {
            t.setValue(QStringLiteral("SERIE_NFE_ENT_PRODUTOR_RURAL"), QStringLiteral("920"));
            t.setValue(QStringLiteral("SERIE_NFE_SAI_PRODUTOR_RURAL"), QStringLiteral("921"));
            t.setValue(QStringLiteral("CODIGO_BAIXA_CANCELAMENTO_NOTA"), 3);
            t.setValue(QStringLiteral("CODIGO_INSTRUCAO_CANCELAMENTO"), 3);
            t.setValue(QStringLiteral("HORA_INICIAL"), QDateTime(QDate(1899, 12, 30), QTime(7, 0)));
            t.setValue(QStringLiteral("HORA_FINAL"), QDateTime(QDate(1899, 12, 30), QTime(19, 0)));
        }
        // Gives true only if the dialog appeared. It is cancelled at once, because the test is
        // about the parameter record and not about an exception row.
        const bool opened = pvtest::whileModal<Dialog>([&] { clickOn(*e, "btnAdicionarHorarioPedido"); },
                                                       [](Dialog& d) {
                                                           d.Cancela();
                                                           d.close();
                                                       });
        const QVariant stored = scalar(
            QStringLiteral("SELECT CODIGO_EMPRESA FROM VORDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 6"));
        // Prints the first message if the complete record is refused after all, which names the
        // field that is lacking; value(0) gives an empty entry when there is none.
        QVERIFY2(messages->shown.isEmpty() || !complete, qPrintable(messages->shown.value(0).text));
        QCOMPARE(opened, complete);
        QCOMPARE(messages->shown.isEmpty(), complete);
        QCOMPARE(stored.isNull(), !complete);
        // A stored record goes on in Edit state, so a later save updates it instead of inserting
        // it twice; a refused one is still a new record.
        QCOMPARE(t.state(), complete ? db::RecordState::Edit : db::RecordState::Insert);
    }
};

// Supplies main with the application object that the widgets need. The moc file included after it
// is required because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestTabPedido)
#include "test_tabpedido.moc"
