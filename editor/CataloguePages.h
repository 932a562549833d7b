#pragma once

class QTabWidget;

namespace db {
class RecordSet;
}

namespace editor {

// Fills the editor's pages with a plain bound control for every stored column of the record that no
// hand-built control shows yet, so every setting can be read, changed and focused.
struct CataloguePages {
    static void build(QTabWidget* pageControl, db::RecordSet& table);
};

} // namespace editor
