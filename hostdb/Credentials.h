#pragma once

#include <QByteArray>
#include <QString>

namespace hostdb {

// A password as stored: PBKDF2-HMAC-SHA256 over a random salt. The clear text is never kept.
struct PasswordHash {
    QByteArray salt;
    QByteArray hash;
    int iterations = 0;
};

PasswordHash hashPassword(const QString& password);
// Constant-time comparison of the derived key against the stored one.
bool verifyPassword(const QString& password, const PasswordHash& stored);
// Burns the same time as a real check, so a missing user cannot be told from a wrong password.
void spendVerificationTime(const QString& password);

} // namespace hostdb
