/*
 * Checks parseMeterReply, which turns a meter's text reply into float readings. In the published
 * cases the readings follow a leading V and are split at spaces or tabs; the reply is cut at
 * Ctrl-Z. At most 64 readings are kept. A single token that is not a number refuses the whole
 * reply and sets an error.
 */
#include "acquisition/MeterReply.h"

#include <gtest/gtest.h>

using namespace zr90;

TEST(MeterReply, readingsInReplyOrder) {
    struct Case {
        std::string raw;
        std::vector<float> values;
    } cases[] = {
        {"V 1.25 -3.5 00\r", {1.25f, -3.5f, 0.0f}},
        {"  V 1.2 3  \r\n", {1.2f, 3.0f}},          // a one-character token is a reading too
        {"V -00 7\x1A garbage", {0.0f, 7.0f}},       // cut at Ctrl-Z
        {"V\t2.5 \t 4", {2.5f, 4.0f}},
    };
    for (const auto& c : cases) {
        const auto r = parseMeterReply(c.raw);
        EXPECT_TRUE(r.publish) << c.raw;
        EXPECT_EQ(r.values, c.values) << c.raw;
    }
}

TEST(MeterReply, nothingIsPublishedWithoutReadings) {
    // None of these carries a V token, so nothing is published and no error is set.
    for (std::string raw : {"12.5\r", "", "   \r", "\r1 2 3"}) {
        const auto r = parseMeterReply(raw);
        EXPECT_FALSE(r.publish) << raw;
        EXPECT_TRUE(r.values.empty());
        EXPECT_TRUE(r.error.empty());
    }
}

TEST(MeterReply, aTokenThatIsNotANumberRefusesTheWholeReply) {
    const auto r = parseMeterReply("V 1.0 abc 2.0\r");
    EXPECT_FALSE(r.publish);
    EXPECT_TRUE(r.values.empty());
    EXPECT_EQ(r.error, "'abc' is not a valid floating point value");
}

TEST(MeterReply, readingsBeyondSixtyFourAreDropped) {
    std::string raw = "V";
    // Adds 70 readings, 0 to 69; only the first 64 are kept.
    for (int i = 0; i < 70; ++i)
        raw += " " + std::to_string(i);
    const auto r = parseMeterReply(raw);
    ASSERT_TRUE(r.publish);
    ASSERT_EQ(r.values.size(), 64u);
    EXPECT_EQ(r.values.front(), 0.0f);
    EXPECT_EQ(r.values.back(), 63.0f);
}
