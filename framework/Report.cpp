/*
 * Lays out a record set as a table in points and paints it page by page. layout() does the
 * measuring: it fixes the column widths, groups the columns into bands that fit the page width,
 * and counts rows and pages. paintPage() then draws from those stored numbers, and both print()
 * and renderPage() go through it, differing in how they scale and place the painter. The records
 * are held by reference and measured at construction and in setPageLayout(), so they must outlive
 * the report and should not change between layout and painting.
 */
#include "Report.h"

#include "SecretColumns.h"

#include "db/RecordSet.h"
#include "db/Values.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace framework {

namespace {

// Sizes in points. Fonts are sized in pixels of the painter's logical coordinates, which are points
// on every device, so the text scales with the painter like the rest of the page.
constexpr int kBodySize = 8;
constexpr int kTitleSize = 12;
constexpr double kRowHeight = 12.5;
constexpr double kTitleHeight = 24;
constexpr double kFooterHeight = 16;
constexpr double kPad = 3;
// Column widths are judged from at most this many leading rows, so a long record set does not slow
// the layout. A wider text further down is shortened when painted.
constexpr int kSampleRows = 200;
constexpr int kMinChars = 4;
constexpr int kMaxChars = 40;

QFont sized(int pixels, bool bold = false) {
    QFont f;
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

} // namespace

// A4 landscape is 842 by 595 points; margins of 28 leave a printable area of 786 by 539.
Report::Report(QString title, const db::RecordSet& records)
    : m_title(std::move(title)), m_records(records),
      m_pageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(28, 28, 28, 28),
                   QPageLayout::Point),
      m_font(sized(kBodySize)) {
    layout();
}

void Report::setPageLayout(const QPageLayout& layout) {
    m_pageLayout = layout;
    m_pageLayout.setUnits(QPageLayout::Point);
    // `this->` is needed because the parameter hides the method of the same name. Widths, bands
    // and page counts all depend on the page, so they are computed anew.
    this->layout();
}

QSizeF Report::pageSizePoints() const {
    return m_pageLayout.fullRect(QPageLayout::Point).size();
}

