#include "DialectGuard.h"

#include "OracleErrors.h"
#include "db/DatabaseError.h"

#include <sqlite3.h>

namespace hostdb {

namespace {

// SQLite built-ins that Oracle has under the same name and meaning (or that the engine overrides).
const QSet<QString>& oracleBuiltins() {
    static const QSet<QString> names{
        "ABS",         "ACOS",       "ASIN",       "ATAN",  "ATAN2",        "AVG",       "CEIL",   "COALESCE",
        "COS",         "COSH",       "COUNT",      "EXP",   "FLOOR",        "INSTR",     "LENGTH", "LIKE",
        "LN",          "LOG",        "LOWER",      "LTRIM", "MAX",          "MIN",       "MOD",    "NULLIF",
        "POWER",       "REPLACE",    "ROUND",      "RTRIM", "SIGN",         "SIN",       "SINH",   "SOUNDEX",
        "SQRT",        "SUBSTR",     "SUM",        "TAN",   "TANH",         "TRIM",      "TRUNC",  "UPPER",
        "ROW_NUMBER",  "RANK",       "DENSE_RANK", "NTILE", "PERCENT_RANK", "CUME_DIST", "LAG",    "LEAD",
        "FIRST_VALUE", "LAST_VALUE", "NTH_VALUE"};
    return names;
}

// The engine's own tables: no session sees them, as no ordinary Oracle user sees SYS.USER$'s hashes.
bool isSchemaTable(const QString& table) {
    static const QSet<QString> names{"SQLITE_SCHEMA", "SQLITE_MASTER", "SQLITE_TEMP_SCHEMA",
                                     "SQLITE_TEMP_MASTER"};
    return names.contains(table);
}

bool isEngineInternal(const QString& table) {
    static const QSet<QString> names{"HOSTDB_CREDENTIAL",   "HOSTDB_ROLE", "HOSTDB_USER_RIGHTS",
                                     "HOSTDB_USER_COMPANY", "HOSTDB_INFO", "SQLITE_SEQUENCE",
                                     "SQLITE_STAT1",        "SQLITE_STAT4"};
    return isSchemaTable(table) || names.contains(table);
}

// Tables only the engine writes: Oracle's one-row table, the dictionary, the job queue (written by the
// job procedures), the sequences (moved by NEXTVAL) and the host procedures' own records.
bool isEngineWritten(const QString& table) {
    static const QSet<QString> names{"DUAL",
                                     "ALL_USERS",
                                     "DBA_USERS",
                                     "USER$",
                                     "SYSAUTH$",
                                     "DBA_JOBS",
                                     "HOSTDB_SEQUENCE",
                                     "HOSTDB_CALL_LOG",
                                     "HOSTDB_FAIL_PROCEDURE"};
    return names.contains(table);
}

} // namespace

DialectGuard::DialectGuard(sqlite3* db, const HostSession& session) : m_db(db), m_session(session) {
    // Every statement of the module fits well inside these; beyond them SQLite fails the statement
    // ("string or blob too big", "Expression tree is too large", …) instead of exhausting memory.
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, kMaxValueBytes);
    sqlite3_limit(db, SQLITE_LIMIT_SQL_LENGTH, kMaxStatementBytes);
    sqlite3_limit(db, SQLITE_LIMIT_COLUMN, 2000);
    sqlite3_limit(db, SQLITE_LIMIT_EXPR_DEPTH, 1000);
    sqlite3_limit(db, SQLITE_LIMIT_COMPOUND_SELECT, 500);
    sqlite3_limit(db, SQLITE_LIMIT_VDBE_OP, 5'000'000);
    sqlite3_limit(db, SQLITE_LIMIT_FUNCTION_ARG, 127);
    sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
    sqlite3_limit(db, SQLITE_LIMIT_LIKE_PATTERN_LENGTH, 8000);
    sqlite3_limit(db, SQLITE_LIMIT_VARIABLE_NUMBER, 10'000);
    sqlite3_limit(db, SQLITE_LIMIT_TRIGGER_DEPTH, 100);

    // The built-ins not shadowed by a function of the engine, less those Oracle has too.
    sqlite3_stmt* list = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT UPPER(name) FROM pragma_function_list WHERE builtin = 1 "
                           "EXCEPT SELECT UPPER(name) FROM pragma_function_list WHERE builtin = 0",
                           -1, &list, nullptr) == SQLITE_OK) {
        while (sqlite3_step(list) == SQLITE_ROW) {
            const QString name =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
            if (!oracleBuiltins().contains(name))
                m_refusedFunctions.insert(name);
        }
    }
    sqlite3_finalize(list);
    // Fail closed: without the list every SQLite function would be reachable.
    if (m_refusedFunctions.isEmpty())
        throw db::DatabaseError(QStringLiteral("O SQLite não informou suas funções (pragma_function_list)."));
    sqlite3_set_authorizer(db, &DialectGuard::authorize, this);
}

