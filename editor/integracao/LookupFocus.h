#pragma once

#include <QString>

class QWidget;

namespace framework {
class CodeLookupField;
}

// What the integration tabs' code fields share.
namespace editor::integracao {

// Ends a refused exit with the focus in `to` (the refused edit, or the field it requires), after the
// framework has brought it back into the edit being left.
[[noreturn]] void refuseAt(QWidget* to);

// Opens the search with the field's settings and `sql`; a pick goes into the code column (as a number
// when `asNumber`) and the field's exit runs at once. A cancelled search changes nothing.
void searchAndCheck(framework::CodeLookupField& f, const QString& sql, bool asNumber);

} // namespace editor::integracao
