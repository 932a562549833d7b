/*
 * Wraps every store in one helper: storing, applying and deleting each hand it their steps and a
 * way back, and it opens a transaction if none is active, then settles the record set's change log
 * to match the outcome. The two flag functions decide which fields those writes put in the update
 * and its WHERE clause.
 */
#include "RecordStore.h"

#include "DatabaseError.h"

namespace db {

void SetFlagKey(RecordSet& dataSet, const QStringList& keys) {
    const UpdateFlags all = UpdateFlags(UpdateFlag::InUpdate) | UpdateFlag::InWhere | UpdateFlag::InKey;
    for (int i = 0; i < dataSet.fieldCount(); ++i) {
        const Field& f = dataSet.field(i);
        if (keys.contains(f.name, Qt::CaseSensitive))
            dataSet.setFieldFlags(f.name, all);
        else
            dataSet.setFieldFlags(f.name, f.flags & ~UpdateFlags(UpdateFlag::InWhere));
    }
}

void SetFlagField(RecordSet& dataSet, const QStringList& fields, UpdateFlags flags) {
    for (const QString& name : fields) {
        dataSet.setFieldFlags(name, flags);
        dataSet.setRequired(name, false);
    }
}

namespace {

template <typename Work, typename Undo> void inTransaction(RecordSet& table, Work work, Undo undo) {
    // Only a transaction begun here is ended here: a caller's stays the caller's to end.
    Connection& c = table.connection();
    const bool own = !c.inTransaction();
    if (own)
        c.begin();
    try {
        work();
        if (own && c.inTransaction())
            c.commit();
    } catch (...) {
        try {
            if (own && c.inTransaction())
                c.rollback();
        } catch (const DatabaseError&) {
            // The original failure is the one worth reporting.
        }
        // Both steps also run inside a caller's transaction, which stays open for the caller to
        // end.
        table.revertAppliedUpdates();
        undo();
        throw;
    }
    table.commitUpdates();
}

} // namespace

void storeRecord(RecordSet& table) {
    inTransaction(
        table,
        [&] {
            table.post();
            table.applyUpdates();
        },
        [&] {
            // post() may have left edit state before applyUpdates() failed, so the record is
            // reopened. If post() itself failed, the row is still being edited and needs no second
            // edit().
            if (table.isOpen() && !table.isEditing() && table.rowCount() > 0)
                table.edit();
        });
}

void applyPosted(RecordSet& table) {
    inTransaction(
        table, [&] { table.applyUpdates(); }, [] {});
}

void deleteCurrentRecord(RecordSet& table) {
    inTransaction(
        table,
        [&] {
            table.remove();
            table.applyUpdates();
        },
        [&] { table.cancelUpdates(); });
}

} // namespace db
