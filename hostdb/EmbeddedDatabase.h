#pragma once

#include "HostSession.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace hostdb {

// Named binds of one statement, names without the colon ("empresa", "1"), matched case-insensitively.
// Values: null QVariant, QString ('' is bound as NULL, as Oracle does), double (a whole number as an
// integer), int, qint64, bool (0/1), QDateTime / QDate (bound as day numbers since 1899-12-30),
// QTime (fraction of a day). A bind the text names but the list lacks is an error (ORA-01008);
// binds the text does not name are ignored.
using Binds = std::vector<std::pair<QString, QVariant>>;

enum class CellType { Null, Integer, Float, Text };

// A running query over the embedded database. Reads never return '' (Oracle has no empty text).
// Destroy cursors before their database; one left over is closed with the database and reads nothing.
class ResultCursor {
public:
    // stmt may be null: a cursor without columns or rows (blocks, DML, SET ROLE through query()).
    ResultCursor(sqlite3_stmt* stmt, class EmbeddedDatabase& owner);
    ~ResultCursor();
    ResultCursor(const ResultCursor&) = delete;
    ResultCursor& operator=(const ResultCursor&) = delete;

    int columnCount() const;
    QString columnName(int i) const;     // as Oracle reports it (unquoted names upper case)
    QString columnDeclType(int i) const; // "NUMBER(5,0)", "VARCHAR2(60)", "DATE" … or empty for expressions
    bool next();                         // false at the end; throws db::DatabaseError on failure
    CellType type(int i) const;
    qint64 toInt64(int i) const;
    double toDouble(int i) const;
    QString toText(int i) const; // numbers as their shortest text ("12", "0.25")
    QVariant value(int i) const; // null, qint64, double or QString

private:
    friend class EmbeddedDatabase;
    sqlite3_stmt* m_stmt;
    EmbeddedDatabase& m_owner;
    QString m_cacheKey;
    bool m_done = false;
    bool m_rowPending = false;                // the first row was fetched when the statement ran
    std::optional<QDeadlineTimer> m_deadline; // the statement's time limit, its fetches included
};

// The embedded host database: an SQLite file standing in for the host's Oracle schemas,
// spoken to in the module's Oracle dialect. One connection per object; several may share a file
// (WAL journal: readers never wait for the writer). Unlike Oracle's, sequences (NEXTVAL) move with
// the transaction: a rolled-back transaction hands its numbers out again.
class EmbeddedDatabase {
public:
    // Opens an existing host database and logs the user in (password checked against its hash).
    // Never creates a file: a missing file or one that is not a host database is an error.
    static std::unique_ptr<EmbeddedDatabase> open(const QString& path, const QString& user,
                                                  const QString& password);
    // Creates a new host database file with the whole host schema (no data, no users).
    // The returned connection is an owner connection (no login, role enabled, USER is VORDA).
    static std::unique_ptr<EmbeddedDatabase> create(const QString& path);

    ~EmbeddedDatabase();
    EmbeddedDatabase(const EmbeddedDatabase&) = delete;
    EmbeddedDatabase& operator=(const EmbeddedDatabase&) = delete;

    // Any statement of the Oracle dialect: a query, DML, DDL, an anonymous PL/SQL block, SET ROLE.
    // The statement runs (and its first row is fetched) before this returns, so errors surface here.
    // Until SET ROLE enabled the role, a user's session gets only "ORA-01031: insufficient privileges".
    std::unique_ptr<ResultCursor> query(const QString& oracleSql, const Binds& binds = {});
    // Statements that return no rows; the number of rows changed by DML, 0 otherwise.
    qint64 execute(const QString& oracleSql, const Binds& binds = {});

    // begin() while a transaction is open is an error; commit()/rollback() without one do nothing.
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const; // read from the connection, so a COMMIT inside a block is seen

    // The SQLite text the rewriter makes of an Oracle statement (cached per distinct text).
    QString translate(const QString& oracleSql);

    HostSession& session();
    sqlite3* handle() const;

    // How long one call (a statement's execution, one fetch, a whole anonymous block) may run before it
    // ends with ORA-02393 and its transaction is rolled back, like a profile's call limit. 0: no limit.
    static constexpr int kDefaultStatementTimeLimitMs = 60'000;
    void setStatementTimeLimit(int milliseconds);
    int statementTimeLimit() const;
    // The engine's memory in this process, its sorts and temporary tables included (they are kept in
    // memory, never in temporary files): a statement that needs more ends with ORA-04030.
    static constexpr qint64 kDefaultMemoryLimitBytes = 512LL * 1024 * 1024;
    static void setMemoryLimit(qint64 bytes);

    // Owner-only administration used by --init-db and the test fixtures.
    void createUser(const QString& user, const QString& password, bool noInsert = false,
                    bool noUpdate = false, bool noDelete = false);
    void restrictUserToCompanies(const QString& user, const std::vector<int>& companies);
    void setRolePassword(const QString& role, const QString& password);
    // A sequence for NEXTVAL('NAME'): the first NEXTVAL returns start.
    void createSequence(const QString& name, qint64 start = 1, qint64 increment = 1);

private:
    EmbeddedDatabase();
    struct Private;
    std::unique_ptr<Private> d;
    friend class ResultCursor;
    friend class CallClock;
};

// Day numbers: days since 1899-12-30 in local time, the fractional part the time of day.
// fromDayNumber rounds to whole seconds, as Oracle's DATE holds them.
double toDayNumber(const QDateTime& dt);
QDateTime fromDayNumber(double days);

} // namespace hostdb
