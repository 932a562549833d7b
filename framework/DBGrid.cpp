/*
 * Shows a record set as a table and keeps the two in step: moving in the grid moves the record
 * set's current row, and moving the record set moves the grid. Typed text goes from the cell's
 * editor through the field's check into the record's edit buffer, and the row is posted when
 * typing ends or the row is left. The delegate and the grid share the check, mask, button and
 * upper-case settings, which are looked up by field name in capitals. Errors raised inside Qt
 * callbacks are stopped by guarded, whose false result means the step was refused.
 */
#include "DBGrid.h"

#include "Abort.h"
#include "BoundWidgets.h"
#include "db/RecordSet.h"
#include "db/Values.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QTimer>

namespace framework {

namespace {

// Builds, fills and reads the cell editors for a DBGrid, asking the grid for each field's settings
// when an editor opens. A setting changed later therefore reaches the next editor, not one already
// open.
class CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(DBGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        const QString field = m_grid->dataModel()->fieldAt(index.column());
        if (const auto* column = m_grid->dataModel()->columnAt(index.column());
            column && !column->choices.isEmpty()) {
            auto* list = new QComboBox(parent);
            // The caption is what the user sees; the stored value travels as the item's data, and
            // setEditorData and setModelData work with that value alone.
            for (const auto& [caption, stored] : column->choices)
                list->addItem(caption, stored);
            // Choosing ends the cell and posts the row.
            connect(list, &QComboBox::activated, this, [this, list] {
                // Commit must come before close, because closing with SubmitModelCache is what
                // makes the grid post the row. The casts are needed because createEditor is const
                // while the signals are not.
                emit const_cast<CellDelegate*>(this)->commitData(list);
                emit const_cast<CellDelegate*>(this)->closeEditor(list, SubmitModelCache);
            });
            return list;
        }
        // A plain text edit for every other cell: the cell's check decides what is acceptable (a spin
        // box would cap numbers at its own range).
        auto* line = new QLineEdit(parent);
        line->setFrame(false);
        const QString mask = m_grid->cellInputMask(field);
        if (!mask.isEmpty())
            line->setInputMask(mask);
        if (m_grid->isCellUpperCase(field))
            connect(line, &QLineEdit::textEdited, line, [line](const QString& text) {
                // setText puts the cursor at the end, so its place is kept and put back; otherwise
                // a letter inserted in mid-word would throw the cursor to the end. setText does
                // not emit textEdited, so this handler does not call itself.
                const int at = line->cursorPosition();
                line->setText(text.toUpper());
                line->setCursorPosition(at);
            });
        if (m_grid->hasCellButton(field)) {
            QAction* search = line->addAction(line->style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                              QLineEdit::TrailingPosition);
            search->setToolTip(QStringLiteral("Pesquisar (F3)"));
            QPointer<DBGrid> grid = m_grid;
            connect(search, &QAction::triggered, m_grid, [grid, field] {
                if (grid)
                    grid->clickCellButton(field);
            });
        }
        return line;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* list = qobject_cast<QComboBox*>(editor)) {
            const QVariant v = index.data(Qt::EditRole);
            // Index -1 leaves the list with nothing chosen. A null value gets it directly, and a
            // stored value that is not among the choices gets it from findData.
            list->setCurrentIndex(v.isNull() ? -1 : list->findData(v));
            return;
        }
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            // A number is typed plain, without the grouping of its display.
            const QVariant v = index.data(Qt::EditRole);
            const bool number = !v.isNull() && isNumberCell(index);
            line->setText(number ? db::numberToText(v.toDouble()) : index.data(Qt::DisplayRole).toString());
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* list = qobject_cast<QComboBox*>(editor)) {
            guarded(m_grid, [&] { model->setData(index, list->currentData(), Qt::EditRole); });
            return;
        }
        auto* line = qobject_cast<QLineEdit*>(editor);
        // displayText keeps the blanks of a mask, where text() would drop them. With the mask
        // 99/99/9999 and only the day 12 typed, the check still sees both separators in their
        // places.
        const QString text = line ? line->displayText() : QString();
        const QString field = m_grid->dataModel()->fieldAt(index.column());
        // The check runs before any write, so when it throws the record keeps its earlier value.
        // Choice cells return above and do not pass through runCellCheck.
        const bool ok = guarded(m_grid, [&] {
            if (line)
                m_grid->runCellCheck(field, text);
            // A masked cell hands over its text as shown, blanks included, as the check saw it.
            if (line && !line->inputMask().isEmpty())
                // A date cell left blank holds no date (its mask's separators are no value).
                model->setData(index,
                               isDateCell(index) && !text.contains(QRegularExpression(QStringLiteral("\\d")))
                                   ? QVariant()
                                   : QVariant(text));
            else if (line && isNumberCell(index))
                model->setData(index, numberOfText(text), Qt::EditRole);
            else if (line)
                model->setData(index, text.trimmed(), Qt::EditRole);
            else
                QStyledItemDelegate::setModelData(editor, model, index);
        });
        if (!ok) {
            // Refused: the cell opens again with what was typed.
            QPointer<DBGrid> grid = m_grid;
            // Waits for the next turn of the event loop, when the refused editor has finished
            // closing. The new editor is filled from the record, so the typed text has to be put
            // in after edit() or it would be lost.
            QTimer::singleShot(0, grid, [grid, index, text] {
                if (!grid)
                    return;
                grid->setCurrentIndex(index);
                grid->edit(index);
                if (auto* again = qobject_cast<QLineEdit*>(grid->indexWidget(index)))
                    again->setText(text);
            });
        }
    }

