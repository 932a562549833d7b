/*
 * Lets a user see and edit the fields of a record as a two-column tree, caption beside value,
 * grouped under categories. The model builds the tree from a flat list of row definitions and
 * reads values from a record set; the delegate paints cells, opens the editor that suits the row
 * and hands its value to the grid; the grid checks it, writes it and runs the row's handlers.
 * Writes come back to the screen through the record set's signals. A row is known throughout by
 * one number, its place in the list of definitions.
 */
#include "PropertyGrid.h"

#include "Abort.h"
#include "BoundWidgets.h"
#include "FieldExit.h"
#include "db/DatabaseError.h"
#include "db/RecordSet.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <utility>

namespace framework {

namespace {

// Used both to show and to parse, so they must agree with the input masks set in createEditor():
// two digits for day, month, hour and minute, four for the year.
const QString kDate = QStringLiteral("dd/MM/yyyy");
const QString kTime = QStringLiteral("HH:mm");
// Captions only: a toggle row stores "1" or "0", and these words are not written to the record.
const QString kSim = QStringLiteral("Sim");
const QString kNao = QStringLiteral("Não");

// An item declared without a value of its own stores its caption.
QVariant itemValue(const PropertyItem& item) {
    return item.value.isNull() ? QVariant(item.caption) : item.value;
}

// Compares values that may differ in type: the text "1", the integer 1 and 1.0 are the same, and
// so are "01" and "1", because two values that both read as numbers are compared as numbers.
// Others are compared as text, case included. Null equals just null, so an empty field does not
// match 0.
bool sameStored(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    bool na = false, nb = false;
    const double da = a.toDouble(&na), db = b.toDouble(&nb);
    if (na && nb)
        return da == db;
    return a.toString() == b.toString();
}

// Position of the first item whose value is the stored one, or -1 when the field is null or holds
// something outside the list.
int itemOf(const PropertyRowDefinition& s, const QVariant& stored) {
    for (std::size_t i = 0; i < s.items.size(); ++i)
        if (sameStored(itemValue(s.items[i]), stored))
            return int(i);
    return -1;
}

// Numbers are edited without thousands separators: where the locale writes 1.234,5 the editor
// shows 1234,5.
QLocale editLocale() {
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l;
}

// Text and search button in one editor; the button shows on the focused row only, as the editor does.
class ButtonEdit : public QWidget {
public:
    // The line edit is the focus proxy, so focus given to the editor lands in the text. The button
    // takes none, so pressing it does not pull the focus from the text and end the edit. The
    // filled background hides the cell painted underneath.
    ButtonEdit(QWidget* parent, bool readOnlyText) : QWidget(parent) {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        edit = new QLineEdit(this);
        edit->setFrame(false);
        edit->setReadOnly(readOnlyText);
        button = new QToolButton(this);
        button->setText(QStringLiteral("…"));
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(edit, 1);
        layout->addWidget(button);
        setFocusProxy(edit);
        setAutoFillBackground(true);
    }
    QLineEdit* edit = nullptr;
    QToolButton* button = nullptr;
};

// The line edit that holds an editor's text, or null for a drop-down, which callers take to mean
// that there is no text to commit. ButtonEdit declares no Q_OBJECT, hence the dynamic_cast.
QLineEdit* lineEditOf(QWidget* editor) {
    if (auto* e = qobject_cast<QLineEdit*>(editor))
        return e;
    if (auto* b = dynamic_cast<ButtonEdit*>(editor))
        return b->edit;
    return nullptr;
}

} // namespace

// ---- PropertyGridModel

PropertyGridModel::PropertyGridModel(std::vector<PropertyRowDefinition> rows, QObject* parent)
    : QAbstractItemModel(parent) {
    // Each row goes under the nearest earlier category with a lower level. Levels 0 (category A),
    // 1 (row), 1 (category B), 2 (row), 0 (category C) get the parents -1, 0, 0, 2, -1: B closes
    // nothing, while C closes both B and A. Since just categories go on the stack, no other row
    // has children.
    std::vector<int> stack; // open categories, innermost last
    for (auto& def : rows) {
        while (!stack.empty() && m_nodes[std::size_t(stack.back())].definition.level >= def.level)
            stack.pop_back();
        Node n;
        n.definition = std::move(def);
        n.parent = stack.empty() ? -1 : stack.back();
        // The position in m_nodes is the row number used everywhere else, also as the internal id
        // of the model's indexes, so nodes must not be reordered or removed afterwards.
        const int id = int(m_nodes.size());
        m_nodes.push_back(std::move(n));
        if (m_nodes.back().parent < 0)
            m_top.push_back(id);
        else
            m_nodes[std::size_t(m_nodes.back().parent)].children.push_back(id);
        if (m_nodes.back().definition.editor == PropertyEditor::Category)
            stack.push_back(id);
    }
}

// The old connections are cut first, so a record set that was replaced no longer refreshes this
// grid. Null is accepted and leaves the rows without values. The closing refreshAll() also drops
// the field positions found in the former set.
void PropertyGridModel::setRecordSet(db::RecordSet* rs) {
    for (const auto& c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_rs = rs;
    if (rs) {
        m_connections << connect(rs, &db::RecordSet::fieldChanged, this, &PropertyGridModel::refreshRowsOf)
                      << connect(rs, &db::RecordSet::currentChanged, this, &PropertyGridModel::refreshAll)
                      << connect(rs, &db::RecordSet::layoutReset, this, &PropertyGridModel::refreshAll)
                      << connect(rs, &db::RecordSet::stateChanged, this, &PropertyGridModel::refreshAll);
    }
    refreshAll();
}

// The name must equal the listSet of the rows that use the list, case included. When the list is
// reloaded those rows are drawn again, since the text shown for a key comes from it.
void PropertyGridModel::setListSet(const QString& name, db::RecordSet* list) {
    m_lists.insert(name, list);
    if (list)
        connect(list, &db::RecordSet::layoutReset, this, [this, name] { refreshList(name); });
    refreshList(name);
}

db::RecordSet* PropertyGridModel::listSet(const QString& name) const {
    return m_lists.value(name);
}

// Runs in two passes so that a row's own name wins over a column it shares. With a row named "X"
// on column "COD" and an unnamed row on the same column, "COD" finds the unnamed row even if it is
// declared later; were there just the first row, the second pass would find it. Case is ignored,
// and -1 means no match.
int PropertyGridModel::rowOf(const QString& columnOrName) const {
    for (std::size_t i = 0; i < m_nodes.size(); ++i) {
        const auto& s = m_nodes[i].definition;
        if ((!s.name.isEmpty() && s.name.compare(columnOrName, Qt::CaseInsensitive) == 0) ||
            (s.name.isEmpty() && !s.column.isEmpty() &&
             s.column.compare(columnOrName, Qt::CaseInsensitive) == 0))
            return int(i);
    }
    // A named row is still found by its column, a lookup row by its stored key.
    for (std::size_t i = 0; i < m_nodes.size(); ++i)
        for (const QString& c : {m_nodes[i].definition.column, m_nodes[i].definition.storedColumn})
            if (!c.isEmpty() && c.compare(columnOrName, Qt::CaseInsensitive) == 0)
                return int(i);
    return -1;
}

// Qt wants the position among the siblings, not the row number, so that is searched for here and
// the row number travels as the internal id. A number out of range gives an invalid index, which
// parent() relies on for top-level rows, whose parent is -1.
QModelIndex PropertyGridModel::indexOfRow(int row, int column) const {
    if (row < 0 || row >= int(m_nodes.size()))
        return {};
    const int parent = m_nodes[std::size_t(row)].parent;
    const auto& siblings = parent < 0 ? m_top : m_nodes[std::size_t(parent)].children;
    const auto it = std::find(siblings.begin(), siblings.end(), row);
    return createIndex(int(it - siblings.begin()), column, quintptr(row));
}

int PropertyGridModel::rowOfIndex(const QModelIndex& index) const {
    return index.isValid() ? int(index.internalId()) : -1;
}

// Both columns are repainted because paint() greys the caption together with the value.
void PropertyGridModel::setRowEnabled(int row, bool enabled) {
    auto& n = m_nodes[std::size_t(row)];
    if (n.enabled == enabled)
        return;
    n.enabled = enabled;
    emit dataChanged(indexOfRow(row, 0), indexOfRow(row, 1));
}

// The function replaces the row's normal text and is called each time the text is needed, so it
// should be quick. refreshRowsOf() redraws such rows on every field change, as their text may
// depend on any field.
void PropertyGridModel::setDisplayText(int row, std::function<QString()> text) {
    m_nodes[std::size_t(row)].text = std::move(text);
    emit dataChanged(indexOfRow(row, 1), indexOfRow(row, 1));
}

QVariant PropertyGridModel::storedValue(int row) const {
    const Node& n = m_nodes[std::size_t(row)];
    // Without an open record set, or in a row without a column, the value is an invalid QVariant,
    // which the rest of the code treats as null.
    if (!m_rs || !m_rs->isOpen() || n.definition.column.isEmpty())
        return {};
    // Painting asks for every row's value many times: the field's position is looked up once.
    if (n.field == kUnresolved)
        n.field = m_rs->fieldIndex(n.definition.column);
    return n.field < 0 ? QVariant() : m_rs->value(n.field);
}

// Translates a stored key into the first of the row's list columns by scanning the list from the
// top; the first match counts. A closed list, a null key or an unknown column gives an empty text.
QString PropertyGridModel::listDisplay(const Node& n, const QVariant& key) const {
    const db::RecordSet* list = m_lists.value(n.definition.listSet);
    if (!list || !list->isOpen() || key.isNull() || n.definition.listColumns.isEmpty())
        return QString();
    const int keyField = list->fieldIndex(n.definition.listKey);
    const int shown = list->fieldIndex(n.definition.listColumns.first());
    if (keyField < 0 || shown < 0)
        return QString();
    for (int r = 0; r < list->rowCount(); ++r)
        if (sameStored(list->valueAt(r, keyField), key))
            return list->valueAt(r, shown).toString();
    return QString();
}

QString PropertyGridModel::displayText(int row) const {
    const Node& n = m_nodes[std::size_t(row)];
    const auto& s = n.definition;
    // A text function set by setDisplayText() goes before the rules of the editor type.
    if (n.text)
        return n.text();
    const QVariant v = storedValue(row);
    switch (s.editor) {
    case PropertyEditor::Category:
        return QString();
    case PropertyEditor::Toggle:
        // Anything but "1" reads as off, null included.
        return v.toString() == QLatin1String("1") ? kSim : kNao;
    case PropertyEditor::Radio:
    case PropertyEditor::Choice: {
        const int i = itemOf(s, v);
        return i < 0 ? QString() : s.items[std::size_t(i)].caption;
    }
    case PropertyEditor::Integer:
        // Rounds to the nearest whole number, halves away from zero: 2.5 shows as 3.
        return v.isNull() ? QString() : QString::number(qRound64(v.toDouble()));
    case PropertyEditor::Number:
        if (v.isNull())
            return QString();
        return s.displayFormat.isEmpty() ? QLocale().toString(v.toDouble())
                                         : db::formatFloat(s.displayFormat, v.toDouble());
    case PropertyEditor::Date:
        return v.isNull() ? QString() : v.toDateTime().date().toString(kDate);
    case PropertyEditor::Time:
        return v.isNull() ? QString() : v.toDateTime().time().toString(kTime);
    case PropertyEditor::DataList:
        return listDisplay(n, v);
    case PropertyEditor::Lookup:
    case PropertyEditor::ButtonBox:
    case PropertyEditor::Text:
        return v.toString();
    }
    return QString();
}

// The children of an index are found through its internal id; a position past the last sibling
// gives an invalid index, as Qt expects.
QModelIndex PropertyGridModel::index(int row, int column, const QModelIndex& parent) const {
    if (column < 0 || column > 1 || row < 0)
        return {};
    const auto& siblings = parent.isValid() ? m_nodes[std::size_t(parent.internalId())].children : m_top;
    if (row >= int(siblings.size()))
        return {};
    return createIndex(row, column, quintptr(siblings[std::size_t(row)]));
}

// The parent is given in column 0, which is the column rowCount() reports children for; the two
// must stay in step or the view would not find nested rows.
QModelIndex PropertyGridModel::parent(const QModelIndex& child) const {
    if (!child.isValid())
        return {};
    return indexOfRow(m_nodes[std::size_t(child.internalId())].parent, 0);
}

int PropertyGridModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid())
        return int(m_top.size());
    if (parent.column() != 0)
        return 0;
    return int(m_nodes[std::size_t(parent.internalId())].children.size());
}

