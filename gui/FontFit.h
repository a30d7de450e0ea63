#pragma once
// The largest font size at which a text fits a width, for displays that must show every
// character of a value instead of cutting it.

#include <functional>
#include <optional>

namespace zr90 {

// The largest pixel size from `largest` down to `smallest` at which `widthAt(size)` (the width
// of the text at that size) is at most `available`; nullopt when even `smallest` is too wide.
// Text width grows about in proportion to the size, so the search starts from the proportional
// estimate and corrects it by measuring, whatever rounding the font applies.
std::optional<int> fittingPixelSize(const std::function<int(int)>& widthAt, int available,
                                    int largest, int smallest);

} // namespace zr90
