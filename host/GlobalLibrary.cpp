/*
 * Turns a fresh database login into an ERP session, switches that session's company and appends
 * entries to a daily text log. The constructor registers hooks on both connections, so the session
 * statements and the spare connection's settings are applied when each one connects, not when the
 * object is built. Database and log file failures leave as db::DatabaseError.
 */
#include "GlobalLibrary.h"

#include "DeploymentSettings.h"
#include "db/DatabaseError.h"
#include "db/Query.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTextStream>
#include <cmath>

// Both hooks capture this, so the object must stay at one address while its connections can still
// connect; the deleted copy operations help keep that true.
TGlobal_Library::TGlobal_Library() {
    DBXConnection.setAfterConnect([this](db::Connection& c) { afterConnect(c); });
    // The spare connection takes the main connection's parameters whenever it connects.
    SQLconectionThreads.setBeforeConnect([this](db::Connection& spare) {
        spare.copySettingsFrom(DBXConnection);
        // Set after the copy, so the main connection's own EnableBCD value cannot override it.
        spare.setParam(QStringLiteral("EnableBCD"), QStringLiteral("False"));
    });
}

TGlobal_Library::~TGlobal_Library() {
    SQLconectionThreads.close();
    DBXConnection.close();
}

namespace host {
// QLocale() is the default locale, so the same text can give another number elsewhere: "1.000" is
// 1000 under Brazilian Portuguese and 1 under the C locale.
double companyFromText(const QString& text) {
    bool ok = false;
    const double v = QLocale().toDouble(text, &ok);
    return ok ? v : 0.0;
}
} // namespace host

// The offline flag is read at connect time, so it must be set before connecting to skip these
// statements. The role is enabled first, and the two VORDA calls then run with its privileges.
void TGlobal_Library::afterConnect(db::Connection& connection) {
    if (FePDVOFFLine)
        return;
    const QString rolePassword = host::DeploymentSettings::rolePassword();
    if (rolePassword.isEmpty())
        throw db::DatabaseError(
            QStringLiteral(
                "A senha do papel VORDA_USER não está configurada (variável PARAMETROSVENDA_ROLE_PASSWORD ou "
                "chave Session/RolePassword de %1).")
                .arg(host::DeploymentSettings::configFilePath()));
    db::Query q(connection);
    q.add(QStringLiteral("SET ROLE VORDA_USER IDENTIFIED BY ") + rolePassword);
    try {
        q.execSql();
    } catch (const db::DatabaseError& e) {
        // The role password must never reach a message, even if a driver echoes the statement.
        QString text = e.message();
        text.replace(rolePassword, QStringLiteral("********"));
        throw db::DatabaseError(text);
    }
    q.clear();
    q.add(QStringLiteral("BEGIN VORDA.SET_NLS_PARAMETERS; END;"));
    q.execSql();
    q.clear();
    q.add(QStringLiteral("BEGIN VORDA.PKG_VORDA.SET_EMPRESA(:empresa); END;"));
    q.setParam(QStringLiteral("empresa"),
               host::companyFromText(connection.param(QStringLiteral("DEFAULT COMPANY"))));
    q.execSql();
}

// Affects the current database session only: at the next connect afterConnect takes the company
// from DEFAULT COMPANY again. A value such as 1.5 is refused because trunc gives 1.
void TGlobal_Library::SetEmpresa(double codigo_empresa) {
    // A company code is a whole number of at most five digits (NUMBER(5,0)).
    if (!std::isfinite(codigo_empresa) || codigo_empresa < 0 || codigo_empresa > 99999 ||
        std::trunc(codigo_empresa) != codigo_empresa)
        throw db::DatabaseError(
            QStringLiteral("Código de empresa inválido: %1. Informe um número inteiro de 0 a 99999.")
                .arg(std::fabs(codigo_empresa) < 1e15
                         ? QLocale().toString(codigo_empresa, 'f', QLocale::FloatingPointShortest)
                         : QLocale().toString(codigo_empresa, 'g', QLocale::FloatingPointShortest)));
    db::Query q(DBXConnection);
    q.add(QStringLiteral("BEGIN VORDA.PKG_VORDA.SET_EMPRESA(:empresa); END;"));
    q.setParam(QStringLiteral("empresa"), codigo_empresa);
    q.execSql();
}

void TGlobal_Library::SaveLog(const QString& msg, const QString& Nome) {
    QString base = m_logBase.isEmpty() ? QCoreApplication::applicationDirPath() : m_logBase;
    if (!base.endsWith(u'/'))
        base += u'/';
    const QString folder = base + QStringLiteral("LogPDV/");
    // A folder that cannot be created drops the entry silently, while a file that cannot be opened
    // or written throws.
    if (!QDir().mkpath(folder))
        return;
    // One reading of the clock serves both the file name and the entry's stamp, so an entry
    // written at midnight lands in the file of the day it shows.
    const QDateTime now = QDateTime::currentDateTime();
    const QString fileName = folder + (Nome.isEmpty() ? QStringLiteral("Notificacoes_") : Nome) +
                             now.toString(QStringLiteral("yyMMdd")) + QStringLiteral(".txt");
    QFile f(fileName);
    if (!f.open(QIODevice::Append | QIODevice::Text))
        throw db::DatabaseError(QStringLiteral("Erro de E/S ao abrir %1: %2").arg(fileName, f.errorString()));
    QTextStream out(&f);
    // Entries with INICIO or FIM carry no time stamp, and FIM adds a blank line to close the
    // block. INICIO is tested first, so a text holding both words gets no blank line.
    if (msg.contains(QStringLiteral("INICIO")))
        out << msg << '\n';
    else if (msg.contains(QStringLiteral("FIM")))
        out << msg << '\n' << '\n';
    else
        out << now.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) << " - " << msg << '\n';
    // The stream buffers its output, so the status below means something only after this flush.
    out.flush();
    if (out.status() != QTextStream::Ok || f.error() != QFileDevice::NoError)
        throw db::DatabaseError(
            QStringLiteral("Erro de E/S ao gravar %1: %2").arg(fileName, f.errorString()));
}
