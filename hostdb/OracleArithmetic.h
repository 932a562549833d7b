#pragma once

struct sqlite3;

namespace hostdb {

// Oracle's arithmetic on values as SQLite holds them (the rewriter turns + - * / into these) and the
// checks of a value against its column's declared type (run by the tables' triggers):
//   ORA_ADD(a, b), ORA_SUB(a, b), ORA_MUL(a, b), ORA_DIV(a, b): NULL when either is NULL; numeric
//     text converts, other text is ORA-01722; a zero divisor is ORA-01476; whole numbers stay whole
//     until a division leaves a fraction; results keep 15 significant digits, as decimal arithmetic
//     would show them.
//   ORA_CHECK_NUMBER(value, precision, scale): ORA-01722 for text, ORA-01438 when the value rounded
//     to the scale has more than precision - scale integer digits (precision 0: no limit).
//   ORA_CHECK_VARCHAR2(value, size, column): ORA-12899 when the text has more than size characters;
//     column is the quoted "SCHEMA"."TABLE"."COLUMN" of the message.
void registerOracleArithmetic(sqlite3* db);

} // namespace hostdb
