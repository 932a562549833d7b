#pragma once

#include "Driver.h"
#include "FieldType.h"

#include <QDateTime>
#include <QVariant>

namespace db {

// Dates travel as day numbers (days since 1899-12-30, the time of day as the fraction).
double dateTimeToDays(const QDateTime& dt);
QDateTime daysToDateTime(double days);

// A number as the workstation writes it: integral values without decimals, the local decimal
// separator, no thousands separator.
QString numberToText(double v);

// The value of cell i of the cursor's current row, typed as the field type says.
QVariant cellValue(const Cursor& c, int i, FieldType type);

// Converts a value to what a field of the given type holds; throws DatabaseError when it cannot.
QVariant coerceToFieldType(const QVariant& v, FieldType type, const QString& fieldName);

// Text form of a field value, as a data-bound edit would show it (used for change detection).
QString valueToText(const QVariant& v);

} // namespace db
