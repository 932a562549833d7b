/*
 * Times a spreadsheet export and a PDF export of one record set and prints a result for each. The
 * record set is opened once and shared by both. For the spreadsheet, its cells are first copied
 * into plain values, so the reference workbook written through libxlsxwriter alone pays nothing
 * for reading records, and the median of those reference runs becomes the limit. The PDF export
 * has no reference, so its limit stays 0. A failed export throws and ends the benchmark instead of
 * yielding a time.
 */
#include "ExportBench.h"

#include "Bench.h"

#include "db/RecordSet.h"
#include "framework/CNumericLocale.h"
#include "framework/PrintForm.h"
#include "framework/Report.h"
#include "framework/ReportExport.h"
#include "framework/SpreadsheetWriter.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <stdexcept>
#include <variant>
#include <vector>
#include <xlsxwriter.h>

namespace bench {

namespace {

// A cell of the same workbook, read from the record set before the clock starts.
using Value = std::variant<std::monostate, double, QByteArray>;
// A date is held as a double like any other number, so the flag is what gives it the date format
// in the sheet.
struct Plain {
    Value value;
    bool date = false;
};

double bareWorkbook(const std::vector<QByteArray>& header, const std::vector<std::vector<Plain>>& rows,
                    const QString& path) {
    // The clock covers creating, filling and closing the workbook, because libxlsxwriter assembles
    // and writes the file only on close.
    QElapsedTimer t;
    t.start();
    const framework::CNumericLocale numbers;
    lxw_workbook* book = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Relatório");
    lxw_format* date = workbook_add_format(book);
    format_set_num_format(date, "dd/mm/yyyy hh:mm:ss");
    for (std::size_t c = 0; c < header.size(); ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), header[c].constData(), nullptr);
    // Row 0 holds the header, so record r goes to sheet row r + 1. A null (monostate) matches
    // neither branch and leaves its cell unwritten.
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const Plain& p = rows[r][c];
            if (const double* d = std::get_if<double>(&p.value))
                worksheet_write_number(sheet, lxw_row_t(r + 1), lxw_col_t(c), *d, p.date ? date : nullptr);
            else if (const QByteArray* s = std::get_if<QByteArray>(&p.value))
                worksheet_write_string(sheet, lxw_row_t(r + 1), lxw_col_t(c), s->constData(), nullptr);
        }
    if (workbook_close(book) != LXW_NO_ERROR)
        throw std::runtime_error("libxlsxwriter could not write the reference workbook");
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

void exportBenchmarks(int records, int runs) {
    Fixture f(1);
    db::RecordSet rs(f.conn());
    // Every product against as many products as it takes: numbers, whole numbers, dates, texts.
    const int others = (records + 399) / 400;
    // For 1000 records N is (1000 + 399) / 400 = 3, so each product is paired with those numbered
    // up to 3.
    rs.setSql(QStringList{
        QStringLiteral("SELECT P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO, P.UNIDADE_MEDIDA,"),
        QStringLiteral("       P.PESO_MEDIO, Q.PESO_MEDIO * 1.5 VALOR, 45000 + P.CODIGO_PRODUTO + "
                       "Q.CODIGO_PRODUTO / 24 DATA,"),
        QStringLiteral("       Q.DESCRICAO OUTRO"),
        QStringLiteral("  FROM VORDA_VEN.PRODUTO P, VORDA_VEN.PRODUTO Q"),
        QStringLiteral(" WHERE Q.SEQUENCIAL_PRODUTO <= :N ORDER BY 1, Q.SEQUENCIAL_PRODUTO")});
    rs.setParam(QStringLiteral("N"), others);
    // VALOR and DATA are expressions, for which SQLite reports no declared type, so their types
    // are given here.
    rs.setTypeHints({{QStringLiteral("VALOR"), QStringLiteral("NUMBER(15,3)")},
                     {QStringLiteral("DATA"), QStringLiteral("DATE")}});
    rs.open();
    // The scale shows the rows really read, which need not equal the number asked for.
    const QString scale = QStringLiteral("%1 records").arg(rs.rowCount());

    QTemporaryDir dir;
    // The closing question is answered No by the unattended message service.
    TF_Print_FormXE form;
    {
        Result r;
        r.name = QStringLiteral("exportar_excel2");
        r.scale = scale;
        const QString path = dir.filePath(QStringLiteral("export.xlsx"));
        r.medianMs = medianMs(runs, [&] {
            if (!form.exportar_excel2(rs, path))
                throw std::runtime_error("exportar_excel2 failed (see the message above)");
        });
        // The same cells written by libxlsxwriter alone.
        std::vector<QByteArray> header;
        for (int c = 0; c < rs.fieldCount(); ++c)
            header.push_back(rs.field(c).name.toUtf8());
        std::vector<std::vector<Plain>> rows(std::size_t(rs.rowCount()));
        for (int row = 0; row < rs.rowCount(); ++row)
            for (int c = 0; c < rs.fieldCount(); ++c) {
                const QVariant v = rs.valueAt(row, c);
                Plain p;
                const db::FieldType t = rs.field(c).type();
                if (v.isNull())
                    p.value = std::monostate{};
                else if (t == db::FieldType::DateTime) {
                    p.value = framework::serialDays(v.toDateTime());
                    p.date = true;
                } else if (db::isNumericType(t))
                    p.value = v.toDouble();
                else
                    p.value = framework::Report::cellText(rs, row, c).toUtf8();
                rows[std::size_t(row)].push_back(std::move(p));
            }
        std::vector<double> bare;
        // The reference runs as often as the export and goes through the same median, so the two
        // figures compare directly.
        for (int i = 0; i < runs; ++i)
            bare.push_back(bareWorkbook(header, rows, dir.filePath(QStringLiteral("bare.xlsx"))));
        r.limitMs = median(bare);
        r.print();
    }
    {
        Result r;
        r.name = QStringLiteral("exportar_pdf");
        r.scale = scale;
        const framework::Report report(QStringLiteral("Produtos"), rs);
        const QString path = dir.filePath(QStringLiteral("export.pdf"));
        r.medianMs = medianMs(runs, [&] {
            // The removal is inside the timed work: each run creates the file anew, and the median
            // includes deleting the old one.
            QFile::remove(path);
            if (!form.exportar_pdf(report, path))
                throw std::runtime_error("exportar_pdf failed (see the message above)");
        });
        r.print();
    }
}

} // namespace bench
