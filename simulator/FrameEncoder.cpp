/*
 * Appends one frame to the caller's buffer: lead, counter, four nibble characters per row, trail.
 */
#include "simulator/FrameEncoder.h"

#include "core/NibbleHex.h"

namespace zr90 {

void appendFrame(std::string& out, char counter, std::span<const std::uint16_t> rowRaws) {
    out += kFrameLead;
    out += counter;
    for (std::uint16_t raw : rowRaws)
        appendHexNibbles(out, raw, 4);
    out += kFrameTrail;
}

} // namespace zr90
