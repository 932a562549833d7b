// Several erp-host processes on one database and one company, as several users at once: no save
// writes over a value it did not read, the history's old values chain without a gap, writers wait for
// each other instead of failing at once, and readers never fail because of a writer.
#include "ProcessRun.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The one setting the imports here change. The same text is the JSON key under "configuracoes",
// the column in the queries and the COLUNA value in the history, so all three must spell it alike.
const QString kPlace = QStringLiteral("OBSERVACAO_LOCAL_ENTREGA");

// The exit code stays -1 unless the process ended normally in time, so a crash or a timeout cannot
// pass for a stored (0) or a refused (1) import.
struct Finished {
    int exitCode = -1;
    QString out;
    QString err;
};

// Starts every command at once and waits for all of them.
std::vector<Finished> runTogether(const std::vector<QStringList>& commands, const QProcessEnvironment& env) {
    // A QProcess can be neither copied nor moved, hence the pointers. The first loop starts every
    // process before the second waits for one; waiting inside the first loop would run them one
    // after another.
    std::vector<std::unique_ptr<QProcess>> processes;
    for (const QStringList& args : commands) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        p->start(QStringLiteral(PV_ERP_HOST), args);
        processes.push_back(std::move(p));
    }
    // Results keep the order of the commands, whichever process ends first; callers pick them by
    // index.
    std::vector<Finished> results;
    for (auto& p : processes) {
        Finished f;
        if (p->waitForFinished(120000) && p->exitStatus() == QProcess::NormalExit)
            f.exitCode = p->exitCode();
        f.out = QString::fromUtf8(p->readAllStandardOutput());
        f.err = QString::fromUtf8(p->readAllStandardError());
        results.push_back(f);
    }
    return results;
}

} // namespace

