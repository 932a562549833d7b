// Every job body a save submits to the job queue runs in the embedded host database: the routines it
// names exist there and record their calls.
#include "db/Query.h"
#include "db/RecordStore.h"
#include "parametros/EditorAccess.h"
#include "parametros/ParametrosRecord.h"
#include "parametros/ScheduledJobs.h"
#include "parametros/ValidationContext.h"
#include "support/ErrorOf.h"
#include "support/FocusRecorder.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QtTest>

// The test goes from a save to the queue to the call log, all on one session's connection, so each
// stage checks what the one before it left behind.
class TestJobBodies : public QObject {
    Q_OBJECT

private slots:
    void everyJobBodyRuns() {
        pvtest::TestDatabase database;
        auto session = database.session();
        db::Connection& conn = session->DBXConnection;
        pvtest::FocusRecorder editor;
        pvtest::MessageScript messages;

        // One save with every routine switched on submits all seven jobs.
        parametros::ParametrosRecord r(conn);
        // Has to be set before the record is stored, since the stage functions submit their jobs
        // from this hook. It captures conn and editor by reference, so both must outlive r's use.
        r.beforePostSteps = [&](db::RecordSet& rs) {
            parametros::ValidationContext ctx{rs, conn, &editor};
            parametros::jobStageDueReminder(ctx);
            parametros::jobStageOrderCancellation(ctx);
            parametros::jobStageCreditJobs(ctx);
        };
        r.openMainTable();
        QVERIFY(r.MainTable.locate(QStringLiteral("CODIGO_EMPRESA"), 1));
        r.MainTable.edit();
        // Each pair is a switch and the column holding its run time. The size of this list is also
        // the number of jobs expected in the queue, so a new routine belongs here and in the
        // expected calls below.
        const QList<std::pair<const char*, const char*>> routines{
            {"NOTIFICAR_TITULO_VENCENDO", "DESC_HORA_NOTIF_LEMBRETE_TIT"},
            {"CANCELAR_AUT_PEDIDOS", "DESC_HR_EXECUCAO_CANCEL_PED"},
            {"ATIVA_POLITICA_PONTUALIDADE", "DESC_HR_EXECUCAO_PONTUALIDADE"},
            {"PROCESSA_BLOQUEIO_INATIVIDADE", "DESC_HR_EXECUCAO_INATIVIDADE"},
            {"PROCESSA_BLOQUEIO_AUTOMATICO", "DESC_HR_EXECUCAO_INADIMPLE"},
            {"PROCESSA_MAIOR_ACUMULO", "DESC_HR_EXECUCAO_MAC"},
            {"PROCESSA_MAIOR_EXPOSICAO", "DESC_HR_EXECUCAO_MEC"}};
        for (const auto& [switchColumn, hourText] : routines) {
            r.MainTable.setValue(QString::fromLatin1(switchColumn), 1);
            r.MainTable.setValue(QString::fromLatin1(hourText), QStringLiteral("06:30"));
        }
        r.MainTable.setValue(QStringLiteral("ID_AUTO_TEXTO"), 1);
        // This routine's name is data in the record, and the same name must turn up in the call
        // log.
        r.MainTable.setValue(QStringLiteral("ROTINA_BLOQUEIO_INADIMPLENCIA"),
                             QStringLiteral("VORDA_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA"));
        db::storeRecord(r.MainTable);
        QVERIFY(messages->shown.isEmpty());

        db::Query queue(conn);
        queue.add(QStringLiteral("SELECT WHAT FROM DBA_JOBS ORDER BY JOB"));
        queue.open();
        QStringList bodies;
        for (queue.first(); !queue.eof(); queue.next())
            bodies << queue.asString(QStringLiteral("WHAT"));
        // Catches missing and duplicate submissions alike. Without it an empty queue would let the
        // loop below pass having run nothing.
        QCOMPARE(bodies.size(), routines.size());

        for (const QString& body : bodies) {
            db::Query run(conn);
            run.add(body);
            // A failure is reported together with the body that caused it, since the loop itself
            // does not say which job it was on.
            const QString error = pvtest::errorOf([&] { run.execSql(); });
            QVERIFY2(error.isEmpty(), qPrintable(body + QStringLiteral(": ") + error));
        }

        db::Query log(conn);
        log.add(QStringLiteral("SELECT PROCEDURE_NAME, ARGUMENTS FROM HOSTDB_CALL_LOG ORDER BY ID"));
        log.open();
        QStringList calls;
        for (log.first(); !log.eof(); log.next())
            calls << log.asString(QStringLiteral("PROCEDURE_NAME"));
        // Sorting makes the comparison independent of the order in which the jobs ran, so the
        // expected list must be in sorted order too. A dot sorts before an underscore, which puts
        // PKG_CLIENTE. ahead of PKG_CLIENTE_ACUMULO_DEBITO.
        calls.sort();
        QCOMPARE(calls, (QStringList{"VORDA.PKG_NOTIFICACAO.NOTIFICA_TITULOS_VENCENDO_DIA",
                                     "VORDA_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA",
                                     "VORDA_FIN.PKG_CLIENTE.BLOQUEIO_INATIVIDADE",
                                     "VORDA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_ACUMULO_CLIENTE",
                                     "VORDA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_MAIOR_EXPOSICAO",
                                     "VORDA_FIN.PKG_HISTORICO_PONTUAL_CLIENTE.GERAR_PONTUALIDADE_CLIENTE",
                                     "VORDA_VEN.PKG_PEDIDO.CANCELAR_PEDIDOS_PENDENTES"}));
    }
};

QTEST_MAIN(TestJobBodies)
#include "test_jobbodies.moc"
