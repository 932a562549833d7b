#pragma once

#include <QRect>

class QWidget;

namespace framework {

// Draws a frame over `target` (or over `area` of it) for a moment, so the eye finds a control the
// screen just took the user to. The control itself is not touched: its colours and states stay.
void markBriefly(QWidget* target, const QRect& area = {}, int milliseconds = 1500);

} // namespace framework
