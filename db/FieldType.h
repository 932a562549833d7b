#pragma once

#include <QString>

namespace db {

// Field types as the session's Oracle driver delivers them: NUMBER(p,0) with p <= 8 as integers
// of 8/16/32 bits, NUMBER with a fractional part as double, other numbers as decimal (read as
// double), DATE as a date-time stamp.
enum class FieldType { Unknown, Int8, Int16, Int32, Float, Bcd, DateTime, String, Memo };

bool isIntegerType(FieldType t);
bool isNumericType(FieldType t);

// Maps an Oracle column type text ("NUMBER(5,0)", "NUMBER", "VARCHAR2(60)", "DATE", "CLOB") to
// the field type and size. Empty or unknown text gives FieldType::Unknown.
struct TypeInfo {
    FieldType type = FieldType::Unknown;
    int size = 0; // characters for texts, precision for numbers
    int precision = 0;
    int scale = 0;
};
TypeInfo typeFromOracleDeclaration(const QString& declaration);

QString fieldTypeName(FieldType t);

} // namespace db
