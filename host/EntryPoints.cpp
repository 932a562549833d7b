/*
 * Runs the module's life cycle for the host: load, connect, choose the company, show the list
 * screen, exit. The state sits in one ModuleState, and Global_Library is a plain pointer to the
 * session that it owns. libraryLoad has to come first and dbSyncXE next, because setEmpresa and
 * exParametrosVenda throw without a session or a configured connection. Screens and search dialogs
 * are reached through registered function pointers, so this layer needs no knowledge of their
 * types.
 */
#include "EntryPoints.h"

#include "Clock.h"
#include "ConnectionBlock.h"
#include "DeploymentSettings.h"
#include "GlobalLibrary.h"
#include "MessageService.h"
#include "SharedRoutines.h"
#include "Translations.h"
#include "db/DatabaseError.h"
#include "db/Values.h"

#include <QApplication>
#include <memory>

TGlobal_Library* Global_Library = nullptr;

namespace host {

namespace {

struct ModuleState {
    std::unique_ptr<TGlobal_Library> globalLibrary;
    std::unique_ptr<QApplication> ownApplication; // only when the host has none
    ListScreenRunner listScreen = nullptr;
    void (*releaseListScreens)() = nullptr;
    void (*createSearchDialogs)() = nullptr;
    void (*destroySearchDialogs)() = nullptr;
    bool connectionGiven = false; // DBSyncXE has handed over a connection block since load
};

ModuleState& state() {
    static ModuleState s;
    return s;
}

void createSearchDialogsIfPossible() {
    // A host may run a bare QCoreApplication, which cannot carry widgets, so the kind of
    // application is checked and not just its presence. This runs at load and on each
    // ensureApplication call, so the hook has to cope with being called again.
    if (state().createSearchDialogs && qobject_cast<QApplication*>(QCoreApplication::instance()))
        state().createSearchDialogs();
}

void ensureApplication() {
    if (!QCoreApplication::instance()) {
        // QApplication keeps references to argc and argv, so they are static in order to outlive
        // it.
        static int argc = 1;
        static char name[] = "ParametrosVenda";
        static char* argv[] = {name, nullptr};
        state().ownApplication = std::make_unique<QApplication>(argc, argv);
        // Qt would otherwise quit the application when its last window closes, but it has to last
        // until libExit.
        QApplication::setQuitOnLastWindowClosed(false);
    }
    installQtTranslations();
    createSearchDialogsIfPossible();
}

TGlobal_Library& session() {
    if (!Global_Library)
        throw db::DatabaseError(QStringLiteral("A biblioteca ParametrosVenda não está carregada."));
    return *Global_Library;
}

// The session of an entry point that needs the database: DBSyncXE must have given the connection first.
TGlobal_Library& connectedSession(const char* entryPoint) {
    TGlobal_Library& s = session();
    // A database name already set on the connection is enough, even when dbSyncXE has not run.
    if (!state().connectionGiven && s.DBXConnection.database().isEmpty())
        throw db::DatabaseError(
            QStringLiteral("%1 foi chamada antes de DBSyncXE: a conexão com o banco de dados ainda não foi "
                           "informada (SERVER NAME, USER NAME e PASSWORD).")
                .arg(QLatin1String(entryPoint)));
    return s;
}

void notBuiltYet(bool) {
    showMessage(MessageKind::Information, QStringLiteral("Parâmetros Módulo de Vendas"),
                QStringLiteral("A tela de parâmetros ainda não está disponível nesta versão do módulo."));
}

} // namespace

void libraryLoad() {
    ModuleState& s = state();
    // Loading twice keeps the existing session and its connection.
    if (s.globalLibrary)
        return;
    s.globalLibrary = std::make_unique<TGlobal_Library>();
    Global_Library = s.globalLibrary.get();
    createSearchDialogsIfPossible();
}

void dbSyncXE(const QString& connectionBlock) {
    ensureApplication();
    const ConnectionBlock block(connectionBlock);
    db::Connection& c = session().DBXConnection;
    // Closed before the parameters change, so a repeated call drops the old connection and open()
    // below uses the new block.
    c.close();
    c.setDatabase(block.value(ConnectionBlock::kServerName));
    c.setUserName(block.value(ConnectionBlock::kUserName));
    c.setPassword(block.value(ConnectionBlock::kPassword));
    c.setParam(ConnectionBlock::kDefaultCompany, block.value(ConnectionBlock::kDefaultCompany));
    DeploymentSettings::applyLimits(c, DeploymentSettings::StatementUse::Screens);
    // Set before open(), so when that throws, later entry points do not complain that dbSyncXE was
    // never called.
    state().connectionGiven = true;
    c.open();
}

void setEmpresa(double codigoEmpresa) {
    connectedSession("SetEmpresa").SetEmpresa(codigoEmpresa);
}

bool clocksAgree(const QDateTime& server, const QDateTime& local) {
    const double s = db::dateTimeToDays(server);
    const double l = db::dateTimeToDays(local);
    // The margin of 0.125 day is 3 hours. With the server at 12:00 and the local clock at 15:00, s
    // + 0.125 equals l and they agree; at 15:01 it is smaller and the result is false.
    return !(s - 0.125 > l || s + 0.125 < l);
}

void exParametrosVenda(bool modal) {
    ensureApplication();
    const QDateTime server = DataHoraServidor(connectedSession("Ex_F_ParametrosVenda").DBXConnection);
    const QDateTime local = Clock::now();
    // Only a modal call is stopped by differing clocks; it warns and returns without opening the
    // screen.
    if (modal && !clocksAgree(server, local)) {
        showMessage(MessageKind::Warning, QString(),
                    QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
        return;
    }
    ListScreenRunner run = state().listScreen ? state().listScreen : &notBuiltYet;
    run(modal);
}

void setListScreenRunner(ListScreenRunner runner, void (*releaseScreens)()) {
    state().listScreen = runner;
    state().releaseListScreens = releaseScreens;
}

void setSearchDialogHooks(void (*create)(), void (*destroy)()) {
    state().createSearchDialogs = create;
    state().destroySearchDialogs = destroy;
}

void libExit() {
    ModuleState& s = state();
    // The order matters: screens and dialogs go while the session still exists, and the
    // QApplication goes last because widgets must not outlive it. The registered runner and hooks
    // are kept, so they still apply after another libraryLoad.
    if (s.releaseListScreens)
        s.releaseListScreens();
    if (s.destroySearchDialogs)
        s.destroySearchDialogs();
    // Cleared before the object is destroyed, so session() throws from here on instead of
    // returning a dangling reference.
    Global_Library = nullptr;
    s.globalLibrary.reset();
    s.connectionGiven = false;
    removeQtTranslations();
    s.ownApplication.reset();
}

} // namespace host
