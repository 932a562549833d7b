#pragma once

#include "TranslatorTokens.h"

namespace hostdb::translator {

// Rewrites Oracle (+) outer joins into LEFT JOIN … ON, query block by query block (subqueries and
// inline views included). Expects names already folded. In each block with (+) marks in its WHERE:
// every table with marked columns becomes `LEFT JOIN t alias ON <its marked conditions>` placed after
// the tables those conditions use; the marked conditions leave the WHERE, the others stay.
// Throws db::DatabaseError for a shape it cannot rewrite safely (OR at the top of the WHERE, a mark
// outside a WHERE, an unqualified marked column, marks on two tables in one condition, a cycle).
Tokens rewriteOuterJoins(const Tokens& tokens);

} // namespace hostdb::translator
