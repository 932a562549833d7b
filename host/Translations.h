#pragma once

namespace host {

// Qt's own Brazilian Portuguese texts (standard buttons, edit menus) for the module's screens.
// Installed once on the application object, whether the module created it or found the host's; removed
// again at LibExit, so nothing of the library stays registered with Qt after it is unloaded.
void installQtTranslations();
void removeQtTranslations();

} // namespace host
