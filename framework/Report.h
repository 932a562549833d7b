#pragma once

#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QString>
#include <array>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace db {
class RecordSet;
}

namespace framework {

// A report: a title and a record set printed as a table with column headers, rows and page numbers.
// Columns too many for the page width continue on further pages (each band of columns over all the
// rows). Laid out in points, so every device (PDF, printer, preview image) gets the same pages.
class Report {
public:
    Report(QString title, const db::RecordSet& records);

    const QString& title() const { return m_title; }
    const db::RecordSet& records() const { return m_records; }
    void setPageLayout(const QPageLayout& layout);
    const QPageLayout& pageLayout() const { return m_pageLayout; }

    int pageCount() const;
    // Prints every page on the device (its page layout set from the report's).
    void print(QPagedPaintDevice& device) const;
    // One page (0-based) as an image of the page's size in points times `scale`.
    QImage renderPage(int page, double scale) const;
    // One page painted on any painter, in points from the corner of the page's printable area.
    void paintPage(QPainter& painter, int page) const;
    // The page size in points.
    QSizeF pageSizePoints() const;

    // A cell's value as text: numbers in their display format, dates as dd/MM/yyyy (with the time when
    // there is one), other values as their text; empty for null. The report prints a secret column's
    // values masked instead (framework/SecretColumns).
    static QString cellText(const db::RecordSet& records, int row, int column);

private:
    struct Band {
        int firstColumn = 0;
        int columnCount = 0;
    };
    void layout();
    QString cellText(int row, int column) const;
    // Width of a text in the body font; plain Latin-1 text is summed from a table instead of shaped.
    double bodyWidth(const QString& text) const;

    QString m_title;
    const db::RecordSet& m_records;
    QPageLayout m_pageLayout;
    QFont m_font;
    std::array<double, 256> m_latin1Advance{};
    std::vector<double> m_widths; // points, per column
    std::vector<bool> m_secret;   // per column
    std::vector<Band> m_bands;
    int m_rowsPerPage = 1;
    int m_rowPages = 1;
};

} // namespace framework
