#pragma once

#include <QHash>
#include <QString>

namespace parametros {

enum class SqlDialect { Oracle, Embedded };

// The query of MainTable: every stored column of VORDA_VEN.PARAMETROS (the null-replaced ones
// through NVL), then the derived columns, for the companies the session may see, ordered by company.
// Oracle: one flat statement with (+) outer joins. Embedded: the same columns and semantics with the
// lookups split into unflattened groups of at most 50 tables, within SQLite's join limit.
QString mainTableSelect(SqlDialect dialect);
// The same query for some rows only: `rowFilter` is a condition on the parameters row P (binds
// allowed), `extraItems` further select items over P after the derived columns.
QString mainTableSelect(SqlDialect dialect, const QString& rowFilter, const QStringList& extraItems);

// Oracle type of every select-list column that is an expression rather than a plain column of
// PARAMETROS (the NVL columns and the derived ones), by column name.
QHash<QString, QString> mainTableExpressionTypes();

} // namespace parametros
