/*
 * Declares the driver that owns one embedded database object and the name prefix that selects it.
 * The object exists from a successful open() until close(), and its absence is what isOpen()
 * reports as closed.
 */
#pragma once

#include "Driver.h"

namespace hostdb {
class EmbeddedDatabase;
}

namespace db {

inline constexpr QStringView kEmbeddedPrefix = u"embedded:";

// The embedded host database (an SQLite file) spoken to in the Oracle dialect.
class EmbeddedDriver final : public Driver {
public:
    EmbeddedDriver();
    ~EmbeddedDriver() override;
    void open(const ConnectionSettings& settings) override;
    void close() override;
    bool isOpen() const override;
    std::unique_ptr<Cursor> query(const QString& sql, const Params& params) override;
    qint64 execute(const QString& sql, const Params& params) override;
    void begin() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override;
    QString name() const override { return QStringLiteral("embedded"); }

    // Borrowed pointer: null while closed, and no longer valid once close() or another open()
    // replaces the object.
    hostdb::EmbeddedDatabase* database() const { return m_db.get(); }

private:
    std::unique_ptr<hostdb::EmbeddedDatabase> m_db;
};

} // namespace db
