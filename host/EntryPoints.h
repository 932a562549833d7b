#pragma once

#include <QDateTime>
#include <QString>

class TGlobal_Library;

// The session object of the loaded library; null before load and after LibExit.
extern TGlobal_Library* Global_Library;

namespace host {

// What the four exported functions do, callable without loading the library (tests).
void libraryLoad();
void dbSyncXE(const QString& connectionBlock);
void setEmpresa(double codigoEmpresa);
void exParametrosVenda(bool modal);
void libExit();

// The short date format every date conversion of the module uses.
inline constexpr const char* kShortDateFormat = "dd/MM/yyyy";

// True when the server clock is within 3 hours (inclusive) of the local clock.
bool clocksAgree(const QDateTime& server, const QDateTime& local);

// The list screen to show; until it exists the module reports that it is not built yet.
// Replaced by the list screen's factory when that screen is linked in. releaseScreens frees every
// screen the runner left alive (the modeless ones); LibExit calls it before anything else.
using ListScreenRunner = void (*)(bool modal);
void setListScreenRunner(ListScreenRunner runner, void (*releaseScreens)() = nullptr);

// The search dialogs live in the widget layers the module links above this one: the module registers
// how to create them (once a QApplication exists) and free them (first thing in LibExit).
void setSearchDialogHooks(void (*create)(), void (*destroy)());

} // namespace host
