#pragma once

#include <QString>
#include <functional>

class QTabWidget;

namespace db {
class RecordSet;
}

namespace editor {

// Fills the editor's pages with a plain bound control for every stored column of the record that no
// hand-built control shows yet, so every setting can be read, changed and focused.
struct CataloguePages {
    // Columns of another record set of the row (the observation) are bound to the set `otherSet` names.
    static void build(QTabWidget* pageControl, db::RecordSet& table,
                      const std::function<db::RecordSet*(const QString&)>& otherSet = {});
};

} // namespace editor
