// pv-bench run as a user runs it: its help, its refusal of bad arguments before any work, and the
// summary table after the JSON lines, with no statement of the test support among the module's.
#include "ProcessRun.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

// Each test starts the program named by PV_BENCH as a child process and judges it by its exit
// code, standard output and standard error.
class TestPvBench : public QObject {
    Q_OBJECT

    static QProcessEnvironment env() {
        // The child inherits the whole system environment, so search paths still work. Only the Qt
        // platform is replaced, because "offscreen" lets Qt start on a machine with no display.
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return e;
    }

private slots:
    void helpListsEveryOptionWithItsDefault() {
        const pvtest::ProcessRun run(QStringLiteral(PV_BENCH), {QStringLiteral("--help")}, env(), 30000);
        QVERIFY2(run.finished && run.exitCode == 0, qPrintable(run.describe()));
        // The defaults are spelled out, so changing one in pv-bench means changing it here. The
        // closing brackets matter: "[default: 100]" is found neither in "[default: 1000]" nor in
        // "[default: 100,1000,10000]". PV_BENCH_TRACE is an environment variable, yet the help
        // must name it too.
        for (const char* text :
             {"--scales", "[default: 100,1000,10000]", "--runs", "[default: 5]", "--screens",
              "[default: 100]", "--check-companies", "[default: 1000]", "--help", "PV_BENCH_TRACE"})
            QVERIFY2(run.out.contains(QLatin1String(text)), text);
    }

    void badArgumentsAreRefusedBeforeAnyWork_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("unknown option") << QStringList{QStringLiteral("--companies"), QStringLiteral("5")};
        QTest::newRow("stray argument") << QStringList{QStringLiteral("100")};
        QTest::newRow("runs zero") << QStringList{QStringLiteral("--runs"), QStringLiteral("0")};
        QTest::newRow("runs negative") << QStringList{QStringLiteral("--runs"), QStringLiteral("-2")};
        QTest::newRow("runs not a number") << QStringList{QStringLiteral("--runs"), QStringLiteral("cinco")};
        QTest::newRow("runs fraction") << QStringList{QStringLiteral("--runs"), QStringLiteral("1.5")};
        QTest::newRow("screens negative") << QStringList{QStringLiteral("--screens"), QStringLiteral("-1")};
        QTest::newRow("screens not a number")
            << QStringList{QStringLiteral("--screens"), QStringLiteral("x")};
        // QString() still passes an argument, an empty one, so --scales has a value here. In the
        // row "option without value" nothing at all follows the option.
        QTest::newRow("scales empty") << QStringList{QStringLiteral("--scales"), QString()};
        // Both ends of the list are valid; only the item between the two commas is empty.
        QTest::newRow("scales empty item")
            << QStringList{QStringLiteral("--scales"), QStringLiteral("100,,1000")};
        QTest::newRow("scales zero") << QStringList{QStringLiteral("--scales"), QStringLiteral("0")};
        // The first scale is valid, so the refusal has to come from looking past the first item.
        QTest::newRow("scales not a number")
            << QStringList{QStringLiteral("--scales"), QStringLiteral("100,mil")};
        QTest::newRow("option without value") << QStringList{QStringLiteral("--runs")};
        QTest::newRow("check companies negative")
            << QStringList{QStringLiteral("--check-companies"), QStringLiteral("-3")};
    }
    void badArgumentsAreRefusedBeforeAnyWork() {
        QFETCH(QStringList, args);
        const pvtest::ProcessRun run(QStringLiteral(PV_BENCH), args, env(), 30000);
        // A run that does not end in its time is taken as one that accepted the arguments and
        // began measuring.
        QVERIFY2(run.finished, "pv-bench started working");
        QVERIFY2(run.exitCode > 0, qPrintable(run.describe()));
        // Results go to standard output, so even one line there would mean work had begun before
        // the refusal.
        QVERIFY2(run.out.isEmpty(), qPrintable(run.describe()));
        QVERIFY2(!run.err.trimmed().isEmpty(), "refused without a word");
    }

    void aRunPrintsJsonLinesThenASummaryWithoutTestHooks() {
        QProcessEnvironment e = env();
        // The trace puts the statements on standard error, which the last two checks of this test
        // read.
        e.insert(QStringLiteral("PV_BENCH_TRACE"), QStringLiteral("1"));
        // Tiny sizes and a single run are enough, since the test looks at the form of the output
        // and not at the times.
        const pvtest::ProcessRun run(QStringLiteral(PV_BENCH),
                                     {QStringLiteral("--scales"), QStringLiteral("3"),
                                      QStringLiteral("--screens"), QStringLiteral("3"),
                                      QStringLiteral("--check-companies"), QStringLiteral("3"),
                                      QStringLiteral("--runs"), QStringLiteral("1")},
                                     e, 500000);
        QVERIFY2(run.finished && run.exitCode == 0, qPrintable(run.describe()));
        // split keeps empty parts, so the blank line between the JSON and the table stays an
        // element of its own; the index arithmetic below counts on it.
        const QStringList lines = run.out.split(u'\n');
        QStringList names;
        int i = 0;
        // i is declared outside the loop because it ends on the first line that is not JSON, where
        // the summary begins.
        for (; i < lines.size() && lines[i].startsWith(u'{'); ++i) {
            QJsonParseError error;
            const QJsonObject o = QJsonDocument::fromJson(lines[i].toUtf8(), &error).object();
            QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(lines[i]));
            names << o.value(QStringLiteral("name")).toString();
        }
        QVERIFY(names.contains(QStringLiteral("&Grava, creating all six jobs")));
        QVERIFY(names.contains(QStringLiteral("MainTable open")));
        for (const char* name :
             {"Record check", "Record check per company", "Settings export", "Settings import"})
            QVERIFY2(names.contains(QLatin1String(name)), name);
        QCOMPARE(lines.value(i), QString());
        const QString header = lines.value(i + 1);
        for (const char* column : {"operation", "scale", "round trips", "median ms", "limit ms", "ratio"})
            QVERIFY2(header.contains(QLatin1String(column)), qPrintable(header));
        // The table must have a row for each JSON line, in the same order, starting with the
        // operation's name.
        for (int n = 0; n < names.size(); ++n)
            QVERIFY2(lines.value(i + 2 + n).startsWith(names[n]), qPrintable(lines.value(i + 2 + n)));
        // The engine's failure switch is test support: neither the trace nor the repeated-statement
        // report of the module's operations shows it.
        QVERIFY2(run.err.contains(QStringLiteral("VORDA")), "the trace printed no statement");
        // This absence means something only because the check above proved that the trace was
        // printed. The failure message is cut to 4000 characters, as a trace can be long.
        QVERIFY2(!run.err.contains(QStringLiteral("HOSTDB_FAIL_PROCEDURE"), Qt::CaseInsensitive),
                 qPrintable(run.err.left(4000)));
    }
};

// The moc file has to be included below because the Q_OBJECT class is declared in this .cpp and
// not in a header.
QTEST_MAIN(TestPvBench)
#include "test_pvbench.moc"
