/*
 * Tests describeRecording, which reads a measurement file's header and turns it into description
 * lines, adding service properties on request. The fixture fills a header with known values and
 * writes it with zero-filled 144-byte records, so the size and record count are known. Separate
 * checks cover the start time, size and service memo formatters.
 */
#include "main/charts/RecordingDescription.h"

#include "core/DateTime.h"
#include "core/FixedText.h"

#include "ChartRecordings.h"

#include <gtest/gtest.h>

using namespace zr90;
using namespace zr90::test;

namespace {

class RecordingDescriptionTest : public ScratchDir {
  protected:
    MojPliNaglowkowyPomiarow header = chartHeader(144, 2);

    void SetUp() override {
        ScratchDir::SetUp();
        // Shown day first: 06-05-2013 12:30:15.
        header.startTime = *toDays({2013, 5, 6, 12, 30, 15, 0});
        // The literal is split after \xF3 so that the b and a are not read as further hex digits
        // of the same escape; CR LF then splits the note into two lines.
        header.setNote("Pr\xF3"
                       "ba\r\nsecond line"); // code page 1250 in the file
        setFixedText(header.systemsText, "LAN 1\r\nk1 sensor");
        setFixedText(header.usbString, "R8 setup");
        header.calibA[0] = 1.5f;
        header.calibB[1] = -0.25f;
        header.calibC[1] = 3.0f;
        // Channel 3 lies beyond the two channels, so the service lines must not list it.
        header.calibA[2] = 7.0f; // beyond iloscKanalow
        header.measure_errors = 4;
        header.USB_errors = 2;
    }

    void write(std::int64_t records, std::int64_t extraBytes = 0) {
        // Records are always 144 bytes here, whatever the header's record length says; extraBytes
        // are appended after them.
        Bytes bytes = bytesOf(header);
        bytes.resize(bytes.size() + static_cast<std::size_t>(records * 144 + extraBytes), 0);
        writeBytes(file("probe.buf"), bytes);
    }
};

TEST_F(RecordingDescriptionTest, describesTheHeaderAndCountsTheWholeRecords) {
    write(500);
    const RecordingDescription d = describeRecording(dir_, "probe.buf", false);
    ASSERT_TRUE(d.opened);
    // 13800 header bytes plus 500 × 144 gives 85800, shown as 85kB, and 72000 bytes of records
    // divided by 144 give the 500 measures.
    EXPECT_EQ(d.fileSize, 13800 + 500 * 144);
    const std::vector<std::string> expected = {
        "File name: probe.buf",
        "File length: 85kB",
        "Start of measurement = 06-05-2013 12:30:15",
        "Note:",
        "Próba",
        "second line",
        "Sample rate = 200Hz",
        "Chanels counter= 2",
        "Measure counter= 500",
        "Systems:",
        "LAN 1",
        "k1 sensor",
    };
    EXPECT_EQ(d.lines, expected);
}

TEST_F(RecordingDescriptionTest, serviceLinesListTheCalibrationOfEveryChannel) {
    write(3);
    const RecordingDescription d = describeRecording(dir_, "probe.buf", true);
    // Service properties come last, so only the final ten lines are compared; calibrations are
    // printed to four decimals per channel.
    const std::vector<std::string> tail(d.lines.end() - 10, d.lines.end());
    const std::vector<std::string> expected = {
        "",
        "Service properties:",
        "Heading type = P8",
        "Heading = KOVA system ZR90M ",
        "Tab Size= 20000",
        "k1  S_A = 1.5000  S_B = 0.0000  S_C = 0.0000",
        "k2  S_A = 0.0000  S_B = -0.2500  S_C = 3.0000",
        "Set up string= R8 setup",
        "Measure errors= 4",
        "Comunication errors = 2",
    };
    EXPECT_EQ(tail, expected);
}

TEST_F(RecordingDescriptionTest, recordCountWithAnEmptyOrNegativeRecordLength) {
    header.dlugoscRekordu = 0;
    write(0, 800);
    // With a record length of 0, 800 bytes after the header count as 10 records; a negative length
    // counts none.
    EXPECT_EQ(describeRecording(dir_, "probe.buf", false).lines[8], "Measure counter= 10");
    header.dlugoscRekordu = -144;
    write(5);
    EXPECT_EQ(describeRecording(dir_, "probe.buf", false).lines[8], "Measure counter= 0");
}

TEST_F(RecordingDescriptionTest, aHeaderOfAnotherTypeIsRefusedAfterTheNameAndLength) {
    setFixedText(header._typNaglowka, "P7");
    write(2);
    const RecordingDescription d = describeRecording(dir_, "probe.buf", true);
    // 13800 + 2 × 144 = 14088 bytes shows as 14kB.
    EXPECT_EQ(d.lines,
              (std::vector<std::string>{"File name: probe.buf", "File length: 14kB",
                                        "Heading type = P7", "Stop, wrong type of heading"}));

    writeBytes(file("short.buf"), Bytes(10, 0));
    // A 10-byte file, too short for a header, ends the same way.
    EXPECT_EQ(describeRecording(dir_, "short.buf", false).lines.back(),
              "Stop, wrong type of heading");
}

TEST_F(RecordingDescriptionTest, aMissingFileIsNamedInTheMessage) {
    const RecordingDescription d = describeRecording(dir_, "gone.buf", false);
    EXPECT_FALSE(d.opened);
    EXPECT_EQ(d.message, "File no exist: gone.buf");
    EXPECT_TRUE(d.lines.empty());
}

TEST(RecordingTexts, startTimeSizeLabelAndServiceMemo) {
    MojPliNaglowkowyPomiarow h = chartHeader();
    EXPECT_EQ(startTimeText(h), "Incorrect value..");
    h.startTime = *toDays({2024, 1, 31, 8, 0, 5, 0});
    EXPECT_EQ(startTimeText(h), "31-01-2024 08:00:05");

    EXPECT_EQ(recordingSizeText(2048000), "2048kB");
    // Sizes are in whole thousands of bytes, truncated, so 999 bytes is 0kB; a negative size
    // prints dashes.
    EXPECT_EQ(recordingSizeText(999), "0kB");
    EXPECT_EQ(recordingSizeText(-1), " ----- ");

    h.deltaT = 0.005 / 86400.0;
    h.setNote("n");
    const std::vector<std::string> lines =
        recordingServiceLines(h, {20, 10000, 500}, {0, 1000, 900});
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[0], "n");
    EXPECT_EQ(lines[2], "deltaT= 5.78703703703704E-8");
    EXPECT_EQ(lines[6], "komentarz= n");
    EXPECT_EQ(lines[13], "TB2->max = 10000");
    EXPECT_EQ(lines[15], "TB2->pos = 500");
    EXPECT_EQ(lines[18], "TB1->pos = 900");
}

} // namespace
