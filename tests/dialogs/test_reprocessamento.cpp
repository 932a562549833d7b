// The two reprocessing dialogs of the credit-and-collection tab, opened as the tab opens them: the
// proposed dates, the date checks against the workstation's date (refusals run nothing), the host
// procedure called with the customer and the dates bound, the customer search and label, a failing
// procedure, the screen kept painted while the procedure runs, and read-only mode.
#include "db/EmbeddedDriver.h"
#include "db/Query.h"
#include "dialogs/TF_ParametrosVendaDetalheReprocessarMaiorAcumulo.h"
#include "dialogs/TF_ParametrosVendaDetalheReprocessarMaiorExposicao.h"
#include "framework/SearchDialog.h"
#include "framework/SearchPicker.h"
#include "host/Clock.h"
#include "host/EntryPoints.h"
#include "host/GlobalLibrary.h"
#include "host/SharedRoutines.h"
#include "hostdb/EmbeddedDatabase.h"
#include "support/ModalScreen.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <condition_variable>
#include <mutex>
#include <sqlite3.h>

using Acumulo = TF_ParametrosVendaDetalheReprocessarMaiorAcumulo;
using Exposicao = TF_ParametrosVendaDetalheReprocessarMaiorExposicao;

namespace {
// These names serve three ways: as the expected start of each line from calls(), as the key put
// into HOSTDB_FAIL_PROCEDURE, and in the check of the first recorded name. They must match what
// the call log stores character for character.
const QString kAcumulo = QStringLiteral("VORDA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_ACUMULO_CLIENTE");
const QString kExposicao = QStringLiteral("VORDA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_MAIOR_EXPOSICAO");
const QString kSucesso = QStringLiteral("Reprocessamento concluído com sucesso!");
// The two refusals differ at the boundary: an accumulation period may not touch today, while an
// exposure base date is refused from tomorrow on. The exact texts are compared, so a change of
// wording in the dialogs has to be made here too.
const QString kPeriodoRecusado =
    QStringLiteral("Não é permitido reprocessar datas igual ou superior a data de hoje. Por favor, informe "
                   "outro período e repita a operação!");
const QString kDataBaseRecusada =
    QStringLiteral("Atenção! Não é permitido reprocessar informando uma Data maior que a data do sistema.");

// Holds the host procedure inside the database: a temporary trigger on its call record runs a function
// that waits until release() (at most five seconds, then it gives up and says so).
class HeldProcedure {
public:
    // The cast needs a connection that runs on the embedded driver. The raw SQLite handle is
    // borrowed from that driver, so this object must be gone before the session closes the
    // database.
    explicit HeldProcedure(db::Connection& c)
        : m_db(static_cast<db::EmbeddedDriver*>(c.driver())->database()->handle()) {
        // The function takes no arguments and gets this object as its user data, which is how the
        // static callback finds its instance. The registration keeps that bare pointer, so nothing
        // may call TEST_HOLD once the object is destroyed.
        sqlite3_create_function_v2(m_db, "TEST_HOLD", 0, SQLITE_UTF8, this, &HeldProcedure::hold, nullptr,
                                   nullptr, nullptr);
        // A TEMP trigger exists for this SQLite connection alone, so the hold works when the
        // procedure records its call through the same connection. The insert cannot finish until
        // the function returns, which keeps the procedure running.
        sqlite3_exec(m_db,
                     "CREATE TEMP TRIGGER TEST_HOLD_CALL AFTER INSERT ON HOSTDB_CALL_LOG BEGIN SELECT "
                     "TEST_HOLD(); END",
                     nullptr, nullptr, nullptr);
    }
    ~HeldProcedure() {
        // Release comes first: a statement still waiting in hold() keeps the connection busy, and
        // dropping the trigger would have to wait for it. Dropping the trigger then removes the
        // caller of the function that points to this object.
        release();
        sqlite3_exec(m_db, "DROP TRIGGER IF EXISTS TEST_HOLD_CALL", nullptr, nullptr, nullptr);
    }
    bool entered() {
        std::lock_guard lock(m_mutex);
        return m_entered;
    }
    bool timedOut() {
        std::lock_guard lock(m_mutex);
        return m_timedOut;
    }
    // The flag is set under the mutex and stays set, so a release before the procedure arrives is
    // not lost and a later call passes straight through.
    void release() {
        std::lock_guard lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }

private:
    // Runs on the thread that executes the insert. The wait gives up the mutex while it sleeps, so
    // the screen's thread can still call entered() and release().
    static void hold(sqlite3_context* ctx, int, sqlite3_value**) {
        auto* self = static_cast<HeldProcedure*>(sqlite3_user_data(ctx));
        std::unique_lock lock(self->m_mutex);
        self->m_entered = true;
        // With a predicate, wait_for returns the predicate's last value: true after release(),
        // false when five seconds pass without it. The negation therefore records a timeout, and
        // the insert goes on in both cases, so a blocked screen gives a failed check and not a
        // hung test.
        self->m_timedOut =
            !self->m_changed.wait_for(lock, std::chrono::seconds(5), [self] { return self->m_released; });
        sqlite3_result_null(ctx);
    }
    // Borrowed from the driver and not closed here.
    sqlite3* m_db;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    // Read and written under m_mutex, because the procedure's thread and the screen's thread both
    // use them.
    bool m_entered = false, m_released = false, m_timedOut = false;
};

// Tuesday, 15 December 2026, at noon on the workstation's clock.
const QDate kToday(2026, 12, 15);

// Day and month are padded to two digits to fit the fields' 99/99/9999 mask: 1 December 2026
// becomes "01/12/2026".
QString dateText(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}
// A date as the host procedure receives it (a day number, at midnight).
QString dayNumber(const QDate& d) {
    // The 'g' format drops trailing zeros, so a whole day number has no decimal part, and fifteen
    // digits keep it out of exponent form. The text has to equal what the call log stores for the
    // argument.
    return QString::number(hostdb::toDayNumber(QDateTime(d, QTime(0, 0))), 'g', 15);
}
} // namespace

