#include "Translator.h"

namespace hostdb {

// Placeholder until the token-level rewriter lands: passes the text through.
QString Translator::translate(const QString& oracleSql) const { return oracleSql; }

} // namespace hostdb