int PropertyGridModel::columnCount(const QModelIndex&) const {
    return 2;
}

// There is no edit role: editors are filled by the delegate from storedValue(), and the custom
// roles carry what painting needs.
QVariant PropertyGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const int row = int(index.internalId());
    const Node& n = m_nodes[std::size_t(row)];
    switch (role) {
    case Qt::DisplayRole:
        return index.column() == 0 ? n.definition.caption : displayText(row);
    case Qt::ToolTipRole:
        // Without a hint of its own, a caption cut by its column shows whole.
        if (!n.definition.hint.isEmpty())
            return n.definition.hint;
        return index.column() == 0 ? QVariant(n.definition.caption) : QVariant();
    case EditorRole:
        return int(n.definition.editor);
    case StoredValueRole:
        return storedValue(row);
    case RowEnabledRole:
        return n.enabled;
    case Qt::FontRole:
        if (n.definition.editor == PropertyEditor::Category) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags PropertyGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return {};
    // A locked row stays enabled for Qt, so it can still be selected and walked through; paint()
    // does the greying and canEdit() refuses the change.
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const Node& n = m_nodes[std::size_t(index.internalId())];
    // Toggle and radio rows are not editable in Qt's sense because they open no editor: clicks and
    // keys act directly on the painted cell.
    if (index.column() == 1 && n.enabled && n.definition.editor != PropertyEditor::Category &&
        n.definition.editor != PropertyEditor::Toggle && n.definition.editor != PropertyEditor::Radio)
        f |= Qt::ItemIsEditable;
    return f;
}

