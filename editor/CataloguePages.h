#pragma once

#include <QString>
#include <functional>

class QLabel;
class QTabWidget;
class QWidget;

namespace db {
class RecordSet;
}

namespace editor {

// Fills the editor's pages with a plain bound control for every stored column of the record that no
// hand-built control shows yet, so every setting can be read, changed and focused.
struct CataloguePages {
    // The plain control of one stored column as the catalogue describes it (kind, caption, stored
    // values, size), marked as writing unless it only shows; `label` is its caption when the control
    // does not carry it itself. The designed tabs place these where their layout puts them.
    struct Control {
        QWidget* control = nullptr;
        QLabel* label = nullptr;
    };
    static Control make(const QString& column, db::RecordSet& table);

    // Columns of another record set of the row (the observation) are bound to the set `otherSet` names.
    // A page's controls are made when it is first shown or one of its columns is looked for
    // (framework::findBoundControl); `made` runs after each, for the screen's rules on captions.
    static void build(QTabWidget* pageControl, db::RecordSet& table,
                      const std::function<db::RecordSet*(const QString&)>& otherSet = {},
                      std::function<void()> made = {});
};

} // namespace editor
