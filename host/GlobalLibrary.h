#pragma once

#include "db/Connection.h"

#include <QString>

// The database session object: owns the main connection that every query of the module uses and
// turns a bare login into an ERP session right after each connect.
class TGlobal_Library {
public:
    TGlobal_Library();
    ~TGlobal_Library();
    TGlobal_Library(const TGlobal_Library&) = delete;
    TGlobal_Library& operator=(const TGlobal_Library&) = delete;

    db::Connection DBXConnection;
    db::Connection SQLconectionThreads; // spare connection for background work; kept closed
    bool FePDVOFFLine = false;

    void SetEmpresa(double codigo_empresa);
    // Appends one entry to the daily log file LogPDV/<Nome or "Notificacoes_">yymmdd.txt beside
    // the host's executable.
    void SaveLog(const QString& msg, const QString& Nome);

    // The session statements run after every connect of DBXConnection.
    void afterConnect(db::Connection& connection);

    // Folder of the log files (the host's executable folder by default).
    void setLogBaseFolder(const QString& folder) { m_logBase = folder; }

private:
    QString m_logBase;
};

namespace host {
// "DEFAULT COMPANY" as a number with the workstation's decimal separator; 0 when missing or not numeric.
double companyFromText(const QString& text);
} // namespace host
