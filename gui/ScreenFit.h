#pragma once
// Windows open within the screen area that is free for them: a stored or designed size larger
// than the screen is cut to it, and a window reaching past an edge is moved in, so that its
// status bar and buttons are never off screen.

#include <QRect>

class QWidget;

namespace zr90 {

// `wanted` cut to the size of `available` and moved inside it (as little as it takes).
QRect fittedToArea(const QRect& wanted, const QRect& available);

// Fits a top-level window to the available area of the screen it is on (the primary screen when
// it is on none), leaving room for the window system's frame.
void keepWithinScreen(QWidget* window);

} // namespace zr90