protected:
    // A masked cell ends on Enter or Tab even with blanks left, so its check decides (Qt would keep
    // the editor open without a word).
    bool eventFilter(QObject* object, QEvent* event) override {
        // F3 is taken here because the key goes to the open editor, not to the grid. Fields
        // without a button let it pass on.
        auto* line = qobject_cast<QLineEdit*>(object);
        if (line && event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
            const QString field = m_grid->dataModel()->fieldAt(m_grid->currentIndex().column());
            if (m_grid->hasCellButton(field)) {
                m_grid->clickCellButton(field);
                return true;
            }
        }
        if (line && event->type() == QEvent::KeyPress && !line->inputMask().isEmpty() &&
            !line->hasAcceptableInput()) {
            // Only Enter, Tab and Shift+Tab get a hint. With mask 99/99/9999 and "12" typed, Enter
            // gives SubmitModelCache and the cell is committed half filled, while Escape stays
            // NoHint and reaches the base class, which discards the typing.
            const int key = static_cast<QKeyEvent*>(event)->key();
            const auto hint = key == Qt::Key_Tab                              ? EditNextItem
                              : key == Qt::Key_Backtab                        ? EditPreviousItem
                              : key == Qt::Key_Return || key == Qt::Key_Enter ? SubmitModelCache
                                                                              : NoHint;
            if (hint != NoHint) {
                emit commitData(line);
                emit closeEditor(line, hint);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    // A closed record set, or a column whose field is not in it, counts as not being a date; the
    // index -1 must not reach rs.field.
    bool isDateCell(const QModelIndex& index) const {
        const db::RecordSet& rs = m_grid->recordSet();
        const int f = rs.isOpen() ? rs.fieldIndex(m_grid->dataModel()->fieldAt(index.column())) : -1;
        return f >= 0 && rs.field(f).type() == db::FieldType::DateTime;
    }

    bool isNumberCell(const QModelIndex& index) const {
        const db::RecordSet& rs = m_grid->recordSet();
        const int f = rs.isOpen() ? rs.fieldIndex(m_grid->dataModel()->fieldAt(index.column())) : -1;
        return f >= 0 && db::isNumericType(rs.field(f).type());
    }

    DBGrid* m_grid;
};

} // namespace

// The order of the set-up matters: setModel creates the selection model and setItemDelegate
// installs the delegate, and the connections further down attach to exactly those two objects. The
// record set is kept by pointer and must outlive the grid's use of it.
DBGrid::DBGrid(db::RecordSet& rs, QList<db::RecordSetModel::Column> columns, QWidget* parent)
    : QTableView(parent), m_rs(&rs), m_model(new db::RecordSetModel(rs, this)) {
    bool editable = false;
    // Check-box columns do not count, since they change by toggling and need no editor. A grid
    // whose only editable column is a check box therefore gets NoEditTriggers.
    for (const auto& c : columns)
        editable = editable || (c.editable && !c.checkBox);
    m_model->setColumns(std::move(columns));
    setModel(m_model);
    setItemDelegate(new CellDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    m_editTriggers = editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                    QAbstractItemView::AnyKeyPressed
                              : QAbstractItemView::NoEditTriggers;
    setEditTriggers(m_editTriggers);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);

    // Record set to grid. The row comparison ends the exchange with the handler below: once both
    // sides name the same row, neither moves the other again. With no current cell the column is
    // -1, which max raises to 0.
    connect(&rs, &db::RecordSet::currentChanged, this, [this] {
        const int row = m_rs->currentRow();
        if (row >= 0 && row < m_model->rowCount() && currentIndex().row() != row)
            setCurrentIndex(m_model->index(row, std::max(0, currentIndex().column())));
    });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                if (!current.isValid() || m_rs->currentRow() == current.row())
                    return;
                // The edited row is posted before the record set moves. When that is refused the
                // record set stays where it was and only the grid's selection has moved, so the
                // selection goes back on the next event-loop turn, after this change has finished.
                // That return finds both rows equal and ends at the first test.
                if (m_rs->isEditing() && !postEdited()) {
                    // The row that was refused stays the current one.
                    QTimer::singleShot(0, this, [this, previous] {
                        if (previous.isValid())
                            setCurrentIndex(previous);
                    });
                    return;
                }
                guarded(this, [&] { m_rs->setCurrentRow(current.row()); });
            });
    // Enter or Tab in a cell ends the typing and posts the row.
    connect(itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                // Posting is put off until the view has closed the editor. If Tab has opened the
                // next cell by then, the state is EditingState and the row stays unposted until
                // that typing ends or the row is left.
                if (hint == QAbstractItemDelegate::SubmitModelCache ||
                    hint == QAbstractItemDelegate::EditNextItem ||
                    hint == QAbstractItemDelegate::EditPreviousItem)
                    QTimer::singleShot(0, this, [this] {
                        if (m_rs->isEditing() && state() != QAbstractItemView::EditingState)
                            postEdited();
                    });
            });
}

