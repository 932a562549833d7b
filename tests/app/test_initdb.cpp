// erp-host as a user runs it: --init-db makes the database owner-only, stores each demo database's
// passwords owner-only and per file, fails (and leaves no database behind) when they cannot be stored,
// and --db says why a file it cannot use is refused: a read-only folder, a full disk.
#include "hostdb/EmbeddedDatabase.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

namespace {

// Masking a file's permissions with this leaves nothing when group and others have no access: 0600
// gives an empty set, 0640 leaves ReadGroup and the comparison fails.
const QFileDevice::Permissions kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                         QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                         QFileDevice::WriteOther | QFileDevice::ExeOther;

struct Run {
    // Stays -1, with both texts empty, when the program does not start, runs past two minutes or
    // is ended by a signal; the tests can tell that from an exit code the program gave.
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs a command with the test's settings file and an owner-friendly umask of 022, as a user's shell has.
Run run(const QString& program, const QStringList& arguments, const QString& config,
        const QProcessEnvironment& extra = {}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PARAMETROSVENDA_CONFIG"), config);
    env.insert(extra);
    p.setProcessEnvironment(env);
    // Runs in the child between fork and exec, so the mask applies to the program alone and the
    // test process keeps its own. It must be set before start().
    p.setChildProcessModifier([] { ::umask(022); });
    p.start(program, arguments);
    Run r;
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.exitCode = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

Run erpHost(const QStringList& arguments, const QString& config, const QProcessEnvironment& extra = {}) {
    return run(QStringLiteral(PV_ERP_HOST_PATH), arguments, config, extra);
}

QStringList initDb(const QString& file) {
    return {QStringLiteral("--init-db"),   file,
            QStringLiteral("--companies"), QStringLiteral("1"),
            QStringLiteral("--customers"), QStringLiteral("0"),
            QStringLiteral("--products"),  QStringLiteral("1")};
}

// Asks for the name of the logged-in user, so the answer shows both that the file could be opened
// and who the host logged in as.
QStringList sqlOn(const QString& file) {
    return {QStringLiteral("--db"), file, QStringLiteral("--sql"), QStringLiteral("select user from dual")};
}

// Mounting a small or read-only file system needs a mount namespace of our own (unshare -Urm works for
// root and, where user namespaces are allowed, for everyone).
bool canUseMountNamespace() {
    // Tries the real thing in a throwaway folder: a missing unshare, a forbidden namespace and a
    // refused mount all end in false.
    QProcess p;
    p.start(QStringLiteral("unshare"),
            {QStringLiteral("-Urm"), QStringLiteral("sh"), QStringLiteral("-c"),
             QStringLiteral("d=$(mktemp -d) && mount -t tmpfs -o size=64k tmpfs \"$d\" "
                            "&& umount \"$d\" && rmdir \"$d\"")});
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A shell command run inside a fresh mount namespace.
Run inMountNamespace(const QString& script, const QString& config, const QProcessEnvironment& extra = {}) {
    return run(QStringLiteral("unshare"),
               {QStringLiteral("-Urm"), QStringLiteral("sh"), QStringLiteral("-c"), script}, config, extra);
}

// Makes one shell word of a path or argument: it's becomes 'it'\''s'. Without it a blank in the
// temporary folder's path would split the argument.
QString quoted(const QString& s) {
    return u'\'' + QString(s).replace(u'\'', QLatin1String("'\\''")) + u'\'';
}

// SQLite keeps -wal and -shm beside a database in WAL mode and -journal with a rollback journal;
// one of them left behind counts as the database not being gone.
bool databaseFilesGone(const QString& file) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        if (QFileInfo::exists(file + QLatin1String(suffix)))
            return false;
    return true;
}

} // namespace

class TestInitDb : public QObject {
    Q_OBJECT

private slots:
    void aSecondDemoDatabaseKeepsTheFirstOnesPasswords() {
        QTemporaryDir dir;
        // The cfg folder does not exist yet, so the first run has to make it; the second run finds
        // it there with the first database's passwords inside.
        const QString config = dir.filePath(QStringLiteral("cfg/pv.conf"));
        const QString first = dir.filePath(QStringLiteral("first.db"));
        const QString second = dir.filePath(QStringLiteral("second.db"));
        // Both databases are made before either is opened: if the second run overwrote the first
        // one's passwords in the shared settings file, the next loop would fail on first.db.
        for (const QString& file : {first, second}) {
            const Run r = erpHost(initDb(file), config);
            QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        }
        for (const QString& file : {first, second}) {
            const Run r = erpHost(sqlOn(file), config);
            QVERIFY2(r.exitCode == 0, qPrintable(file + QStringLiteral(": ") + r.err));
            QVERIFY2(r.out.contains(QStringLiteral("VORDA_ADM")), qPrintable(r.out));
        }
        // The same file reached through another path (a link to its folder) finds the same passwords.
        QVERIFY(QFile::link(dir.path(), dir.filePath(QStringLiteral("alias"))));
        const Run viaLink = erpHost(sqlOn(dir.filePath(QStringLiteral("alias/first.db"))), config);
        QVERIFY2(viaLink.exitCode == 0, qPrintable(viaLink.err));
    }