// Several rows can show the same column, so the whole list is searched and each match is redrawn.
void PropertyGridModel::refreshRowsOf(int field) {
    if (!m_rs || field < 0 || field >= m_rs->fieldCount())
        return;
    const QString name = m_rs->field(field).name;
    for (std::size_t i = 0; i < m_nodes.size(); ++i)
        if (m_nodes[i].definition.column.compare(name, Qt::CaseInsensitive) == 0 || m_nodes[i].text)
            emit dataChanged(indexOfRow(int(i), 1), indexOfRow(int(i), 1));
}

void PropertyGridModel::refreshRow(int row) {
    emit dataChanged(indexOfRow(row, 0), indexOfRow(row, 1));
}

void PropertyGridModel::refreshAll() {
    // The record set may have been opened again with other columns.
    for (const Node& n : m_nodes)
        n.field = kUnresolved;
    if (m_nodes.empty())
        return;
    // Every row: top-level ranges do not reach the nested ones.
    for (std::size_t i = 0; i < m_nodes.size(); ++i)
        emit dataChanged(indexOfRow(int(i), 0), indexOfRow(int(i), 1));
}

void PropertyGridModel::refreshList(const QString& name) {
    for (std::size_t i = 0; i < m_nodes.size(); ++i)
        if (m_nodes[i].definition.listSet == name)
            emit dataChanged(indexOfRow(int(i), 1), indexOfRow(int(i), 1));
}

// ---- PropertyGridDelegate

PropertyGridDelegate::PropertyGridDelegate(PropertyGrid& grid) : QStyledItemDelegate(&grid), m_grid(grid) {}

// Painting, hit testing in editorEvent() and the width measure in widestValue() share these
// rectangles, so a click lands on the button that was drawn. With an indicator of 13, a spacing of
// 6 and a caption 40 wide, a button takes 13 + 6 + 40 + 12 = 71 pixels, and the next one starts
// right after it.
std::vector<QRect> PropertyGridDelegate::radioRects(const QStyleOptionViewItem& option,
                                                    const PropertyRowDefinition& def) {
    std::vector<QRect> out;
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    const int indicator = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, option.widget);
    const int spacing = style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, option.widget);
    int x = option.rect.left() + 4;
    for (const auto& item : def.items) {
        const int w = indicator + spacing + option.fontMetrics.horizontalAdvance(item.caption) + 12;
        out.emplace_back(x, option.rect.top(), w, option.rect.height());
        x += w;
    }
    return out;
}

void PropertyGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // Grey depends on the row and on the grid's read-only mode, not on whether the record is being
    // edited, so a record that is merely shown is not drawn as locked.
    const bool enabled = index.data(PropertyGridModel::RowEnabledRole).toBool() && !m_grid.isReadOnly();
    if (!enabled) {
        // A locked row is drawn as Qt draws a disabled control.
        opt.state &= ~QStyle::State_Enabled;
        opt.palette.setCurrentColorGroup(QPalette::Disabled);
    }
    const auto editor = PropertyEditor(index.data(PropertyGridModel::EditorRole).toInt());
    if (index.column() == 0 || (editor != PropertyEditor::Toggle && editor != PropertyEditor::Radio)) {
        QStyledItemDelegate::paint(painter, opt, index);
        return;
    }
    // Background and selection as any cell, then the buttons over it.
    opt.text.clear();
    QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    // With its text cleared, the standard item draws just background, selection and focus; without
    // that the text would show through behind the buttons.
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    const int row = m_grid.gridModel().rowOfIndex(index);
    const auto& def = m_grid.gridModel().definition(row);
    const QVariant stored = index.data(PropertyGridModel::StoredValueRole);
    const auto paintButton = [&](QStyle::ControlElement element, const QRect& rect, const QString& text,
                                 bool on) {
        QStyleOptionButton b;
        b.rect = rect;
        b.text = text;
        b.palette = opt.palette;
        b.fontMetrics = opt.fontMetrics;
        b.state = (enabled ? QStyle::State_Enabled : QStyle::State_None) |
                  (on ? QStyle::State_On : QStyle::State_Off);
        style->drawControl(element, &b, painter, opt.widget);
    };
    if (editor == PropertyEditor::Toggle) {
        const bool on = stored.toString() == QLatin1String("1");
        paintButton(QStyle::CE_CheckBox, opt.rect.adjusted(4, 0, 0, 0), on ? kSim : kNao, on);
        return;
    }
    // A value outside the list gives -1, and no button is drawn as chosen.
    const int chosen = itemOf(def, stored);
    const auto rects = radioRects(opt, def);
    for (std::size_t i = 0; i < rects.size(); ++i)
        paintButton(QStyle::CE_RadioButton, rects[i], def.items[i].caption, int(i) == chosen);
}

