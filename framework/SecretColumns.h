#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace db {
class RecordSet;
}

namespace framework {

// Columns whose values are secrets (passwords). The mark stays with the record set, so every report,
// preview, printout and spreadsheet made from it shows a stored secret masked, as the screens do.
void markSecretColumns(db::RecordSet& records, std::function<bool(const QString& column)> isSecret);
// One flag per column of the open record set: true where its values are secrets.
std::vector<bool> secretColumns(const db::RecordSet& records);
// A stored secret as reports and spreadsheets show it.
QString maskedSecret();

} // namespace framework
