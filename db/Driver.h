#pragma once

#include "FieldType.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <utility>
#include <vector>

namespace db {

using Params = std::vector<std::pair<QString, QVariant>>;

// The kind of a cell as the database delivered it.
enum class CellKind { Null, Integer, Float, Text };

// A running query. Typed accessors avoid a QVariant per cell on the large record sets.
class Cursor {
public:
    virtual ~Cursor() = default;
    virtual int columnCount() const = 0;
    virtual QString columnName(int i) const = 0;
    virtual TypeInfo columnType(int i) const = 0; // Unknown for expressions the driver cannot type
    virtual bool next() = 0;
    virtual CellKind kind(int i) const = 0;
    virtual qint64 toInt64(int i) const = 0;
    virtual double toDouble(int i) const = 0;
    virtual QString toText(int i) const = 0;
};

struct ConnectionSettings {
    QString database; // "SERVER NAME" of the connection block
    QString userName;
    QString password;
    // Bounds of the embedded host database (an Oracle server keeps its own profile's): how long one call
    // may run and how much memory the engine may take; -1 keeps the engine's default.
    int statementTimeLimitMs = -1;
    qint64 memoryLimitBytes = -1;
};

// One way of reaching a database. The embedded host database translates the Oracle dialect;
// an Oracle driver passes statements through unchanged.
class Driver {
public:
    virtual ~Driver() = default;
    virtual void open(const ConnectionSettings& settings) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual std::unique_ptr<Cursor> query(const QString& sql, const Params& params) = 0;
    virtual qint64 execute(const QString& sql, const Params& params) = 0;
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual bool inTransaction() const = 0;
    // Day-number / date conversions differ per driver; values come back typed by the cursor.
    virtual QString name() const = 0;
};

// "embedded:<file>" selects the embedded host database; anything else is an Oracle service.
bool isEmbeddedDatabaseName(const QString& database);
std::unique_ptr<Driver> makeDriverFor(const QString& database);

} // namespace db
