#include "core/NibbleHex.h"

#include <gtest/gtest.h>

using namespace zr90;

TEST(NibbleHex, writesFixedWidthUppercaseHexWithLettersShiftedAfterNine) {
    struct Case {
        unsigned long long v;
        int n;
        const char* expected;
    };
    const Case cases[] = {
        {436, 4, "01;4"}, // 0x01B4
        {16, 3, "010"},
        {3000, 5, "00;;8"}, // 0x00BB8
        {32, 2, "20"},
        {0x12345, 4, "2345"}, // only the last four nibbles are kept
        {0, 4, "0000"},
        {0xFEDCBA9876543210ull, 16, "?>=<;:9876543210"},
        {1, 20, "00000000000000000001"}, // wider than 64 bits: zero nibbles in front
        {0xFF, 0, ""},
        {5, -1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hexNibbles(c.v, c.n), c.expected) << c.v << " in " << c.n << " nibbles";
}

TEST(NibbleHex, appendKeepsWhatIsAlreadyThere) {
    std::string s = "R8";
    appendHexNibbles(s, 436, 4);
    EXPECT_EQ(s, "R801;4");
}

TEST(NibbleHex, frameCharactersCountAsSignedCodeMinus48) {
    EXPECT_EQ(nibbleValue('0'), 0);
    EXPECT_EQ(nibbleValue('?'), 15);
    EXPECT_EQ(nibbleValue('@'), 16); // not checked, just counted
    EXPECT_EQ(nibbleValue(' '), -16);
    EXPECT_EQ(nibbleValue(static_cast<char>(0x80)), -176); // high bit set: negative code
    EXPECT_EQ(nibbleChar(10), ':');
    EXPECT_EQ(nibbleChar(0x1F), '?'); // only the low four bits
}
