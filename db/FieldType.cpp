/*
 * Turns Oracle declaration texts into field types and sorts those types into integer and numeric
 * groups. The parser splits a text into a name and optional numbers, then chooses the type from
 * the name and, for NUMBER, from precision and scale. Nothing is kept between calls except the
 * compiled pattern.
 */
#include "FieldType.h"

#include <QRegularExpression>

namespace db {

// Bcd stays out even when the column holds whole numbers, since its values are handled as doubles.
bool isIntegerType(FieldType t) {
    return t == FieldType::Int8 || t == FieldType::Int16 || t == FieldType::Int32;
}

bool isNumericType(FieldType t) {
    return isIntegerType(t) || t == FieldType::Float || t == FieldType::Bcd;
}

TypeInfo typeFromOracleDeclaration(const QString& declaration) {
    // The name is matched lazily so trailing spaces fall outside it. "VARCHAR2(60 CHAR)" gives the
    // name VARCHAR2 and 60; "NUMBER(5,0)" gives NUMBER, 5 and 0.
    static const QRegularExpression re(
        QStringLiteral(
            R"(^\s*([A-Za-z_][A-Za-z0-9_ ]*?)\s*(?:\(\s*(\d+)\s*(?:,\s*(-?\d+)\s*)?(?:BYTE|CHAR)?\s*\))?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    TypeInfo info;
    const auto m = re.match(declaration);
    if (!m.hasMatch())
        return info;
    const QString base = m.captured(1).trimmed().toUpper();
    // An empty capture converts to 0, so presence is kept apart; otherwise a bare NUMBER would
    // pass the "precision <= 2" test and become Int8.
    const bool hasPrecision = !m.captured(2).isEmpty();
    const int precision = m.captured(2).toInt();
    const int scale = m.captured(3).toInt();
    if (base == u"NUMBER" || base == u"NUMERIC" || base == u"DECIMAL" || base == u"INTEGER" ||
        base == u"INT") {
        info.precision = precision;
        info.scale = scale;
        info.size = precision;
        // Scale is tested before width, so NUMBER(2,1) is Float and not Int8. NUMBER(4) gives
        // Int16, NUMBER(5) Int32 and NUMBER(9) Bcd.
        if (base == u"INTEGER" || base == u"INT")
            info.type = FieldType::Bcd;
        else if (!hasPrecision)
            info.type = FieldType::Bcd;
        else if (scale > 0)
            info.type = FieldType::Float;
        else if (precision <= 2)
            info.type = FieldType::Int8;
        else if (precision <= 4)
            info.type = FieldType::Int16;
        else if (precision <= 8)
            info.type = FieldType::Int32;
        else
            info.type = FieldType::Bcd;
    } else if (base == u"FLOAT" || base == u"BINARY_DOUBLE" || base == u"BINARY_FLOAT" || base == u"REAL" ||
               base == u"DOUBLE") {
        info.type = FieldType::Float;
    } else if (base == u"DATE" || base.startsWith(u"TIMESTAMP")) {
        info.type = FieldType::DateTime;
    } else if (base == u"VARCHAR2" || base == u"VARCHAR" || base == u"CHAR" || base == u"NVARCHAR2" ||
               base == u"NCHAR" || base == u"TEXT") {
        info.type = FieldType::String;
        info.size = precision;
    } else if (base == u"CLOB" || base == u"NCLOB" || base == u"LONG") {
        info.type = FieldType::Memo;
    }
    // An unlisted name arrives here with the type still Unknown and the sizes zero.
    return info;
}

QString fieldTypeName(FieldType t) {
    switch (t) {
    case FieldType::Unknown:
        return QStringLiteral("Unknown");
    case FieldType::Int8:
        return QStringLiteral("Int8");
    case FieldType::Int16:
        return QStringLiteral("Int16");
    case FieldType::Int32:
        return QStringLiteral("Int32");
    case FieldType::Float:
        return QStringLiteral("Float");
    case FieldType::Bcd:
        return QStringLiteral("Bcd");
    case FieldType::DateTime:
        return QStringLiteral("DateTime");
    case FieldType::String:
        return QStringLiteral("String");
    case FieldType::Memo:
        return QStringLiteral("Memo");
    }
    return {};
}

} // namespace db
