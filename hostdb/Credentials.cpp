#include "Credentials.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace hostdb {

namespace {

// Cost of one check ≈ 0.1 s: slow for guessing, bearable at login.
constexpr int kIterations = 100000;
constexpr int kKeyLength = 32;
constexpr int kSaltLength = 16;

QByteArray derive(const QString& password, const QByteArray& salt, int iterations) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations,
                                              kKeyLength);
}

} // namespace

PasswordHash hashPassword(const QString& password) {
    QByteArray salt(kSaltLength, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), kSaltLength / 4);
    return {salt, derive(password, salt, kIterations), kIterations};
}

bool verifyPassword(const QString& password, const PasswordHash& stored) {
    if (stored.iterations <= 0 || stored.hash.size() != kKeyLength) {
        spendVerificationTime(password);
        return false;
    }
    const QByteArray candidate = derive(password, stored.salt, stored.iterations);
    unsigned char difference = 0;
    for (int i = 0; i < kKeyLength; ++i)
        difference |= static_cast<unsigned char>(candidate[i] ^ stored.hash[i]);
    return difference == 0;
}

void spendVerificationTime(const QString& password) {
    derive(password, QByteArray(kSaltLength, '\0'), kIterations);
}

} // namespace hostdb
