#include "OracleFunctions.h"

namespace hostdb {

// Placeholder until the function library lands.
void registerOracleFunctions(sqlite3*) {}

} // namespace hostdb
