/*
 * Runs a modal entry screen over a record set that the caller supplies: the entry operations set
 * the table, read the user's restrictions, start the insert or edit and show the screen. Saving
 * first completes the exit step of the focused control, so text just typed is checked and
 * included, and closing asks about changes still pending. A user without update rights gets the
 * same screen locked: the lock is armed before showing, applied when the window becomes active,
 * and undone from a saved list at the next insert or edit. Buttons, menu entries and window events
 * run inside guarded, so a step that throws stops there.
 */
#include "DetailGrid.h"

#include "Abort.h"
#include "EntryGrid.h"
#include "FieldExit.h"

#include "db/DatabaseError.h"
#include "db/RecordStore.h"
#include "host/MessageService.h"
#include "host/SharedRoutines.h"

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSet>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>

namespace framework {

// The mark is read when the screen is locked. A control marked after that is not locked until
// adoptLateControls is called for it.
void markWrites(QObject* controlOrAction, bool writes) {
    controlOrAction->setProperty(kWritesProperty, writes);
}

namespace {

// An object that was never marked has no such property; the invalid value reads as false.
bool writes(const QObject* o) {
    return o->property(kWritesProperty).toBool();
}

// Keeps a grid from changing anything: no editors, no check-box toggles by click or space bar.
class ReadOnlyGrid final : public QObject {
public:
    // Owned by the view, with a fixed object name by which undoReadOnlyMode finds and deletes it.
    // Two filters are needed because keys arrive at the view and mouse events at its viewport.
    explicit ReadOnlyGrid(QAbstractItemView* view) : QObject(view), m_view(view) {
        setObjectName(QStringLiteral("__readOnlyGrid"));
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
    }
    // No removal of the filters here: Qt drops a destroyed filter by itself, and when the view is being
    // destroyed its viewport may already be gone.

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only release and double click are swallowed. The press still reaches the view, so rows
        // can be selected while a check box, which toggles on release, stays as it is.
        if (watched == m_view->viewport())
            return event->type() == QEvent::MouseButtonRelease ||
                   event->type() == QEvent::MouseButtonDblClick;
        if (watched == m_view && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            return key == Qt::Key_Space || key == Qt::Key_Select;
        }
        return false;
    }

private:
    QPointer<QAbstractItemView> m_view;
};

// Starts at the parent, so a view by itself does not count, only something placed in one such as a
// cell editor. Null gives false.
bool insideItemView(const QWidget* w) {
    for (auto* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p))
            return true;
    return false;
}

} // namespace

} // namespace framework

using framework::guarded;

TCF_DetailGridXE::TCF_DetailGridXE(QWidget* parent) : TCF_Global_FormXE(parent) {
    setObjectName(QStringLiteral("CF_DetailGridXE"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    B_Novo = addToolButton(QStringLiteral("B_Novo"), QStringLiteral("&Novo"),
                           QStringLiteral("Gravar e inserir um registro"));
    B_Grava = addToolButton(QStringLiteral("B_Grava"), QStringLiteral("&Grava"),
                            QStringLiteral("Gravar e fechar a tela"));
    B_Sair =
        addToolButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    connect(B_Novo, &QToolButton::clicked, this, [this] { guarded(this, [this] { B_NovoClick(); }); });
    connect(B_Grava, &QToolButton::clicked, this, [this] { guarded(this, [this] { B_GravaClick(); }); });
    connect(B_Sair, &QToolButton::clicked, this, [this] { guarded(this, [this] { B_SairClick(); }); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Each menu entry is also added to the window, and its click runs through guarded. The
    // matching toolbar buttons do the real work, so button, menu and shortcut follow one path.
    const auto entry = [this](const QString& name, const QString& caption, const QKeySequence& key,
                              void (TCF_DetailGridXE::*click)()) {
        auto* a = PopupMenu1->addAction(caption);
        a->setObjectName(name);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a); // the shortcut works anywhere in the screen
        connect(a, &QAction::triggered, this,
                [this, click] { guarded(this, [this, click] { (this->*click)(); }); });
        return a;
    };
    Novo1 = entry(QStringLiteral("Novo1"), QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert),
                  &TCF_DetailGridXE::Novo1Click);
    Grava1 = entry(QStringLiteral("Grava1"), QStringLiteral("&Grava"), QKeySequence(Qt::CTRL | Qt::Key_S),
                   &TCF_DetailGridXE::Grava1Click);
    Sair1 = entry(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::CTRL | Qt::Key_F4),
                  &TCF_DetailGridXE::Sair1Click);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(mapToGlobal(at)); });
}

