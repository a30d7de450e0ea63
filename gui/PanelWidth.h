#pragma once
// Panels of a designed width that still show every caption whole: a font larger than the one
// the design was drawn with widens the panel instead of cutting its texts.

#include <QWidget>

#include <algorithm>

namespace zr90 {

// The designed width, or the narrowest width at which the panel's visible contents are whole
// when that is more.
inline int widthShowingContents(const QWidget* panel, int designed) {
    return std::max(designed, panel->minimumSizeHint().width());
}

} // namespace zr90
