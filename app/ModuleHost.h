#pragma once

#include "AdminTools.h"

namespace erphost {

// Loads the module and calls DBSyncXE, SetEmpresa, Ex_F_ParametrosVenda and LibExit in the host's order.
int runModule(const Login& login, bool modeless, const QString& modulePath);

} // namespace erphost
