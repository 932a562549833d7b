#pragma once

#include <QList>
#include <QString>

namespace hostdb {

// Rewrites one statement of the module's Oracle dialect into SQLite's, at token level:
// identifier folding, schema prefixes dropped (table names are unique across the host's schemas),
// package routines to flat function names, bare SYSDATE/USER, seq.NEXTVAL, TABLE(f), names with '#',
// DELETE FROM t alias, (+) outer joins to LEFT JOIN … ON, '' to NULL, Oracle's operators to the
// library's functions (TranslatorOperators.h). Throws db::DatabaseError for a construct
// it cannot rewrite. Pure: no database access; callers cache the result per distinct text.
//
// Bind names are folded to upper case as well (`:codigo` becomes `:CODIGO`), because SQLite matches
// them case-sensitively and Oracle does not: callers must bind by the upper-cased name.
// `SET ROLE …` comes back unchanged (the session handles it; its text carries a password).
class Translator {
public:
    // A bare SYSDATE or USER item of the select list is named SYSDATE or USER, as on Oracle; the
    // positions of the SYSDATE items (whose type SQLite cannot tell) go to dateColumns.
    QString translate(const QString& oracleSql, QList<int>* dateColumns = nullptr) const;
};

} // namespace hostdb
