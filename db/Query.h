#pragma once

#include "Connection.h"
#include "FieldType.h"

#include <QStringList>
#include <QVariant>
#include <vector>

namespace db {

// A throw-away query: SQL added line by line, named parameters, all rows read at open.
// Lives for one check and frees everything when it goes out of scope, also on failure.
class Query {
public:
    explicit Query(Connection& connection) : m_conn(connection) {}

    Query& add(const QString& line) {
        m_lines << line;
        return *this;
    }
    QStringList& sql() { return m_lines; }
    QString text() const { return m_lines.join(u'\n'); }
    void clear();

    // Numbers are bound as doubles unless the caller passes another type.
    Query& setParam(const QString& name, const QVariant& value);

    void open();      // runs the statement and reads every row
    qint64 execSql(); // statements without rows; the number of rows changed
    void close();

    bool isEmpty() const { return m_rows.empty(); }
    int recordCount() const { return int(m_rows.size()); }
    bool eof() const { return m_row >= int(m_rows.size()); }
    void first() { m_row = 0; }
    void next() { ++m_row; }

    int fieldCount() const { return int(m_names.size()); }
    QString fieldName(int i) const { return m_names[i]; }
    int fieldIndex(const QString& name) const; // -1 when absent (Oracle names compare case-insensitively)
    QVariant value(int i) const;
    QVariant value(const QString& name) const; // throws DatabaseError for an unknown field
    bool isNull(const QString& name) const { return value(name).isNull(); }
    QString asString(const QString& name) const;
    double asFloat(const QString& name) const { return value(name).toDouble(); }
    int asInteger(const QString& name) const { return value(name).toInt(); }
    FieldType fieldType(int i) const { return m_types[std::size_t(i)]; }

private:
    Connection& m_conn;
    QStringList m_lines;
    Params m_params;
    QStringList m_names;
    std::vector<FieldType> m_types;
    std::vector<std::vector<QVariant>> m_rows;
    int m_row = 0;
};

} // namespace db
