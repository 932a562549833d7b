#pragma once

#include "DialectGuard.h"

#include <QHash>
#include <QString>
#include <list>

struct sqlite3;
struct sqlite3_stmt;

namespace hostdb {

// Prepared statements kept per SQLite text for reuse, least recently used dropped first.
// A statement is taken out while in use, so two open cursors over one text get two statements.
class StatementCache {
public:
    // Statements are checked against the session's rights when prepared.
    StatementCache(sqlite3* db, const HostSession& session, int capacity = 128);
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // A statement for sql: a cached one, or a fresh one prepared under the dialect's checks; nullptr with
    // *error set when the text does not prepare, is refused, or is not exactly one statement (a ';', or
    // text after it, is refused as Oracle refuses it).
    sqlite3_stmt* acquire(const QString& sql, QString* error);
    // Gives a statement back: reset, binds cleared, kept for the next acquire of the same text.
    void release(const QString& sql, sqlite3_stmt* stmt);
    void clear();

private:
    struct Entry {
        sqlite3_stmt* stmt;
        std::list<QString>::iterator order;
    };
    sqlite3* m_db;
    DialectGuard m_guard;
    int m_capacity;
    QHash<QString, Entry> m_idle;
    std::list<QString> m_order; // most recent first
};

} // namespace hostdb
