#pragma once

#include <QString>

namespace hostdb {

// Oracle's messages for what the embedded database refuses or ends, as an Oracle server words them.
inline QString insufficientPrivileges() {
    return QStringLiteral("ORA-01031: insufficient privileges");
}
inline QString tableMissing() {
    return QStringLiteral("ORA-00942: table or view does not exist");
}
inline QString callLimitExceeded() {
    return QStringLiteral("ORA-02393: exceeded call limit on CPU usage");
}
inline QString outOfMemory() {
    return QStringLiteral("ORA-04030: out of process memory");
}

} // namespace hostdb
