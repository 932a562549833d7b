#pragma once

#include "RecordSet.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <functional>

namespace db {

// A grid's view of a record set: one column per chosen field, one row per record.
class RecordSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString title;
        bool editable = false; // typed in the grid: the cell writes the record's edit buffer
        // Shown as a check box: ticked for a non-zero value, null unticked. When also editable, a
        // click hands the row to the toggle handler, which decides what to store; without a handler
        // the click writes `checked` or `unchecked` into the row being edited.
        bool checkBox = false;
        QVariant checked = QStringLiteral("1");
        QVariant unchecked = QStringLiteral("0");
        // A choice cell when given: each stored value shown by its caption.
        QList<std::pair<QString, QVariant>> choices{};
    };
    // Runs when the user clicks an editable check box (row, field of the column); errors propagate.
    using CheckToggle = std::function<void(int row, const QString& field)>;
    explicit RecordSetModel(RecordSet& rs, QObject* parent = nullptr);
    void setColumns(QList<Column> columns);
    RecordSet& recordSet() const { return m_rs; }
    QString fieldAt(int column) const { return m_columns.value(column).field; }
    void setCheckToggle(CheckToggle toggle) { m_checkToggle = std::move(toggle); }
    // Locked: no cell is typed in and no box can be clicked (read-only screens).
    void setReadOnly(bool on);
    bool isReadOnly() const { return m_readOnly; }
    const Column* columnAt(int column) const {
        return column >= 0 && column < m_columns.size() ? &m_columns[column] : nullptr;
    }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Puts the row into edit state (moving to it first) and writes the value; errors propagate.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    void rebuild();
    RecordSet& m_rs;
    QList<Column> m_columns;
    QList<int> m_fieldIndexes;
    CheckToggle m_checkToggle;
    bool m_readOnly = false;
};

} // namespace db
