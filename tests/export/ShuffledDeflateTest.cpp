// HDF5 chunks filtered here instead of by the library: zlib's own inflate (which checks the
// stream's Adler-32) and the reverse shuffle give back every byte, whether a byte group was
// deflated or stored.
#include "export/ShuffledDeflate.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace zr90 {
namespace {

// The buffer is one byte longer than expected, so a stream that inflates to too many bytes gives a
// longer result and fails the comparison. Any zlib error, a bad checksum included, returns an
// empty vector.
std::vector<unsigned char> inflated(const std::vector<unsigned char>& stream, std::size_t size) {
    std::vector<unsigned char> out(size + 1);
    uLongf length = out.size();
    if (uncompress(out.data(), &length, stream.data(), stream.size()) != Z_OK)
        return {};
    out.resize(length);
    return out;
}

// Reverses the byte shuffle: byte b of element i sits at b * elements + i. Bytes past the last
// whole element come from the copy of the input unchanged, and an element size of 1 leaves
// everything as it is.
std::vector<unsigned char> unshuffled(const std::vector<unsigned char>& in, std::size_t size) {
    const std::size_t elements = size > 1 ? in.size() / size : 0;
    std::vector<unsigned char> out(in);
    for (std::size_t i = 0; i < elements; ++i)
        for (std::size_t b = 0; b < size; ++b)
            out[i * size + b] = in[b * elements + i];
    return out;
}

// `shrinks` says the stream must come out smaller than the input; otherwise it may only grow by a
// small bounded overhead.
struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
    std::size_t elementSize;
    bool shrinks;
};

template <typename T>
std::vector<unsigned char> bytesOf(const std::vector<T>& v) {
    std::vector<unsigned char> b(v.size() * sizeof(T));
    std::memcpy(b.data(), v.data(), b.size());
    return b;
}

std::vector<Case> cases() {
    std::mt19937 rng(7);
    std::normal_distribution<float> noise(0.0f, 0.02f);
    // Each run of 16 consecutive values shares one sine sample, because i / 16 is integer
    // division, plus small noise, so the high bytes repeat and the low bytes are near random.
    std::vector<float> signal(16384 * 16);
    for (std::size_t i = 0; i < signal.size(); ++i)
        signal[i] = static_cast<float>(std::sin(0.01 * static_cast<double>(i / 16))) + noise(rng);
    std::vector<double> seconds(16384);
    for (std::size_t i = 0; i < seconds.size(); ++i)
        seconds[i] = static_cast<double>(i) / 1000.0 / 86400.0 * 86400.0;
    std::vector<unsigned char> random(100003);
    for (auto& b : random)
        b = static_cast<unsigned char>(rng());
    // 1000 floats followed by 3 extra bytes, which the shuffle cannot place in any element.
    std::vector<unsigned char> odd = bytesOf(std::vector<float>(1000, 2.5f));
    odd.insert(odd.end(), {1, 2, 3});
    return {
        {"noisy float values (low bytes stored)", bytesOf(signal), 4, true},
        {"times as doubles", bytesOf(seconds), 8, true},
        {"zeros (every group deflated)", std::vector<unsigned char>(65536 * 4 + 8, 0), 4, true},
        {"random bytes (every group stored)", random, 4, false},
        {"bytes past the last whole element", odd, 4, true},
        {"one element", bytesOf(std::vector<float>{1.25f}), 4, false},
        {"single bytes, no shuffle", std::vector<unsigned char>(5000, 'a'), 1, true},
    };
}

TEST(ShuffledDeflate, zlibAndTheReverseShuffleGiveBackEveryByte) {
    for (const Case& c : cases()) {
        std::vector<unsigned char> stream;
        ASSERT_TRUE(shuffleDeflate(c.bytes.data(), c.bytes.size(), c.elementSize, stream))
            << c.what;
        const auto back = unshuffled(inflated(stream, c.bytes.size()), c.elementSize);
        EXPECT_EQ(back, c.bytes) << c.what;
        if (c.shrinks)
            EXPECT_LT(stream.size(), c.bytes.size()) << c.what;
        else
            EXPECT_LT(stream.size(), c.bytes.size() + c.bytes.size() / 100 + 64) << c.what;
    }
}

// A damaged stream is refused by the reader's checksum rather than read as other values.
TEST(ShuffledDeflate, aChangedByteIsCaughtByTheChecksum) {
    std::vector<unsigned char> data(40000);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<unsigned char>(i * 7919 >> 3);
    std::vector<unsigned char> stream;
    ASSERT_TRUE(shuffleDeflate(data.data(), data.size(), 4, stream));
    ASSERT_FALSE(inflated(stream, data.size()).empty());
    // The last four bytes of a zlib stream are its Adler-32 checksum, so flipping a bit in the
    // final byte makes inflate reject the stream.
    stream[stream.size() - 1] ^= 1;
    EXPECT_TRUE(inflated(stream, data.size()).empty());
}

} // namespace
} // namespace zr90
