/*
 * Supplies Oracle-flavoured SQL functions to a SQLite connection through a table of C callbacks
 * and one aggregate. A callback reads its arguments through shared helpers that decide what counts
 * as NULL, as a number or as text, then hands its answer to a result helper that turns empty text
 * back into NULL. Dates have no type of their own: they are doubles, converted to calendar parts
 * only for formatting or truncating. Failures are reported as SQL errors through the context,
 * while a failed registration throws. Only WM_CONCAT keeps state between calls, in memory that
 * SQLite owns.
 */
#include "OracleFunctions.h"

#include "db/DatabaseError.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

#include <cmath>
#include <new>
#include <optional>
#include <sqlite3.h>

namespace hostdb {

namespace {

const char* const invalidNumber = "ORA-01722: invalid number";
const char* const dateOutOfRange = "ORA-01841: (full) year must be between -4713 and +9999, and not be 0";
const char* const numericOverflow = "ORA-01426: numeric overflow";

// A whole number in [low, high] from any double (out-of-range casts are undefined): clamped, which is
// what Oracle's result is for positions and lengths beyond the text.
qint64 clampedWhole(double d, qint64 low, qint64 high) {
    // Both tests are negated so that NaN, which fails every comparison, ends at low instead of
    // reaching the cast.
    const double t = std::trunc(d);
    if (!(t > double(low)))
        return low;
    if (!(t < double(high)))
        return high;
    return static_cast<qint64>(t);
}

// ---- value helpers ------------------------------------------------------------------------

bool isNumeric(sqlite3_value* v) {
    // Goes by the storage type, so the text '12' is not numeric here; numberOf is what converts
    // it.
    const int t = sqlite3_value_type(v);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

// Oracle has no empty text: '' is NULL.
bool isOracleNull(sqlite3_value* v) {
    // Only a zero-length TEXT value counts as NULL; a text of blanks does not.
    const int t = sqlite3_value_type(v);
    return t == SQLITE_NULL || (t == SQLITE_TEXT && sqlite3_value_bytes(v) == 0);
}

QString rawText(sqlite3_value* v) {
    // The text is fetched before the byte count because the conversion to UTF-8 settles the size
    // that sqlite3_value_bytes reports. The pointer belongs to SQLite, so the text is copied into
    // the QString at once.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return QString::fromUtf8(text, sqlite3_value_bytes(v));
}

// A number as Oracle prints it without a mask: no trailing zeros, no leading zero before the point.
QString numberText(double d) {
    // The 9e18 bound keeps the cast inside qint64, whose maximum is about 9.22e18. 12.0 leaves
    // here as "12".
    if (std::isfinite(d) && d == std::trunc(d) && std::abs(d) < 9e18)
        return QString::number(static_cast<qint64>(d));
    // Fifteen digits hide binary noise: 0.1 + 0.2 prints as 0.3, then loses its zero and becomes
    // ".3". For negatives the zero is at index 1, so -0.5 becomes "-.5".
    QString s = QString::number(d, 'g', 15);
    if (s.startsWith(QLatin1StringView("0.")))
        s.remove(0, 1);
    else if (s.startsWith(QLatin1StringView("-0.")))
        s.remove(1, 1);
    return s;
}

// Integers are printed from their 64-bit value, not through a double, so long keys keep every
// digit. NULL gives an empty string, which lets callers such as concatFunction do without a NULL
// test.
QString valueText(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return QString::number(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return numberText(sqlite3_value_double(v));
    case SQLITE_NULL:
        return {};
    default:
        return rawText(v);
    }
}

std::optional<double> parseNumber(const QString& text) {
    const QString s = text.trimmed();
    bool ok = false;
    // The C locale makes the decimal sign a point whatever the machine's settings are. Words such
    // as "inf" and "nan" can parse, so the finite test turns them away.
    const double d = QLocale::c().toDouble(s, &ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

// The numeric value of an argument; nullopt for text that is not a number.
std::optional<double> numberOf(sqlite3_value* v) {
    // An integer beyond 2^53 may be rounded by this conversion. Callers that must keep such values
    // exact handle SQLITE_INTEGER before coming here. NULL also yields nullopt, so callers test
    // for it first or they would report an invalid number.
    if (isNumeric(v))
        return sqlite3_value_double(v);
    return parseNumber(valueText(v));
}

void resultText(sqlite3_context* ctx, const QString& text) {
    // This is where the rule that no function returns empty text is enforced; callers may pass an
    // empty string freely.
    if (text.isEmpty()) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite take its own copy, needed because utf8 is destroyed on return.
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void resultNumber(sqlite3_context* ctx, double d) {
    // Below 9e15 a double still represents each whole number exactly, so such results become SQL
    // integers. NaN and infinity fail the test and go out as doubles.
    if (d == std::trunc(d) && std::abs(d) < 9e15)
        sqlite3_result_int64(ctx, static_cast<qint64>(d));
    else
        sqlite3_result_double(ctx, d);
}

// Passes the argument on with its storage type intact, so NVL or DECODE over an integer still
// yields an integer.
void resultValue(sqlite3_context* ctx, sqlite3_value* v) {
    if (isOracleNull(v))
        sqlite3_result_null(ctx);
    else
        sqlite3_result_value(ctx, v);
}

void resultError(sqlite3_context* ctx, const QString& message) {
    const QByteArray utf8 = message.toUtf8();
    sqlite3_result_error(ctx, utf8.constData(), int(utf8.size()));
}

// Whether a text result of about `bytes` bytes may be built: the connection's length limit applies
// before the text is made, not after.
bool fitsLength(sqlite3_context* ctx, qint64 bytes) {
    // A new limit of -1 leaves the setting unchanged and just returns the current one.
    return bytes <= sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LENGTH, -1);
}

QString onlyDigits(const QString& s) {
    QString digits;
    digits.reserve(s.size());
    for (QChar c : s) {
        // Compares with ASCII digits on purpose: QChar::isDigit would also accept digits of other
        // scripts.
        if (c >= u'0' && c <= u'9')
            digits += c;
    }
    return digits;
}

// ---- dates as day numbers -------------------------------------------------------------------

struct DateTimeParts {
    QDate date;
    QTime time;
};

// Oracle's dates run from 1 Jan 4712 BC to 31 Dec 9999; nullopt outside.
std::optional<DateTimeParts> fromDayNumber(double day) {
    // Day 0 is 30 Dec 1899. Qt has no year 0 and counts 1 BC as -1, so -4712 is 4712 BC.
    static const double first = double(QDate(1899, 12, 30).daysTo(QDate(-4712, 1, 1)));
    // The extra day makes this an exclusive bound, so times during 31 Dec 9999 are still accepted.
    static const double last = double(QDate(1899, 12, 30).daysTo(QDate(9999, 12, 31))) + 1;
    // Written as a negation so that NaN is refused as well.
    if (!(day >= first && day < last))
        return std::nullopt;
    // Floor, not truncation, keeps the time of day positive before the epoch: -0.25 becomes day -1
    // plus 64800 seconds, which is 18:00 on 29 Dec 1899.
    double whole = std::floor(day);
    qint64 seconds = std::llround((day - whole) * 86400.0);
    // Rounding can reach a full day: 0.999999 of a day is 86399.91 seconds, rounded to 86400. That
    // is carried into the date, since a QTime cannot hold 24:00:00.
    if (seconds >= 86400) {
        whole += 1;
        seconds -= 86400;
    }
    return DateTimeParts{QDate(1899, 12, 30).addDays(static_cast<qint64>(whole)),
                         QTime(0, 0).addSecs(int(seconds))};
}

double toDayNumber(const QDate& date) {
    return double(QDate(1899, 12, 30).daysTo(date));
}

// Walks the mask from left to right, replacing known elements and copying other characters. With
// 'DD/MM/YYYY HH24:MI' the day number 1.5 gives "31/12/1899 12:00". A letter that starts no known
// element gives nullopt, which toCharFunction reports as ORA-01821.
std::optional<QString> formatDate(const DateTimeParts& p, const QString& mask) {
    const QString upper = mask.toUpper();
    auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    QString out;
    qsizetype i = 0;
    auto takes = [&](QLatin1StringView element) {
        // Near the end mid() returns a shorter view, which cannot equal the element, so no
        // separate length check is needed.
        if (QStringView(upper).mid(i, element.size()) != element)
            return false;
        i += element.size();
        return true;
    };
    while (i < upper.size()) {
        // Longer elements must be tried before their prefixes. If HH came before HH24, the mask
        // 'HH24' would print a 12-hour value followed by a literal 24; if YY came before YYYY, the
        // short year would appear twice.
        if (takes(QLatin1StringView("YYYY")))
            out += QStringLiteral("%1").arg(p.date.year(), 4, 10, QLatin1Char('0'));
        else if (takes(QLatin1StringView("HH24")))
            out += two(p.time.hour());
        else if (takes(QLatin1StringView("HH12")) || takes(QLatin1StringView("HH")))
            out += two(p.time.hour() % 12 == 0 ? 12 : p.time.hour() % 12);
        else if (takes(QLatin1StringView("MI")))
            out += two(p.time.minute());
        else if (takes(QLatin1StringView("MM")))
            out += two(p.date.month());
        else if (takes(QLatin1StringView("DD")))
            out += two(p.date.day());
        else if (takes(QLatin1StringView("SS")))
            out += two(p.time.second());
        else if (takes(QLatin1StringView("YY")))
            out += two(p.date.year() % 100);
        else if (upper[i].isLetter())
            return std::nullopt;
        else
            out += mask[i++];
    }
    return out;
}

// ---- number masks made of 0 and 9 ------------------------------------------------------------

struct NumberMask {
    QString integer;  // the 0/9 digits before the point
    QString fraction; // after it
    bool fillMode = false;
};

// Returns nullopt for anything but 0 and 9 with an optional FM prefix and one point.
// toCharFunction relies on that to go on and try the mask as a date format.
std::optional<NumberMask> parseNumberMask(const QString& mask) {
    NumberMask m;
    QString body = mask.toUpper();
    if (body.startsWith(QLatin1StringView("FM"))) {
        m.fillMode = true;
        body.remove(0, 2);
    }
    // Only the first point splits the mask; a second one stays in the fraction and fails the digit
    // test.
    const qsizetype point = body.indexOf(u'.');
    m.integer = point < 0 ? body : body.left(point);
    m.fraction = point < 0 ? QString() : body.mid(point + 1);
    auto digitsOnly = [](const QString& s) {
        return std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c == u'0' || c == u'9'; });
    };
    // digitsOnly accepts empty strings, so emptiness is tested here: '.00' is a valid mask, while
    // 'FM' alone and '99.' are not.
    if (body.isEmpty() || !digitsOnly(m.integer) || !digitsOnly(m.fraction) ||
        (point >= 0 && m.fraction.isEmpty()))
        return std::nullopt;
    return m;
}

// Oracle's layout: one position for the sign (blank when not negative) right before the first digit;
// leading zeros from the first '0' of the mask on; '#' filling when the number does not fit.
QString formatNumber(double value, const NumberMask& m) {
    // Sign, integer positions, point and decimals: '990.00' is 3 + 1 + 3 = 7 characters wide.
    const qsizetype width = m.integer.size() + 1 + (m.fraction.isEmpty() ? 0 : m.fraction.size() + 1);
    // The value is rounded once, as a whole number of its last decimal, so carries reach the
    // integer part. 9.996 with '9.99' becomes 1000, hence "10" before the point; that is too wide
    // for one position and gives "#####".
    const double scaled = std::round(std::abs(value) * std::pow(10.0, double(m.fraction.size())));
    // Also NaN: 0 with a mask of hundreds of decimals.
    if (!(scaled < 1e18))
        return QString(width, u'#');
    QString digits = QString::number(static_cast<qint64>(scaled));
    // Pads to at least one digit more than the decimals, so the split below always finds an
    // integer part: 0.5 with two decimals is "50", then "050", giving "0" and "50".
    if (digits.size() <= m.fraction.size())
        digits = QString(m.fraction.size() + 1 - digits.size(), u'0') + digits;
    QString integer = digits.left(digits.size() - m.fraction.size());
    const QString fraction = digits.right(m.fraction.size());
    const qsizetype firstZero = m.integer.indexOf(u'0');
    // Counts the positions from the first 0 of the mask to the point; '0000' therefore shows 7 as
    // "0007".
    const qsizetype minDigits = firstZero < 0 ? 0 : m.integer.size() - firstZero;
    // A lone zero is dropped when the mask does not demand it and decimals follow: 0.5 is ".50"
    // with '999.99' but "0.50" with '990.00', apart from the leading blanks.
    if (integer == QLatin1StringView("0"))
        integer = (minDigits == 0 && !m.fraction.isEmpty()) ? QString() : integer;
    if (integer.size() > m.integer.size())
        return QString(width, u'#');
    if (integer.size() < minDigits)
        integer = QString(minDigits - integer.size(), u'0') + integer;
    // A negative value that rounds to zero gets no minus: -0.001 with '0.00' prints " 0.00".
    const bool negative = value < 0 && scaled != 0;
    // The blanks come before the sign, which keeps the minus against the first digit.
    QString out = QString(m.integer.size() - integer.size(), u' ') + (negative ? u'-' : u' ') + integer;
    if (!m.fraction.isEmpty())
        out += u'.' + fraction;
    return m.fillMode ? out.trimmed() : out;
}

// ---- the functions -----------------------------------------------------------------------------

bool decodeMatches(sqlite3_value* a, sqlite3_value* b) {
    // NULL matches NULL here, unlike SQL's = operator, and NULL never matches anything else.
    const bool aNull = isOracleNull(a);
    const bool bNull = isOracleNull(b);
    if (aNull || bNull)
        return aNull && bNull;
    // Compared as 64-bit integers, because two different values above 2^53 can become the same
    // double.
    if (sqlite3_value_type(a) == SQLITE_INTEGER && sqlite3_value_type(b) == SQLITE_INTEGER)
        return sqlite3_value_int64(a) == sqlite3_value_int64(b);
    // One numeric side makes the comparison numeric: 5 matches '05', but '5' and '05' as two texts
    // do not match. Text that is no number is simply no match, not an error.
    if (isNumeric(a) || isNumeric(b)) {
        const auto x = numberOf(a);
        const auto y = numberOf(b);
        return x && y && *x == *y;
    }
    return valueText(a) == valueText(b);
}

void decodeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // Registered for any number of arguments, so SQLite does not check the count before this call.
    if (argc < 3) {
        sqlite3_result_error(ctx, "ORA-00938: argumentos insuficientes para a função DECODE", -1);
        return;
    }
    int i = 1;
    // Takes search/result pairs while both halves exist; the first match wins. With four arguments
    // one pair is tested and i stops at 3, the default. With five there are two pairs and no
    // default, so the answer is NULL.
    for (; i + 1 < argc; i += 2) {
        if (decodeMatches(argv[0], argv[i])) {
            resultValue(ctx, argv[i + 1]);
            return;
        }
    }
    if (i < argc)
        resultValue(ctx, argv[i]);
    else
        sqlite3_result_null(ctx);
}

void nvlFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    resultValue(ctx, isOracleNull(argv[0]) ? argv[1] : argv[0]);
}

// SYS.DBMS_LOB.COMPARE(a, b): 0 when equal, -1 or 1 otherwise, NULL when either is NULL.
void lobCompareFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isOracleNull(argv[0]) || isOracleNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray a(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])),
                       sqlite3_value_bytes(argv[0]));
    const QByteArray b(reinterpret_cast<const char*>(sqlite3_value_text(argv[1])),
                       sqlite3_value_bytes(argv[1]));
    // The comparison is by UTF-8 bytes, so it is case-sensitive and numbers compare as text: 10
    // sorts before 9.
    const int order = a.compare(b);
    sqlite3_result_int(ctx, order < 0 ? -1 : order > 0 ? 1 : 0);
}

