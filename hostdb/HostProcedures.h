#pragma once

#include "HostSession.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

struct sqlite3;

namespace hostdb {

// One call of a host procedure from an anonymous block: evaluated arguments (null, qint64, double
// or QString; dates as day numbers) and the session and connection it runs in.
struct ProcedureCall {
    const QString& name;
    const std::vector<QVariant>& args;
    HostSession& session;
    sqlite3* db;
};

using HostProcedure = std::function<void(const ProcedureCall&)>;

// The host's stored procedures that the module calls, by full dotted upper-case name
// ("VORDA.PKG_VORDA.SET_EMPRESA"). They write inside the caller's transaction and never commit.
class HostProcedures {
public:
    HostProcedures(); // the host's procedures
    void add(const QString& name, int arity, HostProcedure procedure);
    // Raises the message of a HOSTDB_FAIL_PROCEDURE row naming the procedure, if any;
    // "PLS-00201" for an unknown name, "PLS-00306" for a wrong argument count.
    void call(const QString& name, const std::vector<QVariant>& args, HostSession& session,
              sqlite3* db) const;

private:
    struct Entry {
        int arity;
        HostProcedure procedure;
    };
    QHash<QString, Entry> m_procedures;
};

} // namespace hostdb
