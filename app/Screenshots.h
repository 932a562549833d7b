#pragma once

#include "AdminTools.h"

#include <QString>

namespace erphost {
// Renders the module's screens without a display into PNG files in `folder`: the list, the
// editor on each top tab and the search dialog. 0 on success.
int renderScreenshots(const Login& login, const QString& folder);
} // namespace erphost
