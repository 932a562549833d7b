#pragma once

#include "AdminTools.h"

#include <functional>

namespace parametros {
class ParametrosRecord;
}

namespace erphost {

// The records of the module's list screen, their passwords marked secret for every report and export.
void openListRecords(parametros::ParametrosRecord& record);
// False (with the reason on standard error) when PATH may not be written: it is no regular file.
bool writableTarget(const QString& path);
// False (with the reason on standard error) when the embedded database file is missing.
bool databaseExists(const Login& login);
// Logs in as the host does, runs the work, and logs out on every path; 1 when the work failed.
int withSession(const Login& login, const std::function<int()>& work);

// Writes the records of the module's list screen to PATH without a display: a spreadsheet for
// ".xlsx", a PDF report for ".pdf". An existing file is replaced only once the new one is complete.
int exportList(const Login& login, const QString& path);

// Opens erp-host's report window over the list screen's records (preview, print, export).
int runReportScreen(const Login& login);

} // namespace erphost
