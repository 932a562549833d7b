/*
 * Wraps SQLite statements, savepoints and value conversion so that values and many errors look as
 * Oracle would give them. A statement is prepared on construction, filled through bind, advanced
 * with step and read with value. Dates and times go in as day numbers, and empty text or bytes are
 * NULL in both directions. Failures become db::DatabaseError; SQLite keeps its last error on the
 * connection, so the message has to be read before further calls replace it.
 */
#include "SqliteStatement.h"

#include "EmbeddedDatabase.h"
#include "OracleErrors.h"
#include "db/DatabaseError.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cmath>
#include <sqlite3.h>

namespace hostdb {

// Compiles only the first statement in sql. When preparing fails the destructor does not run, but
// SQLite has then left m_stmt null, so nothing is leaked.
SqliteStatement::SqliteStatement(sqlite3* db, const QString& sql) : m_db(db) {
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &m_stmt, nullptr) != SQLITE_OK)
        throwSqliteError(db);
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(m_stmt);
}

// The source is left with null, so the statement is finalized only once.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : m_db(other.m_db), m_stmt(std::exchange(other.m_stmt, nullptr)) {}

// Parameter numbers start at 1. Returning the object allows binds to be chained.
SqliteStatement& SqliteStatement::bind(int index, const QVariant& value) {
    if (bindValue(m_stmt, index, value) != SQLITE_OK)
        throwSqliteError(m_db);
    return *this;
}

bool SqliteStatement::step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Read before the reset, which may change the connection's last error.
    const QString message = oracleMessage(m_db);
    sqlite3_reset(m_stmt);
    throw db::DatabaseError(message);
}

// Rows are discarded; stepping to the end makes sure the statement completes.
void SqliteStatement::run() {
    while (step()) {
    }
}

// sqlite3_reset keeps the bound values, so they are cleared separately; a parameter not bound
// again is then NULL.
void SqliteStatement::reset() {
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

// Columns count from 0, and there is a row to read only after step() returned true.
QVariant SqliteStatement::value(int column) const {
    return columnValue(m_stmt, column);
}

// The name is fixed, and SQLite resolves it to the most recent savepoint so named, so nested
// objects must end in reverse order of creation.
SqliteSavepoint::SqliteSavepoint(sqlite3* db) : m_db(db) {
    execSql(db, QStringLiteral("SAVEPOINT HOSTDB_CHANGE"));
}

// Undoes the changes unless release() succeeded. ROLLBACK TO leaves the savepoint itself on the
// stack, hence the RELEASE after it.
SqliteSavepoint::~SqliteSavepoint() {
    if (!m_open)
        return;
    // Best effort: after a failed COMMIT the transaction, and the savepoint with it, is already gone.
    sqlite3_exec(m_db, "ROLLBACK TO HOSTDB_CHANGE; RELEASE HOSTDB_CHANGE;", nullptr, nullptr, nullptr);
}

void SqliteSavepoint::release() {
    execSql(m_db, QStringLiteral("RELEASE HOSTDB_CHANGE"));
    // Reached only if RELEASE worked; when it throws, the destructor still rolls back.
    m_open = false;
}

namespace {

int bindText(sqlite3_stmt* stmt, int index, const QString& text) {
    if (text.isEmpty())
        return sqlite3_bind_null(stmt, index);
    const QByteArray utf8 = text.toUtf8();
    return sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

int bindDouble(sqlite3_stmt* stmt, int index, double d) {
    if (std::isnan(d))
        return sqlite3_bind_null(stmt, index);
    // A whole number goes in as an integer so NUMBER columns and text comparisons see "12".
    if (std::trunc(d) == d && std::fabs(d) < 9.0e15)
        return sqlite3_bind_int64(stmt, index, static_cast<sqlite3_int64>(d));
    return sqlite3_bind_double(stmt, index, d);
}

} // namespace

int bindValue(sqlite3_stmt* stmt, int index, const QVariant& value) {
    // Covers null variants of every type, so the cases below deal with actual values.
    if (!value.isValid() || value.isNull())
        return sqlite3_bind_null(stmt, index);
    switch (value.typeId()) {
    case QMetaType::Bool:
        return sqlite3_bind_int(stmt, index, value.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(stmt, index, value.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(stmt, index, static_cast<sqlite3_int64>(value.toULongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return bindDouble(stmt, index, value.toDouble());
    case QMetaType::QDate: {
        const QDate date = value.toDate();
        if (!date.isValid())
            return sqlite3_bind_null(stmt, index);
        // Day 0 is 30 December 1899, so 1 January 1900 is bound as 2.
        return sqlite3_bind_int64(stmt, index, QDate(1899, 12, 30).daysTo(date));
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (!dt.isValid())
            return sqlite3_bind_null(stmt, index);
        return bindDouble(stmt, index, toDayNumber(dt));
    }
    case QMetaType::QTime: {
        const QTime time = value.toTime();
        if (!time.isValid())
            return sqlite3_bind_null(stmt, index);
        // A time is a fraction of a day: 06:00 is 21600000 / 86400000 = 0.25.
        return bindDouble(stmt, index, time.msecsSinceStartOfDay() / 86400000.0);
    }
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        if (bytes.isEmpty())
            return sqlite3_bind_null(stmt, index);
        return sqlite3_bind_blob(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    default:
        // Takes strings and all types not listed; one that cannot be turned into text gives an
        // empty string and so NULL.
        return bindText(stmt, index, value.toString());
    }
}

// The result follows SQLite's storage type, not the type once bound: a bool comes back as 0 or 1
// and a QDate as its day number.
QVariant columnValue(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, column));
    case SQLITE_NULL:
        return {};
    case SQLITE_BLOB: {
        const int size = sqlite3_column_bytes(stmt, column);
        if (size == 0)
            return {};
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, column)), size));
    }
    default: {
        // Fetched before the size, so that the byte count refers to the UTF-8 form.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        const int size = sqlite3_column_bytes(stmt, column);
        if (size == 0)
            return {}; // Oracle has no empty text
        return QVariant(QString::fromUtf8(text, size));
    }
    }
}

