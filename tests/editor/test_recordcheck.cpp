// The check of stored records without a screen: the validation before saving as "&Grava" runs it, its
// first failing step's message and column, questions answered No, and nothing left behind (the job
// queue, the rows, the database file).
#include "db/Query.h"
#include "editor/RecordCheck.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QtTest>

using editor::CheckResult;
using editor::RecordCheck;

// Each test starts from a fresh database and session, alters stored rows with plain SQL where it
// needs a failing case, and runs RecordCheck on the session's own connection. The results are then
// compared by company, message and column. Beside them the tests compare what must not change: the
// stored rows, the job count, the bytes of the database file and the list of boxes shown to the
// user. The last test leaves the database out of its assertions and drives the message capture and
// the text of a result line directly.
class TestRecordCheck : public QObject {
    Q_OBJECT
    std::unique_ptr<pvtest::TestDatabase> m_db;
    // Obtained from m_db, so it must go first. Declared after m_db, it is also destroyed before it
    // when the object itself goes away, the same order as in cleanup().
    std::unique_ptr<TGlobal_Library> m_session;
    // Reaches through m_session, so it may be used only between init() and cleanup().
    db::Connection& conn() { return m_session->DBXConnection; }

    // Runs on the same connection the check gets, so the rows prepared here are the ones the check
    // reads.
    void exec(const QString& sql) {
        db::Query q(conn());
        q.add(sql);
        q.execSql();
    }
    // Gives the first column of the first row, or an invalid QVariant when the query has no row. A
    // COUNT(*) has a row even for an empty table, so the job counts below compare as real numbers.
    QVariant scalar(const QString& sql) {
        db::Query q(conn());
        q.add(sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.value(0);
    }

private slots:
    void init() {
        m_db = std::make_unique<pvtest::TestDatabase>();
        m_session = m_db->session();
    }
    void cleanup() {
        m_session.reset();
        m_db.reset();
    }

    void everyPermittedCompanyIsCheckedAndTheFixturesRecordsPass() {
        pvtest::MessageScript messages;
        const std::vector<CheckResult> results = RecordCheck(conn()).run();
        QList<int> companies;
        for (const CheckResult& r : results) {
            companies << r.company;
            QVERIFY2(r.passed, qPrintable(r.line()));
            QCOMPARE(r.line(), QStringLiteral("empresa %1: OK").arg(r.company));
        }
        // The loop above would pass on an empty result. This exact list rules that out and also
        // fixes the order, which the other tests rely on when they index into the results.
        QCOMPARE(companies, (QList<int>{1, 2, 3, 4, 5}));
        // The boxes were the check's own: none reached the user's message service.
        QVERIFY(messages->shown.isEmpty());
    }

    // Each row gives the SET list applied to company 2's record, the message expected from the
    // check, and the column expected with it. An empty column means that the step names none.
    void aFailingStepGivesItsMessageAndColumn_data() {
        QTest::addColumn<QString>("assignments");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("column");
        QTest::newRow("rebate without a settlement type")
            << QStringLiteral("ABATIMENTO_TITULO_DEVOLUCAO = 1, CODIGO_BAIXA_DEVOLUCAO = NULL")
            << QStringLiteral(
                   "Se utiliza Abatimento de Título na Devolução, é necessário informar o Tipo de Baixa!")
            << QStringLiteral("CODIGO_BAIXA_DEVOLUCAO");
        QTest::newRow("load-list date limit of no days")
            << QStringLiteral("LIMITA_DATA_ROMANEIO = 1, DIAS_DATA_ROMANEIO = 0")
            << QStringLiteral(
                   "Verifique! a Quantidade de Dias para Limitar a Data do Romaneio deve ser maior que 0")
            << QString();
        // The statement clears ID_SETOR_INDUSTRIA, but the column expected in the result is
        // CODIGO_SETOR: the name reported need not be the name of the column that was changed.
        QTest::newRow("return blocking without a sector")
            << QStringLiteral("ATIVA_BLOQUEIO_DEVOLUCAO = 1, ID_SETOR_INDUSTRIA = NULL")
            << QStringLiteral(
                   "Atenção! Não foi informado o Setor Responsável para a aba Recepção de Produtos- > "
                   "Devolução Entrada Física.")
            << QStringLiteral("CODIGO_SETOR");
        // Sector and reason are filled here so that the missing observation is what gets reported.
        // With the sector missing, as in the row above, the message is about the sector instead.
        QTest::newRow("return blocking without an observation")
            << QStringLiteral("ATIVA_BLOQUEIO_DEVOLUCAO = 1, ID_SETOR_INDUSTRIA = 1, ID_MOTIVO_BLOQUEIO = 1, "
                              "OBSERVACAO = NULL")
            << QStringLiteral(
                   "Atenção! Não foi informado a Observação do Bloqueio Automático de Etiquetas "
                   "Recepcionadas por Devolução para a aba Recepção de Produtos- > Devolução Entrada "
                   "Física.")
            << QStringLiteral("OBSERVACAO");
    }
    void aFailingStepGivesItsMessageAndColumn() {
        QFETCH(QString, assignments);
        QFETCH(QString, message);
        QFETCH(QString, column);
        exec(QStringLiteral("UPDATE VORDA_VEN.PARAMETROS SET ") + assignments +
             QStringLiteral(" WHERE CODIGO_EMPRESA = 2"));
        // Taken after the UPDATE and before the check, so the later comparison covers only what
        // the check itself might write.
        const QString before = pvtest::storedRowText(conn(), 2);
        pvtest::MessageScript messages;
        const std::vector<CheckResult> results = RecordCheck(conn()).run();
        QCOMPARE(int(results.size()), 5);
        for (const CheckResult& r : results) {
            if (r.company != 2) {
                QVERIFY2(r.passed, qPrintable(r.line())); // one record's failure is its own
                continue;
            }
            QVERIFY(!r.passed);
            QCOMPARE(r.message, message);
            QCOMPARE(r.column, column);
            // With the first data row this reads "empresa 2: Se utiliza Abatimento ...
            // [CODIGO_BAIXA_DEVOLUCAO]". The load-list row has no column, so its line ends with
            // the message and has no brackets.
            QCOMPARE(r.line(), QStringLiteral("empresa 2: ") + message +
                                   (column.isEmpty() ? QString() : QStringLiteral(" [") + column + u']'));
        }
        QVERIFY(messages->shown.isEmpty());
        QCOMPARE(pvtest::storedRowText(conn(), 2), before);
        // Alone, the same.
        const CheckResult alone = RecordCheck(conn()).checkRecord(2);
        QCOMPARE(alone.message, message);
        // Given a company, run() covers that record alone, so company 2's failing record adds
        // nothing to the list.
        QCOMPARE(RecordCheck(conn()).run(3).size(), std::size_t(1));
    }

    void aCompanyWithoutARecordIsReported() {
        const CheckResult r = RecordCheck(conn()).checkRecord(6);
        QVERIFY(!r.passed);
        QCOMPARE(r.company, 6);
        // The two entry points differ for a company without a record: checkRecord(6) gives a
        // failed result carrying the number 6, while run(6) gives an empty list. A caller looping
        // over run() therefore hears nothing of such a company.
        QVERIFY(RecordCheck(conn()).run(6).empty());
    }

    // The job stages create and drop jobs as they would on a save: the check's rollback undoes them,
    // as it undoes the normalising steps' changes to the row, and leaves the file as it was.
    void whatTheStepsWriteIsUndoneAndTheFileIsUnchanged() {
        // Companies 1 and 3 get the same job settings, so one of them shows the undoing after a
        // check that passes and the other after a check that fails.
        exec(QStringLiteral(
            "UPDATE VORDA_VEN.PARAMETROS SET NOTIFICAR_TITULO_VENCENDO = 1, ID_AUTO_TEXTO = 1, "
            "HORA_NOTIFICACAO_LEMBRETE_TIT = 0.375, PROCESSA_MAIOR_EXPOSICAO = 1, "
            "HR_EXECUCAO_MAIOR_EXPOSICAO = 0.5, LIMITE_QUEBRA_PESO = NULL WHERE CODIGO_EMPRESA IN (1, 3)"));
        // Company 3 fails after its jobs were written.
        exec(QStringLiteral("UPDATE VORDA_VEN.PARAMETROS SET INTEGRA_SAFE_TRACE = 1, HOST_SAFE_TRACE = NULL "
                            "WHERE CODIGO_EMPRESA = 3"));
        // The job count, both rows and the file hash are read after the two UPDATEs, so the test's
        // own writes are already part of what is compared.
        const QVariant jobs = scalar(QStringLiteral("SELECT COUNT(*) FROM DBA_JOBS"));
        const QString row1 = pvtest::storedRowText(conn(), 1);
        const QString row3 = pvtest::storedRowText(conn(), 3);
        const QByteArray hash = pvtest::fileHash(m_db->path());
        QVERIFY(!hash.isEmpty());
        // Emptied here so that a CRIAR_JOB found in the log afterwards can only come from the
        // check.
        conn().clearStatementLog();

        const std::vector<CheckResult> results = RecordCheck(conn()).run();

        // An unchanged job count would also be seen if no job stage had run. Finding the job
        // statement in the log proves that there was something to undo.
        bool createdJobs = false;
        for (const auto& entry : conn().statementLog())
            createdJobs = createdJobs || entry.sql.contains(QStringLiteral("CRIAR_JOB"), Qt::CaseInsensitive);
        QVERIFY2(createdJobs, "the job stages did not run: the test shows nothing");
        QCOMPARE(int(results.size()), 5);
        // Results come in company order, so index 0 is company 1 and index 2 is company 3.
        QVERIFY2(results[0].passed, qPrintable(results[0].line()));
        QVERIFY(!results[2].passed);
        QVERIFY2(results[2].message.startsWith(
                     QStringLiteral("Atenção! O parâmetro Realiza Integração Safe Trace")),
                 qPrintable(results[2].line()));
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM DBA_JOBS")), jobs);
        QCOMPARE(pvtest::storedRowText(conn(), 1), row1);
        QCOMPARE(pvtest::storedRowText(conn(), 3), row3);
        QVERIFY(!conn().inTransaction());
        // Comparing the whole file also catches a write to tables that the row and job comparisons
        // do not look at.
        QCOMPARE(pvtest::fileHash(m_db->path()), hash);
    }

    // Another company runs the order-cancellation job at another hour: the save asks whether to move
    // it. Nobody answers here: the question gets No, which ends the save, and the line says so.
    void aQuestionIsAnsweredNoAndReported() {
        // There is no WHERE: the job is switched on for every record, with 0.5 for company 2 and
        // 0.25 for the others. Checking company 2 therefore meets a job setting at a different
        // hour.
        exec(QStringLiteral(
            "UPDATE VORDA_VEN.PARAMETROS SET CANCELAR_AUT_PEDIDOS = 1, "
            "HR_EXECUCAO_JOB_CANCEL_PEDIDO = CASE WHEN CODIGO_EMPRESA = 2 THEN 0.5 ELSE 0.25 END"));
        const QVariant jobs = scalar(QStringLiteral("SELECT COUNT(*) FROM DBA_JOBS"));
        pvtest::MessageScript messages;
        const CheckResult r = RecordCheck(conn()).checkRecord(2);
        QVERIFY(!r.passed);
        QCOMPARE(r.questions.size(), 1);
        QVERIFY2(r.questions.first().startsWith(
                     QStringLiteral("Atenção! Já existe um outro JOB cadastrado no horário: ")),
                 qPrintable(r.questions.first()));
        // The message tells that the save was ended by the answer, and the question itself is kept
        // apart in r.questions. The line joins both.
        QCOMPARE(r.message, QStringLiteral("gravação interrompida pela resposta Não"));
        QVERIFY2(
            r.line().contains(QStringLiteral("(pergunta respondida Não: \"Atenção! Já existe um outro JOB")),
            qPrintable(r.line()));
        QVERIFY(messages->shown.isEmpty());
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM DBA_JOBS")), jobs);
    }
    void boxesAreKeptAndQuestionsAnsweredNoWhileTheCallersServiceWaits() {
        // Installed before the capture, so it stands for the caller's own service, which must stay
        // silent during the inner block and be back in use after it.
        pvtest::MessageScript script;
        {
            // The capture lasts as long as this object, so the braces around it decide when the
            // caller's service returns.
            editor::CapturedMessages captured;
            QCOMPARE(host::showMessage(host::MessageKind::Confirmation, QStringLiteral("Confirmação"),
                                       QStringLiteral("Deseja mesmo?"), host::MessageButtons::YesNo),
                     host::MessageAnswer::No);
            QCOMPARE(host::showMessage(host::MessageKind::Warning, QStringLiteral("Aviso"),
                                       QStringLiteral(" Falta X ")),
                     host::MessageAnswer::Ok);
            // When the box offers Cancel the answer is Cancel rather than No. The text is still
            // listed among the questions, in the order asked.
            QCOMPARE(host::showMessage(host::MessageKind::Confirmation, QString(), QStringLiteral("Salvar?"),
                                       host::MessageButtons::YesNoCancel),
                     host::MessageAnswer::Cancel);
            // The confirmation came first but is not a failure, so the warning is the one
            // returned, with the blanks around " Falta X " trimmed.
            QCOMPARE(captured.firstFailure(), QStringLiteral("Falta X"));
            QCOMPARE(captured.questions(),
                     (QStringList{QStringLiteral("Deseja mesmo?"), QStringLiteral("Salvar?")}));
        }
        QVERIFY(script->shown.isEmpty());
        host::showMessage(host::MessageKind::Information, QString(), QStringLiteral("depois"));
        QCOMPARE(script->shown.size(), 1);

        CheckResult r;
        r.company = 4;
        // The line break must become a single space, since a result has to fit on one line of
        // output: "Linha 1\r\nLinha 2" gives "Linha 1 Linha 2".
        r.message = QStringLiteral("Linha 1\r\nLinha 2");
        r.column = QStringLiteral("X");
        r.questions = QStringList{QStringLiteral("Deseja mesmo?")};
        QCOMPARE(
            r.line(),
            QStringLiteral("empresa 4: Linha 1 Linha 2 [X] (pergunta respondida Não: \"Deseja mesmo?\")"));
    }
};

QTEST_MAIN(TestRecordCheck)
#include "test_recordcheck.moc"
