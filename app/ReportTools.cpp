/*
 * Exports the parameters list to a file, or shows it in a report window, inside a login session
 * made in this process. withSession brackets the work: it loads the library, logs in, sets the
 * company, runs the callback and logs out. Both callers take their connection from Global_Library
 * inside that callback, and both get their records through openListRecords.
 */
#include "ReportTools.h"

#include "HostReportScreen.h"

#include "framework/Report.h"
#include "framework/ReportExport.h"
#include "framework/SecretColumns.h"
#include "framework/SpreadsheetWriter.h"
#include "host/EntryPoints.h"
#include "host/Files.h"
#include "host/GlobalLibrary.h"
#include "host/MessageService.h"
#include "parametros/ParametrosRecord.h"
#include "parametros/SettingText.h"

#include <QFileInfo>
#include <cstdio>
#include <exception>
#include <functional>

namespace erphost {

namespace {

QString connectionBlock(const Login& login) {
    return QStringLiteral("SERVER NAME=%1\r\nUSER NAME=%2\r\nPASSWORD=%3\r\nDEFAULT COMPANY=%4\r\n")
        .arg(login.serverName(), login.user, login.password)
        .arg(login.company);
}

} // namespace

// Every report and export here takes its records from this function, so the secret marks are in
// place before a row is written out.
void openListRecords(parametros::ParametrosRecord& record) {
    record.openMainTable();
    framework::markSecretColumns(record.MainTable, parametros::isSecret);
}

// Turns only FileError into false; any other exception goes on to the caller.
bool writableTarget(const QString& path) {
    try {
        host::checkWriteTarget(path);
        return true;
    } catch (const host::FileError& e) {
        std::fprintf(stderr, "erp-host: %s\n", e.what());
        return false;
    }
}

bool databaseExists(const Login& login) {
    if (!login.embeddedFile.isEmpty() && !QFileInfo::exists(login.embeddedFile)) {
        std::fprintf(stderr, "erp-host: %s does not exist (create it with --init-db)\n",
                     qUtf8Printable(login.embeddedFile));
        return false;
    }
    return true;
}

// The callback's own result is returned unless something throws. Objects it creates on the
// connection are destroyed when it returns, which is before libExit runs.
int withSession(const Login& login, const std::function<int()>& work) {
    int rc = 1;
    try {
        host::libraryLoad();
        host::dbSyncXE(connectionBlock(login));
        host::setEmpresa(double(login.company));
        rc = work();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "erp-host: %s\n", e.what());
        rc = 1;
    }
    host::libExit();
    return rc;
}

int exportList(const Login& login, const QString& path) {
    // Lower-cased, so "List.PDF" is taken as a PDF. An unsupported type returns 2, while the other
    // failures return 1.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("xlsx") && suffix != QLatin1String("pdf")) {
        std::fprintf(stderr, "erp-host: --export writes .xlsx or .pdf files, not '%s'\n",
                     qUtf8Printable(path));
        return 2;
    }
    if (!writableTarget(path) || !databaseExists(login))
        return 1;
    // Nobody answers here: questions get No or Cancel, never Yes, and each is reported.
    auto unattended = std::make_unique<host::UnattendedMessageService>(QStringLiteral("erp-host"));
    // The move hands over ownership, but the object stays where it is, so this reference remains
    // usable until the service is uninstalled at the end.
    const host::UnattendedMessageService& messages = *unattended;
    host::MessageService::install(std::move(unattended));
    int rc = withSession(login, [&] {
        parametros::ParametrosRecord record(Global_Library->DBXConnection);
        openListRecords(record);
        if (suffix == QLatin1String("xlsx")) {
            framework::SpreadsheetWriter(QStringLiteral("Relatório")).write(record.MainTable, path);
        } else {
            const framework::Report report(QStringLiteral("Parâmetros Módulo de Vendas"), record.MainTable);
            framework::writePdf(report, path);
        }
        std::printf("%s: %d record(s)\n", qUtf8Printable(path), record.MainTable.rowCount());
        return 0;
    });
    // An error shown as a message does not throw, so the callback may return 0 all the same. The
    // count must be read before install(nullptr) takes the service out.
    if (messages.errorCount() > 0)
        rc = 1;
    host::MessageService::install(nullptr);
    return rc;
}

int runReportScreen(const Login& login) {
    if (!databaseExists(login))
        return 1;
    return withSession(login, [] {
        HostReportScreen screen(Global_Library->DBXConnection);
        screen.exec();
        return 0;
    });
}

} // namespace erphost