TCF_DetailGridXE::~TCF_DetailGridXE() = default;

// ---- entry operations

void TCF_DetailGridXE::readRestrictions() {
    // Needs MainTable to be set already, since table() throws without it; that is why the entry
    // operations assign it first.
    const auto r = framework::readRestrictions(table().connection());
    NO_Insert = r.noInsert;
    NO_Update = r.noUpdate;
    NO_Delete = r.noDelete;
}

void TCF_DetailGridXE::NovoRegistro(db::RecordSet& MTable) {
    MainTable = &MTable;
    readRestrictions();
    if (NO_Insert)
        return; // the user may not create records
    // An earlier edit without update rights may have left the screen locked; the lock is removed
    // before the new record is started.
    undoReadOnlyMode();
    Novo();
    // Runs however the modal loop ends, by return or by exception, so the caller does not get the
    // table back in the middle of an insert. It is set after Novo, so an insert that fails leaves
    // nothing to cancel.
    const auto cleanup = qScopeGuard([this] { cancelIfEditing(); });
    showModal();
}

void TCF_DetailGridXE::AlteraRegistro(db::RecordSet& MTable) {
    MainTable = &MTable;
    readRestrictions();
    // A previous read-only use is undone whole, so re-arming it saves the real states.
    undoReadOnlyMode();
    // This only arms the lock; FormActivate applies it once the window is active. It must follow
    // undoReadOnlyMode, which clears the flag.
    SaveObjectsNow = NO_Update;
    Altera();
    const auto cleanup = qScopeGuard([this] { cancelIfEditing(); });
    showModal();
}

void TCF_DetailGridXE::ExcluiRegistro(db::RecordSet& MTable, bool Pergunta, int Retorno) {
    MainTable = &MTable;
    readRestrictions();
    if (NO_Delete)
        return; // the user may not delete records
    // With Pergunta the user's answer replaces Retorno. Without it the caller's Retorno decides,
    // and a value other than Yes deletes nothing.
    if (Pergunta)
        Retorno =
            int(host::showMessage(host::MessageKind::Confirmation, QString(),
                                  QStringLiteral("Deseja excluir registro?"), host::MessageButtons::YesNo));
    if (Retorno != int(host::MessageAnswer::Yes))
        return;
    db::deleteCurrentRecord(MTable);
}

void TCF_DetailGridXE::ConsultaRegistro(db::RecordSet& MTable) {
    MainTable = &MTable;
    // Viewing disables only the save and insert commands and starts no edit. Their present states
    // are kept and put back, so a button that was already disabled is not enabled by accident
    // afterwards.
    const bool grava = B_Grava->isEnabled(), novo = B_Novo->isEnabled();
    const bool grava1 = Grava1->isEnabled(), novo1 = Novo1->isEnabled();
    B_Grava->setEnabled(false);
    B_Novo->setEnabled(false);
    Grava1->setEnabled(false);
    Novo1->setEnabled(false);
    const auto restore = qScopeGuard([&] {
        B_Grava->setEnabled(grava);
        B_Novo->setEnabled(novo);
        Grava1->setEnabled(grava1);
        Novo1->setEnabled(novo1);
    });
    showModal();
}

int TCF_DetailGridXE::showModal() {
    return exec();
}

// Allows for a missing table and for a row already posted, so the clean-up can run after any
// outcome.
void TCF_DetailGridXE::cancelIfEditing() {
    if (MainTable && MainTable->isEditing())
        MainTable->cancel();
}

// ---- record actions

db::RecordSet& TCF_DetailGridXE::table() const {
    if (!MainTable)
        throw db::DatabaseError(QStringLiteral("A tela não tem um conjunto de registros."));
    return *MainTable;
}

void TCF_DetailGridXE::Novo() {
    table().insert();
}

void TCF_DetailGridXE::Altera() {
    table().edit();
}

void TCF_DetailGridXE::Grava() {
    db::storeRecord(table());
}

