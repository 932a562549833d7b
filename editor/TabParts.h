#pragma once

#include "framework/CodeLookupField.h"
#include "framework/PropertyGrid.h"

#include <span>

class QHBoxLayout;
class QTabWidget;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace db {
class RecordSet;
}

// Small pieces every designed tab builds with.
namespace editor::tabparts {

// The layout of a page's own panel ("<page>_Content").
QVBoxLayout* pageLayout(QTabWidget* pageControl, const char* page);

// The catalogue's plain control of a column, named as the screen names it ("DB_<column>" by default).
QWidget* plain(db::RecordSet& table, const char* column, const char* objectName = nullptr);
template <typename T> T* plainAs(db::RecordSet& table, const char* column, const char* objectName = nullptr) {
    return static_cast<T*>(plain(table, column, objectName));
}

// A line of controls after an optional caption, then spare room.
QHBoxLayout* line(const QString& caption, std::initializer_list<QWidget*> widgets);

// A flat button showing its caption, marked as writing (locked for a reader).
QToolButton* textButton(const char* name, const QString& caption, const QString& hint);

// The lookup of a tab's table by its edit's name.
const framework::CodeLookupSettings& lookupNamed(std::span<const framework::CodeLookupSettings> lookups,
                                                 const char* name);

// Number rows of a property grid take the largest magnitude their columns store (and, for a row with
// no lower limit, its negative) where the row sets no limit of its own.
void limitToColumns(std::vector<framework::PropertyRowDefinition>& rows);

} // namespace editor::tabparts
