#pragma once

#include <QAbstractItemModel>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace db {
class RecordSet;
}

namespace framework {

// How a row of the property grid shows and edits its value.
enum class PropertyEditor {
    Category,  // a heading that holds the rows below it
    Toggle,    // "Sim" (stored "1") / "Não" (stored "0"), written at once
    Radio,     // the items side by side in the cell, written at once
    Integer,   // whole number, no spin buttons
    Number,    // number shown with a display format
    Date,      // dd/mm/yyyy
    Time,      // hh:mm over a date-time column (its day is kept)
    Choice,    // fixed drop-down list
    DataList,  // drop-down over a record set: several columns shown, a key stored
    Lookup,    // text with a search button (also F3) and a check when the value is committed
    ButtonBox, // computed text with a button that opens a dialog; shows only
    Text,      // plain text
};

struct PropertyItem {
    QString caption;
    QVariant value; // stored value; the caption when null
};

// One row of the grid, declared in order; `level` nests it under the nearest category above it
// with a smaller level (0 = top).
struct PropertyRowDefinition {
    PropertyEditor editor = PropertyEditor::Text;
    QString caption{};
    QString column{};       // bound column; empty for categories and button boxes
    QString storedColumn{}; // the key a lookup row stores beside the text it shows
    int level = 0;
    QString name{}; // names rows without a column (button boxes) and tells twin rows apart
    QString hint{};
    std::vector<PropertyItem> items{}; // Radio and Choice
    QString displayFormat{};           // Number
    std::optional<double> minimum{};   // Integer and Number
    std::optional<double> maximum{};
    bool expanded = true; // categories: start expanded
    // DataList: the list's record set (resolved by the grid's owner), its key column, the columns
    // the drop-down shows (the first is shown in the cell).
    QString listSet{};
    QString listKey{};
    QStringList listColumns{};
};

// Builders of the common rows, so a grid's rows read as a table.
namespace rows {
inline PropertyRowDefinition heading(const QString& caption, int level = 0, bool expanded = true) {
    return {.editor = PropertyEditor::Category,
            .caption = caption,
            .level = level,
            .name = caption,
            .expanded = expanded};
}
inline PropertyRowDefinition toggle(const QString& caption, const char* column, int level = 1,
                                    const QString& hint = {}) {
    return {.editor = PropertyEditor::Toggle,
            .caption = caption,
            .column = QString::fromLatin1(column),
            .level = level,
            .hint = hint};
}
inline PropertyRowDefinition radio(const QString& caption, const char* column, int level,
                                   std::vector<PropertyItem> items) {
    return {.editor = PropertyEditor::Radio,
            .caption = caption,
            .column = QString::fromLatin1(column),
            .level = level,
            .items = std::move(items)};
}
} // namespace rows

class PropertyGrid;

// The rows of a property grid over the current record of a record set.
class PropertyGridModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Role { EditorRole = Qt::UserRole + 1, StoredValueRole, RowEnabledRole, ItemsRole };

    PropertyGridModel(std::vector<PropertyRowDefinition> rows, QObject* parent = nullptr);

    void setRecordSet(db::RecordSet* rs);
    db::RecordSet* recordSet() const { return m_rs; }
    void setListSet(const QString& name, db::RecordSet* list);
    db::RecordSet* listSet(const QString& name) const;

    int rowOf(const QString& columnOrName) const; // index into the declared rows; -1 when absent
    const PropertyRowDefinition& definition(int row) const { return m_nodes[std::size_t(row)].definition; }
    int declaredRows() const { return int(m_nodes.size()); }
    QModelIndex indexOfRow(int row, int column = 1) const;
    int rowOfIndex(const QModelIndex& index) const;

    void setRowEnabled(int row, bool enabled);
    bool rowEnabled(int row) const { return m_nodes[std::size_t(row)].enabled; }
    void setDisplayText(int row, std::function<QString()> text);
    void refreshRow(int row);

    // The text the cell shows for the record's value.
    QString displayText(int row) const;
    QVariant storedValue(int row) const;

