#pragma once

#include "host/GlobalLibrary.h"
#include "hostdb/DemoData.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>

namespace db {
class Connection;
}

namespace pvtest {

// The stored value of a column of a company's parameters row (null when the row is missing).
QVariant storedParameter(db::Connection& connection, const QString& column, int company);

// A company's stored parameters row as text, column by column, to see that nothing changed.
QString storedRowText(db::Connection& connection, int company);

// Company `to`'s parameters row becomes a copy of company `from`'s; the number of rows changed.
qint64 copyParametersRow(db::Connection& connection, int from, int to);

// SQLite SQL run straight on the connection's embedded database, as the database's owner would: what a
// test arranges below the SQL surface its users have (failing procedures, a dropped table, a trigger).
void asDatabaseOwner(db::Connection& connection, const QString& sqliteSql);

// A file's SHA-256 (empty when it cannot be read), to see that it is unchanged byte for byte.
QByteArray fileHash(const QString& path);

// A fresh embedded host database holding the small test fixture, in its own temporary folder,
// with random passwords; the role password is configured for this process.
class TestDatabase {
public:
    TestDatabase();
    ~TestDatabase();
    QString path() const { return m_path; }
    QString serverName() const { return QStringLiteral("embedded:") + m_path; }
    QString folder() const { return m_dir.path(); }
    const hostdb::DemoCredentials& credentials() const { return m_credentials; }
    QString passwordOf(const QString& user) const;

    // A session object logged in as the user (the administrator by default) on the given company.
    std::unique_ptr<TGlobal_Library> session(const QString& user = QString::fromLatin1(hostdb::kDemoAdmin),
                                             int company = 1) const;

private:
    QTemporaryDir m_dir;
    QString m_path;
    hostdb::DemoCredentials m_credentials;
};

} // namespace pvtest
