#include "DeploymentSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace host {

QString DeploymentSettings::configFilePath() {
    const QString fromEnv = qEnvironmentVariable("PARAMETROSVENDA_CONFIG");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/ParametrosVenda/ParametrosVenda.conf");
}

static void restrictToOwner(const QString& path) {
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

static void writeValue(const QString& key, const QString& value) {
    const QString path = DeploymentSettings::configFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        QSettings s(path, QSettings::IniFormat);
        s.setValue(key, value);
        s.sync();
    }
    restrictToOwner(path);
}

QString DeploymentSettings::rolePassword() {
    const QString fromEnv = qEnvironmentVariable("PARAMETROSVENDA_ROLE_PASSWORD");
    if (!fromEnv.isEmpty())
        return fromEnv;
    const QString path = configFilePath();
    if (!QFileInfo::exists(path))
        return {};
    return QSettings(path, QSettings::IniFormat).value(QStringLiteral("Session/RolePassword")).toString();
}

void DeploymentSettings::storeRolePassword(const QString& password) {
    writeValue(QStringLiteral("Session/RolePassword"), password);
}

QString DeploymentSettings::demoPassword(const QString& user) {
    const QString path = configFilePath();
    if (!QFileInfo::exists(path))
        return {};
    return QSettings(path, QSettings::IniFormat).value(QStringLiteral("Demo/") + user.toUpper()).toString();
}

void DeploymentSettings::storeDemoPassword(const QString& user, const QString& password) {
    writeValue(QStringLiteral("Demo/") + user.toUpper(), password);
}

} // namespace host
