// Hostile and malformed statements against the embedded host database: deep nesting, statements
// that would run shortened, SQLite's own functions, limits, and numbers beyond every range.
#include "db/DatabaseError.h"
#include "hostdb/EmbeddedDatabase.h"
#include "support/ErrorOf.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

using hostdb::EmbeddedDatabase;
using pvtest::errorOf;

namespace {

// Well under a second for any of these on any machine the suite runs on; the faults took seconds or
// never ended.
constexpr qint64 kQuickMs = 1000;

// Errors of a statement are followed by its text on the next lines.
QString firstLine(const QString& message) {
    // Text before the first newline, or the whole message when it has none. An empty message stays
    // empty, so a statement that was expected to fail but passed shows up as a mismatch with the
    // expected error.
    return message.section(u'\n', 0, 0);
}

// A fresh database (owner connection) with one small table of three rows.
struct Fixture {
    // Must stay declared before db: members are built in order, and db's initializer needs the
    // directory's path. Destruction runs in reverse, so the database closes before the directory
    // is removed.
    QTemporaryDir dir;
    std::unique_ptr<EmbeddedDatabase> db = EmbeddedDatabase::create(dir.filePath(QStringLiteral("host.db")));

    // IDs 1 to 3 all start as 'SP'. Tests rely on that: three 'SP' rows afterwards mean that a
    // refused statement changed nothing.
    Fixture() {
        db->execute(QStringLiteral("CREATE TABLE T_UF (ID NUMBER(10,0) PRIMARY KEY, UF VARCHAR2(2))"));
        for (int id = 1; id <= 3; ++id)
            db->execute(QStringLiteral("INSERT INTO T_UF (ID, UF) VALUES (%1, 'SP')").arg(id));
    }

    // Binds the value instead of splicing it into the SQL, so even ';' can be counted. An
    // aggregate without GROUP BY yields exactly one row, which is why the result of next() is not
    // tested.
    int rowsWith(const QString& uf) {
        auto cursor = db->query(QStringLiteral("SELECT COUNT(*) FROM T_UF WHERE UF = :UF"), {{"UF", uf}});
        cursor->next();
        return int(cursor->toInt64(0));
    }

    // The first column of the first row as text, or "error: <first line of the message>".
    QString single(const QString& sql) {
        // Both the query and the fetch sit inside the try, because an error may come up at either
        // step. Turning it into text lets a data row hold a value or an error in the same expected
        // column.
        try {
            auto cursor = db->query(sql);
            return cursor->next() ? cursor->toText(0) : QStringLiteral("<no row>");
        } catch (const db::DatabaseError& e) {
            return QStringLiteral("error: ") + firstLine(e.message());
        }
    }
};

QString repeated(const QString& piece, int times) {
    return piece.repeated(times);
}

// SELECT … FROM (SELECT … FROM ( … ) ) with the outer join in the innermost block.
QString nestedOuterJoin(int levels) {
    // The marks end up inside exactly as many parentheses as asked for: 1 gives SELECT * FROM
    // (SELECT A.ID ...), and 0 gives the bare join.
    return repeated(QStringLiteral("SELECT * FROM ("), levels) +
           QStringLiteral("SELECT A.ID FROM T_UF A, T_UF B WHERE A.ID = B.ID(+)") +
           repeated(QStringLiteral(")"), levels);
}

// Each loop selects the single row with ID 1, so the body runs once at any depth instead of
// multiplying. The innermost UPDATE reads R0, the outermost record, so levels must be at least 1.
// With closed false every END LOOP is left out and the block is malformed as well as deep.
QString nestedLoops(int levels, bool closed) {
    QString block = QStringLiteral("BEGIN ");
    for (int i = 0; i < levels; ++i)
        block += QStringLiteral("FOR R%1 IN (SELECT ID FROM T_UF WHERE ID = 1) LOOP ").arg(i);
    block += QStringLiteral("UPDATE T_UF SET UF = 'RJ' WHERE ID = R0.ID; ");
    if (closed)
        block += repeated(QStringLiteral("END LOOP; "), levels);
    return block + QStringLiteral("END;");
}

} // namespace

