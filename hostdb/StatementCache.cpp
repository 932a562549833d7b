#include "StatementCache.h"

#include "SqliteStatement.h"

#include <cctype>
#include <sqlite3.h>

namespace hostdb {

StatementCache::StatementCache(sqlite3* db, int capacity) : m_db(db), m_capacity(capacity) {}

StatementCache::~StatementCache() {
    clear();
}

sqlite3_stmt* StatementCache::acquire(const QString& sql, QString* error) {
    const auto it = m_idle.find(sql);
    if (it != m_idle.end()) {
        sqlite3_stmt* stmt = it->stmt;
        m_order.erase(it->order);
        m_idle.erase(it);
        return stmt;
    }
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v3(m_db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                           &tail) != SQLITE_OK) {
        *error = oracleMessage(m_db);
        return nullptr;
    }
    if (!stmt) {
        *error = QStringLiteral("ORA-00900: invalid SQL statement");
        return nullptr;
    }
    // A trailing ';' is tolerated; a second statement is not.
    const char* end = utf8.constData() + utf8.size();
    while (tail < end && (std::isspace(static_cast<unsigned char>(*tail)) || *tail == ';'))
        ++tail;
    if (tail < end) {
        sqlite3_stmt* second = nullptr;
        sqlite3_prepare_v2(m_db, tail, int(end - tail), &second, nullptr);
        if (second) {
            sqlite3_finalize(second);
            sqlite3_finalize(stmt);
            *error = QStringLiteral("ORA-00933: SQL command not properly ended");
            return nullptr;
        }
    }
    return stmt;
}

void StatementCache::release(const QString& sql, sqlite3_stmt* stmt) {
    if (!stmt)
        return;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (m_idle.contains(sql) || m_capacity <= 0) {
        sqlite3_finalize(stmt);
        return;
    }
    if (int(m_idle.size()) >= m_capacity) {
        const QString oldest = m_order.back();
        m_order.pop_back();
        sqlite3_finalize(m_idle.take(oldest).stmt);
    }
    m_order.push_front(sql);
    m_idle.insert(sql, Entry{stmt, m_order.begin()});
}

void StatementCache::clear() {
    for (const Entry& e : std::as_const(m_idle))
        sqlite3_finalize(e.stmt);
    m_idle.clear();
    m_order.clear();
}

} // namespace hostdb
