/*
 * Gives SQLite functions that calculate and check values by Oracle's rules. The four arithmetic
 * functions read both operands through operands, work in 64-bit integers while the result is
 * exact, and otherwise pass a double to resultReal, which rounds it to 15 digits. The two check
 * functions return NULL when a value fits its column and raise the Oracle error when it does not.
 * Errors go back through the SQLite context, not as exceptions; only registerOracleArithmetic
 * throws.
 */
#include "OracleArithmetic.h"

#include "db/DatabaseError.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <cmath>
#include <limits>
#include <sqlite3.h>

namespace hostdb {

namespace {

const char* const kInvalidNumber = "ORA-01722: invalid number";
const char* const kDivisorZero = "ORA-01476: divisor is equal to zero";
const char* const kPrecision = "ORA-01438: value larger than specified precision allowed for this column";

// A number as SQLite holds it: whole numbers as integers, others as doubles.
struct Number {
    // Tells which of the two fields below holds the number; the other stays 0.
    bool whole = false;
    qint64 integer = 0;
    double real = 0;
    // Integers beyond 2^53 may lose their last digits here, which is why the arithmetic tries
    // whole numbers as integers first.
    double value() const { return whole ? double(integer) : real; }
};

// The Number passed along is filled in only for Ok.
enum class Read { Null, Ok, Invalid };

// Text as Oracle's implicit conversion reads it: blanks around, a sign, digits with one point, an
// exponent. Anything else is not a number.
Read parseText(const QByteArray& raw, Number* out) {
    const QByteArray text = raw.trimmed();
    if (text.isEmpty())
        return Read::Null; // '' is NULL
    bool ok = false;
    // Integers are tried first to keep all 64 bits: 9007199254740993 stays exact, while a double
    // would make it 9007199254740992.
    const qint64 i = text.toLongLong(&ok, 10);
    if (ok) {
        *out = Number{true, i, 0};
        return Read::Ok;
    }
    // Keeps out words such as inf and nan, which QLocale would accept as numbers.
    for (char c : text) {
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '+' || c == '-' || c == 'e' ||
              c == 'E'))
            return Read::Invalid;
    }
    const double d = QLocale::c().toDouble(QString::fromLatin1(text), &ok);
    // A number too large for a double, such as 1e999, counts as invalid.
    if (!ok || !std::isfinite(d))
        return Read::Invalid;
    *out = Number{false, 0, d};
    return Read::Ok;
}

Read read(sqlite3_value* v, Number* out) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return Read::Null;
    case SQLITE_INTEGER:
        *out = Number{true, sqlite3_value_int64(v), 0};
        return Read::Ok;
    case SQLITE_FLOAT:
        *out = Number{false, 0, sqlite3_value_double(v)};
        return Read::Ok;
    default: {
        // The bytes are not guaranteed to end in a zero, so the length is passed along. It is
        // asked for after the blob, the order SQLite requires because fetching the value may
        // convert it.
        const auto* text = static_cast<const char*>(sqlite3_value_blob(v));
        return parseText(QByteArray(text, sqlite3_value_bytes(v)), out);
    }
    }
}

// Both operands, or false with the result already set (NULL or the error).
bool operands(sqlite3_context* ctx, sqlite3_value** argv, Number* a, Number* b) {
    const Read ra = read(argv[0], a);
    const Read rb = read(argv[1], b);
    // Invalid text is tested before NULL, so 'abc' + NULL is an error and not NULL.
    if (ra == Read::Invalid || rb == Read::Invalid) {
        sqlite3_result_error(ctx, kInvalidNumber, -1);
        return false;
    }
    if (ra == Read::Null || rb == Read::Null) {
        sqlite3_result_null(ctx);
        return false;
    }
    return true;
}

// 15 significant digits: 0.1 + 0.2 is 0.3, as Oracle's decimal numbers give it.
double tidy(double d) {
    // Zero has no logarithm, so it must leave before log10.
    if (!std::isfinite(d) || d == 0)
        return d;
    // Decimal places that make 15 significant digits. For 0.30000000000000004 the logarithm rounds
    // down to -1, giving 15 places; times 1e15, rounded and divided again it is 0.3. From 1e14 up
    // no places are left and the number stays as it is; above 300 places the factor would come
    // near a double's limit.
    const int digits = 14 - int(std::floor(std::log10(std::abs(d))));
    if (digits <= 0 || digits > 300)
        return d;
    const double factor = std::pow(10.0, digits);
    const double r = std::round(d * factor) / factor;
    return std::isfinite(r) ? r : d;
}

void resultReal(sqlite3_context* ctx, double d) {
    if (!std::isfinite(d)) {
        sqlite3_result_error(ctx, "ORA-01426: numeric overflow", -1);
        return;
    }
    d = tidy(d);
    // Whole results go back as integers, so 0.5 + 0.5 is 1 and not 1.0. The bound lies below 2^53,
    // where a double still holds each whole number exactly and the cast cannot overflow.
    if (d == std::trunc(d) && std::abs(d) < 9e15)
        sqlite3_result_int64(ctx, static_cast<qint64>(d));
    else
        sqlite3_result_double(ctx, d);
}

void addFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    Number a;
    Number b;
    if (!operands(ctx, argv, &a, &b))
        return;
    qint64 r = 0;
    // On overflow the sum is redone in doubles: 9223372036854775807 + 1 gives about 9.22e18
    // instead of wrapping to a negative number.
    if (a.whole && b.whole && !__builtin_add_overflow(a.integer, b.integer, &r))
        sqlite3_result_int64(ctx, r);
    else
        resultReal(ctx, a.value() + b.value());
}

void subtractFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    Number a;
    Number b;
    if (!operands(ctx, argv, &a, &b))
        return;
    qint64 r = 0;
    // Mixed operands take the double path: '5.5' - 0.5 is 5, returned as an integer by resultReal.
    if (a.whole && b.whole && !__builtin_sub_overflow(a.integer, b.integer, &r))
        sqlite3_result_int64(ctx, r);
    else
        resultReal(ctx, a.value() - b.value());
}

void multiplyFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    Number a;
    Number b;
    if (!operands(ctx, argv, &a, &b))
        return;
    qint64 r = 0;
    // 4000000000 * 4000000000 is 1.6e19, beyond 64 bits, and so comes back as a double.
    if (a.whole && b.whole && !__builtin_mul_overflow(a.integer, b.integer, &r))
        sqlite3_result_int64(ctx, r);
    else
        resultReal(ctx, a.value() * b.value());
}

void divideFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    Number a;
    Number b;
    if (!operands(ctx, argv, &a, &b))
        return;
    // Comparing value() covers 0, 0.0 and the text '0' at once. NULL / 0 never gets here, since
    // operands has already answered NULL.
    if (b.value() == 0) {
        sqlite3_result_error(ctx, kDivisorZero, -1);
        return;
    }
    // Only divisions without remainder stay whole: 6 / 3 is 2, while 7 / 2 is 3.5 and not 3 as in
    // SQLite's own integer division. A divisor of -1 is kept out because the smallest 64-bit
    // integer % -1 overflows.
    if (a.whole && b.whole && b.integer != -1 && a.integer % b.integer == 0)
        sqlite3_result_int64(ctx, a.integer / b.integer);
    else
        resultReal(ctx, a.value() / b.value());
}

void checkNumberFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    Number n;
    const Read r = read(argv[0], &n);
    if (r == Read::Invalid) {
        sqlite3_result_error(ctx, kInvalidNumber, -1);
        return;
    }
    // The answer for a value that fits; a later error replaces it. Invalid text has been refused
    // by now, even for a column without a precision.
    sqlite3_result_null(ctx);
    const int precision = sqlite3_value_int(argv[1]);
    if (r == Read::Null || precision <= 0)
        return;
    const int scale = sqlite3_value_int(argv[2]);
    // NUMBER(5,2) leaves 3 integer digits: 999.99 fits, but 999.996 rounds to 1000.00 and is
    // refused. A negative scale adds digits: NUMBER(3,-2) allows 5, and 12345 is tested as 12300.
    const int integerDigits = precision - scale;
    // Oracle rounds to the scale first, then counts the integer digits.
    const long double factor = std::pow(10.0L, scale);
    // A whole number has nothing to round at a scale of 0 or more, so it skips the factor and
    // stays exact. The rounded value serves the comparison alone and is not returned.
    const long double rounded =
        n.whole && scale >= 0 ? (long double)n.integer : std::round((long double)n.value() * factor) / factor;
    if (std::abs(rounded) >= std::pow(10.0L, integerDigits))
        sqlite3_result_error(ctx, kPrecision, -1);
}

void checkVarchar2Function(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_result_null(ctx);
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    // The text is fetched before its length, because a number is converted to text first and the
    // length must be that of the result.
    const auto* text = reinterpret_cast<const unsigned char*>(sqlite3_value_text(argv[0]));
    const int bytes = sqlite3_value_bytes(argv[0]);
    // Characters, not bytes: the database counts VARCHAR2 sizes in characters.
    qint64 characters = 0;
    // In UTF-8, bytes of the form 10xxxxxx continue a character and are not counted: "ção" has 5
    // bytes but 3 characters.
    for (int i = 0; i < bytes; ++i)
        characters += (text[i] & 0xC0) != 0x80;
    const qint64 size = sqlite3_value_int64(argv[1]);
    if (characters <= size)
        return;
    const QByteArray column(reinterpret_cast<const char*>(sqlite3_value_text(argv[2])),
                            sqlite3_value_bytes(argv[2]));
    const QByteArray message = QByteArrayLiteral("ORA-12899: value too large for column ") + column +
                               QByteArrayLiteral(" (actual: ") + QByteArray::number(characters) +
                               QByteArrayLiteral(", maximum: ") + QByteArray::number(size) + ')';
    // SQLite copies the message, so the local byte array may go away on return.
    sqlite3_result_error(ctx, message.constData(), int(message.size()));
}

using ScalarFunction = void (*)(sqlite3_context*, int, sqlite3_value**);

struct Scalar {
    const char* name;
    int arguments;
    ScalarFunction function;
};

// The names are what the SQL text must call, and SQLite refuses a call with a different number of
// arguments.
const Scalar scalars[] = {
    {"ORA_ADD", 2, addFunction},
    {"ORA_SUB", 2, subtractFunction},
    {"ORA_MUL", 2, multiplyFunction},
    {"ORA_DIV", 2, divideFunction},
    {"ORA_CHECK_NUMBER", 3, checkNumberFunction},
    {"ORA_CHECK_VARCHAR2", 3, checkVarchar2Function},
};

} // namespace

// Functions belong to one connection, so each connection needs this before it prepares SQL that
// uses them.
void registerOracleArithmetic(sqlite3* db) {
    // The results depend on the arguments alone, which deterministic promises to SQLite; innocuous
    // lets triggers and views call the functions even when the schema is not trusted.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    for (const Scalar& f : scalars) {
        if (sqlite3_create_function_v2(db, f.name, f.arguments, flags, nullptr, f.function, nullptr, nullptr,
                                       nullptr) != SQLITE_OK)
            throw db::DatabaseError(
                QStringLiteral("Não foi possível registrar a função %1: %2")
                    .arg(QLatin1StringView(f.name), QString::fromUtf8(sqlite3_errmsg(db))));
    }
}

} // namespace hostdb