// Tests that need a database build their own Fixture, so no update or leftover file carries over
// to the next test or data row. Qt Test pairs each slot ending in _data with the slot of the same
// name and runs that one once per row.
class TestHostile : public QObject {
    Q_OBJECT

private slots:
    // Parentheses without marks cost one pass however deep; SQLite then refuses the depth itself.
    void deepParenthesesAroundAnOuterJoin() {
        Fixture f;
        // Two sizes show how the cost grows: work quadratic in the depth would take sixteen times
        // as long at 40,000 as at 10,000.
        for (const int levels : {10'000, 40'000}) {
            const QString sql = QStringLiteral("SELECT A.ID FROM T_UF A, T_UF B WHERE A.ID = B.ID(+) AND ") +
                                repeated(QStringLiteral("("), levels) + QStringLiteral("A.ID > 0") +
                                repeated(QStringLiteral(")"), levels);
            // Started after the text is built, so it covers only the translation and the attempt
            // to run it.
            QElapsedTimer timer;
            timer.start();
            const QString translated = f.db->translate(sql);
            // Translation must succeed on its own, which places the error expected next in running
            // the statement and not in rewriting it. That error's wording is not checked.
            QVERIFY(translated.contains(QStringLiteral("LEFT JOIN")));
            QVERIFY(!errorOf([&] { f.db->query(sql); }).isEmpty());
            QVERIFY2(timer.elapsed() < kQuickMs, qPrintable(QString::number(timer.elapsed())));
        }
        // Shallow nesting still runs.
        QCOMPARE(f.single(QStringLiteral("SELECT COUNT(*) FROM T_UF A, T_UF B WHERE A.ID = B.ID(+) AND "
                                         "((((A.ID > 1))))")),
                 QStringLiteral("2"));
    }

    void deeplyNestedOuterJoin() {
        Fixture f;
        // The wrapper adds a ninth pair of parentheses around the marks. Joining the table to
        // itself on its key matches each row once, hence 3.
        QCOMPARE(f.single(QStringLiteral("SELECT COUNT(*) FROM (") + nestedOuterJoin(8) + u')'),
                 QStringLiteral("3"));
        // The deepest level accepted, paired with 65 below as the first refused. It is only
        // translated, so this checks the rewriter's limit without depending on what the engine
        // accepts.
        QVERIFY(f.db->translate(nestedOuterJoin(64)).contains(QStringLiteral("LEFT JOIN")));
        // 65 pins the exact boundary; the large depths show that the refusal comes early instead
        // of after work that grows with the nesting.
        for (const int levels : {65, 10'000, 40'000}) {
            QElapsedTimer timer;
            timer.start();
            const QString message = errorOf([&] { f.db->query(nestedOuterJoin(levels)); });
            QVERIFY2(message.contains(QStringLiteral("junção externa (+) não suportada: marcas em mais de 64 "
                                                     "níveis de parênteses")),
                     qPrintable(message));
            QVERIFY2(timer.elapsed() < kQuickMs, qPrintable(QString::number(timer.elapsed())));
        }
    }

