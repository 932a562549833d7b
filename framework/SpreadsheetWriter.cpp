/*
 * Turns a record set or an item model into an xlsx file with one sheet. Both write methods pass
 * writeBook a lambda that fills the sheet, and writeBook handles the rest: the target check, the
 * scratch file, the workbook's lifetime and the final write. Library errors and oversized tables
 * become exceptions, so writeWholeFile is reached only after the workbook has closed without
 * error.
 */
#include "SpreadsheetWriter.h"

#include "CNumericLocale.h"
#include "Report.h"
#include "SecretColumns.h"

#include "db/RecordSet.h"
#include "host/Files.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <functional>
#include <memory>
#include <stdexcept>
#include <xlsxwriter.h>

namespace framework {

namespace {

[[noreturn]] void fail(const QString& what) {
    throw std::runtime_error(what.toStdString());
}

// The library reports failure by return value. Passing each cell write through here stops the
// export at the first refused cell, such as a text over 32,767 characters, instead of leaving a
// silent gap.
void check(lxw_error e) {
    if (e != LXW_NO_ERROR)
        fail(QString::fromUtf8(lxw_strerror(e)));
}

} // namespace

// Spreadsheet day numbers count calendar days from 1899-12-30, the time as the fraction; a plain
// calendar count, with no time-zone lookup per cell.
double serialDays(const QDateTime& dt) {
    static const QDate epoch(1899, 12, 30);
    // Noon on 1900-01-01 is 2 days after the epoch plus 43,200,000 / 86,400,000 of a day, giving
    // 2.5.
    return double(epoch.daysTo(dt.date())) + double(dt.time().msecsSinceStartOfDay()) / 86400000.0;
}

namespace {

// Frees the workbook when filling it throws. On the normal path release() takes it away from this
// deleter, because workbook_close frees it and a second free would corrupt memory.
struct WorkbookFree {
    void operator()(lxw_workbook* wb) const { lxw_workbook_free(wb); }
};

} // namespace

SpreadsheetWriter::SpreadsheetWriter(QString sheetName) : m_sheetName(std::move(sheetName)) {}

namespace {

// Writes one sheet filled by `fill` into `path`, aside first and moved into place when complete.
void writeBook(const QString& sheetName, const QString& path,
               const std::function<void(lxw_workbook*, lxw_worksheet*)>& fill) {
    // Checked first: a target that is no file fails before any work.
    host::checkWriteTarget(path);
    QTemporaryFile scratch(QDir::temp().filePath(QStringLiteral("pv-planilha-XXXXXX.xlsx")));
    if (!scratch.open())
        fail(scratch.errorString());
    // Closing keeps the file on disk until scratch is destroyed; the library then opens it by name
    // on its own.
    scratch.close();
    const QByteArray scratchName = QFile::encodeName(scratch.fileName());
    // Lives to the end of the function, past workbook_close, where the library prints the numbers
    // as text. A decimal comma from the user's locale would make the sheet's XML invalid.
    const CNumericLocale numbers;

    std::unique_ptr<lxw_workbook, WorkbookFree> book(workbook_new(scratchName.constData()));
    if (!book)
        fail(QStringLiteral("the workbook could not be created"));
    lxw_worksheet* sheet = workbook_add_worksheet(book.get(), sheetName.toUtf8().constData());
    if (!sheet)
        fail(QStringLiteral("the sheet could not be added"));
    fill(book.get(), sheet);
    const lxw_error closed = workbook_close(book.release()); // frees the workbook on every path
    check(closed);

    QFile written(scratch.fileName());
    if (!written.open(QIODevice::ReadOnly))
        fail(written.errorString());
    const QByteArray bytes = written.readAll();
    // A finished workbook is a zip archive and so has some bytes; an empty result means that the
    // read failed.
    if (bytes.isEmpty())
        fail(written.errorString());
    host::writeWholeFile(path, bytes);
}

} // namespace

void SpreadsheetWriter::write(const db::RecordSet& records, const QString& path) const {
    writeBook(m_sheetName, path, [&records](lxw_workbook* book, lxw_worksheet* sheet) {
        // Formats belong to the workbook and are freed with it, so nothing here deletes them.
        lxw_format* date = workbook_add_format(book);
        format_set_num_format(date, "dd/mm/yyyy");
        lxw_format* dateTime = workbook_add_format(book);
        format_set_num_format(dateTime, "dd/mm/yyyy hh:mm:ss");

        // A closed record set still produces a valid workbook, with one empty sheet.
        const int columns = records.isOpen() ? records.fieldCount() : 0;
        const int rows = records.isOpen() ? records.rowCount() : 0;
        // The headings take one row, so at most 1,048,575 records fit: with them the sheet reaches
        // LXW_ROW_MAX, 1,048,576.
        if (rows + 1 > LXW_ROW_MAX || columns > LXW_COL_MAX)
            fail(QStringLiteral("too many rows or columns for a sheet"));
        const std::vector<bool> secret = secretColumns(records);
        const QByteArray masked = maskedSecret().toUtf8();
        for (int c = 0; c < columns; ++c)
            check(worksheet_write_string(sheet, 0, lxw_col_t(c), records.field(c).name.toUtf8().constData(),
                                         nullptr));
        for (int r = 0; r < rows; ++r) {
            const auto row = lxw_row_t(r + 1);
            for (int c = 0; c < columns; ++c) {
                const QVariant v = records.valueAt(r, c);
                // Nulls are skipped before the mask is applied, so an empty cell in a secret
                // column tells that no value is stored.
                if (v.isNull())
                    continue;
                const auto col = lxw_col_t(c);
                // Decided before the type switch, so a secret held in a number or date column is
                // masked as well.
                if (secret[std::size_t(c)]) {
                    check(worksheet_write_string(sheet, row, col, masked.constData(), nullptr));
                    continue;
                }
                switch (records.field(c).type()) {
                case db::FieldType::Int8:
                case db::FieldType::Int16:
                case db::FieldType::Int32:
                    check(worksheet_write_number(sheet, row, col, double(v.toLongLong()), nullptr));
                    break;
                case db::FieldType::Float:
                case db::FieldType::Bcd:
                    check(worksheet_write_number(sheet, row, col, v.toDouble(), nullptr));
                    break;
                case db::FieldType::DateTime: {
                    const QDateTime dt = v.toDateTime();
                    // A time of exactly midnight is shown as a plain date: 05/03/2024 00:00:00
                    // appears as 05/03/2024, while one second later the time is shown too.
                    check(worksheet_write_number(sheet, row, col, serialDays(dt),
                                                 dt.time() == QTime(0, 0) ? date : dateTime));
                    break;
                }
                case db::FieldType::String:
                case db::FieldType::Memo:
                    check(
                        worksheet_write_string(sheet, row, col, v.toString().toUtf8().constData(), nullptr));
                    break;
                // Types without a cell form of their own take the text that the reports show.
                default:
                    check(worksheet_write_string(
                        sheet, row, col, Report::cellText(records, r, c).toUtf8().constData(), nullptr));
                }
            }
        }
    });
}

void SpreadsheetWriter::write(const QAbstractItemModel& table, const QString& path) const {
    writeBook(m_sheetName, path, [&table](lxw_workbook* book, lxw_worksheet* sheet) {
        const int columns = table.columnCount();
        const int rows = table.rowCount();
        if (rows + 1 > LXW_ROW_MAX || columns > LXW_COL_MAX)
            fail(QStringLiteral("too many rows or columns for a sheet"));
        lxw_format* heading = workbook_add_format(book);
        format_set_bold(heading);
        for (int c = 0; c < columns; ++c)
            check(worksheet_write_string(
                sheet, 0, lxw_col_t(c),
                table.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().toUtf8().constData(),
                heading));
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                // The displayed text is written as a string and not parsed, so "007" keeps its
                // zeros and "1.234,50" its separators.
                const QString text = table.index(r, c).data(Qt::DisplayRole).toString();
                if (!text.isEmpty())
                    check(worksheet_write_string(sheet, lxw_row_t(r + 1), lxw_col_t(c),
                                                 text.toUtf8().constData(), nullptr));
            }
    });
}

} // namespace framework
