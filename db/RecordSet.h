#pragma once

#include "Connection.h"
#include "FieldType.h"

#include <QFlags>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

namespace db {

// Update flags of a field: written by INSERT/UPDATE, old value in the WHERE that locates the row,
// part of the key.
enum class UpdateFlag { InUpdate = 0x1, InWhere = 0x2, InKey = 0x4 };
Q_DECLARE_FLAGS(UpdateFlags, UpdateFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(UpdateFlags)

struct Field {
    QString name;
    TypeInfo typeInfo;
    UpdateFlags flags = UpdateFlags(UpdateFlag::InUpdate) | UpdateFlag::InWhere;
    bool required = false;
    QString displayFormat;
    FieldType type() const { return typeInfo.type; }
};

enum class RecordState { Inactive, Browse, Edit, Insert };

// A record set over one query: all rows read at open, a current row, browse/edit/insert states,
// cached changes applied later as generated INSERT/UPDATE/DELETE on the update table, and events.
// Values are kept in compact cells, so a record set of thousands of wide rows stays small.
class RecordSet : public QObject {
    Q_OBJECT
public:
    explicit RecordSet(Connection& connection, QObject* parent = nullptr);
    ~RecordSet() override;

    Connection& connection() const { return m_conn; }

    // Query text and parameters.
    QStringList& sql() { return m_sql; }
    void setSql(const QStringList& lines) { m_sql = lines; }
    void setSql(const QString& text) { m_sql = QStringList{text}; }
    void setParam(const QString& name, const QVariant& value);
    QVariant param(const QString& name) const;
    // Oracle types of select-list expressions the driver cannot type ("NUMBER(1,0)", "VARCHAR2(60)").
    void setTypeHints(QHash<QString, QString> hints) { m_typeHints = std::move(hints); }

    // Where cached changes go.
    void setUpdateTable(const QString& table) { m_updateTable = table; }
    const QString& updateTable() const { return m_updateTable; }
    void setCachedUpdates(bool on) { m_cachedUpdates = on; }
    bool cachedUpdates() const { return m_cachedUpdates; }
    // An UPDATE writes only the fields whose value changed, and finds its row by the key and the stored
    // values of those fields: a change someone else made to one of them since the row was read refuses
    // the update with RowChangedError instead of being overwritten (no lost update, on any database).
    void setWriteChangedOnly(bool on) { m_writeChangedOnly = on; }
    // Fields the query reads through NVL(field, value): an UPDATE that writes anything also stores the
    // value where the field is still NULL (never over a value someone else stored).
    void setNullReadsAs(QHash<QString, QVariant> replacements) { m_nullReadsAs = std::move(replacements); }
    // Fields another statement of the save writes: left out of those UPDATEs (an INSERT still writes them).
    void setWrittenElsewhere(const QStringList& fields) { m_writtenElsewhere = fields; }

    // Life.
    void open();
    void close();
    void refresh(); // re-runs the query, keeps the current row number where it can
    bool isOpen() const { return m_state != RecordState::Inactive; }
    RecordState state() const { return m_state; }
    bool isEditing() const { return m_state == RecordState::Edit || m_state == RecordState::Insert; }

    // Fields.
    int fieldCount() const { return int(m_fields.size()); }
    const Field& field(int i) const { return m_fields[std::size_t(i)]; }
    int fieldIndex(const QString& name) const;   // -1 when absent (case-insensitive)
    int requireField(const QString& name) const; // throws DatabaseError for an unknown field
    void setFieldFlags(const QString& name, UpdateFlags flags);
    void setRequired(const QString& name, bool required);
    void setDisplayFormat(const QString& name, const QString& format);
    QStringList fieldNames() const;

    // Rows and navigation.
    int rowCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty() && m_state != RecordState::Insert; }
    int currentRow() const { return m_current; }
    void setCurrentRow(int row);
    void first() { setCurrentRow(0); }
    void next() { setCurrentRow(m_current + 1); }
    bool eof() const { return m_rows.empty() || m_current >= int(m_rows.size()) || m_eof; }
    bool locate(const QString& fieldName, const QVariant& value);

    // Values of the current record (the edit buffer while editing or inserting).
    QVariant value(int field) const;
    QVariant value(const QString& name) const { return value(requireField(name)); }
    QVariant valueAt(int row, int field) const;
    QVariant oldValue(int field) const;
    bool isNull(const QString& name) const { return value(name).isNull(); }
    QString asString(const QString& name) const;
    double asFloat(const QString& name) const { return value(name).toDouble(); }
    int asInteger(const QString& name) const { return value(name).toInt(); }
    QString displayText(int field) const;
    void setValue(int field, const QVariant& v);
    void setValue(const QString& name, const QVariant& v) { setValue(requireField(name), v); }
    void clearValue(const QString& name) { setValue(name, QVariant()); }
    bool fieldModified(int field) const; // changed in the pending edit

    // Record operations.
    void insert();
    void append();
    void edit();
    void post();
    void cancel();
    void remove();

    // Cached changes.
    bool hasPendingUpdates() const;
    void applyUpdates();         // writes every pending change not yet written
    void commitUpdates();        // clears the change log: the changes are now the stored state
    void cancelUpdates();        // drops every cached change (deleted rows reappear)
    void revertAppliedUpdates(); // after a rollback: what was written counts as pending again

    // Events, run in the caller's flow so their errors stop the operation.
    std::function<void(RecordSet&)> beforeOpen, afterOpen, afterInsert, beforePost, afterPost, afterCancel,
        beforeDelete, afterDelete, afterEdit;

    // The statements applyUpdates would run (for tests and diagnosis).
    QStringList pendingStatementsForTest() const;

signals:
    void layoutReset();           // opened, closed, re-read, rows added or removed
    void currentChanged();        // another row, or the row's values re-read
    void fieldChanged(int field); // a value of the current record changed
    void stateChanged(db::RecordState state);

private:
    enum class RowStatus : quint8 { Unmodified, Modified, Inserted, Deleted };
    enum class CellKindTag : quint8 { Null, Integer, Double, Date, String };
    struct Cell {
        union {
            qint64 i;
            double d;
            quint64 s;
        };
        CellKindTag tag = CellKindTag::Null;
        Cell() : i(0) {}
    };
    struct Row {
        std::vector<Cell> current;
        std::vector<Cell> original; // the stored values while the row has a pending change
        RowStatus status = RowStatus::Unmodified;
        bool applied = false;
        quint64 changeOrder = 0;
        int deletedAt = -1; // position a deleted row came from
    };

    Cell toCell(const QVariant& v);
    QVariant fromCell(const Cell& c, const Field& f) const;
    void setState(RecordState s);
    void requireEditing(const char* what) const;
    void checkBrowse();
    std::vector<QVariant> rowValues(const std::vector<Cell>& cells) const;
    struct Statement {
        QString sql;
        Params params;
        bool checksChanges = false; // finds the row by the changed fields' stored values
    };
    Statement statementFor(const Row& row) const;
    QString whereClause(const std::vector<Cell>& old, Params& params) const;
    QString changedFieldsWhere(const Row& row, const std::vector<std::size_t>& changed, Params& params) const;
    std::vector<std::size_t> changedFields(const Row& row) const;
    bool sameValue(const Cell& a, const Cell& b) const;
    QString readExpression(const Field& f, Params& params) const;
    QString oldValueTerm(std::size_t i, const Cell& old, Params& params) const;
    [[noreturn]] void refuseChangedRow(const Row& row) const;

    Connection& m_conn;
    QStringList m_sql;
    Params m_params;
    QHash<QString, QString> m_typeHints;
    QString m_updateTable;
    bool m_cachedUpdates = true;
    bool m_writeChangedOnly = false;
    QStringList m_writtenElsewhere;
    QHash<QString, QVariant> m_nullReadsAs; // upper-case name → value

    std::vector<Field> m_fields;
    QHash<QString, int> m_fieldIndex; // upper-case name → index
    std::vector<Row> m_rows;
    std::vector<Row> m_deleted;
    std::vector<QString> m_strings;
    int m_current = 0;
    bool m_eof = false;
    RecordState m_state = RecordState::Inactive;
    std::vector<QVariant> m_buffer;
    std::vector<bool> m_bufferModified;
    int m_insertAt = 0;
    quint64 m_changeCounter = 0;
};

// Delphi-style numeric display formats ("##0.00", "R$###,###,##0.00", ",0.00", "###,###,##0").
QString formatFloat(const QString& format, double value);

} // namespace db