    void deeplyNestedLoops() {
        Fixture f;
        // Exactly at the limit the block has to run, not just parse: R0.ID is 1, so one row turns
        // to 'RJ'.
        f.db->execute(nestedLoops(64, true));
        QCOMPARE(f.rowsWith(QStringLiteral("RJ")), 1);
        // The unclosed blocks must report the same error as the closed ones, so the depth has to
        // be counted while loops are being opened, before the missing END LOOP can be noticed.
        for (const bool closed : {true, false}) {
            for (const int levels : {65, 5'000}) {
                QElapsedTimer timer;
                timer.start();
                const QString message = errorOf([&] { f.db->execute(nestedLoops(levels, closed)); });
                QVERIFY2(message.contains(QStringLiteral("mais de 64 laços FOR aninhados")),
                         qPrintable(message));
                QVERIFY2(timer.elapsed() < kQuickMs, qPrintable(QString::number(timer.elapsed())));
            }
        }
    }

    // A statement runs whole or not at all.
    void shortenedStatements_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        // Text cut at the NUL would still be a valid UPDATE, without its WHERE, and would change
        // all three rows.
        QTest::newRow("NUL before the WHERE")
            << QStringLiteral("UPDATE T_UF SET UF = 'ZZ'") + QChar(0) + QStringLiteral(" WHERE ID = 1")
            << QStringLiteral("ORA-00911: invalid character");
        QTest::newRow("NUL in a block") << QStringLiteral("BEGIN UPDATE T_UF SET UF = 'ZZ'") + QChar(0) +
                                               QStringLiteral(" WHERE ID = 1; END;")
                                        << QStringLiteral("ORA-00911: invalid character");
        // The first statement is valid by itself, so the whole text has to be judged before any of
        // it runs.
        QTest::newRow("a second statement that does not compile")
            << QStringLiteral("UPDATE T_UF SET UF = 'ZZ'; UPDATE NAO_EXISTE SET X = 1")
            << QStringLiteral("ORA-00933: SQL command not properly ended");
        QTest::newRow("a second statement that compiles")
            << QStringLiteral("UPDATE T_UF SET UF = 'ZZ'; DELETE FROM T_UF")
            << QStringLiteral("ORA-00933: SQL command not properly ended");
        QTest::newRow("garbage after the ';'") << QStringLiteral("UPDATE T_UF SET UF = 'ZZ'; )(")
                                               << QStringLiteral("ORA-00933: SQL command not properly ended");
        // Only blanks follow the ';' here, which gives a different error from the rows above,
        // where more text follows it.
        QTest::newRow("a trailing ';', as Oracle") << QStringLiteral("UPDATE T_UF SET UF = 'ZZ';  \n")
                                                   << QStringLiteral("ORA-00911: invalid character");
        QTest::newRow("a ';' alone") << QStringLiteral(";")
                                     << QStringLiteral("ORA-00900: invalid SQL statement");
    }

    void shortenedStatements() {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        Fixture f;
        // The message shows the refusal, and the row count after it shows that no leading part of
        // the text ran before the error was raised.
        QCOMPARE(firstLine(errorOf([&] { f.db->execute(sql); })), expected);
        QCOMPARE(f.rowsWith(QStringLiteral("SP")), 3);
    }

    // What stays legitimate: ';' inside literals and comments, a trailing comment, blocks.
    void wholeStatements() {
        Fixture f;
        // The last ';' sits in a line comment that ends with the text, without a newline. The
        // result is the number of rows changed.
        QCOMPARE(f.db->execute(QStringLiteral("UPDATE T_UF SET UF = ';' WHERE ID = 1 /* a; b */ -- c;")), 1);
        // A block reports 0 although its two updates change one row each, so the counts below are
        // what prove that both ran.
        QCOMPARE(f.db->execute(QStringLiteral("BEGIN\n  UPDATE T_UF SET UF = 'RJ' WHERE ID = 2;\n"
                                              "  UPDATE T_UF SET UF = 'MG' WHERE ID = 3;\nEND;")),
                 0);
        QCOMPARE(f.rowsWith(QStringLiteral(";")), 1);
        QCOMPARE(f.rowsWith(QStringLiteral("RJ")), 1);
        QCOMPARE(f.rowsWith(QStringLiteral("MG")), 1);
    }

