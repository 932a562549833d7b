// The list "Parâmetros Módulo de Vendas": what each user sees and may do, and new / change / delete
// through the real editor against the fixture database.
#include "db/Query.h"
#include "editor/TF_ParametrosVenda.h"
#include "editor/TF_ParametrosVendaDetalhe.h"
#include "framework/CodeLookupField.h"
#include "host/EntryPoints.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

// Makes the enum usable inside a QVariant; the "answer" column of deleteAsksFirst_data and the
// QFETCH that reads it both depend on this.
Q_DECLARE_METATYPE(host::MessageAnswer)

namespace {

// Acts on the modal editor once it is showing.
void whenEditorShown(std::function<void(TF_ParametrosVendaDetalhe&)> act) {
    // Has to be called before the click that opens the editor, because that click blocks in the
    // editor's own event loop and only a timer already running can still act there. The timer and
    // the callback are captured by value, as this function has long returned by the first tick.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        // Read afresh on each tick: the pointer stays null until the editor exists, and an editor
        // that is built but not yet visible is left for a later tick, 5 ms on.
        TF_ParametrosVendaDetalhe* e = F_ParametrosVendaDetalhe;
        if (!e || !e->isVisible())
            return;
        // Stopped before act runs, so an event loop entered by act cannot fire this handler a
        // second time. deleteLater is used because the timer is still emitting the signal that
        // runs this lambda.
        timer->stop();
        timer->deleteLater();
        act(*e);
        if (e->isVisible())
            e->reject(); // the test failed; never hang in the modal loop
    });
    timer->start();
}

} // namespace

// Drives the list through its real widgets against a database built anew for each test. The
// screens find the session through the global Global_Library, so login and cleanup keep that
// pointer in step with m_session. m_db is declared before m_session, so the session is also
// destroyed first when the object goes away.
class TestListScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<pvtest::TestDatabase> m_db;
    std::unique_ptr<TGlobal_Library> m_session;

    // The assignment destroys the previous session, so the global pointer is moved to the new one
    // at once. References taken from conn() before this call are dead afterwards, which is why the
    // tests log in before they build a list.
    void login(const char* user, int company) {
        m_session = m_db->session(QString::fromLatin1(user), company);
        Global_Library = m_session.get();
    }
    db::Connection& conn() { return m_session->DBXConnection; }

    // Reads the first column of the grid's model in display order, so a comparison covers both the
    // rows shown and their sorting.
    QList<int> listed(TF_ParametrosVenda& list) {
        QList<int> out;
        QAbstractItemModel* m = list.cxGridParametros->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, 0).data().toInt();
        return out;
    }
    // Goes to the table itself rather than through the list, so a test can tell a row that is
    // really gone from one that is merely no longer shown.
    QList<int> stored() {
        db::Query q(conn());
        q.add(QStringLiteral("SELECT CODIGO_EMPRESA FROM VORDA_VEN.PARAMETROS ORDER BY CODIGO_EMPRESA"));
        q.open();
        QList<int> out;
        for (; !q.eof(); q.next())
            out << q.value(0).toInt();
        return out;
    }
    QVariant storedValue(const QString& column, int company) {
        db::Query q(conn());
        // A column name cannot be a bind variable, so it is pasted into the text, while the
        // company is bound. With no row for that company the result is an invalid QVariant.
        q.add(QStringLiteral("SELECT %1 FROM VORDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :C").arg(column));
        q.setParam(QStringLiteral("C"), company);
        q.open();
        return q.isEmpty() ? QVariant() : q.value(0);
    }
    // Moves the current row, which change and delete then act on. A QVERIFY that fails here leaves
    // only this helper: the calling test is marked as failed but carries on.
    void selectCompany(TF_ParametrosVenda& list, int company) {
        QVERIFY(list.MainTableSet().locate(QStringLiteral("CODIGO_EMPRESA"), company));
    }