// The name is stored in capitals, so "Codigo" and "CODIGO" mean the same field, and a second call
// for a field replaces its check. The function must not be empty, as runCellCheck calls whatever
// is stored.
void DBGrid::setCellCheck(const QString& field, std::function<void(const QString&)> check) {
    m_checks.insert(field.toUpper(), std::move(check));
}

void DBGrid::setCheckToggle(std::function<void(int row, const QString& field)> toggle) {
    // An empty handler goes to the model as empty; wrapped in the lambda below it would look like
    // a real one and fail when called.
    if (!toggle) {
        m_model->setCheckToggle({});
        return;
    }
    // The click arrives through Qt's event dispatch, which no exception may cross.
    m_model->setCheckToggle([this, toggle = std::move(toggle)](int row, const QString& field) {
        guarded(this, [&] { toggle(row, field); });
    });
}

// Unlocking brings back the triggers chosen in the constructor, so a grid with no editable column
// stays without editors.
void DBGrid::setReadOnly(bool on) {
    m_model->setReadOnly(on);
    setEditTriggers(on ? QAbstractItemView::NoEditTriggers : m_editTriggers);
}

void DBGrid::setCellInputMask(const QString& field, const QString& mask) {
    m_masks.insert(field.toUpper(), mask);
}

// A field without a check accepts any text. What the check throws passes through to setModelData,
// which turns it into a refusal.
void DBGrid::runCellCheck(const QString& field, const QString& text) const {
    if (const auto it = m_checks.constFind(field.toUpper()); it != m_checks.cend())
        (*it)(text);
}

void DBGrid::setCellButton(const QString& field, std::function<void()> click) {
    m_buttons.insert(field.toUpper(), std::move(click));
}

void DBGrid::clickCellButton(const QString& field) {
    const auto it = m_buttons.constFind(field.toUpper());
    if (it == m_buttons.cend())
        return;
    // The cell being typed in hands over its text first; the button acts on the row as it stands.
    if (state() == EditingState)
        if (QWidget* editor = indexWidget(currentIndex())) {
            emit itemDelegate()->commitData(editor);
            emit itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    // Called through a copy, so a click that sets a new button for the same field does not destroy
    // the function while it runs.
    const std::function<void()> click = *it;
    guarded(this, click);
}

// True also when no row is being edited, so callers read false only as a refusal and may call this
// at any time.
bool DBGrid::postEdited() {
    if (!m_rs->isEditing())
        return true;
    return guarded(this, [this] { m_rs->post(); });
}

void DBGrid::keyPressEvent(QKeyEvent* event) {
    // Enter outside an open cell posts the edited row and goes no further, even when the post is
    // refused. In an open cell the delegate deals with it.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState &&
        m_rs->isEditing()) {
        postEdited();
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace framework
