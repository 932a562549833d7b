// The files erp-host writes, run as a user runs it: the list's spreadsheet and PDF and a company's
// settings file replace a regular file or take a new name, refuse every target that is no regular file
// and leave it as it was, name a full disk, and carry no password, not even for the read-only user.
#include "ProcessRun.h"
#include "support/FileTargets.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Every member of a zip archive (an xlsx) decompressed, one after the other.
QByteArray unzipAll(const QString& archive) {
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive});
    // A missing unzip, a timeout and a failed extraction all give an empty array; the caller's
    // search for "<sheetData" then fails, so an unread archive cannot pass for one without
    // passwords.
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}

// Wraps a string as one word for sh: a quote inside closes the quoting, adds an escaped quote and
// opens it again, so a'b becomes 'a'\''b'. The copy is needed because replace() changes the string
// it is called on.
QString quoted(const QString& s) {
    return u'\'' + QString(s).replace(u'\'', QLatin1String("'\\''")) + u'\'';
}

} // namespace

class TestExportFiles : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_db;

    // init() and host() both pass this path, so the run that creates the database and those that
    // open it share one settings file inside the test's folder.
    QProcessEnvironment withoutDisplay() const {
        return pvtest::withoutDisplay(m_dir->filePath(QStringLiteral("pv.conf")));
    }
    pvtest::ProcessRun host(const QStringList& args) const {
        return pvtest::ProcessRun(QStringLiteral(PV_ERP_HOST),
                                  QStringList{QStringLiteral("--db"), m_db} + args, withoutDisplay(), 180000);
    }
    // The arguments that make a writer write `path`.
    static QStringList writing(const QString& writer, const QString& path) {
        if (writer == u"settings")
            return {QStringLiteral("--export-params"), QStringLiteral("1"), path};
        // The spreadsheet and the PDF get the same option, so the ending of the name from
        // nameFor() is what tells the two calls apart.
        return {QStringLiteral("--export"), path};
    }
    static QString nameFor(const QString& writer) {
        if (writer == u"settings")
            return QStringLiteral("empresa.json");
        return writer == u"PDF" ? QStringLiteral("lista.pdf") : QStringLiteral("lista.xlsx");
    }

