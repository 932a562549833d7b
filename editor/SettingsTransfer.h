#pragma once

#include <QByteArray>
#include <QString>

namespace db {
class Connection;
}

namespace parametros {
struct SettingsRead;
}

namespace editor {

// A company's settings file made or stored without a screen (the command line).

struct TransferResult {
    bool ok = false;
    QString message; // what went wrong, or what was done
    QString column;  // the column a failing validation step names
    int count = 0;   // settings exported or imported
};

// The file text of the company's stored record and observation; fails for a company without a record.
TransferResult exportCompany(db::Connection& connection, int company, QByteArray* json);

// Loads the file's values into the company's record (a new record with the insert defaults when it has
// none) and stores it as the editor's save does: the validation before saving (with no screen: a
// question is answered No), the record and its observation in one transaction. Nothing is stored when
// the file is refused or a step fails. The message of a stored import lists the settings the save's
// rules stored otherwise than the file asked. Export and import refuse a company the user may not reach
// alike.
TransferResult importCompany(db::Connection& connection, int company, const parametros::SettingsRead& read);

} // namespace editor
