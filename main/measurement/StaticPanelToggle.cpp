/*
 * Flips the stored panel flag and returns the open width with "X", or the closed strip with ">".
 */
#include "main/measurement/StaticPanelToggle.h"

namespace zr90 {

StaticPanelState toggleStaticPanel(std::uint8_t& entry, int openWidth) {
    entry = entry ? 0 : 1;
    if (entry)
        return {openWidth, "X", true};
    return {kStaticPanelClosedWidth, ">", false};
}

} // namespace zr90
