#include "export/ShortestNumber.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace zr90 {
namespace {

constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536"
                          "37383940414243444546474849505152535455565758596061626364656667686970717273"
                          "7475767778798081828384858687888990919293949596979899";

constexpr std::uint64_t kPowers[] = {1ull,
                                     10ull,
                                     100ull,
                                     1000ull,
                                     10000ull,
                                     100000ull,
                                     1000000ull,
                                     10000000ull,
                                     100000000ull,
                                     1000000000ull,
                                     10000000000ull,
                                     100000000000ull,
                                     1000000000000ull,
                                     10000000000000ull,
                                     100000000000000ull,
                                     1000000000000000ull,
                                     10000000000000000ull,
                                     100000000000000000ull,
                                     1000000000000000000ull,
                                     10000000000000000000ull};

// The number of decimal digits of v: from its bit length (log10(2) ~ 1233 / 4096), corrected by
// one comparison.
int digitCount(std::uint64_t v) {
    const int estimate = ((64 - __builtin_clzll(v | 1)) * 1233) >> 12;
    return estimate + (v >= kPowers[estimate] ? 1 : 0);
}

// Writes the n digits of v, most significant first, ending at `end`.
void writeDigits(char* end, std::uint64_t v) {
    while (v >= 100) {
        end -= 2;
        std::memcpy(end, kPairs + 2 * (v % 100), 2);
        v /= 100;
    }
    if (v >= 10) {
        end -= 2;
        std::memcpy(end, kPairs + 2 * v, 2);
    } else {
        *--end = static_cast<char>('0' + v);
    }
}

// A whole number of up to 39 digits; only large values written in full take this way.
char* writeWhole(char* out, unsigned __int128 v) {
    char text[40];
    char* p = text + sizeof text;
    do {
        *--p = static_cast<char>('0' + static_cast<int>(v % 10));
        v /= 10;
    } while (v != 0);
    const auto n = static_cast<std::size_t>(text + sizeof text - p);
    std::memcpy(out, p, n);
    return out + n;
}

// `digits` times ten to the power `exponent` (or 0, 0): the shortest decimal of `value`.
template <typename T>
char* writeDecimal(char* out, std::uint64_t digits, int exponent, T value) {
    if (digits == 0) {
        *out++ = '0';
        return out;
    }
    while (digits % 10 == 0) {
        digits /= 10;
        ++exponent;
    }
    const int n = digitCount(digits);
    const int scientificExponent = exponent + n - 1;
    const int absExp = scientificExponent < 0 ? -scientificExponent : scientificExponent;
    const int scientificLength = n + (n > 1 ? 1 : 0) + 2 + (absExp >= 100 ? 3 : 2);
    int fixedLength;
    if (exponent >= 0)
        fixedLength = n + exponent;
    else if (n + exponent > 0)
        fixedLength = n + 1;
    else
        fixedLength = 2 - exponent;

    if (fixedLength <= scientificLength) {
        if (exponent > 0) {
            // A whole number written in full: its exact digits, not the shortest ones followed
            // by zeros (both read back the same; the exact ones are closer, as std::to_chars
            // writes them).
            return writeWhole(out, static_cast<unsigned __int128>(value));
        }
        if (exponent == 0) {
            writeDigits(out + n, digits);
            return out + n;
        }
        if (n + exponent > 0) {
            // ddd.ddd: the digits one place to the right, then the whole part moved back before
            // the point.
            const int whole = n + exponent;
            writeDigits(out + 1 + n, digits);
            for (int i = 0; i < whole; ++i)
                out[i] = out[i + 1];
            out[whole] = '.';
            return out + n + 1;
        }
        out[0] = '0';
        out[1] = '.';
        char* p = out + 2;
        for (int zeros = -exponent - n; zeros > 0; --zeros)
            *p++ = '0';
        writeDigits(p + n, digits);
        return p + n;
    }
    // d.ddde±xx: the digits one place to the right, then the first moved before the point.
    writeDigits(out + 1 + n, digits);
    out[0] = out[1];
    if (n > 1)
        out[1] = '.';
    char* p = out + (n > 1 ? n + 1 : 1);
    *p++ = 'e';
    *p++ = scientificExponent < 0 ? '-' : '+';
    if (absExp >= 100) {
        *p++ = static_cast<char>('0' + absExp / 100);
        std::memcpy(p, kPairs + 2 * (absExp % 100), 2);
    } else {
        std::memcpy(p, kPairs + 2 * absExp, 2);
    }
    return p + 2;
}

template <typename T>
char* writeAny(char* out, T value) {
    // The sign without a branch: measured values change sign at random.
    const bool negative = std::signbit(value);
    *out = '-';
    out += negative;
    value = std::fabs(value);
    if (std::isnan(value)) {
        std::memcpy(out, "nan", 3);
        return out + 3;
    }
    if (std::isinf(value)) {
        std::memcpy(out, "inf", 3);
        return out + 3;
    }
    const auto decimal = fmt::detail::dragonbox::to_decimal(value);
    return writeDecimal(out, decimal.significand, decimal.exponent, value);
}

} // namespace

char* writeShortest(char* out, float value) {
    return writeAny(out, value);
}

char* writeShortest(char* out, double value) {
    return writeAny(out, value);
}

} // namespace zr90
