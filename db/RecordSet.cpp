/*
 * Keeps a query's rows in memory, lets one record at a time be edited in a buffer and writes
 * changes back as generated SQL. open() loads compact cells whose texts sit in a shared pool.
 * insert() and edit() fill the buffer, and post() turns it into a row marked with status and
 * change order. applyUpdates() sends marked rows in that order; then commitUpdates() drops the
 * marks, or revertAppliedUpdates() lets them be sent again. cancelUpdates() goes back to the
 * values read. Without cached updates, post() and remove() apply and commit at once.
 */
#include "RecordSet.h"

#include "DatabaseError.h"
#include "Values.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace db {

RecordSet::RecordSet(Connection& connection, QObject* parent) : QObject(parent), m_conn(connection) {}

RecordSet::~RecordSet() = default;

// Rows already loaded stay as they are; a new value counts from the next open() or refresh().
void RecordSet::setParam(const QString& name, const QVariant& value) {
    for (auto& p : m_params) {
        if (p.first.compare(name, Qt::CaseInsensitive) == 0) {
            p.second = value;
            return;
        }
    }
    m_params.emplace_back(name, value);
}

QVariant RecordSet::param(const QString& name) const {
    for (const auto& p : m_params)
        if (p.first.compare(name, Qt::CaseInsensitive) == 0)
            return p.second;
    return {};
}

// ---- life -------------------------------------------------------------------------------------

void RecordSet::open() {
    // An open set is left alone, so a changed statement or parameter needs refresh(), or close()
    // first.
    if (isOpen())
        return;
    // Runs before the statement and parameters are used, so the handler can still change both.
    if (beforeOpen)
        beforeOpen(*this);
    auto cursor = m_conn.query(m_sql.join(u'\n'), m_params);
    const int n = cursor->columnCount();
    // Everything is read into locals and moved to the members only after the last row; a failure
    // on the way leaves the set closed with no partial data.
    std::vector<Field> fields;
    fields.reserve(std::size_t(n));
    QHash<QString, int> index;
    for (int i = 0; i < n; ++i) {
        Field f;
        f.name = cursor->columnName(i);
        f.typeInfo = cursor->columnType(i);
        // Hints, keyed by upper-case name, help only where the driver could not type the column,
        // as with expressions.
        if (f.typeInfo.type == FieldType::Unknown) {
            const auto hint = m_typeHints.constFind(f.name.toUpper());
            if (hint != m_typeHints.constEnd())
                f.typeInfo = typeFromOracleDeclaration(*hint);
        }
        // When two columns share a name, the later one replaces the earlier in the index and is
        // the one found by name.
        index.insert(f.name.toUpper(), i);
        fields.push_back(std::move(f));
    }
    std::vector<Row> rows;
    std::vector<QString> strings;
    while (cursor->next()) {
        Row row;
        row.current.resize(std::size_t(n));
        for (int i = 0; i < n; ++i) {
            Cell& c = row.current[std::size_t(i)];
            const CellKind kind = cursor->kind(i);
            // The cell keeps its default, which stands for null.
            if (kind == CellKind::Null)
                continue;
            // The field's type decides how a cell is stored, not the kind the database delivered,
            // so the values of a typed column stay uniform from row to row.
            switch (fields[std::size_t(i)].type()) {
            case FieldType::Int8:
            case FieldType::Int16:
            case FieldType::Int32:
                c.tag = CellKindTag::Integer;
                // Rounds instead of cutting off: 4.6 delivered for an integer field is stored as
                // 5.
                c.i = kind == CellKind::Integer ? cursor->toInt64(i) : std::llround(cursor->toDouble(i));
                break;
            case FieldType::Float:
            case FieldType::Bcd:
                c.tag = CellKindTag::Double;
                c.d = kind == CellKind::Integer ? double(cursor->toInt64(i)) : cursor->toDouble(i);
                break;
            case FieldType::DateTime:
                // A date delivered as text is kept as that text; only a number is taken as a day
                // count.
                if (kind == CellKind::Text) {
                    c.tag = CellKindTag::String;
                    // The size before the push is the index of the text about to be added.
                    c.s = strings.size();
                    strings.push_back(cursor->toText(i));
                } else {
                    c.tag = CellKindTag::Date;
                    c.d = cursor->toDouble(i);
                }
                break;
            case FieldType::String:
            case FieldType::Memo:
                c.tag = CellKindTag::String;
                c.s = strings.size();
                strings.push_back(kind == CellKind::Integer ? QString::number(cursor->toInt64(i))
                                  : kind == CellKind::Float ? numberToText(cursor->toDouble(i))
                                                            : cursor->toText(i));
                break;
            case FieldType::Unknown:
                // With no type to go by, each cell follows its own kind, so one column can hold
                // both texts and numbers.
                if (kind == CellKind::Text) {
                    c.tag = CellKindTag::String;
                    c.s = strings.size();
                    strings.push_back(cursor->toText(i));
                } else {
                    c.tag = CellKindTag::Double;
                    c.d = kind == CellKind::Integer ? double(cursor->toInt64(i)) : cursor->toDouble(i);
                }
                break;
            }
        }
        rows.push_back(std::move(row));
    }
    m_fields = std::move(fields);
    m_fieldIndex = std::move(index);
    m_rows = std::move(rows);
    m_strings = std::move(strings);
    m_deleted.clear();
    m_current = 0;
    m_eof = m_rows.empty();
    m_buffer.clear();
    m_bufferModified.clear();
    // The data is in place before the state changes and the signals go out, so handlers can
    // already read the new rows.
    setState(RecordState::Browse);
    emit layoutReset();
    emit currentChanged();
    if (afterOpen)
        afterOpen(*this);
}

