/*
 * Checks the number formatting and parsing helpers against fixed tables: pattern formatting that
 * rounds on the decimal digits, a decimals-count form that must agree with it, printf-style
 * fixed-width output, and strict parsing of whole numbers. Each table row feeds one call and
 * compares the exact string or optional it returns. The last test switches the process to a
 * decimal-comma locale to show that no result depends on the user's locale, then puts the previous
 * locale back.
 */
#include "core/NumberFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

using namespace zr90;

namespace {
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
} // namespace

// The digits after the point set the decimals, and a half rounds away from zero as the value is
// written in decimal, so 2.675 gives 2.68 and -2.5 gives -3. A result that rounds to zero loses
// its minus sign, NaN and infinity come out as upper-case words, and a pattern with a comma or a
// second point gives an empty string.
TEST(NumberFormat, patternsRoundHalfAwayFromZeroOnTheDecimalDigits) {
    struct Case {
        double value;
        const char* pattern;
        const char* expected;
    };
    const Case cases[] = {
        {1.5, "#0.000", "1.500"},
        {50.0, "#0.0000", "50.0000"},
        {2000.0, "##0.00", "2000.00"},
        {1234.567, "##0.0", "1234.6"},
        {0.25, "##0", "0"},
        {0.5, "##0", "1"},
        {-2.5, "##0", "-3"},
        {2.675, "#0.00", "2.68"}, // printf gives 2.67 from the binary value
        {1.005, "#0.00", "1.01"},
        {1.45, "#0.0", "1.5"},
        {9.95, "#0.0", "10.0"},
        {99.9996, "#0.000", "100.000"},
        {0.1 + 0.2, "#0.0000", "0.3000"},
        {0.0005, "#0.000", "0.001"},
        {-0.0005, "#0.000", "-0.001"},
        {-0.0004, "#0.000", "0.000"}, // rounds to zero: no minus sign
        {-0.0, "#0.0", "0.0"},
        {1e-300, "#0.000", "0.000"},
        {123456789.125, "#0.00", "123456789.13"},
        {1e20, "##0", "100000000000000000000"},
        {-7.0, "00.0", "-07.0"},
        {kNan, "#0.000", "NAN"},
        {kInf, "#0.000", "INF"},
        {-kInf, "##0", "-INF"},
        {1.0, "#0,00", ""},
        {1.0, "#0.0.0", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatPattern(c.value, c.pattern), c.expected)
            << c.value << " with " << c.pattern;
}

// A negative count acts like zero, so 7.9 still gives 8.
TEST(NumberFormat, decimalsCountMatchesTheEquivalentPattern) {
    EXPECT_EQ(formatDecimals(1234.567, 1), "1234.6");
    EXPECT_EQ(formatDecimals(-0.5, 3), "-0.500");
    EXPECT_EQ(formatDecimals(7.9, 0), "8");
    EXPECT_EQ(formatDecimals(7.9, -1), "8");
}

TEST(NumberFormat, cFormatsFollowPrintfWidthAndRounding) {
    // printf rounds the binary value: 2.675 lies just below the half, 0.125 is an exact tie and
    // goes to even; a negative value that rounds to zero keeps its sign.
    struct Case {
        double value;
        int decimals;
        const char* expected;
    };
    // Each expected string is one space followed by a field at least six characters wide: 1.5 with
    // four decimals fills it exactly, while 1234567.8910 simply widens it.
    const Case cases[] = {
        {12.3456, 2, "  12.35"},
        {-0.5, 3, " -0.500"},
        {1.5, 4, " 1.5000"},
        {2.675, 2, "   2.67"},
        {0.125, 2, "   0.12"},
        {-0.001, 2, "  -0.00"},
        {1234567.891, 4, " 1234567.8910"},
        {kNan, 2, "    nan"},
        {-kInf, 4, "   -inf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatCFixed(c.value, c.decimals), c.expected) << c.value;
    // Integers get the same leading space and six-wide field: 7 has six spaces in front, and
    // 12345678 is one space followed by all eight digits.
    EXPECT_EQ(formatCInteger(7), "      7");
    EXPECT_EQ(formatCInteger(-7), "     -7");
    EXPECT_EQ(formatCInteger(12345678), " 12345678");
}

// Blanks around the number are allowed, but everything else must form one decimal number: NaN,
// infinity, hexadecimal, a comma, doubled signs, a bare sign and a value too large for a double
// such as 1e999 all give no result.
TEST(NumberFormat, parseDoubleAcceptsOnlyAWholeCLocaleNumber) {
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {"1.5", 1.5},
        {"  -2.25\t", -2.25},
        {"+3", 3.0},
        {"1e3", 1000.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"1,5", std::nullopt},
        {"abc", std::nullopt},
        {"1.5x", std::nullopt},
        {"1 2", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {"1e999", std::nullopt},
        {"0x10", std::nullopt},
        {"--1", std::nullopt},
        {"+-1", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseDouble(c.text), c.expected) << "'" << c.text << "'";
}

// "2147483648" is one past the int maximum, so it is refused rather than wrapped; decimals and
// hexadecimal are refused like any trailing text.
TEST(NumberFormat, parseIntAcceptsOnlyAWholeIntInRange) {
    struct Case {
        const char* text;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {"42", 42},
        {" -7 ", -7},
        {"+5", 5},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"2147483648", std::nullopt},
        {"1.0", std::nullopt},
        {"12a", std::nullopt},
        {"0x1A", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseInt(c.text), c.expected) << "'" << c.text << "'";
}

TEST(NumberFormat, conversionErrorTextsAreThoseOfTheStandardBox) {
    EXPECT_EQ(invalidFloatText("abc"), "'abc' is not a valid floating point value");
    EXPECT_EQ(invalidIntegerText("1.5"), "'1.5' is not a valid integer value");
}

TEST(NumberFormat, userLocaleWithDecimalCommaChangesNothing) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // The name is copied into a std::string because the next setlocale call may overwrite the
    // buffer this pointer refers to.
    std::string saved = previous ? previous : "C";
    const char* set = nullptr;
    for (const char* name : {"pl_PL.UTF-8", "de_DE.UTF-8", "pl_PL", "de_DE"})
        if ((set = std::setlocale(LC_ALL, name)) != nullptr)
            break;
    // If none of the candidate names exists, the locale never changed, so skipping here needs no
    // restore.
    if (!set)
        GTEST_SKIP() << "no locale with a decimal comma installed";
    EXPECT_EQ(formatPattern(1234.5, "#0.00"), "1234.50");
    EXPECT_EQ(formatCFixed(1.5, 2), "   1.50");
    EXPECT_EQ(parseDouble("1.5"), 1.5);
    EXPECT_EQ(parseDouble("1,5"), std::nullopt);
    // The checks above use EXPECT, not ASSERT, so this restore is reached even when one of them
    // fails.
    std::setlocale(LC_ALL, saved.c_str());
}