DialectGuard::~DialectGuard() {
    sqlite3_set_authorizer(m_db, nullptr, nullptr);
}

int DialectGuard::prepare(const QByteArray& sql, unsigned flags, sqlite3_stmt** stmt, const char** tail,
                          QString* refusal) {
    m_checking = true;
    m_alterTable = false;
    m_refusal.clear();
    const int rc = sqlite3_prepare_v3(m_db, sql.constData(), int(sql.size()), flags, stmt, tail);
    m_checking = false;
    if (rc != SQLITE_OK && !m_refusal.isEmpty())
        *refusal = m_refusal;
    return rc;
}

int DialectGuard::authorize(void* data, int action, const char* a3, const char* a4, const char*,
                            const char* inner) {
    auto* self = static_cast<DialectGuard*>(data);
    // Statements re-prepared by SQLite (the text was checked when first prepared; only the owner changes
    // the schema), engine SQL, and the schema's own views and triggers pass.
    if (!self->m_checking || inner || self->m_alterTable)
        return SQLITE_OK;
    if (const int rights = self->checkRights(action, a3); rights != SQLITE_OK)
        return rights;
    switch (action) {
    case SQLITE_ALTER_TABLE:
        // SQLite rewrites the stored schema with its own SQL (PRINTF, SUBSTR) in the same prepare.
        self->m_alterTable = true;
        return SQLITE_OK;
    case SQLITE_FUNCTION: {
        const QString name = QString::fromUtf8(a4).toUpper();
        if (!self->m_refusedFunctions.contains(name))
            return SQLITE_OK;
        if (self->m_refusal.isEmpty())
            self->m_refusal = QStringLiteral("ORA-00904: \"%1\": invalid identifier").arg(name);
        return SQLITE_DENY;
    }
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
    case SQLITE_PRAGMA:
        return self->refuse(QStringLiteral("ORA-00900: invalid SQL statement"));
    default:
        return SQLITE_OK;
    }
}

int DialectGuard::refuse(const QString& message) {
    if (m_refusal.isEmpty())
        m_refusal = message;
    return SQLITE_DENY;
}

int DialectGuard::checkRights(int action, const char* table) {
    const QString name = table ? QString::fromUtf8(table).toUpper() : QString();
    switch (action) {
    case SQLITE_READ:
        return !m_session.owner && isEngineInternal(name) ? refuse(tableMissing()) : SQLITE_OK;
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
        // DDL writes SQLite's schema table first: the owner's DDL, anyone else's refusal.
        if (isSchemaTable(name))
            return m_session.owner ? SQLITE_OK : refuse(insufficientPrivileges());
        if (name == QLatin1String("DUAL"))
            return refuse(insufficientPrivileges());
        if (m_session.owner)
            return SQLITE_OK;
        if (isEngineInternal(name))
            return refuse(tableMissing());
        if (isEngineWritten(name))
            return refuse(insufficientPrivileges());
        if ((action == SQLITE_INSERT && m_session.noInsert) ||
            (action == SQLITE_UPDATE && m_session.noUpdate) ||
            (action == SQLITE_DELETE && m_session.noDelete))
            return refuse(insufficientPrivileges());
        return SQLITE_OK;
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_TEMP_INDEX:
    case SQLITE_CREATE_TEMP_TABLE:
    case SQLITE_CREATE_TEMP_TRIGGER:
    case SQLITE_CREATE_TEMP_VIEW:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_VIEW:
    case SQLITE_CREATE_VTABLE:
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_TEMP_INDEX:
    case SQLITE_DROP_TEMP_TABLE:
    case SQLITE_DROP_TEMP_TRIGGER:
    case SQLITE_DROP_TEMP_VIEW:
    case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_VIEW:
    case SQLITE_DROP_VTABLE:
    case SQLITE_ALTER_TABLE:
    case SQLITE_REINDEX:
    case SQLITE_ANALYZE:
        return m_session.owner ? SQLITE_OK : refuse(insufficientPrivileges());
    default:
        return SQLITE_OK;
    }
}

} // namespace hostdb