private slots:
    // Qt Test runs this before every test function and again for every data row, so rows inserted
    // or deleted by one case never reach the next.
    void init() {
        m_db = std::make_unique<pvtest::TestDatabase>();
        login(hostdb::kDemoAdmin, 1);
    }
    void cleanup() {
        // Taken down in reverse order of use: first the global pointer, then the session it
        // pointed to, then the database the session was opened on.
        Global_Library = nullptr;
        m_session.reset();
        m_db.reset();
    }

    void listAndButtonsPerUser_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("company");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<bool>("novo");
        QTest::addColumn<bool>("exclui");
        QTest::newRow("administrator")
            << QString::fromLatin1(hostdb::kDemoAdmin) << 1 << QList<int>{1, 2, 3, 4, 5} << true << true;
        QTest::newRow("read-only user: no insert, no delete")
            << QString::fromLatin1(hostdb::kDemoReadOnly) << 1 << QList<int>{1, 2, 3, 4, 5} << false << false;
        // The restriction narrows the rows, not the buttons: only 2 and 3 are listed, yet new and
        // delete stay enabled.
        QTest::newRow("restricted to two companies")
            << QString::fromLatin1(hostdb::kDemoRestricted) << 2 << QList<int>{2, 3} << true << true;
    }
    void listAndButtonsPerUser() {
        QFETCH(QString, user);
        QFETCH(int, company);
        QFETCH(QList<int>, rows);
        QFETCH(bool, novo);
        QFETCH(bool, exclui);
        // Replaces the administrator session that init opened, before the list takes its
        // connection.
        login(qPrintable(user), company);
        pvtest::MessageScript messages;
        TF_ParametrosVenda list(conn());
        list.show();
        QCOMPARE(list.windowTitle(), QStringLiteral("Parâmetros Módulo de Vendas"));
        QCOMPARE(list.cxGridParametros->model()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("Empresa"));
        QCOMPARE(list.cxGridParametros->model()->headerData(1, Qt::Horizontal).toString(),
                 QStringLiteral("Razão Social"));
        QCOMPARE(listed(list), rows);
        QVERIFY(list.btnFiltro->isHidden());
        QVERIFY(list.btnImprime->isHidden());
        QCOMPARE(list.btnNovo->isEnabled(), novo);
        // Change stays enabled even for the read-only user, unlike new and delete.
        QVERIFY(list.btnAltera->isEnabled());
        QCOMPARE(list.btnExclui->isEnabled(), exclui);
        if (!novo) {
            // Refused even when asked for directly.
            list.btnNovoClick();
            QCOMPARE(stored(), (QList<int>{1, 2, 3, 4, 5}));
        }
        QVERIFY(messages->shown.isEmpty());
    }

    void emptyListOffersOnlyNew() {
        db::Query del(conn());
        del.add(QStringLiteral("DELETE FROM VORDA_VEN.PARAMETROS"));
        // Emptied before the list is built, so the list opens on no rows and has no current record
        // to change or delete.
        del.execSql();
        TF_ParametrosVenda list(conn());
        list.show();
        QCOMPARE(list.cxGridParametros->model()->rowCount(), 0);
        QVERIFY(list.btnNovo->isEnabled());
        QVERIFY(!list.btnAltera->isEnabled());
        QVERIFY(!list.btnExclui->isEnabled());
    }

    void newRecordIsStoredAndListedInCompanyOrder() {
        // Company 6 has no parameters row yet, and the new record is expected to start with the
        // company of the login.
        login(hostdb::kDemoAdmin, 6);
        pvtest::MessageScript messages;
        TF_ParametrosVenda list(conn());
        list.show();
        bool seen = false;
        // Capturing locals by reference works because the click below returns only once the editor
        // has closed.
        whenEditorShown([&](TF_ParametrosVendaDetalhe& e) {
            seen = true;
            QVERIFY(e.DBLookupComboBox_Empresa->isEnabled());
            QVERIFY(e.DBLookupComboBox_Empresa->currentText().contains(QStringLiteral("06")));
            QCOMPARE(e.MainTable->value(QStringLiteral("CODIGO_EMPRESA")).toInt(), 6);
            QCOMPARE(&e.owner(), &list);
            // What a new row needs before it passes the validation: the invoice-cancellation codes
            // and rural-producer series inside their range (the default "1" is not).
            for (const auto& [column, value] :
                 {std::pair{"CODIGO_BAIXA_CANCELAMENTO_NOTA", QVariant(3)},
                  std::pair{"CODIGO_INSTRUCAO_CANCELAMENTO", QVariant(3)},
                  std::pair{"SERIE_NFE_ENT_PRODUTOR_RURAL", QVariant(QStringLiteral("920"))},
                  std::pair{"SERIE_NFE_SAI_PRODUTOR_RURAL", QVariant(QStringLiteral("921"))}})
                e.MainTable->setValue(QString::fromLatin1(column), value);
            e.B_Grava->click();
        });
        list.btnNovo->click();
        // Without this flag the test could pass with no editor ever shown, since the checks inside
        // the callback would simply not run.
        QVERIFY(seen);
        QVERIFY(!F_ParametrosVendaDetalhe);
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).text));
        QCOMPARE(stored(), (QList<int>{1, 2, 3, 4, 5, 6}));
        // The same list object shows company 6 without being reopened by the test, so storing must
        // also refresh the grid.
        QCOMPARE(listed(list), (QList<int>{1, 2, 3, 4, 5, 6}));
        // The test never sets this column; the "A" has to come from the defaults of a new record.
        QCOMPARE(storedValue(QStringLiteral("RECOLHIMENTO_FUNDEINFRA"), 6).toString(), QStringLiteral("A"));
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->shown.value(0).text));
    }

    void leavingNewRecordWithoutStoringKeepsItOut() {
        login(hostdb::kDemoAdmin, 6);
        pvtest::MessageScript messages;
        // Queued before the editor opens, because the question is asked while the click on btnNovo
        // is still blocking.
        messages->answers.push_back(host::MessageAnswer::No);
        TF_ParametrosVenda list(conn());
        list.show();
        whenEditorShown([](TF_ParametrosVendaDetalhe& e) { e.B_Sair->click(); });
        list.btnNovo->click();
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text, QStringLiteral("Dados alterados. Deseja gravar o registro?"));
        QCOMPARE(listed(list), (QList<int>{1, 2, 3, 4, 5}));
        QCOMPARE(stored(), (QList<int>{1, 2, 3, 4, 5}));
    }

    void changeIsStoredThroughTheEditor() {
        pvtest::MessageScript messages;
        TF_ParametrosVenda list(conn());
        list.show();
        selectCompany(list, 2);
        whenEditorShown([](TF_ParametrosVendaDetalhe& e) {
            // The company is the key of the row: it can be chosen for a new record but not changed
            // on an existing one.
            QVERIFY(!e.DBLookupComboBox_Empresa->isEnabled());
            e.DBEdit_Transportadora->edit()->setFocus();
            // Selecting the old text makes the typed "2" replace it; otherwise the digit would be
            // added to whatever code is already there.
            e.DBEdit_Transportadora->edit()->selectAll();
            QTest::keyClicks(e.DBEdit_Transportadora->edit(), QStringLiteral("2"));
            e.B_Grava->click();
        });
        list.cxGridParametrosDBTVDblClick();
        QCOMPARE(storedValue(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), 2).toInt(), 2);
        // After the editor closes, the shared record set must be out of edit state, or the list
        // would still hold an open change.
        QCOMPARE(list.MainTableSet().state(), db::RecordState::Browse);
        QCOMPARE(listed(list), (QList<int>{1, 2, 3, 4, 5}));
        QVERIFY(messages->shown.isEmpty());
    }

    void deleteAsksFirst_data() {
        QTest::addColumn<host::MessageAnswer>("answer");
        QTest::addColumn<QList<int>>("left");
        QTest::newRow("yes") << host::MessageAnswer::Yes << QList<int>{1, 2, 4, 5};
        QTest::newRow("no") << host::MessageAnswer::No << QList<int>{1, 2, 3, 4, 5};
    }
    void deleteAsksFirst() {
        QFETCH(host::MessageAnswer, answer);
        QFETCH(QList<int>, left);
        pvtest::MessageScript messages;
        messages->answers.push_back(answer);
        TF_ParametrosVenda list(conn());
        list.show();
        // Company 3 is in the middle of the list, so deleting the first or last row by mistake
        // would show up in the comparison.
        selectCompany(list, 3);
        list.btnExclui->click();
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].text, QStringLiteral("Deseja excluir registro?"));
        QCOMPARE(stored(), left);
        QCOMPARE(listed(list), left);
        QVERIFY(!F_ParametrosVendaDetalhe);
    }

    void entryPointShowsTheListModeless() {
        // Installs the runner that exParametrosVenda calls. The test takes it out again at the
        // end, so the setting does not carry over to other tests.
        editor::registerListScreen();
        pvtest::MessageScript messages;
        host::exParametrosVenda(false);
        QVERIFY(F_ParametrosVenda);
        QVERIFY(F_ParametrosVenda->isVisible());
        QCOMPARE(listed(*F_ParametrosVenda), (QList<int>{1, 2, 3, 4, 5}));
        TF_ParametrosVenda* first = F_ParametrosVenda;
        host::exParametrosVenda(false);
        // A second call builds another list instead of raising the first, and the global pointer
        // follows the newest one. Both are deleted here by hand, while the session they use is
        // still alive.
        QVERIFY(F_ParametrosVenda != first);
        delete F_ParametrosVenda;
        QVERIFY(!F_ParametrosVenda);
        delete first;
        host::setListScreenRunner(nullptr);
    }

    void modalListIsFreedWhenItCloses() {
        editor::registerListScreen();
        pvtest::MessageScript messages;
        QList<int> shown;
        // Queued before the modal call: a zero timer fires as soon as that call's event loop runs,
        // when the list already exists. The rows are copied out because the list is gone once the
        // call returns.
        QTimer::singleShot(0, [&] {
            QVERIFY(F_ParametrosVenda);
            shown = listed(*F_ParametrosVenda);
            F_ParametrosVenda->btnSair->click();
        });
        host::exParametrosVenda(true);
        host::setListScreenRunner(nullptr);
        QCOMPARE(shown, (QList<int>{1, 2, 3, 4, 5}));
        QVERIFY(!F_ParametrosVenda);
        QVERIFY(messages->shown.isEmpty());
    }
};

QTEST_MAIN(TestListScreen)
#include "test_listscreen.moc"
