#pragma once

#include "EditorAccess.h"
#include "db/Connection.h"
#include "db/RecordSet.h"

#include <QDateTime>
#include <optional>

namespace parametros {

// Everything a step of the validation before saving works with.
struct ValidationContext {
    db::RecordSet& record;      // MainTable, in edit or insert state
    db::Connection& connection; // the session's main connection
    EditorAccess* editor;       // the open editor, or null
    // The server's clock, read once by the first job step that needs it.
    std::optional<QDateTime> serverNow = std::nullopt;
    bool isNew() const { return record.state() == db::RecordState::Insert; }
};

} // namespace parametros
