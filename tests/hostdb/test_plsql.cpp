// Anonymous blocks on the embedded host database: the block shapes the module runs, host procedures,
// the job queue, and the errors of what the subset does not cover.
#include "db/DatabaseError.h"
#include "hostdb/EmbeddedDatabase.h"
#include "support/ErrorOf.h"

#include <QTemporaryDir>
#include <QtTest>

using hostdb::Binds;
using hostdb::EmbeddedDatabase;

using pvtest::errorOf;

namespace {

// Written in lower case here, while jobProcedures expects LOG_USER to show the same name in
// capitals, so changing this name means changing that expectation too.
const QString kUser = QStringLiteral("bruno");
const QString kPassword = QStringLiteral("Bruno-Senha-456");
// This value is appended without quotes to SET ROLE ... IDENTIFIED BY, so it has to stay a single
// plain word. The user password is passed as an argument instead and may hold hyphens.
const QString kRolePassword = QStringLiteral("ROLEPASS7Q");

// A host database with companies 1–4 (their parameters rows) and a user session with the role on.
struct Fixture {
    // Members are initialised in declaration order and destroyed in reverse: path needs dir, owner
    // needs path, and both connections are closed before the temporary directory is removed. Keep
    // this order when adding members.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("host.db"));
    // The owner connection prepares users, rows and planned failures. The tests run their blocks
    // on db, the user's connection, so the two must not be swapped when a test checks what the
    // user can do.
    std::unique_ptr<EmbeddedDatabase> owner = EmbeddedDatabase::create(path);
    std::unique_ptr<EmbeddedDatabase> db;

    // The user and the role password must exist before the second connection logs in and switches
    // the role on, which is why db is opened last and not in its member initialiser.
    Fixture() {
        owner->createUser(kUser, kPassword);
        owner->setRolePassword(QStringLiteral("VORDA_USER"), kRolePassword);
        // Nothing calls begin() on owner, so these rows are already in place for the connection
        // opened below. The tests count on exactly four PARAMETROS rows whose other columns were
        // not given a value here.
        for (int company = 1; company <= 4; ++company) {
            owner->execute(
                QStringLiteral("INSERT INTO EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (:c, :r)"),
                {{QStringLiteral("c"), company},
                 {QStringLiteral("r"), QStringLiteral("Empresa %1").arg(company)}});
            owner->execute(QStringLiteral("INSERT INTO PARAMETROS (CODIGO_EMPRESA) VALUES (:c)"),
                           {{QStringLiteral("c"), company}});
        }
        db = EmbeddedDatabase::open(path, kUser, kPassword);
        db->execute(QStringLiteral("SET ROLE VORDA_USER IDENTIFIED BY ") + kRolePassword);
    }

    // Reads the first column of the first row through db, so it also sees changes that db has not
    // committed yet. The marker text keeps a missing row apart from a NULL when compared as a
    // string, but toInt() turns the marker into 0.
    QVariant single(const QString& sql, const Binds& binds = {}) const {
        auto cursor = db->query(sql, binds);
        return cursor->next() ? cursor->value(0) : QVariant(QStringLiteral("<no row>"));
    }

    // Both texts are filled in by one arg() call, so a percent sign inside the condition is not
    // taken for another placeholder. The count runs on db and includes its uncommitted work.
    int count(const QString& table, const QString& where = QStringLiteral("1 = 1")) const {
        return single(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).toInt();
    }
};

// Joins the parts with line breaks and keeps their trailing blanks, so the parser meets the same
// uneven layout that the block texts spell out.
QString lines(const QStringList& parts) {
    return parts.join(QLatin1Char('\n'));
}

// Shared by the tests that pass the job number as a bind. The blanks before the commas and after
// the semicolons are part of the input being tested.
const QString kCreateNotification = lines(
    {QStringLiteral("  BEGIN                                          "),
     QStringLiteral(
         "     VORDA.PKG_NOTIFICACAO.CRIAR_JOB_NOTIFICACAO(:job , :p_nextDate, :p_interval , :p_what); "),
     QStringLiteral("  END;    ")});

// The job entry must stay first, because jobProcedures erases the first bind to test a number
// written in the text. The interval is an expression stored as text, and p_what is itself a
// complete anonymous block, with its own semicolons and COMMIT, that must pass through as plain
// data.
Binds jobBinds(int job, const QDateTime& next) {
    return {{QStringLiteral("job"), double(job)},
            {QStringLiteral("p_nextDate"), next},
            {QStringLiteral("p_interval"), QStringLiteral("trunc(SYSDATE) + 1 +  0.25")},
            {QStringLiteral("p_what"),
             QStringLiteral(" begin      VORDA_VEN.PKG_PEDIDO.CANCELAR_PEDIDOS_PENDENTES;     COMMIT;        "
                            "end;             ")}};
}

} // namespace

