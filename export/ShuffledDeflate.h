#pragma once
// One chunk of an HDF5 dataset stored through the shuffle and deflate filters, made here rather
// than by the library so that chunks can be compressed on several threads at once: the bytes of
// the elements regrouped by their position in the element (all first bytes, then all second
// bytes...), then one zlib stream. A group of bytes that deflate would not shrink (the low
// bytes of noisy measured values) goes into the stream as stored blocks, which any reader
// inflates like the rest: the file is a few percent larger than with deflate throughout, and
// made several times faster.

#include <cstddef>
#include <vector>

namespace zr90 {

// Replaces `out` with the filtered chunk; false when zlib fails.
bool shuffleDeflate(const void* data, std::size_t bytes, std::size_t elementSize,
                    std::vector<unsigned char>& out);

} // namespace zr90
