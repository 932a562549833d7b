// Bounds of the embedded host database: no statement runs, takes memory or fills the disk without
// bound; it ends with Oracle's error and its transaction's work is undone.
#include "db/DatabaseError.h"
#include "hostdb/EmbeddedDatabase.h"
#include "support/ErrorOf.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/resource.h>

using hostdb::EmbeddedDatabase;
using pvtest::errorOf;

namespace {

const QString kUser = QStringLiteral("ana");
const QString kPassword = QStringLiteral("Senha-Forte-123");
const QString kRolePassword = QStringLiteral("ROLE9PASSWORD8XYZ");
constexpr int kLimitMs = 700;

// 1,500 rows of 1,000 characters (and a one-row table a loop writes to), and a user session whose
// calls may run kLimitMs.
struct Fixture {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("host.db"));
    std::unique_ptr<EmbeddedDatabase> owner = EmbeddedDatabase::create(path);

    Fixture() {
        owner->createUser(kUser, kPassword);
        owner->setRolePassword(QStringLiteral("VORDA_USER"), kRolePassword);
        owner->execute(
            QStringLiteral("CREATE TABLE T_LINHAS (ID NUMBER(10,0) PRIMARY KEY, TEXTO VARCHAR2(1000))"));
        owner->execute(
            QStringLiteral("CREATE TABLE T_CONTADOR (ID NUMBER(10,0) PRIMARY KEY, VALOR NUMBER(15,0))"));
        owner->execute(QStringLiteral("INSERT INTO T_CONTADOR (ID, VALOR) VALUES (1, 0)"));
        const QString text(1000, QLatin1Char('x'));
        owner->begin();
        for (int i = 1; i <= 1500; ++i)
            owner->execute(QStringLiteral("INSERT INTO T_LINHAS (ID, TEXTO) VALUES (:ID, :TEXTO)"),
                           {{QStringLiteral("ID"), i}, {QStringLiteral("TEXTO"), text}});
        owner->commit();
    }

    std::unique_ptr<EmbeddedDatabase> userSession() {
        auto db = EmbeddedDatabase::open(path, kUser, kPassword);
        db->execute(QStringLiteral("SET ROLE VORDA_USER IDENTIFIED BY ") + kRolePassword);
        db->setStatementTimeLimit(kLimitMs);
        return db;
    }
};

qint64 peakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

class TestLimits : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { EmbeddedDatabase::setMemoryLimit(96LL * 1024 * 1024); }

    // Each ran past 30 s, grew to 0.7 GB or wrote 76 GB of temporary files before the bounds.
    void runawayStatementsEndWithinTheirBounds_data() {
        QTest::addColumn<QString>("sql");
        QTest::newRow("recursive count") << QStringLiteral(
            "WITH R(N) AS (SELECT 1 FROM DUAL UNION ALL SELECT N + 1 FROM R WHERE N < 100000000) "
            "SELECT COUNT(*) FROM R");
        QTest::newRow("sorted cross join of long rows")
            << QStringLiteral("SELECT A.TEXTO || B.TEXTO T FROM T_LINHAS A, T_LINHAS B ORDER BY 1 DESC");
        QTest::newRow("group by over a three-way cross join")
            << QStringLiteral("SELECT A.ID, B.TEXTO, COUNT(*) FROM T_LINHAS A, T_LINHAS B, T_LINHAS C "
                              "GROUP BY A.ID, B.TEXTO");
        QTest::newRow("recursive with, sorted") << QStringLiteral(
            "WITH R(N) AS (SELECT 1 FROM DUAL UNION ALL SELECT N + 1 FROM R WHERE N < 100000000) "
            "SELECT N FROM R ORDER BY N DESC");
        QTest::newRow("loop over a cross join")
            << QStringLiteral("BEGIN FOR L IN (SELECT A.ID FROM T_LINHAS A, T_LINHAS B, T_LINHAS C) LOOP "
                              "UPDATE T_CONTADOR SET VALOR = VALOR + 1 WHERE ID = 1; END LOOP; END;");
    }
    void runawayStatementsEndWithinTheirBounds() {
        QFETCH(QString, sql);
        Fixture f;
        auto db = f.userSession();
        const QStringList before = QDir(f.dir.path()).entryList(QDir::Files);
        const qint64 peakBefore = peakResidentKb();
        QElapsedTimer timer;
        timer.start();
        const QString error = errorOf([&] {
            auto cursor = db->query(sql);
            while (cursor->next()) {
            }
        });
        const qint64 elapsed = timer.elapsed();
        QVERIFY2(error.startsWith(QLatin1String("ORA-02393")) || error.startsWith(QLatin1String("ORA-04030")),
                 qPrintable(error));
        QVERIFY2(elapsed < kLimitMs + 2000, qPrintable(QString::number(elapsed)));
        // The engine's memory is bounded by its limit, whatever the statement asks for.
        QVERIFY2(peakResidentKb() - peakBefore < 200 * 1024, qPrintable(QString::number(peakResidentKb())));
        // Nothing spilled to temporary files next to the database.
        QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files), before);
        // The loop's updates were undone with it; the session goes on.
        QCOMPARE(db->query(QStringLiteral("SELECT VALOR FROM T_CONTADOR"))->toInt64(0), 0);
        QVERIFY(!db->inTransaction());
    }

    // A statement ended by the limit inside the caller's transaction leaves nothing of it behind, and a
    // query fetched row by row is bounded as a whole, not per fetch.
    void theLimitCoversTheTransactionAndEveryFetch() {
        Fixture f;
        auto db = f.userSession();
        db->begin();
        db->execute(QStringLiteral("UPDATE T_CONTADOR SET VALOR = 5 WHERE ID = 1"));
        const QString error = errorOf([&] {
            db->execute(QStringLiteral("UPDATE T_CONTADOR SET VALOR = (SELECT COUNT(*) FROM T_LINHAS A, "
                                       "T_LINHAS B, T_LINHAS C) WHERE ID = 1"));
        });
        QVERIFY2(error.startsWith(QLatin1String("ORA-02393")), qPrintable(error));
        db->rollback();
        QCOMPARE(db->query(QStringLiteral("SELECT VALOR FROM T_CONTADOR"))->toInt64(0), 0);

        QElapsedTimer timer;
        timer.start();
        const QString fetching = errorOf([&] {
            auto cursor = db->query(QStringLiteral("SELECT A.ID FROM T_LINHAS A, T_LINHAS B, T_LINHAS C"));
            while (cursor->next()) {
            }
        });
        QVERIFY2(fetching.startsWith(QLatin1String("ORA-02393")), qPrintable(fetching));
        QVERIFY(timer.elapsed() < kLimitMs + 2000);
    }

    // Ordinary work is untouched by the bounds, and a limit of 0 lifts the time limit.
    void ordinaryStatementsPass() {
        Fixture f;
        auto db = f.userSession();
        auto cursor = db->query(QStringLiteral("SELECT COUNT(*), MAX(TEXTO) FROM T_LINHAS"));
        QCOMPARE(cursor->toInt64(0), 1500);
        QCOMPARE(db->execute(QStringLiteral("UPDATE T_LINHAS SET TEXTO = 'y' WHERE ID <= 10")), 10);
        auto sorted = db->query(QStringLiteral("SELECT ID FROM T_LINHAS ORDER BY TEXTO DESC, ID"));
        QCOMPARE(sorted->toInt64(0), 1);
        db->setStatementTimeLimit(0);
        QCOMPARE(db->statementTimeLimit(), 0);
    }
};

QTEST_GUILESS_MAIN(TestLimits)
#include "test_limits.moc"