// Works from the raw value and does no masking; the member overload adds that for the report's own
// cells.
QString Report::cellText(const db::RecordSet& records, int row, int column) {
    const QVariant v = records.valueAt(row, column);
    if (v.isNull())
        return QString();
    const db::Field& f = records.field(column);
    if (db::isNumericType(f.type())) {
        // The display format applies to numeric fields alone. A numeric value that has no format
        // and is not a double falls through to the general conversion at the end.
        if (!f.displayFormat.isEmpty())
            return db::formatFloat(f.displayFormat, v.toDouble());
        if (v.metaType().id() == QMetaType::Double)
            return db::numberToText(v.toDouble());
    }
    // A time of exactly midnight is taken as a date without a time and printed without the hours.
    if (f.type() == db::FieldType::DateTime && v.canConvert<QDateTime>()) {
        const QDateTime dt = v.toDateTime();
        return dt.time() == QTime(0, 0) ? dt.date().toString(QStringLiteral("dd/MM/yyyy"))
                                        : dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    return db::valueToText(v);
}

QString Report::cellText(int row, int column) const {
    QString text = cellText(m_records, row, column);
    // An empty secret stays empty, so the page still shows which rows have no value.
    if (m_secret[std::size_t(column)] && !text.isEmpty())
        return maskedSecret();
    return text;
}

double Report::bodyWidth(const QString& text) const {
    double w = 0;
    for (const QChar c : text) {
        // The first character outside the table sends the whole text to the font metrics. "ã"
        // (227) is summed from the table, while "€" (8364) is not.
        if (c.unicode() >= m_latin1Advance.size())
            return QFontMetricsF(m_font).horizontalAdvance(text);
        w += m_latin1Advance[c.unicode()];
    }
    return w;
}

// The order matters: bodyWidth() needs the advance table and cellText() needs m_secret before any
// width is measured, and the bands need the finished widths. A closed record set counts as having
// no columns and no rows.
void Report::layout() {
    const int columns = m_records.isOpen() ? m_records.fieldCount() : 0;
    const int rows = m_records.isOpen() ? m_records.rowCount() : 0;
    const QFontMetricsF body(m_font);
    const QFontMetricsF header(sized(kBodySize, true));
    for (std::size_t c = 0; c < m_latin1Advance.size(); ++c) {
        const QChar ch{char16_t(c)};
        m_latin1Advance[c] = ch.isPrint() ? body.horizontalAdvance(ch) : 0;
    }
    const QRectF area = m_pageLayout.paintRect(QPageLayout::Point);
    // The cap also keeps a column, padding included, within the printable width, so any single
    // column fits in a band.
    const double widest = std::min(kMaxChars * body.averageCharWidth(), area.width() - 2 * kPad);
    const double narrowest = kMinChars * body.averageCharWidth();

    m_secret = secretColumns(m_records);
    m_widths.assign(std::size_t(columns), 0);
    for (int c = 0; c < columns; ++c) {
        // Starts from the bold heading and grows with the sampled cells, stopping early once the
        // cap is reached since further rows could not change the result.
        double w = header.horizontalAdvance(m_records.field(c).name);
        for (int r = 0; r < std::min(rows, kSampleRows) && w < widest; ++r)
            w = std::max(w, bodyWidth(cellText(r, c)));
        m_widths[std::size_t(c)] = std::clamp(w, narrowest, widest) + 2 * kPad;
    }
    m_bands.clear();
    Band band;
    double used = 0;
    for (int c = 0; c < columns; ++c) {
        const double w = m_widths[std::size_t(c)];
        // Columns are taken in order until the next would pass the edge. With columns of 160
        // points on a width of 786, four use 640 and the fifth would reach 800, so it opens a new
        // band. The columnCount test prevents an empty band.
        if (band.columnCount > 0 && used + w > area.width()) {
            m_bands.push_back(band);
            band = Band{c, 0};
            used = 0;
        }
        ++band.columnCount;
        used += w;
    }
    // Pushed even when there are no columns, so m_bands has at least one entry; paintPage()
    // divides by its size.
    m_bands.push_back(band);

    const double tableHeight = area.height() - kTitleHeight - kRowHeight - kFooterHeight;
    // On the default page, 539 - 24 - 12.5 - 16 leaves 486.5 points, which hold 38 rows of 12.5.
    // At least one row is kept so that the division below stays valid.
    m_rowsPerPage = std::max(1, int(std::floor(tableHeight / kRowHeight)));
    // Rounds up: 100 rows at 38 a page give 137 / 38 = 3 pages. No rows still give one page with
    // title and headings.
    m_rowPages = std::max(1, (rows + m_rowsPerPage - 1) / m_rowsPerPage);
}

int Report::pageCount() const {
    return m_rowPages * int(m_bands.size());
}

// The page must lie in 0 to pageCount() - 1; it is not checked here, so callers keep to that
// range.
void Report::paintPage(QPainter& p, int page) const {
    const QRectF area = m_pageLayout.paintRect(QPageLayout::Point);
    const double width = area.width();
    const int bandCount = int(m_bands.size());
    // Pages go row block by row block; within a block, one page per band of columns.
    const Band& band = m_bands[std::size_t(page % bandCount)];
    // With two bands and 38 rows a page, page 3 is block 1, band 1: the second band of columns for
    // rows 38 to 75.
    const int firstRow = (page / bandCount) * m_rowsPerPage;
    const int lastRow = std::min(m_records.isOpen() ? m_records.rowCount() : 0, firstRow + m_rowsPerPage);

    p.save();
    p.setPen(Qt::black);
    p.setFont(sized(kTitleSize, true));
    p.drawText(QRectF(0, 0, width, kTitleHeight - 6), Qt::AlignLeft | Qt::AlignVCenter, m_title);

    const QFont headerFont = sized(kBodySize, true);
    const QFontMetricsF headerMetrics(headerFont);
    const QFontMetricsF bodyMetrics(m_font);
    double y = kTitleHeight;
    double x = 0;
    p.fillRect(QRectF(0, y, width, kRowHeight), QColor(225, 225, 225));
    p.setFont(headerFont);
    for (int c = band.firstColumn; c < band.firstColumn + band.columnCount; ++c) {
        const double w = m_widths[std::size_t(c)];
        const QRectF cell(x + kPad, y, w - 2 * kPad, kRowHeight);
        p.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter,
                   headerMetrics.elidedText(m_records.field(c).name, Qt::ElideRight, cell.width()));
        x += w;
    }
    y += kRowHeight;
    p.setFont(m_font);
    const QPen grid(QColor(190, 190, 190), 0.3);
    // Plain text runs drawn at their baseline: far cheaper than laying out each cell in a rectangle.
    const double baseline = (kRowHeight + bodyMetrics.ascent() - bodyMetrics.descent()) / 2;
    for (int r = firstRow; r < lastRow; ++r) {
        x = 0;
        for (int c = band.firstColumn; c < band.firstColumn + band.columnCount; ++c) {
            const double w = m_widths[std::size_t(c)];
            QString text = cellText(r, c);
            if (!text.isEmpty()) {
                const double room = w - 2 * kPad;
                double advance = bodyWidth(text);
                // The ellipsis lies outside the Latin-1 table, so the shortened text is measured
                // by the font metrics. The new advance is needed to align numbers on the right.
                if (advance > room) {
                    text = bodyMetrics.elidedText(text, Qt::ElideRight, room);
                    advance = bodyWidth(text);
                }
                const bool number = db::isNumericType(m_records.field(c).type());
                // Drawing at a point has no alignment of its own, so a number's start is found by
                // stepping back from the right edge by its width.
                p.drawText(QPointF(number ? x + w - kPad - advance : x + kPad, y + baseline), text);
            }
            x += w;
        }
        y += kRowHeight;
        // Text is drawn with the pen too, so black has to be restored after the grey line.
        p.setPen(grid);
        p.drawLine(QPointF(0, y), QPointF(x, y));
        p.setPen(Qt::black);
    }
    p.drawText(QRectF(0, area.height() - kFooterHeight, width, kFooterHeight),
               Qt::AlignRight | Qt::AlignBottom,
               QStringLiteral("Página %1 de %2").arg(page + 1).arg(pageCount()));
    p.restore();
}