void nvl2Function(sqlite3_context* ctx, int, sqlite3_value** argv) {
    resultValue(ctx, isOracleNull(argv[0]) ? argv[2] : argv[1]);
}

void toCharFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // The NULL test covers the mask too, and comes first so that NULL is not reported as an
    // invalid number.
    if (isOracleNull(argv[0]) || (argc > 1 && isOracleNull(argv[1]))) {
        sqlite3_result_null(ctx);
        return;
    }
    if (argc == 1) {
        resultText(ctx, valueText(argv[0]));
        return;
    }
    const QString mask = valueText(argv[1]);
    const auto value = numberOf(argv[0]);
    if (!value) {
        sqlite3_result_error(ctx, invalidNumber, -1);
        return;
    }
    // The numeric mask is tried first; a mask it refuses makes the same value be read as a day
    // number.
    if (const auto numberMask = parseNumberMask(mask)) {
        resultText(ctx, formatNumber(*value, *numberMask));
        return;
    }
    const auto day = fromDayNumber(*value);
    if (!day) {
        sqlite3_result_error(ctx, dateOutOfRange, -1);
        return;
    }
    if (const auto date = formatDate(*day, mask)) {
        resultText(ctx, *date);
        return;
    }
    resultError(ctx, QStringLiteral("ORA-01821: formato não reconhecido: %1").arg(mask));
}

void toNumberFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isOracleNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    // Keeps the stored type and exact value instead of passing through a double.
    if (isNumeric(argv[0])) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    const QString text = valueText(argv[0]).trimmed();
    bool integral = false;
    // Whole-number text is parsed as a 64-bit integer first, so '9007199254740993' keeps its last
    // digit. Decimals and values beyond 64 bits fall through to parseNumber.
    const qint64 n = text.toLongLong(&integral);
    if (integral) {
        sqlite3_result_int64(ctx, n);
        return;
    }
    if (const auto d = parseNumber(text))
        sqlite3_result_double(ctx, *d);
    else
        sqlite3_result_error(ctx, invalidNumber, -1);
}

// TRUNC(date, 'MM' | 'YYYY' | 'DD').
void truncDate(sqlite3_context* ctx, double day, const QString& format) {
    const QString f = format.trimmed().toUpper();
    // The time is removed before the conversion. Otherwise the last half second of 31 January
    // would round up into February and 'MM' would give the wrong month.
    const auto parts = fromDayNumber(std::floor(day));
    if (!parts) {
        sqlite3_result_error(ctx, dateOutOfRange, -1);
        return;
    }
    // As an example, 45000.75 is in the afternoon of 15 Mar 2023: 'DD' gives 45000, 'MM' gives
    // 44986 and 'YYYY' gives 44927.
    const QDate date = parts->date;
    if (f == QLatin1StringView("DD") || f == QLatin1StringView("DDD") || f == QLatin1StringView("J"))
        resultNumber(ctx, std::floor(day));
    else if (f == QLatin1StringView("MM") || f == QLatin1StringView("MON") || f == QLatin1StringView("MONTH"))
        resultNumber(ctx, toDayNumber(QDate(date.year(), date.month(), 1)));
    else if (f == QLatin1StringView("YYYY") || f == QLatin1StringView("YY") || f == QLatin1StringView("YEAR"))
        resultNumber(ctx, toDayNumber(QDate(date.year(), 1, 1)));
    else
        resultError(ctx, QStringLiteral("ORA-01821: formato não reconhecido: %1").arg(format));
}

void truncFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (isOracleNull(argv[0]) || (argc > 1 && isOracleNull(argv[1]))) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto value = numberOf(argv[0]);
    if (!value) {
        sqlite3_result_error(ctx, invalidNumber, -1);
        return;
    }
    int places = 0;
    if (argc > 1) {
        // The content of the second argument selects the meaning: a number, even as text, is a
        // count of places, and other text is a date format.
        const auto p = numberOf(argv[1]);
        if (!p) {
            truncDate(ctx, *value, valueText(argv[1]));
            return;
        }
        // Beyond ±400 places every double is kept whole or truncated to zero.
        places = int(clampedWhole(*p, -400, 400));
    }
    // An integer has no decimals to cut, so it is returned exactly. Negative places still need the
    // arithmetic below.
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && places >= 0) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    // Negative places make the factor a fraction: TRUNC(1789, -2) scales to 17.89, is cut to 17
    // and divides back to 1700.
    const double factor = std::pow(10.0, places);
    double scaled = *value * factor;
    // At the extremes 10^places becomes infinite or zero. An infinite or NaN product means there
    // is nothing to cut at that scale, so the value is returned; a zero factor means everything is
    // cut, and dividing by it must be avoided.
    if (!std::isfinite(scaled) || factor == 0) {
        resultNumber(ctx, std::isfinite(scaled) ? 0.0 : *value);
        return;
    }
    // 0.29 * 100 is 28.999…: a binary rounding error must not cost a whole unit.
    if (std::abs(scaled - std::round(scaled)) < 1e-9 * std::max(1.0, std::abs(scaled)))
        scaled = std::round(scaled);
    resultNumber(ctx, std::trunc(scaled) / factor);
}