    void theSettingsAreOwnerOnlyFromTheStart() {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("new/ParametrosVenda"));
        const QString config = folder + QStringLiteral("/pv.conf");
        const Run r = erpHost(initDb(dir.filePath(QStringLiteral("demo.db"))), config);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QCOMPARE(QFileInfo(config).permissions() & kOthers, QFileDevice::Permissions());
        // The folder made for the file never let others list or read it either.
        QCOMPARE(QFileInfo(folder).permissions() & kOthers, QFileDevice::Permissions());
        QCOMPARE(QFileInfo(dir.filePath(QStringLiteral("new"))).permissions() & kOthers,
                 QFileDevice::Permissions());
    }

    // The database holds password hashes and web-service passwords: others may not read it, nor the
    // journal files SQLite makes beside it, whatever the user's umask.
    void theDatabaseIsOwnerOnly() {
        QTemporaryDir dir;
        const QString db = dir.filePath(QStringLiteral("demo.db"));
        const Run r = erpHost(initDb(db), dir.filePath(QStringLiteral("pv.conf")));
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QCOMPARE(QFileInfo(db).permissions() & kOthers, QFileDevice::Permissions());

        const QString open = dir.filePath(QStringLiteral("open.db"));
        // create() runs in this process, which may have been started with a strict mask such as
        // 077 that would hide a file made too open. Under 022 a plain 0666 creation ends as 0644
        // and fails the check. The old mask is put back at once.
        const mode_t previous = ::umask(022);
        const auto database = hostdb::EmbeddedDatabase::create(open);
        ::umask(previous);
        // The write makes SQLite put its -wal and -shm files beside the database. They last while
        // a connection is open, so the database object has to outlive the loop.
        database->createUser(QStringLiteral("ana"), QStringLiteral("Senha-Forte-123"));
        for (const char* suffix : {"", "-wal", "-shm"}) {
            const QFileInfo file(open + QLatin1String(suffix));
            // Checked first because a missing file reports no permissions at all and would pass
            // the next line.
            QVERIFY2(file.exists(), suffix);
            QVERIFY2((file.permissions() & kOthers) == QFileDevice::Permissions(), suffix);
        }
    }

