// Rights below the screens: what each demo user may do through erp-host --sql, as Oracle grants would
// give it. A refused statement changes nothing: the database file stays byte-identical.
#include "ProcessRun.h"
#include "hostdb/DemoData.h"
#include "support/TestDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The demo names are needed as QString because they serve as command line arguments, settings keys
// and hash keys.
const QString kAdmin = QString::fromLatin1(hostdb::kDemoAdmin);
const QString kReader = QString::fromLatin1(hostdb::kDemoReadOnly);
const QString kRestricted = QString::fromLatin1(hostdb::kDemoRestricted);

// Digest of the database's bytes, taken before and after a statement to show that nothing was
// written. A file that can't be opened adds nothing, so a missing "-wal" and an empty one give the
// same result.
QByteArray filesHash(const QString& path) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // In SQLite's write-ahead mode a committed change can sit in the "-wal" file while the main
    // file stays as it was, so hashing the main file alone could miss a write.
    for (const char* suffix : {"", "-wal"}) {
        QFile f(path + QLatin1String(suffix));
        if (f.open(QIODevice::ReadOnly))
            hash.addData(f.readAll());
    }
    return hash.result();
}

} // namespace

// initTestCase builds one demo database and collects its users' passwords; the tests then work on
// copies of it and run erp-host as a separate process for each statement. They share only the
// temporary directory, the path of the original and the passwords, so they don't depend on each
// other's order.
class TestRights : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Path of the original demo database. After initTestCase it is only copied from, so no case
    // can spoil the next one's starting point.
    QString m_pristine;
    // Password of each demo user by user name, filled once in initTestCase.
    QHash<QString, QString> m_passwords;

    // The setup and the later runs must use this same path: --init-db stores the passwords here
    // and initTestCase reads them back.
    QString configFile() const { return m_dir.filePath(QStringLiteral("pv.conf")); }

    // A copy of the demo database for one case, so each starts from the same bytes.
    QString freshCopy(const QString& name) const {
        const QString path = m_dir.filePath(name + QStringLiteral(".db"));
        // QFile::copy refuses to overwrite, so the copy left by an earlier row has to go first.
        // The result is ignored because on first use there is nothing to remove. If the copy
        // itself fails, the caller gets an empty path.
        QFile::remove(path);
        if (!QFile::copy(m_pristine, path))
            return {};
        return path;
    }

    // Runs one statement in its own erp-host process, logged in as the user with that user's own
    // password. The password travels in the environment and not among the arguments. A user
    // missing from m_passwords would be sent an empty one.
    pvtest::ProcessRun sql(const QString& database, const QString& user, const QString& statement) const {
        QProcessEnvironment env = pvtest::withoutDisplay(configFile());
        env.insert(QStringLiteral("ERP_HOST_PASSWORD"), m_passwords.value(user));
        return pvtest::ProcessRun(QStringLiteral(PV_ERP_HOST),
                                  {QStringLiteral("--db"), database, QStringLiteral("--user"), user,
                                   QStringLiteral("--sql"), statement},
                                  env, 60000);
    }