// QtTest runs each private slot as a test, and a slot ending in _data supplies the rows for the
// test of the same name. Each test run builds its own Fixture, and so its own database file, so no
// test depends on the order or leftovers of another.
class TestPlsql : public QObject {
    Q_OBJECT

private slots:
    // A COMMIT inside a block ends the transaction the caller opened, not just the block's own
    // work. The company inserted before the block must therefore survive the later rollback
    // together with the updated text.
    void afterPostBlockCommitsTheOpenTransaction() {
        Fixture f;
        f.db->begin();
        f.db->execute(QStringLiteral("INSERT INTO VORDA_FIS.EMPRESA (CODIGO_EMPRESA) VALUES (9)"));
        // The quotes, line break, semicolon and BEGIN END would upset the block's parsing if the
        // bound value were ever pasted into the statement text. It has to come back unchanged.
        const QString text = QStringLiteral("Linha 1 com 'aspas'\nLinha 2; BEGIN END;");
        f.db->execute(
            lines({QStringLiteral("begin   "),
                   QStringLiteral("  UPDATE VORDA_VEN.PARAMETROS                          "),
                   QStringLiteral("  SET DADOS_ADICIONAIS_DANFE = :DADOS_ADICIONAIS_DANFE "),
                   QStringLiteral("  WHERE  CODIGO_EMPRESA = :CODIGO_EMPRESA        ;     "),
                   QStringLiteral("commit;                                                "),
                   QStringLiteral("end ;                                                  ")}),
            {{QStringLiteral("DADOS_ADICIONAIS_DANFE"), text}, {QStringLiteral("CODIGO_EMPRESA"), 2.0}});
        QVERIFY(!f.db->inTransaction());
        f.db->rollback(); // nothing left to undo
        // A second connection sees only committed data, so reading the text here proves the
        // commit; reading it through f.db would not. It needs its own SET ROLE, since the role is
        // switched on per session.
        auto other = EmbeddedDatabase::open(f.path, kUser, kPassword);
        other->execute(QStringLiteral("SET ROLE VORDA_USER IDENTIFIED BY ") + kRolePassword);
        auto cursor = other->query(
            QStringLiteral("SELECT DADOS_ADICIONAIS_DANFE FROM PARAMETROS WHERE CODIGO_EMPRESA = 2"));
        QVERIFY(cursor->next());
        QCOMPARE(cursor->toText(0), text);
        // The row went in as VORDA_FIS.EMPRESA and is counted as plain EMPRESA, so both spellings
        // must reach the same table.
        QCOMPARE(f.count(QStringLiteral("EMPRESA"), QStringLiteral("CODIGO_EMPRESA = 9")), 1);
        // Exactly one row carries the text, which shows that the bound company number limited the
        // update to company 2.
        QCOMPARE(f.count(QStringLiteral("PARAMETROS"), QStringLiteral("DADOS_ADICIONAIS_DANFE IS NOT NULL")),
                 1);
    }

    // Each row names the columns spliced into one block text. The same names double as bind names,
    // so their mixed case also runs through bind lookup.
    void propagationBlocks_data() {
        QTest::addColumn<QString>("switchColumn");
        QTest::addColumn<QString>("hourColumn");
        QTest::addColumn<QString>("jobColumn"); // empty: the block sets the hour only
        QTest::newRow("notificacao") << "notificar_titulo_vencendo"
                                     << "hora_notificacao_lembrete_tit"
                                     << "";
        QTest::newRow("cancelamento") << "CANCELAR_AUT_PEDIDOS"
                                      << "HR_EXECUCAO_JOB_CANCEL_PEDIDO"
                                      << "numero_job_cancel_pedido";
        QTest::newRow("pontualidade") << "ATIVA_POLITICA_PONTUALIDADE"
                                      << "HR_EXECUCAO_JOB_PONTUALIDADE"
                                      << "NUMERO_JOB_PONTUALIDADE";
        QTest::newRow("inatividade") << "PROCESSA_BLOQUEIO_INATIVIDADE"
                                     << "HORA_BLOQUEIO_INATIVIDADE"
                                     << "NUMERO_JOB_INATIVIDADE";
        QTest::newRow("inadimplencia") << "PROCESSA_BLOQUEIO_AUTOMATICO"
                                       << "HORA_BLOQUEIO_INADIMPLENCIA"
                                       << "NUMERO_JOB_INADIMPLENCIA";
        QTest::newRow("maior acumulo") << "PROCESSA_MAIOR_ACUMULO"
                                       << "HR_EXECUCAO_MAIOR_ACUMULO"
                                       << "NUMERO_JOB_MAIOR_ACUMULO";
    }

