/*
 * Turns passwords into salted, deliberately slow keys and checks them against stored ones.
 * hashPassword draws a salt and derives a key; verifyPassword derives again with the stored salt
 * and iteration count and compares. Both go through derive to pbkdf2HmacSha256, which runs HMAC on
 * the local Sha256 class. Nothing is shared between calls: the hash state lives in local objects,
 * and the salt and iteration count travel with the stored hash.
 */
#include "Credentials.h"

#include <QRandomGenerator>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace hostdb {

namespace {

// Cost of one check ≈ 0.05–0.1 s: slow for guessing, bearable at login.
constexpr int kIterations = 100000;
// Equals one SHA-256 digest, so pbkdf2HmacSha256 needs a single block. verifyPassword refuses a
// stored hash of another size, so a new value here would shut out keys stored before.
constexpr int kKeyLength = 32;
// Must stay a multiple of 4: hashPassword fills the salt as 32-bit words, 16 / 4 = 4 of them.
constexpr int kSaltLength = 16;

constexpr std::array<std::uint32_t, 64> kRound = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// n must lie between 1 and 31; with 0 the left shift would be by 32, which is undefined.
constexpr std::uint32_t rotr(std::uint32_t x, int n) {
    return (x >> n) | (x << (32 - n));
}

using Digest = std::array<std::uint8_t, 32>;

// SHA-256 (FIPS 180-4) whose state can be copied, so a hashed prefix is reused.
class Sha256 {
public:
    // Leaves m_used below 64, which final() relies on to have room for its 0x80 byte. Fed 100
    // bytes from empty, it compresses 64 and keeps 36.
    void update(const std::uint8_t* data, std::size_t size) {
        m_total += size;
        while (size > 0) {
            const std::size_t take = std::min(size, std::size_t(64) - m_used);
            std::memcpy(m_block.data() + m_used, data, take);
            m_used += take;
            data += take;
            size -= take;
            if (m_used == 64) {
                compress();
                m_used = 0;
            }
        }
    }

