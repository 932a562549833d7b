#pragma once

class QLineEdit;

namespace framework {

// A password typed into a bound edit: shown masked, never copied, cut, dragged or revealed, and
// without the edit's context menu. The value is the row's; nobody may read it off the screen.
void makePasswordEdit(QLineEdit* edit);

} // namespace framework
