/*
 * Keeps users, roles and their passwords in the embedded database and turns them into session
 * rights. A role is entered by setRolePassword and a user by createUser, which also grants
 * VORDA_USER; logIn then checks the password and fills a HostSession, and setRole enables the role
 * on it. The order matters: createUser takes the role's number from USER$, so without a VORDA_USER
 * row there the grant inserts nothing. Names are upper-cased before use, except a role that SET
 * ROLE gives in quotes. The writing methods run inside a savepoint released after their last
 * statement, and failures leave as DatabaseError.
 */
#include "HostAccounts.h"

#include "Credentials.h"
#include "EmbeddedDatabase.h"
#include "SqliteStatement.h"
#include "db/DatabaseError.h"

#include <QDateTime>
#include <QRegularExpression>

namespace hostdb {

namespace {

// The role createUser grants, and the one whose SET ROLE enables a session that is not the
// owner's.
const QString kRoleName = QStringLiteral("VORDA_USER");

[[noreturn]] void fail(const QString& message) {
    throw db::DatabaseError(message);
}

// Lower case fails the pattern, so callers upper-case the name first. The length limit is 128
// characters, the leading letter included.
bool isObjectName(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("^[A-Z][A-Z0-9_$#]{0,127}$"));
    return pattern.match(name).hasMatch();
}

// Takes three neighbouring columns from first on, so the SELECT must list SALT, HASH, ITERATIONS
// in that order.
PasswordHash storedHash(SqliteStatement& row, int first) {
    return {row.value(first).toByteArray(), row.value(first + 1).toByteArray(), row.value(first + 2).toInt()};
}

// Users and roles share one numbering, as in USER$.
qint64 nextUserNumber(sqlite3* db) {
    // Numbers start at 100: an empty table gives max(100, 1) = 100, a highest number of 100 gives
    // 101. The coalesce is needed because SQLite's two-argument max returns NULL when either
    // argument is NULL.
    SqliteStatement next(db, QStringLiteral("SELECT max(100, coalesce(max(\"USER#\"), 0) + 1) FROM USER$"));
    next.step();
    return next.value(0).toLongLong();
}

// Looks at users and roles alike, since both live in USER$; a user therefore cannot take a role's
// name.
bool nameTaken(sqlite3* db, const QString& name) {
    SqliteStatement taken(db, QStringLiteral("SELECT 1 FROM USER$ WHERE NAME = ?1"));
    taken.bind(1, name);
    return taken.step();
}

// Checks the rights table, not USER$, so the name of a role made by setRolePassword is refused
// here.
void requireUser(sqlite3* db, const QString& name) {
    SqliteStatement exists(db, QStringLiteral("SELECT 1 FROM HOSTDB_USER_RIGHTS WHERE USERNAME = ?1"));
    exists.bind(1, name);
    if (!exists.step())
        fail(QStringLiteral("ORA-01918: user '%1' does not exist").arg(name));
}

// Cuts the milliseconds off, because an Oracle DATE holds whole seconds.
double now() {
    QDateTime t = QDateTime::currentDateTime();
    t.setTime(QTime(t.time().hour(), t.time().minute(), t.time().second()));
    return toDayNumber(t);
}

} // namespace

