// Files the embedded host database cannot use say why: damaged, cut short, not a host database, in a
// folder that takes no writes; a second writer hears Oracle's busy-resource error.
#include "hostdb/EmbeddedDatabase.h"
#include "support/ErrorOf.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sqlite3.h>
#include <unistd.h>

using hostdb::EmbeddedDatabase;
using pvtest::errorOf;

namespace {

// The same name and password create the user and later open the file, so an open that fails in
// these tests fails for the state of the file and not for its logon.
const QString kUser = QStringLiteral("ana");
const QString kPassword = QStringLiteral("Senha-Forte-123");
// It is joined unquoted to the SET ROLE statement further down, so it has to stay one plain word.
const QString kRolePassword = QStringLiteral("ROAM7LPLIDDJP2EJP");

// A closed host database with one user, in its own folder.
struct HostFile {
    // Declared before path, whose initializer asks it for the folder; members are built in the
    // order they are declared. The folder and its files go when the struct does.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("host.db"));
    // The owner's handle is local to the constructor and is released on return, so the tests read
    // and damage a file that this struct no longer holds open.
    HostFile() {
        auto owner = EmbeddedDatabase::create(path);
        owner->createUser(kUser, kPassword);
        owner->setRolePassword(QStringLiteral("VORDA_USER"), kRolePassword);
    }
    // A file that cannot be opened reads as empty, which the size check in the damage test then
    // catches.
    QByteArray bytes() const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Truncating drops the old content first, so a shorter array really leaves a shorter file. A
    // failed check leaves this helper and is recorded against the running test.
    void write(const QByteArray& data) const {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(data), data.size());
    }
    // Gives the message of the error that open() throws, or an empty text when it opens.
    QString openError() const {
        return errorOf([this] { EmbeddedDatabase::open(path, kUser, kPassword); });
    }
};

} // namespace

class TestOpenFailures : public QObject {
    Q_OBJECT

private slots:
    void eachDamageHasItsOwnMessage_data() {
        QTest::addColumn<QString>("damage");
        // In the expected texts %1 is the path; in the two rows for cut files %2 is the size found
        // and %3 the size due. The test fills them in, since they are known only once the file
        // exists.
        QTest::addColumn<QString>("expected");
        QTest::newRow("cut at half") << QStringLiteral("half")
                                     << QStringLiteral(
                                            "O banco de dados do host %1 está incompleto: o arquivo "
                                            "tem %2 bytes e deveria ter %3 (cópia interrompida ou "
                                            "arquivo truncado).");
        // The 50 bytes left are fewer than the 100 of SQLite's file header, so the size due is
        // given as 100 and not as the length of the whole file.
        QTest::newRow("cut inside the header")
            << QStringLiteral("header")
            << QStringLiteral("O banco de dados do host %1 está incompleto: o arquivo "
                              "tem %2 bytes e deveria ter %3 (cópia interrompida ou "
                              "arquivo truncado).");
        // The first and last 4096 bytes stay and the length does not change, so the file still
        // looks like a complete SQLite database; the damage lies in the pages between.
        QTest::newRow("pages overwritten")
            << QStringLiteral("overwritten")
            << QStringLiteral(
                   "O banco de dados do host %1 está corrompido; restaure-o de uma cópia de segurança.");
        QTest::newRow("not SQLite at all")
            << QStringLiteral("garbage") << QStringLiteral("O arquivo %1 não é um banco de dados do host.");
        // SQLite by itself takes a zero-length file for a new, empty database, so this refusal has
        // to come from the host database's own check.
        QTest::newRow("empty file") << QStringLiteral("empty")
                                    << QStringLiteral("O arquivo %1 não é um banco de dados do host.");
    }
    void eachDamageHasItsOwnMessage() {
        QFETCH(QString, damage);
        QFETCH(QString, expected);
        HostFile f;
        const QByteArray whole = f.bytes();
        // Keeps the cuts meaningful: half the file is still well past the header, and whole.size()
        // - 8192 is a positive length to overwrite.
        QVERIFY(whole.size() > 65536);
        QByteArray damaged = whole;
        if (damage == QLatin1String("half"))
            damaged = whole.left(whole.size() / 2);
        else if (damage == QLatin1String("header"))
            damaged = whole.left(50);
        else if (damage == QLatin1String("overwritten"))
            damaged.replace(4096, whole.size() - 8192, QByteArray(whole.size() - 8192, '\x5a'));
        else if (damage == QLatin1String("garbage"))
            damaged = QByteArray(8192, '\x5a');
        else
            damaged.clear();
        f.write(damaged);
        QString message = expected.arg(f.path);
        // arg() fills the lowest-numbered place left, so the path goes first, then the size found,
        // then the size due: 50 and 100 for the header row. Messages without %2 skip this, as
        // arg() warns when it finds no place to fill.
        if (message.contains(QLatin1String("%2")))
            message = message.arg(damaged.size()).arg(damage == QLatin1String("header") ? 100 : whole.size());
        QCOMPARE(f.openError(), message);
    }

    // The control for the damage rows: an untouched file opens, and a wrong password is reported
    // as a logon error and not as a fault of the file.
    void aSoundFileStillOpensAndAWrongPasswordStillSaysSo() {
        HostFile f;
        QVERIFY(EmbeddedDatabase::open(f.path, kUser, kPassword));
        QCOMPARE(errorOf([&] { EmbeddedDatabase::open(f.path, kUser, QStringLiteral("x")); }),
                 QStringLiteral("ORA-01017: invalid username/password; logon denied"));
    }

    void aFolderThatTakesNoWritesIsNamed() {
        if (geteuid() == 0)
            QSKIP(
                "running as root, whom a folder's permissions do not stop; erp-host's test covers it with a "
                "read-only mount");
        HostFile f;
        // With these two files gone, opening has to create them, which is what the folder's
        // permissions will refuse. The execute permission stays, as without it the database itself
        // could not be reached.
        QFile::remove(f.path + QStringLiteral("-wal"));
        QFile::remove(f.path + QStringLiteral("-shm"));
        QVERIFY(QFile::setPermissions(f.dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        // The message is kept and the permissions are restored before comparing, because a failed
        // QCOMPARE leaves the function and the temporary folder could then not be emptied.
        const QString error = f.openError();
        QFile::setPermissions(f.dir.path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(error, QStringLiteral("A pasta %1 não permite gravação: o banco de dados do host %2 precisa "
                                       "criar nela os arquivos host.db-wal e host.db-shm.")
                            .arg(f.dir.path(), f.path));
    }

    void aSecondWriterHearsTheResourceIsBusy() {
        HostFile f;
        auto writer = EmbeddedDatabase::open(f.path, kUser, kPassword);
        auto other = EmbeddedDatabase::open(f.path, kUser, kPassword);
        // Both connections take the role before the first transaction starts, so the refusal below
        // can come from the lock alone.
        for (auto* db : {writer.get(), other.get()})
            db->execute(QStringLiteral("SET ROLE VORDA_USER IDENTIFIED BY ") + kRolePassword);
        writer->begin();
        // A wait of 50 ms makes the second begin() give up quickly. The error is expected from
        // begin() itself, before a write is tried, so begin() has to claim the write lock at once.
        sqlite3_busy_timeout(other->handle(), 50);
        QCOMPARE(
            errorOf([&] { other->begin(); }),
            QStringLiteral("ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired"));
        writer->commit();
        // Once the first writer commits, the same connection can begin again: the refused attempt
        // left neither a lock nor a half-open transaction behind.
        other->begin();
        other->rollback();
    }
};

QTEST_GUILESS_MAIN(TestOpenFailures)
#include "test_openfailures.moc"
