#include "gui/FontFit.h"

#include <algorithm>

namespace zr90 {

std::optional<int> fittingPixelSize(const std::function<int(int)>& widthAt, int available,
                                    int largest, int smallest) {
    if (largest < smallest || smallest < 1 || available <= 0)
        return std::nullopt;
    const int widest = widthAt(largest);
    if (widest <= available)
        return largest;
    // Proportional estimate, then up while the next size still fits, down while it does not.
    int size = std::clamp(static_cast<int>(static_cast<long long>(largest) * available / widest),
                          smallest, largest);
    while (size < largest && widthAt(size + 1) <= available)
        ++size;
    while (size >= smallest && widthAt(size) > available)
        --size;
    if (size < smallest)
        return std::nullopt;
    return size;
}

} // namespace zr90