    // QAbstractItemModel
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    static constexpr int kUnresolved = -2;
    struct Node {
        PropertyRowDefinition definition;
        mutable int field = kUnresolved; // position of the column in the record set
        int parent = -1;
        std::vector<int> children;
        bool enabled = true;
        std::function<QString()> text;
    };
    void refreshRowsOf(int field);
    void refreshAll();
    void refreshList(const QString& name);
    QString listDisplay(const Node& n, const QVariant& key) const;

    std::vector<Node> m_nodes;
    std::vector<int> m_top;
    QPointer<db::RecordSet> m_rs;
    QHash<QString, QPointer<db::RecordSet>> m_lists;
    QList<QMetaObject::Connection> m_connections;
};

// Paints toggles and radio items in their cells and makes the in-place editors of the other rows.
class PropertyGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit PropertyGridDelegate(PropertyGrid& grid);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    // The radio items' rectangles in a value cell.
    static std::vector<QRect> radioRects(const QStyleOptionViewItem& option,
                                         const PropertyRowDefinition& def);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    PropertyGrid& m_grid;
};

// A vertical property grid bound to the current record of a record set: a caption column of a set
// width and a value column, rows nested under categories, an in-place editor on the focused row.
// Enter and Tab move to the next row. The grid carries the `boundFields` property (the columns it
// edits) so the editor finds it for a column, and `focusField` focuses that column's row.
class PropertyGrid : public QTreeView {
    Q_OBJECT
public:
    PropertyGrid(std::vector<PropertyRowDefinition> rows, QWidget* parent = nullptr);
    ~PropertyGrid() override;

    void setRecordSet(db::RecordSet* rs);
    void setListSet(const QString& name, db::RecordSet* list);
    void setCaptionWidth(int width);
    PropertyGridModel& gridModel() { return *m_model; }
    const PropertyGridModel& gridModel() const { return *m_model; }

    // Rows are addressed by their column, or by their name for rows without one.
    void setRowEnabled(const QString& row, bool enabled);
    bool rowEnabled(const QString& row) const;
    void setRowVisible(const QString& row, bool visible);
    bool rowVisible(const QString& row) const;
    void setExpanded(const QString& row, bool expanded);
    bool isRowExpanded(const QString& row) const;
    void expandAllRows();
    void collapseAllRows();
    // Selects the row (opening its categories), scrolls to it and opens its editor.
    void focusField(const QString& row);
    QString currentField() const;
    // Where the row stands in the viewport, both columns; empty while a closed category hides it.
    QRect rowRect(const QString& row) const;
    // Locks every row (a reader's grid).
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }

    // Rules. A change rule runs after the row's value reached the record.
    void onChanged(const QString& row, std::function<void()> rule);
    // Lookup rows: the search (button, F3), typing, and the check of a committed text, which writes
    // the record itself and throws to refuse it (the editor then keeps the text).
    void onSearch(const QString& row, std::function<void()> search);
    void onTyped(const QString& row, std::function<void()> typed);
    void onCommit(const QString& row, std::function<void(const QString& text)> commit);
    // Button boxes: the text shown and the button.
    void setDisplayText(const QString& row, std::function<QString()> text);
    void onButton(const QString& row, std::function<void()> button);

    // What a user does on a row, for the keyboard and for tests.
    void toggle(const QString& row);
    void chooseItem(const QString& row, int item);
    // Writes an editor's value into the record and runs the row's rule; false when refused.
    bool commitValue(int row, const QVariant& value);
    bool commitText(int row, const QString& text);
    void search(int row);
    void pressButton(int row);
    void typed(int row);
    bool canEdit(int row) const;
    // A value refused as its editor was left: the row gets it back to correct.
    void refused(int row, const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;

private:
    friend class PropertyGridDelegate;
    int rowIndex(const QString& row) const;
    // The next (or previous) visible value row from the current one.
    void advance(int direction);
    void closeOpenEditor();
    void runRule(int row);
    // The value column fills the view but never cuts a row of radio items (the view scrolls instead).
    void fitValueColumn();
    int widestValue() const;

    std::unique_ptr<PropertyGridModel> m_model;
    PropertyGridDelegate* m_delegate = nullptr;
    bool m_readOnly = false;
    bool m_refused = false;
    int m_widestValue = -1;
    struct Handlers {
        std::function<void()> changed, search, typed, button;
        std::function<void(const QString&)> commit;
    };
    std::vector<Handlers> m_handlers;
};

} // namespace framework
