#include "CataloguePages.h"

namespace editor {

void CataloguePages::build(QTabWidget*, db::RecordSet&) {}

} // namespace editor