// Rows are at least 8 pixels taller than the font, which leaves room for an editor inside the
// cell.
QSize PropertyGridDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    s.setHeight(std::max(s.height(), option.fontMetrics.height() + 8));
    return s;
}

QWidget* PropertyGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                            const QModelIndex& index) const {
    const int row = m_grid.gridModel().rowOfIndex(index);
    // Returning null opens no editor. Whether the row can be changed is asked at this moment, so
    // the record set must already be in edit mode.
    if (row < 0 || index.column() != 1 || !m_grid.canEdit(row))
        return nullptr;
    const auto& s = m_grid.gridModel().definition(row);
    switch (s.editor) {
    case PropertyEditor::Category:
    case PropertyEditor::Toggle:
    case PropertyEditor::Radio:
        return nullptr;
    case PropertyEditor::Choice:
    case PropertyEditor::DataList: {
        auto* combo = new QComboBox(parent);
        if (s.editor == PropertyEditor::Choice) {
            for (const auto& item : s.items)
                combo->addItem(item.caption, itemValue(item));
        } else if (const db::RecordSet* list = m_grid.gridModel().listSet(s.listSet);
                   list && list->isOpen()) {
            // Every listed column in the drop-down, the first one in the box.
            auto* model = new QStandardItemModel(list->rowCount(), int(s.listColumns.size()), combo);
            model->setHorizontalHeaderLabels(s.listColumns);
            const int key = list->fieldIndex(s.listKey);
            for (int r = 0; r < list->rowCount(); ++r) {
                for (int c = 0; c < s.listColumns.size(); ++c) {
                    auto* item =
                        new QStandardItem(list->valueAt(r, list->fieldIndex(s.listColumns[c])).toString());
                    // The key goes on every column of the line, so the drop-down finds it under
                    // UserRole whichever column it reads. Choice rows keep their value under the
                    // same role, which lets both kinds share the code below and setEditorData().
                    item->setData(list->valueAt(r, key), Qt::UserRole);
                    model->setItem(r, c, item);
                }
            }
            auto* view = new QTableView(combo);
            view->setSelectionBehavior(QAbstractItemView::SelectRows);
            view->verticalHeader()->hide();
            view->horizontalHeader()->setStretchLastSection(true);
            combo->setModel(model);
            combo->setView(view);
            // The columns can be measured just now that the view has its model. The list is at
            // least 320 pixels wide: columns of 400 in total make it 424, columns of 200 leave it
            // at 320.
            view->resizeColumnsToContents();
            view->setMinimumWidth(std::max(320, view->horizontalHeader()->length() + 24));
        }
        const int r = m_grid.gridModel().rowOfIndex(index);
        // activated is sent for a user's pick and not for setCurrentIndex(), so filling the editor
        // does not write to the record. The pick is stored at once, without waiting for the row to
        // be left.
        connect(combo, &QComboBox::activated, combo,
                [this, combo, r](int i) { m_grid.commitValue(r, combo->itemData(i, Qt::UserRole)); });
        return combo;
    }
    case PropertyEditor::Lookup:
    case PropertyEditor::ButtonBox: {
        // The text of a ButtonBox is read-only and changes just through its button; a Lookup also
        // takes typed text.
        auto* e = new ButtonEdit(parent, s.editor == PropertyEditor::ButtonBox);
        e->setObjectName(QStringLiteral("PropertyGridButtonEdit"));
        const int r = row;
        connect(e->button, &QToolButton::clicked, e, [this, r] {
            if (m_grid.gridModel().definition(r).editor == PropertyEditor::Lookup)
                m_grid.search(r);
            else
                m_grid.pressButton(r);
        });
        // Typing in a lookup calls the row's typed handler but stores nothing; the text is
        // committed when the row is left or on Enter or Tab.
        connect(e->edit, &QLineEdit::textEdited, e, [this, r] { m_grid.typed(r); });
        // Enter, Tab and F3 reach the inner edit first (Tab would otherwise move the focus inside the
        // editor).
        e->edit->installEventFilter(const_cast<PropertyGridDelegate*>(this));
        return e;
    }
    case PropertyEditor::Integer:
    case PropertyEditor::Number:
    case PropertyEditor::Date:
    case PropertyEditor::Time:
    case PropertyEditor::Text: {
        auto* e = new QLineEdit(parent);
        e->setFrame(false);
        // Limits that are not declared fall back to nine digits either way, which fits in an int.
        // The validator lets unfinished numbers through, so commitText() checks the limits again.
        if (s.editor == PropertyEditor::Integer)
            e->setValidator(new QIntValidator(int(s.minimum.value_or(-999999999)),
                                              int(s.maximum.value_or(999999999)), e));
        if (s.editor == PropertyEditor::Date)
            e->setInputMask(QStringLiteral("99/99/9999;_"));
        if (s.editor == PropertyEditor::Time)
            e->setInputMask(QStringLiteral("99:99;_"));
        if (const db::RecordSet* rs = m_grid.gridModel().recordSet(); rs && rs->fieldIndex(s.column) >= 0)
            if (const int limit = inputLimit(*rs, rs->fieldIndex(s.column));
                limit > 0 && s.editor == PropertyEditor::Text)
                e->setMaxLength(limit);
        // The record follows the text while it is typed, so nothing typed waits in the editor.
        const int r = row;
        // Each keystroke is committed, so the changed rule may run several times for one entry.
        // With a minimum of 10, typing "12" first tries 1, which is refused silently, then stores
        // 12. pvCommitted is left alone here, so leaving the row commits the text once more, this
        // time reporting a refusal; a value already stored is not written twice.
        connect(e, &QLineEdit::textEdited, e, [this, e, r] {
            // The text being typed stays as typed ("1,50" is not rewritten as "1,5").
            e->setProperty("pvTyping", true);
            try {
                m_grid.commitText(r, e->text());
            } catch (...) {
                // An unfinished value is checked when the row is left.
            }
            e->setProperty("pvTyping", false);
        });
        return e;
    }
    }
    return nullptr;
}

void PropertyGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const int row = m_grid.gridModel().rowOfIndex(index);
    const auto& s = m_grid.gridModel().definition(row);
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        const QVariant v = m_grid.gridModel().storedValue(row);
        int found = -1;
        for (int i = 0; i < combo->count(); ++i)
            if (sameStored(combo->itemData(i, Qt::UserRole), v))
                found = i;
        // A stored value that is not in the list leaves the box empty rather than showing a wrong
        // choice.
        combo->setCurrentIndex(found);
        return;
    }
    QLineEdit* e = lineEditOf(editor);
    // While a keystroke is being committed, the record's change signal comes back here; rewriting
    // the text now would disturb what the user is typing.
    if (!e || e->property("pvTyping").toBool())
        return;
    QString text = m_grid.gridModel().displayText(row);
    const QVariant v = m_grid.gridModel().storedValue(row);
    // The display format is for reading. The editor gets the plain number with up to 15
    // significant digits, so opening and leaving a row does not round the stored value to the
    // decimals shown.
    if (s.editor == PropertyEditor::Number)
        text = v.isNull() ? QString() : editLocale().toString(v.toDouble(), 'g', 15);
    if (e->text() != text)
        e->setText(text);
    // Remembers the text as it was filled in; as long as the editor still holds it, leaving the
    // row commits nothing.
    e->setProperty("pvCommitted", text);
}

void PropertyGridDelegate::setModelData(QWidget* editor, QAbstractItemModel*,
                                        const QModelIndex& index) const {
    QLineEdit* e = lineEditOf(editor);
    if (!e)
        return; // drop-downs write when a value is picked
    const int row = m_grid.gridModel().rowOfIndex(index);
    // A window going away has already run its exit step; a refusal now would open a box on a closing screen.
    if (m_grid.window()->isHidden())
        return;
    if (e->property("pvCommitted").toString() == e->text())
        return;
    // Set before the commit, so that if the commit takes the focus away and the view asks again,
    // the same text is not tried a second time.
    e->setProperty("pvCommitted", e->text());
    // guarded() gives false when the value was refused; the grid then brings the user back to the
    // row with the rejected text.
    if (!guarded(&m_grid, [&] { m_grid.commitText(row, e->text()); }))
        m_grid.refused(row, e->text());
}

void PropertyGridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                const QModelIndex&) const {
    editor->setGeometry(option.rect);
}

// Watches the open editors and, for button editors, the line edit inside them. Keys that move
// between rows are handled here and reported as consumed, so Qt's own delegate does not also
// commit and close the editor.
bool PropertyGridDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* editor = qobject_cast<QWidget*>(object);
    // The text part of a button editor: only its keys are ours, the editor itself gets the rest.
    const bool inner = editor && dynamic_cast<ButtonEdit*>(editor->parentWidget());
    // Focus changes and other events of the inner edit must not reach the base class, which would
    // take it for the editor itself.
    if (inner && event->type() != QEvent::KeyPress)
        return false;
    if (editor && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QModelIndex current = m_grid.currentIndex();
        const int row = m_grid.gridModel().rowOfIndex(current);
        if (key->key() == Qt::Key_F3 && row >= 0 &&
            m_grid.gridModel().definition(row).editor == PropertyEditor::Lookup) {
            m_grid.search(row);
            return true;
        }
        const bool forward = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                             (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier);
        const bool backward = key->key() == Qt::Key_Backtab ||
                              (key->key() == Qt::Key_Tab && key->modifiers() & Qt::ShiftModifier);
        if (forward || backward) {
            // The value is committed first; a refusal keeps the editor with its text.
            if (QLineEdit* e = lineEditOf(editor); e && e->property("pvCommitted").toString() != e->text()) {
                // Returning true here swallows the key after a refusal, so the focus stays in the
                // editor.
                if (!guarded(&m_grid, [&] { m_grid.commitText(row, e->text()); }))
                    return true;
                // Marks the text as done, because advance() closes the editor through
                // commitData(), which would otherwise commit it again.
                e->setProperty("pvCommitted", e->text());
            }
            m_grid.advance(forward ? 1 : -1);
            return true;
        }
    }
    if (inner)
        return false;
    return QStyledItemDelegate::eventFilter(object, event);
}

// Toggles and radio buttons act when the mouse button is released over the value cell; a release
// beside the radio buttons changes nothing. Whether the row may be changed is tested later, in
// commitValue().
bool PropertyGridDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) {
    if (index.column() != 1 || event->type() != QEvent::MouseButtonRelease)
        return false;
    const int row = m_grid.gridModel().rowOfIndex(index);
    const auto& s = m_grid.gridModel().definition(row);
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    if (s.editor == PropertyEditor::Toggle) {
        m_grid.toggle(s.name.isEmpty() ? s.column : s.name);
        return true;
    }
    if (s.editor == PropertyEditor::Radio) {
        const auto rects = radioRects(option, s);
        for (std::size_t i = 0; i < rects.size(); ++i)
            if (rects[i].contains(at)) {
                m_grid.chooseItem(s.name.isEmpty() ? s.column : s.name, int(i));
                return true;
            }
    }
    return false;
}

// ---- PropertyGrid

PropertyGrid::PropertyGrid(std::vector<PropertyRowDefinition> rows, QWidget* parent)
    : QTreeView(parent), m_model(std::make_unique<PropertyGridModel>(std::move(rows))) {
    // One set of handlers per declared row, found by the row number, so the size is fixed from
    // here on.
    m_handlers.resize(std::size_t(m_model->declaredRows()));
    setModel(m_model.get());
    m_delegate = new PropertyGridDelegate(*this);
    setItemDelegate(m_delegate);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // CurrentChanged opens the editor as soon as a row becomes current; focusField() and advance()
    // count on that.
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::AnyKeyPressed);
    setIndentation(14);
    header()->hide();
    // Needs the model and the delegate in place, since it also measures the radio rows and sets
    // the width of the value column.
    setCaptionWidth(300);
    QStringList fields;
    for (int r = 0; r < m_model->declaredRows(); ++r) {
        const auto& s = m_model->definition(r);
        // Collects every column the grid touches, stored keys included, for the boundFields
        // property set below.
        for (const QString& c : {s.column, s.storedColumn})
            if (!c.isEmpty())
                fields << c;
        if (s.editor == PropertyEditor::Category) {
            setFirstColumnSpanned(m_model->indexOfRow(r, 0).row(), m_model->parent(m_model->indexOfRow(r, 0)),
                                  true);
            // The qualified call reaches the tree's version by index; the grid's own setExpanded()
            // takes a row name and hides it.
            QTreeView::setExpanded(m_model->indexOfRow(r, 0), s.expanded);
        }
    }
    setProperty("boundFields", fields);
    // A save or a close runs the grid's exit: the open editor's value is committed (and checked).
    setExitCommit(this, [this] {
        // A value refused as the editor lost the focus stops the save that took the focus away.
        if (std::exchange(m_refused, false))
            Abort();
        const QModelIndex current = currentIndex();
        const int row = m_model->rowOfIndex(current);
        if (row < 0)
            return;
        // A row without an editor, or with a drop-down, has nothing waiting: those values were
        // stored when they were picked.
        QLineEdit* e = lineEditOf(indexWidget(current.siblingAtColumn(1)));
        if (!e || e->property("pvCommitted").toString() == e->text())
            return;
        if (!commitText(row, e->text()))
            Abort();
        e->setProperty("pvCommitted", e->text());
    });
}

