#pragma once

#include <QString>

namespace framework {
class CodeLookupField;
}

namespace editor {

// Exit of a fleet expense code that only takes credit expenses ("Despesa Descarga", "Despesa Taxa
// Entrega", the toll expense of the routing settings): an empty code clears the description and the
// stored key; an unknown code (`notFound`) or one that is not of credit is refused with a warning,
// both cleared and the focus kept; a good one stores its description and its key.
void creditExpenseExit(framework::CodeLookupField& field, const QString& storedKey, const QString& notFound);

} // namespace editor
