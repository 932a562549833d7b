#pragma once

#include "AdminTools.h"

#include <optional>

namespace erphost {

// A company's settings to a JSON file and back, and the check of every company's record, without a
// display.
int exportSettings(const Login& login, int company, const QString& path);
int importSettings(const Login& login, int company, const QString& path);
// One line per company and a summary; 0 only when every record passes. Nothing is stored.
int checkRecords(const Login& login, std::optional<int> company);

} // namespace erphost