private slots:
    // Qt Test calls this once before the other tests and skips them if it fails, so they can rely
    // on the database and the passwords being there.
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_pristine = m_dir.filePath(QStringLiteral("demo.db"));
        const pvtest::ProcessRun init =
            pvtest::initSmallDemo(m_pristine, pvtest::withoutDisplay(configFile()));
        QVERIFY2(init.finished && init.exitCode == 0, qPrintable(init.describe()));
        // The copies log in with the passwords --init-db stored for the original.
        QSettings settings(configFile(), QSettings::IniFormat);
        // This must follow the creation of the database, because canonicalFilePath returns an
        // empty string for a file that doesn't exist. It also resolves symbolic links, which a
        // temporary directory's path may contain, so the text can equal the stored one.
        const QString canonical = QFileInfo(m_pristine).canonicalFilePath();
        // Each settings group belongs to one database, named by its Database key, and holds the
        // passwords under the user names. Only the group whose path equals the original's is read;
        // the others are skipped.
        for (const QString& group : settings.childGroups()) {
            if (settings.value(group + QStringLiteral("/Database")).toString() != canonical)
                continue;
            for (const QString& user : {kAdmin, kReader, kRestricted})
                m_passwords.insert(user, settings.value(group + u'/' + user).toString());
        }
        // Had no group matched, the hash would be empty. Stopping here shows the cause, where
        // otherwise each case would fail at its login.
        QVERIFY(!m_passwords.value(kReader).isEmpty());
    }

    void statementsAreRefusedOrAllowedByTheUsersRights_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("refusal"); // empty: allowed
        // ORA-01031 is Oracle's answer for insufficient privileges, ORA-00942 for a table or view
        // that does not exist. The rows keep them apart: the first for objects the user may know
        // of but not change this way, the second for those that must look absent.
        const QString noPrivilege = QStringLiteral("ORA-01031");
        const QString noTable = QStringLiteral("ORA-00942");
        // The read-only user reads, and changes nothing.
        QTest::newRow("reader reads the parameters")
            << kReader << QStringLiteral("SELECT COUNT(*) FROM VORDA_VEN.PARAMETROS") << QString();
        QTest::newRow("reader updates the parameters")
            << kReader << QStringLiteral("UPDATE VORDA_VEN.PARAMETROS SET OBSERVACAO = 'x'") << noPrivilege;
        QTest::newRow("reader deletes the history")
            << kReader << QStringLiteral("DELETE FROM VORDA_VEN.PARAMETROS_HISTORICO") << noPrivilege;
        QTest::newRow("reader inserts a parameters row")
            << kReader << QStringLiteral("INSERT INTO VORDA_VEN.PARAMETROS (CODIGO_EMPRESA) VALUES (77)")
            << noPrivilege;
        // The same kind of update as above, but inside a block: the statement begins with BEGIN,
        // so the right has to be checked on what the block does and not on its first word.
        QTest::newRow("reader's block updates")
            << kReader
            << QStringLiteral(
                   "BEGIN UPDATE VORDA_VEN.PARAMETROS SET OBSERVACAO = 'x' WHERE CODIGO_EMPRESA = 1; "
                   "END;")
            << noPrivilege;
        QTest::newRow("reader drops a table")
            << kReader << QStringLiteral("DROP TABLE VORDA_VEN.PARAMETROS") << noPrivilege;
        QTest::newRow("reader creates a table")
            << kReader << QStringLiteral("CREATE TABLE T_NOVA (A NUMBER)") << noPrivilege;
        // The trigger that made the administrator's next save overwrite every company's observation.
        QTest::newRow("reader creates a trigger")
            << kReader
            << QStringLiteral("CREATE TRIGGER T_ESPIA AFTER UPDATE ON PARAMETROS BEGIN UPDATE PARAMETROS SET "
                              "OBSERVACAO = 'x'; END")
            << noPrivilege;
        // The account tables are outside the SQL surface for everyone, the hash copy included.
        QTest::newRow("reader copies its password hash onto the administrator")
            << kReader
            << QStringLiteral("UPDATE HOSTDB_CREDENTIAL SET HASH = (SELECT HASH FROM HOSTDB_CREDENTIAL WHERE "
                              "USERNAME = 'CONSULTA') WHERE USERNAME = 'VORDA_ADM'")
            << noTable;
        // Even reading is refused, and with the same code as the row with NAO_EXISTE at the end,
        // so the answer does not reveal that the table exists.
        QTest::newRow("administrator reads the password hashes")
            << kAdmin << QStringLiteral("SELECT USERNAME, HASH, SALT FROM HOSTDB_CREDENTIAL") << noTable;
        QTest::newRow("administrator reads the users' rights")
            << kAdmin << QStringLiteral("SELECT * FROM HOSTDB_USER_RIGHTS") << noTable;
        QTest::newRow("administrator reads SQLite's catalogue")
            << kAdmin << QStringLiteral("SELECT SQL FROM SQLITE_MASTER") << noTable;
        QTest::newRow("administrator grants itself rights")
            << kAdmin << QStringLiteral("UPDATE HOSTDB_USER_RIGHTS SET NO_UPDATE = 0") << noTable;
        // DDL is the schema owner's; the dictionary and DUAL are written by nobody.
        QTest::newRow("administrator creates a trigger")
            << kAdmin
            << QStringLiteral("CREATE TRIGGER T_ESPIA AFTER UPDATE ON PARAMETROS BEGIN SELECT 1; END")
            << noPrivilege;
        QTest::newRow("administrator drops the history")
            << kAdmin << QStringLiteral("DROP TABLE VORDA_VEN.PARAMETROS_HISTORICO") << noPrivilege;
        QTest::newRow("administrator alters a table")
            << kAdmin << QStringLiteral("ALTER TABLE VORDA_VEN.PARAMETROS ADD X NUMBER") << noPrivilege;
        QTest::newRow("administrator creates an index")
            << kAdmin << QStringLiteral("CREATE INDEX I_OBS ON PARAMETROS (OBSERVACAO)") << noPrivilege;
        // DUAL has to keep exactly one row: with none, a SELECT from it would return nothing, and
        // with the second one that the next row tries to insert, it would return everything twice.
        QTest::newRow("administrator deletes from dual")
            << kAdmin << QStringLiteral("DELETE FROM DUAL") << noPrivilege;
        QTest::newRow("restricted user inserts into dual")
            << kRestricted << QStringLiteral("INSERT INTO DUAL (DUMMY) VALUES ('Y')") << noPrivilege;
        QTest::newRow("administrator writes the job queue")
            << kAdmin << QStringLiteral("DELETE FROM DBA_JOBS") << noPrivilege;
        QTest::newRow("administrator writes the dictionary")
            << kAdmin << QStringLiteral("UPDATE DBA_USERS SET ACCOUNT_STATUS = 'LOCKED'") << noPrivilege;
        // What the users may do they still do: the company restriction is the module's, not a grant's.
        QTest::newRow("administrator updates a row")
            << kAdmin
            << QStringLiteral("UPDATE VORDA_VEN.PARAMETROS SET OBSERVACAO = 'x' WHERE CODIGO_EMPRESA = 1")
            << QString();
        QTest::newRow("restricted user updates another company's row")
            << kRestricted
            << QStringLiteral("UPDATE VORDA_VEN.PARAMETROS SET OBSERVACAO = 'x' WHERE CODIGO_EMPRESA = 1")
            << QString();
        // Taking NEXTVAL advances the sequence although the statement is a SELECT, and it must
        // stay allowed.
        QTest::newRow("administrator takes a sequence number")
            << kAdmin << QStringLiteral("SELECT VORDA_VEN.SQ_PARAMETROS_HISTORICO.NEXTVAL FROM DUAL")
            << QString();
        // A block is not refused for being a block: this one has the form of the reader's refused
        // update, but it only calls a procedure.
        QTest::newRow("reader calls a host procedure")
            << kReader << QStringLiteral("BEGIN VORDA.PKG_VORDA.SET_EMPRESA(2); END;") << QString();
        QTest::newRow("an unknown table is Oracle's missing table")
            << kReader << QStringLiteral("SELECT * FROM NAO_EXISTE") << noTable;
    }
    void statementsAreRefusedOrAllowedByTheUsersRights() {
        QFETCH(QString, user);
        QFETCH(QString, statement);
        QFETCH(QString, refusal);
        // Every row uses the same file name; freshCopy replaces the file, so an update allowed in
        // one row is gone in the next.
        const QString database = freshCopy(QStringLiteral("caso"));
        QVERIFY(!database.isEmpty());
        // Taken before the process starts, so the comparison covers the whole run: a refused one
        // may not leave a trace of its login in the file either.
        const QByteArray before = filesHash(database);
        const pvtest::ProcessRun run = sql(database, user, statement);
        QVERIFY2(run.finished, qPrintable(run.describe()));
        // An allowed statement may well change the file, so these rows end here, before the
        // comparison of the bytes.
        if (refusal.isEmpty()) {
            QVERIFY2(run.exitCode == 0, qPrintable(run.describe()));
            return;
        }
        QVERIFY2(run.exitCode != 0, qPrintable(run.describe()));
        // The exact Oracle code is required, because a failure for another reason, such as a wrong
        // password, would also give a nonzero exit code.
        QVERIFY2(run.err.contains(refusal), qPrintable(run.describe()));
        QCOMPARE(filesHash(database), before);
    }

    // The check saves each record in a transaction it undoes: a reader, who may change nothing, is told
    // so before any record is read, and the file is untouched.
    void aReaderIsToldTheCheckNeedsTheRightToChange() {
        const QString database = freshCopy(QStringLiteral("verificacao"));
        const QByteArray before = filesHash(database);
        QProcessEnvironment env = pvtest::withoutDisplay(configFile());
        env.insert(QStringLiteral("ERP_HOST_PASSWORD"), m_passwords.value(kReader));
        // Built by hand because sql() always passes --sql, while this run needs --check.
        const pvtest::ProcessRun run(
            QStringLiteral(PV_ERP_HOST),
            {QStringLiteral("--db"), database, QStringLiteral("--user"), kReader, QStringLiteral("--check")},
            env, 60000);
        // The exit code must be exactly 1, the message must contain this Portuguese text word for
        // word, and standard output must be empty, so no result of a check was printed before the
        // refusal.
        QVERIFY2(run.exitCode == 1 &&
                     run.err.contains(QStringLiteral("não tem permissão para alterar registros")) &&
                     run.out.isEmpty(),
                 qPrintable(run.describe()));
        QCOMPARE(filesHash(database), before);
    }

    // The hash copy cannot happen, so the reader never logs in as the administrator; and the demo users
    // still log in after every refused attack on DUAL or the accounts.
    void refusedAttacksLeaveLoginsAsTheyWere() {
        const QString database = freshCopy(QStringLiteral("ataques"));
        // Both statements run on the same copy, one after the other, so the logins below face
        // whatever either of them might have left behind.
        for (const QString& attack :
             {QStringLiteral("DELETE FROM DUAL"),
              QStringLiteral("UPDATE HOSTDB_CREDENTIAL SET HASH = (SELECT HASH FROM HOSTDB_CREDENTIAL WHERE "
                             "USERNAME = 'CONSULTA') WHERE USERNAME = 'VORDA_ADM'")})
            QVERIFY(sql(database, kReader, attack).exitCode != 0);
        QProcessEnvironment env = pvtest::withoutDisplay(configFile());
        // The reader's password is set here but the login below names the administrator. sql()
        // can't make this mix, since it looks the password up by the user it logs in.
        env.insert(QStringLiteral("ERP_HOST_PASSWORD"), m_passwords.value(kReader));
        const pvtest::ProcessRun asAdmin(QStringLiteral(PV_ERP_HOST),
                                         {QStringLiteral("--db"), database, QStringLiteral("--user"), kAdmin,
                                          QStringLiteral("--sql"), QStringLiteral("SELECT USER FROM DUAL")},
                                         env, 60000);
        // ORA-01017 is Oracle's code for an invalid user name or password. Requiring it shows that
        // the login was what failed, and not the SELECT.
        QVERIFY2(asAdmin.exitCode != 0 && asAdmin.err.contains(QStringLiteral("ORA-01017")),
                 qPrintable(asAdmin.describe()));
        // One statement checks both things at once: the administrator's own password must still
        // work, and DUAL must still have its row, or the user name would not be printed.
        const pvtest::ProcessRun admin = sql(database, kAdmin, QStringLiteral("SELECT USER FROM DUAL"));
        QVERIFY2(admin.exitCode == 0 && admin.out.contains(kAdmin), qPrintable(admin.describe()));
    }
};

// The guiless main creates a QCoreApplication, so this test program itself needs no display.
QTEST_GUILESS_MAIN(TestRights)
#include "test_rights.moc"