// An unposted buffer and all pending changes are dropped here without being written.
void RecordSet::close() {
    if (!isOpen())
        return;
    m_fields.clear();
    m_fieldIndex.clear();
    m_rows.clear();
    m_deleted.clear();
    m_strings.clear();
    m_buffer.clear();
    m_bufferModified.clear();
    m_current = 0;
    setState(RecordState::Inactive);
    emit layoutReset();
}

void RecordSet::refresh() {
    // Saved first because close() resets it. If the cursor was on row 7 and five rows come back,
    // it lands on row 4, the last.
    const int row = m_current;
    close();
    open();
    if (!m_rows.empty())
        setCurrentRow(std::min(row, int(m_rows.size()) - 1));
}

void RecordSet::setState(RecordState s) {
    // Listeners hear only real changes of state.
    if (m_state == s)
        return;
    m_state = s;
    emit stateChanged(s);
}

// ---- fields -------------------------------------------------------------------------------------

int RecordSet::fieldIndex(const QString& name) const {
    return m_fieldIndex.value(name.toUpper(), -1);
}

int RecordSet::requireField(const QString& name) const {
    const int i = fieldIndex(name);
    if (i < 0)
        throw DatabaseError(QStringLiteral("Campo '%1' não encontrado.").arg(name));
    return i;
}

// Flags, like the required mark and display format below, live in the fields that open() builds.
// They need an open set and must be set again after each reopening.
void RecordSet::setFieldFlags(const QString& name, UpdateFlags flags) {
    m_fields[std::size_t(requireField(name))].flags = flags;
}

void RecordSet::setRequired(const QString& name, bool required) {
    m_fields[std::size_t(requireField(name))].required = required;
}

void RecordSet::setDisplayFormat(const QString& name, const QString& format) {
    m_fields[std::size_t(requireField(name))].displayFormat = format;
}

QStringList RecordSet::fieldNames() const {
    QStringList names;
    for (const auto& f : m_fields)
        names << f.name;
    return names;
}

// ---- rows ---------------------------------------------------------------------------------------

void RecordSet::checkBrowse() {
    // Leaving a record saves it. If post() throws, the exception also stops the move or insert
    // that asked for it.
    if (isEditing())
        post();
}

void RecordSet::setCurrentRow(int row) {
    if (!isOpen())
        return;
    // Moving to the row already current keeps the edit open.
    if (isEditing() && row != m_current)
        checkBrowse();
    if (m_rows.empty()) {
        m_current = 0;
        m_eof = true;
        return;
    }
    // Going past the end sets the flag but leaves the cursor on a real row: with five rows, row 5
    // gives end-of-set true and current row 4, which is how a forward loop stops.
    m_eof = row >= int(m_rows.size());
    const int target = std::clamp(row, 0, int(m_rows.size()) - 1);
    if (target != m_current) {
        m_current = target;
        emit currentChanged();
    }
}

// Compares text forms row by row and stops at the first match. It searches the stored rows, so
// values typed into an open edit are not seen, and moving to another row posts that edit.
bool RecordSet::locate(const QString& fieldName, const QVariant& value) {
    const int f = requireField(fieldName);
    const QString wanted = valueToText(value);
    for (int r = 0; r < int(m_rows.size()); ++r) {
        if (valueToText(valueAt(r, f)) == wanted) {
            setCurrentRow(r);
            return true;
        }
    }
    return false;
}

RecordSet::Cell RecordSet::toCell(const QVariant& v) {
    Cell c;
    if (!v.isValid() || v.isNull())
        return c;
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
        c.tag = CellKindTag::Integer;
        c.i = v.toLongLong();
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        c.tag = CellKindTag::Double;
        c.d = v.toDouble();
        break;
    // Only a QDateTime becomes a day count; types not listed fall to the default and are kept as
    // text.
    case QMetaType::QDateTime:
        c.tag = CellKindTag::Date;
        c.d = dateTimeToDays(v.toDateTime());
        break;
    default:
        c.tag = CellKindTag::String;
        // The pool only grows until the set is closed or reopened. Indexes held by other cells,
        // including those of original values, therefore stay valid.
        c.s = m_strings.size();
        m_strings.push_back(v.toString());
        break;
    }
    return c;
}

