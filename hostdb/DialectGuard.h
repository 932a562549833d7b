#pragma once

#include "HostSession.h"

#include <QSet>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace hostdb {

// What a statement of the Oracle dialect may reach on one connection. SQLite's own functions that
// Oracle does not have (RANDOMBLOB, PRINTF, ZEROBLOB, …), ATTACH/DETACH and PRAGMA are refused when
// the statement is prepared; the functions this engine registers (the Oracle function library, the
// session functions, whatever the rewriter calls) are never SQLite built-ins and always pass.
// Engine-internal SQL is not checked. The connection's limits keep any statement's memory bounded.
//
// It also keeps the session user's rights, as Oracle's grants would: the engine's own tables (accounts,
// password hashes, its catalogue) do not exist for anyone (ORA-00942); DDL is the schema owner's; the
// dictionary tables and DUAL are written by nobody; a user marked NO_INSERT/NO_UPDATE/NO_DELETE may not
// run that DML (ORA-01031). Views and triggers of the schema run with the owner's rights, as definer's
// rights code does in Oracle; engine SQL (host procedures, sequences, login) is not a user's statement.
class DialectGuard {
public:
    // Longest statement text, in bytes of UTF-8 (the MainTable statement has about 50 KB).
    static constexpr int kMaxStatementBytes = 1'000'000;
    // Longest text or blob value.
    static constexpr int kMaxValueBytes = 16'000'000;

    // Sets the limits and installs the authorizer; call after every function is registered.
    // session: whose rights the statements prepared through prepare() are checked against.
    DialectGuard(sqlite3* db, const HostSession& session);
    ~DialectGuard();
    DialectGuard(const DialectGuard&) = delete;
    DialectGuard& operator=(const DialectGuard&) = delete;

    // sqlite3_prepare_v3 under the checks; on a refusal *refusal holds Oracle's message for it.
    int prepare(const QByteArray& sql, unsigned flags, sqlite3_stmt** stmt, const char** tail,
                QString* refusal);

private:
    static int authorize(void* self, int action, const char* a3, const char* a4, const char* schema,
                         const char* inner);
    int checkRights(int action, const char* table);
    int refuse(const QString& message);
    sqlite3* m_db;
    const HostSession& m_session;
    QSet<QString> m_refusedFunctions; // upper case
    bool m_checking = false;
    bool m_alterTable = false;
    QString m_refusal;
};

} // namespace hostdb
