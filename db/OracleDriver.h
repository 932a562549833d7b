#pragma once

#include "Driver.h"

#include <QString>

namespace db {

// A real Oracle database through Qt's SQL drivers: QOCI when the deployment has it, otherwise
// QODBC with an Oracle ODBC driver. Statements go unchanged.
class OracleDriver final : public Driver {
public:
    OracleDriver();
    ~OracleDriver() override;
    void open(const ConnectionSettings& settings) override;
    void close() override;
    bool isOpen() const override;
    std::unique_ptr<Cursor> query(const QString& sql, const Params& params) override;
    qint64 execute(const QString& sql, const Params& params) override;
    void begin() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override { return m_inTransaction; }
    QString name() const override { return m_qtDriver; }

private:
    QString m_connectionName;
    QString m_qtDriver;
    bool m_inTransaction = false;
};

} // namespace db
