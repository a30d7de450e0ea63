#include "core/NibbleHex.h"

namespace zr90 {

void appendHexNibbles(std::string& out, unsigned long long v, int n) {
    if (n <= 0)
        return;
    const std::size_t start = out.size();
    out.append(static_cast<std::size_t>(n), '0');
    // Fill from the least significant end; nibbles above the 64 bits of v stay "0".
    for (int k = n - 1; k >= 0 && v != 0; --k) {
        out[start + static_cast<std::size_t>(k)] = nibbleChar(static_cast<unsigned>(v & 0xFu));
        v >>= 4;
    }
}

std::string hexNibbles(unsigned long long v, int n) {
    std::string out;
    appendHexNibbles(out, v, n);
    return out;
}

} // namespace zr90
