/*
 * Runs one statement and holds its whole result in memory. open() drops the previous result, sends
 * the joined lines with the parameters and copies names, types and rows, so later reads need no
 * cursor.
 */
#include "Query.h"

#include "DatabaseError.h"
#include "Values.h"

namespace db {

void Query::clear() {
    close();
    m_lines.clear();
    m_params.clear();
}

Query& Query::setParam(const QString& name, const QVariant& value) {
    // Names match without regard to case, and setting one again replaces its value, so no
    // parameter is held twice.
    for (auto& p : m_params) {
        if (p.first.compare(name, Qt::CaseInsensitive) == 0) {
            p.second = value;
            return *this;
        }
    }
    m_params.emplace_back(name, value);
    return *this;
}

void Query::open() {
    // Names and rows are appended below, so old ones must go first; a failing statement then
    // leaves an empty result.
    close();
    auto cursor = m_conn.query(text(), m_params);
    const int n = cursor->columnCount();
    for (int i = 0; i < n; ++i) {
        m_names << cursor->columnName(i);
        m_types.push_back(cursor->columnType(i).type);
    }
    while (cursor->next()) {
        std::vector<QVariant> row;
        row.reserve(std::size_t(n));
        for (int i = 0; i < n; ++i)
            row.push_back(cellValue(*cursor, i, m_types[std::size_t(i)]));
        m_rows.push_back(std::move(row));
    }
    m_row = 0;
}

qint64 Query::execSql() {
    close();
    return m_conn.execute(text(), m_params);
}

void Query::close() {
    m_names.clear();
    m_types.clear();
    m_rows.clear();
    m_row = 0;
}

int Query::fieldIndex(const QString& name) const {
    for (int i = 0; i < m_names.size(); ++i)
        if (m_names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Query::value(int i) const {
    if (eof() || i < 0 || i >= m_names.size())
        return {};
    return m_rows[std::size_t(m_row)][std::size_t(i)];
}

QVariant Query::value(const QString& name) const {
    const int i = fieldIndex(name);
    // An unknown name throws even on an empty result, while a known one past the last row reads as
    // null.
    if (i < 0)
        throw DatabaseError(QStringLiteral("Campo '%1' não encontrado.").arg(name));
    return value(i);
}

QString Query::asString(const QString& name) const {
    return valueToText(value(name));
}

} // namespace db
