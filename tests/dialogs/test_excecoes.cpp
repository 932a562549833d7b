// The tendal-expedition exceptions dialog, opened as the expedition tab opens it: products added
// and removed are written at once, the product search offers only what may still be added, and
// the database's refusals reach the user without leaving unstored rows behind.
#include "db/Query.h"
#include "dialogs/TF_ParametrosVendaDetalheExcecoes.h"
#include "framework/DBGrid.h"
#include "framework/SearchDialog.h"
#include "framework/SearchPicker.h"
#include "host/EntryPoints.h"
#include "host/GlobalLibrary.h"
#include "host/SharedRoutines.h"
#include "support/ModalScreen.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QToolButton>
#include <QtTest>

using Dialog = TF_ParametrosVendaDetalheExcecoes;

// The tests share no data: init() makes a new database and session for each one. Rows a test needs
// beyond the fixture are inserted before the dialog opens, except where a change behind the open
// dialog is the point.
class TestExcecoes : public QObject {
    Q_OBJECT
    std::unique_ptr<pvtest::TestDatabase> m_db;
    // Must go before m_db, from which it was made. The declaration order ensures this on
    // destruction and cleanup() does it explicitly.
    std::unique_ptr<TGlobal_Library> m_session;

    // The dialog is opened on this connection too, so its statements appear in the log that
    // refusedAdditionIsShown() searches.
    db::Connection& conn() { return m_session->DBXConnection; }

    // Product codes stored as exempt for the company, in code order.
    QStringList storedCodes(int company) {
        // The exemption table holds the product's internal number, not its code, so the join
        // translates it: a row inserted with 14 reads back as 10014. Sorting by code makes the
        // result independent of the order of additions.
        db::Query q(conn());
        q.add(QStringLiteral("SELECT PR.CODIGO_PRODUTO FROM VORDA_VEN.PARAMETRO_EXPEDICAO_TENDAL P, "
                             "VORDA_VEN.PRODUTO PR WHERE P.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO "
                             "AND P.CODIGO_EMPRESA = :C ORDER BY PR.CODIGO_PRODUTO"));
        q.setParam(QStringLiteral("C"), company);
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << q.asString(QStringLiteral("CODIGO_PRODUTO"));
        return out;
    }
    QVariant storedIdOf(int company, int productCode) {
        db::Query q(conn());
        q.add(QStringLiteral(
            "SELECT P.ID_PARAMETRO_EXPEDICAO_TENDAL FROM VORDA_VEN.PARAMETRO_EXPEDICAO_TENDAL P, "
            "VORDA_VEN.PRODUTO PR WHERE P.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO "
            "AND P.CODIGO_EMPRESA = :C AND PR.CODIGO_PRODUTO = :P"));
        q.setParam(QStringLiteral("C"), company);
        q.setParam(QStringLiteral("P"), productCode);
        q.open();
        return q.isEmpty() ? QVariant() : q.value(0);
    }
    // Looks the class up by product code. addWritesAtOnce() uses it to check each offered product
    // against the table itself and not only against the search text.
    QString classificationOf(const QVariant& productCode) {
        return host::RetornaDescricao(conn(), QStringLiteral("VORDA_VEN.PRODUTO"),
                                      QStringLiteral("TIPO_CLASSIFICACAO"), QStringLiteral("CODIGO_PRODUTO"),
                                      QString(), productCode)
            .toString();
    }
    // Looking at the counter draws nothing from it, so tests can use the result as a base: the
    // next number drawn is this plus 1.
    double lastSequenceValue() {
        db::Query q(conn());
        q.add(QStringLiteral(
            "SELECT LAST_NUMBER FROM HOSTDB_SEQUENCE WHERE NAME = 'SQ_PARAMETRO_EXPEDICAO_TENDAL'"));
        q.open();
        return q.asFloat(QStringLiteral("LAST_NUMBER"));
    }
    // Column 0 of the grid's model is the product code, so the result can be compared directly
    // with storedCodes() as long as the order agrees.
    QStringList gridCodes(const Dialog& d) {
        QStringList out;
        for (int r = 0; r < d.DBGrid1->model()->rowCount(); ++r)
            out << d.DBGrid1->model()->index(r, 0).data().toString();
        return out;
    }
    // Blocks until the dialog has closed; the script runs in between. The QVERIFY ends only this
    // helper when the dialog never appeared, so a test still reaches its own comparisons.
    void open(int company, bool readOnly, const std::function<void(Dialog&)>& script) {
        QVERIFY(
            pvtest::whileModal<Dialog>([&] { Dialog::abrir(nullptr, conn(), company, readOnly); }, script));
    }

private slots:
    // The session comes from the database and the global pointer from the session, so the three
    // steps cannot change places.
    void init() {
        m_db = std::make_unique<pvtest::TestDatabase>();
        m_session = m_db->session();
        Global_Library = m_session.get();
    }
    // Called after a failed test too. Search dialogs go first, while the connection still exists,
    // and the global pointer is cleared before its session is destroyed.
    void cleanup() {
        framework::destroySearchDialogs();
        Global_Library = nullptr;
        m_session.reset();
        m_db.reset();
    }

