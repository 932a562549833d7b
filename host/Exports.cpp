// The four functions the ERP host calls. Errors propagate to the host as exceptions derived from
// std::runtime_error carrying the database's or the module's message.
#include "editor/TF_ParametrosVenda.h"
#include "framework/SearchDialog.h"
#include "host/EntryPoints.h"

#include <QString>

#define PV_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
// Runs when the host loads the library.
__attribute__((constructor)) void onLoad() {
    host::setSearchDialogHooks(&framework::createSearchDialogs, &framework::destroySearchDialogs);
    editor::registerListScreen();
    host::libraryLoad();
}
} // namespace

PV_EXPORT void DBSyncXE(void* /*unused1*/, void* /*unused2*/, const char* connectionBlock) {
    host::dbSyncXE(QString::fromLocal8Bit(connectionBlock ? connectionBlock : ""));
}

PV_EXPORT void SetEmpresa(double codigoEmpresa) {
    host::setEmpresa(codigoEmpresa);
}

PV_EXPORT void Ex_F_ParametrosVenda(void* /*unused*/, int modal) {
    host::exParametrosVenda((modal & 0xFF) != 0);
}

PV_EXPORT void LibExit() {
    host::libExit();
}