    void sqliteFunctionsAreNotOracle_data() {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("name");
        // The huge arguments matter: if the call were evaluated before being refused, it would try
        // to build a gigabyte and miss the time bound.
        QTest::newRow("randomblob") << QStringLiteral("randomblob(1000000000)")
                                    << QStringLiteral("RANDOMBLOB");
        QTest::newRow("printf") << QStringLiteral("printf('%.*c', 2147483647, 'x')")
                                << QStringLiteral("PRINTF");
        // LENGTH is also an Oracle function and is accepted, so the error must name the inner
        // call.
        QTest::newRow("zeroblob") << QStringLiteral("length(zeroblob(1000000000))")
                                  << QStringLiteral("ZEROBLOB");
        QTest::newRow("format") << QStringLiteral("format('%s', 1)") << QStringLiteral("FORMAT");
        QTest::newRow("hex") << QStringLiteral("hex('a')") << QStringLiteral("HEX");
        QTest::newRow("typeof") << QStringLiteral("typeof(1)") << QStringLiteral("TYPEOF");
        // Mixed case on purpose: the name is matched in any case and reported in capitals.
        QTest::newRow("ifnull") << QStringLiteral("IfNull(NULL, 1)") << QStringLiteral("IFNULL");
        QTest::newRow("strftime") << QStringLiteral("strftime('%Y', 'now')") << QStringLiteral("STRFTIME");
        QTest::newRow("sqlite_version")
            << QStringLiteral("sqlite_version()") << QStringLiteral("SQLITE_VERSION");
        QTest::newRow("load_extension")
            << QStringLiteral("load_extension('x')") << QStringLiteral("LOAD_EXTENSION");
        QTest::newRow("json") << QStringLiteral("json_array(1)") << QStringLiteral("JSON_ARRAY");
        // The call hides inside an aggregate within a subquery, so checking only the outer select
        // list would not find it.
        QTest::newRow("in a subquery")
            << QStringLiteral("(SELECT MAX(random()) FROM T_UF)") << QStringLiteral("RANDOM");
    }

    void sqliteFunctionsAreNotOracle() {
        QFETCH(QString, call);
        QFETCH(QString, name);
        Fixture f;
        QElapsedTimer timer;
        timer.start();
        // Every call is tried twice, in a plain query and inside a block, since both ways in must
        // refuse it with the same error.
        QCOMPARE(f.single(QStringLiteral("SELECT ") + call + QStringLiteral(" FROM DUAL")),
                 QStringLiteral("error: ORA-00904: \"%1\": invalid identifier").arg(name));
        QCOMPARE(firstLine(errorOf([&] {
                     f.db->execute(QStringLiteral("BEGIN UPDATE T_UF SET UF = ") + call +
                                   QStringLiteral("; END;"));
                 })),
                 QStringLiteral("ORA-00904: \"%1\": invalid identifier").arg(name));
        QVERIFY(timer.elapsed() < kQuickMs);
        QCOMPARE(f.rowsWith(QStringLiteral("SP")), 3);
    }

    // Oracle's names that SQLite implements, and what the rewriter and the function library emit.
    void oracleFunctionsStillRun_data() {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("expected");
        // Over IDs 1, 2 and 3: 3 + 6 + 3 - 1 = 11.
        QTest::newRow("aggregates") << QStringLiteral(
                                           "(SELECT COUNT(*) + SUM(ID) + MAX(ID) - MIN(ID) FROM T_UF)")
                                    << QStringLiteral("11");
        // 2 + 3 + 3 - 1 + 1 = 8.
        QTest::newRow("numbers") << QStringLiteral("ABS(-2) + ROUND(2.6) + MOD(7, 4) + SIGN(-5) + FLOOR(1.5)")
                                 << QStringLiteral("8");
        // INSTR gives 3, LENGTH 2, LTRIM x and NULLIF 1, joined to 32x1.
        QTest::newRow("texts") << QStringLiteral(
                                      "INSTR('abc', 'c') || LENGTH('ab') || LTRIM(' x') || NULLIF(1, 2)")
                               << QStringLiteral("32x1");
        QTest::newRow("coalesce and like")
            << QStringLiteral("COALESCE(NULL, 'a') || CASE WHEN 'abc' LIKE 'a%' THEN 'y' END")
            << QStringLiteral("ay");
        QTest::newRow("analytic")
            << QStringLiteral("(SELECT MAX(N) FROM (SELECT ROW_NUMBER() OVER (ORDER BY ID) N FROM T_UF))")
            << QStringLiteral("3");
        // USER is VORDA on the owner connection, so DECODE yields ok, and the difference of two
        // equal days adds the 0.
        QTest::newRow("rewritten and library") << QStringLiteral("NVL(DECODE(USER, 'VORDA', 'ok'), 'x') || "
                                                                 "TO_CHAR(TRUNC(SYSDATE) - TRUNC(SYSDATE))")
                                               << QStringLiteral("ok0");
    }