    void screen() {
        open(1, false, [&](Dialog& d) {
            QCOMPARE(d.windowTitle(),
                     QStringLiteral("Confirmação de Peso na Expedição de Tendal - Exceções"));
            // Additions and removals are written at once, so the form's New and Save have nothing
            // to do here: the buttons are hidden and the matching menu entries disabled, and Exit
            // stays.
            QVERIFY(!d.B_Novo->isVisible());
            QVERIFY(!d.B_Grava->isVisible());
            QVERIFY(!d.Novo1->isEnabled());
            QVERIFY(!d.Grava1->isEnabled());
            QVERIFY(d.B_Sair->isVisible());
            QCOMPARE(d.DBGrid1->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Produto"));
            QCOMPARE(d.DBGrid1->model()->headerData(1, Qt::Horizontal).toString(),
                     QStringLiteral("Descrição"));
            QCOMPARE(d.btnAdicionarProduto->toolTip(), QStringLiteral("Inclui Matéria-Prima"));
            QCOMPARE(d.btnExcluirProduto->toolTip(), QStringLiteral("Exclui Matéria-Prima"));
            // The first comparison ties the list to the table, and the second fixes the content,
            // so two empty lists cannot pass as equal.
            QCOMPARE(gridCodes(d), storedCodes(1));
            QCOMPARE(gridCodes(d), QStringList{QStringLiteral("10013")});
        });
    }

    // A product chosen in the search is stored for the company at once, with the next sequence value,
    // and the list shows it; the search offers raw materials (CCO) not yet exempt for this company.
    void addWritesAtOnce() {
        // Exempt for another company only: still offered here.
        conn().execute(QStringLiteral("INSERT INTO VORDA_VEN.PARAMETRO_EXPEDICAO_TENDAL VALUES (50, 2, 14)"));
        pvtest::MessageScript messages;
        framework::ScriptedSearch search;
        QStringList offered;
        // Besides choosing 10014, the script copies the offered codes into this list for the
        // checks further down.
        search.pickValue(QStringLiteral("10014"), &offered);
        const double before = lastSequenceValue();
        QStringList whileOpen, listed;
        open(1, false, [&](Dialog& d) {
            QTest::mouseClick(d.btnAdicionarProduto, Qt::LeftButton);
            // Taken before the dialog closes, so that a write delayed until closing would be
            // noticed.
            whileOpen = storedCodes(1);
            listed = gridCodes(d);
        });
        QCOMPARE(messages->shown.size(), 0);
        QCOMPARE(whileOpen, (QStringList{QStringLiteral("10013"), QStringLiteral("10014")}));
        // Only the number of rows and the presence of 10014 are checked, which leaves the place of
        // a new row in the grid open.
        QCOMPARE(listed.size(), 2);
        QVERIFY(listed.contains(QStringLiteral("10014")));
        // The stored row carries the first number drawn after the counter was read, so a
        // successful addition uses exactly one.
        QCOMPARE(storedIdOf(1, 10014).toDouble(), before + 1);

        QCOMPARE(search.searches().size(), 1);
        const auto& s = search.searches().first();
        // Compared as complete text, blanks included. The company number is part of the statement
        // and limits the NOT EXISTS to company 1, which is why the row inserted for company 2 does
        // not hide 10014.
        QCOMPARE(s.sql,
                 QStringLiteral(" SELECT CODIGO_PRODUTO \"Código\" , DESCRICAO \"Descrição\" FROM "
                                "VORDA_VEN.PRODUTO PR WHERE PR.TIPO_CLASSIFICACAO = 'CCO' AND NOT EXISTS "
                                "(SELECT 1 FROM VORDA_VEN.PARAMETRO_EXPEDICAO_TENDAL P WHERE "
                                "PR.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND P.CODIGO_EMPRESA = 1  )"));
        // Counting from 1, field 1 is the code that the search returns and field 2 the description
        // that it searches by default.
        QCOMPARE(s.resultField, 1);
        QCOMPARE(s.defaultField, 2);
        QCOMPARE(s.selectedOperator, QStringLiteral("Iniciado"));
        QCOMPARE(s.style, pgWordSearch);
        // Without this check the two loops of evidence below would be weak: an empty offer lacks
        // 10013 as well, and the class check would run zero times.
        QVERIFY(!offered.isEmpty());
        QVERIFY2(!offered.contains(QStringLiteral("10013")), "a product already exempt is offered again");
        QVERIFY2(offered.contains(QStringLiteral("10014")),
                 "a product exempt for another company is not offered");
        // The offer arrives as text, so the code is converted to a number before the lookup.
        for (const QString& code : offered)
            QCOMPARE(classificationOf(code.toInt()), QStringLiteral("CCO"));
    }

    // Nothing chosen: the list and the table stay as they were, but the row had already taken its
    // sequence value, so the next product stored gets the one after it.
    void cancelledSearchChangesNothing() {
        pvtest::MessageScript messages;
        framework::ScriptedSearch search;
        // The outcomes are used in the order given: the first search is cancelled and the second
        // picks 10014.
        search.cancel().pickValue(10014);
        const double before = lastSequenceValue();
        QStringList afterCancel;
        open(1, false, [&](Dialog& d) {
            QTest::mouseClick(d.btnAdicionarProduto, Qt::LeftButton);
            afterCancel = gridCodes(d);
            // Checked between the two clicks: the row begun for the cancelled search must be gone
            // before another one is started.
            QVERIFY(!d.Q_ParametrosProdutoExpedicao->isEditing());
            QCOMPARE(storedCodes(1), QStringList{QStringLiteral("10013")});
            // The second addition happens in the same opening of the dialog, so it also shows that
            // a cancelled search does not block the next one.
            QTest::mouseClick(d.btnAdicionarProduto, Qt::LeftButton);
        });
        QCOMPARE(afterCancel, QStringList{QStringLiteral("10013")});
        // With the counter at 100, the cancelled row would take 101 and the stored one 102, hence
        // plus 2.
        QCOMPARE(storedIdOf(1, 10014).toDouble(), before + 2);
        QCOMPARE(messages->shown.size(), 0);
    }

    // The current product is deleted at once, without a question; with nothing listed the button does
    // nothing.
    void removeWritesAtOnce() {
        // Adds product 10015 to the fixture's 10013, so that the test can tell whether the current
        // row was deleted or some other one.
        conn().execute(QStringLiteral("INSERT INTO VORDA_VEN.PARAMETRO_EXPEDICAO_TENDAL VALUES (51, 1, 15)"));
        pvtest::MessageScript messages;
        QStringList whileOpen, listed;
        open(1, false, [&](Dialog& d) {
            // Makes 10015 the current row, since the button acts on the current row. A failed
            // locate() ends the script here, before anything can be deleted.
            QVERIFY(d.Q_ParametrosProdutoExpedicao->locate(QStringLiteral("CODIGO_PRODUTO"), 10015));
            QTest::mouseClick(d.btnExcluirProduto, Qt::LeftButton);
            whileOpen = storedCodes(1);
            listed = gridCodes(d);
        });
        QCOMPARE(whileOpen, QStringList{QStringLiteral("10013")});
        QCOMPARE(listed, QStringList{QStringLiteral("10013")});
        QCOMPARE(messages->shown.size(), 0);

        // Company 2 has no exemptions in the fixture. The local still holds 10013 from the first
        // opening, so the empty check below passes only if this script has run and replaced it.
        open(2, false, [&](Dialog& d) {
            QTest::mouseClick(d.btnExcluirProduto, Qt::LeftButton);
            listed = gridCodes(d);
        });
        QVERIFY(listed.isEmpty());
        QCOMPARE(messages->shown.size(), 0);
        // Company 1's remaining row must survive a removal attempted with an empty list for
        // another company.
        QCOMPARE(storedCodes(1), QStringList{QStringLiteral("10013")});
    }

    // The database refuses the new row (its sequence value is taken): the error is shown, the list
    // is not read again and shows only what is stored, and the next addition writes only its own row.
    void refusedAdditionIsShown() {
        // Occupies the number the dialog will draw next. Company and product differ from those of
        // the addition, so the number is what collides and the row stays out of company 1's list.
        conn().execute(QStringLiteral("INSERT INTO VORDA_VEN.PARAMETRO_EXPEDICAO_TENDAL VALUES (%1, 3, 1)")
                           .arg(lastSequenceValue() + 1));
        pvtest::MessageScript messages;
        framework::ScriptedSearch search;
        // One pick for the addition that is refused and one for the addition that follows it.
        search.pickValue(10014).pickValue(10015);
        QStringList afterRefusal;
        // The -1 tells a script that never ran from one that counted no reads.
        int listReads = -1;
        open(1, false, [&](Dialog& d) {
            // Forgets the read made on opening, so that only statements caused by the click are
            // counted.
            conn().clearStatementLog();
            QTest::mouseClick(d.btnAdicionarProduto, Qt::LeftButton);
            listReads = 0;
            // Matches a fragment of the list query, including its three blanks before the equals
            // sign, so it has to follow any change to that query's text.
            for (const auto& e : conn().statementLog())
                listReads += e.sql.contains(QStringLiteral("P.CODIGO_EMPRESA   = :CODIGO_EMPRESA")) ? 1 : 0;
            afterRefusal = gridCodes(d);
            // The first attempt used up the occupied number, so this one draws a free one and
            // succeeds.
            QTest::mouseClick(d.btnAdicionarProduto, Qt::LeftButton);
        });
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown.first().kind, host::MessageKind::Error);
        QVERIFY2(messages->shown.first().text.contains(QStringLiteral("ORA-00001")),
                 qPrintable(messages->shown.first().text));
        QCOMPARE(listReads, 0);
        QCOMPARE(afterRefusal, QStringList{QStringLiteral("10013")});
        // 10014 is missing, which shows that the refused row was discarded and not sent again
        // together with 10015.
        QCOMPARE(storedCodes(1), (QStringList{QStringLiteral("10013"), QStringLiteral("10015")}));
    }

