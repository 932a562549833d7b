#pragma once

struct sqlite3;

namespace hostdb {

// Registers the Oracle built-ins and the host's pure functions that need no session state
// (DECODE, NVL, NVL2, TO_CHAR, TO_NUMBER, TRUNC, UPPER, LOWER, TRIM, WM_CONCAT, CONVERTE_NUMERO_EM_HORAS,
// SO_NUMERO, FORMATA_CPF, FORMATA_CNPJ) on a connection. Throws db::DatabaseError on failure.
void registerOracleFunctions(sqlite3* db);

} // namespace hostdb
