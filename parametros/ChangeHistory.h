#pragma once

#include "db/Connection.h"
#include "db/RecordSet.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>
#include <vector>

namespace parametros {

// One setting a save changed.
struct SettingChange {
    QString column;
    QVariant before; // null for a new row
    QVariant after;
};

// The stored settings the current (posted, not yet written) row changes against what is stored;
// for a new row, every setting given a value. Derived columns and the key are never changes.
std::vector<SettingChange> changesOfRow(const db::RecordSet& rs, bool newRow);

// The change history of the parameters rows: VORDA_VEN.PARAMETROS_HISTORICO, written in the save's
// own transaction so a failed save leaves no trace. A database without the table (an Oracle schema
// where the script was not run, an older embedded file) keeps no history and says nothing.
class ChangeHistory {
public:
    // One round trip for all the changes of a save; none when nothing changed. Passwords are recorded
    // as changed, never with their values.
    void record(db::Connection& connection, double company, const std::vector<SettingChange>& changes);
    bool tableAbsent() const { return m_absent; }

    // The statement `record` runs for `count` changes (binds EMPRESA, COLUNA_n, ANTERIOR_n, NOVO_n).
    static QString statementFor(int count);
    // A value as the history keeps it: numbers in plain "C" form, dates in ISO form.
    static QString storedText(const QVariant& value);

private:
    bool m_absent = false;
};

struct HistoryEntry {
    QDateTime when;
    QString user;
    QString column;
    QString before; // as kept (storedText); empty for null
    QString after;
};

// The history of a company's row, newest first; empty when the database has no history table.
std::vector<HistoryEntry> readHistory(db::Connection& connection, double company);

// A kept value back as the column's own kind of value (number, date or text).
QVariant historyValue(const QString& column, const QString& kept);

// The descriptions of the codes the entries name, by column and kept value: one query per code
// column that has a description table (a company's name, a carrier's, a storeroom's...).
QHash<QString, QString> codeDescriptions(db::Connection& connection,
                                         const std::vector<HistoryEntry>& entries);
QString codeDescriptionKey(const QString& column, const QString& kept);

} // namespace parametros
