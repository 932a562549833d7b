/*
 * Builds and wires the screens whose list writes each row as soon as it is posted or removed.
 * setUpImmediateList() prepares the record set, lays out the grid and side buttons, connects the
 * clicks and strips the toolbar. The add and remove actions come from the caller, and postNow()
 * and removeNow() do the writes, dropping the pending change when one fails.
 */
#include "ImmediateList.h"

#include "db/RecordStore.h"
#include "framework/Abort.h"
#include "framework/DBGrid.h"
#include "framework/DetailGrid.h"

#include <QAction>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace dialogs {

namespace {

QToolButton* sideButton(QWidget* parent, const QString& name, const QString& caption, const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolTip(hint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setFixedWidth(70);
    // Both side buttons change data, so they are marked here once instead of by each screen.
    framework::markWrites(b);
    return b;
}

} // namespace

ImmediateListLayout buildImmediateList(TCF_DetailGridXE& screen, db::RecordSet& list,
                                       const QList<db::RecordSetModel::Column>& columns,
                                       const QString& addName, const QString& addHint,
                                       const QString& removeName, const QString& removeHint) {
    ImmediateListLayout out;
    auto* row = new QHBoxLayout(screen.ClientArea);
    row->setContentsMargins(6, 6, 6, 6);
    out.grid = new framework::DBGrid(list, columns, screen.ClientArea);
    out.grid->setObjectName(QStringLiteral("DBGrid1"));
    // Only the grid has a stretch factor, so it takes the extra width when the screen grows.
    row->addWidget(out.grid, 1);

    auto* panel = new QWidget(screen.ClientArea);
    panel->setObjectName(QStringLiteral("Panel_Botoes"));
    auto* buttons = new QVBoxLayout(panel);
    buttons->setContentsMargins(0, 0, 0, 0);
    out.add = sideButton(panel, addName, QStringLiteral("Incluir"), addHint);
    out.remove = sideButton(panel, removeName, QStringLiteral("Excluir"), removeHint);
    buttons->addWidget(out.add);
    buttons->addWidget(out.remove);
    buttons->addStretch(1);
    row->addWidget(panel);
    return out;
}

ImmediateListLayout setUpImmediateList(TCF_DetailGridXE& screen, db::RecordSet& list,
                                       const ImmediateListSettings& settings,
                                       std::function<void(db::RecordSet&)> afterInsert,
                                       std::function<void()> add, std::function<void()> remove) {
    list.setUpdateTable(settings.updateTable);
    // Must stay off: postNow() and removeNow() never call applyUpdates(), so cached changes would
    // remain unwritten.
    list.setCachedUpdates(false);
    // The flags are set on opening because SetFlagKey() walks the fields the set has at that
    // moment. Key and joined names are captured by copy, since `settings` is only a reference and
    // may be gone by then. SetFlagKey() leaves the other fields their update flags, hence the
    // separate clearing of the joined ones.
    list.afterOpen = [key = settings.key, joined = settings.joined](db::RecordSet& rs) {
        db::SetFlagKey(rs, {key});
        // The joined columns belong to their own register.
        db::SetFlagField(rs, joined, {});
    };
    list.afterInsert = std::move(afterInsert);
    ImmediateListLayout out = buildImmediateList(screen, list, settings.columns, settings.addName,
                                                 settings.addHint, settings.removeName, settings.removeHint);
    out.grid->setColumnWidth(0, settings.firstWidth);
    // With the screen as context object the connection ends with it, so the captured reference
    // cannot be used after the screen is destroyed.
    QObject::connect(out.add, &QToolButton::clicked, &screen,
                     [&screen, add = std::move(add)] { framework::guarded(&screen, add); });
    QObject::connect(out.remove, &QToolButton::clicked, &screen,
                     [&screen, remove = std::move(remove)] { framework::guarded(&screen, remove); });
    keepOnlyClose(screen);
    screen.FirstTabField = out.grid;
    screen.setFormSize(settings.width, settings.height);
    return out;
}

void keepOnlyClose(TCF_DetailGridXE& screen) {
    for (QToolButton* b : {screen.B_Novo, screen.B_Grava}) {
        b->hide();
        // Disabled as well as hidden, so showing one again would not by itself make it work.
        b->setEnabled(false);
    }
    for (QAction* a : {screen.Novo1, screen.Grava1}) {
        a->setVisible(false);
        a->setEnabled(false);
    }
}

void postNow(db::RecordSet& list) {
    try {
        list.post();
    } catch (...) {
        list.cancelUpdates();
        throw;
    }
}

void removeNow(db::RecordSet& list) {
    // A closed list is treated like an empty one, so a click then does nothing instead of raising
    // an error.
    if (!list.isOpen() || list.isEmpty())
        return;
    try {
        list.remove();
    } catch (...) {
        list.cancelUpdates();
        throw;
    }
}

} // namespace dialogs
