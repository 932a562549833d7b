/*
 * Supplies the shared steps for building an editor tab: finding a page's layout, making and naming
 * catalogue controls, laying them out in lines, and picking a lookup's settings from a table. The
 * functions keep no state between calls apart from one compiled pattern. Tab builders call them
 * while a page is put together. The last function works on property grid rows instead, deriving
 * number limits from the column types stored in the parameter catalogue.
 */
#include "TabParts.h"

#include "CataloguePages.h"
#include "EditorTabs.h"

#include "framework/DetailGrid.h"
#include "parametros/ParametrosCatalog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace editor::tabparts {

// The cast is unchecked, so the "_Content" panel must already carry a QVBoxLayout when a tab is
// built.
QVBoxLayout* pageLayout(QTabWidget* pageControl, const char* page) {
    return static_cast<QVBoxLayout*>(
        EditorTabs::page(pageControl, QString::fromLatin1(page) + QStringLiteral("_Content"))->layout());
}

QWidget* plain(db::RecordSet& table, const char* column, const char* objectName) {
    QWidget* w = CataloguePages::make(QString::fromLatin1(column), table).control;
    w->setObjectName(objectName ? QString::fromLatin1(objectName)
                                : QStringLiteral("DB_") + QString::fromLatin1(column));
    return w;
}

QHBoxLayout* line(const QString& caption, std::initializer_list<QWidget*> widgets) {
    auto* h = new QHBoxLayout;
    h->setSpacing(8);
    if (!caption.isEmpty())
        h->addWidget(new QLabel(caption));
    for (QWidget* w : widgets)
        h->addWidget(w);
    h->addStretch(1);
    return h;
}

QToolButton* textButton(const char* name, const QString& caption, const QString& hint) {
    auto* b = new QToolButton;
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setToolTip(hint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumWidth(80);
    framework::markWrites(b);
    return b;
}

const framework::CodeLookupSettings& lookupNamed(std::span<const framework::CodeLookupSettings> lookups,
                                                 const char* name) {
    for (const framework::CodeLookupSettings& s : lookups)
        if (s.name == QLatin1String(name))
            return s;
    // There is no fallback: the caller must pass a name that is in the table, spelled exactly,
    // case included.
    Q_UNREACHABLE();
}

void limitToColumns(std::vector<framework::PropertyRowDefinition>& rows) {
    static const QRegularExpression numberType(QStringLiteral(R"(^NUMBER\((\d+)(?:,(\d+))?\)$)"));
    for (framework::PropertyRowDefinition& row : rows) {
        if (row.editor != framework::PropertyEditor::Number &&
            row.editor != framework::PropertyEditor::Integer)
            continue;
        const auto* column = parametros::ParametrosCatalog::instance().findStored(row.column);
        // A row whose column is not in the catalogue, or whose type has no precision (a bare
        // NUMBER), gives no match and keeps its limits as they are.
        const QRegularExpressionMatch m =
            column ? numberType.match(column->oracleType.toUpper().remove(QLatin1Char(' ')))
                   : QRegularExpressionMatch();
        if (!m.hasMatch())
            continue;
        const int scale = m.captured(2).toInt();
        // NUMBER(5,2) gives 10^3 - 10^-2 = 999.99. NUMBER(3) has no second capture, which toInt()
        // reads as scale 0, so it gives 10^3 - 1 = 999.
        const double largest = std::pow(10.0, m.captured(1).toInt() - scale) - std::pow(10.0, -scale);
        if (!row.maximum)
            row.maximum = largest;
        if (!row.minimum)
            row.minimum = -largest;
    }
}

} // namespace editor::tabparts
