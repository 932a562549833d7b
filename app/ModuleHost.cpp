/*
 * Runs the screen module as a host program would: it loads the shared library, finds its four
 * entry points, logs it in with a text block and opens its screen. The entry points are plain
 * C-style functions, so the signatures declared here must match the module's exports exactly.
 * windowSystemAvailable is a separate check, for a caller to make before opening windows that need
 * an answer.
 */
#include "ModuleHost.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QWidget>
#include <cstdio>
#include <exception>

namespace erphost {

namespace {

using DBSyncXEFn = void (*)(void*, void*, const char*);
using SetEmpresaFn = void (*)(double);
using ExFn = void (*)(void*, int);
using LibExitFn = void (*)();

bool anyVisibleWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            return true;
    return false;
}

} // namespace

bool windowSystemAvailable() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // Either display variable is enough. Without them, "offscreen" still counts as available, but
    // "wayland-egl:x;xcb" is cut to "wayland-egl" and refused, as is an empty value.
    if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return true;
    // "xcb", "wayland-egl:…", "offscreen;xcb": the first name decides.
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM").section(u';', 0, 0).section(u':', 0, 0);
    return !platform.isEmpty() && platform != QLatin1String("xcb") &&
           !platform.startsWith(QLatin1String("wayland"));
#else
    return true;
#endif
}

QString noDisplayMessage() {
    return QStringLiteral(
        "no display to show the module's windows on (DISPLAY and WAYLAND_DISPLAY are not set), and nobody "
        "could answer them. Render the screens into PNG files with --screenshots DIR instead, or set "
        "QT_QPA_PLATFORM=offscreen when a test harness drives the windows.");
}

int runModule(const Login& login, bool modeless, const QString& modulePath) {
    if (!login.embeddedFile.isEmpty() && !QFileInfo::exists(login.embeddedFile)) {
        std::fprintf(stderr, "erp-host: %s does not exist (create it with --init-db)\n",
                     qUtf8Printable(login.embeddedFile));
        return 1;
    }
    // PV_MODULE_FILE has to be a string literal, since it is joined to the "/" at compile time.
    const QString path = modulePath.isEmpty()
                             ? QApplication::applicationDirPath() + QStringLiteral("/" PV_MODULE_FILE)
                             : modulePath;
    QLibrary lib(path);
    if (!lib.load()) {
        std::fprintf(stderr, "erp-host: cannot load the module: %s\n", qUtf8Printable(lib.errorString()));
        return 1;
    }
    auto dbSync = reinterpret_cast<DBSyncXEFn>(lib.resolve("DBSyncXE"));
    auto setEmpresa = reinterpret_cast<SetEmpresaFn>(lib.resolve("SetEmpresa"));
    auto ex = reinterpret_cast<ExFn>(lib.resolve("Ex_F_ParametrosVenda"));
    auto libExit = reinterpret_cast<LibExitFn>(lib.resolve("LibExit"));
    // All four are required before the first call, so a login is not started that LibExit could
    // not end.
    if (!dbSync || !setEmpresa || !ex || !libExit) {
        std::fprintf(stderr, "erp-host: %s does not export the four entry points\n", qUtf8Printable(path));
        return 1;
    }
    // Kept in a named variable so that the pointer from constData stays valid during the dbSync
    // call.
    const QByteArray block =
        QStringLiteral("SERVER NAME=%1\r\nUSER NAME=%2\r\nPASSWORD=%3\r\nDEFAULT COMPANY=%4\r\n")
            .arg(login.serverName(), login.user, login.password)
            .arg(login.company)
            .toLocal8Bit();
    int rc = 0;
    try {
        dbSync(nullptr, nullptr, block.constData());
        setEmpresa(double(login.company));
        ex(nullptr, modeless ? 0 : 1);
        // Without this loop a modeless run would go straight on to libExit with its windows still
        // open. WaitForMoreEvents sleeps between events, so the wait does not spin.
        if (modeless) {
            while (anyVisibleWindow())
                QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "erp-host: %s\n", e.what());
        rc = 1;
    }
    // Reached after an exception too, so a failed login or screen is still followed by the
    // module's exit call.
    libExit();
    return rc;
}

} // namespace erphost
