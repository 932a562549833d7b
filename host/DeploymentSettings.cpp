/*
 * Reads the deployment's settings from an INI file, with environment variables able to override
 * the file's path and the role password. Demo passwords sit in a group named after the database's
 * canonical path; storeDemoDatabase and demoPassword both get that name from demoGroup, so a
 * change there cuts off the passwords already stored. Saving goes through writeValues, which
 * reports a reason when it fails. The read methods treat an absent file as nothing configured.
 */
#include "DeploymentSettings.h"

#include "db/Connection.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <algorithm>
#include <optional>
#include <sys/stat.h>

namespace host {

namespace {

const QString kDatabaseKey = QStringLiteral("Database");

// Only 16 hex digits of the digest are used, which keeps the group name short. demoPassword also
// compares the stored path, so two databases sharing those digits are not mistaken for each other.
QString demoGroup(const QString& canonicalPath) {
    return QStringLiteral("DemoDatabase-") +
           QString::fromLatin1(
               QCryptographicHash::hash(canonicalPath.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
}

// Why nothing can be written into the folder: the system's own words, from a small trial write.
QString writeProblem(const QString& folder) {
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("%1 is not a folder that can be created").arg(folder);
    QTemporaryFile trial(folder + QStringLiteral("/.write-trial-XXXXXX"));
    if (!trial.open())
        return trial.errorString();
    // The flush pushes the 4096 bytes out of the buffer, so a full disk shows up here and not
    // after the check.
    if (trial.write(QByteArray(4096, '\n')) != 4096 || !trial.flush())
        return trial.errorString();
    // The trial succeeded, so the folder is writable and only a general reason can be given.
    return QStringLiteral("the settings could not be saved");
}

// Writes the values in one go, owner-only from the first byte (the umask covers the folder, the file,
// its temporary copy and its lock file). False with the reason when the file was not written whole.
bool writeValues(const QList<QPair<QString, QString>>& values, QString* error) {
    const QString path = DeploymentSettings::configFilePath();
    const QString folder = QFileInfo(path).absolutePath();
    // The umask belongs to the whole process, so the guard below puts the old one back on each
    // return path. With 077 a file requested as 0666 is created as 0600.
    const mode_t previous = ::umask(077);
    const auto restore = qScopeGuard([previous] { ::umask(previous); });
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("cannot create the folder %1: %2").arg(folder, writeProblem(folder));
        return false;
    }
    QSettings::Status status;
    {
        QSettings s(path, QSettings::IniFormat);
        for (const auto& [key, value] : values)
            s.setValue(key, value);
        // Forces the write now, so that status() reports its outcome; otherwise it could happen as
        // late as the destructor, where an error would go unseen.
        s.sync();
        status = s.status();
    }
    if (status != QSettings::NoError) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, writeProblem(folder));
        return false;
    }
    // A file written by an earlier version may still be readable by others.
    if (!QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        *error = QStringLiteral("cannot make %1 readable by its owner only").arg(path);
        return false;
    }
    return true;
}

} // namespace

QString DeploymentSettings::configFilePath() {
    const QString fromEnv = qEnvironmentVariable("PARAMETROSVENDA_CONFIG");
    // A variable set to an empty text counts as not set.
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/ParametrosVenda/ParametrosVenda.conf");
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

void DeploymentSettings::applyLimits(db::Connection& connection, StatementUse use) {
    // One reading of the settings file for all three bounds.
    const QString path = configFilePath();
    std::optional<QSettings> settings;
    if (QFileInfo::exists(path))
        settings.emplace(path, QSettings::IniFormat);
    // A whole number of the Limits group, or the default when missing or not a number >= 0.
    const auto limit = [&settings](const char* key, qint64 fallback) {
        if (!settings)
            return fallback;
        bool ok = false;
        // A missing key or a text such as "abc" clears ok, and -5 fails the range test, so each
        // gives the fallback. Zero is accepted and passed on.
        const qint64 value = settings->value(QStringLiteral("Limits/") + QLatin1String(key)).toLongLong(&ok);
        return ok && value >= 0 ? value : fallback;
    };
    const bool sql = use == StatementUse::SqlTool;
    const qint64 seconds = sql ? limit("SqlStatementSeconds", 10) : limit("StatementSeconds", 60);
    // Capped at one day before the conversion: 86,400 * 1000 = 86,400,000 ms, which fits an int.
    connection.setStatementTimeLimit(int(std::min<qint64>(seconds, 24 * 3600) * 1000));
    // The cap of 1 << 20 MB, one TiB, keeps the product in bytes far from 64-bit overflow. The
    // default of 512 becomes 536,870,912.
    connection.setMemoryLimit(std::min<qint64>(limit("MemoryMB", 512), 1 << 20) * 1024 * 1024);
}

QString DeploymentSettings::demoPassword(const QString& databaseFile, const QString& user) {
    const QString path = configFilePath();
    if (!QFileInfo::exists(path))
        return {};
    const QSettings s(path, QSettings::IniFormat);
    const QString canonical = QFileInfo(databaseFile).canonicalFilePath();
    // The canonical path is empty when the file does not exist; then only the shared group is
    // consulted.
    if (!canonical.isEmpty()) {
        const QString group = demoGroup(canonical);
        // Once the group matches, its answer is final: a user it lacks gets an empty password, not
        // the one from the shared group.
        if (s.value(group + u'/' + kDatabaseKey).toString() == canonical)
            return s.value(group + u'/' + user.toUpper()).toString();
    }
    return s.value(QStringLiteral("Demo/") + user.toUpper()).toString();
}

bool DeploymentSettings::storeDemoDatabase(const QString& databaseFile,
                                           const QList<QPair<QString, QString>>& users,
                                           const QString& rolePassword, QString* error) {
    const QString canonical = QFileInfo(databaseFile).canonicalFilePath();
    if (canonical.isEmpty()) {
        *error = QStringLiteral("%1 does not exist").arg(databaseFile);
        return false;
    }
    const QString group = demoGroup(canonical);
    // The path is stored beside the passwords because demoPassword accepts the group only when
    // this value matches. User names are put in upper case on both sides, so their case does not
    // matter.
    QList<QPair<QString, QString>> values{{group + u'/' + kDatabaseKey, canonical}};
    for (const auto& [user, password] : users)
        values.append({group + u'/' + user.toUpper(), password});
    // Leaving out an empty role password keeps one that was saved earlier.
    if (!rolePassword.isEmpty())
        values.append({QStringLiteral("Session/RolePassword"), rolePassword});
    return writeValues(values, error);
}

} // namespace host
