#pragma once

struct sqlite3;

namespace hostdb {

// Registers the Oracle built-ins and the host's pure functions that need no session state
// (DECODE, NVL, NVL2, CONCAT (the translation of ||), TO_CHAR, TO_NUMBER, TRUNC, UPPER, LOWER, TRIM, SUBSTR,
// REPLACE, WM_CONCAT, CONVERTE_NUMERO_EM_HORAS, SO_NUMERO, FORMATA_CPF, FORMATA_CNPJ) on a connection. Oracle
// rules kept: '' is NULL (no function returns an empty text, and an empty argument counts as NULL), numbers
// print as Oracle prints them (12.0 as "12", 0.5 as ".5"), DATE values are day numbers since 1899-12-30.
// Throws db::DatabaseError on failure.
void registerOracleFunctions(sqlite3* db);

} // namespace hostdb