// Oracle's || and CONCAT: NULL counts as empty text; nothing at all is NULL.
void concatFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // An estimate made before any text is built. Numbers count at the size SQLite prints them, so
    // 12.0 counts as four bytes though it is appended as "12".
    qint64 bytes = 0;
    for (int i = 0; i < argc; ++i)
        bytes += sqlite3_value_bytes(argv[i]);
    if (!fitsLength(ctx, bytes)) {
        sqlite3_result_error_toobig(ctx);
        return;
    }
    QString text;
    for (int i = 0; i < argc; ++i)
        text += valueText(argv[i]);
    resultText(ctx, text);
}

// QString follows Unicode case rules, so 'ã' becomes 'Ã'; SQLite's built-in upper() changes ASCII
// letters only.
void upperFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    resultText(ctx, valueText(argv[0]).toUpper());
}

void lowerFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    resultText(ctx, valueText(argv[0]).toLower());
}

void trimFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const QString s = valueText(argv[0]);
    qsizetype b = 0;
    qsizetype e = s.size();
    // Removes plain blanks only. QString::trimmed would also take tabs and line breaks. A text of
    // nothing but blanks ends empty, hence NULL.
    while (b < e && s[b] == u' ')
        ++b;
    while (e > b && s[e - 1] == u' ')
        --e;
    resultText(ctx, s.mid(b, e - b));
}

void substrFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i) {
        if (isOracleNull(argv[i])) {
            sqlite3_result_null(ctx);
            return;
        }
    }
    const QString s = valueText(argv[0]);
    const auto start = numberOf(argv[1]);
    // Without a length argument the whole text size is used, which always reaches the end.
    const auto length = argc > 2 ? numberOf(argv[2]) : std::optional<double>(double(s.size()));
    if (!start || !length) {
        sqlite3_result_error(ctx, invalidNumber, -1);
        return;
    }
    const qint64 size = s.size();
    // Clamping to one past either end keeps out-of-range starts recognisable. In 'ABCDE' a start
    // of -2 becomes 5 - 2 + 1 = 4 and yields "DE"; -9 is clamped to -6, becomes 0 and yields NULL;
    // 9 is clamped to 6 and selects nothing.
    qint64 from = clampedWhole(*start, -size - 1, size + 1);
    if (from < 0)
        from = size + from + 1;
    else if (from == 0)
        from = 1;
    // A zero or negative length gives NULL. One larger than the text is harmless because mid()
    // stops at the end.
    const qint64 count = clampedWhole(*length, -1, size + 1);
    if (from < 1 || count < 1) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, s.mid(from - 1, count));
}

void replaceFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (isOracleNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    QString s = valueText(argv[0]);
    // Returns before the replacement, because an empty search text would match at every position.
    if (isOracleNull(argv[1])) {
        resultText(ctx, s);
        return;
    }
    // A missing or NULL replacement is empty text, so the matches are deleted.
    const QString with = argc > 2 ? valueText(argv[2]) : QString();
    const QString what = valueText(argv[1]);
    // UTF-8 sizes add up over the replacements.
    const qint64 growth =
        (argc > 2 ? qint64(sqlite3_value_bytes(argv[2])) : 0) - sqlite3_value_bytes(argv[1]);
    // Replacing 'a' by 'bcd' in 'aaa' is estimated at 3 + 3 * 2 = 9 bytes. When the replacement is
    // not longer, the text cannot outgrow its input and counting is skipped.
    if (growth > 0 && !fitsLength(ctx, sqlite3_value_bytes(argv[0]) + s.count(what) * growth)) {
        sqlite3_result_error_toobig(ctx);
        return;
    }
    resultText(ctx, s.replace(what, with));
}