    void oracleFunctionsStillRun() {
        QFETCH(QString, expression);
        QFETCH(QString, expected);
        Fixture f;
        QCOMPARE(f.single(QStringLiteral("SELECT ") + expression + QStringLiteral(" FROM DUAL")), expected);
    }

    void noEngineStatements() {
        Fixture f;
        // Had this taken effect, the lower-case LIKE at the end of the test would match all three
        // rows instead of none.
        QCOMPARE(f.single(QStringLiteral("PRAGMA case_sensitive_like = OFF")),
                 QStringLiteral("error: ORA-00900: invalid SQL statement"));
        QCOMPARE(firstLine(errorOf([&] {
                     f.db->execute(
                         QStringLiteral("ATTACH '%1' AS OUTRO").arg(f.dir.filePath(QStringLiteral("x.db"))));
                 })),
                 QStringLiteral("ORA-00900: invalid SQL statement"));
        // Attaching a path that does not exist makes SQLite create a database there once it is
        // used, so the missing file backs up the error.
        QVERIFY(!QFile::exists(f.dir.filePath(QStringLiteral("x.db"))));
        // LIKE is still case-sensitive, as on Oracle.
        QCOMPARE(f.single(QStringLiteral("SELECT COUNT(*) FROM T_UF WHERE UF LIKE 'sp'")),
                 QStringLiteral("0"));
    }

