#pragma once

#include "db/RecordSetModel.h"
#include "framework/DBGrid.h"

#include <QString>
#include <functional>

class QBoxLayout;
class QToolButton;
class QWidget;

namespace editor {

// A child list as the tabs show it: its grid and, at its right, the buttons that change it.
struct ChildListPanel {
    QWidget* widget = nullptr;
    framework::DBGrid* grid = nullptr;
    QToolButton* add = nullptr;
    QToolButton* remove = nullptr;
    QToolButton* change = nullptr; // only for lists edited through a dialog
};

struct ChildListButton {
    QString name;
    QString hint;
};

ChildListPanel makeChildListPanel(db::RecordSet& rs, QList<db::RecordSetModel::Column> columns,
                                  const QString& gridName, const ChildListButton& add,
                                  const ChildListButton& remove, const ChildListButton& change = {});

// The search of a list's add button; null when nothing was picked.
QVariant searchForList(const QString& sql, int resultField, int defaultField, int defaultOperator);

// Inserts a row, lets `fill` set it and stores it at once; a write the database refuses leaves no
// row behind (the error propagates).
void addRowAtOnce(db::RecordSet& rs, const std::function<void(db::RecordSet&)>& fill);

} // namespace editor
