#pragma once

#include "db/RecordSet.h"

#include <QStringList>

namespace parametros {

struct CopyOutcome {
    int copied = 0;      // settings given the other company's value
    QStringList leftOut; // columns left as they were, because they belong to the other company
};

// Fills the new row being inserted in `table` from the stored row at `sourceRow` of the same record
// set: every setting but the company, the database jobs' numbers, the company's own identifier at
// the routing service, and the codes that name rows belonging to the other company (its storerooms,
// bank and accounting accounts, price tables, pallets, sales regions, or the company itself). One
// query finds which codes those are. Nothing is stored: the user's save validates the row.
CopyOutcome copyIntoNewRow(db::RecordSet& table, int sourceRow);

// The observation of a company's row (kept by a record set of its own); null when it has none.
QVariant storedObservation(db::Connection& connection, double company);

} // namespace parametros