    void initDbFailsAndRemovesTheDatabaseWhenThePasswordsCannotBeStored_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no folder can be made")
            << QStringLiteral("under a file") << QStringLiteral("cannot create");
        QTest::newRow("disk full") << QStringLiteral("full disk")
                                   << QStringLiteral("No space left on device");
    }
    void initDbFailsAndRemovesTheDatabaseWhenThePasswordsCannotBeStored() {
        QFETCH(QString, where);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString db = dir.filePath(QStringLiteral("demo.db"));
        Run r;
        if (where == QLatin1String("under a file")) {
            // A plain file stands where the settings folder should be, so making the folder fails
            // whatever rights the user has, root included.
            QFile blocker(dir.filePath(QStringLiteral("plain-file")));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            blocker.close();
            r = erpHost(initDb(db), dir.filePath(QStringLiteral("plain-file/pv.conf")));
        } else {
            if (!canUseMountNamespace())
                QSKIP("no mount namespace here (unshare -Urm refused): a full disk cannot be simulated");
            // The small file system is for the settings alone; the database stays on the normal
            // disk, where it has room, so the storing of the passwords is what fails.
            const QString small = dir.filePath(QStringLiteral("small"));
            QVERIFY(QDir().mkpath(small));
            QStringList args = initDb(db);
            for (QString& a : args)
                a = quoted(a);
            // cfg is made before the space is used up, so the folder exists when the host comes to
            // write pv.conf.
            r = inMountNamespace(
                QStringLiteral("mount -t tmpfs -o size=64k tmpfs %1 && mkdir %1/cfg && "
                               "(cat /dev/zero > %1/fill 2>/dev/null; true) && exec %2 %3")
                    .arg(quoted(small), quoted(QStringLiteral(PV_ERP_HOST_PATH)), args.join(u' ')),
                small + QStringLiteral("/cfg/pv.conf"));
        }
        // Greater than 0 and not merely other than 0, because -1 means that the run did not end
        // normally.
        QVERIFY2(r.exitCode > 0, qPrintable(r.out + r.err));
        QVERIFY2(r.err.contains(QStringLiteral("could not store the demo passwords")), qPrintable(r.err));
        QVERIFY2(r.err.contains(reason), qPrintable(r.err));
        QVERIFY(!r.out.contains(QStringLiteral("Created")));
        QVERIFY(databaseFilesGone(db));
    }

    void openingSaysWhyTheFileCannotBeUsed_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("expected");
        // The paths differ from run to run, so {folder} and {file} stand in the text until the
        // comparison fills them.
        QTest::newRow("read-only folder")
            << QStringLiteral("read-only")
            << QStringLiteral("A pasta {folder} não permite gravação: o banco de dados do "
                              "host {file} precisa criar nela os arquivos host.db-wal e "
                              "host.db-shm.");
        QTest::newRow("full disk") << QStringLiteral("full")
                                   << QStringLiteral(
                                          "Não há espaço livre no disco para abrir o banco de dados do "
                                          "host {file}.");
    }
    void openingSaysWhyTheFileCannotBeUsed() {
        QFETCH(QString, where);
        QFETCH(QString, expected);
        if (!canUseMountNamespace())
            QSKIP("no mount namespace here (unshare -Urm refused): a full or read-only file system cannot be "
                  "simulated");
        pvtest::TestDatabase db;
        QTemporaryDir spare;
        const QString folder = quoted(db.folder());
        QString mount;
        if (where == QLatin1String("read-only")) {
            // A bind mount of the folder onto itself makes it a mount of its own, which the
            // remount can then turn read-only without touching the rest of the disk.
            mount = QStringLiteral("mount --bind %1 %1 && mount -o remount,ro,bind %1").arg(folder);
        } else {
            // The file alone on a file system with no room left beside it.
            const QString copy = spare.filePath(QStringLiteral("host.db"));
            // The tmpfs will cover the database's folder and hide the file, so a copy is kept
            // elsewhere and brought back to the same path from inside the script.
            QVERIFY(QFile::copy(db.path(), copy));
            // Room for the file plus 64 KiB, which cat then uses up: a file of 204800 bytes gives
            // 204800 / 1024 + 64 = 264k.
            mount = QStringLiteral("mount -t tmpfs -o size=%1k tmpfs %2 && cp %3 %2/ && "
                                   "(cat /dev/zero > %2/fill 2>/dev/null; true)")
                        .arg(QFileInfo(copy).size() / 1024 + 64)
                        .arg(folder, quoted(copy));
        }
        QStringList args = sqlOn(db.path());
        for (QString& a : args)
            a = quoted(a);
        QProcessEnvironment password;
        // The settings file named below, none.conf, is not created by the test, so the password
        // comes through the environment.
        password.insert(QStringLiteral("ERP_HOST_PASSWORD"), db.credentials().adminPassword);
        const Run r =
            inMountNamespace(mount + QStringLiteral(" && exec %1 %2")
                                         .arg(quoted(QStringLiteral(PV_ERP_HOST_PATH)), args.join(u' ')),
                             spare.filePath(QStringLiteral("none.conf")), password);
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.err.trimmed(),
                 QStringLiteral("erp-host: ") + expected.replace(QStringLiteral("{folder}"), db.folder())
                                                    .replace(QStringLiteral("{file}"), db.path()));
    }
};

QTEST_GUILESS_MAIN(TestInitDb)
#include "test_initdb.moc"
