#pragma once

#include <QString>

namespace host {

// Settings of the deployment that the host does not hand over. The role password of the session
// lives here and nowhere else: never in the code, a log, an error text or the screen.
//
// Read from the environment variable PARAMETROSVENDA_ROLE_PASSWORD, or else from the key
// Session/RolePassword of the settings file: the file named by PARAMETROSVENDA_CONFIG, or by default
// <user config dir>/ParametrosVenda/ParametrosVenda.conf. Keep that file readable by its owner only.
class DeploymentSettings {
public:
    static QString configFilePath();
    static QString rolePassword();                          // empty when not configured
    static void storeRolePassword(const QString& password); // writes the settings file (owner-only)

    // Credentials of the demo users of an embedded database made by erp-host --init-db.
    static QString demoPassword(const QString& user);
    static void storeDemoPassword(const QString& user, const QString& password);
};

} // namespace host
