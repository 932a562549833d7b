#pragma once

#include <QString>

class QAbstractItemModel;

namespace db {
class RecordSet;
}

namespace framework {

class Report;

// The report exports with their questions and messages. False when nothing was written (the user
// declined to overwrite, or writing failed and was reported: a target that is no file and a full disk
// in their own words, naming the file).
//
// PDF: asks before replacing an existing file, prints the report into the file without a print
// dialog, and says so.
bool exportPdf(const Report& report, const QString& path);
// Spreadsheet (sheet "Relatório"), then offers to open it in the desktop's spreadsheet application.
bool exportSpreadsheet(const db::RecordSet& records, const QString& path);
// The same for a table of texts as a screen shows it (its headings, then its rows).
bool exportSpreadsheet(const QAbstractItemModel& table, const QString& path);

// Prints the report into a PDF file, written aside and moved into place when complete; throws
// host::FileError when the file cannot be written (a target that is no file, a full disk, ...) and
// std::runtime_error when the report cannot be printed.
void writePdf(const Report& report, const QString& path);

// The message of any failure to write an export.
QString exportErrorText();

} // namespace framework
