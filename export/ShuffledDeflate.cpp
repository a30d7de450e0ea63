#include "export/ShuffledDeflate.h"

#include <libdeflate.h>
#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace zr90 {
namespace {

// deflate level 1 as for the whole chunk before: higher levels gain little on measured values.
constexpr int kLevel = 1;
// Bits per byte above which a group is stored: Huffman coding could not save more than 6 %.
constexpr double kStoreAbove = 7.5;

// Shannon entropy in bits per byte of every fourth byte: enough to tell noise from structure.
double sampledEntropy(const unsigned char* p, std::size_t n) {
    std::uint32_t counts[256] = {};
    std::size_t samples = 0;
    for (std::size_t i = 0; i < n; i += 4, ++samples)
        ++counts[p[i]];
    double bits = 0;
    for (const std::uint32_t c : counts)
        if (c) {
            const double q = static_cast<double>(c) / static_cast<double>(samples);
            bits -= q * std::log2(q);
        }
    return bits;
}

// With the element size known to the compiler the inner loops become plain strided copies.
template <std::size_t Size>
void shuffleFixed(const unsigned char* in, std::size_t elements, unsigned char* out) {
    for (std::size_t i = 0; i < elements; ++i)
        for (std::size_t b = 0; b < Size; ++b)
            out[b * elements + i] = in[i * Size + b];
}

void shuffle(const unsigned char* in, std::size_t elements, std::size_t size, unsigned char* out) {
    switch (size) {
    case 4: return shuffleFixed<4>(in, elements, out);
    case 8: return shuffleFixed<8>(in, elements, out);
    default:
        for (std::size_t b = 0; b < size; ++b)
            for (std::size_t i = 0; i < elements; ++i)
                out[b * elements + i] = in[i * size + b];
    }
}

} // namespace

bool shuffleDeflate(const void* data, std::size_t bytes, std::size_t elementSize,
                    std::vector<unsigned char>& out) {
    const auto* in = static_cast<const unsigned char*>(data);
    const std::size_t elements = elementSize > 1 ? bytes / elementSize : 0;
    std::vector<unsigned char> shuffled;
    std::size_t planes = 1;
    std::size_t planeBytes = bytes;
    if (elements > 1) {
        shuffled.resize(bytes);
        shuffle(in, elements, elementSize, shuffled.data());
        // Bytes past the last whole element stay where they are, as the shuffle filter does.
        std::memcpy(shuffled.data() + elements * elementSize, in + elements * elementSize,
                    bytes - elements * elementSize);
        in = shuffled.data();
        planes = elementSize;
        planeBytes = elements;
    }

    // A zlib stream: its two-byte header, raw deflate blocks, and the Adler-32 of the data as
    // deflate saw it (the shuffled bytes), computed here at memory speed.
    z_stream z{};
    if (deflateInit2(&z, kLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    // Stored blocks cost 5 bytes per 64 KiB, the rest at most deflate's own bound.
    out.resize(2 + deflateBound(&z, bytes) + 5 * (bytes / 16384 + planes) + 64 + 4);
    out[0] = 0x78; // deflate, 32 KiB window
    out[1] = 0x01; // fastest compression; header check bits
    z.next_out = out.data() + 2;
    z.avail_out = static_cast<uInt>(out.size() - 2 - 4);
    int level = kLevel;
    bool ok = true;
    for (std::size_t p = 0; p < planes && ok; ++p) {
        const unsigned char* plane = in + p * planeBytes;
        std::size_t length = p + 1 == planes ? bytes - p * planeBytes : planeBytes;
        const int wanted = sampledEntropy(plane, length) > kStoreAbove ? 0 : kLevel;
        if (wanted != level) {
            ok = deflateParams(&z, wanted, Z_DEFAULT_STRATEGY) == Z_OK;
            level = wanted;
        }
        z.next_in = const_cast<unsigned char*>(plane);
        z.avail_in = static_cast<uInt>(length);
        const int flush = p + 1 == planes ? Z_FINISH : Z_NO_FLUSH;
        const int rc = deflate(&z, flush);
        ok = ok && z.avail_in == 0 && rc == (flush == Z_FINISH ? Z_STREAM_END : Z_OK);
    }
    const std::size_t end = 2 + z.total_out;
    deflateEnd(&z);
    const std::uint32_t check = libdeflate_adler32(1, in, bytes);
    out[end] = static_cast<unsigned char>(check >> 24);
    out[end + 1] = static_cast<unsigned char>(check >> 16);
    out[end + 2] = static_cast<unsigned char>(check >> 8);
    out[end + 3] = static_cast<unsigned char>(check);
    out.resize(end + 4);
    return ok;
}

} // namespace zr90