QVariant RecordSet::fromCell(const Cell& c, const Field& f) const {
    switch (c.tag) {
    case CellKindTag::Null:
        return {};
    case CellKindTag::Integer:
        // A whole number held for a non-integer field comes back as a double, so the caller gets
        // the number type that belongs to the field.
        if (isIntegerType(f.type()))
            return QVariant(int(c.i));
        return QVariant(double(c.i));
    case CellKindTag::Double:
        return QVariant(c.d);
    case CellKindTag::Date:
        return QVariant(daysToDateTime(c.d));
    case CellKindTag::String:
        return QVariant(m_strings[std::size_t(c.s)]);
    }
    return {};
}

std::vector<QVariant> RecordSet::rowValues(const std::vector<Cell>& cells) const {
    std::vector<QVariant> values;
    values.reserve(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i)
        values.push_back(fromCell(cells[i], m_fields[i]));
    return values;
}

// Reads the stored row and ignores the edit buffer, even for the current row.
QVariant RecordSet::valueAt(int row, int field) const {
    if (row < 0 || row >= int(m_rows.size()) || field < 0 || field >= int(m_fields.size()))
        return {};
    return fromCell(m_rows[std::size_t(row)].current[std::size_t(field)], m_fields[std::size_t(field)]);
}

QVariant RecordSet::value(int field) const {
    if (field < 0 || field >= int(m_fields.size()))
        return {};
    // During an edit the buffer is the record; for an insert there is no stored row to read yet.
    if (isEditing())
        return m_buffer[std::size_t(field)];
    return valueAt(m_current, field);
}

QVariant RecordSet::oldValue(int field) const {
    if (m_state == RecordState::Insert || m_rows.empty())
        return {};
    const Row& row = m_rows[std::size_t(m_current)];
    // The original cells are filled only for a modified row; in any other row the current cells
    // are what was read. The field index is not checked here and must be valid.
    const auto& cells = row.original.empty() ? row.current : row.original;
    return fromCell(cells[std::size_t(field)], m_fields[std::size_t(field)]);
}

QString RecordSet::asString(const QString& name) const {
    return valueToText(value(name));
}

QString RecordSet::displayText(int field) const {
    const QVariant v = value(field);
    const Field& f = m_fields[std::size_t(field)];
    // Formats apply only to numeric fields holding a value. Other doubles go through
    // numberToText(), and the rest, nulls included, through valueToText().
    if (!v.isNull() && !f.displayFormat.isEmpty() && isNumericType(f.type()))
        return formatFloat(f.displayFormat, v.toDouble());
    if (!v.isNull() && isNumericType(f.type()) && v.metaType().id() == QMetaType::Double)
        return numberToText(v.toDouble());
    return valueToText(v);
}

void RecordSet::requireEditing(const char* what) const {
    if (!isEditing())
        throw DatabaseError(
            QStringLiteral("Não é possível %1: o registro não está em edição.").arg(QLatin1String(what)));
}

void RecordSet::setValue(int field, const QVariant& v) {
    requireEditing("alterar o campo");
    if (field < 0 || field >= int(m_fields.size()))
        throw DatabaseError(QStringLiteral("Campo inexistente."));
    const Field& f = m_fields[std::size_t(field)];
    // Converted first, so that the comparison with the buffer is between values of the field's own
    // type.
    QVariant coerced = coerceToFieldType(v, f.type(), f.name);
    QVariant& slot = m_buffer[std::size_t(field)];
    // Null pairs are settled before the equality test, which runs only when both sides hold a
    // value. An unchanged value neither marks the field nor emits a signal.
    if (slot.isNull() && coerced.isNull())
        return;
    if (!slot.isNull() && !coerced.isNull() && slot == coerced)
        return;
    slot = std::move(coerced);
    // Stays set even if a later call puts the first value back.
    m_bufferModified[std::size_t(field)] = true;
    emit fieldChanged(field);
}

bool RecordSet::fieldModified(int field) const {
    return isEditing() && field >= 0 && field < int(m_bufferModified.size()) &&
           m_bufferModified[std::size_t(field)];
}

// ---- record operations --------------------------------------------------------------------------

