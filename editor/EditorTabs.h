#pragma once

#include <QString>
#include <QStringList>

class QTabWidget;
class QWidget;

namespace editor {

// The editor's tab structure: the twelve top tabs of PageControl1 and their inner tab controls,
// built from one table so captions and order live in a single place.
struct EditorTabs {
    // Fills PageControl1 with every top tab and inner tab control, all pages empty but for a layout.
    static void build(QTabWidget* pageControl);

    // Captions of the top tabs, in order.
    static QStringList topCaptions();

    // The page with this objectName, or null.
    static QWidget* page(QTabWidget* pageControl, const QString& name);

    // Makes `w` reachable: selects every tab page that holds it, outermost first.
    static void reveal(QWidget* w);
};

} // namespace editor
