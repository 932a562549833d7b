#pragma once

namespace db {
class RecordSet;
}

namespace parametros {

// Starting values of a row inserted into MainTable (its after-insert step). Plain values: nothing is
// read from the database. Also unticks the derived price-release flag.
void applyInsertDefaults(db::RecordSet& record);

// What the editor adds when it shows a new row (the Fundeinfra payable title).
void applyEditorNewRowDefaults(db::RecordSet& record);

} // namespace parametros