void RecordSet::insert() {
    if (!isOpen())
        throw DatabaseError(QStringLiteral("O conjunto de registros não está aberto."));
    // Posts any open edit first, because the buffer is about to be overwritten.
    checkBrowse();
    // Only the position is remembered; the row enters the list in post(), ahead of the row that is
    // current now.
    m_insertAt = m_rows.empty() ? 0 : m_current;
    m_buffer.assign(m_fields.size(), QVariant());
    m_bufferModified.assign(m_fields.size(), false);
    setState(RecordState::Insert);
    // The row number has not moved, but value() now reads the empty buffer, so views must refresh.
    emit currentChanged();
    if (afterInsert) {
        try {
            afterInsert(*this);
        } catch (...) {
            // A failing handler must not leave a half-prepared record open for editing.
            cancel();
            throw;
        }
    }
}

void RecordSet::append() {
    insert();
    // Set after insert(), which would otherwise put the position back to the current row.
    m_insertAt = int(m_rows.size());
}

void RecordSet::edit() {
    if (!isOpen())
        throw DatabaseError(QStringLiteral("O conjunto de registros não está aberto."));
    if (isEditing())
        return;
    // With no row to change, editing an empty set starts a new record.
    if (m_rows.empty()) {
        insert();
        return;
    }
    // The buffer is a copy, so cancel() can drop it and leave the row as it was.
    m_buffer = rowValues(m_rows[std::size_t(m_current)].current);
    m_bufferModified.assign(m_fields.size(), false);
    setState(RecordState::Edit);
    if (afterEdit)
        afterEdit(*this);
}

void RecordSet::post() {
    if (!isEditing())
        return;
    // Runs before the buffer is converted, so values the handler sets are saved too. If it throws,
    // the record stays in editing.
    if (beforePost)
        beforePost(*this);
    if (!isEditing())
        return; // the event posted or cancelled the record itself
    std::vector<Cell> cells;
    cells.reserve(m_buffer.size());
    for (const auto& v : m_buffer)
        cells.push_back(toCell(v));
    if (m_state == RecordState::Insert) {
        Row row;
        row.current = std::move(cells);
        row.status = RowStatus::Inserted;
        row.changeOrder = ++m_changeCounter;
        // Clamped so that the insert stays within the list, whatever happened to the rows after
        // the position was noted.
        const int at = std::clamp(m_insertAt, 0, int(m_rows.size()));
        m_rows.insert(m_rows.begin() + at, std::move(row));
        m_current = at;
        m_eof = false;
        m_buffer.clear();
        m_bufferModified.clear();
        setState(RecordState::Browse);
        emit layoutReset();
        emit currentChanged();
    } else {
        Row& row = m_rows[std::size_t(m_current)];
        // The original is taken at the first change only. After edits from 10 to 20 to 30 it still
        // holds 10, the value the row was read with and the one the WHERE clause needs. An
        // inserted row keeps its status and gets no original.
        if (row.status == RowStatus::Unmodified) {
            row.original = row.current;
            row.status = RowStatus::Modified;
        }
        row.current = std::move(cells);
        row.applied = false;
        row.changeOrder = ++m_changeCounter;
        m_buffer.clear();
        m_bufferModified.clear();
        setState(RecordState::Browse);
        emit currentChanged();
    }
    // The state is Browse by now, so applyUpdates() does not call post() again. If it throws,
    // commitUpdates() and afterPost are skipped and the row stays marked as pending.
    if (!m_cachedUpdates) {
        applyUpdates();
        commitUpdates();
    }
    if (afterPost)
        afterPost(*this);
}

void RecordSet::cancel() {
    if (!isEditing())
        return;
    // Enough for an insert as well, since its row was never added to the list.
    m_buffer.clear();
    m_bufferModified.clear();
    setState(RecordState::Browse);
    emit currentChanged();
    if (afterCancel)
        afterCancel(*this);
}

void RecordSet::remove() {
    if (!isOpen())
        throw DatabaseError(QStringLiteral("O conjunto de registros não está aberto."));
    // An unposted new record exists only in the buffer, so cancelling it is the whole removal and
    // beforeDelete does not run.
    if (m_state == RecordState::Insert) {
        cancel();
        return;
    }
    if (m_rows.empty())
        throw DatabaseError(QStringLiteral("Não há registro para excluir."));
    if (beforeDelete)
        beforeDelete(*this);
    // Ends the edit before the row goes, so the buffer cannot outlive the record it belongs to.
    if (m_state == RecordState::Edit)
        cancel();
    Row row = std::move(m_rows[std::size_t(m_current)]);
    m_rows.erase(m_rows.begin() + m_current);
    // A row that was read is queued for a DELETE; one still marked as inserted is simply dropped.
    if (row.status != RowStatus::Inserted) {
        if (row.status == RowStatus::Modified)
            row.current = row.original; // locate the stored row by what is stored
        row.status = RowStatus::Deleted;
        row.applied = false;
        row.changeOrder = ++m_changeCounter;
        // Noted after the erase, when the index still equals the row's old place; cancelUpdates()
        // uses it to put the row back.
        row.deletedAt = m_current;
        m_deleted.push_back(std::move(row));
    }
    // Removing the last of three rows moves the cursor from 2 to 1; in an emptied list it rests at
    // 0.
    if (m_current >= int(m_rows.size()))
        m_current = std::max(0, int(m_rows.size()) - 1);
    m_eof = m_rows.empty();
    emit layoutReset();
    emit currentChanged();
    if (!m_cachedUpdates) {
        applyUpdates();
        commitUpdates();
    }
    if (afterDelete)
        afterDelete(*this);
}