// The slots run in the order they are declared and share one database. The history test expects
// one history row per import it stored itself, so a test that imports the same setting has to come
// after it.
class TestConcurrentSaves : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_db;
    // Read once in initTestCase and only copied afterwards, so each import file still carries
    // company 1's values as they were before the first import.
    QJsonObject m_exported;

    // Every run uses this one settings file: the database setup leaves its passwords there, and
    // the last test adds a time limit that later runs would also read.
    QString configFile() const { return m_dir.filePath(QStringLiteral("pv.conf")); }
    QProcessEnvironment env() const { return pvtest::withoutDisplay(configFile()); }

    pvtest::ProcessRun sql(const QString& statement) const {
        return pvtest::ProcessRun(QStringLiteral(PV_ERP_HOST),
                                  {QStringLiteral("--db"), m_db, QStringLiteral("--sql"), statement}, env(),
                                  60000);
    }

    // Company 1's exported settings with one text setting changed, written to a file of its own.
    QString settingsFileWith(const QString& name, const QString& value) const {
        QJsonObject file = m_exported;
        // toObject() gives a copy, so the changed settings have to be inserted into the outer
        // object again, or the file would hold the old value.
        QJsonObject settings = file.value(QStringLiteral("configuracoes")).toObject();
        settings.insert(kPlace, value);
        file.insert(QStringLiteral("configuracoes"), settings);
        const QString path = m_dir.filePath(name + QStringLiteral(".json"));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        // The file is flushed and closed when f goes out of scope, before an import opens the
        // path.
        f.write(QJsonDocument(file).toJson());
        return path;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_db = m_dir.filePath(QStringLiteral("demo.db"));
        // The block in the last test joins the customer table with itself, so its loop grows with
        // the square of this number: with one row per customer, 300 give 90,000 pairs where the
        // default 20 would give 400.
        const pvtest::ProcessRun init = pvtest::initSmallDemo(m_db, env(), 300);
        QVERIFY2(init.finished && init.exitCode == 0, qPrintable(init.describe()));
        const QString exported = m_dir.filePath(QStringLiteral("empresa-1.json"));
        const pvtest::ProcessRun run(
            QStringLiteral(PV_ERP_HOST),
            {QStringLiteral("--db"), m_db, QStringLiteral("--export-params"), QStringLiteral("1"), exported},
            env(), 60000);
        QVERIFY2(run.finished && run.exitCode == 0, qPrintable(run.describe()));
        QFile f(exported);
        QVERIFY(f.open(QIODevice::ReadOnly));
        m_exported = QJsonDocument::fromJson(f.readAll()).object();
        // Were the key missing from the export, settingsFileWith would add a new key instead of
        // changing a setting.
        QVERIFY(m_exported.value(QStringLiteral("configuracoes")).toObject().contains(kPlace));
    }

    // Two importers and a reader, round after round: each import stores or is refused naming the
    // setting; the history's old values chain from the first value to the stored one.
    void twoWritersAndAReaderLoseNothing() {
        const QString first =
            sql(QStringLiteral("SELECT %1 FROM VORDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1").arg(kPlace))
                .out.split(u'\n')
                .value(1);
        // Each round adds two to the sum of these counters, so after six rounds stored + refused
        // is 12.
        int stored = 0;
        int refused = 0;
        QElapsedTimer timer;
        timer.start();
        for (int round = 1; round <= 6; ++round) {
            // The value differs by writer and by round (A-1, B-1, A-2 and so on), so a history row
            // shows which import wrote it. The two files are rewritten each round, which is fine
            // because runTogether returns only after both imports are done with them.
            const QString a = settingsFileWith(QStringLiteral("a"), QStringLiteral("A-%1").arg(round));
            const QString b = settingsFileWith(QStringLiteral("b"), QStringLiteral("B-%1").arg(round));
            const auto results = runTogether(
                {{QStringLiteral("--db"), m_db, QStringLiteral("--import-params"), QStringLiteral("1"), a},
                 {QStringLiteral("--db"), m_db, QStringLiteral("--import-params"), QStringLiteral("1"), b},
                 {QStringLiteral("--db"), m_db, QStringLiteral("--sql"),
                  QStringLiteral("SELECT * FROM VORDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1")},
                 {QStringLiteral("--db"), m_db, QStringLiteral("--check"), QStringLiteral("--company"),
                  QStringLiteral("1")}},
                env());
            // ORA-00054 is Oracle's "resource busy" error; seeing it in one of the four processes
            // would mean it gave up on a lock instead of waiting.
            for (const Finished& r : results)
                QVERIFY2(!r.err.contains(QStringLiteral("ORA-00054")), qPrintable(r.err));
            for (int i = 0; i < 2; ++i) {
                const Finished& r = results[std::size_t(i)];
                if (r.exitCode == 0) {
                    ++stored;
                    continue;
                }
                // A refusal counts only with exit code 1 and both messages: another user changed
                // the setting, and nothing was imported. Another failure, a crash included, fails
                // the test.
                QVERIFY2(r.exitCode == 1 && r.err.contains(QStringLiteral("Outro usuário alterou")) &&
                             r.err.contains(QStringLiteral("nada importado")),
                         qPrintable(r.err));
                ++refused;
            }
            QVERIFY2(results[2].exitCode == 0, qPrintable(results[2].err));
            QVERIFY2(results[3].exitCode == 0, qPrintable(results[3].out + results[3].err));
        }
        QVERIFY(stored >= 6); // at least one writer of each round stores
        qInfo("6 rounds of 2 imports, a query and a check: %d stored, %d refused naming the setting, 0 lost, "
              "0 early ORA-00054, %lld ms",
              stored, refused, timer.elapsed());

        const pvtest::ProcessRun history =
            sql(QStringLiteral("SELECT VALOR_ANTERIOR, VALOR_NOVO FROM VORDA_VEN.PARAMETROS_HISTORICO WHERE "
                               "CODIGO_EMPRESA = 1 AND COLUNA = '%1' ORDER BY ID_PARAMETROS_HISTORICO")
                    .arg(kPlace));
        // Skipping empty parts drops the piece after the last line break. A row with two empty
        // cells still holds its tab and is kept.
        QStringList rows = history.out.split(u'\n', Qt::SkipEmptyParts);
        rows.removeFirst(); // the header
        QCOMPARE(rows.size(), stored);
        // Starting from X, the rows (X, A-1) and (A-1, B-1) pass, as each old value equals the new
        // value before it. A lost update would read (X, A-1) and (X, B-1) and fail at the second
        // row.
        QString expectedOld = first;
        for (const QString& row : rows) {
            const QStringList cells = row.split(u'\t');
            QCOMPARE(cells.value(0), expectedOld);
            expectedOld = cells.value(1);
        }
        const QString now =
            sql(QStringLiteral("SELECT %1 FROM VORDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1").arg(kPlace))
                .out.split(u'\n')
                .value(1);
        // The last new value must also be the one in the table, which rules out a write that left
        // no history row.
        QCOMPARE(now, expectedOld);
    }

    // A long block holding the write lock ends at its time limit; an import started beside it waits for
    // it and stores.
    void anImportWaitsForALongBlock() {
        {
            // The inner scope matters: QSettings writes its file at the latest when destroyed, and
            // the processes started below must find the limit of 3 seconds there.
            QSettings settings(configFile(), QSettings::IniFormat);
            settings.setValue(QStringLiteral("Limits/SqlStatementSeconds"), 3);
        }
        const QString file = settingsFileWith(QStringLiteral("espera"), QStringLiteral("depois do bloco"));
        QProcess block;
        block.setProcessEnvironment(env());
        QElapsedTimer timer;
        timer.start();
        block.start(
            QStringLiteral(PV_ERP_HOST),
            {QStringLiteral("--db"), m_db, QStringLiteral("--sql"),
             QStringLiteral("BEGIN FOR L IN (SELECT A.CODIGO_CLIENTE FROM VORDA_FIN.CLIENTE A, "
                            "VORDA_FIN.CLIENTE B, VORDA_FIS.EMPRESA C) LOOP UPDATE VORDA_VEN.PARAMETROS "
                            "SET OBSERVACAO_CTRC = 'bloco' WHERE CODIGO_EMPRESA = 2; END LOOP; END;")});
        // Gives the block time to start and take the write lock, while staying well under its 3
        // seconds, so the import begins while the lock is held.
        QTest::qWait(800);
        const pvtest::ProcessRun import(
            QStringLiteral(PV_ERP_HOST),
            {QStringLiteral("--db"), m_db, QStringLiteral("--import-params"), QStringLiteral("1"), file},
            env(), 60000);
        QVERIFY(block.waitForFinished(60000));
        const QString blockErr = QString::fromUtf8(block.readAllStandardError());
        const qint64 elapsed = timer.elapsed();
        // The block has to be stopped by its limit (ORA-02393). A loop that simply ran to its end
        // would exit with 0 and show nothing about the limit.
        QVERIFY2(block.exitCode() != 0 && blockErr.contains(QStringLiteral("ORA-02393")),
                 qPrintable(blockErr));
        // The time covers both processes: about 3 seconds for the block, the rest for start-up and
        // the import.
        QVERIFY2(elapsed < 10000, qPrintable(QString::number(elapsed)));
        QVERIFY2(import.exitCode == 0, qPrintable(import.describe()));
        qInfo("the import waited for the block and stored; both done after %lld ms", elapsed);
        QVERIFY(
            sql(QStringLiteral("SELECT %1 FROM VORDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1").arg(kPlace))
                .out.contains(QStringLiteral("depois do bloco")));
        // The block's updates were undone with it.
        QVERIFY(
            !sql(QStringLiteral("SELECT OBSERVACAO_CTRC FROM VORDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 2"))
                 .out.contains(QStringLiteral("bloco")));
    }
};

// Needs no widgets, so a core application is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestConcurrentSaves)
#include "test_concurrentsaves.moc"