HostSession HostAccounts::logIn(const QString& user, const QString& password) const {
    static const QString denied = QStringLiteral("ORA-01017: invalid username/password; logon denied");
    const QString name = user.trimmed().toUpper();
    SqliteStatement credential(m_db, QStringLiteral("SELECT SALT, HASH, ITERATIONS FROM HOSTDB_CREDENTIAL "
                                                    "WHERE USERNAME = ?1"));
    credential.bind(1, name);
    if (!credential.step()) {
        // There is no stored hash to check for an unknown name; refusing at once would let the
        // quicker answer reveal that the name does not exist.
        spendVerificationTime(password);
        fail(denied);
    }
    if (!verifyPassword(password, storedHash(credential, 0)))
        fail(denied);

    // Checked after the password, so the locked status is told only to someone who knows it.
    SqliteStatement status(m_db, QStringLiteral("SELECT ACCOUNT_STATUS FROM DBA_USERS WHERE USERNAME = ?1"));
    status.bind(1, name);
    if (status.step() && status.value(0).toString() != QLatin1String("OPEN"))
        fail(QStringLiteral("ORA-28000: the account is locked"));

    // The role stays disabled in the new session; setRole has to enable it.
    HostSession session;
    session.user = name;
    SqliteStatement rights(m_db, QStringLiteral("SELECT NO_INSERT, NO_UPDATE, NO_DELETE, ALL_COMPANIES "
                                                "FROM HOSTDB_USER_RIGHTS WHERE USERNAME = ?1"));
    rights.bind(1, name);
    if (rights.step()) {
        session.noInsert = rights.value(0).toInt() != 0;
        session.noUpdate = rights.value(1).toInt() != 0;
        session.noDelete = rights.value(2).toInt() != 0;
        session.allCompanies = rights.value(3).toInt() != 0;
    }
    // With ALL_COMPANIES at 0 and no rows here the set stays empty, which means no company at all
    // rather than no restriction.
    SqliteStatement companies(m_db, QStringLiteral("SELECT CODIGO_EMPRESA FROM HOSTDB_USER_COMPANY "
                                                   "WHERE USERNAME = ?1"));
    companies.bind(1, name);
    while (companies.step())
        session.allowedCompanies.insert(companies.value(0).toInt());
    return session;
}

