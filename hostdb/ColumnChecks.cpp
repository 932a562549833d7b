/*
 * Makes SQLite tables check new values against their declared Oracle column types. readSchemaFile
 * collects each table's schema from comments in a schema text, and install then creates triggers
 * that pass the new values to the ORA_CHECK functions. Read the schema text first, since install
 * uses SYS for a table it does not find. The ORA_CHECK functions must be registered on a
 * connection before it writes to these tables.
 */
#include "ColumnChecks.h"

#include "SqliteStatement.h"

#include <QRegularExpression>
#include <QStringList>

namespace hostdb {

namespace {

QString quotedName(const QString& name) {
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Doubling the quote keeps a name that contains one from ending the SQL literal early.
QString textLiteral(const QString& text) {
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// The checks of one table's new row, or an empty list when no column has a type to check.
QStringList rowChecks(sqlite3* db, const QString& table, const QString& schema) {
    QStringList checks;
    SqliteStatement columns(db, QStringLiteral("SELECT NAME, TYPE FROM PRAGMA_TABLE_INFO(?1)"));
    columns.bind(1, table);
    while (columns.step()) {
        const QString column = columns.value(0).toString();
        const QString declared = columns.value(1).toString().trimmed().toUpper();
        // "NUMBER(10,2)" gives size 10 and scale 2, and "VARCHAR2(30 CHAR)" gives 30. A type that
        // does not match, such as DATE, gets no check.
        static const QRegularExpression typePattern(QStringLiteral(
            R"(^(NUMBER|VARCHAR2)\s*(?:\(\s*(\d+)\s*(?:,\s*(-?\d+)\s*)?(?:BYTE|CHAR)?\s*\))?$)"));
        const auto type = typePattern.match(declared);
        if (!type.hasMatch())
            continue;
        const QString value = QStringLiteral("NEW.") + quotedName(column);
        // A missing size or scale reads as 0, so a bare NUMBER passes 0 and 0, and a VARCHAR2
        // without a size is left unchecked.
        const int size = type.captured(2).toInt();
        if (type.captured(1) == QLatin1StringView("NUMBER")) {
            checks << QStringLiteral("ORA_CHECK_NUMBER(%1, %2, %3)")
                          .arg(value)
                          .arg(size)
                          .arg(type.captured(3).toInt());
        } else if (size > 0) {
            // The quoted full name travels as text, so the check function knows which column it
            // was given.
            const QString where = quotedName(schema) + u'.' + quotedName(table) + u'.' + quotedName(column);
            checks << QStringLiteral("ORA_CHECK_VARCHAR2(%1, %2, %3)")
                          .arg(value)
                          .arg(size)
                          .arg(textLiteral(where));
        }
    }
    return checks;
}

} // namespace

// A line starting "-- VORDA.PKG.ITEM" maps table ITEM to schema VORDA: the first part is the
// schema, the last the table. Only capitals match.
void ColumnChecks::readSchemaFile(const QString& text) {
    static const QRegularExpression comment(
        QStringLiteral(R"(^--\s*([A-Z][A-Z0-9_]*)\.(?:[A-Z0-9_$#]+\.)*([A-Z0-9_$#]+)\b)"),
        QRegularExpression::MultilineOption);
    for (auto it = comment.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        // The first mention of a table wins; insert alone would replace it with a later one.
        if (!m_schemaOfTable.contains(m.captured(2)))
            m_schemaOfTable.insert(m.captured(2), m.captured(1));
    }
}

void ColumnChecks::install(sqlite3* db) const {
    QStringList tables;
    {
        // The inner block ends the reading statement before the triggers change the schema it
        // lists.
        SqliteStatement list(
            db, QStringLiteral("SELECT NAME FROM SQLITE_MASTER WHERE TYPE = 'table' AND NAME NOT "
                               "LIKE 'sqlite%' ORDER BY NAME"));
        while (list.step())
            tables << list.value(0).toString();
    }
    for (const QString& table : tables) {
        const QStringList checks = rowChecks(db, table, m_schemaOfTable.value(table, QStringLiteral("SYS")));
        // A trigger with an empty SELECT list would be a syntax error.
        if (checks.isEmpty())
            continue;
        const QString body =
            QStringLiteral(" BEGIN SELECT ") + checks.join(QStringLiteral(", ")) + QStringLiteral("; END");
        // A SQLite trigger handles one event, so each table needs two, such as
        // HOSTDB_CHECK_INSERT_ENTIDADE. They run before the write, so a check that raises an error
        // stops the row. The names are fixed, so a second install on the same database would find
        // them taken.
        for (const char* event : {"INSERT", "UPDATE"})
            execSql(
                db,
                QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW")
                        .arg(quotedName(
                                 QStringLiteral("HOSTDB_CHECK_%1_%2").arg(QLatin1StringView(event), table)),
                             QLatin1StringView(event), quotedName(table)) +
                    body);
    }
}

} // namespace hostdb
