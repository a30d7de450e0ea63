// Numbers in the text exports: the same characters as std::to_chars, which reads back exactly,
// for the edges of float and double and for random bit patterns of every exponent.
#include "export/ShortestNumber.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace zr90 {
namespace {

// `writeShortest` writes into a buffer of `kShortestNumberMax` characters and returns the end
// pointer, which bounds the string.
template <typename T>
std::string ours(T v) {
    char text[kShortestNumberMax];
    return std::string(text, writeShortest(text, v));
}

// With no format argument, `std::to_chars` writes the shortest text that reads back to the same
// value. 64 characters hold that text for any float or double.
template <typename T>
std::string standard(T v) {
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
}

TEST(ShortestNumber, edgesReadTheSameAsTheStandardLibraryWritesThem) {
    // 16777217.0f cannot be held as a float and rounds to 16777216. The list also covers zeros of
    // both signs, subnormals, the float limits, infinities and NaNs of both signs.
    const float floats[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.1f, 1.0f / 3.0f, 100.0f, 1e7f, 1.5e7f,
                            16777217.0f, 1e10f, 123456.789f, 1e-5f, 1e-4f, 0.001f, FLT_MIN,
                            -FLT_MIN, 1e-40f, std::numeric_limits<float>::denorm_min(), FLT_MAX,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN(),
                            -std::numeric_limits<float>::quiet_NaN()};
    for (const float v : floats)
        EXPECT_EQ(ours(v), standard(v)) << "float bits " << std::bit_cast<std::uint32_t>(v);
    // 9007199254740993.0 is 2^53 + 1, which a double cannot hold, so it rounds. Powers of ten
    // around 1e21 to 1e23 test the switch between plain and exponent notation.
    const double doubles[] = {0.0, -0.0, 0.001 * 86400.0 / 86400.0, 1e15, 1e16, 1e21, 1e22,
                              1e23, 9007199254740993.0, 123456789012345678.0, 0.30000000000000004,
                              5e-324, DBL_MIN, DBL_MAX, 46000.5 * 86400.0,
                              std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
    for (const double v : doubles)
        EXPECT_EQ(ours(v), standard(v)) << "double bits " << std::bit_cast<std::uint64_t>(v);
}

// Random bit patterns cover every exponent, the subnormals and the whole numbers written in full.
TEST(ShortestNumber, randomBitPatternsReadTheSameAsTheStandardLibraryWritesThem) {
    // A fixed seed makes any failing pattern come back on the next run.
    std::mt19937_64 rng(20261213);
    int floatMismatches = 0, doubleMismatches = 0;
    for (int i = 0; i < 1'000'000; ++i) {
        // The low 32 bits of each draw are used as raw float bits, so NaNs and infinities turn up
        // as well.
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
        // Every mismatch is counted, but only the first five are reported, which keeps a broken
        // writer from flooding the log.
        if (ours(f) != standard(f) && floatMismatches++ < 5)
            ADD_FAILURE() << "float " << standard(f) << " written as " << ours(f);
    }
    for (int i = 0; i < 300'000; ++i) {
        const double d = std::bit_cast<double>(rng());
        if (ours(d) != standard(d) && doubleMismatches++ < 5)
            ADD_FAILURE() << "double " << standard(d) << " written as " << ours(d);
    }
}

} // namespace
} // namespace zr90