PropertyGrid::~PropertyGrid() {
    // The model is a member and is destroyed before the QTreeView base, so the view lets go of it
    // first.
    setModel(nullptr);
}

void PropertyGrid::setRecordSet(db::RecordSet* rs) {
    m_model->setRecordSet(rs);
}

void PropertyGrid::setListSet(const QString& name, db::RecordSet* list) {
    m_model->setListSet(name, list);
}

void PropertyGrid::setCaptionWidth(int width) {
    setColumnWidth(0, width);
    fitValueColumn();
}

int PropertyGrid::widestValue() const {
    // Radio items stand side by side: the value column is never narrower than the widest row of them.
    QStyleOptionViewItem option;
    option.initFrom(this);
    option.widget = this;
    option.rect = QRect(0, 0, 0, 0);
    int widest = 0;
    for (int r = 0; r < m_model->declaredRows(); ++r) {
        const auto& s = m_model->definition(r);
        if (s.editor != PropertyEditor::Radio)
            continue;
        // Measured from x = 0. Two buttons of 71 pixels run from 4 to 74 and from 75 to 145, so
        // the column needs 145 + 8 = 153.
        const auto rects = PropertyGridDelegate::radioRects(option, s);
        if (!rects.empty())
            widest = std::max(widest, rects.back().right() + 8);
    }
    return widest;
}

// The value column fills what the captions leave, but is not narrower than the radio rows. With
// captions of 300 and a widest row of 153, a viewport of 700 gives 400 and one of 400 gives 153,
// which brings up sideways scrolling. The measure is taken once; a negative value means not yet.
void PropertyGrid::fitValueColumn() {
    if (m_widestValue < 0)
        m_widestValue = widestValue();
    // A stretched last section would override the width set in the next step.
    header()->setStretchLastSection(false);
    setColumnWidth(1, std::max(viewport()->width() - columnWidth(0), m_widestValue));
}

void PropertyGrid::resizeEvent(QResizeEvent* event) {
    QTreeView::resizeEvent(event);
    fitValueColumn();
}

// For calls that name a row known to exist: an unknown name stops a debug build. Queries such as
// rowEnabled() and rowVisible() use rowOf() directly and answer false instead.
int PropertyGrid::rowIndex(const QString& row) const {
    const int r = m_model->rowOf(row);
    Q_ASSERT_X(r >= 0, "PropertyGrid", qPrintable(row));
    return r;
}

void PropertyGrid::setRowEnabled(const QString& row, bool enabled) {
    const int r = rowIndex(row);
    if (r < 0)
        return;
    // An editor already open would go on taking input, since canEdit() is asked when an editor is
    // created; so it is closed before the row is locked.
    if (!enabled && m_model->rowOfIndex(currentIndex()) == r && state() == QAbstractItemView::EditingState)
        closePersistentEditor(currentIndex());
    m_model->setRowEnabled(r, enabled);
}

bool PropertyGrid::rowEnabled(const QString& row) const {
    const int r = m_model->rowOf(row);
    return r >= 0 && m_model->rowEnabled(r);
}

void PropertyGrid::setRowVisible(const QString& row, bool visible) {
    const QModelIndex i = m_model->indexOfRow(rowIndex(row), 0);
    setRowHidden(i.row(), i.parent(), !visible);
}

// Looks at the row's own hidden flag; a row inside a collapsed category still counts as visible.
bool PropertyGrid::rowVisible(const QString& row) const {
    const QModelIndex i = m_model->indexOfRow(m_model->rowOf(row), 0);
    return i.isValid() && !isRowHidden(i.row(), i.parent());
}

void PropertyGrid::setExpanded(const QString& row, bool expanded) {
    QTreeView::setExpanded(m_model->indexOfRow(rowIndex(row), 0), expanded);
}

bool PropertyGrid::isRowExpanded(const QString& row) const {
    return isExpanded(m_model->indexOfRow(m_model->rowOf(row), 0));
}

void PropertyGrid::expandAllRows() {
    expandAll();
}

void PropertyGrid::collapseAllRows() {
    collapseAll();
}

// Covers caption and value together, in viewport coordinates.
QRect PropertyGrid::rowRect(const QString& row) const {
    const int r = rowIndex(row);
    return visualRect(m_model->indexOfRow(r, 0)).united(visualRect(m_model->indexOfRow(r, 1)));
}

// Makes the row reachable before focusing it: its categories are opened, the editor of the row
// being left is closed with its value committed, and the row becomes current. If the row is
// already current, its editor is not closed.
void PropertyGrid::focusField(const QString& row) {
    const int r = rowIndex(row);
    for (QModelIndex p = m_model->parent(m_model->indexOfRow(r, 0)); p.isValid(); p = p.parent())
        QTreeView::setExpanded(p, true);
    const QModelIndex target = m_model->indexOfRow(r, 1);
    if (currentIndex() != target) {
        closeOpenEditor();
        setCurrentIndex(target);
    }
    scrollTo(target);
    // Making the row current may have opened its editor already, so edit() is called just when
    // there is none and the row can take one.
    if (!indexWidget(target) && (m_model->flags(target) & Qt::ItemIsEditable) && canEdit(r))
        edit(target);
    // The row's editor takes the focus; the editor already there keeps what was typed in it.
    if (QWidget* editor = indexWidget(target))
        editor->setFocus(Qt::OtherFocusReason);
    else
        setFocus(Qt::OtherFocusReason);
}

QString PropertyGrid::currentField() const {
    const int r = m_model->rowOfIndex(currentIndex());
    if (r < 0)
        return QString();
    const auto& s = m_model->definition(r);
    return s.name.isEmpty() ? s.column : s.name;
}

