#pragma once

#include "AdminTools.h"

namespace erphost {

// Whether the module's windows can be seen and answered: a display (DISPLAY, WAYLAND_DISPLAY), or a
// platform chosen on purpose in QT_QPA_PLATFORM (offscreen, vnc, …: a harness drives the windows).
bool windowSystemAvailable();
// Why a run that opens windows is refused here, and what to do instead.
QString noDisplayMessage();

// Loads the module and calls DBSyncXE, SetEmpresa, Ex_F_ParametrosVenda and LibExit in the host's order.
int runModule(const Login& login, bool modeless, const QString& modulePath);

} // namespace erphost
