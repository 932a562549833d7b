#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace db {
class Connection;
}

namespace host {

// Settings of the deployment that the host does not hand over. The role password of the session
// lives here and nowhere else: never in the code, a log, an error text or the screen.
//
// Read from the environment variable PARAMETROSVENDA_ROLE_PASSWORD, or else from the key
// Session/RolePassword of the settings file: the file named by PARAMETROSVENDA_CONFIG, or by default
// <user config dir>/ParametrosVenda/ParametrosVenda.conf. The file and a folder made for it are
// created readable by their owner only.
class DeploymentSettings {
public:
    static QString configFilePath();
    static QString rolePassword(); // empty when not configured

    // Credentials of the demo users of one embedded database made by erp-host --init-db. Each database
    // file has its own group ("DemoDatabase-" and a digest of the file's canonical path, holding the path
    // under "Database"), so a second demo database never replaces the passwords of the first. Databases
    // made before the groups existed fall back to the shared group "Demo".
    static QString demoPassword(const QString& databaseFile, const QString& user);

    // Stores the demo passwords of databaseFile (user, password) and, when not empty, the role password,
    // in one write. False, with the reason in *error, when the settings file could not be written.
    // Puts the bounds of the embedded host database on a connection, from the group Limits of the settings
    // file: StatementSeconds (one call of the screens and tools, default 60), SqlStatementSeconds (one call
    // of erp-host --sql, default 10) and MemoryMB (the engine's memory, sorts included, default 512).
    enum class StatementUse { Screens, SqlTool };
    static void applyLimits(db::Connection& connection, StatementUse use);

    static bool storeDemoDatabase(const QString& databaseFile, const QList<QPair<QString, QString>>& users,
                                  const QString& rolePassword, QString* error);
};

} // namespace host