// ---- cached changes -----------------------------------------------------------------------------

bool RecordSet::hasPendingUpdates() const {
    // Rows already applied still count, because only commitUpdates() or cancelUpdates() clears
    // their marks.
    if (!m_deleted.empty())
        return true;
    return std::any_of(m_rows.begin(), m_rows.end(),
                       [](const Row& r) { return r.status != RowStatus::Unmodified; });
}

QString RecordSet::whereClause(const std::vector<Cell>& old, Params& params) const {
    QStringList terms;
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const Field& f = m_fields[i];
        if (!(f.flags & UpdateFlag::InWhere))
            continue;
        terms << oldValueTerm(i, old[i], params);
    }
    // With no identifying field the statement would have no condition to pick out one row, so it
    // is refused.
    if (terms.isEmpty())
        throw DatabaseError(
            QStringLiteral("Nenhum campo identifica o registro na tabela %1; alteração não gravada.")
                .arg(m_updateTable));
    return terms.join(QStringLiteral(" AND "));
}

bool RecordSet::sameValue(const Cell& a, const Cell& b) const {
    const auto number = [](const Cell& c) { return c.tag == CellKindTag::Integer ? double(c.i) : c.d; };
    const auto numeric = [](const Cell& c) {
        return c.tag == CellKindTag::Integer || c.tag == CellKindTag::Double;
    };
    // Compared across storage kinds, since an edit can turn an integer cell into a double: 5 and
    // 5.0 count as equal.
    if (numeric(a) && numeric(b))
        return number(a) == number(b);
    // This is also where null against a value counts as different.
    if (a.tag != b.tag)
        return false;
    switch (a.tag) {
    case CellKindTag::Null:
        return true;
    case CellKindTag::Date:
        return a.d == b.d;
    case CellKindTag::String:
        // Compared by content, because each post adds its texts to the pool again under new
        // indexes.
        return m_strings[std::size_t(a.s)] == m_strings[std::size_t(b.s)];
    default:
        return false;
    }
}

// Needs a row whose original cells are filled, that is, a modified one. Key fields and the columns
// listed as written elsewhere are left out even when their values differ.
std::vector<std::size_t> RecordSet::changedFields(const Row& row) const {
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        if ((m_fields[i].flags & UpdateFlag::InUpdate) && !(m_fields[i].flags & UpdateFlag::InKey) &&
            !m_writtenElsewhere.contains(m_fields[i].name, Qt::CaseInsensitive) &&
            !sameValue(row.original[i], row.current[i]))
            changed.push_back(i);
    return changed;
}

// A field as the query read it: through NVL where it reads NULL as a value.
QString RecordSet::readExpression(const Field& f, Params& params) const {
    const auto replacement = m_nullReadsAs.constFind(f.name.toUpper());
    if (replacement == m_nullReadsAs.constEnd())
        return f.name;
    // Bind names end in the field's position, and the prefixes D_, O_, N_ and R_ keep the
    // different uses of one field apart within a statement.
    const QString bind = QStringLiteral("D_%1").arg(m_fieldIndex.value(f.name.toUpper()));
    params.emplace_back(bind, *replacement);
    return QStringLiteral("NVL(%1, :%2)").arg(f.name, bind);
}

// A field equal to the value it was read with, NULL-safe: through NVL where the query reads NULL as a
// value, and a CLOB through DBMS_LOB (Oracle compares no LOB with "=").
QString RecordSet::oldValueTerm(std::size_t i, const Cell& old, Params& params) const {
    const Field& f = m_fields[i];
    const QVariant v = fromCell(old, f);
    const QString read = readExpression(f, params);
    // "= NULL" is never true in SQL, so a null needs its own form. For field 3 named QTD with old
    // value 5, the term below reads "QTD = :O_3".
    if (v.isNull())
        return QStringLiteral("%1 IS NULL").arg(read);
    const QString bind = QStringLiteral("O_%1").arg(i);
    params.emplace_back(bind, v);
    if (f.type() == FieldType::Memo)
        return QStringLiteral("SYS.DBMS_LOB.COMPARE(%1, :%2) = 0").arg(read, bind);
    return QStringLiteral("%1 = :%2").arg(read, bind);
}

