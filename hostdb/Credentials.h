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

// PBKDF2-HMAC-SHA256 (RFC 8018). Same result as QPasswordDigestor::deriveKeyPbkdf2, about three times
// faster: the HMAC pads are hashed once instead of at every iteration, which every login and every
// user created by the test fixtures pays for.
QByteArray pbkdf2HmacSha256(const QByteArray& password, const QByteArray& salt, int iterations, int length);

} // namespace hostdb