    // Builds a cursor loop that copies the saved company's hour, and where there is one its job
    // number, to the other companies with the routine switched on. It then checks all four rows
    // for what changed and what did not.
    void propagationBlocks() {
        QFETCH(QString, switchColumn);
        QFETCH(QString, hourColumn);
        QFETCH(QString, jobColumn);
        Fixture f;
        // Companies 2 and 3 have the routine on, 4 has it off; 1 is the company being saved.
        f.owner->execute(
            QStringLiteral("UPDATE PARAMETROS SET %1 = CASE WHEN CODIGO_EMPRESA IN (1, 2, 3) THEN 1 "
                           "ELSE 0 END, %2 = 0.5")
                .arg(switchColumn, hourColumn));
        // Each %1 appears twice in its line, so column and bind get the same name, as in "set X =
        // :X". With a job column the first line ends in a comma, because the SET list goes on in
        // the second.
        QStringList set;
        if (jobColumn.isEmpty()) {
            set << QStringLiteral("       set %1 = :%1").arg(hourColumn);
        } else {
            set << QStringLiteral("       set %1 = :%1 ,").arg(hourColumn)
                << QStringLiteral("           %1      = :%1").arg(jobColumn);
        }
        const QString block = lines(
            QStringList{QStringLiteral("begin  "), QStringLiteral("  for reg in (select codigo_empresa "),
                        QStringLiteral("                from vorda_ven.parametros p "),
                        QStringLiteral("              where p.codigo_empresa  <> :codigo_empresa "),
                        QStringLiteral("               and p.%1 = 1) loop").arg(switchColumn),
                        QStringLiteral("    "), QStringLiteral("    update vorda_ven.parametros")}
            << set
            << QStringList{QStringLiteral("     where codigo_empresa = reg.codigo_empresa ;             "),
                           QStringLiteral("  "), QStringLiteral("  end loop ;               "), QString(),
                           QString(), QStringLiteral("end; ")});
        // codigo_empresa is bound for the loop's query, while the hour and job binds are used by
        // the UPDATE inside the loop. One bind list has to serve both statements, on every pass.
        Binds binds{{QStringLiteral("codigo_empresa"), 1.0}, {hourColumn, 0.25}};
        if (!jobColumn.isEmpty())
            binds.emplace_back(jobColumn, 77.0);
        f.db->begin();
        f.db->execute(block, binds);
        QVERIFY(f.db->inTransaction()); // no commit of its own
        f.db->commit();

        // Without a job column a literal NULL takes its place, so the result keeps three columns
        // and the loop below can read index 2 in both cases.
        auto cursor =
            f.db->query(QStringLiteral("SELECT CODIGO_EMPRESA, %1, %2 FROM PARAMETROS ORDER BY 1")
                            .arg(hourColumn, jobColumn.isEmpty() ? QStringLiteral("NULL") : jobColumn));
        // Expected values for companies 1 to 4 in order. Company 1 is left out by the <> condition
        // and company 4 by its switch being 0, so both keep 0.5; companies 2 and 3 take 0.25 and
        // job 77. A job number never set is expected to read as 0.
        const QList<double> hours{0.5, 0.25, 0.25, 0.5};
        const QList<int> jobs{0, 77, 77, 0};
        for (int i = 0; i < 4; ++i) {
            QVERIFY(cursor->next());
            QCOMPARE(cursor->toDouble(1), hours[i]);
            QCOMPARE(int(cursor->toInt64(2)), jobColumn.isEmpty() ? 0 : jobs[i]);
        }
    }