// WM_CONCAT keeps its text in the aggregate context, built in place on the first value.
struct ConcatState {
    // SQLite zero-fills a new aggregate context, so false means that no QString exists in storage
    // yet.
    bool started;
    qint64 bytes; // UTF-8 size of the text so far
    // Raw bytes, because SQLite allocates and frees this memory without running constructors or
    // destructors.
    alignas(QString) unsigned char storage[sizeof(QString)];
    // Valid only while started is true.
    QString& text() { return *std::launder(reinterpret_cast<QString*>(storage)); }
};

void wmConcatStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // Skipped values add no comma, and a group made up of them never creates a state.
    if (isOracleNull(argv[0]))
        return;
    auto* state = static_cast<ConcatState*>(sqlite3_aggregate_context(ctx, sizeof(ConcatState)));
    if (!state) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    if (!state->started) {
        // Placement new starts the string's lifetime inside SQLite's memory; wmConcatFinal has to
        // end it explicitly.
        new (state->storage) QString(valueText(argv[0]));
        state->started = true;
        state->bytes = sqlite3_value_bytes(argv[0]);
    } else if (!fitsLength(ctx, state->bytes + 1 + sqlite3_value_bytes(argv[0]))) {
        // The text stays in the state, untouched, for wmConcatFinal to destroy.
        sqlite3_result_error_toobig(ctx);
    } else {
        state->bytes += 1 + sqlite3_value_bytes(argv[0]);
        state->text() += u',' + valueText(argv[0]);
    }
}

void wmConcatFinal(sqlite3_context* ctx) {
    // A size of 0 asks for the existing state without creating one, so a group with no usable
    // value gets a null pointer and the result is NULL.
    auto* state = static_cast<ConcatState*>(sqlite3_aggregate_context(ctx, 0));
    if (!state || !state->started) {
        sqlite3_result_null(ctx);
        return;
    }
    // Must come before the destructor: resultText reads the string and gives SQLite its own copy.
    resultText(ctx, state->text());
    state->text().~QString();
    // Marks the storage as empty so that the string cannot be destroyed twice.
    state->started = false;
}

void convertHoursFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isOracleNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto fraction = numberOf(argv[0]);
    if (!fraction) {
        sqlite3_result_error(ctx, invalidNumber, -1);
        return;
    }
    // The argument is in days, 1440 minutes each. Rounding to whole minutes before splitting means
    // the minutes part cannot show 60. 0.0625 is 90 minutes, "01:30"; 1.5 is 2160 minutes,
    // "36:00".
    const double rounded = std::round(std::abs(*fraction) * 1440.0);
    if (!(rounded < 9e15)) {
        sqlite3_result_error(ctx, numericOverflow, -1);
        return;
    }
    const qint64 minutes = static_cast<qint64>(rounded);
    // The minus is left out when the value rounds to zero, so -0.0001 gives "00:00". Two digits is
    // a minimum, so 100 hours and more print in full.
    const QString text = QStringLiteral("%1%2:%3")
                             .arg(*fraction < 0 && minutes > 0 ? QStringLiteral("-") : QString())
                             .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                             .arg(minutes % 60, 2, 10, QLatin1Char('0'));
    resultText(ctx, text);
}

void onlyDigitsFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    resultText(ctx, onlyDigits(valueText(argv[0])));
}

