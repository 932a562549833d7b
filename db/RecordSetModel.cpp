/*
 * Presents a record set to Qt views as a table without keeping row data, so each cell is read from
 * the record set on request. Columns come from a configured list or, when that is empty, from the
 * open set's fields, and a rebuild resolves them to the field indexes used for reading and
 * writing. Record set signals trigger resets and repaints. Edits go the other way: they move the
 * current row, open an edit if none is active and change its buffer, which stays unposted until a
 * cell of another row is edited or other code posts it.
 */
#include "RecordSetModel.h"

#include "Values.h"

namespace db {

RecordSetModel::RecordSetModel(RecordSet& rs, QObject* parent) : QAbstractTableModel(parent), m_rs(rs) {
    connect(&m_rs, &RecordSet::layoutReset, this, [this] { rebuild(); });
    connect(&m_rs, &RecordSet::fieldChanged, this, [this](int) {
        const int row = m_rs.currentRow();
        // An empty set can still report current row 0, which has no valid index to repaint.
        if (row < rowCount())
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    connect(&m_rs, &RecordSet::currentChanged, this, [this] {
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    });
    rebuild();
}

void RecordSetModel::setColumns(QList<Column> columns) {
    m_columns = std::move(columns);
    rebuild();
}

void RecordSetModel::rebuild() {
    beginResetModel();
    m_fieldIndexes.clear();
    // Unknown fields and closed sets get -1 instead of being skipped, so positions here keep
    // matching m_columns.
    if (m_columns.isEmpty() && m_rs.isOpen()) {
        for (int i = 0; i < m_rs.fieldCount(); ++i)
            m_fieldIndexes << i;
    } else {
        for (const auto& c : m_columns)
            m_fieldIndexes << (m_rs.isOpen() ? m_rs.fieldIndex(c.field) : -1);
    }
    endResetModel();
}

int RecordSetModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !m_rs.isOpen())
        return 0;
    return m_rs.rowCount();
}

int RecordSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_fieldIndexes.size());
}

QVariant RecordSetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const Column* c = columnAt(index.column());
    const bool check = c && c->checkBox;
    // A check-box column answers no DisplayRole, so no text appears beside the box.
    if (role != Qt::EditRole && role != (check ? Qt::CheckStateRole : Qt::DisplayRole))
        return {};
    const int f = m_fieldIndexes.value(index.column(), -1);
    if (f < 0)
        return {};
    // The row being edited shows its buffer, so unposted changes are visible.
    const QVariant v =
        (m_rs.isEditing() && index.row() == m_rs.currentRow()) ? m_rs.value(f) : m_rs.valueAt(index.row(), f);
    if (role == Qt::CheckStateRole)
        return (!v.isNull() && v.toDouble() != 0) ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::EditRole)
        return v;
    // Choices match by text, so the stored type may differ from the field's. Null matches none,
    // and an unlisted value shows as its own text.
    if (c && !c->choices.isEmpty()) {
        for (const auto& [caption, stored] : c->choices)
            if (!v.isNull() && valueToText(v) == valueToText(stored))
                return caption;
        return valueToText(v);
    }
    const Field& field = m_rs.field(f);
    if (!v.isNull() && !field.displayFormat.isEmpty() && isNumericType(field.type()))
        return formatFloat(field.displayFormat, v.toDouble());
    return valueToText(v);
}

QVariant RecordSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section < m_columns.size())
        return m_columns[section].title;
    const int f = m_fieldIndexes.value(section, -1);
    return f >= 0 ? m_rs.field(f).name : QVariant();
}

Qt::ItemFlags RecordSetModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Columns taken straight from the fields have no entry in m_columns and therefore stay
    // read-only.
    if (m_readOnly || !index.isValid() || index.column() >= m_columns.size() ||
        !m_columns[index.column()].editable)
        return f;
    if (!m_columns[index.column()].checkBox)
        f |= Qt::ItemIsEditable;
    else
        f |= Qt::ItemIsUserCheckable;
    return f;
}

void RecordSetModel::setReadOnly(bool on) {
    if (m_readOnly == on)
        return;
    m_readOnly = on;
    // Views learn of changed item flags only through a repaint of the cells.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

bool RecordSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role == Qt::CheckStateRole) {
        if (!(flags(index) & Qt::ItemIsUserCheckable))
            return false;
        const Column& c = m_columns[index.column()];
        // The handler takes over the whole change; nothing is written here.
        if (m_checkToggle) {
            m_checkToggle(index.row(), c.field);
            return true;
        }
        // No handler: the row takes the box's stored value, as a typed cell does.
        return setData(index, valueToText(value.toInt() == Qt::Checked ? c.checked : c.unchecked),
                       Qt::UserRole);
    }
    // Check-box cells lack ItemIsEditable, so this role bypasses that test after the checkable
    // test has passed.
    if (role == Qt::UserRole) // a check-box cell's stored value
        role = Qt::EditRole;
    else if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const int f = m_fieldIndexes.value(index.column(), -1);
    if (f < 0)
        return false;
    // Posting comes before the move because the buffer belongs to the old row; if post throws, the
    // current row stays put.
    if (m_rs.currentRow() != index.row()) {
        if (m_rs.isEditing())
            m_rs.post();
        m_rs.setCurrentRow(index.row());
    }
    // For example, a null field given "" counts as unchanged, so no edit is opened.
    const QVariant old = m_rs.isEditing() ? m_rs.value(f) : m_rs.valueAt(index.row(), f);
    // An unchanged cell leaves the row as it was.
    const bool same = (old.isNull() && (value.isNull() || value.toString().isEmpty())) ||
                      (!old.isNull() && valueToText(old) == value.toString());
    if (same)
        return true;
    if (!m_rs.isEditing())
        m_rs.edit();
    // Empty text is stored as null. The repaint follows from the record set's fieldChanged signal.
    m_rs.setValue(f, value.toString().isEmpty() ? QVariant() : value);
    return true;
}

} // namespace db
