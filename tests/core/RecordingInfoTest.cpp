/*
 * Checks three things: the parsing of the systems text that lists sensors for each measuring
 * system, the summary read from a recording file, and the JSON form of that summary. A recording
 * made by the test support gets stray bytes appended, to show that whole records and the leftover
 * bytes are counted apart. Channel names and calibration dates come from the systems text when it
 * has a row for them.
 */
#include "core/RecordingInfo.h"
#include "core/RecordingInfoFormat.h"
#include "core/SystemsText.h"

#include "support/RecordingMaker.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

namespace zr90::test {
namespace {

class RecordingInfoTest : public ScratchDir {};

TEST(SystemsText, rowsOfAllSystemsInOrderWithTheirSystem) {
    // Two systems as the measurement start writes them.
    const std::string text =
        "\r\nLAN1\r\nSensors:\r\n k_W:__Sensors:_______________Note:_______________Date_of_"
        "calibration:_____\r\n k1 1  s1,X \tleft \t2024-01-01\r\n k2 2   \t \t\r\n"
        "\r\nUSB 2\r\nSensors:\r\n k_W:__Sensors:_______________Note:_______________Date_of_"
        "calibration:_____\r\n k1 I3  s3 \t \t\r\n";
    // A sensor row starts with a space and a leading token, then holds the input and the sensor
    // separated by blanks, then the note and the date after tabs. Each row takes the system named
    // after the blank line before it; the underscore heading line is not a row.
    const auto rows = parseSystemsText(text);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].system, "LAN1");
    EXPECT_EQ(rows[0].input, "1");
    EXPECT_EQ(rows[0].sensor, "s1,X");
    EXPECT_EQ(rows[0].note, "left");
    EXPECT_EQ(rows[0].calibrationDate, "2024-01-01");
    EXPECT_EQ(rows[1].sensor, "");
    EXPECT_EQ(rows[2].system, "USB 2");
    EXPECT_EQ(rows[2].input, "I3");
    EXPECT_EQ(rows[2].sensor, "s3");
    EXPECT_TRUE(parseSystemsText("").empty());
    // A line without a tab is not a sensor row, so nothing is returned.
    EXPECT_TRUE(parseSystemsText(" k1 no tab here\r\n").empty());
}

TEST_F(RecordingInfoTest, describesHeaderChannelsAndLength) {
    RecordingShape shape;
    shape.channels = 3;
    shape.records = 250;
    shape.note = "zako\xf1" "czone"; // code page 1250
    shape.systemsText = "\r\nLAN1\r\nSensors:\r\n k1 1  s1,X \t \t2024-01-01\r\n";
    writeRecording(file("r.buf"), shape);
    // These four bytes after the last whole record must appear as trailingBytes, not as a record.
    std::ofstream(file("r.buf"), std::ios::binary | std::ios::app) << "tail";
    const auto result = readRecordingInfo(file("r.buf"));
    ASSERT_TRUE(result.ok()) << result.error;
    const RecordingInfo& i = result.info;
    EXPECT_EQ(i.startTimeIso, "2025-12-09T12:00:01.234");
    EXPECT_EQ(i.recordCount, 250);
    EXPECT_EQ(i.trailingBytes, 4);
    // 0.5 s for 250 records works out to 2 ms per record.
    EXPECT_DOUBLE_EQ(i.durationSeconds, 0.5);
    // The note comes back converted from code page 1250 to UTF-8: byte F1 becomes the two bytes C5
    // 84.
    EXPECT_EQ(i.note, "zako\xc5\x84" "czone");
    ASSERT_EQ(i.channels.size(), 3u);
    EXPECT_EQ(i.channels[0].name, "s1,X");
    EXPECT_EQ(i.channels[0].calibrationDate, "2024-01-01");
    // The systems text has a row only for the first input, so the second channel keeps the name
    // k2.
    EXPECT_EQ(i.channels[1].name, "k2");
    EXPECT_EQ(i.channels[2].decimals, 3);

    const std::string json = recordingInfoJson(i);
    EXPECT_NE(json.find("\"start_time\": \"2025-12-09T12:00:01.234\""), std::string::npos);
    EXPECT_NE(json.find("\"record_count\": 250"), std::string::npos);
    EXPECT_NE(json.find("\"systems\": \"\\r\\nLAN1\\r\\nSensors:\\r\\n k1 1  s1,X \\t \\t"),
              std::string::npos) << json;
}

TEST(RecordingInfoFormat, jsonStringsEscapeWhatJsonForbids) {
    EXPECT_EQ(jsonString("a\"b\\c\n\t\x01z"), "\"a\\\"b\\\\c\\n\\t\\u0001z\"");
}

} // namespace
} // namespace zr90::test
