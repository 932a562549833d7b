/*
 * Adds SQL functions to a SQLite connection that answer from the session or from two lookup
 * statements. The constructor registers them with the object's own address as user data, and the
 * callbacks that need it get it back through self. Session values are read at call time, so a
 * change in the session shows in the next call. The two statements are prepared on first use,
 * reset after each call and finalized by the destructor.
 */
#include "SessionFunctions.h"

#include "EmbeddedDatabase.h"
#include "db/DatabaseError.h"

#include <QDateTime>
#include <cmath>
#include <sqlite3.h>

namespace hostdb {

namespace {

// The pointer is the one given at registration, so the object must stay at its address while the
// functions can be called.
SessionFunctions& self(sqlite3_context* ctx) {
    return *static_cast<SessionFunctions*>(sqlite3_user_data(ctx));
}

// 12.0 is returned as the integer 12, and 12.5 as a double. The limit lies just under 2^53, below
// which a double holds every whole number exactly, so the cast loses nothing.
void resultNumber(sqlite3_context* ctx, double value) {
    if (std::trunc(value) == value && std::fabs(value) < 9.0e15)
        sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(value));
    else
        sqlite3_result_double(ctx, value);
}

// Empty text becomes NULL, as in Oracle. SQLITE_TRANSIENT makes SQLite copy the bytes, which is
// needed because utf8 ends with this function.
void resultText(sqlite3_context* ctx, const QString& text) {
    if (text.isEmpty()) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void userFunction(sqlite3_context* ctx, int, sqlite3_value**) {
    resultText(ctx, self(ctx).session().user);
}

void sysdateFunction(sqlite3_context* ctx, int, sqlite3_value**) {
    // Oracle's DATE holds whole seconds.
    QDateTime now = QDateTime::currentDateTime();
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    sqlite3_result_double(ctx, toDayNumber(now));
}

void getEmpresaFunction(sqlite3_context* ctx, int, sqlite3_value**) {
    resultNumber(ctx, self(ctx).session().company);
}

void getNoInsertFunction(sqlite3_context* ctx, int, sqlite3_value**) {
    sqlite3_result_int(ctx, self(ctx).session().noInsert ? 1 : 0);
}

void getNoUpdateFunction(sqlite3_context* ctx, int, sqlite3_value**) {
    sqlite3_result_int(ctx, self(ctx).session().noUpdate ? 1 : 0);
}

void getNoDeleteFunction(sqlite3_context* ctx, int, sqlite3_value**) {
    sqlite3_result_int(ctx, self(ctx).session().noDelete ? 1 : 0);
}

// NULL gives 0 even when the session may use all companies.
void permissaoEmpresaFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    const HostSession& session = self(ctx).session();
    const double company = sqlite3_value_double(argv[0]);
    // A company code is an int; anything else (1e300 too) is no permitted company.
    const bool whole = std::trunc(company) == company && std::fabs(company) <= 2147483647.0;
    // whole is tested before the cast, so int(company) is computed only for values that fit. 3.5
    // is refused unless allCompanies is set.
    const bool allowed = session.allCompanies || (whole && session.allowedCompanies.count(int(company)) > 0);
    sqlite3_result_int(ctx, allowed ? 1 : 0);
}

// Advances and reads the sequence in one statement: with LAST_NUMBER 10 and INCREMENT_BY 5, it
// stores and returns 15. The name is trimmed and put in upper case first. A name that matches no
// row yields no result row, which becomes ORA-02289.
void nextValFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto* raw = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QByteArray name = QString::fromUtf8(raw ? raw : "").trimmed().toUpper().toUtf8();
    sqlite3_stmt* stmt = self(ctx).nextValStatement();
    if (!stmt) {
        sqlite3_result_error(ctx, sqlite3_errmsg(sqlite3_context_db_handle(ctx)), -1);
        return;
    }
    sqlite3_bind_text(stmt, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(stmt);
    // One step is enough: SQLite makes all changes of an UPDATE with RETURNING before it hands out
    // the first row.
    if (rc == SQLITE_ROW) {
        sqlite3_result_int64(ctx, sqlite3_column_int64(stmt, 0));
    } else if (rc == SQLITE_DONE) {
        sqlite3_result_error(ctx, "ORA-02289: sequence does not exist", -1);
    } else {
        sqlite3_result_error(ctx, sqlite3_errmsg(sqlite3_context_db_handle(ctx)), -1);
    }
    // Only after the value or error text has been taken. The statement is cached, and without the
    // reset it would remain active between calls.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
}

void possuiFilhosFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    sqlite3_stmt* stmt = self(ctx).childAccountStatement();
    if (!stmt) {
        sqlite3_result_error(ctx, sqlite3_errmsg(sqlite3_context_db_handle(ctx)), -1);
        return;
    }
    // Bound as it came, keeping its SQLite type.
    sqlite3_bind_value(stmt, 1, argv[0]);
    // A single step tells whether a child exists; the row's content does not matter.
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE)
        sqlite3_result_int(ctx, rc == SQLITE_ROW ? 1 : 0);
    else
        sqlite3_result_error(ctx, sqlite3_errmsg(sqlite3_context_db_handle(ctx)), -1);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
}