    // A row another user removed meanwhile cannot be deleted: the error is shown and the row stays listed.
    void refusedRemovalIsShown() {
        pvtest::MessageScript messages;
        QStringList listed;
        open(1, false, [&](Dialog& d) {
            // Runs after the list was loaded, so the dialog still shows 10013 while its row is
            // gone. The dialog's own delete then finds no row, and that must be reported as an
            // error and not pass for success.
            conn().execute(
                QStringLiteral("DELETE FROM VORDA_VEN.PARAMETRO_EXPEDICAO_TENDAL WHERE CODIGO_EMPRESA = 1"));
            QTest::mouseClick(d.btnExcluirProduto, Qt::LeftButton);
            listed = gridCodes(d);
        });
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown.first().kind, host::MessageKind::Error);
        // The list keeps the row because the failed delete must not take it off the screen.
        QCOMPARE(listed, QStringList{QStringLiteral("10013")});
    }

    // Opened from a read-only editor: adding and removing are locked, the list is still shown, and
    // closing asks nothing.
    void readOnlyLocksChanges() {
        pvtest::MessageScript messages;
        framework::ScriptedSearch search;
        search.pickValue(10014);
        // Initialised to the opposite of the expected result, so a script that never ran cannot
        // pass.
        bool addEnabled = true, removeEnabled = true;
        QStringList listed;
        open(1, true, [&](Dialog& d) {
            addEnabled = d.btnAdicionarProduto->isEnabled();
            removeEnabled = d.btnExcluirProduto->isEnabled();
            listed = gridCodes(d);
            // The clicks try the disabled buttons, and the direct calls after them try the
            // handlers, which must refuse without relying on the button state.
            QTest::mouseClick(d.btnAdicionarProduto, Qt::LeftButton);
            QTest::mouseClick(d.btnExcluirProduto, Qt::LeftButton);
            d.btnAdicionarProdutoClick();
            d.btnExcluirProdutoClick();
            QVERIFY(d.B_Sair->isEnabled());
        });
        QVERIFY(!addEnabled);
        QVERIFY(!removeEnabled);
        QCOMPARE(listed, QStringList{QStringLiteral("10013")});
        // The pick for 10014 was prepared but must remain unused.
        QCOMPARE(search.searches().size(), 0);
        QCOMPARE(storedCodes(1), QStringList{QStringLiteral("10013")});
        QCOMPARE(messages->shown.size(), 0);
    }
};

// Generates main() and runs the private slots in the order they are declared; the .moc file
// included below holds the meta-object code they are found by.
QTEST_MAIN(TestExcecoes)
#include "test_excecoes.moc"