// Every test gets its own database and session from init(). Scripts run while the dialog is modal
// and copy what they see into locals, which are mostly compared after it closes: the widgets must
// be read while the dialog is open, and a failing QVERIFY or QCOMPARE inside a lambda leaves only
// that lambda.
class TestReprocessamento : public QObject {
    Q_OBJECT
    std::unique_ptr<pvtest::TestDatabase> m_db;
    // Declared after m_db, so it is also destroyed before it; cleanup() keeps the same order.
    std::unique_ptr<TGlobal_Library> m_session;

    // Valid only between init() and cleanup(); outside them m_session is null. That rules it out
    // in the _data functions, which Qt Test runs before init().
    db::Connection& conn() { return m_session->DBXConnection; }

    // "procedure: arguments" of every recorded call, in order.
    QStringList calls() {
        // Reads the log through the session's own connection and sorts by ID, so the list shows
        // the order of the calls. One run for customer 15 gives a single line ending in ": 15, "
        // and the day numbers. An empty list means that no call was recorded.
        db::Query q(conn());
        q.add(QStringLiteral("SELECT PROCEDURE_NAME, ARGUMENTS FROM HOSTDB_CALL_LOG ORDER BY ID"));
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << q.asString(QStringLiteral("PROCEDURE_NAME")) + QStringLiteral(": ") +
                       q.asString(QStringLiteral("ARGUMENTS"));
        return out;
    }
    // Looks the expected label up in the test data through the host's own routine, so no customer
    // name is written into the tests.
    QString tradeName(int customer) {
        return host::RetornaDescricao(conn(), QStringLiteral("VORDA_FIN.CLIENTE"),
                                      QStringLiteral("NOME_FANTAZIA"), QStringLiteral("CODIGO_CLIENTE"),
                                      QString(), customer)
            .toString();
    }
    // Comparing the whole list checks the number and order of the boxes as well as their texts.
    QStringList texts(const pvtest::ScriptedMessages& m) {
        QStringList out;
        for (const auto& box : m.shown)
            out << box.text;
        return out;
    }
    // abrir() is run inside whileModal, which hands the open dialog to the script. The QVERIFY
    // returns from this helper only: a failure is recorded, but the calling test goes on to its
    // own checks.
    template <typename Dialog> void open(bool readOnly, const std::function<void(Dialog&)>& script) {
        QVERIFY(pvtest::whileModal<Dialog>([&] { Dialog::abrir(nullptr, conn(), readOnly); }, script));
    }