using Function = void (*)(sqlite3_context*, int, sqlite3_value**);

} // namespace

SessionFunctions::SessionFunctions(sqlite3* db, HostSession& session) : m_db(db), m_session(session) {
    struct Entry {
        const char* name;
        int arity;
        Function function;
        bool innocuous;
    };
    // SQLite checks the arity before calling, so the callbacks read argv[0] without looking at the
    // count. NEXTVAL alone is not marked innocuous: it updates a table, and innocuous functions
    // must have no side effects.
    static const Entry entries[] = {
        {"USER", 0, userFunction, true},
        {"SYSDATE", 0, sysdateFunction, true},
        {"NEXTVAL", 1, nextValFunction, false},
        {"PKG_VORDA__GET_EMPRESA", 0, getEmpresaFunction, true},
        {"PKG_VORDA__GET_NO_INSERT", 0, getNoInsertFunction, true},
        {"PKG_VORDA__GET_NO_UPDATE", 0, getNoUpdateFunction, true},
        {"PKG_VORDA__GET_NO_DELETE", 0, getNoDeleteFunction, true},
        {"PERMISSAO_EMPRESA", 1, permissaoEmpresaFunction, true},
        {"PKG_CONTA_CONTABIL__POSSUI_FILHOS", 1, possuiFilhosFunction, true},
    };
    for (const Entry& e : entries) {
        // Innocuous so the views (EMPRESAS_PERMITIDAS) may call them.
        const int flags = SQLITE_UTF8 | (e.innocuous ? SQLITE_INNOCUOUS : 0);
        if (sqlite3_create_function_v2(db, e.name, e.arity, flags, this, e.function, nullptr, nullptr,
                                       nullptr) != SQLITE_OK)
            throw db::DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)));
    }
}

// A statement that was never used is still null, which sqlite3_finalize ignores.
SessionFunctions::~SessionFunctions() {
    sqlite3_finalize(m_nextVal);
    sqlite3_finalize(m_childAccount);
}

// If preparing fails, SQLite leaves the pointer null: the caller sees null and reports the
// connection's error, and the next call tries again.
sqlite3_stmt* SessionFunctions::nextValStatement() {
    if (!m_nextVal)
        sqlite3_prepare_v2(m_db,
                           "UPDATE HOSTDB_SEQUENCE SET LAST_NUMBER = LAST_NUMBER + INCREMENT_BY "
                           "WHERE NAME = ?1 RETURNING LAST_NUMBER",
                           -1, &m_nextVal, nullptr);
    return m_nextVal;
}

// Prepared on demand like the one above. LIMIT 1 lets the search end at the first child account.
sqlite3_stmt* SessionFunctions::childAccountStatement() {
    if (!m_childAccount)
        sqlite3_prepare_v2(m_db, "SELECT 1 FROM CONTA_CONTABIL WHERE CODIGO_CONTA_PAI = ?1 LIMIT 1", -1,
                           &m_childAccount, nullptr);
    return m_childAccount;
}

} // namespace hostdb