// The row being edited is cancelled first; cancelUpdates then follows whether or not there was
// one.
void TCF_DetailGridXE::Cancela() {
    if (table().isEditing())
        table().cancel();
    table().cancelUpdates();
}

// A toolbar click, a shortcut or a close need not move the focus, so the exit step of the field
// being typed in might not have run. It is run here by hand, and what it throws reaches the
// caller, which then does not go on to save.
void TCF_DetailGridXE::ExecutaOnExit() {
    QWidget* focused = focusWidget();
    if (!focused || focused->window() != this)
        return;
    // The focus may sit in an inner part of a compound control; the exit step belongs to the control.
    QWidget* control = framework::controlWithExitStep(focused);
    if (!control)
        return;
    // The step is suspended while the focus is cleared, so that losing the focus does not run it
    // as well as the call below. The focus returns on success and on refusal alike, and before the
    // suspension ends, since locals are destroyed in reverse order.
    QPointer<QWidget> guard = control;
    framework::ExitStepSuspended suspended(control);
    const auto refocus = qScopeGuard([guard] {
        if (guard && framework::canFocus(guard))
            guard->setFocus(Qt::OtherFocusReason);
    });
    focused->clearFocus();
    framework::runExitStep(control);
}

// Sorts by one column by rewriting the end of the statement. From "SELECT * FROM T", a click on
// NOME adds the WHERE marker, the ORDER BY marker and ORDER BY "NOME"; a later click on DATA cuts
// from the ORDER BY marker on and adds the marker and ORDER BY "DATA".
void TCF_DetailGridXE::CliqueTitulo(db::RecordSet& query, const QString& fieldName) {
    framework::WaitCursor wait;
    const QString orderMarker = QStringLiteral("/* Clausula ORDER BY */");
    QStringList& sql = query.sql();
    qsizetype last = -1;
    for (qsizetype i = 0; i < sql.size(); ++i)
        if (sql[i].contains(orderMarker))
            last = i;
    // Everything from the last marker to the end is dropped, so text that must survive a sort
    // belongs before it.
    if (last >= 0)
        sql.erase(sql.begin() + last, sql.end());
    else
        sql.append(QStringLiteral("/* Clausula WHERE */"));
    // A quote inside a quoted SQL name is written twice: A"B becomes "A""B".
    QString quoted = fieldName;
    quoted.replace(u'"', QStringLiteral("\"\""));
    sql << orderMarker << QStringLiteral("ORDER BY \"") + quoted + u'"';
    query.close();
    query.open();
}

void TCF_DetailGridXE::enableTitleSort(QTableView* grid) {
    grid->horizontalHeader()->setSectionsClickable(true);
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, grid](int section) {
        guarded(this, [&] {
            // The model is looked up at each click, so one set later is honoured; a grid whose
            // model is not a RecordSetModel ignores the click.
            if (auto* model = qobject_cast<db::RecordSetModel*>(grid->model()))
                CliqueTitulo(model->recordSet(), model->fieldAt(section));
        });
    });
}

// ---- screen steps

void TCF_DetailGridXE::B_NovoClick() {
    // Tested again here because the button itself is not disabled by this restriction. The order
    // after it matters: if the exit step or the save throws, no new record is started and the
    // current one stays on screen.
    if (NO_Insert)
        return;
    ExecutaOnExit();
    Grava();
    Novo();
    if (!m_showStepSuspended)
        FormShowSteps();
}

// The window closes only after the save has succeeded; a throw skips close(). Closing still passes
// through FormClose.
void TCF_DetailGridXE::B_GravaClick() {
    ExecutaOnExit();
    Grava();
    close();
}

void TCF_DetailGridXE::B_SairClick() {
    close();
}

// Goes through click(), which does nothing on a disabled button, so locking the button also stops
// this entry.
void TCF_DetailGridXE::Novo1Click() {
    B_Novo->click();
}

void TCF_DetailGridXE::Grava1Click() {
    B_Grava->click();
}

void TCF_DetailGridXE::Sair1Click() {
    B_Sair->click();
}

void TCF_DetailGridXE::FormShowSteps() {
    if (FirstTabField && framework::canFocus(FirstTabField))
        FirstTabField->setFocus(Qt::OtherFocusReason);
}

void TCF_DetailGridXE::saveOnClose() {
    Grava();
}