    // The dialog of either kind with its dates typed (the exposure dialog takes the first only), then `run`.
    void openWithDates(bool exposure, const QDate& first, const QDate& second,
                       const std::function<void(TF_ParametrosVendaDetalheReprocessar&)>& run) {
        // Both dialogs reach the script as their common base class, so one script serves both
        // kinds. The dates are set after the dialog is shown, because showing it fills in the
        // proposed dates and would replace them.
        if (exposure)
            open<Exposicao>(false, [&](Exposicao& d) {
                d.edtDataBase->setText(dateText(first));
                run(d);
            });
        else
            open<Acumulo>(false, [&](Acumulo& d) {
                d.edtDataInicial->setText(dateText(first));
                d.edtDataFinal->setText(dateText(second));
                run(d);
            });
    }

    static void typeCustomer(TF_ParametrosVendaDetalheReprocessar& d, const QString& code) {
        d.edtClienteMac->setFocus();
        // The selection makes the typed digits replace the "0" already in the field; without it
        // "15" would be added to it. An empty code types nothing and leaves the text selected.
        d.edtClienteMac->selectAll();
        QTest::keyClicks(d.edtClienteMac, code);
    }

private slots:
    // The fixed clock makes the date checks independent of the day the tests run. It affects the
    // workstation's date only; the server's date still comes from the database.
    void init() {
        m_db = std::make_unique<pvtest::TestDatabase>();
        m_session = m_db->session();
        Global_Library = m_session.get();
        host::Clock::setSource([] { return QDateTime(kToday, QTime(12, 0)); });
    }
    void cleanup() {
        // The clock is global and would carry the fixed date over to later code. The search
        // dialogs are destroyed while the session still exists, and Global_Library is cleared
        // before the session is freed so that it never points to a dead object. The database goes
        // last.
        host::Clock::setSource({});
        framework::destroySearchDialogs();
        Global_Library = nullptr;
        m_session.reset();
        m_db.reset();
    }

    void screens() {
        open<Acumulo>(false, [&](Acumulo& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Reprocessar Maior Acúmulo"));
            QCOMPARE(d.B_OK->text(), QStringLiteral("&Reprocessar"));
            QVERIFY(d.B_OK->isEnabled());
            QCOMPARE(d.B_Sair->text(), QStringLiteral("&Sair"));
            QCOMPARE(d.edtDataInicial->inputMask(), QStringLiteral("99/99/9999;_"));
            QCOMPARE(d.edtClienteMac->text(), QStringLiteral("0"));
            QCOMPARE(d.lblClienteMac->text(), QStringLiteral("<Todos>"));
            QCOMPARE(d.pnlReprocesso->text(), QStringLiteral("Reprocessando, aguarde..."));
            QVERIFY(!d.pnlReprocesso->isVisible());
            for (const char* name : {"edtDataInicial", "edtDataFinal", "edtClienteMac", "btn_ClienteMac",
                                     "lblClienteMac", "B_OK", "pnlReprocesso"})
                QVERIFY2(d.findChild<QWidget*>(QString::fromLatin1(name)), name);
        });
        open<Exposicao>(false, [&](Exposicao& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Reprocessar Maior Exposição Cliente"));
            QCOMPARE(d.edtDataBase->inputMask(), QStringLiteral("99/99/9999;_"));
            QCOMPARE(d.lblClienteMac->text(), QStringLiteral("<Todos>"));
            QVERIFY(d.findChild<QLineEdit*>(QStringLiteral("edtDataBase")));
        });
    }

    // The start of the proposed period, and its end, by the weekday of the server's date.
    void proposedPeriod_data() {
        // Each expected date is the second weekday (Monday to Friday) before the server's date.
        // From Tuesday the 15th, Monday is the first and Friday the 11th the second, so four days
        // back; from Wednesday the 16th it is Monday the 14th, two days back. Weekends count from
        // Friday, so both Saturday and Sunday give a Thursday.
        QTest::addColumn<QDate>("server");
        QTest::addColumn<QDate>("proposed");
        QTest::newRow("Sunday") << QDate(2026, 12, 13) << QDate(2026, 12, 10);
        QTest::newRow("Monday: the previous Thursday") << QDate(2026, 12, 14) << QDate(2026, 12, 10);
        QTest::newRow("Tuesday") << QDate(2026, 12, 15) << QDate(2026, 12, 11);
        QTest::newRow("Wednesday") << QDate(2026, 12, 16) << QDate(2026, 12, 14);
        QTest::newRow("Thursday") << QDate(2026, 12, 17) << QDate(2026, 12, 15);
        QTest::newRow("Friday") << QDate(2026, 12, 18) << QDate(2026, 12, 16);
        QTest::newRow("Saturday") << QDate(2026, 12, 19) << QDate(2026, 12, 17);
        QTest::newRow("Monday across a year") << QDate(2027, 1, 4) << QDate(2026, 12, 31);
    }
    void proposedPeriod() {
        QFETCH(QDate, server);
        QFETCH(QDate, proposed);
        // The dialog is built but not shown, so the date passed in is the sole source of the
        // period. Start and end receive the same day.
        Acumulo d(conn());
        d.propoePeriodo(server);
        QCOMPARE(d.edtDataInicial->text(), dateText(proposed));
        QCOMPARE(d.edtDataFinal->text(), dateText(proposed));
    }

