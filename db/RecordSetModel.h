#pragma once

#include "RecordSet.h"

#include <QAbstractTableModel>
#include <QPointer>

namespace db {

// A grid's view of a record set: one column per chosen field, one row per record.
class RecordSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString title;
    };
    explicit RecordSetModel(RecordSet& rs, QObject* parent = nullptr);
    void setColumns(QList<Column> columns);
    RecordSet& recordSet() const { return m_rs; }
    QString fieldAt(int column) const { return m_columns.value(column).field; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void rebuild();
    RecordSet& m_rs;
    QList<Column> m_columns;
    QList<int> m_fieldIndexes;
};

} // namespace db
