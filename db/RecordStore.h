#pragma once

#include "RecordSet.h"

#include <QStringList>

namespace db {

// Marks the key columns: each named field gets exactly {in update, in where, in key}; every other
// field keeps its flags but leaves the WHERE clause. Names compare exactly.
void SetFlagKey(RecordSet& dataSet, const QStringList& keys);

// Each named field gets exactly `flags` and loses its required mark; an unknown name is an error.
void SetFlagField(RecordSet& dataSet, const QStringList& fields, UpdateFlags flags);

// Stores the current record: in a transaction (started when none is open) post it and apply the
// cached changes, then commit. On failure roll back, put the record back into edit state with the
// user's values and re-raise; on success the change log is cleared.
void storeRecord(RecordSet& table);

// Writes what was posted and not yet written, the same way (for lists that write each post at once).
void applyPosted(RecordSet& table);

// Deletes the current record the same way; on failure the deleted record reappears.
void deleteCurrentRecord(RecordSet& table);

} // namespace db