// The key, then each changed field as it was read.
QString RecordSet::changedFieldsWhere(const Row& row, const std::vector<std::size_t>& changed,
                                      Params& params) const {
    QStringList terms{whereClause(row.original, params)};
    for (const std::size_t i : changed)
        if (!(m_fields[i].flags & UpdateFlag::InWhere)) // else already among the key's terms
            terms << oldValueTerm(i, row.original[i], params);
    return terms.join(QStringLiteral(" AND "));
}

namespace {

// A value read back for a field, typed as open() types it.
QVariant storedValue(const Cursor& cursor, int c, const Field& f) {
    const CellKind kind = cursor.kind(c);
    if (kind == CellKind::Null)
        return {};
    const bool text = f.type() == FieldType::String || f.type() == FieldType::Memo;
    if (kind == CellKind::Text || text)
        return kind == CellKind::Integer ? QString::number(cursor.toInt64(c))
               : kind == CellKind::Float ? numberToText(cursor.toDouble(c))
                                         : cursor.toText(c);
    // Numbers come back as doubles even for integer fields; sameStoredValue() allows for that.
    const double number = kind == CellKind::Integer ? double(cursor.toInt64(c)) : cursor.toDouble(c);
    return f.type() == FieldType::DateTime ? QVariant(daysToDateTime(number)) : QVariant(number);
}

bool sameStoredValue(const QVariant& stored, const QVariant& read) {
    if (stored.isNull() || read.isNull())
        return stored.isNull() == read.isNull();
    const auto isNumber = [](const QVariant& v) {
        return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int ||
               v.typeId() == QMetaType::LongLong;
    };
    // Compared as doubles, because the reread value is a double while the cell of an integer field
    // gives an int.
    if (isNumber(stored) && isNumber(read))
        return stored.toDouble() == read.toDouble();
    return stored == read;
}

} // namespace

// The update found no row: read the row again by its key to name what someone else changed.
void RecordSet::refuseChangedRow(const Row& row) const {
    // Ends in a throw on every path, so applyUpdates() never goes on to mark the row as applied.
    const std::vector<std::size_t> changed = changedFields(row);
    QStringList columns, items;
    Params params;
    for (const std::size_t i : changed) {
        columns << m_fields[i].name;
        items << readExpression(m_fields[i], params);
    }
    const QString key = whereClause(row.original, params);
    // Selects by the identifying fields alone, without the old values of the other changed
    // columns. The constant 1 keeps the SELECT valid when there is no column to list.
    auto cursor =
        m_conn.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                         .arg(items.isEmpty() ? QStringLiteral("1") : items.join(QStringLiteral(", ")),
                              m_updateTable, key),
                     params);
    if (!cursor->next())
        throw RowChangedError(m_updateTable, {}, true);
    QStringList differing;
    // The SELECT lists the changed fields in order, so one counter serves both the cursor and the
    // list.
    for (int c = 0; c < int(changed.size()); ++c) {
        const Field& f = m_fields[changed[std::size_t(c)]];
        if (!sameStoredValue(storedValue(*cursor, c, f), fromCell(row.original[changed[std::size_t(c)]], f)))
            differing << f.name;
    }
    // If the reread shows no difference, the error names all the columns this update was changing.
    throw RowChangedError(m_updateTable, differing.isEmpty() ? columns : differing, false);
}

