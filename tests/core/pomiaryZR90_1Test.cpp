#include "core/pomiaryZR90_1.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace zr90;

namespace {

constexpr float kUntouched = 42.5f;

// A decoder whose channels all hold a value no decode produces here, so that a channel that was
// written shows.
pomiaryZR90_1 markedDecoder() {
    pomiaryZR90_1 d;
    for (int k = 0; k < kChannelsPerRecord; ++k) {
        d.values[k] = kUntouched;
        d.record.values[k] = kUntouched;
    }
    return d;
}

} // namespace

TEST(pomiaryZR90_1, startsWithTheDefaultCalibrationAndEmptyValues) {
    pomiaryZR90_1 d;
    d.decode("????", 3, 1);
    d.calibB[7] = 5.0f;
    d.reset();
    for (int k = 0; k < kChannelsPerRecord; ++k) {
        EXPECT_EQ(d.values[k], 0.0f);
        EXPECT_EQ(d.calibA[k], 0.0f);
        EXPECT_EQ(d.calibB[k], 1.0f);
        EXPECT_EQ(d.calibC[k], -1.0f);
        EXPECT_EQ(d.record.values[k], 0.0f);
    }
    EXPECT_EQ(d.record.time, 0.0);
}

// Expected values are computed here in long double straight from the formula and rounded once to
// float; the printed value is the figure a reader of the worked example would check.
TEST(pomiaryZR90_1, calibratesOneFieldLikeTheWorkedExamples) {
    struct Case {
        float a, b, c;
        const char* field;
        long double exact;
        double printed;
    };
    const Case cases[] = {
        {0, 1, -1, "0000", -1.0L, -1.0},
        {0, 1, -1, "????", 65535.0L / 32767.0L - 1.0L, 1.0000305},
        {0, 1, -1, "7???", 0.0L, 0.0},
        {0, 2, 0, "4000", 2.0L * 16384.0L / 32767.0L, 1.00003},
        {1, 0, 0, "????", (65535.0L / 32767.0L) * (65535.0L / 32767.0L), 4.00012},
        {0.5f, -1, 3, "8000",
         0.5L * (32768.0L / 32767.0L) * (32768.0L / 32767.0L) - 32768.0L / 32767.0L + 3.0L, 2.5},
        // B = 32767 gives the raw sum back: characters are not checked and count as their
        // signed code - 48.
        {0, 32767, 0, "@000", 65536.0L, 65536.0},
        {0, 32767, 0,
         "\x80"
         "000",
         -176.0L * 4096.0L, -720896.0},
        {0, 32767, 0, "000 ", -16.0L, -16.0},
    };
    for (const Case& c : cases) {
        pomiaryZR90_1 d;
        d.calibA[0] = c.a;
        d.calibB[0] = c.b;
        d.calibC[0] = c.c;
        EXPECT_EQ(d.decode(c.field, 0, 1), 1);
        EXPECT_EQ(d.values[0], static_cast<float>(c.exact)) << c.field;
        EXPECT_NEAR(d.values[0], c.printed, 1e-5) << c.field;
        EXPECT_EQ(d.record.values[0], d.values[0]) << c.field;
    }
}

TEST(pomiaryZR90_1, midScaleIsExactlyZeroWithTheDefaultCalibration) {
    pomiaryZR90_1 d;
    d.decode("7???", 0, 1);
    EXPECT_EQ(d.values[0], 0.0f);
    EXPECT_FALSE(std::signbit(d.values[0]));
}

TEST(pomiaryZR90_1, everyChannelUsesItsOwnCoefficients) {
    float a[kChannelsPerRecord], b[kChannelsPerRecord], c[kChannelsPerRecord];
    for (int k = 0; k < kChannelsPerRecord; ++k) {
        a[k] = (k % 2) ? 1.0f : 0.0f;
        b[k] = static_cast<float>(k);
        c[k] = 100.0f * k;
    }
    pomiaryZR90_1 d;
    d.setCalibration(a, b, c);
    std::string frame;
    for (int k = 0; k < kChannelsPerRecord; ++k)
        frame += "7???"; // x = 1 on every channel
    EXPECT_EQ(d.decode(frame.c_str(), 0, kChannelsPerRecord), kChannelsPerRecord);
    for (int k = 0; k < kChannelsPerRecord; ++k)
        EXPECT_EQ(d.values[k], a[k] + b[k] + c[k]) << "channel " << k;
}

TEST(pomiaryZR90_1, fieldsGoToConsecutiveChannelsFromFirst) {
    pomiaryZR90_1 d = markedDecoder();
    EXPECT_EQ(d.decode("0000????7???", 5, 3), 3);
    EXPECT_EQ(d.values[4], kUntouched);
    EXPECT_EQ(d.values[5], -1.0f);
    EXPECT_EQ(d.values[6], static_cast<float>(65535.0L / 32767.0L - 1.0L));
    EXPECT_EQ(d.values[7], 0.0f);
    EXPECT_EQ(d.values[8], kUntouched);
}

