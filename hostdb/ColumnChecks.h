#pragma once

#include <QHash>
#include <QString>

struct sqlite3;

namespace hostdb {

// Oracle checks every value written against its column's declared type; SQLite keeps whatever it is
// given. Each table with NUMBER or VARCHAR2 columns gets BEFORE INSERT and BEFORE UPDATE triggers
// that pass every new value through ORA_CHECK_NUMBER / ORA_CHECK_VARCHAR2 (OracleArithmetic.h), so a
// wrong value fails with Oracle's error and nothing is written.
class ColumnChecks {
public:
    // Learns the schema of each table from a schema file's "-- SCHEMA.TABLE" comments.
    void readSchemaFile(const QString& text);
    // Creates the triggers of every table of the database; a table whose schema no comment names is
    // one of the engine's dictionary tables, shown as SYS's.
    void install(sqlite3* db) const;

private:
    QHash<QString, QString> m_schemaOfTable;
};

} // namespace hostdb
