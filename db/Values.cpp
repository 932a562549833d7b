/*
 * Converts field values between the forms they take in a cursor, in a record and on screen.
 * Reading goes by the declared field type first and the stored kind second; coercion brings typed
 * or assigned values to that same form, with empty text as null. Text and day numbers pass through
 * shared helpers, so reading and display format numbers alike.
 */
#include "Values.h"

#include "DatabaseError.h"

#include <QLocale>
#include <cmath>

namespace db {

namespace {
const QDateTime& epoch() {
    static const QDateTime e(QDate(1899, 12, 30), QTime(0, 0));
    return e;
}
} // namespace

double dateTimeToDays(const QDateTime& dt) {
    const qint64 ms = epoch().msecsTo(QDateTime(dt.date(), dt.time()));
    return double(ms) / 86400000.0;
}

// Rounding to whole milliseconds keeps the binary fraction from cutting a time short: 2.25 becomes
// 194400000 ms, which is 1900-01-01 06:00.
QDateTime daysToDateTime(double days) {
    const qint64 ms = qint64(std::llround(days * 86400000.0));
    return epoch().addMSecs(ms);
}

QString numberToText(double v) {
    // The range test comes before the cast, so the value fits a qint64. All else, infinities and
    // NaN included, gets 15 significant digits, which hides binary noise: 0.1 + 0.2 prints as 0.3
    // with the local separator.
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    QLocale loc;
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    return loc.toString(v, 'g', 15);
}

QVariant cellValue(const Cursor& c, int i, FieldType type) {
    const CellKind kind = c.kind(i);
    if (kind == CellKind::Null)
        return {};
    switch (type) {
    case FieldType::Int8:
    case FieldType::Int16:
    case FieldType::Int32:
        if (kind == CellKind::Integer)
            return QVariant(int(c.toInt64(i)));
        // Halves round away from zero: 2.5 becomes 3.
        return QVariant(int(std::llround(c.toDouble(i))));
    case FieldType::Float:
    case FieldType::Bcd:
        return QVariant(kind == CellKind::Integer ? double(c.toInt64(i)) : c.toDouble(i));
    case FieldType::DateTime:
        // A date stored as text is handed on as text, unparsed.
        if (kind == CellKind::Text)
            return QVariant(c.toText(i));
        return QVariant(daysToDateTime(c.toDouble(i)));
    case FieldType::String:
    case FieldType::Memo:
        if (kind == CellKind::Integer)
            return QVariant(QString::number(c.toInt64(i)));
        if (kind == CellKind::Float)
            return QVariant(numberToText(c.toDouble(i)));
        return QVariant(c.toText(i));
    case FieldType::Unknown:
        break;
    }
    // With no declared type the stored kind decides, and integers widen to double.
    switch (kind) {
    case CellKind::Integer:
        return QVariant(double(c.toInt64(i)));
    case CellKind::Float:
        return QVariant(c.toDouble(i));
    case CellKind::Text:
        return QVariant(c.toText(i));
    case CellKind::Null:
        break;
    }
    return {};
}

static double parseNumber(const QVariant& v, const QString& fieldName, bool* ok) {
    if (v.metaType().id() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        bool good = false;
        // The local format is tried first, so where the comma is the decimal mark and the dot
        // groups thousands, "1.234" reads as 1234. Only text the local format rejects is read with
        // a decimal point.
        double d = QLocale().toDouble(s, &good);
        if (!good)
            d = QLocale::c().toDouble(s, &good);
        if (!good)
            throw DatabaseError(
                QStringLiteral("'%1' não é um valor numérico válido para o campo %2.").arg(s, fieldName));
        *ok = true;
        return d;
    }
    return v.toDouble(ok);
}

QVariant coerceToFieldType(const QVariant& v, FieldType type, const QString& fieldName) {
    if (!v.isValid() || v.isNull())
        return {};
    // Only a truly empty string is null; blanks in a numeric field reach parseNumber(), which
    // trims them and throws.
    if (v.metaType().id() == QMetaType::QString && v.toString().isEmpty())
        return {}; // '' is null, as in Oracle
    bool ok = true;
    switch (type) {
    case FieldType::Int8:
    case FieldType::Int16:
    case FieldType::Int32: {
        const double d = parseNumber(v, fieldName, &ok);
        return QVariant(int(std::llround(d)));
    }
    case FieldType::Float:
    case FieldType::Bcd:
        return QVariant(parseNumber(v, fieldName, &ok));
    case FieldType::DateTime:
        if (v.metaType().id() == QMetaType::QDateTime)
            return v;
        if (v.metaType().id() == QMetaType::QDate)
            return QVariant(QDateTime(v.toDate(), QTime(0, 0)));
        // A lone time sits on day zero, making its day number a pure fraction: 18:00 is 0.75.
        if (v.metaType().id() == QMetaType::QTime)
            return QVariant(QDateTime(QDate(1899, 12, 30), v.toTime()));
        if (v.metaType().id() == QMetaType::Double)
            return QVariant(daysToDateTime(v.toDouble()));
        {
            const QDateTime dt = QDateTime::fromString(v.toString(), QStringLiteral("dd/MM/yyyy"));
            if (!dt.isValid())
                throw DatabaseError(QStringLiteral("'%1' não é uma data válida para o campo %2.")
                                        .arg(v.toString(), fieldName));
            return QVariant(dt);
        }
    case FieldType::String:
    case FieldType::Memo:
        if (v.metaType().id() == QMetaType::Double)
            return QVariant(numberToText(v.toDouble()));
        return QVariant(v.toString());
    case FieldType::Unknown:
        break;
    }
    return v;
}

QString valueToText(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.metaType().id()) {
    case QMetaType::Double:
        return numberToText(v.toDouble());
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // Midnight counts as "no time given", so only the date is shown.
        if (dt.time() == QTime(0, 0))
            return dt.toString(QStringLiteral("dd/MM/yyyy"));
        return dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    default:
        return v.toString();
    }
}

} // namespace db
