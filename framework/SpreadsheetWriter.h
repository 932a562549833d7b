#pragma once

#include <QDateTime>
#include <QString>

class QAbstractItemModel;

namespace db {
class RecordSet;
}

namespace framework {

// Writes a record set as an xlsx workbook of one sheet: row 1 the columns' names, then one row per
// record with typed cells (numbers, whole numbers, dates with a date format, text; null left empty).
// The file appears only when complete: it is written aside and moved into place, so a failure leaves
// an existing file as it was and no partial file behind; a target that is no file (a folder, a device,
// a FIFO) is refused untouched. Columns marked secret (framework/SecretColumns) show "********".
// Throws host::FileError for the file itself, std::runtime_error on any other failure.
// The spreadsheet's day number of a date and time.
double serialDays(const QDateTime& dt);

class SpreadsheetWriter {
public:
    explicit SpreadsheetWriter(QString sheetName);
    void write(const db::RecordSet& records, const QString& path) const;
    // A table of texts as shown: row 1 the model's column headings, then its rows' display texts as
    // text cells (an empty text leaves the cell empty). Rows of the top level only.
    void write(const QAbstractItemModel& table, const QString& path) const;

private:
    QString m_sheetName;
};

} // namespace framework