void HostAccounts::setRole(HostSession& session, const QString& text) const {
    // Skips blanks and both kinds of SQL comment before the command. The dot must match line
    // breaks so that a block comment may span several lines.
    static const QRegularExpression command(QStringLiteral("^(\\s|/\\*.*?\\*/|--[^\\n]*\\n)*SET\\s+ROLE\\s*"),
                                            QRegularExpression::CaseInsensitiveOption |
                                                QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch start = command.match(text);
    if (!start.hasMatch())
        fail(QStringLiteral("ORA-00900: invalid SQL statement"));
    // What remains after the command is "role" or "role IDENTIFIED BY password", less one closing
    // semicolon. It is split at the first blank: vorda_user IDENTIFIED BY x gives the role
    // VORDA_USER and the rest "IDENTIFIED BY x".
    QString rest = text.mid(start.capturedEnd()).trimmed();
    if (rest.endsWith(QLatin1Char(';')))
        rest.chop(1);
    const int roleEnd = int(rest.indexOf(QRegularExpression(QStringLiteral("\\s"))));
    QString role = roleEnd < 0 ? rest : rest.left(roleEnd);
    rest = roleEnd < 0 ? QString() : rest.mid(roleEnd).trimmed();
    // A quoted name keeps its case, an unquoted one is upper-cased, as Oracle treats identifiers.
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (role.size() > 1 && role.startsWith(QLatin1Char('"')) && role.endsWith(QLatin1Char('"')))
        role = role.mid(1, role.size() - 2);
    else
        role = role.toUpper();
    if (role.isEmpty() || role == QLatin1String("NONE") || role == QLatin1String("ALL"))
        fail(QStringLiteral("SET ROLE sem um papel não é suportado pelo banco de dados do host"));
    // One message serves a missing password, a wrong one and a role stored with an empty hash.
    const QString missingPassword =
        QStringLiteral("ORA-01979: missing or invalid password for role '%1'").arg(role);

    QString password;
    bool hasPassword = false;
    static const QRegularExpression identifiedBy(QStringLiteral("^IDENTIFIED\\s+BY\\s+"),
                                                 QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = identifiedBy.match(rest);
    if (match.hasMatch()) {
        // The password keeps its case with or without quotes. An empty pair of quotes leaves
        // nothing, so hasPassword stays false and the statement ends in ORA-01979.
        password = rest.mid(match.capturedLength()).trimmed();
        if (password.size() > 1 && password.startsWith(QLatin1Char('"')) &&
            password.endsWith(QLatin1Char('"')))
            password = password.mid(1, password.size() - 2);
        hasPassword = !password.isEmpty();
    } else if (!rest.isEmpty()) {
        fail(QStringLiteral("ORA-00933: SQL command not properly ended"));
    }

    SqliteStatement stored(m_db,
                           QStringLiteral("SELECT SALT, HASH, ITERATIONS FROM HOSTDB_ROLE WHERE NAME = ?1"));
    stored.bind(1, role);
    if (!stored.step())
        fail(QStringLiteral("ORA-01919: role '%1' does not exist").arg(role));
    // The owner connection needs no grant but still has to give the role's password. For others,
    // USER$ is joined twice because SYSAUTH$ links grantee and role by number, not by name.
    if (!session.owner) {
        SqliteStatement granted(m_db, QStringLiteral("SELECT 1 FROM SYSAUTH$ A, USER$ U, USER$ R "
                                                     "WHERE U.\"USER#\" = A.\"GRANTEE#\" "
                                                     "AND R.\"USER#\" = A.\"PRIVILEGE#\" "
                                                     "AND U.NAME = ?1 AND R.NAME = ?2"));
        granted.bind(1, session.user).bind(2, role);
        if (!granted.step())
            fail(QStringLiteral("ORA-01924: role '%1' not granted or does not exist").arg(role));
    }
    const PasswordHash hash = storedHash(stored, 0);
    if (!hasPassword || hash.hash.isEmpty() || !verifyPassword(password, hash))
        fail(missingPassword);
    // Reached only when all checks passed, so a failed SET ROLE leaves the session as it was.
    // Setting another granted role turns roleEnabled off for an ordinary user, while the owner
    // keeps it on.
    session.roleEnabled = session.owner || role == kRoleName;
}

void HostAccounts::createUser(const QString& user, const QString& password, bool noInsert, bool noUpdate,
                              bool noDelete) const {
    const QString name = user.trimmed().toUpper();
    if (!isObjectName(name))
        fail(QStringLiteral("ORA-01935: missing user or role name"));
    if (password.isEmpty())
        fail(QStringLiteral("ORA-00988: missing or invalid password(s)"));
    // Hashed before the savepoint opens, so that work is not done inside it.
    const PasswordHash hash = hashPassword(password);
    SqliteSavepoint savepoint(m_db);
    if (nameTaken(m_db, name))
        fail(QStringLiteral("ORA-01920: user name '%1' conflicts with another user or role name").arg(name));
    // The number is read inside the savepoint and ties together the rows in USER$, ALL_USERS,
    // DBA_USERS and SYSAUTH$.
    const qint64 id = nextUserNumber(m_db);
    const double created = now();
    SqliteStatement(m_db, QStringLiteral("INSERT INTO USER$ (\"USER#\", NAME, \"TYPE#\") VALUES (?1, ?2, 1)"))
        .bind(1, id)
        .bind(2, name)
        .run();
    SqliteStatement(m_db,
                    QStringLiteral("INSERT INTO ALL_USERS (USERNAME, USER_ID, CREATED) VALUES (?1, ?2, ?3)"))
        .bind(1, name)
        .bind(2, id)
        .bind(3, created)
        .run();
    SqliteStatement(m_db, QStringLiteral("INSERT INTO DBA_USERS (USERNAME, USER_ID, ACCOUNT_STATUS, "
                                         "DEFAULT_TABLESPACE, CREATED) VALUES (?1, ?2, 'OPEN', 'USERS', ?3)"))
        .bind(1, name)
        .bind(2, id)
        .bind(3, created)
        .run();
    // TYPE# is 0 for a role and 1 for a user. The SELECT yields the role's number, or no row when
    // the role has not been entered; the insert then succeeds without granting anything, and SET
    // ROLE later fails for this user.
    SqliteStatement(m_db,
                    QStringLiteral("INSERT INTO SYSAUTH$ (\"GRANTEE#\", \"PRIVILEGE#\", \"SEQUENCE#\") "
                                   "SELECT ?1, \"USER#\", ?1 FROM USER$ WHERE NAME = ?2 AND \"TYPE#\" = 0"))
        .bind(1, id)
        .bind(2, kRoleName)
        .run();
    SqliteStatement(m_db, QStringLiteral("INSERT INTO HOSTDB_CREDENTIAL (USERNAME, SALT, HASH, ITERATIONS) "
                                         "VALUES (?1, ?2, ?3, ?4)"))
        .bind(1, name)
        .bind(2, hash.salt)
        .bind(3, hash.hash)
        .bind(4, hash.iterations)
        .run();
    // ALL_COMPANIES starts at 1, so the user sees no company restriction until
    // restrictUserToCompanies clears it.
    SqliteStatement(m_db, QStringLiteral("INSERT INTO HOSTDB_USER_RIGHTS (USERNAME, NO_INSERT, NO_UPDATE, "
                                         "NO_DELETE, ALL_COMPANIES) VALUES (?1, ?2, ?3, ?4, 1)"))
        .bind(1, name)
        .bind(2, noInsert)
        .bind(3, noUpdate)
        .bind(4, noDelete)
        .run();
    savepoint.release();
}

// Replaces the user's whole list instead of adding to it. An empty vector clears ALL_COMPANIES and
// leaves no rows, which allows no company.
void HostAccounts::restrictUserToCompanies(const QString& user, const std::vector<int>& companies) const {
    const QString name = user.trimmed().toUpper();
    SqliteSavepoint savepoint(m_db);
    requireUser(m_db, name);
    SqliteStatement(m_db,
                    QStringLiteral("UPDATE HOSTDB_USER_RIGHTS SET ALL_COMPANIES = 0 WHERE USERNAME = ?1"))
        .bind(1, name)
        .run();
    SqliteStatement(m_db, QStringLiteral("DELETE FROM HOSTDB_USER_COMPANY WHERE USERNAME = ?1"))
        .bind(1, name)
        .run();
    // OR IGNORE lets the caller list a company twice without a uniqueness error.
    SqliteStatement insert(m_db, QStringLiteral("INSERT OR IGNORE INTO HOSTDB_USER_COMPANY (USERNAME, "
                                                "CODIGO_EMPRESA) VALUES (?1, ?2)"));
    for (const int company : companies) {
        insert.bind(1, name).bind(2, company).run();
        // SQLite refuses new binds on a statement that has been stepped until it is reset.
        insert.reset();
    }
    savepoint.release();
}

void HostAccounts::setRolePassword(const QString& role, const QString& password) const {
    const QString name = role.trimmed().toUpper();
    if (!isObjectName(name))
        fail(QStringLiteral("ORA-01935: missing user or role name"));
    if (password.isEmpty())
        fail(QStringLiteral("ORA-00988: missing or invalid password(s)"));
    const PasswordHash hash = hashPassword(password);
    SqliteSavepoint savepoint(m_db);
    // Three outcomes: no row creates the role, type 0 is an existing role whose password is
    // replaced, and any other type is a user, reported as a role that does not exist.
    SqliteStatement kind(m_db, QStringLiteral("SELECT \"TYPE#\" FROM USER$ WHERE NAME = ?1"));
    kind.bind(1, name);
    if (!kind.step()) {
        SqliteStatement(m_db,
                        QStringLiteral("INSERT INTO USER$ (\"USER#\", NAME, \"TYPE#\") VALUES (?1, ?2, 0)"))
            .bind(1, nextUserNumber(m_db))
            .bind(2, name)
            .run();
    } else if (kind.value(0).toInt() != 0) {
        fail(QStringLiteral("ORA-01919: role '%1' does not exist").arg(name));
    }
    SqliteStatement(m_db, QStringLiteral("INSERT OR REPLACE INTO HOSTDB_ROLE (NAME, SALT, HASH, ITERATIONS) "
                                         "VALUES (?1, ?2, ?3, ?4)"))
        .bind(1, name)
        .bind(2, hash.salt)
        .bind(3, hash.hash)
        .bind(4, hash.iterations)
        .run();
    savepoint.release();
}

} // namespace hostdb