// Builds the SQL and its binds without running anything. An empty SQL text means there is nothing
// to write for the row.
RecordSet::Statement RecordSet::statementFor(const Row& row) const {
    if (m_updateTable.isEmpty())
        throw DatabaseError(QStringLiteral("A tabela de atualização não foi definida."));
    Statement st;
    switch (row.status) {
    case RowStatus::Inserted: {
        QStringList cols, binds;
        for (std::size_t i = 0; i < m_fields.size(); ++i) {
            const Field& f = m_fields[i];
            if (!(f.flags & UpdateFlag::InUpdate))
                continue;
            const QString bind = QStringLiteral("N_%1").arg(i);
            cols << f.name;
            binds << u':' + bind;
            st.params.emplace_back(bind, fromCell(row.current[i], f));
        }
        st.sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(m_updateTable, cols.join(QStringLiteral(", ")), binds.join(QStringLiteral(", ")));
        break;
    }
    case RowStatus::Modified: {
        // In this mode the UPDATE writes only fields that differ and matches only if those still
        // hold the values read, so changes other users made to other columns survive.
        if (m_writeChangedOnly) {
            const std::vector<std::size_t> changed = changedFields(row);
            if (changed.empty())
                return st;
            QStringList sets;
            for (const std::size_t i : changed) {
                const QString bind = QStringLiteral("N_%1").arg(i);
                sets << QStringLiteral("%1 = :%2").arg(m_fields[i].name, bind);
                st.params.emplace_back(bind, fromCell(row.current[i], m_fields[i]));
            }
            for (std::size_t i = 0; i < m_fields.size(); ++i) {
                const Field& f = m_fields[i];
                const auto replacement = m_nullReadsAs.constFind(f.name.toUpper());
                if (replacement == m_nullReadsAs.constEnd() || !(f.flags & UpdateFlag::InUpdate) ||
                    std::find(changed.begin(), changed.end(), i) != changed.end())
                    continue;
                const QString bind = QStringLiteral("R_%1").arg(i);
                // For unchanged fields whose null is read as a value, a stored null is replaced by
                // that value and anything else is written back as it stands. With a replacement of
                // 0, null becomes 0 and 7 stays 7.
                sets << QStringLiteral("%1 = NVL(%1, :%2)").arg(f.name, bind);
                st.params.emplace_back(bind, *replacement);
            }
            const QString where = changedFieldsWhere(row, changed, st.params);
            st.sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                         .arg(m_updateTable, sets.join(QStringLiteral(", ")), where);
            // Tells applyUpdates() that zero rows calls for finding out which columns changed.
            st.checksChanges = true;
            break;
        }
        // Writes each updatable field, changed or not, and matches on the identifying fields as
        // they were read.
        QStringList sets;
        for (std::size_t i = 0; i < m_fields.size(); ++i) {
            const Field& f = m_fields[i];
            if (!(f.flags & UpdateFlag::InUpdate))
                continue;
            const QString bind = QStringLiteral("N_%1").arg(i);
            sets << QStringLiteral("%1 = :%2").arg(f.name, bind);
            st.params.emplace_back(bind, fromCell(row.current[i], f));
        }
        if (sets.isEmpty())
            return st;
        const QString where = whereClause(row.original, st.params);
        st.sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                     .arg(m_updateTable, sets.join(QStringLiteral(", ")), where);
        break;
    }
    case RowStatus::Deleted:
        // Current cells are right here, because remove() has already put the values read back into
        // them.
        st.sql =
            QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_updateTable, whereClause(row.current, st.params));
        break;
    case RowStatus::Unmodified:
        break;
    }
    return st;
}

void RecordSet::applyUpdates() {
    // An open record is posted first, so its changes are part of what is sent.
    if (isEditing())
        post();
    // Changes go to the database in the order they were made.
    std::vector<Row*> pending;
    // Rows sent by an earlier call are skipped, so a repeated call sends only what is left.
    for (auto& r : m_deleted)
        if (!r.applied)
            pending.push_back(&r);
    for (auto& r : m_rows)
        if (r.status != RowStatus::Unmodified && !r.applied)
            pending.push_back(&r);
    // Deletions and other changes are merged by their counter. A row deleted as change 1 goes
    // before an insert that reuses its key as change 2, so the two do not collide.
    std::sort(pending.begin(), pending.end(),
              [](const Row* a, const Row* b) { return a->changeOrder < b->changeOrder; });
    for (Row* r : pending) {
        const Statement st = statementFor(*r);
        if (!st.sql.isEmpty()) {
            const qint64 n = m_conn.execute(st.sql, st.params);
            if (n == 0 && st.checksChanges)
                refuseChangedRow(*r);
            // An UPDATE or DELETE that matched nothing counts as a failure, and the rows after it
            // are not sent.
            if (n == 0 && r->status != RowStatus::Inserted)
                throw DatabaseError(QStringLiteral("Registro não encontrado ou alterado por outro usuário."));
        }
        // Marked one by one, and no transaction is started here. If a later row fails and the
        // caller rolls back, revertAppliedUpdates() has to clear these marks.
        r->applied = true;
    }
}

// Touches only memory: the current values become the new baseline and the deleted rows are
// forgotten. With cached updates, call it after the database commit has succeeded, since the
// originals cannot be recovered afterwards.
void RecordSet::commitUpdates() {
    m_deleted.clear();
    for (auto& r : m_rows) {
        r.status = RowStatus::Unmodified;
        r.original.clear();
        // clear() alone would keep the memory allocated for each row.
        r.original.shrink_to_fit();
        r.applied = false;
    }
}

// Meant to follow a rollback: status, originals and order are untouched, so the next
// applyUpdates() sends the same changes again.
void RecordSet::revertAppliedUpdates() {
    for (auto& r : m_deleted)
        r.applied = false;
    for (auto& r : m_rows)
        r.applied = false;
}