void Report::print(QPagedPaintDevice& device) const {
    // Set before the painter begins, because the first page is opened with the layout in force at
    // that moment.
    device.setPageLayout(m_pageLayout);
    QPainter p;
    if (!p.begin(&device))
        throw std::runtime_error("the report's output could not be opened");
    // Turns points into device units: at 1200 dots per inch the factor is 16.67, and a row of 12.5
    // points takes about 208 units.
    const double scale = double(device.logicalDpiX()) / 72.0;
    for (int page = 0; page < pageCount(); ++page) {
        // begin() has already opened the first page, so a new one is asked for from the second on.
        if (page > 0 && !device.newPage())
            throw std::runtime_error("the report's output took no further page");
        // Saved and restored around the page so that the scale does not multiply from one page to
        // the next.
        p.save();
        p.scale(scale, scale);
        paintPage(p, page);
        p.restore();
    }
    // Ending the painter completes the output, so a failure here counts as a failed print.
    if (!p.end())
        throw std::runtime_error("the report's output could not be completed");
}

// The image covers the whole sheet, margins included: A4 landscape at scale 1.5 is 1263 by 893
// pixels. A page number out of range gives a blank white sheet.
QImage Report::renderPage(int page, double scale) const {
    const QSizeF size = pageSizePoints() * scale;
    QImage image(std::max(1, int(std::lround(size.width()))), std::max(1, int(std::lround(size.height()))),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    if (page < 0 || page >= pageCount())
        return image;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(scale, scale);
    const QRectF area = m_pageLayout.paintRect(QPageLayout::Point);
    // The image starts at the corner of the sheet while paintPage() counts from the printable
    // area. As the scale is already set, the shift is in points: a margin of 28 becomes 42 pixels
    // at 1.5.
    p.translate(area.topLeft());
    paintPage(p, page);
    return image;
}

} // namespace framework
