/*
 * Puts one driver behind a connection that opens itself on first use and logs its traffic.
 * Statements and transaction commands first ensure an open driver, pass the work to it, then
 * record the masked text and elapsed time and raise the round-trip counter. Opening runs one hook
 * before the settings are checked and another once the driver is in place.
 */
#include "Connection.h"

#include "DatabaseError.h"

#include <QRegularExpression>

namespace db {

namespace {
// Past this size the oldest entry is dropped, while the counter keeps rising, so roundTrips can
// exceed the log's length.
constexpr std::size_t kMaxLogEntries = 20000;
}

Connection::~Connection() {
    close();
}

void Connection::open() {
    if (isOpen())
        return;
    // Runs before the database name is tested, so the hook can still supply it.
    if (m_beforeConnect)
        m_beforeConnect(*this);
    if (m_settings.database.trimmed().isEmpty())
        throw DatabaseError(
            QStringLiteral("O banco de dados da conexão não foi informado (SERVER NAME vazio ou "
                           "ausente no bloco de conexão)."));
    auto driver = makeDriverFor(m_settings.database);
    // Opened through a local pointer: if this throws, m_driver stays empty.
    driver->open(m_settings);
    // Stored before the after-connect step, so statements which that step runs find the connection
    // open and do not call open again.
    m_driver = std::move(driver);
    if (m_afterConnect) {
        try {
            m_afterConnect(*this);
        } catch (...) {
            m_driver.reset();
            throw;
        }
    }
}

void Connection::close() {
    if (m_driver) {
        m_driver->close();
        m_driver.reset();
    }
}

bool Connection::isOpen() const {
    return m_driver && m_driver->isOpen();
}

bool Connection::isEmbedded() const {
    return isEmbeddedDatabaseName(m_settings.database);
}

void Connection::ensureOpen() {
    // A statement on a closed connection opens it with the settings it holds now.
    if (!isOpen())
        open();
}

void Connection::record(const QString& sql, const QElapsedTimer& timer) {
    ++m_roundTrips;
    m_log.push_back({maskSecrets(sql), timer.nsecsElapsed()});
    if (m_log.size() > kMaxLogEntries)
        m_log.pop_front();
}

std::unique_ptr<Cursor> Connection::query(const QString& sql, const Params& params) {
    ensureOpen();
    QElapsedTimer t;
    t.start();
    try {
        // The time covers this call only, not rows fetched from the cursor later. A failing
        // statement is recorded too, then rethrown.
        auto c = m_driver->query(sql, params);
        record(sql, t);
        return c;
    } catch (...) {
        record(sql, t);
        throw;
    }
}

qint64 Connection::execute(const QString& sql, const Params& params) {
    ensureOpen();
    QElapsedTimer t;
    t.start();
    try {
        const qint64 n = m_driver->execute(sql, params);
        record(sql, t);
        return n;
    } catch (...) {
        record(sql, t);
        throw;
    }
}

void Connection::begin() {
    ensureOpen();
    QElapsedTimer t;
    t.start();
    m_driver->begin();
    record(QStringLiteral("BEGIN TRANSACTION"), t);
}

void Connection::commit() {
    ensureOpen();
    QElapsedTimer t;
    t.start();
    m_driver->commit();
    record(QStringLiteral("COMMIT"), t);
}

void Connection::rollback() {
    ensureOpen();
    QElapsedTimer t;
    t.start();
    m_driver->rollback();
    record(QStringLiteral("ROLLBACK"), t);
}

bool Connection::inTransaction() const {
    return m_driver && m_driver->inTransaction();
}

void Connection::clearStatementLog() {
    m_log.clear();
    m_roundTrips = 0;
}

QString maskSecrets(const QString& sql) {
    if (!sql.contains(QLatin1String("IDENTIFIED"), Qt::CaseInsensitive))
        return sql; // the common case, without a regular expression per statement
    // Keeps the text up to BY and masks all the rest, line breaks included: "SET ROLE R IDENTIFIED
    // BY abc" becomes "SET ROLE R IDENTIFIED BY ********".
    static const QRegularExpression role(QStringLiteral(R"(^(\s*SET\s+ROLE\b.*?\bIDENTIFIED\s+BY\s+).*$)"),
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
    const auto m = role.match(sql);
    if (m.hasMatch())
        return m.captured(1) + QStringLiteral("********");
    return sql;
}

} // namespace db