    // The check query runs once after the block and once after a rollback. A block with its own
    // COMMIT must give the same number twice; one without must fall back to the starting count.
    void moreBlockShapes_data() {
        QTest::addColumn<QString>("block");
        QTest::addColumn<bool>("commits");
        QTest::addColumn<QString>("check");
        QTest::addColumn<int>("afterBlock");
        QTest::addColumn<int>("afterRollback");
        // No other company has INTEGRA_SAFE_TRACE = 1, so NOT EXISTS holds and both active clients
        // are switched off: the count goes from 2 to 0, and the rollback brings back 2.
        QTest::newRow("update with not exists")
            << lines({QStringLiteral("BEGIN"), QStringLiteral("  UPDATE VORDA_FIN.CLIENTE "),
                      QStringLiteral("     SET ATIVO_SAFE_TRACE = 0 "),
                      QStringLiteral("   WHERE ATIVO_SAFE_TRACE = 1 "),
                      QStringLiteral("     AND NOT EXISTS (SELECT 1 "),
                      QStringLiteral("                     FROM VORDA_VEN.PARAMETROS "),
                      QStringLiteral("                    WHERE CODIGO_EMPRESA <> :CODIGO_EMPRESA "),
                      QStringLiteral("                      AND INTEGRA_SAFE_TRACE = 1); "),
                      QStringLiteral("END;")})
            << false << QStringLiteral("SELECT COUNT(*) FROM CLIENTE WHERE ATIVO_SAFE_TRACE = 1") << 0 << 2;
        // Client 3 starts inactive and is bound to 1, so the active clients go from 2 to 3 and
        // stay there after the rollback.
        QTest::newRow("update and commit")
            << lines({QStringLiteral("BEGIN"),
                      QStringLiteral(
                          "  UPDATE VORDA_FIN.CLIENTE SET ATIVO_SAFE_TRACE = :ATIVO_SAFE_TRACE WHERE "
                          "CODIGO_CLIENTE = :CODIGO_CLIENTE;"),
                      QStringLiteral("  COMMIT;"), QStringLiteral("END;")})
            << true << QStringLiteral("SELECT COUNT(*) FROM CLIENTE WHERE ATIVO_SAFE_TRACE = 1") << 3 << 3;
        // Of companies 1 to 4, the conditions <> 1 and < 4 leave 2 and 3, hence two rows. Counting
        // distinct ids shows that NEXTVAL moves on for each selected row, and the IS NULL filter
        // shows that decode turned the bound 0 into NULL. That bind is used twice in the text but
        // supplied once.
        QTest::newRow("insert select with a sequence")
            << lines({QStringLiteral("BEGIN"),
                      QStringLiteral(
                          "  INSERT INTO VORDA_VEN.PARAMETROS_DT_ENTREGA_PED (ID_PARAMETROS_DT_ENTREGA_PED, "
                          "CODIGO_EMPRESA, DIA_SEMANA, SEQUENCIAL_REGIAO_VENDA)"),
                      QStringLiteral(
                          "  SELECT VORDA_VEN.SQ_PARAMETROS_DT_ENTREGA_PED.NEXTVAL, CODIGO_EMPRESA, 1, "
                          "decode(:SEQUENCIAL_REGIAO_VENDA, 0 , null ,:SEQUENCIAL_REGIAO_VENDA )"),
                      QStringLiteral(
                          "    FROM VORDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA <> :CODIGO_EMPRESA AND "
                          "CODIGO_EMPRESA < 4;"),
                      QStringLiteral("  COMMIT;"), QStringLiteral("END;")})
            << true
            << QStringLiteral(
                   "SELECT COUNT(DISTINCT ID_PARAMETROS_DT_ENTREGA_PED) FROM PARAMETROS_DT_ENTREGA_PED "
                   "WHERE SEQUENCIAL_REGIAO_VENDA IS NULL")
            << 2 << 2;
    }