    // On show the dates come from the server's clock (SYSDATE), not from the workstation's.
    void datesProposedFromTheServer() {
        const QDate server = host::DataHoraServidor(conn()).date();
        // The same rule as in proposedPeriod_data, written as days to go back: three from Sunday,
        // four from Monday or Tuesday, two from the other days.
        const int back = server.dayOfWeek() == Qt::Sunday                                        ? 3
                         : server.dayOfWeek() == Qt::Monday || server.dayOfWeek() == Qt::Tuesday ? 4
                                                                                                 : 2;
        QString start, end, base;
        open<Acumulo>(false, [&](Acumulo& d) {
            start = d.edtDataInicial->text();
            end = d.edtDataFinal->text();
        });
        // The exposure dialog proposes the server's date itself, with no days taken off.
        open<Exposicao>(false, [&](Exposicao& d) { base = d.edtDataBase->text(); });
        QCOMPARE(start, dateText(server.addDays(-back)));
        QCOMPARE(end, start);
        QCOMPARE(base, dateText(server));
    }

    // Dates of today or later (accumulation), or later than today (exposure), are refused with the
    // information box and nothing runs.
    void refusedDates_data() {
        QTest::addColumn<bool>("exposure");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("second");
        QTest::addColumn<QString>("message");
        // With today at 15 December, y is the 14th and t the 16th. The rows put the forbidden day
        // in the start alone, in the end alone and in both, so checking one field is not enough to
        // pass.
        const QDate y = kToday.addDays(-1), t = kToday.addDays(1);
        QTest::newRow("start today") << false << kToday << y << kPeriodoRecusado;
        QTest::newRow("end today") << false << y.addDays(-5) << kToday << kPeriodoRecusado;
        QTest::newRow("end tomorrow") << false << y << t << kPeriodoRecusado;
        QTest::newRow("both next year")
            << false << kToday.addYears(1) << kToday.addYears(1) << kPeriodoRecusado;
        // The first forbidden base date is tomorrow; today is accepted, as "exposure today" in
        // runRecordsTheCall_data shows. The second date is null because the exposure dialog does
        // not take one.
        QTest::newRow("base tomorrow") << true << t << QDate() << kDataBaseRecusada;
    }
    void refusedDates() {
        QFETCH(bool, exposure);
        QFETCH(QDate, first);
        QFETCH(QDate, second);
        QFETCH(QString, message);
        pvtest::MessageScript messages;
        QList<bool> panelDuringBox;
        const auto run = [&](TF_ParametrosVendaDetalheReprocessar& d) {
            // The callback runs while the box is up, which is the only moment to see whether the
            // panel was hidden before the message. It adds one entry per box, so the later
            // comparison with a single false also proves that there was just one.
            messages->onShow = [&](const host::Message&) { panelDuringBox << d.pnlReprocesso->isVisible(); };
            QTest::mouseClick(d.B_OK, Qt::LeftButton);
        };
        openWithDates(exposure, first, second, run);
        QCOMPARE(texts(*messages), QStringList{message});
        // first() can be called here because the comparison above has already left the test if the
        // list was empty.
        QCOMPARE(messages->shown.first().kind, host::MessageKind::Information);
        QCOMPARE(panelDuringBox, QList<bool>{false});
        QCOMPARE(calls(), QStringList());
    }