    // Texts are built up to the connection's limit, then the statement fails instead of the memory.
    void memoryBombs() {
        Fixture f;
        QString bomb = QStringLiteral("'aaaaaaaaaa'");
        // Each REPLACE turns every a into ten, so nine of them around ten characters ask for 10^10
        // characters from a statement of a few hundred.
        for (int i = 0; i < 9; ++i)
            bomb = QStringLiteral("REPLACE(%1, 'a', 'aaaaaaaaaa')").arg(bomb);
        QElapsedTimer timer;
        timer.start();
        QVERIFY(f.single(QStringLiteral("SELECT LENGTH(") + bomb + QStringLiteral(") FROM DUAL"))
                    .contains(QStringLiteral("too big")));
        // Ten million characters twice over.
        QString tenMillion = QStringLiteral("'aaaaaaaaaa'");
        // Six rounds give 10 × 10^6 = 10,000,000 characters, which must still pass. Doubled to
        // 20,000,000 by Y || Y they must fail, so these two checks hold the limit between those
        // sizes.
        for (int i = 0; i < 6; ++i)
            tenMillion = QStringLiteral("REPLACE(%1, 'a', 'aaaaaaaaaa')").arg(tenMillion);
        QCOMPARE(f.single(QStringLiteral("SELECT LENGTH(") + tenMillion + QStringLiteral(") FROM DUAL")),
                 QStringLiteral("10000000"));
        const QString message = f.single(QStringLiteral("SELECT LENGTH(Y || Y) FROM (SELECT ") + tenMillion +
                                         QStringLiteral(" Y FROM DUAL)"));
        QVERIFY2(message.contains(QStringLiteral("too big")), qPrintable(message));
        // A wider bound than elsewhere, because these three statements really do build strings of
        // millions of characters.
        QVERIFY2(timer.elapsed() < 5 * kQuickMs, qPrintable(QString::number(timer.elapsed())));
        // A statement longer than the limit never reaches the rewriter.
        const QString huge = QStringLiteral("SELECT 1 FROM DUAL WHERE 1 = 1") +
                             repeated(QStringLiteral(" AND 1 = 1"), 200'000);
        // The text is a little over two million characters. It is valid SQL, so length is the only
        // ground for refusing it.
        QVERIFY(errorOf([&] { f.db->query(huge); }).contains(QStringLiteral("comando com mais de")));
    }

    // Numbers beyond every range: Oracle's result where it has one, its error where it fails.
    void numbersOutOfRange_data() {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("expected");
        const QString dateRange =
            QStringLiteral("error: ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
        QTest::newRow("date mask, huge") << QStringLiteral("TO_CHAR(1e300, 'dd/mm/yyyy')") << dateRange;
        QTest::newRow("date mask, -huge") << QStringLiteral("TO_CHAR(-1e300, 'dd/mm/yyyy')") << dateRange;
        // Day 2958465 is 31/12/9999, so this is the first day past the range, and the next row,
        // half a day earlier than it, is the last date's noon.
        QTest::newRow("date mask, year 10000")
            << QStringLiteral("TO_CHAR(2958466, 'dd/mm/yyyy')") << dateRange;
        QTest::newRow("date mask, last day") << QStringLiteral("TO_CHAR(2958465.5, 'dd/mm/yyyy hh24:mi')")
                                             << QStringLiteral("31/12/9999 12:00");
        QTest::newRow("month of a huge date") << QStringLiteral("TRUNC(1e300, 'MM')") << dateRange;
        QTest::newRow("substr length huge")
            << QStringLiteral("SUBSTR('abc', 2, 1e300)") << QStringLiteral("bc");
        QTest::newRow("substr from the end, length huge")
            << QStringLiteral("SUBSTR('abc', -2, 1e300)") << QStringLiteral("bc");
        // The result is NULL, which NVL turns into a visible word, so the row cannot be confused
        // with an empty text. The two rows after the next use the same device.
        QTest::newRow("substr start huge")
            << QStringLiteral("NVL(SUBSTR('abc', 1e300), 'null')") << QStringLiteral("null");
        QTest::newRow("substr start -huge")
            << QStringLiteral("NVL(SUBSTR('abc', -1e300, 2), 'null')") << QStringLiteral("null");
        QTest::newRow("substr length -huge")
            << QStringLiteral("NVL(SUBSTR('abc', 1, -1e300), 'null')") << QStringLiteral("null");
        // More places than the number has leave it unchanged, while hugely negative places below
        // cut away every digit and leave 0.
        QTest::newRow("trunc places huge")
            << QStringLiteral("TRUNC(123.456, 1e300)") << QStringLiteral("123.456");
        QTest::newRow("trunc places -huge")
            << QStringLiteral("TRUNC(123.456, -1e300)") << QStringLiteral("0");
        // Compared inside SQL, so the check does not depend on how 1e300 is written out as text.
        QTest::newRow("trunc of a huge number")
            << QStringLiteral("CASE WHEN TRUNC(1e300, 2) = 1e300 THEN 'same' END") << QStringLiteral("same");
        QTest::newRow("hours of a huge number") << QStringLiteral("VORDA.CONVERTE_NUMERO_EM_HORAS(1e300)")
                                                << QStringLiteral("error: ORA-01426: numeric overflow");
        QTest::newRow("hours of -huge") << QStringLiteral("VORDA.CONVERTE_NUMERO_EM_HORAS(-1e300)")
                                        << QStringLiteral("error: ORA-01426: numeric overflow");
        // Hours are not wrapped into days: 1000.5 × 24 = 24012 hours and no minutes.
        QTest::newRow("hours, many days")
            << QStringLiteral("VORDA.CONVERTE_NUMERO_EM_HORAS(1000.5)") << QStringLiteral("24012:00");
    }

    void numbersOutOfRange() {
        QFETCH(QString, expression);
        QFETCH(QString, expected);
        Fixture f;
        QCOMPARE(f.single(QStringLiteral("SELECT ") + expression + QStringLiteral(" FROM DUAL")), expected);
    }

    void dayNumbersOutOfRange() {
        // Out-of-range day numbers must come back as an invalid QDateTime, checked here without
        // SQL in between. The last line shows the fraction as time of day: .5 is noon.
        QVERIFY(!hostdb::fromDayNumber(1e300).isValid());
        QVERIFY(!hostdb::fromDayNumber(-1e300).isValid());
        QCOMPARE(hostdb::fromDayNumber(2958465.5), QDateTime(QDate(9999, 12, 31), QTime(12, 0)));
    }
};

QTEST_GUILESS_MAIN(TestHostile)
#include "test_hostile.moc"
