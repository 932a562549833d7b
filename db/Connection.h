#pragma once

#include "Driver.h"

#include <QElapsedTimer>
#include <QHash>
#include <QString>
#include <deque>
#include <functional>
#include <memory>

namespace db {

// One statement as the connection saw it, for tests, the benchmark and diagnosis.
// The text of a statement that carries a secret is masked; bind values are never kept.
struct StatementLogEntry {
    QString sql;
    qint64 elapsedNs = 0;
};

// A database connection: settings, the after-connect step, transactions, and a statement log
// with a round-trip counter. Every statement, block and transaction command is one round trip.
class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void setDatabase(const QString& database) { m_settings.database = database; }
    void setUserName(const QString& user) { m_settings.userName = user; }
    void setPassword(const QString& password) { m_settings.password = password; }
    void setStatementTimeLimit(int milliseconds) { m_settings.statementTimeLimitMs = milliseconds; }
    void setMemoryLimit(qint64 bytes) { m_settings.memoryLimitBytes = bytes; }
    const QString& database() const { return m_settings.database; }
    const QString& userName() const { return m_settings.userName; }
    // Database, user, password and extra parameters of another connection.
    void copySettingsFrom(const Connection& other) {
        m_settings = other.m_settings;
        m_params = other.m_params;
    }
    // Extra connection parameters ("DEFAULT COMPANY").
    void setParam(const QString& name, const QString& value) { m_params.insert(name, value); }
    QString param(const QString& name) const { return m_params.value(name); }
    const QHash<QString, QString>& params() const { return m_params; }

    // Runs right after every successful connect; a failure closes the connection again and
    // propagates to whoever opened it.
    void setAfterConnect(std::function<void(Connection&)> step) { m_afterConnect = std::move(step); }
    // Runs right before every connect attempt.
    void setBeforeConnect(std::function<void(Connection&)> step) { m_beforeConnect = std::move(step); }

    void open();
    void close();
    bool isOpen() const;
    bool isEmbedded() const;

    std::unique_ptr<Cursor> query(const QString& sql, const Params& params = {});
    qint64 execute(const QString& sql, const Params& params = {});

    void begin();
    void commit();
    void rollback();
    bool inTransaction() const;

    qint64 roundTrips() const { return m_roundTrips; }
    const std::deque<StatementLogEntry>& statementLog() const { return m_log; }
    void clearStatementLog();

    // The driver, for the embedded database's administration tools.
    Driver* driver() const { return m_driver.get(); }

private:
    void ensureOpen();
    void record(const QString& sql, const QElapsedTimer& timer);

    ConnectionSettings m_settings;
    QHash<QString, QString> m_params;
    std::function<void(Connection&)> m_afterConnect;
    std::function<void(Connection&)> m_beforeConnect;
    std::unique_ptr<Driver> m_driver;
    qint64 m_roundTrips = 0;
    std::deque<StatementLogEntry> m_log;
};

// SET ROLE … IDENTIFIED BY <secret>: shown without the secret.
QString maskSecrets(const QString& sql);

} // namespace db