void TCF_DetailGridXE::discardOnClose() {
    Cancela();
}

// Adds a test for changes that the main table does not show. It is called at closing time, so what
// it captures must live as long as the screen, and it must not be empty.
void TCF_DetailGridXE::addPendingChangeTest(std::function<bool()> test) {
    m_pendingChangeTests.push_back(std::move(test));
}

// Needs MainTable, which FormClose has checked by then. The added tests run only when the table
// itself reports no change, and the first true ends the search.
bool TCF_DetailGridXE::hasPendingChanges() const {
    if (MainTable->hasPendingUpdates() || host::RegistroAlterado(MainTable))
        return true;
    for (const auto& test : m_pendingChangeTests)
        if (test())
            return true;
    return false;
}

// Decides whether the window may close. With no table or no right to update it closes without a
// question; otherwise a question comes only when updates are cached and something is pending.
bool TCF_DetailGridXE::FormClose() {
    if (!MainTable || NO_Update)
        return true;
    // Done before looking for changes, so that text still in the focused field counts as one. If
    // the field refuses, the exception ends the close.
    if (MainTable->isEditing())
        ExecutaOnExit();
    if (!MainTable->cachedUpdates() || !hasPendingChanges())
        return true;
    switch (host::showMessage(host::MessageKind::Confirmation, QString(),
                              QStringLiteral("Dados alterados. Deseja gravar o registro?"),
                              host::MessageButtons::YesNoCancel)) {
    case host::MessageAnswer::Yes:
        saveOnClose();
        return true;
    case host::MessageAnswer::No:
        discardOnClose();
        return true;
    // Cancel, or any answer other than Yes or No, keeps the window open with the data untouched.
    default:
        return false;
    }
}

bool TCF_DetailGridXE::FormKeyPress(QKeyEvent* event, QWidget* focused) {
    Q_UNUSED(event);
    // Classic grids move to their next column but still report false, unlike ordinary fields,
    // which move the focus on and report true.
    if (framework::isClassicGrid(focused)) {
        moveToNextColumn(focused);
        return false;
    }
    // Modern grids, their cell editors and multi-line boxes handle Enter themselves.
    if (qobject_cast<QAbstractItemView*>(focused) || framework::insideItemView(focused) ||
        qobject_cast<QPlainTextEdit*>(focused) || qobject_cast<QTextEdit*>(focused))
        return false;
    moveToNextField();
    return true;
}

void TCF_DetailGridXE::showEvent(QShowEvent* event) {
    TCF_Global_FormXE::showEvent(event);
    if (!m_showStepSuspended)
        guarded(this, [this] { FormShowSteps(); });
}

void TCF_DetailGridXE::closeEvent(QCloseEvent* event) {
    // Starts as false, so when FormClose throws, for instance because the save failed, the window
    // stays open and the typing is not lost.
    bool close = false;
    guarded(this, [&] { close = FormClose(); });
    if (!close) {
        event->ignore();
        return;
    }
    TCF_Global_FormXE::closeEvent(event);
}

void TCF_DetailGridXE::changeEvent(QEvent* event) {
    TCF_Global_FormXE::changeEvent(event);
    // ActivationChange comes both on gaining and on losing activation; only the gain counts here.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        guarded(this, [this] { FormActivate(); });
}

// ---- read-only mode

void TCF_DetailGridXE::FormActivate() {
    // Works once for each arming: the flag is cleared below, so later activations do not lock
    // again.
    if (!SaveObjectsNow)
        return;
    raise();
    enterReadOnlyMode();
    SaveObjectsNow = false;
}

void TCF_DetailGridXE::enterReadOnlyMode() {
    // A second pass would save the already disabled states as if they were the originals.
    if (m_readOnly)
        return;
    m_readOnly = true;
    SavedObjects.clear();
    // The show step is suspended while the screen is read-only.
    m_showStepSuspended = true;
    // An entry for the screen itself rather than a control; undoReadOnlyMode recognises its kind
    // and ends the suspension.
    SavedObjects.push_back({this, QStringLiteral("ShowStep"), true, false, {}});

    // Holds one saved entry per object: a toolbar button that is also marked as writing is met
    // twice below but saved once. B_Sair and Sair1 are left out so that the user can still leave.
    QSet<QObject*> seen;
    for (auto* b : ToolBar1->findChildren<QToolButton*>())
        if (b != B_Sair)
            lockForReading(b, QStringLiteral("ToolButton"), seen);
    for (auto* a : PopupMenu1->actions())
        if (a != Sair1 && !a->isSeparator())
            lockForReading(a, QStringLiteral("MenuItem"), seen);
    lockWritingControls(this, seen);
}