TEST(pomiaryZR90_1, neverGoesPastChannel31NorReadsFieldsBeyondIt) {
    // Exactly two fields on the heap without a terminating NUL: reading a third field would run
    // off the allocation (the sanitizer build catches it).
    const char text[] = "0000????";
    auto buffer = std::make_unique<char[]>(8);
    std::memcpy(buffer.get(), text, 8);
    pomiaryZR90_1 d = markedDecoder();
    EXPECT_EQ(d.decode(buffer.get(), 30, 4), 2);
    EXPECT_EQ(d.values[30], -1.0f);
    EXPECT_EQ(d.values[31], static_cast<float>(65535.0L / 32767.0L - 1.0L));
    for (int k = 0; k < 30; ++k)
        EXPECT_EQ(d.values[k], kUntouched) << "channel " << k;
}

TEST(pomiaryZR90_1, channelRangeOutsideTheRecordIsSafe) {
    const float full = static_cast<float>(65535.0L / 32767.0L - 1.0L);
    struct Case {
        int first, count;
        const char* text;
        int stored;
        std::vector<std::pair<int, float>> written; // channel, value; all others untouched
    };
    const Case cases[] = {
        // Fields of channels below 0 are read over: channel 0 still gets the field meant for it.
        {-1, 3, "7???0000????", 2, {{0, -1.0f}, {1, full}}},
        {-2, 2, "00000000", 0, {}},
        {-1, 3, "??", 0, {}}, // cut inside the field of a channel below 0
        {32, 1, "0000", 0, {}},
        {1000, 5, "0000", 0, {}},
        {0, 0, "0000", 0, {}},
        {0, -3, "0000", 0, {}},
        {31, 2147483647, "00000000", 1, {{31, -1.0f}}}, // first + count overflows int
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "first " << c.first << ", count " << c.count);
        pomiaryZR90_1 d = markedDecoder();
        EXPECT_EQ(d.decode(c.text, c.first, c.count), c.stored);
        for (int k = 0; k < kChannelsPerRecord; ++k) {
            float expected = kUntouched;
            for (auto [channel, value] : c.written)
                if (channel == k)
                    expected = value;
            EXPECT_EQ(d.values[k], expected) << "channel " << k;
            EXPECT_EQ(d.record.values[k], expected) << "channel " << k;
        }
    }
    pomiaryZR90_1 d = markedDecoder();
    EXPECT_EQ(d.decode(static_cast<const char*>(nullptr), 0, 4), 0);
    EXPECT_EQ(d.record.values[0], kUntouched);
}

TEST(pomiaryZR90_1, fieldCutShortKeepsItsPartialRawSumAndThePreviousValue) {
    struct Case {
        const char* text;
        float recordValue;
    };
    const Case cases[] = {
        {"", kUntouched}, // nothing of the field arrived: the channel is left alone
        {"1", 4096.0f},
        {"12", 4608.0f}, // 1 * 4096 + 2 * 256
        {"123", 4656.0f},
    };
    for (const Case& c : cases) {
        pomiaryZR90_1 d = markedDecoder();
        EXPECT_EQ(d.decode(c.text, 0, 1), 0) << '"' << c.text << '"';
        EXPECT_EQ(d.record.values[0], c.recordValue) << '"' << c.text << '"';
        EXPECT_EQ(d.values[0], kUntouched) << '"' << c.text << '"';
    }
}

TEST(pomiaryZR90_1, channelsAfterACutFieldAreNotTouched) {
    pomiaryZR90_1 d = markedDecoder();
    EXPECT_EQ(d.decode("7???12", 0, 3), 1);
    EXPECT_EQ(d.values[0], 0.0f);
    EXPECT_EQ(d.record.values[1], 4608.0f);
    EXPECT_EQ(d.values[1], kUntouched);
    EXPECT_EQ(d.record.values[2], kUntouched);
    EXPECT_EQ(d.values[2], kUntouched);
}

TEST(pomiaryZR90_1, boundedTextEndsAtItsLengthOrAtANul) {
    const std::string frame = "7???1234";
    pomiaryZR90_1 d = markedDecoder();
    // The view ends inside the second field, whose characters continue in memory.
    EXPECT_EQ(d.decode(std::string_view(frame).substr(0, 6), 0, 2), 1);
    EXPECT_EQ(d.record.values[1], 4608.0f);
    EXPECT_EQ(d.values[1], kUntouched);

    const std::string withNul("7???1\0"
                              "34",
                              8);
    pomiaryZR90_1 e = markedDecoder();
    EXPECT_EQ(e.decode(std::string_view(withNul), 0, 2), 1);
    EXPECT_EQ(e.record.values[1], 4096.0f);
}

TEST(pomiaryZR90_1, recordCopyCarriesTheLastDecodedValues) {
    pomiaryZR90_1 d;
    d.decode("0000????", 0, 2);
    const Tabela t = d.toRecord();
    EXPECT_EQ(t.values[0], -1.0f);
    EXPECT_EQ(t.values[1], d.values[1]);
    EXPECT_EQ(t.values[2], 0.0f);
}