    // A run calls the procedure with the customer as a number and the dates as dates, then reports
    // success; 0 reprocesses every customer, an unknown customer is passed as typed (empty label).
    void runRecordsTheCall_data() {
        // A label such as "=15" stands for the trade name of customer 15. It is resolved in the
        // test body, since no session exists while this function runs.
        QTest::addColumn<bool>("exposure");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("second");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("call");
        // The 14th is yesterday on the fixed clock, the latest day an accumulation period may
        // contain. In the call texts arg() fills the literal before it is joined to the procedure
        // name, and a repeated %1 puts the same day in both places.
        const QDate a(2026, 12, 1), b(2026, 12, 14);
        QTest::newRow("accumulation, all customers")
            << false << QStringLiteral("0") << a << b << QStringLiteral("<Todos>")
            << kAcumulo + QStringLiteral(": 0, %1, %2").arg(dayNumber(a), dayNumber(b));
        QTest::newRow("accumulation, one customer")
            << false << QStringLiteral("15") << b << b << QStringLiteral("=15")
            << kAcumulo + QStringLiteral(": 15, %1, %1").arg(dayNumber(b));
        QTest::newRow("accumulation, unknown customer")
            << false << QStringLiteral("987654") << a << a << QString()
            << kAcumulo + QStringLiteral(": 987654, %1, %1").arg(dayNumber(a));
        // Today is a valid base date, although it is refused in an accumulation period.
        QTest::newRow("exposure today, all customers")
            << true << QStringLiteral("0") << kToday << QDate() << QStringLiteral("<Todos>")
            << kExposicao + QStringLiteral(": 0, %1").arg(dayNumber(kToday));
        QTest::newRow("exposure, unknown customer")
            << true << QStringLiteral("4100") << a << QDate() << QString()
            << kExposicao + QStringLiteral(": 4100, %1").arg(dayNumber(a));
        QTest::newRow("exposure, one customer")
            << true << QStringLiteral("7") << b << QDate() << QStringLiteral("=7")
            << kExposicao + QStringLiteral(": 7, %1").arg(dayNumber(b));
    }
    void runRecordsTheCall() {
        QFETCH(bool, exposure);
        QFETCH(QString, customer);
        QFETCH(QDate, first);
        QFETCH(QDate, second);
        QFETCH(QString, label);
        QFETCH(QString, call);
        if (label.startsWith(u'='))
            label = tradeName(label.mid(1).toInt());
        pvtest::MessageScript messages;
        QString shownLabel;
        // Starts as true so that the final check fails if the script never ran.
        bool panelAfter = true;
        const auto run = [&](TF_ParametrosVendaDetalheReprocessar& d) {
            typeCustomer(d, customer);
            // The run takes the customer being typed: its exit step fills the label.
            QTest::mouseClick(d.B_OK, Qt::LeftButton);
            // Read straight after the click, because the click returns only once the run and its
            // message are finished.
            shownLabel = d.lblClienteMac->text();
            panelAfter = d.pnlReprocesso->isVisible();
        };
        openWithDates(exposure, first, second, run);
        QCOMPARE(calls(), QStringList{call});
        QCOMPARE(texts(*messages), QStringList{kSucesso});
        QCOMPARE(messages->shown.first().kind, host::MessageKind::Information);
        QCOMPARE(shownLabel, label);
        QVERIFY(!panelAfter);
    }

    // The procedure's own statement text, with the values bound (never written into the text).
    void blockTextIsTheProcedureCall() {
        pvtest::MessageScript messages;
        open<Acumulo>(false, [&](Acumulo& d) {
            d.edtDataInicial->setText(dateText(QDate(2026, 12, 1)));
            d.edtDataFinal->setText(dateText(QDate(2026, 12, 2)));
            // Drops the statements issued while the dialog was opening.
            conn().clearStatementLog();
            d.B_OKClick();
        });
        open<Exposicao>(false, [&](Exposicao& d) {
            d.edtDataBase->setText(dateText(QDate(2026, 12, 1)));
            // This second clearing also removes the accumulation block, so the log read below
            // holds the exposure run only. HOSTDB_CALL_LOG is a table and is not touched, which is
            // why two calls are still expected there.
            conn().clearStatementLog();
            d.B_OKClick();
        });
        QStringList blocks;
        for (const auto& e : conn().statementLog())
            if (e.sql.contains(QStringLiteral("BEGIN")))
                blocks << e.sql;
        QCOMPARE(blocks, QStringList{QStringLiteral(
                             " BEGIN VORDA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_MAIOR_EXPOSICAO("
                             ":CLIENTE, :DATA_BASE);\n  COMMIT; end;")});
        QCOMPARE(calls().size(), 2);
        // The part before the first colon is the procedure name, which contains no colon itself.
        // The oldest call comes first.
        QCOMPARE(calls().first().section(u':', 0, 0), kAcumulo);
    }

