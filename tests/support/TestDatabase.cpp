/*
 * Gives each test its own copy of a fixture database that is built once per program, then opens
 * sessions on it and reads or rewrites parameter rows. The first TestDatabase triggers the build,
 * later ones only copy the file, and the passwords generated with the template stay valid for
 * every copy. Sessions log in with those passwords, while one helper bypasses the session's SQL
 * layer and talks to SQLite directly.
 */
#include "TestDatabase.h"

#include "db/Connection.h"
#include "db/EmbeddedDriver.h"
#include "db/Query.h"
#include "hostdb/EmbeddedDatabase.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
#include <sqlite3.h>
#include <stdexcept>

namespace pvtest {

void asDatabaseOwner(db::Connection& connection, const QString& sqliteSql) {
    // The cast yields null for any other driver type, so the raw handle below is reached only on
    // an open embedded connection.
    auto* driver = dynamic_cast<db::EmbeddedDriver*>(connection.driver());
    if (!driver || !driver->database())
        throw std::runtime_error("not an open embedded database");
    char* error = nullptr;
    if (sqlite3_exec(driver->database()->handle(), sqliteSql.toUtf8().constData(), nullptr, nullptr,
                     &error) != SQLITE_OK) {
        // The text is copied before sqlite3_free releases SQLite's buffer; the exception would
        // otherwise carry freed memory.
        const std::string message = error ? error : "sqlite3_exec failed";
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

namespace {
// Twenty random letters: bounded(26) gives 0 to 25, so 0 becomes A and 25 becomes Z.
QString secret() {
    QString s;
    for (int i = 0; i < 20; ++i)
        s += QChar(u'A' + QRandomGenerator::global()->bounded(26));
    return s;
}
} // namespace

// Building the fixture (schema, rows, password hashes) costs seconds; it is built once per test
// program and every test gets its own copy of the file.
struct Template {
    QTemporaryDir dir;
    QString path;
    hostdb::DemoCredentials credentials;
    Template() {
        if (!dir.isValid())
            throw std::runtime_error("no temporary folder");
        path = dir.filePath(QStringLiteral("template.db"));
        credentials.rolePassword = secret();
        credentials.adminPassword = secret();
        credentials.readOnlyPassword = secret();
        credentials.restrictedPassword = secret();
        auto owner = hostdb::EmbeddedDatabase::create(path);
        hostdb::loadTestFixture(*owner, credentials);
    }
};

const Template& fixtureTemplate() {
    // Built on the first call and kept until the program ends, when its temporary folder goes too.
    // If the constructor throws, the next call tries again.
    static const Template t;
    return t;
}

TestDatabase::TestDatabase() {
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
    const Template& t = fixtureTemplate();
    m_path = m_dir.filePath(QStringLiteral("host.db"));
    if (!QFile::copy(t.path, m_path))
        throw std::runtime_error("cannot copy the fixture database");
    QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The copied file holds hashes of the template's passwords, so this object must hand out the
    // same ones.
    m_credentials = t.credentials;
    qputenv("PARAMETROSVENDA_ROLE_PASSWORD", m_credentials.rolePassword.toUtf8());
}

TestDatabase::~TestDatabase() {
    qunsetenv("PARAMETROSVENDA_ROLE_PASSWORD");
}

QString TestDatabase::passwordOf(const QString& user) const {
    if (user == QLatin1String(hostdb::kDemoReadOnly))
        return m_credentials.readOnlyPassword;
    if (user == QLatin1String(hostdb::kDemoRestricted))
        return m_credentials.restrictedPassword;
    return m_credentials.adminPassword;
}

// The session works on the file in this object's temporary folder, so release it before the
// TestDatabase. User, password and company are set before open().
std::unique_ptr<TGlobal_Library> TestDatabase::session(const QString& user, int company) const {
    auto s = std::make_unique<TGlobal_Library>();
    s->setLogBaseFolder(m_dir.path());
    db::Connection& c = s->DBXConnection;
    c.setDatabase(serverName());
    c.setUserName(user);
    c.setPassword(passwordOf(user));
    c.setParam(QStringLiteral("DEFAULT COMPANY"), QString::number(company));
    c.open();
    return s;
}

QVariant storedParameter(db::Connection& connection, const QString& column, int company) {
    db::Query q(connection);
    // A column name cannot be a bound parameter, so it is put into the text; the company is bound.
    q.add(QStringLiteral("SELECT %1 FROM VORDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :C").arg(column));
    q.setParam(QStringLiteral("C"), company);
    q.open();
    return q.isEmpty() ? QVariant() : q.value(0);
}

QString storedRowText(db::Connection& connection, int company) {
    db::Query q(connection);
    q.add(QStringLiteral("SELECT * FROM VORDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :C"));
    q.setParam(QStringLiteral("C"), company);
    q.open();
    QStringList cells;
    // Cells read like "A=1;B=", where a NULL and an empty string look the same.
    for (int i = 0; i < q.fieldCount(); ++i)
        cells << q.fieldName(i) + u'=' + q.value(i).toString();
    return cells.join(u';');
}

qint64 copyParametersRow(db::Connection& connection, int from, int to) {
    db::Query columns(connection);
    columns.add(QStringLiteral("SELECT * FROM VORDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = %1").arg(from));
    columns.open();
    QStringList sets;
    // The key is skipped, or the target row would take the source's company number. Copying from
    // 1, a column A gives "A = (SELECT X.A ... WHERE X.CODIGO_EMPRESA = 1)".
    for (int i = 0; i < columns.fieldCount(); ++i)
        if (columns.fieldName(i).compare(QLatin1String("CODIGO_EMPRESA"), Qt::CaseInsensitive) != 0)
            sets << QStringLiteral(
                        "%1 = (SELECT X.%1 FROM VORDA_VEN.PARAMETROS X WHERE X.CODIGO_EMPRESA = %2)")
                        .arg(columns.fieldName(i))
                        .arg(from);
    return connection.execute(QStringLiteral("UPDATE VORDA_VEN.PARAMETROS SET %1 WHERE CODIGO_EMPRESA = %2")
                                  .arg(sets.join(QStringLiteral(", ")))
                                  .arg(to));
}

QByteArray fileHash(const QString& path) {
    QFile f(path);
    // An empty file still has a 32-byte hash, so an empty result means a failed open; two failed
    // reads compare equal.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return h.result();
}

} // namespace pvtest