private slots:
    // A fresh database for every test.
    void init() {
        // Qt Test calls init() and cleanup() around each data row as well, so a file left by one
        // row cannot turn the next row's new file into a regular one.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_db = m_dir->filePath(QStringLiteral("demo.db"));
        const pvtest::ProcessRun run(QStringLiteral(PV_ERP_HOST),
                                     {QStringLiteral("--init-db"), m_db, QStringLiteral("--companies"),
                                      QStringLiteral("2"), QStringLiteral("--customers"), QStringLiteral("5"),
                                      QStringLiteral("--products"), QStringLiteral("5")},
                                     withoutDisplay(), 120000);
        QVERIFY2(run.finished && run.exitCode == 0, qPrintable(run.describe()));
    }
    void cleanup() { m_dir.reset(); }

    void onlyARegularFileOrANewNameIsWritten_data() {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("kind");
        for (const char* writer : {"spreadsheet", "PDF", "settings"}) {
            const QString w = QString::fromLatin1(writer);
            QStringList kinds{QStringLiteral("new file"), QStringLiteral("regular file")};
            // A kind added to refusedKinds() gets three rows here, one per writer, and is expected
            // to be refused with the text refusal() gives for it.
            kinds += pvtest::FileTarget::refusedKinds();
            for (const QString& kind : kinds)
                QTest::addRow("%s, %s", writer, qPrintable(kind)) << w << kind;
        }
    }
    void onlyARegularFileOrANewNameIsWritten() {
        QFETCH(QString, writer);
        QFETCH(QString, kind);
        const pvtest::FileTarget target(m_dir->path(), nameFor(writer), kind);
        if (!target.made())
            QSKIP("this kind of file cannot be made here");
        const pvtest::ProcessRun run = host(writing(writer, target.path()));
        QVERIFY2(run.finished, qPrintable(run.describe()));
        // These two kinds are the accepted ones and return early; whatever else the data holds
        // must be refused, with exit code 1, the reason and an unchanged target.
        if (kind == u"new file" || kind == u"regular file") {
            QVERIFY2(run.exitCode == 0, qPrintable(run.describe()));
            QVERIFY(target.written());
            return;
        }
        QVERIFY2(run.exitCode == 1, qPrintable(run.describe()));
        // Both values go in through one arg() call, so a percent sign in the path is not taken for
        // a marker. The closing newline makes the reason the end of its line.
        const QString told = QStringLiteral("erp-host: Não foi possível gravar %1: %2.\n")
                                 .arg(target.path(), pvtest::FileTarget::refusal(kind));
        QVERIFY2(run.err.contains(told), qPrintable(run.describe()));
        QVERIFY(target.untouched());
    }

    void aFullDiskIsNamed_data() {
        QTest::addColumn<QString>("writer");
        QTest::newRow("spreadsheet") << QStringLiteral("spreadsheet");
        QTest::newRow("PDF") << QStringLiteral("PDF");
        QTest::newRow("settings") << QStringLiteral("settings");
    }
    void aFullDiskIsNamed() {
        QFETCH(QString, writer);
        QProcess probe;
        // -U and -r give the caller root's rights in a new user namespace and -m a private mount
        // table. The probe mounts and removes a tmpfs much as the test will, so a machine that
        // forbids it skips instead of failing.
        probe.start(QStringLiteral("unshare"),
                    {QStringLiteral("-Urm"), QStringLiteral("sh"), QStringLiteral("-c"),
                     QStringLiteral("d=$(mktemp -d) && mount -t tmpfs -o size=64k tmpfs \"$d\" "
                                    "&& umount \"$d\" && rmdir \"$d\"")});
        if (!probe.waitForFinished(30000) || probe.exitCode() != 0)
            QSKIP("no mount namespace here (unshare -Urm refused): a full disk cannot be simulated");
        const QString full = m_dir->filePath(QStringLiteral("cheio"));
        QVERIFY(QDir().mkpath(full));
        const QString target = full + u'/' + nameFor(writer);
        QStringList args = QStringList{QStringLiteral("--db"), m_db} + writing(writer, target);
        for (QString& a : args)
            a = quoted(a);
        // cat fills the 64 KiB tmpfs until writing fails, and "true" hides that expected failure
        // from the && chain. exec puts erp-host in the shell's place, so its exit code is the one
        // seen. The database stays outside the mount, so it is the output that lacks room.
        const pvtest::ProcessRun run(
            QStringLiteral("unshare"),
            {QStringLiteral("-Urm"), QStringLiteral("sh"), QStringLiteral("-c"),
             QStringLiteral("mount -t tmpfs -o size=64k tmpfs %1 && (cat /dev/zero > %1/enche 2>/dev/null; "
                            "true) && exec %2 %3")
                 .arg(quoted(full), quoted(QStringLiteral(PV_ERP_HOST)), args.join(u' '))},
            withoutDisplay(), 180000);
        QVERIFY2(run.finished && run.exitCode == 1, qPrintable(run.describe()));
        QVERIFY2(
            run.err.contains(QStringLiteral("Não foi possível gravar %1: o disco está cheio.").arg(target)),
            qPrintable(run.describe()));
    }

    // The passwords of every company marked, exported by the user who may only look.
    void theReadersSpreadsheetShowsNoPassword() {
        const QStringList secrets{QStringLiteral("WEB_SERVICE_SENHA"), QStringLiteral("SENHA_SAFE_TRACE"),
                                  QStringLiteral("SENHA_WS_VISILOG")};
        // For WEB_SERVICE_SENHA, company 1 gets segredo-web_service_senha-1. The shared "segredo"
        // lets one search cover the three columns and every company.
        QStringList assignments;
        for (const QString& column : secrets)
            assignments
                << QStringLiteral("%1 = 'segredo-%2-' || CODIGO_EMPRESA").arg(column, column.toLower());
        const pvtest::ProcessRun set =
            host({QStringLiteral("--sql"), QStringLiteral("UPDATE VORDA_VEN.PARAMETROS SET ") +
                                               assignments.join(QStringLiteral(", "))});
        QVERIFY2(set.finished && set.exitCode == 0, qPrintable(set.describe()));
        const QString sheet = m_dir->filePath(QStringLiteral("consulta.xlsx"));
        const pvtest::ProcessRun run =
            host({QStringLiteral("--user"), QStringLiteral("CONSULTA"), QStringLiteral("--export"), sheet});
        QVERIFY2(run.finished && run.exitCode == 0, qPrintable(run.describe()));
        // The members of an xlsx are usually compressed, so searching the file's raw bytes could
        // miss a password that is in it.
        const QByteArray contents = unzipAll(sheet);
        QVERIFY(contents.contains("<sheetData"));
        QVERIFY(!contents.contains("segredo"));
        // Masked as the screens show them, under their own headings.
        QVERIFY(contents.contains("********"));
        for (const QString& column : secrets)
            QVERIFY2(contents.contains(column.toLatin1()), qPrintable(column));
    }
};

QTEST_MAIN(TestExportFiles)
#include "test_exportfiles.moc"
