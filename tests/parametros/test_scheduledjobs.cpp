// The scheduled-job stages of the validation before saving, run inside whole saves of the parameters
// record: the host's job queue, the record's job columns and the other companies' rows afterwards.
#include "db/Query.h"
#include "db/RecordStore.h"
#include "db/Values.h"
#include "framework/Abort.h"
#include "host/SharedRoutines.h"
#include "parametros/EditorAccess.h"
#include "parametros/ParametrosRecord.h"
#include "parametros/ScheduledJobs.h"
#include "parametros/ValidationContext.h"
#include "support/FocusRecorder.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QtTest>
#include <algorithm>
#include <cmath>
#include <stdexcept>

using parametros::ParametrosRecord;

namespace {

const QString kCompany = QStringLiteral("CODIGO_EMPRESA");
// Three dotted parts (schema, package, procedure), so it passes the name check that
// onlyARoutineNameBecomesPartOfTheDefaultJob exercises; the other tests store it to keep that
// check out of their way.
const QString kDefaultRoutine = QStringLiteral("VORDA_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA");
const QString kBodyEnd = QStringLiteral("    COMMIT;        end;             ");

// One row of the job queue as jobs() reads it. The text fields are compared character by character
// in places, so blanks inside them matter.
struct Job {
    qint64 job;
    QString what, interval;
    // The next run as a date and time, whichever of the two forms the query delivered it in.
    QDateTime next;
};

// The columns of one routine that has a job-number column.
struct Routine {
    // jobColumn is empty for the reminder, whose job has a fixed number instead of one kept in the
    // record. Tests that cover the reminder check jobColumn.isEmpty() before they read a stored
    // job number.
    QString switchColumn, hourColumn, textColumn, jobColumn;
};

// Maps the short names used in the data rows to column names, so one test body can run for several
// routines. The table is built on the first call and then reused.
Routine routine(const QString& name) {
    static const QHash<QString, Routine> all{
        {QStringLiteral("cancellation"),
         {"CANCELAR_AUT_PEDIDOS", "HR_EXECUCAO_JOB_CANCEL_PEDIDO", "DESC_HR_EXECUCAO_CANCEL_PED",
          "NUMERO_JOB_CANCEL_PEDIDO"}},
        {QStringLiteral("punctuality"),
         {"ATIVA_POLITICA_PONTUALIDADE", "HR_EXECUCAO_JOB_PONTUALIDADE", "DESC_HR_EXECUCAO_PONTUALIDADE",
          "NUMERO_JOB_PONTUALIDADE"}},
        {QStringLiteral("inactivity"),
         {"PROCESSA_BLOQUEIO_INATIVIDADE", "HORA_BLOQUEIO_INATIVIDADE", "DESC_HR_EXECUCAO_INATIVIDADE",
          "NUMERO_JOB_INATIVIDADE"}},
        {QStringLiteral("default"),
         {"PROCESSA_BLOQUEIO_AUTOMATICO", "HORA_BLOQUEIO_INADIMPLENCIA", "DESC_HR_EXECUCAO_INADIMPLE",
          "NUMERO_JOB_INADIMPLENCIA"}},
        {QStringLiteral("accumulation"),
         {"PROCESSA_MAIOR_ACUMULO", "HR_EXECUCAO_MAIOR_ACUMULO", "DESC_HR_EXECUCAO_MAC",
          "NUMERO_JOB_MAIOR_ACUMULO"}},
        {QStringLiteral("exposure"),
         {"PROCESSA_MAIOR_EXPOSICAO", "HR_EXECUCAO_MAIOR_EXPOSICAO", "DESC_HR_EXECUCAO_MEC",
          "NUMERO_JOB_MAIOR_EXPOSICAO"}},
        {QStringLiteral("reminder"),
         {"NOTIFICAR_TITULO_VENCENDO", "HORA_NOTIFICACAO_LEMBRETE_TIT", "DESC_HORA_NOTIF_LEMBRETE_TIT", {}}},
    };
    // A misspelt name does not fail here: QHash::value returns a Routine with four empty strings,
    // and the mistake shows up later as an access to a column without a name.
    return all.value(name);
}

} // namespace

// Tests build their starting state with real saves (switchOn) or with jobs put straight into the
// queue (createJob), then save the record under test and compare three things: the queue read by
// jobs(), the stored columns read by storedParameter, and the messages shown. Qt Test calls init()
// and cleanup() around each data row, so job numbers start afresh and can be predicted exactly.
class TestScheduledJobs : public QObject {
    Q_OBJECT
    std::unique_ptr<pvtest::TestDatabase> m_db;
    // Has to go before the database it came from. cleanup() resets it first, and being declared
    // after m_db it is also destroyed first.
    std::unique_ptr<TGlobal_Library> m_session;
    // Handed to the stages as the editor, so a test can see which field a refused save put the
    // focus on.
    pvtest::FocusRecorder m_editor;
    // Read inside the save hook when the record is stored, not when edit() builds it. A test can
    // therefore flip it between two saves of the same record.
    bool m_failAfterJobs = false;

    // Usable only between init() and cleanup(), since it dereferences the session.
    db::Connection& conn() { return m_session->DBXConnection; }