// Tax numbers: a number-typed value has lost its leading zeros, so it is padded back.
void formatTaxNumber(sqlite3_context* ctx, sqlite3_value* v, qsizetype size, const QString& pattern) {
    if (isOracleNull(v)) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString text = valueText(v);
    QString digits = onlyDigits(text);
    // Only numeric values are padded. A text that is too short is taken as it is and falls to the
    // length test below.
    if (isNumeric(v) && digits.size() < size)
        digits = QString(size - digits.size(), u'0') + digits;
    // With any other digit count the original text is returned unformatted rather than raising an
    // error.
    if (digits.size() != size) {
        resultText(ctx, text);
        return;
    }
    QString out;
    qsizetype d = 0;
    // Each # consumes one digit, so a pattern must hold exactly size of them: 11 for the CPF and
    // 14 for the CNPJ. The number 1234567890 is padded to 01234567890 and comes out as
    // "012.345.678-90".
    for (QChar c : pattern)
        out += c == u'#' ? digits[d++] : c;
    resultText(ctx, out);
}

void cpfFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    formatTaxNumber(ctx, argv[0], 11, QStringLiteral("###.###.###-##"));
}

void cnpjFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    formatTaxNumber(ctx, argv[0], 14, QStringLiteral("##.###.###/####-##"));
}

using ScalarFunction = void (*)(sqlite3_context*, int, sqlite3_value**);

struct Scalar {
    const char* name;
    int arguments; // -1: any number
    ScalarFunction function;
};

// Each accepted argument count has its own row, and SQLite rejects other counts. Callbacks index
// argv on the strength of that, so a new row must not offer fewer arguments than its function
// reads without checking argc.
const Scalar scalars[] = {
    {"DECODE", -1, decodeFunction},
    {"NVL", 2, nvlFunction},
    {"DBMS_LOB__COMPARE", 2, lobCompareFunction},
    {"CONCAT", -1, concatFunction},
    {"NVL2", 3, nvl2Function},
    {"TO_CHAR", 1, toCharFunction},
    {"TO_CHAR", 2, toCharFunction},
    {"TO_NUMBER", 1, toNumberFunction},
    {"TRUNC", 1, truncFunction},
    {"TRUNC", 2, truncFunction},
    {"UPPER", 1, upperFunction},
    {"LOWER", 1, lowerFunction},
    {"TRIM", 1, trimFunction},
    {"SUBSTR", 2, substrFunction},
    {"SUBSTR", 3, substrFunction},
    {"REPLACE", 2, replaceFunction},
    {"REPLACE", 3, replaceFunction},
    {"CONVERTE_NUMERO_EM_HORAS", 1, convertHoursFunction},
    {"SO_NUMERO", 1, onlyDigitsFunction},
    {"FORMATA_CPF", 1, cpfFunction},
    {"FORMATA_CNPJ", 1, cnpjFunction},
};

void check(sqlite3* db, int rc, const char* name) {
    // Must run right after the call it checks, since sqlite3_errmsg describes the connection's
    // most recent failure.
    if (rc != SQLITE_OK)
        throw db::DatabaseError(QStringLiteral("Não foi possível registrar a função %1: %2")
                                    .arg(QLatin1StringView(name), QString::fromUtf8(sqlite3_errmsg(db))));
}

} // namespace

void registerOracleFunctions(sqlite3* db) {
    // Pure and side-effect free, so views, CHECK constraints and triggers may use them too.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    // A failure throws at once, leaving the functions registered before it in place on the
    // connection.
    for (const Scalar& f : scalars)
        check(db,
              sqlite3_create_function_v2(db, f.name, f.arguments, flags, nullptr, f.function, nullptr,
                                         nullptr, nullptr),
              f.name);
    // An aggregate passes a null scalar callback and supplies the step and final pair, which is
    // why it is not in the table.
    check(db,
          sqlite3_create_function_v2(db, "WM_CONCAT", 1, flags, nullptr, nullptr, wmConcatStep, wmConcatFinal,
                                     nullptr),
          "WM_CONCAT");
}

} // namespace hostdb
