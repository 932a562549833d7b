/*
 * Stands in for the host's stored procedures when an anonymous block calls them. The constructor
 * registers C++ handlers under full dotted names, and call finds one, checks the argument count,
 * raises a failure configured in HOSTDB_FAIL_PROCEDURE, and otherwise runs it. Handlers change the
 * session, maintain rows in DBA_JOBS, or just log the call in HOSTDB_CALL_LOG. They index their
 * arguments without checking, relying on the count that call has compared with the registered
 * arity.
 */
#include "HostProcedures.h"

#include "EmbeddedDatabase.h"
#include "SqliteStatement.h"
#include "db/DatabaseError.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>
#include <cmath>
#include <sqlite3.h>

namespace hostdb {

namespace {

// NULL gives 0 with ok true, so a caller that must refuse NULL tests for it first, as jobNumber
// does. Text is read with a decimal point whatever the locale: " 12.5 " gives 12.5, while "12,5"
// clears ok and gives 0.
double toNumber(const QVariant& value, bool* ok) {
    *ok = true;
    if (value.isNull())
        return 0;
    if (value.typeId() == QMetaType::QString) {
        const double d = value.toString().trimmed().toDouble(ok);
        return *ok ? d : 0;
    }
    return value.toDouble();
}

[[noreturn]] void numericError() {
    throw db::DatabaseError(
        QStringLiteral("ORA-06502: PL/SQL: numeric or value error: character to number conversion error"));
}

// NULL is refused before toNumber could turn it into job 0. The range is tested before the
// conversion to an integer, and the negated comparison also catches NaN. A fraction is rounded:
// 12.5 becomes job 13.
qint64 jobNumber(const QVariant& value) {
    if (value.isNull())
        throw db::DatabaseError(QStringLiteral("ORA-01400: cannot insert NULL into (SYS.JOB$.JOB)"));
    bool ok = false;
    const double d = toNumber(value, &ok);
    if (!ok)
        numericError();
    // A job number is a BINARY_INTEGER.
    if (!(std::fabs(d) < 2147483648.0))
        throw db::DatabaseError(QStringLiteral("ORA-06502: PL/SQL: numeric or value error"));
    return static_cast<qint64>(std::llround(d));
}

// Writes a value as it would stand in SQL, doubling quotes inside text: D'AGUA becomes 'D''AGUA'.
// Doubles use the shortest digits that read back as the same number.
QString literal(const QVariant& value) {
    if (value.isNull())
        return QStringLiteral("NULL");
    switch (value.typeId()) {
    case QMetaType::LongLong:
        return QString::number(value.toLongLong());
    case QMetaType::Double:
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    default:
        return QLatin1Char('\'') + value.toString().replace(QLatin1Char('\''), QStringLiteral("''")) +
               QLatin1Char('\'');
    }
}

// The current local time as a day number without milliseconds; noon on 1899-12-31 would be 1.5.
double sysdate() {
    QDateTime now = QDateTime::currentDateTime();
    const QTime t = now.time();
    now.setTime(QTime(t.hour(), t.minute(), t.second()));
    return toDayNumber(now);
}

// NULL sets company 0, the value a new session starts with. Text that is not a number raises
// ORA-06502 and leaves the company unchanged.
void setEmpresa(const ProcedureCall& call) {
    bool ok = false;
    const double company = toNumber(call.args[0], &ok);
    if (!ok)
        numericError();
    call.session.company = company;
}

void setNlsParameters(const ProcedureCall& call) {
    call.session.nlsSet = true;
}

// Creates a job row as DBMS_JOB.ISUBMIT would: first run at next_date, then by the interval text.
HostProcedure createJob(const QString& schemaUser) {
    // The schema name is captured by value, because the handler stays in the registry long after
    // the constructor's argument is gone.
    return [schemaUser](const ProcedureCall& call) {
        const qint64 job = jobNumber(call.args[0]);
        // Looked up beforehand so that a repeated number is reported with Oracle's text instead of
        // SQLite's.
        SqliteStatement exists(call.db, QStringLiteral("SELECT 1 FROM DBA_JOBS WHERE JOB = ?1"));
        exists.bind(1, job);
        if (exists.step())
            throw db::DatabaseError(QStringLiteral("ORA-00001: unique constraint (SYS.I_JOB_JOB) violated"));
        SqliteStatement insert(call.db,
                               QStringLiteral("INSERT INTO DBA_JOBS (JOB, LOG_USER, PRIV_USER, "
                                              "SCHEMA_USER, NEXT_DATE, INTERVAL, WHAT, BROKEN, "
                                              "FAILURES) VALUES (?1, ?2, ?2, ?3, ?4, ?5, ?6, 'N', 0)"));
        // The calling user fills both LOG_USER and PRIV_USER, whereas SCHEMA_USER is the schema
        // the handler was registered with. Next date, interval and body are stored as given,
        // without being checked.
        insert.bind(1, job).bind(2, call.session.user).bind(3, schemaUser);
        insert.bind(4, call.args[1]).bind(5, call.args[2]).bind(6, call.args[3]);
        insert.run();
    };
}

void dropJob(const ProcedureCall& call) {
    const qint64 job = jobNumber(call.args[0]);
    SqliteStatement remove(call.db, QStringLiteral("DELETE FROM DBA_JOBS WHERE JOB = ?1"));
    remove.bind(1, job).run();
    // Must directly follow the delete: sqlite3_changes reports the latest completed insert, update
    // or delete on the connection.
    if (sqlite3_changes(call.db) == 0)
        throw db::DatabaseError(
            QStringLiteral("ORA-23421: job number %1 is not a job in the job queue").arg(job));
}

// The host's own work behind these is out of reach here: the call is recorded.
void recordCall(const ProcedureCall& call) {
    // Arguments NULL, 5 and A are logged as: NULL, 5, 'A'. The row belongs to the caller's
    // transaction, so a rollback removes it too.
    QStringList args;
    for (const QVariant& arg : call.args)
        args << literal(arg);
    SqliteStatement insert(call.db, QStringLiteral("INSERT INTO HOSTDB_CALL_LOG (PROCEDURE_NAME, ARGUMENTS, "
                                                   "CALLED_AT) VALUES (?1, ?2, ?3)"));
    insert.bind(1, call.name).bind(2, args.join(QStringLiteral(", "))).bind(3, sysdate()).run();
}

} // namespace

HostProcedures::HostProcedures() {
    add(QStringLiteral("VORDA.PKG_VORDA.SET_EMPRESA"), 1, setEmpresa);
    add(QStringLiteral("VORDA.SET_NLS_PARAMETERS"), 0, setNlsParameters);
    add(QStringLiteral("VORDA.PKG_NOTIFICACAO.CRIAR_JOB_NOTIFICACAO"), 4, createJob(QStringLiteral("VORDA")));
    add(QStringLiteral("VORDA.PKG_NOTIFICACAO.DROP_JOB_NOTIFICACAO"), 1, dropJob);
    // Jobs of both schemas share DBA_JOBS and its numbers: a number taken through one package
    // cannot be created through the other, and either drop procedure removes it.
    add(QStringLiteral("VORDA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CRIAR_JOB_MAIOR_EXPOSICAO"), 4,
        createJob(QStringLiteral("VORDA_FIN")));
    add(QStringLiteral("VORDA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.DROP_JOB_MAIOR_EXPOSICAO"), 1, dropJob);
    add(QStringLiteral("VORDA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_ACUMULO_CLIENTE"), 3, recordCall);
    add(QStringLiteral("VORDA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_MAIOR_EXPOSICAO"), 2, recordCall);
    add(QStringLiteral("VORDA_VEN.PKG_ALCADA_LIMITE_CREDITO.COPIAR_REGRAS_ANALISE_CREDITO"), 4, recordCall);
    // The routines the scheduled jobs' bodies run (the default-blocking one is the record's default).
    add(QStringLiteral("VORDA.PKG_NOTIFICACAO.NOTIFICA_TITULOS_VENCENDO_DIA"), 0, recordCall);
    add(QStringLiteral("VORDA_VEN.PKG_PEDIDO.CANCELAR_PEDIDOS_PENDENTES"), 0, recordCall);
    add(QStringLiteral("VORDA_FIN.PKG_HISTORICO_PONTUAL_CLIENTE.GERAR_PONTUALIDADE_CLIENTE"), 0, recordCall);
    add(QStringLiteral("VORDA_FIN.PKG_CLIENTE.BLOQUEIO_INATIVIDADE"), 0, recordCall);
    add(QStringLiteral("VORDA_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA"), 0, recordCall);
}

// Adding a name again replaces the earlier handler. Only this side upper-cases; call looks the
// name up as given and needs it in upper case already.
void HostProcedures::add(const QString& name, int arity, HostProcedure procedure) {
    m_procedures.insert(name.toUpper(), Entry{arity, std::move(procedure)});
}

void HostProcedures::call(const QString& name, const std::vector<QVariant>& args, HostSession& session,
                          sqlite3* db) const {
    const auto it = m_procedures.constFind(name);
    if (it == m_procedures.constEnd())
        throw db::DatabaseError(QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(name));
    // The message names just the last part, SET_EMPRESA for VORDA.PKG_VORDA.SET_EMPRESA.
    if (int(args.size()) != it->arity)
        throw db::DatabaseError(
            QStringLiteral("PLS-00306: wrong number or types of arguments in call to '%1'")
                .arg(name.section(QLatin1Char('.'), -1)));
    // Read before the handler runs, so a configured failure leaves neither a session change nor a
    // row behind.
    SqliteStatement failure(
        db, QStringLiteral("SELECT MESSAGE FROM HOSTDB_FAIL_PROCEDURE WHERE PROCEDURE_NAME = ?1"));
    failure.bind(1, name);
    if (failure.step())
        throw db::DatabaseError(failure.value(0).toString());
    // ProcedureCall holds references to the name, arguments and session, so a handler must not
    // keep it after returning.
    it->procedure(ProcedureCall{name, args, session, db});
}

} // namespace hostdb
