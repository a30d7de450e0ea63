/*
 * Pins the byte layout and defaults of SharedSettings by viewing a raw byte buffer as the
 * structure. It also checks the derived read timeout and sample period. The reset test fills the
 * buffer with 0xA5 first, so any byte resetSharedSettings writes stands apart from any byte it
 * leaves alone.
 */
#include "core/FixedText.h"
#include "core/SharedSettings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace zr90;

TEST(SharedSettings, resetSetsTheDefaultsAndLeavesTheUntouchedBytes) {
    std::vector<unsigned char> raw(sizeof(SharedSettings), 0xA5);
    auto& s = *reinterpret_cast<SharedSettings*>(raw.data());
    resetSharedSettings(s);

    EXPECT_EQ(s.iloscKanalow, 16);
    EXPECT_EQ(s.ringSize, 2000);
    EXPECT_EQ(s.tabSize, 6000);
    EXPECT_EQ(s.iloscPomiarow, -1);
    EXPECT_EQ(fixedText(s.usbString), "R801;40010000000010203043320212226000102030405");
    EXPECT_EQ(s.writeIndex, 0);
    EXPECT_EQ(s.measure_errors, 0);
    EXPECT_EQ(s.USB_errors, 0);
    EXPECT_EQ(s.readTimeoutMs, 1000);
    EXPECT_EQ(s.saveRecords, 1);
    EXPECT_EQ(s.measureOn, 0);
    EXPECT_EQ(s.quitRequest, 0);
    EXPECT_EQ(s.newFileRequest, 0);
    EXPECT_EQ(s.deltaT, 2.3148148148148148e-08);
    EXPECT_EQ(fixedText(s.fileName), "binarny.buf");
    EXPECT_EQ(fixedText(s.textFileName), "tekst.txt");
    EXPECT_EQ(fixedText(s.usbFileName), "daneUSB.txt");
    for (int k = 0; k < 32; ++k) {
        EXPECT_EQ(s.calibA[k], 0.0f);
        EXPECT_EQ(s.calibB[k], 1.0f);
        EXPECT_EQ(s.calibC[k], -1.0f);
    }
    // Of bytes 132 to 139, reset clears these five and keeps 138. The range from 2636 up is left
    // as it was.
    for (int offset : {132, 133, 135, 137, 139})
        EXPECT_EQ(raw[offset], 0) << "byte " << offset;
    EXPECT_EQ(raw[138], 0xA5);
    for (std::size_t offset = 2636; offset < 2904; ++offset)
        ASSERT_EQ(raw[offset], 0xA5) << "byte " << offset;
    EXPECT_EQ(s.progress.recordsPublished, 0);
    EXPECT_EQ(s.progress.recordsSaved, 0);
    // The running processes' slots and the serial survive a START.
    for (std::size_t offset = 1872 + 16; offset < 2508; ++offset)
        ASSERT_EQ(raw[offset], 0xA5) << "byte " << offset;
}

TEST(SharedSettings, fieldsLieAtTheirByteOffsets) {
    // Little-endian bytes put in by hand at the documented offsets.
    std::vector<unsigned char> raw(sizeof(SharedSettings), 0);
    // Writes v lowest byte first: 3000 = 0x0BB8 goes in as B8 0B 00 00.
    auto putInt = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            raw[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    putInt(0, 24);
    putInt(8, 3000);
    putInt(116, 77);
    putInt(2896, 5);
    raw[136] = 1;
    raw[140] = 1;
    // Six bytes copy the terminating NUL too, so fixedText stops after the five letters.
    std::memcpy(&raw[408], "x.buf", 6);
    const float b0 = 2.5f;
    // calibB starts at offset 144 with four bytes per float, so element 3 sits at 156.
    std::memcpy(&raw[144 + 4 * 3], &b0, 4);
    const double dt = 1e-7;
    std::memcpy(&raw[400], &dt, 8);

    const auto& s = *reinterpret_cast<const SharedSettings*>(raw.data());
    EXPECT_EQ(s.iloscKanalow, 24);
    EXPECT_EQ(s.tabSize, 3000);
    EXPECT_EQ(s.writeIndex, 77);
    EXPECT_EQ(s.meterCount, 5);
    EXPECT_EQ(s.measureOn, 1);
    EXPECT_EQ(s.quitRequest, 1);
    EXPECT_EQ(fixedText(s.fileName), "x.buf");
    EXPECT_EQ(s.calibB[3], 2.5f);
    EXPECT_EQ(s.deltaT, 1e-7);
}

TEST(SharedSettings, readTimeoutFollowsWholeFramesPerTransfer) {
    struct Case {
        int channels, frequency, expected;
    } cases[] = {
        {1, 1, 18000},   // 64 div 7 = 9 frames, 1000 div 1 = 1000
        {16, 1, 1000},   // no whole frame in 64 bytes
        {16, 500, 1000},
        {4, 500, 1000},  // 2 x 3 x 2 = 12, raised to 1000
        {2, 1, 10000},   // 64 div 11 = 5
        {1, 0, 1000},    // no frequency: no division by zero
    };
    // The expected figure is whole frames times (1000 div frequency) times 2, raised to at least
    // 1000: one channel at 1 Hz gives 9 × 1000 × 2 = 18000.
    for (const auto& c : cases)
        EXPECT_EQ(readTimeoutFor(c.channels, c.frequency), c.expected)
            << c.channels << " channels at " << c.frequency << " Hz";
}

TEST(SharedSettings, samplePeriodIsInDays) {
    // 500 Hz is 0.002 s, and 0.002 / 86400 = 2.3148148e-08 days.
    EXPECT_EQ(deltaTFor(500), 2.3148148148148148e-08);
    EXPECT_DOUBLE_EQ(deltaTFor(1) * 86400.0, 1.0);
    EXPECT_EQ(deltaTFor(0), 0.0);
}
