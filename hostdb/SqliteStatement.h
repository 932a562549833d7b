#pragma once

#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace hostdb {

// One prepared SQLite statement, finalized when it goes out of scope. Engine-internal SQL only
// (already SQLite text): the Oracle dialect goes through EmbeddedDatabase.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, const QString& sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&&) = delete;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Positional binds from 1, converted as the Oracle binds are (see bindValue).
    SqliteStatement& bind(int index, const QVariant& value);
    bool step(); // true while there is a row; throws db::DatabaseError on failure
    void run();  // steps to the end
    void reset();
    QVariant value(int column) const;
    sqlite3_stmt* get() const { return m_stmt; }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

// SAVEPOINT … RELEASE, undone when left without release(): all of a change or nothing, inside or
// outside the caller's transaction.
class SqliteSavepoint {
public:
    explicit SqliteSavepoint(sqlite3* db);
    ~SqliteSavepoint();
    SqliteSavepoint(const SqliteSavepoint&) = delete;
    SqliteSavepoint& operator=(const SqliteSavepoint&) = delete;
    void release();

private:
    sqlite3* m_db;
    bool m_open = true;
};

// Binds one value with Oracle's conversions: null or '' → NULL; bool → 0/1; integers as integers;
// a double with no fractional part as an integer (so text comparisons see "12", not "12.0");
// QDate/QDateTime → day number; QTime → fraction of a day. Returns the SQLite result code.
int bindValue(sqlite3_stmt* stmt, int index, const QVariant& value);

// The value of a result column: null (also for ''), qint64, double, QString or QByteArray (BLOB).
QVariant columnValue(sqlite3_stmt* stmt, int column);

// Runs engine-internal SQL without results (one or more statements).
void execSql(sqlite3* db, const QString& sql);

// Throws db::DatabaseError with the connection's last message, mapped to Oracle's wording where
// one exists (unique key, NOT NULL).
[[noreturn]] void throwSqliteError(sqlite3* db, const QString& suffix = {});
QString oracleMessage(sqlite3* db);

} // namespace hostdb
