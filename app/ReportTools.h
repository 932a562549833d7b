#pragma once

#include "AdminTools.h"

namespace erphost {

// Writes the records of the module's list screen to PATH without a display: a spreadsheet for
// ".xlsx", a PDF report for ".pdf". An existing file is replaced only once the new one is complete.
int exportList(const Login& login, const QString& path);

// Opens erp-host's report window over the list screen's records (preview, print, export).
int runReportScreen(const Login& login);

} // namespace erphost