// An open editor is closed because it was created under the old mode; the repaint is asked for by
// hand since no value changes.
void PropertyGrid::setReadOnly(bool readOnly) {
    m_readOnly = readOnly;
    if (state() == QAbstractItemView::EditingState)
        closePersistentEditor(currentIndex());
    viewport()->update();
}

bool PropertyGrid::canEdit(int row) const {
    const db::RecordSet* rs = m_model->recordSet();
    // A reader's screen switches the grid's editing off.
    return !m_readOnly && editTriggers() != QAbstractItemView::NoEditTriggers && m_model->rowEnabled(row) &&
           rs && rs->isEditing();
}

// Each row holds one handler of a kind; setting another replaces it. This one runs after a changed
// value has been stored, so it can read the new value from the record.
void PropertyGrid::onChanged(const QString& row, std::function<void()> rule) {
    m_handlers[std::size_t(rowIndex(row))].changed = std::move(rule);
}
void PropertyGrid::onSearch(const QString& row, std::function<void()> search) {
    m_handlers[std::size_t(rowIndex(row))].search = std::move(search);
}
void PropertyGrid::onTyped(const QString& row, std::function<void()> typed) {
    m_handlers[std::size_t(rowIndex(row))].typed = std::move(typed);
}
// The handler takes over the whole commit: commitText() then neither parses, checks limits, stores
// nor runs the changed rule. In plain text rows it is called on each keystroke as well as when the
// row is left.
void PropertyGrid::onCommit(const QString& row, std::function<void(const QString&)> commit) {
    m_handlers[std::size_t(rowIndex(row))].commit = std::move(commit);
}
void PropertyGrid::setDisplayText(const QString& row, std::function<QString()> text) {
    m_model->setDisplayText(rowIndex(row), std::move(text));
}
void PropertyGrid::onButton(const QString& row, std::function<void()> button) {
    m_handlers[std::size_t(rowIndex(row))].button = std::move(button);
}

void PropertyGrid::runRule(int row) {
    if (const auto& rule = m_handlers[std::size_t(row)].changed)
        rule();
}

// The path for toggles, radio buttons and drop-downs, whose values need no parsing. The changed
// rule runs just if the value differs from the stored one, and picking the same item again does
// nothing. False means that the row is locked or that guarded() reported a failure.
bool PropertyGrid::commitValue(int row, const QVariant& value) {
    if (!canEdit(row))
        return false;
    db::RecordSet* rs = m_model->recordSet();
    const auto& s = m_model->definition(row);
    return guarded(this, [&] {
        if (!sameStored(rs->value(s.column), value)) {
            rs->setValue(s.column, value);
            runRule(row);
        }
    });
}

// Parses the text by the row's editor type, checks it and stores it. A refusal is thrown, so
// callers must catch it or go through guarded(); true also covers the cases with nothing to do,
// such as a row that cannot be edited.
bool PropertyGrid::commitText(int row, const QString& text) {
    if (!canEdit(row))
        return true;
    const auto& s = m_model->definition(row);
    if (const auto& commit = m_handlers[std::size_t(row)].commit) {
        commit(text);
        m_refused = false;
        return true;
    }
    const QString t = text.trimmed();
    // An emptied masked editor still holds its separators.
    const bool blank = QString(t).remove(QLatin1Char('/')).remove(QLatin1Char(':')).trimmed().isEmpty();
    // Stays invalid when the text is blank, which clears the field.
    QVariant value;
    switch (s.editor) {
    case PropertyEditor::Integer:
        if (!blank)
            value = numberOfText(t);
        // A fraction typed into an integer row is rounded, not refused: 2.5 becomes 3.
        if (!value.isNull())
            value = qRound64(value.toDouble());
        break;
    case PropertyEditor::Number:
        if (!blank)
            value = numberOfText(t);
        break;
    case PropertyEditor::Date:
        if (!blank) {
            // Strict parsing: 30 February is refused, and so is a date with digits missing.
            const QDate d = QDate::fromString(t, kDate);
            if (!d.isValid())
                throw db::DatabaseError(QStringLiteral("'%1' não é uma data válida.").arg(t));
            value = QDateTime(d, QTime(0, 0));
        }
        break;
    case PropertyEditor::Time:
        if (!blank) {
            const QTime tm = QTime::fromString(t, kTime);
            if (!tm.isValid())
                throw db::DatabaseError(QStringLiteral("'%1' não é uma hora válida.").arg(t));
            const QVariant old = m_model->storedValue(row);
            // A time is stored with a date beside it. The date already in the field is kept; an
            // empty field gets the day from which OLE automation dates are counted.
            value = QDateTime(old.isNull() ? QDate(1899, 12, 30) : old.toDateTime().date(), tm);
        }
        break;
    case PropertyEditor::Text:
    case PropertyEditor::Lookup:
        // Text is stored as typed, outer spaces included, while an empty text becomes null.
        if (!text.isEmpty())
            value = text;
        break;
    default:
        return true;
    }
    db::RecordSet* rs = m_model->recordSet();
    const QVariant before = rs->value(s.column);
    // Comes before the limit checks, so a stored value that already lies outside them does not
    // trap the user in a row that was not changed.
    if (sameStored(before, value))
        return true;
    // Both limits are inclusive and do not apply to a cleared field: with a minimum of 1, "1"
    // passes, "0" is refused and an empty text stores null.
    if (value.isValid() && s.minimum && value.toDouble() < *s.minimum)
        throw db::DatabaseError(QStringLiteral("O valor mínimo de \"%1\" é %2.")
                                    .arg(s.caption.trimmed(), QLocale().toString(*s.minimum)));
    if (value.isValid() && s.maximum && value.toDouble() > *s.maximum)
        throw db::DatabaseError(QStringLiteral("O valor máximo de \"%1\" é %2.")
                                    .arg(s.caption.trimmed(), QLocale().toString(*s.maximum, 'g', 15)));
    // The value is stored before the rule runs, so the rule sees it in the record; if the rule
    // throws, the value has already been written.
    rs->setValue(s.column, value);
    m_refused = false;
    runRule(row);
    return true;
}