void execSql(sqlite3* db, const QString& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        // A second writer (BEGIN IMMEDIATE, COMMIT) hears what Oracle would say, not "database is locked".
        const int code = sqlite3_extended_errcode(db) & 0xff;
        const bool busy = code == SQLITE_BUSY || code == SQLITE_LOCKED;
        // Copied before error is freed. Failures other than busy or locked keep SQLite's own text
        // here.
        const QString message = error && !busy ? QString::fromUtf8(error) : oracleMessage(db);
        sqlite3_free(error);
        throw db::DatabaseError(message);
    }
}

QString oracleMessage(sqlite3* db) {
    const QString message = QString::fromUtf8(sqlite3_errmsg(db));
    // Takes what follows the first colon: "UNIQUE constraint failed: T.A" gives "T.A". Without a
    // colon indexOf returns -1, and the whole message is used.
    const auto detail = [&message] { return message.mid(message.indexOf(':') + 1).trimmed(); };
    switch (sqlite3_extended_errcode(db)) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return QStringLiteral("ORA-00001: unique constraint (%1) violated").arg(detail());
    case SQLITE_CONSTRAINT_NOTNULL:
        return QStringLiteral("ORA-01400: cannot insert NULL into (%1)").arg(detail());
    case SQLITE_INTERRUPT:
        // Only the engine's call time limit interrupts a statement.
        return callLimitExceeded();
    case SQLITE_NOMEM:
        // The engine's memory limit (sorts and temporary tables included) was reached.
        return outOfMemory();
    case SQLITE_BUSY:
    case SQLITE_BUSY_SNAPSHOT:
    case SQLITE_LOCKED:
        // Another connection holds the write lock longer than the busy timeout.
        return QStringLiteral(
            "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired");
    default:
        // SQLite has no separate code for a missing table, so only the text tells it apart.
        if (message.startsWith(QLatin1String("no such table")))
            return tableMissing();
        return message;
    }
}

// Does not return; a suffix goes on a line of its own below the message.
void throwSqliteError(sqlite3* db, const QString& suffix) {
    QString message = oracleMessage(db);
    if (!suffix.isEmpty())
        message += QLatin1Char('\n') + suffix;
    throw db::DatabaseError(message);
}

} // namespace hostdb
