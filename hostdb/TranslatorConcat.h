#pragma once

#include "TranslatorTokens.h"

namespace hostdb::translator {

// Oracle's `a || b || c` treats NULL as empty text (and gives NULL only when everything is empty);
// SQLite's gives NULL as soon as one operand is NULL. Each chain becomes CONCAT(a, b, c), the Oracle
// function the library registers. A chain whose operands cannot be delimited with certainty (unary
// signs, analytic calls, COLLATE) keeps SQLite's operator.
Tokens rewriteConcatenations(const Tokens& tokens);

} // namespace hostdb::translator