    // Pads and closes the hash, overwriting the state, so the object cannot be used further;
    // callers that need the prefix again copy it first. With 60 bytes pending, the 0x80 makes 61,
    // too many to leave 8 for the length, so an extra block is compressed.
    Digest final() {
        const std::uint64_t bits = m_total * 8;
        m_block[m_used++] = 0x80;
        if (m_used > 56) {
            std::fill(m_block.begin() + std::ptrdiff_t(m_used), m_block.end(), 0);
            compress();
            m_used = 0;
        }
        std::fill(m_block.begin() + std::ptrdiff_t(m_used), m_block.begin() + 56, 0);
        for (int i = 0; i < 8; ++i)
            m_block[std::size_t(56 + i)] = std::uint8_t(bits >> (56 - 8 * i));
        compress();
        Digest out;
        for (std::size_t i = 0; i < 8; ++i)
            for (std::size_t j = 0; j < 4; ++j)
                out[4 * i + j] = std::uint8_t(m_state[i] >> (24 - 8 * j));
        return out;
    }

private:
    void compress() {
        std::array<std::uint32_t, 64> w;
        for (std::size_t i = 0; i < 16; ++i)
            w[i] = std::uint32_t(m_block[4 * i]) << 24 | std::uint32_t(m_block[4 * i + 1]) << 16 |
                   std::uint32_t(m_block[4 * i + 2]) << 8 | std::uint32_t(m_block[4 * i + 3]);
        for (std::size_t i = 16; i < 64; ++i) {
            const std::uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
            const std::uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        std::array<std::uint32_t, 8> v = m_state;
        for (std::size_t i = 0; i < 64; ++i) {
            const std::uint32_t t1 = v[7] + (rotr(v[4], 6) ^ rotr(v[4], 11) ^ rotr(v[4], 25)) +
                                     ((v[4] & v[5]) ^ (~v[4] & v[6])) + kRound[i] + w[i];
            const std::uint32_t t2 = (rotr(v[0], 2) ^ rotr(v[0], 13) ^ rotr(v[0], 22)) +
                                     ((v[0] & v[1]) ^ (v[0] & v[2]) ^ (v[1] & v[2]));
            v = {t1 + t2, v[0], v[1], v[2], v[3] + t1, v[4], v[5], v[6]};
        }
        for (std::size_t i = 0; i < 8; ++i)
            m_state[i] += v[i];
    }

    std::array<std::uint32_t, 8> m_state = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                            0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::array<std::uint8_t, 64> m_block{};
    std::size_t m_used = 0;
    std::uint64_t m_total = 0;
};

const std::uint8_t* bytes(const QByteArray& data) {
    return reinterpret_cast<const std::uint8_t*>(data.constData());
}

QByteArray derive(const QString& password, const QByteArray& salt, int iterations) {
    return pbkdf2HmacSha256(password.toUtf8(), salt, iterations, kKeyLength);
}

} // namespace

// A password over 64 bytes is replaced by its digest, as HMAC requires; a shorter one is
// zero-padded. An iteration count below 2 still gives one round. For a length of 40, two blocks
// make 64 bytes, cut to 40.
QByteArray pbkdf2HmacSha256(const QByteArray& password, const QByteArray& salt, int iterations, int length) {
    std::array<std::uint8_t, 64> key{};
    if (password.size() > 64) {
        Sha256 hashed;
        hashed.update(bytes(password), std::size_t(password.size()));
        const Digest d = hashed.final();
        std::copy(d.begin(), d.end(), key.begin());
    } else {
        std::memcpy(key.data(), password.constData(), std::size_t(password.size()));
    }
    // The HMAC pads are hashed once; every iteration starts from copies of these states.
    Sha256 inner;
    Sha256 outer;
    std::array<std::uint8_t, 64> pad;
    for (std::size_t i = 0; i < 64; ++i)
        pad[i] = key[i] ^ 0x36;
    inner.update(pad.data(), pad.size());
    for (std::size_t i = 0; i < 64; ++i)
        pad[i] = key[i] ^ 0x5c;
    outer.update(pad.data(), pad.size());
    const auto hmac = [&inner, &outer](const std::uint8_t* data, std::size_t size) {
        Sha256 in = inner;
        in.update(data, size);
        const Digest innerDigest = in.final();
        Sha256 out = outer;
        out.update(innerDigest.data(), innerDigest.size());
        return out.final();
    };

    QByteArray result;
    for (std::uint32_t block = 1; result.size() < length; ++block) {
        // The block number, counted from 1, follows the salt as four big-endian bytes and makes
        // each block's output differ.
        QByteArray first = salt;
        for (int shift = 24; shift >= 0; shift -= 8)
            first.append(char(block >> shift));
        Digest u = hmac(bytes(first), std::size_t(first.size()));
        Digest t = u;
        for (int i = 1; i < iterations; ++i) {
            u = hmac(u.data(), u.size());
            for (std::size_t j = 0; j < t.size(); ++j)
                t[j] ^= u[j];
        }
        result.append(reinterpret_cast<const char*>(t.data()), qsizetype(t.size()));
    }
    return result.left(length);
}

PasswordHash hashPassword(const QString& password) {
    QByteArray salt(kSaltLength, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), kSaltLength / 4);
    return {salt, derive(password, salt, kIterations), kIterations};
}

// Uses the iteration count stored with the hash, so records made with another kIterations still
// verify. A malformed record costs a full derivation before the refusal.
bool verifyPassword(const QString& password, const PasswordHash& stored) {
    if (stored.iterations <= 0 || stored.hash.size() != kKeyLength) {
        spendVerificationTime(password);
        return false;
    }
    const QByteArray candidate = derive(password, stored.salt, stored.iterations);
    // Differences are gathered over the whole key instead of stopping at the first, which would
    // reveal by its timing how many bytes match.
    unsigned char difference = 0;
    for (int i = 0; i < kKeyLength; ++i)
        difference |= static_cast<unsigned char>(candidate[i] ^ stored.hash[i]);
    return difference == 0;
}

void spendVerificationTime(const QString& password) {
    derive(password, QByteArray(kSaltLength, '\0'), kIterations);
}

} // namespace hostdb