void PropertyGrid::refused(int row, const QString& text) {
    // Read and cleared by the exit step set in the constructor, which uses it to stop a save that
    // was started by leaving the row.
    m_refused = true;
    // As any control whose exit refused its value, the row takes the focus back with the text.
    QTimer::singleShot(0, this, [this, row, text] {
        const auto& s = m_model->definition(row);
        focusField(s.name.isEmpty() ? s.column : s.name);
        if (QLineEdit* e = lineEditOf(indexWidget(currentIndex()))) {
            e->setText(text);
            // Clearing the mark makes the rejected text count as not committed, so leaving the row
            // again checks it again. setText() does not fire textEdited, so putting the text back
            // commits nothing by itself.
            e->setProperty("pvCommitted", QString());
        }
    });
}

// Just "1" counts as on, so an empty field turns to "1" at the first toggle.
void PropertyGrid::toggle(const QString& row) {
    const int r = rowIndex(row);
    const bool on = m_model->storedValue(r).toString() == QLatin1String("1");
    commitValue(r, on ? QStringLiteral("0") : QStringLiteral("1"));
}

void PropertyGrid::chooseItem(const QString& row, int item) {
    const int r = rowIndex(row);
    const auto& s = m_model->definition(r);
    if (item < 0 || item >= int(s.items.size()))
        return;
    commitValue(r, itemValue(s.items[std::size_t(item)]));
}

void PropertyGrid::search(int row) {
    // Guards both ways in, F3 and the button, so a locked row cannot start a search.
    if (!canEdit(row))
        return;
    if (const auto& h = m_handlers[std::size_t(row)].search)
        guarded(this, h);
    // What the search wrote shows in the open editor.
    if (QWidget* editor = indexWidget(m_model->indexOfRow(row, 1)))
        m_delegate->setEditorData(editor, m_model->indexOfRow(row, 1));
}

void PropertyGrid::pressButton(int row) {
    // A disabled row's button does nothing, whichever way it is reached.
    if (!canEdit(row))
        return;
    if (const auto& h = m_handlers[std::size_t(row)].button)
        guarded(this, h);
    // The handler may have changed what the row shows without writing its field, in which case no
    // signal would redraw it.
    m_model->refreshRow(row);
}

void PropertyGrid::typed(int row) {
    if (const auto& h = m_handlers[std::size_t(row)].typed)
        guarded(this, h);
}

// Moves to the next or previous row in the order shown, skipping categories, hidden rows and the
// contents of collapsed categories. Locked rows are still visited.
void PropertyGrid::advance(int direction) {
    // Every row a user can reach, in the order shown.
    std::vector<QModelIndex> order;
    std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int i = 0; i < m_model->rowCount(parent); ++i) {
            const QModelIndex idx = m_model->index(i, 1, parent);
            if (isRowHidden(i, parent))
                continue;
            const int r = m_model->rowOfIndex(idx);
            if (m_model->definition(r).editor != PropertyEditor::Category)
                order.push_back(idx);
            if (isExpanded(idx.siblingAtColumn(0)))
                walk(idx.siblingAtColumn(0));
        }
    };
    walk({});
    if (order.empty())
        return;
    const QModelIndex now = currentIndex().siblingAtColumn(1);
    auto it = std::find(order.begin(), order.end(), now);
    // With no current row the start is -1, so forward goes to the first row and backward leaves
    // the grid. On the last of three rows, 2 + 1 = 3 is past the end and the focus leaves
    // forwards.
    std::ptrdiff_t at = it == order.end() ? -1 : it - order.begin();
    at += direction;
    if (at < 0 || at >= std::ptrdiff_t(order.size())) {
        // Past the last row the focus leaves the grid, as it would leave any control.
        focusNextPrevChild(direction > 0);
        return;
    }
    closeOpenEditor();
    setCurrentIndex(order[std::size_t(at)]);
    // The grid gets the focus first, so a row without an editor still sends its keys to
    // keyPressEvent(); if the row has an editor, the focus passes on to it.
    setFocus(Qt::TabFocusReason);
    if (QWidget* editor = indexWidget(order[std::size_t(at)]))
        editor->setFocus(Qt::TabFocusReason);
}

void PropertyGrid::closeOpenEditor() {
    // The editor is closed before the row changes, so the next row's editor can open (the view opens
    // none while it is still editing). Its value was committed by whoever moved on.
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        // Goes through setModelData(), which does nothing when the text was already committed.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

// Handles the keys while no editor has the focus, as on toggle, radio and locked rows;
// eventFilter() does the same work for open editors. Keys not taken here go on to the tree.
void PropertyGrid::keyPressEvent(QKeyEvent* event) {
    const int row = m_model->rowOfIndex(currentIndex());
    if (row >= 0) {
        const auto& s = m_model->definition(row);
        const QString name = s.name.isEmpty() ? s.column : s.name;
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
            if (event->key() != Qt::Key_Tab || event->modifiers() == Qt::NoModifier) {
                advance(1);
                return;
            }
            break;
        case Qt::Key_Backtab:
            advance(-1);
            return;
        case Qt::Key_Space:
            if (s.editor == PropertyEditor::Toggle) {
                toggle(name);
                return;
            }
            break;
        case Qt::Key_Left:
        case Qt::Key_Right:
            if (s.editor == PropertyEditor::Radio) {
                // The arrows stop at both ends: with three items and the last one chosen, Right
                // stays on it. With none chosen, now is -1 and either arrow picks the first.
                const int now = itemOf(s, m_model->storedValue(row));
                chooseItem(name, std::clamp(now + (event->key() == Qt::Key_Right ? 1 : -1), 0,
                                            int(s.items.size()) - 1));
                return;
            }
            break;
        case Qt::Key_F3:
            if (s.editor == PropertyEditor::Lookup) {
                search(row);
                return;
            }
            break;
        default:
            break;
        }
    }
    QTreeView::keyPressEvent(event);
}

void PropertyGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // The value cell is the current one, whichever cell of the row was clicked.
    if (current.isValid() && current.column() == 0 &&
        m_model->definition(m_model->rowOfIndex(current)).editor != PropertyEditor::Category) {
        // This call comes back here with column 1 and runs the base class then, which opens the
        // editor; hence the return without calling it for column 0. Categories have no value cell
        // and stay on their caption.
        setCurrentIndex(current.siblingAtColumn(1));
        return;
    }
    QTreeView::currentChanged(current, previous);
}

void PropertyGrid::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
    // Categories stand out as headings.
    if (m_model->definition(m_model->rowOfIndex(index)).editor == PropertyEditor::Category)
        painter->fillRect(option.rect, palette().button());
    QTreeView::drawRow(painter, option, index);
}

} // namespace framework
