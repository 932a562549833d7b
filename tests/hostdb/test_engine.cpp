// The embedded host database engine: files, login, statements, binds, cursors, transactions.
#include "db/DatabaseError.h"
#include "hostdb/Credentials.h"
#include "hostdb/EmbeddedDatabase.h"
#include "support/ErrorOf.h"

#include <QFile>
#include <QPasswordDigestor>
#include <QTemporaryDir>
#include <QtTest>
#include <sqlite3.h>

using hostdb::Binds;
using hostdb::CellType;
using hostdb::EmbeddedDatabase;

using pvtest::errorOf;

namespace {

// The name is stored in lower case here while sessions report it as ANA, so the tests also cover
// case folding of user names.
const QString kUser = QStringLiteral("ana");
// Mixed case matters: loginFailures upper-cases this value and relies on the result being a
// different password.
const QString kPassword = QStringLiteral("Senha-Forte-123");
// Letters and digits only, so it can follow IDENTIFIED BY without quotes. It must contain
// upper-case letters, because rolePassword_data lower-cases it to get a wrong password.
const QString kRolePassword = QStringLiteral("ROAM7LPLIDDJP2EJP");

// A fresh host database with one user, and the owner connection on it.
struct Fixture {
    // Members are built in this order and destroyed in reverse: path needs dir, owner needs path,
    // and the owner connection closes before the temporary directory is removed.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("host.db"));
    std::unique_ptr<EmbeddedDatabase> owner = EmbeddedDatabase::create(path);

    Fixture() {
        // The user and the role password must exist before userSession() can log in and enable the
        // role.
        owner->createUser(kUser, kPassword);
        owner->setRolePassword(QStringLiteral("VORDA_USER"), kRolePassword);
        // The table is created on the owner connection, which needs no SET ROLE. cursorMetadata
        // expects these declared types back word for word, and cachedStatementsFollowSchemaChanges
        // counts these four columns.
        owner->execute(
            QStringLiteral("CREATE TABLE T_VALORES (ID NUMBER(10,0) PRIMARY KEY, VALOR NUMBER(15,2), "
                           "NOME VARCHAR2(60), DATA DATE)"));
    }