    // Sorting by JOB gives the positions a meaning: queue[0] is the lowest number, and a job
    // created at max + 1 comes last.
    QList<Job> jobs() {
        db::Query q(conn());
        q.add(QStringLiteral("SELECT JOB, WHAT, INTERVAL, NEXT_DATE FROM DBA_JOBS ORDER BY JOB"));
        q.open();
        QList<Job> out;
        for (q.first(); !q.eof(); q.next()) {
            // The date may arrive as a QDateTime or as a number of days. Both forms are brought to
            // QDateTime here, so the tests can compare them without knowing which one they got.
            const QVariant next = q.value(QStringLiteral("NEXT_DATE"));
            out << Job{q.value(QStringLiteral("JOB")).toLongLong(), q.asString(QStringLiteral("WHAT")),
                       q.asString(QStringLiteral("INTERVAL")),
                       next.metaType().id() == QMetaType::QDateTime ? next.toDateTime()
                                                                    : db::daysToDateTime(next.toDouble())};
        }
        return out;
    }
    // Ascending like jobs(), so the expected lists in the tests must be written in ascending order
    // too.
    QList<qint64> jobNumbers() {
        QList<qint64> out;
        for (const auto& j : jobs())
            out << j.job;
        return out;
    }

    // The hour is a fraction of a day: 0.25 gives 06:00 tomorrow. The floor cuts the time off the
    // server's current day count, and adding 1 moves to the next midnight. The date comes from the
    // database server's clock, not from the machine running the test.
    QDateTime tomorrowAt(double hour) {
        return db::daysToDateTime(std::floor(db::dateTimeToDays(host::DataHoraServidor(conn()))) + 1 + hour);
    }

    // The record of a company in edit state (or a new one), saved through the three job stages.
    std::unique_ptr<ParametrosRecord> edit(int company, bool insert = false) {
        // Attaches the three job stages as the hook that runs before the record is posted, then
        // opens the table and positions it. The caller sets fields on the returned record and
        // stores it; nothing is saved here.
        auto r = std::make_unique<ParametrosRecord>(conn());
        r->beforePostSteps = [this](db::RecordSet& rs) {
            // Built anew at each save around the record set being posted, so a second save of the
            // same record starts with a fresh context.
            parametros::ValidationContext ctx{rs, conn(), &m_editor};
            parametros::jobStageDueReminder(ctx);
            parametros::jobStageOrderCancellation(ctx);
            parametros::jobStageCreditJobs(ctx);
            // Placed after the stages so that their job statements have already run when the
            // exception leaves the hook. Thrown earlier, it would leave nothing to roll back.
            if (m_failAfterJobs)
                throw std::runtime_error("a later step failed");
        };
        r->openMainTable();
        if (insert) {
            r->MainTable.insert();
            r->MainTable.setValue(kCompany, company);
        } else {
            // QVERIFY contains a bare return, which does not compile in a function that returns a
            // value. The lambda gives it a void function to return from.
            [&] { QVERIFY(r->MainTable.locate(kCompany, company)); }();
            r->MainTable.edit();
        }
        return r;
    }

    // Switches one routine on (hour typed as text) in a company and saves; the reminder also needs
    // its text template, default blocking its routine name.
    void switchOn(int company, const Routine& ro, const QString& hourText) {
        // Goes through edit() and a whole save, so the job and the stored hour come from the
        // stages themselves. With "06:00", for example, the hour column ends up as 0.25 although
        // only the text is set here.
        auto r = edit(company);
        r->MainTable.setValue(ro.switchColumn, 1);
        r->MainTable.setValue(ro.textColumn, hourText);
        r->MainTable.setValue(QStringLiteral("ID_AUTO_TEXTO"), 1);
        r->MainTable.setValue(QStringLiteral("ROTINA_BLOQUEIO_INADIMPLENCIA"), kDefaultRoutine);
        db::storeRecord(r->MainTable);
    }

    // Puts a job with a chosen number into the queue without touching a parameters record. Tests
    // use it to raise the highest number: after job 40, the next routine job gets 41.
    void createJob(qint64 job, const QString& what) {
        db::Query q(conn());
        q.add(QStringLiteral("BEGIN VORDA.PKG_NOTIFICACAO.CRIAR_JOB_NOTIFICACAO(:job, :d, :i, :w); END;"));
        q.setParam(QStringLiteral("job"), double(job));
        // Tomorrow at midnight, in line with the interval bound next, which adds 0 to the
        // following midnight.
        q.setParam(QStringLiteral("d"), tomorrowAt(0));
        q.setParam(QStringLiteral("i"), QStringLiteral("trunc(SYSDATE) + 1 +  0"));
        q.setParam(QStringLiteral("w"), what);
        q.execSql();
    }

private slots:
    void init() {
        // A fresh database for each run is what lets the tests expect fixed numbers such as 1 or
        // 41.
        m_db = std::make_unique<pvtest::TestDatabase>();
        m_session = m_db->session();
        // The recorder belongs to the test object, which outlives a single run, so focus entries
        // from an earlier run have to be cleared.
        m_editor.focused.clear();
        m_failAfterJobs = false;
    }
    // The session is closed before the database it works on is taken away.
    void cleanup() {
        m_session.reset();
        m_db.reset();
    }