    // While the procedure runs the screen keeps its event loop: the procedure is held inside the
    // database (a trigger on its call record waits for this thread) until a timer of the screen's
    // thread has seen the panel up and let it go. Run on the screen's thread, it could never end.
    void screenStaysPaintedWhileRunning() {
        // Must exist before the run starts, or the procedure would pass without being held.
        // Declared first, it is also destroyed after the dialog and the timer that use it.
        HeldProcedure held(conn());
        pvtest::MessageScript messages;
        bool panelVisible = false, running = false, stayedOpen = false;
        QTimer poll;
        open<Acumulo>(false, [&](Acumulo& d) {
            d.edtDataInicial->setText(dateText(QDate(2026, 12, 1)));
            d.edtDataFinal->setText(dateText(QDate(2026, 12, 1)));
            // The dialog as context ties the connection to its lifetime and its thread: the lambda
            // uses d and must not run once d is gone.
            QObject::connect(&poll, &QTimer::timeout, &d, [&] {
                // Until the procedure has reached the trigger there is nothing to observe, so the
                // timer simply fires again ten milliseconds later.
                if (!held.entered())
                    return;
                // Stopped first so that the observations are made once and not overwritten by a
                // later tick.
                poll.stop();
                panelVisible = d.pnlReprocesso->isVisible();
                running = d.reprocessando();
                d.close(); // refused while the procedure runs
                stayedOpen = d.isVisible();
                // Comes after the observations: once released, the procedure can end and the panel
                // be hidden, and the values read would depend on timing.
                held.release();
            });
            // The timer has to be running before B_OKClick(), which does not return until the
            // procedure has ended; its ticks are delivered by the event loop kept alive during
            // that wait.
            poll.start(10);
            d.B_OKClick();
        });
        // If the screen's thread were blocked, no tick would arrive, the hold would give up after
        // five seconds and this check would fail.
        QVERIFY(!held.timedOut());
        QVERIFY(panelVisible);
        QVERIFY(running);
        QVERIFY(stayedOpen);
        QCOMPARE(texts(*messages), QStringList{kSucesso});
        QCOMPARE(calls().size(), 1);
    }

