/*
 * Does erp-host's console work: it creates a demo database file, settles which user and password a
 * login uses, and runs one SQL statement with its result as text. createDemoDatabase generates the
 * demo passwords and hands them to DeploymentSettings; resolvePassword later asks for them there
 * when neither a password file nor the environment supplies one. runStatement expects a Login
 * whose password is already settled and opens a session of its own for the statement. Failures go
 * to standard error through fail, and the return value tells the caller the outcome.
 */
#include "AdminTools.h"

#include "db/DatabaseError.h"
#include "db/Query.h"
#include "db/Values.h"
#include "host/DeploymentSettings.h"
#include "host/GlobalLibrary.h"
#include "hostdb/DemoData.h"
#include "hostdb/EmbeddedDatabase.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cstdio>

namespace erphost {

namespace {

// Each character is drawn on its own from the 36 symbols by the operating system's generator.
// bounded excludes its limit, so the index stays within 0 to 35.
QString randomSecret(int length) {
    static const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    QString s;
    for (int i = 0; i < length; ++i)
        s += alphabet[int(QRandomGenerator::system()->bounded(alphabet.size()))];
    return s;
}

// Only prints: the caller still has to return its own failure value.
void fail(const QString& message) {
    std::fprintf(stderr, "erp-host: %s\n", qUtf8Printable(message));
}

} // namespace

// An embedded file wins over server when both are set. The path is made absolute, so demo.db given
// in /tmp becomes "embedded:/tmp/demo.db", whatever the working directory is later.
QString Login::serverName() const {
    return embeddedFile.isEmpty() ? server
                                  : QStringLiteral("embedded:") + QFileInfo(embeddedFile).absoluteFilePath();
}

namespace {
// A database whose passwords were not kept cannot be logged into: it goes, with its journal files.
void removeDatabaseFiles(const QString& file) {
    // The empty suffix stands for the database file itself. A journal file that does not exist
    // makes QFile::remove return false, which is ignored.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(file + QLatin1String(suffix));
}
} // namespace

int createDemoDatabase(const QString& file, const DemoSize& size) {
    // This refusal also guards the cleanup further down: removeDatabaseFiles must not delete a
    // database that was there before this call.
    if (QFileInfo::exists(file)) {
        fail(QStringLiteral("%1 already exists; remove it first or choose another name.").arg(file));
        return 1;
    }
    hostdb::DemoCredentials credentials;
    // A role password already in the settings is reused. One is generated only when there is none,
    // and only then is it passed on to be stored; otherwise storeDemoDatabase gets an empty string
    // for it.
    credentials.rolePassword = host::DeploymentSettings::rolePassword();
    const bool newRolePassword = credentials.rolePassword.isEmpty();
    if (newRolePassword)
        credentials.rolePassword = randomSecret(29);
    credentials.adminPassword = randomSecret(16);
    credentials.readOnlyPassword = randomSecret(16);
    credentials.restrictedPassword = randomSecret(16);
    try {
        auto db = hostdb::EmbeddedDatabase::create(file);
        hostdb::DemoScale scale;
        scale.companies = size.companies;
        scale.customers = size.customers;
        scale.products = size.products;
        hostdb::loadDemoData(*db, scale, credentials);
    } catch (const std::exception& e) {
        removeDatabaseFiles(file);
        fail(QStringLiteral("could not create %1: %2").arg(file, QString::fromUtf8(e.what())));
        return 1;
    }
    QString error;
    // Comes after the data is loaded, so passwords are recorded only for a database that was built
    // completely.
    if (!host::DeploymentSettings::storeDemoDatabase(
            file,
            {{QString::fromLatin1(hostdb::kDemoAdmin), credentials.adminPassword},
             {QString::fromLatin1(hostdb::kDemoReadOnly), credentials.readOnlyPassword},
             {QString::fromLatin1(hostdb::kDemoRestricted), credentials.restrictedPassword}},
            newRolePassword ? credentials.rolePassword : QString(), &error)) {
        removeDatabaseFiles(file);
        fail(QStringLiteral("could not store the demo passwords, so %1 was removed: %2").arg(file, error));
        return 1;
    }
    std::printf(
        "Created %s: %d companies, %d customers, %d products.\nPasswords of the demo users are in %s,\n"
        "in the group whose Database is %s.\n",
        qUtf8Printable(file), size.companies, size.customers, size.products,
        qUtf8Printable(host::DeploymentSettings::configFilePath()),
        qUtf8Printable(QFileInfo(file).canonicalFilePath()));
    return 0;
}

// The sources are tried in order: the password file, ERP_HOST_PASSWORD, then the stored demo
// password. A password file decides alone: if it cannot be read, the call fails and does not try
// the others.
bool resolvePassword(Login& login, const QString& passwordFile) {
    if (login.user.isEmpty()) {
        // The default user exists only in the demo, so a login to a server has to name its own.
        if (!login.server.isEmpty()) {
            fail(QStringLiteral("--server needs --user"));
            return false;
        }
        login.user = QString::fromLatin1(hostdb::kDemoAdmin);
    }
    if (!passwordFile.isEmpty()) {
        QFile f(passwordFile);
        if (!f.open(QIODevice::ReadOnly)) {
            fail(QStringLiteral("cannot read %1: %2").arg(passwordFile, f.errorString()));
            return false;
        }
        // Only the first line counts, and only its line end is cut: "abc \r\n" gives "abc " with
        // the blank kept.
        login.password =
            QString::fromUtf8(f.readLine()).remove(QRegularExpression(QStringLiteral("[\r\n]+$")));
        return true;
    }
    login.password = qEnvironmentVariable("ERP_HOST_PASSWORD");
    if (login.password.isEmpty())
        login.password = host::DeploymentSettings::demoPassword(login.embeddedFile, login.user);
    if (login.password.isEmpty()) {
        fail(QStringLiteral("no password for %1: set ERP_HOST_PASSWORD or use --password-file")
                 .arg(login.user));
        return false;
    }
    return true;
}

// A DATE always shows its time, on the 24-hour clock, as a query tool shows an Oracle DATE.
static QString cellText(const db::Query& q, int i) {
    // Both the column type and the value held must be a date-time; anything else goes to
    // db::valueToText. 5 March 2024, 14:07:09 prints as 05/03/2024 14:07:09.
    const QVariant v = q.value(i);
    if (q.fieldType(i) == db::FieldType::DateTime && v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    return db::valueToText(v);
}

static bool returnsRows(const QString& sql) {
    static const QRegularExpression head(QStringLiteral(R"(^\s*(?:/\*.*?\*/\s*)*(SELECT|WITH)\b)"),
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
    return head.match(sql).hasMatch();
}

int runStatement(const Login& login, const QString& sql) {
    if (!login.embeddedFile.isEmpty() && !QFileInfo::exists(login.embeddedFile)) {
        fail(QStringLiteral("%1 does not exist (create it with --init-db)").arg(login.embeddedFile));
        return 1;
    }
    TGlobal_Library session;
    db::Connection& c = session.DBXConnection;
    c.setDatabase(login.serverName());
    c.setUserName(login.user);
    c.setPassword(login.password);
    c.setParam(QStringLiteral("DEFAULT COMPANY"), QString::number(login.company));
    host::DeploymentSettings::applyLimits(c, host::DeploymentSettings::StatementUse::SqlTool);
    try {
        c.open();
        db::Query q(c);
        q.add(sql);
        if (!returnsRows(sql)) {
            // The explicit transaction lets the handler below undo the statement if execSql or the
            // commit throws.
            c.begin();
            const qint64 n = q.execSql();
            // The statement may have ended the transaction itself, so commit is called only while
            // one is still open.
            if (c.inTransaction())
                c.commit();
            std::printf("%lld row(s) changed.\n", static_cast<long long>(n));
            return 0;
        }
        q.open();
        QStringList header;
        for (int i = 0; i < q.fieldCount(); ++i)
            header << q.fieldName(i);
        std::printf("%s\n", qUtf8Printable(header.join(u'\t')));
        // Tabs and line feeds inside a value become blanks, because they separate the columns and
        // rows of the output.
        for (q.first(); !q.eof(); q.next()) {
            QStringList cells;
            for (int i = 0; i < q.fieldCount(); ++i)
                cells << cellText(q, i).replace(u'\t', u' ').replace(u'\n', u' ');
            std::printf("%s\n", qUtf8Printable(cells.join(u'\t')));
        }
        return 0;
    } catch (const std::exception& e) {
        // The exception may come from c.open() itself, when there is no transaction to ask about.
        if (c.isOpen() && c.inTransaction())
            c.rollback();
        fail(QString::fromUtf8(e.what()));
        return 1;
    }
}

} // namespace erphost
