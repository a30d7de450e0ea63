/*
 * Tests MojPliNaglowkowyPomiarow, the 13800-byte header at the start of a recording file.
 * fillFromSettings copies SharedSettings and a RecordingStart into the header and writeHeader
 * writes it. readHeader checks its length and type. writeNote and writeErrorCounts change single
 * fields of an existing recording in place. RecordingHeader gives every channel distinct values,
 * so each byte can be traced to its source. The tests build the expected file with putText and
 * putI32/putF32/putF64 at fixed offsets and compare bytes, where -1 from firstDifference means the
 * files are equal.
 */
#include "core/MojPliNaglowkowyPomiarow.h"

#include "core/FixedText.h"
#include "support/ScratchDir.h"

#include <array>
#include <string>

using namespace zr90;
using namespace zr90::test;

namespace {

// The fresh header as the offset table describes it: "P8", the signature, zeros.
Bytes freshHeaderImage() {
    // Only the type at offset 0 and the signature text at offset 4 are set; every other byte is
    // zero.
    Bytes b(13800, 0);
    putText(b, 0, "P8");
    putText(b, 4, "KOVA system ZR90M ");
    return b;
}

class RecordingHeader : public ScratchDir {
protected:
    void SetUp() override {
        ScratchDir::SetUp();
        // The 0x55 pattern is laid down before resetSharedSettings. Any field the header copies
        // that neither the reset nor the lines below set would then show as 0x55 bytes in the
        // written file and fail the byte comparison.
        std::memset(&settings, 0x55, sizeof settings); // fields the header must not take
        resetSharedSettings(settings);
        settings.iloscKanalow = 3;
        settings.tabSize = 6000;
        settings.iloscPomiarow = -1;
        settings.USB_errors = 2;
        settings.measure_errors = 7;
        settings.deltaT = 2.3148148148148148e-08;
        setFixedText(settings.usbString, "R801;4001");
        // Per-channel values differ by channel and by array, so a value at the wrong offset or
        // channel is caught.
        for (int k = 0; k < 32; ++k) {
            settings.calibA[k] = 0.5f + k;
            settings.calibB[k] = 1.5f + k;
            settings.calibC[k] = -2.0f - k;
        }
        // The start arrays hold 40 entries, more than the 32 channels the header copies.
        for (int k = 0; k < 40; ++k) {
            decimals[k] = k % 4;
            window[k] = 10 + k;
            reducerA[k] = 0.25f * k;
            reducerB[k] = -0.5f * k;
        }
        start.frequencyHz = 500;
        start.startTimeDays = 45000.5;
        start.note = "probe note";
        start.channelDecimals = decimals;
        start.filterWindow = window;
        start.peakReducerA = reducerA;
        start.peakReducerB = reducerB;
        start.systemsText = "System 1: LAN 192.168.0.10";
    }

