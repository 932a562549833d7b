#pragma once

#include <QString>

class QAbstractItemModel;

namespace db {
class RecordSet;
}

namespace framework {

class Report;

// The report exports with their questions and messages. False when nothing was written (the user
// declined to overwrite, or writing failed and was reported).
//
// PDF: asks before replacing an existing file, prints the report into the file without a print
// dialog, and says so.
bool exportPdf(const Report& report, const QString& path);
// Spreadsheet (sheet "Relatório"), then offers to open it in the desktop's spreadsheet application.
bool exportSpreadsheet(const db::RecordSet& records, const QString& path);
// The same for a table of texts as a screen shows it (its headings, then its rows).
bool exportSpreadsheet(const QAbstractItemModel& table, const QString& path);

// Prints the report into a PDF file, written aside and moved into place when complete; throws
// std::runtime_error when it cannot be written.
void writePdf(const Report& report, const QString& path);

// The message of any failure to write an export.
QString exportErrorText();

} // namespace framework
