#pragma once

#include "EmbeddedDatabase.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace hostdb {

// One statement of an anonymous PL/SQL block, in the subset the module uses.
struct PlsqlStatement {
    enum class Kind { Call, Dml, Commit, Rollback, Null, ForLoop };
    Kind kind = Kind::Null;
    // Call: dotted upper-case procedure name. ForLoop: the loop variable, upper case.
    QString name;
    // Call: the argument list without parentheses (empty for none). Dml: the statement.
    // ForLoop: the cursor's SELECT. References var.column to an enclosing loop's row are
    // already turned into binds named VAR__COLUMN.
    QString text;
    // ForLoop: the columns of the row the body references, upper case.
    QStringList rowColumns;
    std::vector<PlsqlStatement> body;
};

// Parses "BEGIN … END;" (any case, blanks and line breaks anywhere) into its statements.
// Throws db::DatabaseError naming the construct when the block leaves the subset
// (DECLARE, IF, assignments, EXCEPTION, nested blocks, …).
std::vector<PlsqlStatement> parsePlsqlBlock(const QString& block);

// The bind name a loop row's column gets inside the loop body.
QString loopBindName(const QString& loopVariable, const QString& column);

// Rows of a query, values as columnValue gives them.
struct QueryRows {
    QStringList columns;
    std::vector<std::vector<QVariant>> rows;
};

// What a block needs from the connection it runs on.
class BlockTarget {
public:
    virtual ~BlockTarget() = default;
    virtual void executeDml(const QString& oracleSql, const Binds& binds) = 0;
    virtual QueryRows selectRows(const QString& oracleSql, const Binds& binds) = 0;
    virtual void callProcedure(const QString& name, const std::vector<QVariant>& args) = 0;
    virtual void commitWork() = 0;
    virtual void rollbackWork() = 0;
};

// Runs parsed statements in order; a FOR loop reads all its rows first, then runs its body per row.
void runPlsqlStatements(const std::vector<PlsqlStatement>& statements, const Binds& binds,
                        BlockTarget& target);

} // namespace hostdb