    SharedSettings settings;
    std::array<std::int32_t, 40> decimals{};
    std::array<std::int32_t, 40> window{};
    std::array<float, 40> reducerA{};
    std::array<float, 40> reducerB{};
    RecordingStart start;
};

TEST_F(RecordingHeader, freshHeaderIsTypeAndSignatureAndZeros) {
    MojPliNaglowkowyPomiarow h;
    ASSERT_TRUE(h.writeHeader(file("a.buf")));
    Bytes written = readBytes(file("a.buf"));
    EXPECT_EQ(firstDifference(written, freshHeaderImage()), -1);
}

TEST_F(RecordingHeader, filledHeaderLandsAtTheOffsetsOfTheTable) {
    MojPliNaglowkowyPomiarow h;
    h.fillFromSettings(settings, start);
    ASSERT_TRUE(h.writeHeader(file("a.buf")));

    Bytes expected = freshHeaderImage();
    // The channel count is 3, so only channels 0 to 2 get per-channel entries. Each per-channel
    // array steps 4 bytes per channel; calibA to calibB is 1592 - 1080 = 512 bytes, which is 128
    // floats. Offset 1032 holds the record size of 144 bytes.
    putF64(expected, 1008, 45000.5);
    putI32(expected, 1024, 3);
    putI32(expected, 1028, 500);
    putI32(expected, 1032, 144);
    putI32(expected, 1036, -1);
    putI32(expected, 1040, 2);
    putI32(expected, 1044, 7);
    putI32(expected, 1048, 6000);
    for (int k = 0; k < 3; ++k) { // three channels carry data, the rest stays 0
        putF32(expected, 1080 + 4 * k, 0.5f + k);
        putF32(expected, 1592 + 4 * k, 1.5f + k);
        putF32(expected, 2104 + 4 * k, -2.0f - k);
        putF32(expected, 2616 + 4 * k, 0.25f * k);
        putF32(expected, 2744 + 4 * k, -0.5f * k);
        putI32(expected, 3000 + 4 * k, 10 + k);
        putI32(expected, 5796 + 4 * k, k % 4);
    }
    putF64(expected, 3128, 2.3148148148148148e-08);
    putText(expected, 3296, "R801;4001");
    putText(expected, 3796, "probe note");
    putText(expected, 5924, "System 1: LAN 192.168.0.10");

    EXPECT_EQ(firstDifference(readBytes(file("a.buf")), expected), -1);
}

// The channel count itself is stored as 40, but at most 32 entries are copied into each 128-entry
// array. Entries 32 and above stay zero.
TEST_F(RecordingHeader, perChannelEntriesStopAtThirtyTwoChannels) {
    settings.iloscKanalow = 40;
    MojPliNaglowkowyPomiarow h;
    h.fillFromSettings(settings, start);
    EXPECT_EQ(h.iloscKanalow, 40);
    for (int k = 0; k < 128; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(h.calibA[k], k < 32 ? 0.5f + k : 0.0f);
        EXPECT_EQ(h.calibC[k], k < 32 ? -2.0f - k : 0.0f);
    }
    EXPECT_EQ(h.channelDecimals[31], 31 % 4);
    EXPECT_EQ(h.filterWindow[31], 41);
    EXPECT_EQ(h.peakReducerB[31], -15.5f);
}

// A second fill starts from a clean header, so entries from the earlier 32-channel fill do not
// remain.
TEST_F(RecordingHeader, refillingStartsFromAFreshHeader) {
    MojPliNaglowkowyPomiarow h;
    settings.iloscKanalow = 32;
    h.fillFromSettings(settings, start);
    settings.iloscKanalow = 2;
    start.systemsText = "";
    h.fillFromSettings(settings, start);
    EXPECT_EQ(h.calibA[2], 0.0f);
    EXPECT_EQ(h.filterWindow[31], 0);
    EXPECT_EQ(h.systems(), "");
}

// The note field runs from 3796 to 5796. It keeps 1999 characters and a zero, so channelDecimals
// at 5796 is left intact. The systems text starts at 5924 and keeps 7875 characters, ending at
// 13798, so the last byte of the 13800 stays zero.
TEST_F(RecordingHeader, longTextsAreCutToTheirFields) {
    const std::string note(2500, 'n');
    const std::string systems(9000, 's');
    start.note = note;
    start.systemsText = systems;
    MojPliNaglowkowyPomiarow h;
    h.fillFromSettings(settings, start);
    ASSERT_TRUE(h.writeHeader(file("a.buf")));
    Bytes b = readBytes(file("a.buf"));
    ASSERT_EQ(b.size(), 13800u);
    EXPECT_EQ(b[3796 + 1998], 'n');
    EXPECT_EQ(b[3796 + 1999], 0);
    EXPECT_EQ(b[5796], 0); // channelDecimals[0] = 0 % 4 untouched by the note
    EXPECT_EQ(h.note(), note.substr(0, 1999));
    EXPECT_EQ(h.systems(), systems.substr(0, 7875));
    EXPECT_EQ(b[13799], 0);
}

TEST_F(RecordingHeader, failedWriteReturnsTheTextsTheProgramShows) {
    MojPliNaglowkowyPomiarow h;
    // The directory does not exist, so the write fails and returns the message and caption to
    // show.
    SaveResult r = h.writeHeader(file("no-dir/a.buf"));
    EXPECT_FALSE(r);
    EXPECT_EQ(r.text, "Save error ");
    EXPECT_EQ(r.caption, "Vizor vastel");
}

// Only the second byte of the type is checked, and a longer file with records after the header is
// accepted. A wrong type still loads the channel count and returns two lines. A short file loads
// nothing, so the count stays 0.
TEST_F(RecordingHeader, readHeaderAcceptsOnlyAWholeHeaderOfTypeEight) {
    struct Case {
        const char* type;
        std::size_t length;
        HeaderStatus status;
    } cases[] = {
        {"P8", 13800, HeaderStatus::ok},
        {"X8", 13800 + 144, HeaderStatus::ok}, // only the second byte counts
        {"P7", 13800, HeaderStatus::wrongType},
        {"P8", 13799, HeaderStatus::tooShort},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Bytes b(c.length, 0);
        putText(b, 0, c.type);
        putI32(b, 1024, 5);
        writeBytes(file("t.buf"), b);
        MojPliNaglowkowyPomiarow h;
        HeaderReadResult r = h.readHeader(file("t.buf"));
        EXPECT_EQ(r.status, c.status);
        if (c.status == HeaderStatus::wrongType) {
            ASSERT_EQ(r.lines.size(), 2u);
            EXPECT_EQ(r.lines[0], "Heading type = P7");
            EXPECT_EQ(r.lines[1], "Stop, wrong type of heading");
        } else {
            EXPECT_TRUE(r.lines.empty());
        }
        EXPECT_EQ(h.iloscKanalow, c.status == HeaderStatus::tooShort ? 0 : 5);
    }
}

TEST_F(RecordingHeader, missingFileNamesItInTheBrowserText) {
    MojPliNaglowkowyPomiarow h;
    HeaderReadResult r = h.readHeader(file("gone.buf"));
    EXPECT_EQ(r.status, HeaderStatus::cannotOpen);
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0], "File no exist: " + file("gone.buf").string());
    // The failed read leaves the header at its defaults, with type "P8".
    EXPECT_EQ(h.typeText(), "P8");
}

