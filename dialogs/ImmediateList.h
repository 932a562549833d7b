#pragma once

#include "db/RecordSetModel.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QToolButton;
class QWidget;
class TCF_DetailGridXE;

namespace framework {
class DBGrid;
}

// Pieces shared by the sub-dialogs that keep a list written row by row at once: the grid with its
// side panel of buttons, the base toolbar reduced to "&Sair", and the writes themselves.
namespace dialogs {

struct ImmediateListLayout {
    framework::DBGrid* grid = nullptr;
    QToolButton* add = nullptr;
    QToolButton* remove = nullptr;
};

// What a list screen writes and shows: the table its rows go to, their key, the joined columns that
// are never written, the grid's columns (the first one `firstWidth` wide) and the side buttons.
struct ImmediateListSettings {
    QString updateTable;
    QString key;
    QStringList joined;
    QList<db::RecordSetModel::Column> columns;
    int firstWidth = 80;
    QString addName, addHint, removeName, removeHint;
    int width = 520, height = 360;
};

// Sets the list up to write each change at once (`afterInsert` numbers a new row), builds the grid and
// buttons (their clicks run `add` and `remove`, guarded), leaves only "&Sair" and sizes the screen.
ImmediateListLayout setUpImmediateList(TCF_DetailGridXE& screen, db::RecordSet& list,
                                       const ImmediateListSettings& settings,
                                       std::function<void(db::RecordSet&)> afterInsert,
                                       std::function<void()> add, std::function<void()> remove);

// Fills the screen's client area: the read-only grid over `list` and, beside it, the add and remove
// buttons (marked as writing, so read-only mode locks them).
ImmediateListLayout buildImmediateList(TCF_DetailGridXE& screen, db::RecordSet& list,
                                       const QList<db::RecordSetModel::Column>& columns,
                                       const QString& addName, const QString& addHint,
                                       const QString& removeName, const QString& removeHint);

// "&Novo" and "&Grava" (buttons, menu entries and their keys) have nothing to store on these screens.
void keepOnlyClose(TCF_DetailGridXE& screen);

// Posts the row being inserted; the record set writes it at once. When the database refuses it the
// row is dropped, so the list shows only stored rows and no later write sends it again; the error
// propagates.
void postNow(db::RecordSet& list);

// Deletes the current row at once (nothing when the list is empty); refused, the row reappears.
void removeNow(db::RecordSet& list);

} // namespace dialogs