// The state is saved before the object is disabled. The kind is only a label here, because undoing
// tells actions from widgets by their type.
void TCF_DetailGridXE::lockForReading(QObject* o, const QString& kind, QSet<QObject*>& seen) {
    if (seen.contains(o))
        return;
    seen.insert(o);
    if (auto* w = qobject_cast<QWidget*>(o)) {
        SavedObjects.push_back({o, kind, w->isEnabled(), false, {}});
        w->setEnabled(false);
    } else if (auto* a = qobject_cast<QAction*>(o)) {
        SavedObjects.push_back({o, kind, a->isEnabled(), false, {}});
        a->setEnabled(false);
    }
}

void TCF_DetailGridXE::lockWritingControls(QWidget* root, QSet<QObject*>& seen) {
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    // findChildren does not return the root itself, so a late control passed as root is added by
    // hand.
    if (root != this)
        widgets.prepend(root);
    for (auto* w : std::as_const(widgets))
        if (framework::writes(w) && w != B_Sair)
            lockForReading(w, QStringLiteral("Writes"), seen);
    for (auto* a : root->findChildren<QAction*>())
        if (framework::writes(a) && a != Sair1)
            lockForReading(a, QStringLiteral("WritesAction"), seen);
    for (auto* view : root->findChildren<QAbstractItemView*>()) {
        // The lists a drop-down pops up (their own window) are not grids of the screen.
        if ((!qobject_cast<QTableView*>(view) && !qobject_cast<QTreeView*>(view)) || view->window() != this)
            continue;
        if (seen.contains(view))
            continue;
        seen.insert(view);
        // The grid stays enabled so that it still scrolls and selects; what is taken away is its
        // edit triggers, saved here for the undo, and its toggles, stopped by the filter.
        SavedObjects.push_back({view, QStringLiteral("Grid"), view->isEnabled(), true, view->editTriggers()});
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        new framework::ReadOnlyGrid(view);
        // Editors kept open in the grid (switches, radio rows) are switched off with it.
        for (auto* editor : view->viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            lockForReading(editor, QStringLiteral("Writes"), seen);
    }
}

void TCF_DetailGridXE::adoptLateControls(QWidget* root) {
    if (!m_readOnly)
        return;
    // Controls made after the screen went read-only are locked as the others were.
    QSet<QObject*> seen;
    // Starting from the objects already saved, the pass skips them, so it may be repeated on a
    // root that holds locked controls without overwriting their real states.
    for (const TSavedObject& saved : std::as_const(SavedObjects))
        seen.insert(saved.SavedObject.data());
    lockWritingControls(root, seen);
}

// Puts back the saved states, last saved first. Objects destroyed in the meantime read as null and
// are skipped, and with an empty list only the flags are reset, so it may be called at any time.
void TCF_DetailGridXE::undoReadOnlyMode() {
    for (auto it = SavedObjects.rbegin(); it != SavedObjects.rend(); ++it) {
        QObject* o = it->SavedObject;
        if (!o)
            continue;
        if (it->SavedClass == QLatin1String("ShowStep")) {
            m_showStepSuspended = false;
        } else if (it->SavedClass == QLatin1String("Grid")) {
            auto* view = static_cast<QAbstractItemView*>(o);
            view->setEditTriggers(it->EditTriggers);
            // Deleting the filter object also ends its filtering, so clicks and the space bar work
            // in the grid again.
            delete view->findChild<QObject*>(QStringLiteral("__readOnlyGrid"), Qt::FindDirectChildrenOnly);
        } else if (auto* a = qobject_cast<QAction*>(o)) {
            a->setEnabled(it->Enabled);
        } else if (auto* w = qobject_cast<QWidget*>(o)) {
            w->setEnabled(it->Enabled);
        }
    }
    SavedObjects.clear();
    m_showStepSuspended = false;
    m_readOnly = false;
    SaveObjectsNow = false;
}