    // Opens a further connection to the same file with the role already enabled. Calling it twice
    // gives two separate sessions, which the locking and transaction tests depend on.
    std::unique_ptr<EmbeddedDatabase> userSession() {
        auto db = EmbeddedDatabase::open(path, kUser, kPassword);
        db->execute(QStringLiteral("SET ROLE VORDA_USER IDENTIFIED BY ") + kRolePassword);
        return db;
    }
};

// Returns the first column of the first row. The marker text tells a missing row from a NULL, but
// toInt() turns it into 0, so a check for 0 needs a query that always yields a row, such as
// COUNT(*).
QVariant single(EmbeddedDatabase& db, const QString& sql, const Binds& binds = {}) {
    auto cursor = db.query(sql, binds);
    if (!cursor->next())
        return QStringLiteral("<no row>");
    return cursor->value(0);
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data supplies the rows for the slot
// of the same name, which then runs once per row. Tests that need a database build their own
// Fixture, so no rows or sessions carry over between them.
class TestEngine : public QObject {
    Q_OBJECT

private slots:
    void createThenOpen() {
        Fixture f;
        // Closing the owner first means the login below works from what was stored in the file,
        // with no other connection open.
        f.owner.reset();
        // Blanks around the name and its letter case are ignored: "  Ana " logs in as the user
        // created as "ana", and the session shows "ANA".
        auto db = EmbeddedDatabase::open(f.path, QStringLiteral("  Ana "), kPassword);
        QCOMPARE(db->session().user, QStringLiteral("ANA"));
        QVERIFY(!db->session().owner);
        db->execute(QStringLiteral("SET ROLE VORDA_USER IDENTIFIED BY ") + kRolePassword);
        QCOMPARE(single(*db, QStringLiteral("SELECT USER() FROM DUAL")).toString(), QStringLiteral("ANA"));
        QCOMPARE(single(*db, QStringLiteral("SELECT DUMMY FROM DUAL")).toString(), QStringLiteral("X"));
    }

    void createRefusesAnExistingFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.db"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("keep me");
        file.close();
        // Refusing is not enough: the content is read back afterwards to show that the failed
        // create neither truncated nor replaced the file.
        QVERIFY(errorOf([&] { EmbeddedDatabase::create(path); }).contains(QStringLiteral("já existe")));
        QFile check(path);
        QVERIFY(check.open(QIODevice::ReadOnly));
        QCOMPARE(check.readAll(), QByteArray("keep me"));
    }

    void openRefusesMissingAndForeignFiles_data() {
        QTest::addColumn<QByteArray>("content"); // empty: no file at all
        QTest::addColumn<bool>("plainSqlite");
        QTest::addColumn<QString>("expected");
        QTest::newRow("missing") << QByteArray() << false << QStringLiteral("não foi encontrado");
        QTest::newRow("text file") << QByteArray("nome;valor\n1;2\n") << false
                                   << QStringLiteral("não é um banco de dados do host");
        QTest::newRow("other sqlite")
            << QByteArray() << true << QStringLiteral("não é um banco de dados do host");
    }

    void openRefusesMissingAndForeignFiles() {
        QFETCH(QByteArray, content);
        QFETCH(bool, plainSqlite);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("other.db"));
        if (!content.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        // A valid SQLite file that the host did not create. The CREATE TABLE is needed because
        // SQLite writes nothing to a new file until something is stored, and an empty file would
        // be a different case.
        if (plainSqlite) {
            sqlite3* raw = nullptr;
            QCOMPARE(sqlite3_open(path.toUtf8().constData(), &raw), SQLITE_OK);
            QCOMPARE(sqlite3_exec(raw, "CREATE TABLE X (A INTEGER)", nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(raw);
        }
        // Taken after the row's file is set up and before the open. SQLite can create a missing
        // database when opening it, so for the "missing" row this list is empty and has to stay
        // empty.
        const QStringList before = QDir(dir.path()).entryList(QDir::Files);
        const QString message = errorOf([&] { EmbeddedDatabase::open(path, kUser, kPassword); });
        QVERIFY2(message.contains(expected), qPrintable(message));
        QVERIFY(!message.contains(kPassword));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), before); // nothing created beside it
    }

    void loginFailures_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::newRow("wrong password") << kUser << QStringLiteral("senha-errada-987");
        // User names ignore case, passwords do not.
        QTest::newRow("password in other case") << kUser << kPassword.toUpper();
        QTest::newRow("unknown user") << QStringLiteral("ninguem") << kPassword;
        QTest::newRow("empty password") << kUser << QString();
    }