    // A failing procedure: the panel is hidden before the error box, no success message, nothing
    // recorded (the block's commit never ran).
    void failingProcedure_data() {
        QTest::addColumn<bool>("exposure");
        QTest::newRow("accumulation") << false;
        QTest::newRow("exposure") << true;
    }
    void failingProcedure() {
        QFETCH(bool, exposure);
        // The row makes the embedded database raise this message when the named procedure is
        // called. It is written as the database owner and names the procedure of the dialog under
        // test, so the other one is unaffected.
        pvtest::asDatabaseOwner(conn(),
                                QStringLiteral("INSERT INTO HOSTDB_FAIL_PROCEDURE (PROCEDURE_NAME, MESSAGE) "
                                               "VALUES ('%1', 'ORA-20010: Cliente em processamento')")
                                    .arg(exposure ? kExposicao : kAcumulo));
        pvtest::MessageScript messages;
        QList<bool> panelDuringBox;
        const auto run = [&](TF_ParametrosVendaDetalheReprocessar& d) {
            messages->onShow = [&](const host::Message&) { panelDuringBox << d.pnlReprocesso->isVisible(); };
            QTest::mouseClick(d.B_OK, Qt::LeftButton);
            // The running state must be reset after a failure too, because the dialog refuses to
            // close while it is set.
            QVERIFY(!d.reprocessando());
        };
        if (exposure)
            open<Exposicao>(false, [&](Exposicao& d) {
                d.edtDataBase->setText(dateText(kToday.addDays(-1)));
                run(d);
            });
        else
            open<Acumulo>(false, [&](Acumulo& d) {
                // The 12th to the 14th is an allowed period, so the date checks pass and the error
                // comes from the procedure.
                d.edtDataInicial->setText(dateText(kToday.addDays(-3)));
                d.edtDataFinal->setText(dateText(kToday.addDays(-1)));
                run(d);
            });
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown.first().kind, host::MessageKind::Error);
        QVERIFY2(messages->shown.first().text.contains(QStringLiteral("ORA-20010: Cliente em processamento")),
                 qPrintable(messages->shown.first().text));
        QCOMPARE(panelDuringBox, QList<bool>{false});
        // The record of the call disappears with the failed block, so the log is empty even though
        // the procedure was called.
        QCOMPARE(calls(), QStringList());
        QVERIFY(!conn().inTransaction());
    }

    // A date that cannot be read (incomplete, or not a day of the calendar) is refused with a message
    // naming the field, and nothing runs.
    void unreadableDate_data() {
        QTest::addColumn<bool>("exposure");
        QTest::addColumn<QString>("text");
        // Fits the field's mask but is not a day of the calendar, so the mask alone cannot catch
        // it. The next row stops in the middle of the year.
        QTest::newRow("31 February") << false << QStringLiteral("31/02/2026");
        QTest::newRow("incomplete") << false << QStringLiteral("01/12/20");
        QTest::newRow("empty base date") << true << QString();
    }
    void unreadableDate() {
        QFETCH(bool, exposure);
        QFETCH(QString, text);
        pvtest::MessageScript messages;
        if (exposure)
            open<Exposicao>(false, [&](Exposicao& d) {
                d.edtDataBase->setText(text);
                QTest::mouseClick(d.B_OK, Qt::LeftButton);
            });
        else
            open<Acumulo>(false, [&](Acumulo& d) {
                // Only the start is replaced; the end keeps the proposed date, so the refusal is
                // due to this text.
                d.edtDataInicial->setText(text);
                QTest::mouseClick(d.B_OK, Qt::LeftButton);
            });
        QCOMPARE(messages->shown.size(), 1);
        // An unreadable date is reported as an error, unlike the information box for a readable
        // date that is not allowed.
        QCOMPARE(messages->shown.first().kind, host::MessageKind::Error);
        QVERIFY2(messages->shown.first().text.contains(exposure ? QStringLiteral("Data Base")
                                                                : QStringLiteral("Período")),
                 qPrintable(messages->shown.first().text));
        QCOMPARE(calls(), QStringList());
    }

    // The customer search (button or F3) fills the field and the label; cancelling changes nothing.
    void customerSearch() {
        pvtest::MessageScript messages;
        framework::ScriptedSearch search;
        // The answers are used in order, one per search: 15 for the button click, a cancel for the
        // direct call, 22 for F3.
        search.pickValue(15).cancel().pickValue(22);
        QString afterPick, labelAfterPick, afterCancel, labelAfterCancel, afterF3, labelAfterF3;
        open<Exposicao>(false, [&](Exposicao& d) {
            QTest::mouseClick(d.btn_ClienteMac, Qt::LeftButton);
            afterPick = d.edtClienteMac->text();
            labelAfterPick = d.lblClienteMac->text();
            d.btn_ClienteMacClick();
            afterCancel = d.edtClienteMac->text();
            labelAfterCancel = d.lblClienteMac->text();
            d.edtClienteMac->setFocus();
            QTest::keyClick(d.edtClienteMac, Qt::Key_F3);
            afterF3 = d.edtClienteMac->text();
            labelAfterF3 = d.lblClienteMac->text();
        });
        QCOMPARE(messages->shown.size(), 0);
        QCOMPARE(afterPick, QStringLiteral("15"));
        QCOMPARE(labelAfterPick, tradeName(15));
        // Without this, two empty names would compare equal and the label check would prove
        // nothing.
        QVERIFY(!labelAfterPick.isEmpty());
        QCOMPARE(afterCancel, QStringLiteral("15"));
        QCOMPARE(labelAfterCancel, tradeName(15));
        QCOMPARE(afterF3, QStringLiteral("22"));
        QCOMPARE(labelAfterF3, tradeName(22));
        // The cancelled search counts too, which shows that it was really opened.
        QCOMPARE(search.searches().size(), 3);
        const auto& s = search.searches().first();
        QCOMPARE(s.sql, QStringLiteral("SELECT C.CODIGO_CLIENTE \"Código\", C.RAZAO_SOCIAL \"Razão Social\", "
                                       "C.NOME_FANTAZIA \"Fantasia\" FROM VORDA_FIN.CLIENTE C ORDER BY "
                                       "C.CODIGO_CLIENTE"));
        // The field numbers count from one: 1 is the code, the value returned to the field, and 2
        // is "Razão Social", the column preselected below.
        QCOMPARE(s.resultField, 1);
        QCOMPARE(s.defaultField, 2);
        QCOMPARE(s.defaultOperator, 3);
        QCOMPARE(s.selectedColumn, QStringLiteral("Razão Social"));
        QCOMPARE(s.selectedOperator, QStringLiteral("Contendo"));
        QCOMPARE(s.style, pgWordSearch);
        // The statement has no filter, so the number of rows is the number of customers in the
        // test data and changes with it.
        QCOMPARE(s.rowsListed, 40);
    }

    // Leaving the customer field shows the trade name, "<Todos>" for 0 (an emptied field reads 0), and
    // nothing for a code that does not exist.
    void customerLabel_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("label");
        // The columns are the keys typed, the text left in the field and the label, where "=3"
        // again means the trade name of customer 3.
        QTest::newRow("existing") << QStringLiteral("3") << QStringLiteral("3") << QStringLiteral("=3");
        QTest::newRow("zero") << QStringLiteral("0") << QStringLiteral("0") << QStringLiteral("<Todos>");
        QTest::newRow("emptied") << QString() << QStringLiteral("0") << QStringLiteral("<Todos>");
        QTest::newRow("unknown") << QStringLiteral("41") << QStringLiteral("41") << QString();
        QTest::newRow("letters are not typed")
            << QStringLiteral("1a2") << QStringLiteral("12") << QStringLiteral("=12");
    }
    void customerLabel() {
        QFETCH(QString, typed);
        QFETCH(QString, field);
        QFETCH(QString, label);
        if (label.startsWith(u'='))
            label = tradeName(label.mid(1).toInt());
        pvtest::MessageScript messages;
        QString shownField, shownLabel;
        open<Acumulo>(false, [&](Acumulo& d) {
            d.lblClienteMac->setText(QStringLiteral("x"));
            typeCustomer(d, typed);
            // With nothing to type, the old text is still selected, and Delete empties the field.
            if (typed.isEmpty())
                QTest::keyClick(d.edtClienteMac, Qt::Key_Delete);
            // Moving the focus away triggers the exit step that fills the label and turns an
            // emptied field into 0.
            d.edtDataInicial->setFocus();
            shownField = d.edtClienteMac->text();
            shownLabel = d.lblClienteMac->text();
        });
        QCOMPARE(messages->shown.size(), 0);
        QCOMPARE(shownField, field);
        QCOMPARE(shownLabel, label);
    }

    // Opened from a read-only editor: "&Reprocessar" is locked and refuses; the search still works.
    void readOnlyLocksReprocessing_data() {
        QTest::addColumn<bool>("exposure");
        QTest::newRow("accumulation") << false;
        QTest::newRow("exposure") << true;
    }
    void readOnlyLocksReprocessing() {
        QFETCH(bool, exposure);
        pvtest::MessageScript messages;
        framework::ScriptedSearch search;
        search.pickValue(15);
        bool enabled = true;
        QString customer;
        const auto run = [&](TF_ParametrosVendaDetalheReprocessar& d) {
            enabled = d.B_OK->isEnabled();
            QTest::mouseClick(d.B_OK, Qt::LeftButton);
            // Calling the handler directly goes past the disabled button and checks that the
            // handler refuses by itself.
            d.B_OKClick();
            QTest::mouseClick(d.btn_ClienteMac, Qt::LeftButton);
            customer = d.edtClienteMac->text();
        };
        if (exposure)
            open<Exposicao>(true, [&](Exposicao& d) {
                // The dates are valid in both branches, so a run that does not happen is due to
                // read-only mode and not to a date check.
                d.edtDataBase->setText(dateText(kToday.addDays(-1)));
                run(d);
            });
        else
            open<Acumulo>(true, [&](Acumulo& d) {
                d.edtDataInicial->setText(dateText(kToday.addDays(-2)));
                d.edtDataFinal->setText(dateText(kToday.addDays(-2)));
                run(d);
            });
        QVERIFY(!enabled);
        QCOMPARE(customer, QStringLiteral("15"));
        // The refusal is silent: neither the click nor the direct call shows a box.
        QCOMPARE(messages->shown.size(), 0);
        QCOMPARE(calls(), QStringList());
    }
};

// Supplies main() with a QApplication. The .moc file is included below because the Q_OBJECT class
// is defined in this source file and not in a header.
QTEST_MAIN(TestReprocessamento)
#include "test_reprocessamento.moc"