    // The job texts are compared exactly, including runs of blanks. The reminder and cancellation
    // texts select no company, while the other five contain Set_Empresa(1 ) because the record
    // saved is that of company 1.
    void eachRoutineCreatesItsJobAtTheTypedHour_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("what");
        const QString prefix = QStringLiteral(" begin      vorda.pkg_vorda.Set_Empresa(1 ) ;  ");
        QTest::newRow("reminder")
            << "reminder"
            << " begin      VORDA.PKG_NOTIFICACAO.NOTIFICA_TITULOS_VENCENDO_DIA;     COMMIT;     "
               "   end;             ";
        QTest::newRow("cancellation")
            << "cancellation"
            << " begin      VORDA_VEN.PKG_PEDIDO.CANCELAR_PEDIDOS_PENDENTES;     COMMIT;  "
               "      end;             ";
        QTest::newRow("punctuality")
            << "punctuality"
            << prefix + "    vorda_fin.pkg_historico_pontual_cliente.gerar_pontualidade_cliente; " +
                   "    COMMIT;       " + " end;             ";
        QTest::newRow("inactivity") << "inactivity"
                                    << prefix + "    vorda_fin.pkg_cliente.bloqueio_inatividade; " +
                                           "    COMMIT;       " + " end;             ";
        QTest::newRow("default") << "default"
                                 << prefix + kDefaultRoutine + ";" + "    COMMIT;       " +
                                        " end;             ";
        QTest::newRow("accumulation")
            << "accumulation"
            << prefix +
                   "    VORDA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_ACUMULO_CLIENTE(0, SYSDATE-1, "
                   "SYSDATE-1); " +
                   "    COMMIT;       " + " end;             ";
        QTest::newRow("exposure")
            << "exposure"
            << " begin         vorda.set_nls_parameters;     vorda.pkg_vorda.Set_Empresa(1 ) ;  "
               "    vorda_fin.pkg_cliente_acumulo_debito.calcula_maior_exposicao(0, "
               "SYSDATE-1);     COMMIT;  end;      ";
    }
    // Runs one routine from an empty queue, so a single job must be the outcome and its number is
    // known in advance.
    void eachRoutineCreatesItsJobAtTheTypedHour() {
        QFETCH(QString, name);
        QFETCH(QString, what);
        const Routine ro = routine(name);
        pvtest::MessageScript messages;
        auto r = edit(1);
        r->MainTable.setValue(ro.switchColumn, 1);
        r->MainTable.setValue(ro.textColumn, QStringLiteral("06:30"));
        r->MainTable.setValue(QStringLiteral("ID_AUTO_TEXTO"), 1);
        r->MainTable.setValue(QStringLiteral("ROTINA_BLOQUEIO_INADIMPLENCIA"), kDefaultRoutine);
        db::storeRecord(r->MainTable);
        QVERIFY(messages->shown.isEmpty());

        // 06:30 is 6/24 + 30/1440 = 0.25 + 0.0208333... = 0.2708333..., the same fraction that the
        // interval text below carries with 15 digits. It has no exact binary form, hence the small
        // tolerance on the stored value.
        const double hour = 6.0 / 24 + 30.0 / 1440;
        QVERIFY(std::abs(pvtest::storedParameter(conn(), ro.hourColumn, 1).toDouble() - hour) < 1e-12);
        const auto queue = jobs();
        QCOMPARE(queue.size(), 1);
        // The reminder's job has the fixed number 200001. The others take the next free number,
        // which is 1 in an empty queue.
        const qint64 expectedJob = ro.jobColumn.isEmpty() ? 200001 : 1;
        QCOMPARE(queue[0].job, expectedJob);
        if (!ro.jobColumn.isEmpty())
            QCOMPARE(pvtest::storedParameter(conn(), ro.jobColumn, 1).toLongLong(), expectedJob);
        QCOMPARE(queue[0].what, what);
        QCOMPARE(queue[0].interval, QStringLiteral("trunc(SYSDATE) + 1 +  0.270833333333333"));
        // A second of leeway absorbs rounding when the fraction of a day is turned into a clock
        // time.
        QVERIFY(std::abs(queue[0].next.secsTo(tomorrowAt(hour))) <= 1);
        // The exposure stage also shows the next run in the record itself. The expected value is
        // put together from a date and a QTime, so this comparison is exact.
        if (name == QLatin1String("exposure"))
            QCOMPARE(r->MainTable.value(QStringLiteral("DESC_PROXIMA_EXEC_MEC")).toDateTime(),
                     QDateTime(tomorrowAt(0).date(), QTime(6, 30)));
    }

    // storedHour is placed in the hour column before the typed text is set. Rows that give both
    // show that an hour already in the record does not make up for a text that cannot be read or
    // is empty.
    void aMissingFieldStopsTheSaveBeforeAnyJob_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("hourText");
        QTest::addColumn<QVariant>("storedHour");
        QTest::addColumn<QVariant>("autoText");
        QTest::addColumn<QString>("warning");
        const QString reminderHour = QStringLiteral(
            "É necessário informar o horário da notificação! Verifique a Aba Lembrete Vencimento.");
        // The hour is valid here, so the missing text template is the sole reason for the refusal.
        QTest::newRow("reminder without text template")
            << "reminder"
            << "06:00" << QVariant() << QVariant()
            << "É Necessário Informar o Auto Texto! Verifique a Aba Lembrete Vencimento.";
        QTest::newRow("reminder 6h reads as no hour") << "reminder"
                                                      << "6h" << QVariant() << QVariant(1) << reminderHour;
        // The record holds 0.5 (noon), yet the unreadable text still leads to the warning about a
        // missing hour.
        QTest::newRow("reminder ab:cd") << "reminder"
                                        << "ab:cd" << QVariant(0.5) << QVariant(1) << reminderHour;
        // The default 0.25 of a new row is not what the user typed: an empty text clears it.
        QTest::newRow("cancellation default hour, empty text")
            << "cancellation"
            << "" << QVariant(0.25) << QVariant()
            << "É necessário informar o horário para o cancelamento dos pedidos! Verifique a Aba Pedido.";
        QTest::newRow("punctuality") << "punctuality"
                                     << "" << QVariant() << QVariant()
                                     << "É necessário informar o horário para o JOB de Pontualidade! "
                                        "Verifique a Bloqueio / Desbloqueio.";
        QTest::newRow("default") << "default"
                                 << "" << QVariant() << QVariant()
                                 << "É necessário informar o horário para o JOB de Inadimplência! Verifique "
                                    "a Bloqueio / Desbloqueio.";
        QTest::newRow("exposure") << "exposure"
                                  << "" << QVariant() << QVariant()
                                  << "É necessário informar o horário para o JOB de Maior Exposição Cliente! "
                                     "Verifique na aba \"Maior Acúmulo (CISP) / Maior Exposição Cliente\".";
    }
    // Checks that a refused save shows exactly one warning and leaves the record open for
    // correction, with the queue and the stored row unchanged.
    void aMissingFieldStopsTheSaveBeforeAnyJob() {
        QFETCH(QString, name);
        QFETCH(QString, hourText);
        QFETCH(QVariant, storedHour);
        QFETCH(QVariant, autoText);
        QFETCH(QString, warning);
        const Routine ro = routine(name);
        // Another routine already has its job: a failed save must not touch it.
        switchOn(2, routine(QStringLiteral("inactivity")), QStringLiteral("05:00"));
        // Holds the job of company 2, so the comparison after the failed save is not merely
        // between two empty lists.
        const auto before = jobNumbers();

        pvtest::MessageScript messages;
        auto r = edit(1);
        r->MainTable.setValue(ro.switchColumn, 1);
        r->MainTable.setValue(ro.hourColumn, storedHour);
        r->MainTable.setValue(ro.textColumn, hourText);
        r->MainTable.setValue(QStringLiteral("ID_AUTO_TEXTO"), autoText);
        r->MainTable.setValue(QStringLiteral("ROTINA_BLOQUEIO_INADIMPLENCIA"), kDefaultRoutine);
        // SilentAbort is the expected type because the user has already been told through the
        // warning.
        QVERIFY_THROWS_EXCEPTION(framework::SilentAbort, db::storeRecord(r->MainTable));

        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Warning);
        QCOMPARE(messages->shown[0].text, warning);
        // Still in edit state, with no transaction left open: the user can fill in the field and
        // save again.
        QCOMPARE(r->MainTable.state(), db::RecordState::Edit);
        QVERIFY(!conn().inTransaction());
        QCOMPARE(jobNumbers(), before);
        // The switch was set to 1 in the record but must not have reached the table, where it is
        // still null.
        QVERIFY(pvtest::storedParameter(conn(), ro.switchColumn, 1).isNull());
    }

    // Three rows for each of four routines: same hour, other hour accepted, other hour refused.
    // The reminder, default blocking and exposure are missing because their jobs follow other
    // rules, tested separately below.
    void aSharedJobFollowsTheLastHourChosen_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("hourText");
        QTest::addColumn<bool>("answerYes");
        QTest::addColumn<QString>("question"); // empty: none asked
        for (const char* n : {"cancellation", "punctuality", "inactivity", "accumulation"}) {
            // The cancellation's question is spelt with an accent that the others lack. The texts
            // are compared exactly, so the two forms must stay apart.
            const QString closing = QLatin1String(n) == QLatin1String("cancellation")
                                        ? QStringLiteral("  , desejá realmente alterar o horário do JOB?")
                                        : QStringLiteral("  , deseja realmente alterar o horário do JOB?");
            const QString question =
                QStringLiteral("Atenção! Já existe um outro JOB cadastrado no horário: 06:00") + closing;
            QTest::addRow("%s same hour", n) << n << "06:00" << true << QString();
            QTest::addRow("%s other hour, yes", n) << n << "07:00" << true << question;
            QTest::addRow("%s other hour, no", n) << n << "07:00" << false << question;
        }
    }
    // Companies 2 and 3 share a job at 06:00, then company 1 switches the same routine on.
    // Accepting moves all three to the new job and hour; refusing leaves the queue and company 2's
    // hour as they were.
    void aSharedJobFollowsTheLastHourChosen() {
        QFETCH(QString, name);
        QFETCH(QString, hourText);
        QFETCH(bool, answerYes);
        QFETCH(QString, question);
        const Routine ro = routine(name);
        createJob(40, QStringLiteral(" begin null; end; ")); // an unrelated job: new numbers follow it
        switchOn(2, ro, QStringLiteral("06:00"));
        switchOn(3, ro, QStringLiteral("06:00"));
        const qint64 shared = pvtest::storedParameter(conn(), ro.jobColumn, 2).toLongLong();
        // Job 40 is the highest unrelated number, so the shared job is 41 after both saves. Even
        // if the second save drops and creates it again, 40 is the highest number left and 41
        // comes out once more.
        QCOMPARE(shared, 41);
        QCOMPARE(pvtest::storedParameter(conn(), ro.jobColumn, 3).toLongLong(), shared);
        QCOMPARE(jobNumbers(), (QList<qint64>{40, 41}));
        // Raises the highest number to 45. A job created again now gets 46, which tells it apart
        // from the old 41; without this step both would have the same number.
        createJob(45, QStringLiteral(" begin null; end; "));

        pvtest::MessageScript messages;
        // In the same-hour rows no question is asked and this answer is left over; the check on
        // the number of messages covers that case.
        messages->answers.push_back(answerYes ? host::MessageAnswer::Yes : host::MessageAnswer::No);
        auto r = edit(1);
        r->MainTable.setValue(ro.switchColumn, 1);
        r->MainTable.setValue(ro.textColumn, hourText);
        // Answering No ends the save like a missing field does. Job 41 must still be there,
        // company 2 must keep 0.25 (06:00), and company 1's switch must still be null.
        if (!answerYes) {
            QVERIFY_THROWS_EXCEPTION(framework::SilentAbort, db::storeRecord(r->MainTable));
            QCOMPARE(messages->shown.size(), 1);
            QCOMPARE(messages->shown[0].kind, host::MessageKind::Confirmation);
            QCOMPARE(messages->shown[0].buttons, host::MessageButtons::YesNo);
            QCOMPARE(messages->shown[0].text, question);
            QCOMPARE(jobNumbers(), (QList<qint64>{40, 41, 45}));
            QCOMPARE(pvtest::storedParameter(conn(), ro.hourColumn, 2).toDouble(), 0.25);
            QVERIFY(pvtest::storedParameter(conn(), ro.switchColumn, 1).isNull());
            return;
        }
        db::storeRecord(r->MainTable);
        QCOMPARE(messages->shown.size(), question.isEmpty() ? 0 : 1);
        if (!question.isEmpty())
            QCOMPARE(messages->shown[0].text, question);

        // Uses the host's own conversion, so the stored hours can be compared without a tolerance
        // even for 07:00, where 7/24 has no exact binary form.
        const double hour = host::HoraParaFracao(hourText);
        // Company 1 had no hour, so even the same hour counts as a change: the shared job is dropped and
        // created again at max + 1, and every company with the routine on then names the live job and
        // runs at the hour just saved.
        const qint64 live = 46;
        const auto queue = jobs();
        QCOMPARE(jobNumbers(), (QList<qint64>{40, 45, live}));
        // Only company 1 was edited in this save. The values in 2 and 3 can have changed only
        // through the stage's propagation to the other rows.
        for (int company : {1, 2, 3}) {
            QCOMPARE(pvtest::storedParameter(conn(), ro.jobColumn, company).toLongLong(), live);
            QCOMPARE(pvtest::storedParameter(conn(), ro.hourColumn, company).toDouble(), hour);
        }
        for (const auto& j : queue)
            if (j.job == live)
                QVERIFY(std::abs(j.next.secsTo(tomorrowAt(hour))) <= 1);
    }

    // The same sharing for a row that is being inserted and is not yet in the table when the
    // stages run. Company 6 must end up with the job number, and company 2 must keep its hour.
    void aNewRecordJoinsTheExistingJob() {
        const Routine ro = routine(QStringLiteral("cancellation"));
        switchOn(2, ro, QStringLiteral("06:00"));
        const qint64 shared = pvtest::storedParameter(conn(), ro.jobColumn, 2).toLongLong();
        pvtest::MessageScript messages;
        auto r = edit(6, true);
        r->MainTable.setValue(ro.switchColumn, 1);
        r->MainTable.setValue(ro.textColumn, QStringLiteral("06:00"));
        db::storeRecord(r->MainTable);
        QVERIFY(messages->shown.isEmpty());
        QCOMPARE(jobNumbers(), (QList<qint64>{shared}));
        QCOMPARE(pvtest::storedParameter(conn(), ro.jobColumn, 6).toLongLong(), shared);
        QCOMPARE(pvtest::storedParameter(conn(), ro.hourColumn, 2).toDouble(), 0.25);
    }

    // Different hours would raise the question for a shared routine. Here both jobs exist side by
    // side, numbered in order of creation: company 2 saved first and has job 1, company 1 has job
    // 2.
    void eachCompanyHasItsOwnDefaultBlockingJob() {
        const Routine ro = routine(QStringLiteral("default"));
        switchOn(2, ro, QStringLiteral("06:00"));
        pvtest::MessageScript messages;
        switchOn(1, ro, QStringLiteral("07:00"));
        // The other company's job runs its own company's blocking: no question, no sharing.
        QVERIFY(messages->shown.isEmpty());
        const auto queue = jobs();
        QCOMPARE(jobNumbers(), (QList<qint64>{1, 2}));
        QCOMPARE(pvtest::storedParameter(conn(), ro.jobColumn, 2).toLongLong(), 1);
        QCOMPARE(pvtest::storedParameter(conn(), ro.jobColumn, 1).toLongLong(), 2);
        QVERIFY(queue[0].what.contains(QStringLiteral("Set_Empresa(2 )")));
        QVERIFY(queue[1].what.contains(QStringLiteral("Set_Empresa(1 )")));
        QCOMPARE(pvtest::storedParameter(conn(), ro.hourColumn, 2).toDouble(), 0.25);
    }

    // Exposure is left out because its job is created again at each save;
    // largestExposureIsRecreatedAtEverySave covers it.
    void savingAgainWithTheSameHourKeepsTheJob_data() {
        QTest::addColumn<QString>("name");
        for (const char* n : {"cancellation", "punctuality", "inactivity", "default", "accumulation"})
            QTest::newRow(n) << n;
    }
    void savingAgainWithTheSameHourKeepsTheJob() {
        QFETCH(QString, name);
        const Routine ro = routine(name);
        switchOn(1, ro, QStringLiteral("06:00"));
        const auto first = jobs();
        QCOMPARE(first.size(), 1);
        auto r = edit(1);
        // Changes a column that belongs to none of the routines, so the stages run with switch,
        // hour and job number exactly as stored.
        r->MainTable.setValue(QStringLiteral("PERCENTUAL_LIMITE_TROCA"), 3.5);
        db::storeRecord(r->MainTable);
        QCOMPARE(jobNumbers(), (QList<qint64>{first[0].job}));
        QCOMPARE(pvtest::storedParameter(conn(), ro.jobColumn, 1).toLongLong(), first[0].job);
    }

    // Covers the routines whose companies share one job. Default blocking and exposure are not in
    // the list.
    void switchingOffDropsTheJobOnlyWithTheLastCompany_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("otherCompanyOn");
        for (const char* n : {"reminder", "cancellation", "punctuality", "inactivity", "accumulation"}) {
            QTest::addRow("%s, another company on", n) << n << true;
            QTest::addRow("%s, last company", n) << n << false;
        }
    }
    void switchingOffDropsTheJobOnlyWithTheLastCompany() {
        QFETCH(QString, name);
        QFETCH(bool, otherCompanyOn);
        const Routine ro = routine(name);
        switchOn(1, ro, QStringLiteral("06:00"));
        if (otherCompanyOn)
            switchOn(2, ro, QStringLiteral("06:00"));
        const auto before = jobNumbers();
        // One job is expected even with two companies switched on, which is the sharing that the
        // rest of the test depends on.
        QCOMPARE(before.size(), 1);

        auto r = edit(1);
        r->MainTable.setValue(ro.switchColumn, 0);
        db::storeRecord(r->MainTable);
        // With company 2 still on, the job must survive; with nobody left, the queue must be
        // empty.
        QCOMPARE(jobNumbers(), otherCompanyOn ? before : QList<qint64>{});
        if (!ro.jobColumn.isEmpty()) {
            // The company that switched off loses its job number in both cases, while the
            // remaining company goes on naming the live job.
            QVERIFY(pvtest::storedParameter(conn(), ro.jobColumn, 1).isNull());
            if (otherCompanyOn)
                QCOMPARE(pvtest::storedParameter(conn(), ro.jobColumn, 2).toLongLong(), before[0]);
        }
    }

    // The reminder has one fixed job number for all companies, so a new hour in company 1 moves
    // that job and is also written to company 2: 07:15 is 7/24 + 15/1440, about 0.302.
    void theReminderJobMovesToTheNewHourForEveryCompany() {
        const Routine ro = routine(QStringLiteral("reminder"));
        switchOn(2, ro, QStringLiteral("06:00"));
        switchOn(1, ro, QStringLiteral("06:00"));
        QCOMPARE(jobNumbers(), (QList<qint64>{200001}));

        auto r = edit(1);
        r->MainTable.setValue(ro.textColumn, QStringLiteral("07:15"));
        db::storeRecord(r->MainTable);
        const double hour = 7.0 / 24 + 15.0 / 1440;
        const auto queue = jobs();
        QCOMPARE(queue.size(), 1);
        QCOMPARE(queue[0].job, 200001);
        QVERIFY(std::abs(queue[0].next.secsTo(tomorrowAt(hour))) <= 1);
        QCOMPARE(pvtest::storedParameter(conn(), ro.hourColumn, 2).toDouble(), hour);
    }

    // Follows one exposure job through creation, a new hour and switching off, next to an
    // unrelated job 7 that must survive all three saves.
    void largestExposureIsRecreatedAtEverySave() {
        const Routine ro = routine(QStringLiteral("exposure"));
        createJob(7, QStringLiteral(" begin null; end; "));
        switchOn(1, ro, QStringLiteral("06:00"));
        QCOMPARE(jobNumbers(), (QList<qint64>{7, 8}));
        QCOMPARE(pvtest::storedParameter(conn(), ro.jobColumn, 1).toLongLong(), 8);

        auto r = edit(1);
        r->MainTable.setValue(ro.textColumn, QStringLiteral("21:45"));
        db::storeRecord(r->MainTable);
        const double hour = 21.0 / 24 + 45.0 / 1440;
        const auto queue = jobs();
        // The number is again 8: once the old job is dropped, 7 is the highest left and 7 + 1
        // gives 8. The new run time and interval show that the job did change.
        QCOMPARE(jobNumbers(), (QList<qint64>{7, 8}));
        QVERIFY(std::abs(queue[1].next.secsTo(tomorrowAt(hour))) <= 1);
        // 21:45 is 0.875 + 0.03125 = 0.90625, which is exact in binary and so has a short text,
        // unlike the 06:30 case above.
        QCOMPARE(queue[1].interval, QStringLiteral("trunc(SYSDATE) + 1 +  0.90625"));
        QCOMPARE(r->MainTable.value(QStringLiteral("DESC_PROXIMA_EXEC_MEC")).toDateTime(),
                 QDateTime(tomorrowAt(0).date(), QTime(21, 45)));

        // Switching off removes the job and also clears the stored hour, not just the job number.
        r = edit(1);
        r->MainTable.setValue(ro.switchColumn, 0);
        db::storeRecord(r->MainTable);
        QCOMPARE(jobNumbers(), (QList<qint64>{7}));
        QVERIFY(pvtest::storedParameter(conn(), ro.jobColumn, 1).isNull());
        QVERIFY(pvtest::storedParameter(conn(), ro.hourColumn, 1).isNull());
    }

    // The name becomes PL/SQL text inside the job, so its form is restricted. The rows describe
    // one to three parts joined by dots, each starting with an ASCII letter and continuing with
    // letters, digits, _, $ or #. Blanks around the whole name are tolerated, blanks inside it are
    // not.
    void onlyARoutineNameBecomesPartOfTheDefaultJob_data() {
        QTest::addColumn<QString>("routineName");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("default name") << kDefaultRoutine << true;
        QTest::newRow("lower case, blanks around") << "  vorda_fin.pkg_cliente.bloqueio  " << true;
        QTest::newRow("digits after the first letter") << "PKG2.PROC_1$#" << true;
        QTest::newRow("one identifier") << "BLOQUEIO" << true;
        QTest::newRow("quote") << "VORDA_FIN.PKG'.PROC" << false;
        QTest::newRow("semicolon") << "VORDA_FIN.PKG.PROC; DELETE FROM VORDA_FIN.CLIENTE" << false;
        QTest::newRow("block") << "BEGIN NULL; END" << false;
        QTest::newRow("four parts") << "A.B.C.D" << false;
        QTest::newRow("leading digit") << "2PKG.PROC" << false;
        QTest::newRow("empty part") << "PKG..PROC" << false;
        QTest::newRow("arguments") << "PKG.PROC(1)" << false;
        QTest::newRow("comment") << "PKG.PROC--" << false;
        QTest::newRow("inner blank") << "PKG.PROC X" << false;
        // ß counts as a letter in Unicode, so a check built on general letter classes would let
        // this row through.
        QTest::newRow("non-ASCII letter") << "PKG.STRAßE" << false;
        QTest::newRow("blank") << "   " << false;
    }
    void onlyARoutineNameBecomesPartOfTheDefaultJob() {
        QFETCH(QString, routineName);
        QFETCH(bool, accepted);
        const Routine ro = routine(QStringLiteral("default"));
        pvtest::MessageScript messages;
        auto r = edit(1);
        r->MainTable.setValue(ro.switchColumn, 1);
        r->MainTable.setValue(ro.textColumn, QStringLiteral("06:00"));
        r->MainTable.setValue(QStringLiteral("ROTINA_BLOQUEIO_INADIMPLENCIA"), routineName);
        if (accepted) {
            db::storeRecord(r->MainTable);
            QVERIFY(messages->shown.isEmpty());
            const auto queue = jobs();
            QCOMPARE(queue.size(), 1);
            // The name is expected exactly as typed, with its letter case and outer blanks kept;
            // the semicolon follows after any trailing blanks.
            QCOMPARE(queue[0].what, QStringLiteral(" begin      vorda.pkg_vorda.Set_Empresa(1 ) ;  ") +
                                        routineName +
                                        QStringLiteral(";    COMMIT;        end;             "));
            return;
        }
        QVERIFY_THROWS_EXCEPTION(framework::SilentAbort, db::storeRecord(r->MainTable));
        QCOMPARE(messages->shown.size(), 1);
        // An invalid name is reported as an error, whereas a missing field gives a warning. The
        // focus must also go to the routine name's field, and to that field alone.
        QCOMPARE(messages->shown[0].kind, host::MessageKind::Error);
        QCOMPARE(messages->shown[0].text,
                 QStringLiteral(
                     "Rotina inválida! Informe somente o nome da rotina (ESQUEMA.PACOTE.PROCEDIMENTO)."));
        QCOMPARE(m_editor.focused, QStringList{QStringLiteral("ROTINA_BLOQUEIO_INADIMPLENCIA")});
        QVERIFY(jobs().isEmpty());
        QCOMPARE(r->MainTable.state(), db::RecordState::Edit);
    }

    // The stages change the queue and other companies' rows before the record itself is posted.
    // This test fails the save after them and checks that everything is undone together, then
    // saves the same record successfully.
    void aSaveThatFailsLaterLeavesQueueAndOtherCompaniesAsTheyWere() {
        const Routine cancel = routine(QStringLiteral("cancellation"));
        const Routine exposure = routine(QStringLiteral("exposure"));
        const Routine reminder = routine(QStringLiteral("reminder"));
        switchOn(2, cancel, QStringLiteral("06:00"));
        switchOn(2, reminder, QStringLiteral("06:00"));
        switchOn(1, exposure, QStringLiteral("05:00"));
        // Sorted by number, so before[0] is the cancellation job: it was created first, in an
        // empty queue, and the reminder's number is 200001.
        const auto before = jobs();
        QCOMPARE(before.size(), 3);

        pvtest::MessageScript messages;
        // Set only after the three preparing saves, which would otherwise fail as well.
        m_failAfterJobs = true;
        auto r = edit(1);
        // Every kind of job statement runs: propagation, drop, creation, re-creation.
        r->MainTable.setValue(cancel.switchColumn, 1);
        r->MainTable.setValue(cancel.textColumn, QStringLiteral("08:00"));
        r->MainTable.setValue(reminder.switchColumn, 1);
        r->MainTable.setValue(reminder.textColumn, QStringLiteral("09:00"));
        r->MainTable.setValue(QStringLiteral("ID_AUTO_TEXTO"), 1);
        r->MainTable.setValue(exposure.textColumn, QStringLiteral("10:00"));
        // The exception must come out with its own type. A SilentAbort here would mean that a
        // stage stopped the save before the failing step was reached.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, db::storeRecord(r->MainTable));
        // The reminder hour differs from company 2's as well, but the reminder moves its job
        // without asking, so the cancellation accounts for the single message.
        QCOMPARE(messages->shown.size(), 1); // the question about the other hour

        const auto after = jobs();
        QCOMPARE(after.size(), before.size());
        // Compared without leeway, since a rollback brings back the old rows themselves; a job
        // created again could differ in number or run time.
        for (int i = 0; i < after.size(); ++i) {
            QCOMPARE(after[i].job, before[i].job);
            QCOMPARE(after[i].what, before[i].what);
            QCOMPARE(after[i].next, before[i].next);
        }
        QCOMPARE(pvtest::storedParameter(conn(), cancel.hourColumn, 2).toDouble(), 0.25);
        QCOMPARE(pvtest::storedParameter(conn(), cancel.jobColumn, 2).toLongLong(), before[0].job);
        QCOMPARE(pvtest::storedParameter(conn(), reminder.hourColumn, 2).toDouble(), 0.25);
        QVERIFY(pvtest::storedParameter(conn(), cancel.switchColumn, 1).isNull());
        // The record keeps its edit state and the typed text, which is what makes the second save
        // below possible without entering anything again.
        QCOMPARE(r->MainTable.state(), db::RecordState::Edit);
        QCOMPARE(r->MainTable.asString(cancel.textColumn), QStringLiteral("08:00"));

        // The same record saves once the later step passes.
        m_failAfterJobs = false;
        // The rollback gave company 2 its 06:00 back, so the question about the other hour comes
        // up again and needs a Yes.
        messages->answers.push_back(host::MessageAnswer::Yes);
        db::storeRecord(r->MainTable);
        QCOMPARE(pvtest::storedParameter(conn(), cancel.hourColumn, 2).toDouble(),
                 pvtest::storedParameter(conn(), cancel.hourColumn, 1).toDouble());
        QCOMPARE(pvtest::storedParameter(conn(), cancel.jobColumn, 2).toLongLong(),
                 pvtest::storedParameter(conn(), cancel.jobColumn, 1).toLongLong());
    }

    // The cancellation's propagation block names its job-number column in lower case, as the host's
    // other programs send it; the other routines' blocks keep their upper-case names.
    void propagationBlocksKeepTheirLetterCase() {
        const Routine cancel = routine(QStringLiteral("cancellation"));
        const Routine punctuality = routine(QStringLiteral("punctuality"));
        switchOn(2, cancel, QStringLiteral("06:00"));
        switchOn(2, punctuality, QStringLiteral("06:00"));
        pvtest::MessageScript messages;
        // Both routines clash with company 2's 06:00, so the save asks twice, and both must be
        // accepted for the two propagation blocks to be sent.
        messages->answers = {host::MessageAnswer::Yes, host::MessageAnswer::Yes};
        auto r = edit(1);
        for (const Routine& routine : {cancel, punctuality}) {
            r->MainTable.setValue(routine.switchColumn, 1);
            r->MainTable.setValue(routine.textColumn, QStringLiteral("08:00"));
        }
        // Cleared directly before the save, so statements from the preparing saves cannot satisfy
        // the checks below.
        conn().clearStatementLog();
        db::storeRecord(r->MainTable);
        QStringList blocks;
        // The propagation blocks loop over rows, and the "end loop" text is used to pick them out
        // of the other statements in the log.
        for (const auto& entry : conn().statementLog())
            if (entry.sql.contains(QStringLiteral("end loop")))
                blocks << entry.sql;
        // True if at least one block contains the text. The search is case-sensitive, and the runs
        // of blanks have to match too.
        const auto sent = [&](const QString& line) {
            return std::any_of(blocks.cbegin(), blocks.cend(),
                               [&](const QString& b) { return b.contains(line); });
        };
        QVERIFY(sent(QStringLiteral("           numero_job_cancel_pedido      = :numero_job_cancel_pedido")));
        QVERIFY(sent(QStringLiteral("           NUMERO_JOB_PONTUALIDADE      = :NUMERO_JOB_PONTUALIDADE")));
        // The first check alone would pass if both spellings were sent; this one rules out the
        // upper-case form.
        QVERIFY(!sent(QStringLiteral("NUMERO_JOB_CANCEL_PEDIDO      =")));
        // The lower-case name must still reach the real column: company 2 ends up with the same
        // job number as company 1.
        QCOMPARE(pvtest::storedParameter(conn(), cancel.jobColumn, 2).toLongLong(),
                 pvtest::storedParameter(conn(), cancel.jobColumn, 1).toLongLong());
    }
};

// Because the Q_OBJECT class is defined in this .cpp file, the .moc include that follows has to
// stay after the class; without it the class's meta-object code is missing and the program does
// not link.
QTEST_MAIN(TestScheduledJobs)
#include "test_scheduledjobs.moc"
