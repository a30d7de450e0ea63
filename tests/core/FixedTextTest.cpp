/*
 * Tests the fixed-size text helpers: setFixedText cuts a text to fit its field and keeps a
 * terminating zero, it clears what a short text leaves, and fixedText reads no further than the
 * field.
 */
#include "core/FixedText.h"

#include <gtest/gtest.h>

using namespace zr90;

TEST(FixedText, longTextIsCutAndTerminatedInsideItsField) {
    char field[6];
    std::memset(field, 'x', sizeof field);
    // A 6-byte field holds 5 characters and the zero; false reports that the text was cut.
    EXPECT_FALSE(setFixedText(field, "abcdefgh"));
    EXPECT_EQ(fixedText(field), "abcde");
    EXPECT_EQ(field[5], '\0');
}

TEST(FixedText, shortTextClearsTheRestOfTheField) {
    char field[6];
    std::memset(field, 'x', sizeof field);
    EXPECT_TRUE(setFixedText(field, "ab"));
    for (int i = 2; i < 6; ++i)
        EXPECT_EQ(field[i], '\0');
}

TEST(FixedText, unterminatedFieldIsReadOnlyToItsEnd) {
    char buffer[8] = {'a', 'b', 'c', 'd', 'Z', 'Z', 'Z', 0};
    // The explicit length of 4 stops the read before the 'Z' bytes, although a zero comes later in
    // the buffer.
    EXPECT_EQ(fixedText(buffer, 4), "abcd");
}
