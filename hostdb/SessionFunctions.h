#pragma once

#include "HostSession.h"

struct sqlite3;
struct sqlite3_stmt;

namespace hostdb {

// The SQL functions that answer from the session of one connection: USER(), SYSDATE(),
// NEXTVAL('NAME'), PKG_VORDA__GET_EMPRESA(), PKG_VORDA__GET_NO_INSERT/UPDATE/DELETE(),
// PERMISSAO_EMPRESA(n), PKG_CONTA_CONTABIL__POSSUI_FILHOS(n).
// Registered on construction; must be destroyed before the connection is closed.
class SessionFunctions {
public:
    SessionFunctions(sqlite3* db, HostSession& session);
    ~SessionFunctions();
    SessionFunctions(const SessionFunctions&) = delete;
    SessionFunctions& operator=(const SessionFunctions&) = delete;

    HostSession& session() const { return m_session; }
    sqlite3_stmt* nextValStatement();
    sqlite3_stmt* childAccountStatement();

private:
    sqlite3* m_db;
    HostSession& m_session;
    sqlite3_stmt* m_nextVal = nullptr;
    sqlite3_stmt* m_childAccount = nullptr;
};

} // namespace hostdb