void RecordSet::cancelUpdates() {
    if (isEditing())
        cancel();
    std::vector<Row> kept;
    kept.reserve(m_rows.size() + m_deleted.size());
    for (auto& r : m_rows) {
        // New rows have no earlier state to go back to and are left out.
        if (r.status == RowStatus::Inserted)
            continue;
        if (r.status == RowStatus::Modified) {
            r.current = std::move(r.original);
            r.original.clear();
        }
        r.status = RowStatus::Unmodified;
        r.applied = false;
        kept.push_back(std::move(r));
    }
    std::sort(m_deleted.begin(), m_deleted.end(),
              [](const Row& a, const Row& b) { return a.deletedAt < b.deletedAt; });
    for (auto& r : m_deleted) {
        // Clamped because the list may now be shorter than when the position was noted, for
        // instance once inserted rows are gone.
        const int at = std::clamp(r.deletedAt, 0, int(kept.size()));
        r.status = RowStatus::Unmodified;
        r.applied = false;
        kept.insert(kept.begin() + at, std::move(r));
    }
    m_deleted.clear();
    m_rows = std::move(kept);
    // The inner max keeps the upper bound at 0 for an empty list; a bound of -1 would be invalid
    // for clamp.
    m_current = std::clamp(m_current, 0, std::max(0, int(m_rows.size()) - 1));
    m_eof = m_rows.empty();
    emit layoutReset();
    emit currentChanged();
}

// Lists the SQL in sending order without running it. Applied rows are included, and a row with
// nothing to write gives an empty text.
QStringList RecordSet::pendingStatementsForTest() const {
    QStringList out;
    std::vector<const Row*> pending;
    for (const auto& r : m_deleted)
        pending.push_back(&r);
    for (const auto& r : m_rows)
        if (r.status != RowStatus::Unmodified)
            pending.push_back(&r);
    std::sort(pending.begin(), pending.end(),
              [](const Row* a, const Row* b) { return a->changeOrder < b->changeOrder; });
    for (const Row* r : pending)
        out << statementFor(*r).sql;
    return out;
}

// ---- display formats ----------------------------------------------------------------------------

QString formatFloat(const QString& format, double value) {
    // "positive;negative;zero": a negative section shows the value without its sign (the section writes
    // any sign itself), an empty section falls back to the first.
    const QStringList sections = format.split(u';');
    // A section holds no semicolon, so the recursion goes one level deep. With "0.00;-0.00", the
    // value -5 is passed on as 5 and the minus comes from the section's own prefix.
    if (sections.size() > 1) {
        if (value < 0 && !sections[1].isEmpty())
            return formatFloat(sections[1], std::fabs(value));
        if (value == 0 && sections.size() > 2 && !sections[2].isEmpty())
            return formatFloat(sections[2], 0);
        return formatFloat(sections[0], value);
    }
    // Literal prefix (such as "R$"), then a digit pattern of '#', '0', ',' and '.'.
    int start = 0;
    // "R$ #,##0.00" is split into the prefix "R$ " and the pattern "#,##0.00".
    while (start < format.size() && !QStringLiteral("#0,.").contains(format[start]))
        ++start;
    const QString prefix = format.left(start);
    const QString pattern = format.mid(start);
    const int dot = pattern.indexOf(u'.');
    const QString intPart = dot < 0 ? pattern : pattern.left(dot);
    const QString fracPart = dot < 0 ? QString() : pattern.mid(dot + 1);
    // A comma anywhere before the dot turns grouping on; the locale decides where the separators
    // go.
    const bool grouping = intPart.contains(u',');
    const int decimals = int(fracPart.count(u'0') + fracPart.count(u'#'));
    const int minDecimals = int(fracPart.count(u'0'));
    QLocale loc;
    if (!grouping)
        loc.setNumberOptions(QLocale::OmitGroupSeparator);
    // Formatted without its sign, which is added near the end between prefix and digits.
    QString text = loc.toString(std::fabs(value), 'f', decimals);
    if (decimals > minDecimals) {
        // Optional decimals ('#') are dropped when zero.
        const QChar sep = loc.decimalPoint().at(0);
        int keep = int(text.size());
        // Only as many zeros go as there are "#" decimals. With "0.0##", 2.5 is first "2.500" and
        // then "2.5"; with "0.##", 2 shrinks to "2." and the separator is removed as well.
        int optional = decimals - minDecimals;
        while (optional-- > 0 && keep > 0 && text[keep - 1] == u'0')
            --keep;
        text.truncate(keep);
        if (text.endsWith(sep))
            text.chop(1);
    }
    const int minIntDigits = int(intPart.count(u'0'));
    // Without a "0" before the dot the leading zero is dropped: 0.5 under "#.00" shows no digit
    // before the separator, and 0 under "#" shows nothing.
    if (minIntDigits == 0) {
        const QChar sep = loc.decimalPoint().at(0);
        if (text.startsWith(u'0') && (text.size() == 1 || text[1] == sep) && std::fabs(value) < 1)
            text.remove(0, 1);
    }
    // A minus is added only if a nonzero digit is left after rounding, so -0.001 under "0.00" does
    // not appear as negative zero.
    if (value < 0 && text.contains(QRegularExpression(QStringLiteral("[1-9]"))))
        text.prepend(u'-');
    return prefix + text;
}

} // namespace db
