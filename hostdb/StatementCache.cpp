/*
 * Hands out prepared SQLite statements by their exact SQL text and keeps returned ones for reuse.
 * acquire() takes a statement out of the idle map, or prepares one through the dialect guard and
 * refuses text that is more than a single bare statement. release() puts it back at the front of
 * the recency list and may push out the entry at the back. The map and the list hold the same
 * texts, so they change together. A statement in use is in neither, and clear() does not finalize
 * it.
 */
#include "StatementCache.h"

#include "SqliteStatement.h"
#include "TranslatorTokens.h"

#include <algorithm>
#include <cctype>
#include <sqlite3.h>

namespace hostdb {

namespace {

// Whether the text ends with a ';' token rather than one inside a trailing comment.
bool endsWithSemicolon(const QString& sql) {
    const translator::Tokens tokens = translator::tokenize(sql);
    for (auto it = tokens.crbegin(); it != tokens.crend(); ++it) {
        if (it->isSignificant())
            return it->isSymbol(u';');
    }
    return false;
}

} // namespace

StatementCache::StatementCache(sqlite3* db, const HostSession& session, int capacity)
    : m_db(db), m_guard(db, session), m_capacity(capacity) {}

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
    if (m_guard.prepare(utf8, SQLITE_PREPARE_PERSISTENT, &stmt, &tail, error) != SQLITE_OK) {
        if (error->isEmpty())
            *error = oracleMessage(m_db);
        return nullptr;
    }
    if (!stmt) {
        *error = QStringLiteral("ORA-00900: invalid SQL statement");
        return nullptr;
    }
    // One call, one statement, whole: SQLite stops at a ';' (or a NUL) and would leave out what follows,
    // compiling or not. Oracle refuses the ';' itself.
    const char* begin = utf8.constData();
    const char* end = begin + utf8.size();
    // `SELECT 1;` leaves tail at the end just after the ';' and gives ORA-00911. `SELECT 1; SELECT
    // 2` leaves text over and gives ORA-00933, while blanks alone after the ';' still give
    // ORA-00911.
    if (tail < end || (tail > begin && tail[-1] == ';' && endsWithSemicolon(sql))) {
        sqlite3_finalize(stmt);
        const bool more =
            std::any_of(tail, end, [](char c) { return !std::isspace(static_cast<unsigned char>(c)); });
        *error = more ? QStringLiteral("ORA-00933: SQL command not properly ended")
                      : QStringLiteral("ORA-00911: invalid character");
        return nullptr;
    }
    return stmt;
}

void StatementCache::release(const QString& sql, sqlite3_stmt* stmt) {
    if (!stmt)
        return;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    // Two cursors over one text give back two statements; the second is finalized, as the map
    // holds one per text.
    if (m_idle.contains(sql) || m_capacity <= 0) {
        sqlite3_finalize(stmt);
        return;
    }
    if (int(m_idle.size()) >= m_capacity) {
        // A copy, since pop_back() destroys the string that take() still needs as its key.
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
