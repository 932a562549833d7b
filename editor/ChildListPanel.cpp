/*
 * Assembles the editor's child lists from a record set: a grid on the left and a column of buttons
 * on the right, plus helpers that search for a value and store a new row. No signal is connected
 * here, so the tab that builds a panel has to wire its buttons up.
 */
#include "ChildListPanel.h"

#include "db/RecordSet.h"
#include "db/RecordStore.h"
#include "framework/DetailGrid.h"
#include "framework/SearchDialog.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace editor {

namespace {

QToolButton* listButton(const ChildListButton& b, QStyle::StandardPixmap icon) {
    auto* button = new QToolButton;
    button->setObjectName(b.name);
    button->setToolTip(b.hint);
    button->setIcon(button->style()->standardIcon(icon));
    button->setAutoRaise(true);
    framework::markWrites(button);
    return button;
}

} // namespace

ChildListPanel makeChildListPanel(db::RecordSet& rs, QList<db::RecordSetModel::Column> columns,
                                  const QString& gridName, const ChildListButton& add,
                                  const ChildListButton& remove, const ChildListButton& change) {
    ChildListPanel p;
    p.widget = new QWidget;
    p.widget->setObjectName(gridName + QStringLiteral("_Panel"));
    auto* row = new QHBoxLayout(p.widget);
    row->setContentsMargins(0, 0, 0, 0);
    p.grid = new framework::DBGrid(rs, std::move(columns));
    p.grid->setObjectName(gridName);
    row->addWidget(p.grid, 1);
    auto* buttons = new QVBoxLayout;
    p.add = listButton(add, QStyle::SP_FileDialogNewFolder);
    buttons->addWidget(p.add);
    // Without a name for the change button p.change stays null, so callers must test it before
    // connecting.
    if (!change.name.isEmpty()) {
        p.change = listButton(change, QStyle::SP_FileDialogDetailedView);
        buttons->addWidget(p.change);
    }
    p.remove = listButton(remove, QStyle::SP_TrashIcon);
    buttons->addWidget(p.remove);
    buttons->addStretch(1);
    // The buttons get their parent only here, when their layout joins the one installed on
    // p.widget. From then on the widget owns grid and buttons, and whoever receives the panel must
    // give the widget an owner.
    row->addLayout(buttons);
    return p;
}

QVariant searchForList(const QString& sql, int resultField, int defaultField, int defaultOperator) {
    if (!F_PesquisaGlobalXE)
        framework::createSearchDialogs();
    return F_PesquisaGlobalXE->Open(sql, resultField, defaultField, defaultOperator, pgWordSearch);
}

void addRowAtOnce(db::RecordSet& rs, const std::function<void(db::RecordSet&)>& fill) {
    rs.insert();
    try {
        fill(rs);
        rs.post();
        // A list that writes its own posts has nothing left pending here.
        if (rs.hasPendingUpdates())
            db::applyPosted(rs);
    } catch (...) {
        // When fill or post throws, the row is still being edited and is cancelled first. A
        // refused write comes after the post, when only the pending update is left to drop.
        if (rs.isEditing())
            rs.cancel();
        rs.cancelUpdates();
        throw;
    }
}

} // namespace editor
