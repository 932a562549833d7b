/*
 * Reaches Oracle through a named Qt SQL connection and chooses the driver class for a database
 * name. open() registers the connection under a name unique to the object, and later calls look it
 * up by that name instead of holding a handle. prepared() prepares, binds and runs a statement,
 * from which query() makes a cursor and execute() a row count. Qt reports failures by return
 * value, and these are turned into DatabaseError.
 */
#include "OracleDriver.h"

#include "DatabaseError.h"
#include "EmbeddedDriver.h"

#include <QAtomicInt>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace db {

namespace {

// Atomic, so drivers created on different threads still get distinct connection names.
QAtomicInt connectionCounter;

// Prefers the database's own message and falls back to Qt's text when the driver supplied none.
DatabaseError errorOf(const QSqlError& e) {
    QString text = e.databaseText().trimmed();
    if (text.isEmpty())
        text = e.text().trimmed();
    return DatabaseError(text);
}

TypeInfo typeOf(const QSqlField& f) {
    TypeInfo info;
    switch (f.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        // An integer column with precision 5 goes through "NUMBER(5,0)" and becomes Int32. With no
        // precision, or one above 8, it becomes Bcd; a double column is Float whatever its
        // precision.
        if (f.precision() > 0 && f.precision() <= 8 && f.metaType().id() != QMetaType::Double)
            return typeFromOracleDeclaration(QStringLiteral("NUMBER(%1,0)").arg(f.precision()));
        info.type = f.metaType().id() == QMetaType::Double ? FieldType::Float : FieldType::Bcd;
        return info;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        info.type = FieldType::DateTime;
        return info;
    default:
        info.type = FieldType::String;
        info.size = f.length();
        return info;
    }
}

class QtCursor final : public Cursor {
public:
    explicit QtCursor(QSqlQuery q) : m_q(std::move(q)) {
        const QSqlRecord r = m_q.record();
        for (int i = 0; i < r.count(); ++i) {
            m_names << r.fieldName(i);
            m_types.push_back(typeOf(r.field(i)));
        }
    }
    int columnCount() const override { return int(m_names.size()); }
    QString columnName(int i) const override { return m_names[i]; }
    TypeInfo columnType(int i) const override { return m_types[std::size_t(i)]; }
    bool next() override {
        if (m_q.next())
            return true;
        // Qt returns false both at the end and on a failed fetch; without this test a result cut
        // off midway would pass for a complete one.
        if (m_q.lastError().isValid())
            throw errorOf(m_q.lastError());
        return false;
    }
    CellKind kind(int i) const override {
        // Judged by the value delivered, not by the column type. A date therefore counts as Text,
        // and toText() gives its string form.
        const QVariant v = m_q.value(i);
        if (v.isNull())
            return CellKind::Null;
        switch (v.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
            return CellKind::Integer;
        case QMetaType::Double:
            return CellKind::Float;
        default:
            return CellKind::Text;
        }
    }
    qint64 toInt64(int i) const override { return m_q.value(i).toLongLong(); }
    double toDouble(int i) const override { return m_q.value(i).toDouble(); }
    QString toText(int i) const override { return m_q.value(i).toString(); }

private:
    QSqlQuery m_q;
    QStringList m_names;
    std::vector<TypeInfo> m_types;
};

} // namespace

OracleDriver::OracleDriver()
    : m_connectionName(QStringLiteral("OracleConnection-%1").arg(++connectionCounter)) {}

OracleDriver::~OracleDriver() {
    close();
}

void OracleDriver::open(const ConnectionSettings& settings) {
    // Frees the connection name, so open() can be called again on the same object.
    close();
    const QStringList drivers = QSqlDatabase::drivers();
    if (drivers.contains(QStringLiteral("QOCI")))
        m_qtDriver = QStringLiteral("QOCI");
    else if (drivers.contains(QStringLiteral("QODBC")))
        m_qtDriver = QStringLiteral("QODBC");
    else
        throw DatabaseError(QStringLiteral("Nenhum driver Oracle (QOCI ou QODBC) está instalado."));
    QSqlDatabase db = QSqlDatabase::addDatabase(m_qtDriver, m_connectionName);
    // A name containing "=" is taken as a full ODBC connection string. A plain name such as SALES
    // becomes "DRIVER={Oracle};DBQ=SALES", unless the environment variable names another driver.
    if (m_qtDriver == u"QODBC" && !settings.database.contains(u'='))
        db.setDatabaseName(
            QStringLiteral("DRIVER={%1};DBQ=%2")
                .arg(qEnvironmentVariable("PARAMETROSVENDA_ODBC_DRIVER", QStringLiteral("Oracle")),
                     settings.database));
    else
        db.setDatabaseName(settings.database);
    db.setUserName(settings.userName);
    db.setPassword(settings.password);
    if (!db.open()) {
        // The error is copied first and the handle then emptied, because Qt expects no live handle
        // when a connection is removed.
        const QSqlError e = db.lastError();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        throw errorOf(e);
    }
}

void OracleDriver::close() {
    // Nothing registered means nothing to close, so repeated calls and the destructor's call do no
    // harm.
    if (!QSqlDatabase::contains(m_connectionName))
        return;
    {
        // The false argument keeps Qt from opening the connection just to close it. The block ends
        // the handle's life before removeDatabase().
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
    m_inTransaction = false;
}

bool OracleDriver::isOpen() const {
    return QSqlDatabase::contains(m_connectionName) &&
           QSqlDatabase::database(m_connectionName, false).isOpen();
}

static QSqlQuery prepared(const QString& connectionName, const QString& sql, const Params& params) {
    QSqlQuery q(QSqlDatabase::database(connectionName, false));
    // Has to be set before the statement runs; it suits QtCursor, which only moves forward, and
    // spares Qt from caching rows.
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw errorOf(q.lastError());
    // Parameter names are held without the colon, which is added here.
    for (const auto& [name, value] : params)
        q.bindValue(u':' + name, value);
    if (!q.exec())
        throw errorOf(q.lastError());
    return q;
}

std::unique_ptr<Cursor> OracleDriver::query(const QString& sql, const Params& params) {
    return std::make_unique<QtCursor>(prepared(m_connectionName, sql, params));
}

qint64 OracleDriver::execute(const QString& sql, const Params& params) {
    return prepared(m_connectionName, sql, params).numRowsAffected();
}

void OracleDriver::begin() {
    if (!QSqlDatabase::database(m_connectionName, false).transaction())
        throw errorOf(QSqlDatabase::database(m_connectionName, false).lastError());
    // Set only once the transaction has really started.
    m_inTransaction = true;
}

void OracleDriver::commit() {
    // Cleared before the outcome is known, so inTransaction() is false after a failed commit too.
    m_inTransaction = false;
    if (!QSqlDatabase::database(m_connectionName, false).commit())
        throw errorOf(QSqlDatabase::database(m_connectionName, false).lastError());
}

void OracleDriver::rollback() {
    m_inTransaction = false;
    if (!QSqlDatabase::database(m_connectionName, false).rollback())
        throw errorOf(QSqlDatabase::database(m_connectionName, false).lastError());
}

bool isEmbeddedDatabaseName(const QString& database) {
    // Ignoring case is enough for EmbeddedDriver::open(), which cuts the prefix by length.
    return database.startsWith(kEmbeddedPrefix, Qt::CaseInsensitive);
}

// The driver comes back unopened; the caller owns it and must call open().
std::unique_ptr<Driver> makeDriverFor(const QString& database) {
    if (isEmbeddedDatabaseName(database))
        return std::make_unique<EmbeddedDriver>();
    return std::make_unique<OracleDriver>();
}

} // namespace db