    void loginFailures() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        Fixture f;
        const QString message = errorOf([&] { EmbeddedDatabase::open(f.path, user, password); });
        // The four rows expect exactly the same text, so the message does not reveal whether the
        // name or the password was wrong.
        QCOMPARE(message, QStringLiteral("ORA-01017: invalid username/password; logon denied"));
    }

    // The lengths exercise the block handling. SHA-256 yields 32 bytes per block, so 64 needs two
    // full blocks and 40 needs one block plus 8 bytes of a second. The 100-byte password exceeds
    // HMAC's 64-byte block and must be hashed down first. The UTF-8 row has bytes above 0x7f,
    // which would expose sign mistakes.
    void passwordDerivation_data() {
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<QByteArray>("salt");
        QTest::addColumn<int>("iterations");
        QTest::addColumn<int>("length");
        QTest::newRow("rfc 7914") << QByteArray("passwd") << QByteArray("salt") << 1 << 64;
        QTest::newRow("many iterations") << QByteArray("Password") << QByteArray("NaCl") << 2000 << 32;
        QTest::newRow("long password and salt") << QByteArray(100, 'p') << QByteArray(70, 's') << 3 << 40;
        QTest::newRow("utf-8") << QStringLiteral("Senha-ção").toUtf8() << QByteArray(16, '\x7f') << 10 << 32;
    }

    void passwordDerivation() {
        QFETCH(QByteArray, password);
        QFETCH(QByteArray, salt);
        QFETCH(int, iterations);
        QFETCH(int, length);
        const QByteArray key = hostdb::pbkdf2HmacSha256(password, salt, iterations, length);
        // Qt's own derivation serves as the reference, so new rows need no precomputed keys.
        QCOMPARE(key, QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password, salt,
                                                         iterations, quint64(length)));
        // One fixed value that does not depend on Qt: 32 hex digits are the first 16 of the 64
        // derived bytes.
        if (password == "passwd")
            QCOMPARE(key.toHex().left(32), QByteArray("55ac046e56e3089fec1691c22544b605"));
    }

    void credentialsAreNotKeptInClear() {
        Fixture f;
        // The connection is closed before the raw read, so the search covers the file as the
        // database leaves it on disk.
        f.owner.reset();
        QFile file(f.path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(!bytes.contains(kPassword.toUtf8()));
        QVERIFY(!bytes.contains(kRolePassword.toUtf8()));
    }

    void roleGatesEveryStatement() {
        Fixture f;
        // Opened directly instead of through userSession(), because that helper would enable the
        // role and hide the denial.
        auto db = EmbeddedDatabase::open(f.path, kUser, kPassword);
        const QString denied = QStringLiteral("ORA-01031: insufficient privileges");
        QCOMPARE(errorOf([&] { db->query(QStringLiteral("SELECT 1 FROM DUAL")); }), denied);
        QCOMPARE(errorOf([&] { db->execute(QStringLiteral("DELETE FROM T_VALORES")); }), denied);
        QCOMPARE(errorOf([&] { db->execute(QStringLiteral("BEGIN VORDA.SET_NLS_PARAMETERS; END;")); }),
                 denied);
        // The denied block must have had no effect on the session, besides raising the error.
        QVERIFY(!db->session().nlsSet);
        db->execute(QStringLiteral("SET ROLE VORDA_USER IDENTIFIED BY ") + kRolePassword);
        QVERIFY(db->session().roleEnabled);
        QCOMPARE(single(*db, QStringLiteral("SELECT 1 FROM DUAL")).toInt(), 1);
    }

    void rolePassword_data() {
        QTest::addColumn<QString>("statement");
        // An empty text also means the role must end up enabled; rolePassword derives both checks
        // from this column.
        QTest::addColumn<QString>("expected"); // empty: accepted
        QTest::newRow("right") << QStringLiteral("SET ROLE VORDA_USER IDENTIFIED BY ") + kRolePassword
                               << QString();
        QTest::newRow("any case and blanks") << QStringLiteral("  set   role vorda_user  identified by ") +
                                                    kRolePassword + QStringLiteral("  ")
                                             << QString();
        // A leading comment, a line break, a quoted password and a closing semicolon are all
        // accepted together.
        QTest::newRow("after a comment")
            << QStringLiteral("/* sessão */\nSET ROLE VORDA_USER IDENTIFIED BY \"") + kRolePassword +
                   QStringLiteral("\";")
            << QString();
        // Only the last letter differs from the right password.
        QTest::newRow("wrong") << QStringLiteral("SET ROLE VORDA_USER IDENTIFIED BY ROLE9PASSWORD8XYW")
                               << QStringLiteral(
                                      "ORA-01979: missing or invalid password for role 'VORDA_USER'");
        QTest::newRow("password case matters")
            << QStringLiteral("SET ROLE VORDA_USER IDENTIFIED BY ") + kRolePassword.toLower()
            << QStringLiteral("ORA-01979: missing or invalid password for role 'VORDA_USER'");
        // Leaving the password out gives the same error as a wrong one.
        QTest::newRow("no password") << QStringLiteral("SET ROLE VORDA_USER")
                                     << QStringLiteral(
                                            "ORA-01979: missing or invalid password for role 'VORDA_USER'");
        QTest::newRow("unknown role") << QStringLiteral("SET ROLE OUTRO IDENTIFIED BY ROLE9PASSWORD8XYW")
                                      << QStringLiteral("ORA-01919: role 'OUTRO' does not exist");
    }

    void rolePassword() {
        QFETCH(QString, statement);
        QFETCH(QString, expected);
        Fixture f;
        auto db = EmbeddedDatabase::open(f.path, kUser, kPassword);
        // Sent through query(), while the fixture sends the same statement through execute(); both
        // routes must recognise SET ROLE.
        const QString message = errorOf([&] { db->query(statement); });
        QCOMPARE(message, expected);
        QCOMPARE(db->session().roleEnabled, expected.isEmpty());
        // This prefix is common to the right password and the one with a changed last letter, so
        // neither may be echoed in an error.
        QVERIFY(!message.contains(QStringLiteral("ROLE9PASSWORD")));
    }

    // Stores three rows using different bind types, then reads them back in ID order to check both
    // the value and the storage type of each conversion.
    void bindConversions() {
        Fixture f;
        auto db = f.userSession();
        const QDateTime when(QDate(2026, 3, 5), QTime(17, 45, 12));
        // Bind names match placeholders without regard to case: "valor" fills :Valor and "nome"
        // fills :NOME.
        db->execute(QStringLiteral(
                        "INSERT INTO T_VALORES (ID, VALOR, NOME, DATA) VALUES (:id, :Valor, :NOME, :data)"),
                    {{QStringLiteral("ID"), 1},
                     {QStringLiteral("valor"), 12.0},
                     {QStringLiteral("nome"), QString()},
                     {QStringLiteral("Data"), when}});
        // Numbered placeholders are bound by the digit as a name, "1" for :1. A QDate carries no
        // time and so reads back as midnight.
        db->execute(QStringLiteral("INSERT INTO T_VALORES (ID, VALOR, NOME, DATA) VALUES (:1, :2, :3, :4)"),
                    {{QStringLiteral("1"), qint64(2)},
                     {QStringLiteral("2"), 0.25},
                     {QStringLiteral("3"), QStringLiteral("Açúcar")},
                     {QStringLiteral("4"), QDate(2026, 3, 5)}});
        // Here the empty string is a literal in the SQL, not a bind as in the first row; both have
        // to come back as NULL.
        db->execute(QStringLiteral("INSERT INTO T_VALORES (ID, VALOR, NOME) VALUES (:id, :flag, '')"),
                    {{QStringLiteral("id"), 3}, {QStringLiteral("flag"), true}});

        // Joining VALOR with '' makes the engine itself turn the number into text, which shows
        // whether 12.0 was kept as a whole number.
        auto cursor =
            db->query(QStringLiteral("SELECT ID, VALOR, NOME, DATA, VALOR || '' AS TEXTO FROM T_VALORES "
                                     "ORDER BY ID"));
        QVERIFY(cursor->next());
        QCOMPARE(cursor->type(1), CellType::Integer); // a whole double keeps "12", not "12.0"
        QCOMPARE(cursor->toText(4), QStringLiteral("12"));
        QCOMPARE(cursor->type(2), CellType::Null); // '' is NULL
        QCOMPARE(hostdb::fromDayNumber(cursor->toDouble(3)), when);
        QVERIFY(cursor->next());
        QCOMPARE(cursor->toDouble(1), 0.25);
        QCOMPARE(cursor->toText(1), QStringLiteral("0.25"));
        QCOMPARE(cursor->toText(2), QStringLiteral("Açúcar"));
        // A date without a time is a whole day number, 46086 for this day, and is stored as an
        // integer.
        QCOMPARE(cursor->type(3), CellType::Integer);
        QCOMPARE(hostdb::fromDayNumber(cursor->toDouble(3)), QDateTime(QDate(2026, 3, 5), QTime(0, 0)));
        QVERIFY(cursor->next());
        QCOMPARE(cursor->toInt64(1), 1); // true
        QCOMPARE(cursor->type(2), CellType::Null);
        QVERIFY(cursor->value(2).isNull());
        QVERIFY(!cursor->next());
        // A second call past the end must stay false. A SQLite statement that is stepped again
        // after finishing can start over from the first row.
        QVERIFY(!cursor->next());
    }

    void repeatedAndMissingBinds() {
        Fixture f;
        auto db = f.userSession();
        // Both spellings of the name take the same value, giving 2 + 2 * 10 = 22, and the extra
        // bind is ignored.
        QCOMPARE(single(*db, QStringLiteral("SELECT :a + :A * :b FROM DUAL"),
                        {{QStringLiteral("a"), 2}, {QStringLiteral("B"), 10}, {QStringLiteral("unused"), 1}})
                     .toInt(),
                 22);
        // A placeholder without a value fails when the query is opened, and the message names the
        // one that is missing.
        QCOMPARE(errorOf([&] {
                     db->query(QStringLiteral("SELECT :A, :B FROM DUAL"), {{QStringLiteral("a"), 1}});
                 }),
                 QStringLiteral("ORA-01008: not all variables bound (:B)"));
    }

    void cursorMetadata() {
        Fixture f;
        auto db = f.userSession();
        // Names and types are read before the first next() and on an empty table, so they come
        // from the statement and not from a row. An alias keeps its case and does not hide the
        // declared type of its column; the computed SOMA has none.
        auto cursor =
            db->query(QStringLiteral("SELECT ID, VALOR AS \"Valor Total\", NOME, DATA, 1 + 1 AS SOMA "
                                     "FROM T_VALORES"));
        QCOMPARE(cursor->columnCount(), 5);
        QCOMPARE(cursor->columnName(1), QStringLiteral("Valor Total"));
        QCOMPARE(cursor->columnDeclType(0), QStringLiteral("NUMBER(10,0)"));
        QCOMPARE(cursor->columnDeclType(1), QStringLiteral("NUMBER(15,2)"));
        QCOMPARE(cursor->columnDeclType(2), QStringLiteral("VARCHAR2(60)"));
        QCOMPARE(cursor->columnDeclType(3), QStringLiteral("DATE"));
        QCOMPARE(cursor->columnDeclType(4), QString());
        QVERIFY(!cursor->next());
    }

    void cursorsOverTheSameTextAreIndependent() {
        Fixture f;
        auto db = f.userSession();
        for (int id = 1; id <= 3; ++id)
            db->execute(QStringLiteral("INSERT INTO T_VALORES (ID) VALUES (:id)"),
                        {{QStringLiteral("id"), id}});
        const QString sql = QStringLiteral("SELECT ID FROM T_VALORES WHERE ID >= :m ORDER BY ID");
        // While outer stands on row 1, inner opens the same text with another bind. If the two
        // shared one statement, binding 3 would disturb outer, which must still go on to 2.
        auto outer = db->query(sql, {{QStringLiteral("m"), 1}});
        QVERIFY(outer->next());
        auto inner = db->query(sql, {{QStringLiteral("m"), 3}});
        QVERIFY(inner->next());
        QCOMPARE(inner->toInt64(0), 3);
        QVERIFY(outer->next());
        QCOMPARE(outer->toInt64(0), 2);
        // Releasing inner makes its statement available again. The reused one must start fresh
        // with the new bind and return 2, while outer continues to 3.
        inner.reset();
        auto again = db->query(sql, {{QStringLiteral("m"), 2}}); // reuses the released statement
        QVERIFY(again->next());
        QCOMPARE(again->toInt64(0), 2);
        QVERIFY(outer->next());
        QCOMPARE(outer->toInt64(0), 3);
    }

    void cachedStatementsFollowSchemaChanges() {
        Fixture f;
        const QString sql = QStringLiteral("SELECT * FROM T_VALORES");
        // The cursors in this test are temporaries, released at the end of each line, so none is
        // still open when the table is altered or dropped.
        QCOMPARE(f.owner->query(sql)->columnCount(), 4);
        f.owner->execute(QStringLiteral("ALTER TABLE T_VALORES ADD COLUMN EXTRA VARCHAR2(10)"));
        // The same text must now report 5 columns instead of the 4 seen when it was first
        // prepared.
        QCOMPARE(f.owner->query(sql)->columnCount(), 5);
        f.owner->execute(QStringLiteral("DROP TABLE T_VALORES"));
        QVERIFY(errorOf([&] { f.owner->query(sql); }).startsWith(QStringLiteral("ORA-00942")));
    }

    void writerWaitsThenFailsClearly() {
        Fixture f;
        auto writer = f.userSession();
        auto other = f.userSession();
        // The open transaction keeps the write lock after the INSERT, until the commit below.
        writer->begin();
        writer->execute(QStringLiteral("INSERT INTO T_VALORES (ID) VALUES (1)"));
        // Both sessions run on one thread, so the writer cannot commit while the other waits and
        // the wait always runs out. 50 ms keeps the test short.
        sqlite3_busy_timeout(other->handle(), 50);
        QCOMPARE(
            errorOf([&] { other->execute(QStringLiteral("INSERT INTO T_VALORES (ID) VALUES (2)")); }),
            QStringLiteral("ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired"));
        QCOMPARE(other->query(QStringLiteral("SELECT COUNT(*) FROM T_VALORES"))->next(),
                 true); // readers go on
        writer->commit();
        // The same INSERT that was refused succeeds once the commit has released the lock.
        other->execute(QStringLiteral("INSERT INTO T_VALORES (ID) VALUES (2)"));
    }

    void cursorOutlivingItsDatabase() {
        Fixture f;
        auto db = f.userSession();
        auto cursor = db->query(QStringLiteral("SELECT 1 FROM DUAL UNION ALL SELECT 2 FROM DUAL"));
        db.reset();
        // Two rows were still unread, yet the cursor reports the end instead of touching the
        // closed connection.
        QVERIFY(!cursor->next());
    }

    void statementErrors_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        QTest::newRow("unknown column names the statement")
            << QStringLiteral("SELECT NAO_EXISTE FROM DUAL") << QStringLiteral("SELECT NAO_EXISTE FROM DUAL");
        // SQLite can treat an unknown double-quoted name as a string literal, which would turn a
        // misspelt column into a constant; here it must be an error.
        QTest::newRow("double quotes are names")
            << QStringLiteral("SELECT \"NaoExiste\" FROM DUAL") << QStringLiteral("no such column");
        QTest::newRow("two statements")
            << QStringLiteral("DELETE FROM T_VALORES; DELETE FROM DUAL") << QStringLiteral("ORA-00933");
        QTest::newRow("unique key") << QStringLiteral("INSERT INTO T_VALORES (ID) VALUES (7)")
                                    << QStringLiteral("ORA-00001: unique constraint");
        QTest::newRow("unknown sequence fails at open")
            << QStringLiteral("SELECT NEXTVAL('SQ_NAO_EXISTE') FROM DUAL")
            << QStringLiteral("ORA-02289: sequence does not exist");
    }

    void statementErrors() {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        Fixture f;
        auto db = f.userSession();
        // Gives the "unique key" row something to collide with, and the closing count something to
        // lose.
        db->execute(QStringLiteral("INSERT INTO T_VALORES (ID) VALUES (7)"));
        const QString message = errorOf([&] { db->query(sql); });
        QVERIFY2(message.contains(expected), qPrintable(message));
        // The row must survive each failure. For "two statements" this shows that the first DELETE
        // did not run before the text was refused.
        QCOMPARE(single(*db, QStringLiteral("SELECT COUNT(*) FROM T_VALORES")).toInt(), 1);
    }

    void executeCountsChangedRows() {
        Fixture f;
        auto db = f.userSession();
        QCOMPARE(db->execute(QStringLiteral(
                     "INSERT INTO T_VALORES (ID) SELECT 1 FROM DUAL UNION ALL SELECT 2 FROM DUAL")),
                 2);
        // Both rows count, although VALOR was NULL in each.
        QCOMPARE(db->execute(QStringLiteral("UPDATE T_VALORES SET VALOR = 1")), 2);
        QCOMPARE(f.owner->execute(QStringLiteral("CREATE TABLE T_OUTRA (A NUMBER)")), 0);
        // Must be 0 even though the last change on this connection touched 2 rows; SQLite's own
        // change counter keeps its old value after a SELECT.
        QCOMPARE(db->execute(QStringLiteral("SELECT * FROM T_VALORES")), 0);
        QCOMPARE(db->execute(QStringLiteral("DELETE FROM T_VALORES WHERE ID = 2")), 1);
        // Leading comments must not hide that this is a DELETE. One row is left after the previous
        // line, hence 1.
        QCOMPARE(db->execute(QStringLiteral("/* PRG */ -- apaga\n DELETE FROM T_VALORES")), 1);
    }

    void transactions() {
        Fixture f;
        auto db = f.userSession();
        QVERIFY(!db->inTransaction());
        db->commit(); // nothing open: nothing happens
        // COMMIT and ROLLBACK sent as SQL text are as harmless without a transaction as the method
        // calls, in lower case and with WORK and a semicolon too.
        db->execute(QStringLiteral("COMMIT"));
        db->execute(QStringLiteral("rollback work;"));

        db->begin();
        QVERIFY(db->inTransaction());
        // A nested begin fails but leaves the first transaction open, so the rollback below still
        // removes the inserted row.
        QVERIFY(!errorOf([&] { db->begin(); }).isEmpty());
        db->execute(QStringLiteral("INSERT INTO T_VALORES (ID) VALUES (1)"));
        db->rollback();
        QVERIFY(!db->inTransaction());
        QCOMPARE(single(*db, QStringLiteral("SELECT COUNT(*) FROM T_VALORES")).toInt(), 0);

        db->begin();
        db->execute(QStringLiteral("INSERT INTO T_VALORES (ID) VALUES (2)"));
        // A COMMIT sent as text ends a transaction started with begin(), and inTransaction() has
        // to notice it.
        db->execute(QStringLiteral("COMMIT"));
        QVERIFY(!db->inTransaction());
        auto reader = f.userSession(); // another connection sees committed rows only
        QCOMPARE(single(*reader, QStringLiteral("SELECT COUNT(*) FROM T_VALORES")).toInt(), 1);
    }

    void sequences() {
        Fixture f;
        // Starts at 10 and steps by 5. The first NEXTVAL returns the start value itself, so the
        // calls below give 10 and then 15.
        f.owner->createSequence(QStringLiteral("sq_teste"), 10, 5);
        // A sequence can also be added as a plain row with only its name; the column defaults then
        // make it count 1, 2.
        f.owner->execute(QStringLiteral("INSERT INTO HOSTDB_SEQUENCE (NAME) VALUES ('SQ_DO_ESQUEMA')"));
        // Names are compared without case, so this is a duplicate of sq_teste.
        QVERIFY(!errorOf([&] { f.owner->createSequence(QStringLiteral("SQ_TESTE")); }).isEmpty());
        auto db = f.userSession();
        QCOMPARE(single(*db, QStringLiteral("SELECT NEXTVAL('SQ_TESTE') FROM DUAL")).toInt(), 10);
        QCOMPARE(single(*db, QStringLiteral("SELECT NEXTVAL('sq_teste') FROM DUAL")).toInt(), 15);
        QCOMPARE(single(*db, QStringLiteral("SELECT NEXTVAL('SQ_DO_ESQUEMA') FROM DUAL")).toInt(), 1);
        QCOMPARE(single(*db, QStringLiteral("SELECT NEXTVAL('SQ_DO_ESQUEMA') FROM DUAL")).toInt(), 2);
    }

    // Day 0 is 30 December 1899 and the fraction is the part of the day gone by: 1 January 1900 is
    // two days later and 06:00 is a quarter of a day, giving 2.25. Quarters are exact in binary,
    // so both directions can be compared directly.
    void dayNumbers_data() {
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<double>("days");
        QTest::newRow("origin") << QDateTime(QDate(1899, 12, 30), QTime(0, 0)) << 0.0;
        QTest::newRow("six in the morning") << QDateTime(QDate(1900, 1, 1), QTime(6, 0)) << 2.25;
        QTest::newRow("recent") << QDateTime(QDate(2026, 3, 5), QTime(18, 0)) << 46086.75;
    }

    void dayNumbers() {
        QFETCH(QDateTime, when);
        QFETCH(double, days);
        QCOMPARE(hostdb::toDayNumber(when), days);
        QCOMPARE(hostdb::fromDayNumber(days), when);
    }

    void dayNumbersRoundToSeconds() {
        // 17:00 written with six decimals, as hour fractions are
        QCOMPARE(hostdb::fromDayNumber(46086.708333), QDateTime(QDate(2026, 3, 5), QTime(17, 0)));
        // The fraction comes to about 86399.99 seconds, which rounds up to 86400, so the result
        // must carry over to midnight of the next day instead of giving an invalid time.
        QCOMPARE(hostdb::fromDayNumber(46086.9999999), QDateTime(QDate(2026, 3, 6), QTime(0, 0)));
    }

    void sysdateIsTheLocalClock() {
        Fixture f;
        auto db = f.userSession();
        // Day numbers are rounded to whole seconds, so the result can fall slightly before or
        // after the real clock; a second of slack on each side absorbs that.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        const QDateTime now =
            hostdb::fromDayNumber(single(*db, QStringLiteral("SELECT SYSDATE() FROM DUAL")).toDouble());
        QVERIFY(now >= before && now <= QDateTime::currentDateTime().addSecs(1));
    }
};

// Runs without a GUI application, so no display is needed. The moc file has to be included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestEngine)
#include "test_engine.moc"