TEST_F(RecordingHeader, noteIsRewrittenInPlaceAndNothingElseChanges) {
    MojPliNaglowkowyPomiarow h;
    h.fillFromSettings(settings, start);
    ASSERT_TRUE(h.writeHeader(file("a.buf")));
    // Three records and 20 bytes of a partial one follow the header, so the rewrite must keep
    // both.
    appendBytes(file("a.buf"), Bytes(144 * 3 + 20, 0xAB)); // records and a partial one
    Bytes before = readBytes(file("a.buf"));

    const std::string note(2500, 'q');
    EXPECT_TRUE(MojPliNaglowkowyPomiarow::writeNote(file("a.buf"), note).ok());

    Bytes expected = before;
    // The whole 2000-byte note field is cleared before the new text is written. The cut to 1999
    // characters is the same as in writeHeader.
    std::fill(expected.begin() + 3796, expected.begin() + 5796, 0);
    putText(expected, 3796, note.substr(0, 1999));
    EXPECT_EQ(firstDifference(readBytes(file("a.buf")), expected), -1);
}

TEST_F(RecordingHeader, errorCountsAreRewrittenInPlace) {
    MojPliNaglowkowyPomiarow h;
    h.fillFromSettings(settings, start);
    ASSERT_TRUE(h.writeHeader(file("a.buf")));
    appendBytes(file("a.buf"), Bytes(144, 0x11));
    Bytes expected = readBytes(file("a.buf"));

    EXPECT_TRUE(MojPliNaglowkowyPomiarow::writeErrorCounts(file("a.buf"), 4, 123).ok());
    // Only the two counts at 1040 and 1044 change; the appended record stays as written.
    putI32(expected, 1040, 4);
    putI32(expected, 1044, 123);
    EXPECT_EQ(firstDifference(readBytes(file("a.buf")), expected), -1);
}

TEST_F(RecordingHeader, inPlaceWritesLeaveFilesThatAreNoRecordingAlone) {
    // Missing: nothing created, nothing to tell.
    HeaderPatchResult missing = MojPliNaglowkowyPomiarow::writeNote(file("gone.buf"), "x");
    EXPECT_EQ(missing.status, HeaderPatchStatus::notFound);
    EXPECT_TRUE(missing.text.empty());
    EXPECT_FALSE(std::filesystem::exists(file("gone.buf")));

    // Too short to hold a header, or of another type: untouched, "Save error ".
    Bytes shortFile(1000, 0);
    putText(shortFile, 0, "P8");
    Bytes otherType(14000, 0);
    putText(otherType, 0, "P7");
    // Both the 1000-byte file with type P8 and the P7 file are refused by writeNote and
    // writeErrorCounts alike, and neither file is changed.
    for (const Bytes& content : {shortFile, otherType}) {
        writeBytes(file("n.buf"), content);
        HeaderPatchResult r = MojPliNaglowkowyPomiarow::writeNote(file("n.buf"), "note");
        EXPECT_EQ(r.status, HeaderPatchStatus::notARecording);
        EXPECT_EQ(r.text, "Save error ");
        EXPECT_EQ(r.caption, "Vizor vastel");
        EXPECT_EQ(MojPliNaglowkowyPomiarow::writeErrorCounts(file("n.buf"), 1, 1).status,
                  HeaderPatchStatus::notARecording);
        EXPECT_EQ(readBytes(file("n.buf")), content);
    }
}

} // namespace
