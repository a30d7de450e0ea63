#pragma once
// Every control of a window carries a name that screen readers and automation can find it by:
// controls without a visible text of their own (edits, lists, grids, charts, icon buttons) are
// named after their object name.

class QWidget;

namespace zr90 {

// Names the unnamed controls below `window` (and the window itself) by their object names.
void nameControlsForAccessibility(QWidget* window);

} // namespace zr90