    void moreBlockShapes() {
        QFETCH(QString, block);
        QFETCH(bool, commits);
        QFETCH(QString, check);
        QFETCH(int, afterBlock);
        QFETCH(int, afterRollback);
        Fixture f;
        f.owner->execute(
            QStringLiteral("INSERT INTO CLIENTE (CODIGO_CLIENTE, ATIVO_SAFE_TRACE) VALUES (1, 1), (2, 1), "
                           "(3, 0)"));
        f.db->begin();
        // One bind list serves all the blocks, though none uses every name; the first needs only
        // CODIGO_EMPRESA. The database must therefore accept binds that the block does not
        // mention.
        f.db->execute(block, {{QStringLiteral("CODIGO_EMPRESA"), 1.0},
                              {QStringLiteral("ATIVO_SAFE_TRACE"), 1},
                              {QStringLiteral("CODIGO_CLIENTE"), 3.0},
                              {QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), 0.0}});
        QCOMPARE(f.db->inTransaction(), !commits);
        QCOMPARE(f.single(check).toInt(), afterBlock);
        // Also called when the block has already committed and no transaction is open, so
        // rollback() must then do nothing.
        f.db->rollback();
        QCOMPARE(f.single(check).toInt(), afterRollback);
    }

    // Loop records must be usable as procedure arguments, inside a nested loop's query and in an
    // UPDATE, whatever their case. For company 3 the inner UPDATE joins the outer record's
    // "Empresa 3" and the inner record's aliased column 3 into "Empresa 3-3".
    void loopRowsReachCallsAndNestedStatements() {
        Fixture f;
        f.db->execute(
            QStringLiteral("BEGIN\n"
                           "  FOR e IN (SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM EMPRESA ORDER BY 1) LOOP\n"
                           "    VORDA.PKG_VORDA.SET_EMPRESA(e.codigo_empresa);\n"
                           "    FOR p IN (SELECT CODIGO_EMPRESA AS C FROM PARAMETROS WHERE CODIGO_EMPRESA = "
                           "E.CODIGO_EMPRESA) LOOP\n"
                           "      UPDATE PARAMETROS SET DADOS_ADICIONAIS_DANFE = e.razao_social || '-' || "
                           "p.c WHERE CODIGO_EMPRESA = p.c;\n"
                           "    END LOOP;\n"
                           "  END LOOP;\n"
                           "END;"));
        // SET_EMPRESA runs on each pass in ascending order, so the session keeps the company of
        // the last row, 4.
        QCOMPARE(f.db->session().company, 4.0);
        QCOMPARE(
            f.single(QStringLiteral("SELECT DADOS_ADICIONAIS_DANFE FROM PARAMETROS WHERE CODIGO_EMPRESA = 3"))
                .toString(),
            QStringLiteral("Empresa 3-3"));
        // 'e.codigo_empresa' inside a literal is text, not a column
        f.db->execute(
            QStringLiteral("BEGIN FOR e IN (SELECT 1 AS X FROM DUAL) LOOP UPDATE PARAMETROS SET "
                           "DADOS_ADICIONAIS_DANFE = 'e.x' WHERE CODIGO_EMPRESA = e.x; END LOOP; END;"));
        QCOMPARE(
            f.single(QStringLiteral("SELECT DADOS_ADICIONAIS_DANFE FROM PARAMETROS WHERE CODIGO_EMPRESA = 1"))
                .toString(),
            QStringLiteral("e.x"));
        // A field that the loop's query does not select must be reported as an undeclared
        // component, with its name in capitals, even though the reference sits inside an SQL
        // statement.
        QCOMPARE(errorOf([&] {
                     f.db->execute(
                         QStringLiteral("BEGIN FOR r IN (SELECT 1 AS X FROM DUAL) LOOP "
                                        "UPDATE PARAMETROS SET INTEGRA_SAFE_TRACE = r.y; END LOOP; END;"));
                 }),
                 QStringLiteral("PLS-00302: component 'Y' must be declared"));
    }

    // Follows one job through creation, a rejected duplicate and removal, reading DBA_JOBS in
    // between.
    void jobProcedures() {
        Fixture f;
        const QDateTime next(QDate(2026, 3, 6), QTime(6, 0));
        Binds binds = jobBinds(0, next);
        binds.erase(binds.begin()); // the number is written in the text
        f.db->execute(
            lines({QStringLiteral("  BEGIN                                          "),
                   QStringLiteral("     VORDA.PKG_NOTIFICACAO.CRIAR_JOB_NOTIFICACAO(200001 , :p_nextDate, "
                                  ":p_interval , :p_what); "),
                   QStringLiteral("  END;    ")}),
            binds);
        // NEXT_DATE comes back as a day number and must convert to the exact time bound. LOG_USER
        // is the session's user, while SCHEMA_USER is the schema in the called procedure's name.
        // LAST_DATE is NULL for the newly created job.
        auto job = f.db->query(
            QStringLiteral("SELECT JOB, NEXT_DATE, INTERVAL, WHAT, LOG_USER, SCHEMA_USER, LAST_DATE "
                           "FROM DBA_JOBS"));
        QVERIFY(job->next());
        QCOMPARE(job->toInt64(0), 200001);
        QCOMPARE(hostdb::fromDayNumber(job->toDouble(1)), next);
        QCOMPARE(job->toText(2), QStringLiteral("trunc(SYSDATE) + 1 +  0.25"));
        QVERIFY(job->toText(3).contains(QStringLiteral("CANCELAR_PEDIDOS_PENDENTES")));
        QCOMPARE(job->toText(4), QStringLiteral("BRUNO"));
        QCOMPARE(job->toText(5), QStringLiteral("VORDA"));
        QVERIFY(job->value(6).isNull());
        QVERIFY(!job->next());
        // Releases the cursor on DBA_JOBS before the statements below write to the job queue
        // again.
        job.reset();

        // The literal call above already took number 200001, so creating it again through a bind
        // must hit the same unique constraint.
        QCOMPARE(errorOf([&] { f.db->execute(kCreateNotification, jobBinds(200001, next)); }),
                 QStringLiteral("ORA-00001: unique constraint (SYS.I_JOB_JOB) violated"));

        f.db->execute(lines({QStringLiteral("BEGIN                                         "),
                             QStringLiteral("  VORDA.PKG_NOTIFICACAO.DROP_JOB_NOTIFICACAO(200001); "),
                             QStringLiteral("END;     ")}));
        QCOMPARE(f.count(QStringLiteral("DBA_JOBS")), 0);
        // The bound double 31.0 has to appear as plain 31 in the message, with no decimals.
        QCOMPARE(errorOf([&] {
                     f.db->execute(
                         lines({QStringLiteral("BEGIN                                         "),
                                QStringLiteral("  VORDA.PKG_NOTIFICACAO.DROP_JOB_NOTIFICACAO(:JOB); "),
                                QStringLiteral("END;     ")}),
                         {{QStringLiteral("JOB"), 31.0}});
                 }),
                 QStringLiteral("ORA-23421: job number 31 is not a job in the job queue"));
    }

    // Creating and dropping jobs is ordinary transactional work: neither procedure commits by
    // itself, so the caller's rollback undoes either one.
    void jobsFollowTheCallersTransaction() {
        Fixture f;
        const QDateTime next(QDate(2026, 3, 6), QTime(14, 30));
        f.db->begin();
        f.db->execute(kCreateNotification, jobBinds(5, next));
        f.db->execute(lines({QStringLiteral("  BEGIN                                          "),
                             QStringLiteral(
                                 "     VORDA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CRIAR_JOB_MAIOR_EXPOSICAO(:job , "
                                 ":p_nextDate, :p_interval , :p_what); "),
                             QStringLiteral("  END;    ")}),
                      jobBinds(6, next));
        QVERIFY(f.db->inTransaction());
        QCOMPARE(f.count(QStringLiteral("DBA_JOBS")), 2);
        // The second job was created through a VORDA_FIN package, so that schema is recorded for
        // it, unlike the VORDA job in jobProcedures.
        QCOMPARE(f.single(QStringLiteral("SELECT SCHEMA_USER FROM DBA_JOBS WHERE JOB = 6")).toString(),
                 QStringLiteral("VORDA_FIN"));
        f.db->rollback();
        QCOMPARE(f.count(QStringLiteral("DBA_JOBS")), 0);

        f.db->begin();
        f.db->execute(kCreateNotification, jobBinds(7, next));
        f.db->commit();
        f.db->begin();
        f.db->execute(
            lines({QStringLiteral("BEGIN                                         "),
                   QStringLiteral("  VORDA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.DROP_JOB_MAIOR_EXPOSICAO(7); "),
                   QStringLiteral("END;     ")}));
        // The drop shows at once inside the transaction, but the rollback restores job 7, because
        // its creation was committed beforehand.
        QCOMPARE(f.count(QStringLiteral("DBA_JOBS")), 0);
        f.db->rollback();
        QCOMPARE(f.count(QStringLiteral("DBA_JOBS"), QStringLiteral("JOB = 7")), 1);
    }

    // These procedures leave a row in HOSTDB_CALL_LOG with their full name and argument list, so
    // the test can check how each kind of bound value arrives.
    void recordingProcedures() {
        Fixture f;
        f.db->begin();
        f.db->execute(
            QStringLiteral("BEGIN VORDA_VEN.PKG_ALCADA_LIMITE_CREDITO.COPIAR_REGRAS_ANALISE_CREDITO("
                           ":P_CODIGO_EMPRESA,:P_ALCADA_APROVAR_AVFINANCEIRA,:P_APROVAR_DESBLOQUEIO_INATIVOS,"
                           ":P_APROVAR_DESBLOQ_INADIMPLENTE); COMMIT; END;"),
            {{QStringLiteral("P_CODIGO_EMPRESA"), 1.0},
             {QStringLiteral("P_ALCADA_APROVAR_AVFINANCEIRA"), QStringLiteral("S")},
             {QStringLiteral("P_APROVAR_DESBLOQUEIO_INATIVOS"), 0},
             {QStringLiteral("P_APROVAR_DESBLOQ_INADIMPLENTE"), QString()}});
        QVERIFY(!f.db->inTransaction());
        f.db->execute(
            QStringLiteral(" BEGIN VORDA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_ACUMULO_CLIENTE(:CLIENTE, "
                           ":DATA_INICIO, :DATA_FIM);\n  COMMIT; end;"),
            {{QStringLiteral("CLIENTE"), 0.0},
             {QStringLiteral("DATA_INICIO"), QDateTime(QDate(2026, 1, 1), QTime(0, 0))},
             {QStringLiteral("DATA_FIM"), QDateTime(QDate(2026, 1, 31), QTime(12, 0))}});
        f.db->execute(
            QStringLiteral(" BEGIN VORDA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_MAIOR_EXPOSICAO(:CLIENTE, "
                           ":DATA_BASE);\n  COMMIT; end;"),
            {{QStringLiteral("CLIENTE"), 15.0}, {QStringLiteral("DATA_BASE"), QDate(2026, 2, 1)}});
        auto log =
            f.db->query(QStringLiteral("SELECT PROCEDURE_NAME, ARGUMENTS, CALLED_AT FROM HOSTDB_CALL_LOG "
                                       "ORDER BY ID"));
        QVERIFY(log->next());
        QCOMPARE(log->toText(0),
                 QStringLiteral("VORDA_VEN.PKG_ALCADA_LIMITE_CREDITO.COPIAR_REGRAS_ANALISE_CREDITO"));
        // Numbers lose their decimals, text gets single quotes, and the null string bound last is
        // written as NULL.
        QCOMPARE(log->toText(1), QStringLiteral("1, 'S', 0, NULL"));
        // CALLED_AT is a day number too. The loose bound only shows that a recent date was stored;
        // by the values below, 40000 lies some sixteen years before 2026.
        QVERIFY(log->toDouble(2) > 40000);
        QVERIFY(log->next());
        QCOMPARE(log->toText(0),
                 QStringLiteral("VORDA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_ACUMULO_CLIENTE"));
        // Dates are logged as day numbers with the time as a fraction: 1 January 2026 is 46023,
        // and noon on 31 January is 30.5 days later, 46053.5. A QDate without a time gives a whole
        // number, so 1 February is 46054.
        QCOMPARE(log->toText(1), QStringLiteral("0, 46023, 46053.5"));
        QVERIFY(log->next());
        QCOMPARE(log->toText(1), QStringLiteral("15, 46054"));
        QVERIFY(!log->next());
    }

    void jobBodyRunsAsABlock() {
        // The largest-exposure job body: lower-case names, blanks before ';', expressions as arguments.
        Fixture f;
        f.db->execute(
            QStringLiteral(" begin         vorda.set_nls_parameters;     vorda.pkg_vorda.Set_Empresa(12 ) ;  "
                           "    vorda_fin.pkg_cliente_acumulo_debito.calcula_maior_exposicao(0, SYSDATE-1); "
                           "    COMMIT;  end;      "));
        QVERIFY(f.db->session().nlsSet);
        // The fixture has companies 1 to 4 only, yet 12 is accepted: SET_EMPRESA is expected to
        // set the session value without needing a matching row.
        QCOMPARE(f.db->session().company, 12.0);
        auto log = f.db->query(QStringLiteral("SELECT ARGUMENTS FROM HOSTDB_CALL_LOG"));
        QVERIFY(log->next());
        // Splitting on comma and blank works because both arguments are numbers; a text argument
        // could contain the separator.
        const QStringList args = log->toText(0).split(QStringLiteral(", "));
        QCOMPARE(args.size(), 2);
        QCOMPARE(args[0], QStringLiteral("0"));
        // SYSDATE-1 must be evaluated before the call, so the log holds a day number and not the
        // expression. The five-second margin covers the time between the call and this check.
        const QDateTime yesterday = hostdb::fromDayNumber(args[1].toDouble());
        QVERIFY(qAbs(yesterday.secsTo(QDateTime::currentDateTime().addDays(-1))) < 5);
    }

    // A row in HOSTDB_FAIL_PROCEDURE makes the named procedure fail with the given message. The
    // failure must undo the block's own update while keeping what the caller did earlier in the
    // same transaction.
    void failingProcedureUndoesTheBlockOnly() {
        Fixture f;
        f.owner->execute(
            QStringLiteral("INSERT INTO HOSTDB_FAIL_PROCEDURE (PROCEDURE_NAME, MESSAGE) VALUES "
                           "('VORDA_VEN.PKG_ALCADA_LIMITE_CREDITO.COPIAR_REGRAS_ANALISE_CREDITO', "
                           "'ORA-20001: Não foi possível copiar as regras')"));
        f.db->begin();
        f.db->execute(
            QStringLiteral("UPDATE PARAMETROS SET INTEGRA_SAFE_TRACE = 1 WHERE CODIGO_EMPRESA = 1"));
        const QString message = errorOf([&] {
            f.db->execute(QStringLiteral(
                "BEGIN\n"
                "  UPDATE PARAMETROS SET INTEGRA_SAFE_TRACE = 1 WHERE CODIGO_EMPRESA = 2;\n"
                "  VORDA_VEN.PKG_ALCADA_LIMITE_CREDITO.COPIAR_REGRAS_ANALISE_CREDITO(1, 0, 0, 0);\n"
                "  COMMIT;\n"
                "END;"));
        });
        QCOMPARE(message, QStringLiteral("ORA-20001: Não foi possível copiar as regras"));
        QVERIFY(f.db->inTransaction()); // the caller's transaction goes on, without the block's work
        // Only company 1, updated before the block, still has the flag. A count of 2 would mean
        // the block's update to company 2 had survived.
        QCOMPARE(f.count(QStringLiteral("PARAMETROS"), QStringLiteral("INTEGRA_SAFE_TRACE = 1")), 1);
        f.db->commit();
        // Checked after the caller's commit, so the failed call must have left no log entry
        // behind.
        QCOMPARE(f.count(QStringLiteral("HOSTDB_CALL_LOG")), 0);
    }

    // With no transaction open, a block takes effect completely or not at all. The unknown
    // procedure comes after an update of all four rows, so the count of 0 shows that this update
    // was undone.
    void blockOutsideATransactionIsAtomic() {
        Fixture f;
        QVERIFY(!errorOf([&] {
                     f.db->execute(QStringLiteral("BEGIN UPDATE PARAMETROS SET INTEGRA_SAFE_TRACE = 1; "
                                                  "VORDA.PKG_VORDA.NAO_EXISTE; END;"));
                 }).isEmpty());
        QVERIFY(!f.db->inTransaction());
        QCOMPARE(f.count(QStringLiteral("PARAMETROS"), QStringLiteral("INTEGRA_SAFE_TRACE = 1")), 0);
        // No COMMIT in the text and no begin() by the caller: the block must still finish without
        // an open transaction, and its update of all four rows must hold.
        f.db->execute(QStringLiteral("begin update parametros set integra_safe_trace = 1; null; end;"));
        QVERIFY(!f.db->inTransaction());
        QCOMPARE(f.count(QStringLiteral("PARAMETROS"), QStringLiteral("INTEGRA_SAFE_TRACE = 1")), 4);
    }

    // Each expected text is compared in full. An unknown procedure is named with its whole path in
    // capitals, a wrong argument count gives only the procedure's last name part, and a missing
    // bind is shown in capitals with its colon.
    void procedureErrors_data() {
        QTest::addColumn<QString>("block");
        QTest::addColumn<QString>("expected");
        QTest::newRow("unknown") << QStringLiteral("BEGIN vorda.pkg_x.Nao_Existe(1); END;")
                                 << QStringLiteral(
                                        "PLS-00201: identifier 'VORDA.PKG_X.NAO_EXISTE' must be declared");
        QTest::newRow("argument count")
            << QStringLiteral("BEGIN VORDA.PKG_VORDA.SET_EMPRESA(1, 2); END;")
            << QStringLiteral("PLS-00306: wrong number or types of arguments in call to "
                              "'SET_EMPRESA'");
        QTest::newRow("not a number")
            << QStringLiteral("BEGIN VORDA.PKG_VORDA.SET_EMPRESA('doze'); END;")
            << QStringLiteral("ORA-06502: PL/SQL: numeric or value error: character to "
                              "number conversion error");
        QTest::newRow("unbound argument")
            << QStringLiteral("BEGIN VORDA.PKG_VORDA.SET_EMPRESA(:empresa); END;")
            << QStringLiteral("ORA-01008: not all variables bound (:EMPRESA)");
    }

    void procedureErrors() {
        QFETCH(QString, block);
        QFETCH(QString, expected);
        Fixture f;
        QCOMPARE(errorOf([&] { f.db->execute(block); }), expected);
    }

    // The second column is the word the error must mention, so that whoever meets the message can
    // find the construct that was refused.
    void unsupportedConstructs_data() {
        QTest::addColumn<QString>("block");
        QTest::addColumn<QString>("named");
        QTest::newRow("declare") << QStringLiteral("DECLARE x NUMBER; BEGIN NULL; END;")
                                 << QStringLiteral("DECLARE");
        QTest::newRow("if") << QStringLiteral("BEGIN IF 1 = 1 THEN NULL; END IF; END;")
                            << QStringLiteral("IF");
        QTest::newRow("assignment") << QStringLiteral("BEGIN x := 1; END;") << QStringLiteral(":=");
        QTest::newRow("execute immediate")
            << QStringLiteral("BEGIN EXECUTE IMMEDIATE 'DELETE FROM DUAL'; END;")
            << QStringLiteral("EXECUTE");
        QTest::newRow("exception") << QStringLiteral("BEGIN NULL; EXCEPTION WHEN OTHERS THEN NULL; END;")
                                   << QStringLiteral("EXCEPTION");
        QTest::newRow("nested block")
            << QStringLiteral("BEGIN BEGIN NULL; END; END;") << QStringLiteral("BEGIN");
        QTest::newRow("select into") << QStringLiteral("BEGIN SELECT 1 INTO x FROM DUAL; END;")
                                     << QStringLiteral("SELECT");
        QTest::newRow("explicit cursor loop")
            << QStringLiteral("BEGIN FOR r IN c LOOP NULL; END LOOP; END;") << QStringLiteral("FOR");
        // The UPDATE itself is valid and stands before the point where END is missing, so this row
        // also checks that no partly read block leaves its changes behind.
        QTest::newRow("missing end") << QStringLiteral("BEGIN UPDATE PARAMETROS SET INTEGRA_SAFE_TRACE = 1;")
                                     << QStringLiteral("END");
        // The trailing DELETE must not run; the row count at the end of the test would drop from 4
        // to 0 if it did.
        QTest::newRow("text after end")
            << QStringLiteral("BEGIN NULL; END; DELETE FROM PARAMETROS;") << QStringLiteral("DELETE");
    }

    void unsupportedConstructs() {
        QFETCH(QString, block);
        QFETCH(QString, named);
        Fixture f;
        const QString message = errorOf([&] { f.db->execute(block); });
        QVERIFY2(message.startsWith(QStringLiteral("Bloco PL/SQL não suportado")), qPrintable(message));
        QVERIFY2(message.contains(named), qPrintable(message));
        // The fixture never sets this column, so a single non-NULL value would show that part of a
        // refused block had taken effect.
        QCOMPARE(f.count(QStringLiteral("PARAMETROS"), QStringLiteral("INTEGRA_SAFE_TRACE IS NOT NULL")), 0);
        QCOMPARE(f.count(QStringLiteral("PARAMETROS")), 4);
    }
};

// Provides a main() with a QCoreApplication and no GUI. The moc output has to be included after
// it, because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestPlsql)
#include "test_plsql.moc"
