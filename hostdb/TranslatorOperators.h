#pragma once

#include "TranslatorTokens.h"

namespace hostdb::translator {

// Oracle's arithmetic and concatenation, which SQLite's operators do not reproduce: `||` has the
// precedence of `+` and `-` (left to right) and treats NULL as empty text; `/` never divides whole
// numbers as integers and a zero divisor is an error; text that is not a number is an error in
// arithmetic. Each chain of operands becomes calls of the library's functions: CONCAT for `||`
// (at most 100 arguments a call, nested beyond), ORA_ADD, ORA_SUB, ORA_MUL and ORA_DIV for the
// others. A text literal compared with a number (a numeric literal or an arithmetic result) is
// converted with TO_NUMBER, as Oracle does. A chain whose operands cannot be delimited with
// certainty (COLLATE, an operand of an unknown shape) keeps SQLite's operators from that point on.
// An expression that is a whole item of the select list is named by its text, as Oracle names it;
// the positions of items that are SYSDATE plus or minus days go to dateColumns.
Tokens rewriteOperators(const Tokens& tokens, QList<int>* dateColumns = nullptr);

// True when the statement has something rewriteOperators() changes.
bool hasOperators(const Tokens& tokens);

} // namespace hostdb::translator
