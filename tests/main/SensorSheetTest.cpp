/*
 * Tests readSensorSheet, writeSensorFile and carePage. A sensor file holds property lines, a Note
 * line, and optionally a "Care" line followed by care text. Reading trims the requested name and
 * drops an output suffix such as ",Y". Property lines become three-column rows, and a "Chanel" row
 * supplies the two output designators. Writing produces code page 1250 with CRLF, in a form that
 * reads back to the same rows, note and care text.
 */
#include "main/project/SensorSheet.h"

#include "ProjectTestFiles.h"
#include "support/ScratchDir.h"

using namespace zr90;
using namespace zr90::test;

namespace {

using SensorSheetFile = ScratchDir;

TEST_F(SensorSheetFile, showsThePropertiesNoteAndCareOfATwoOutputSensor) {
    writeText(file("acc.s002"), {"Type Accelerometer", "Chanel X Y", "S_B 1.5 2.5 extra",
                                 "Note: abc", "Care", "Warning: hot", "Second line"});
    SensorSheet s = readSensorSheet(" acc.s002,Y ", dir_);
    ASSERT_TRUE(s.found);
    ASSERT_EQ(s.rows.size(), 3u);
    EXPECT_EQ(s.rows[0], (std::array<std::string, 3>{"Type", "Accelerometer", ""}));
    // Words beyond the third ("extra") are dropped.
    EXPECT_EQ(s.rows[2], (std::array<std::string, 3>{"S_B", "1.5", "2.5"}));
    EXPECT_EQ(s.chanelRow, 1u);
    EXPECT_EQ(s.firstDesignator, "X");
    EXPECT_EQ(s.secondDesignator, "Y");
    EXPECT_TRUE(s.twoOutputs());
    EXPECT_EQ(s.note, ": abc");
    EXPECT_EQ(s.afterNote, "Care");
    // The lines after "Note" are not rows: afterNote is the first of them, and care holds those
    // after "Care".
    EXPECT_EQ(s.care, (std::vector<std::string>{"Warning: hot", "Second line"}));
}

TEST_F(SensorSheetFile, theNoteStartsAtTheFifthCharacterOfTheNoteLine) {
    std::string ells600, ells500;
    for (int i = 0; i < 600; ++i)
        ells600 += "ł";
    for (int i = 0; i < 500; ++i)
        ells500 += "ł";
    struct Case {
        std::string line;
        std::string note;
    } cases[] = {
        {"Note", ""},
        {"Note: abc", ": abc"},
        {"Note Siłomierz żółty", " Siłomierz żółty"},
        {"Notes", "s"},
        {"Note" + ells600, ells500}, // 500 characters, not 500 bytes
    };
    for (const Case& c : cases) {
        writeText(file("n.s01"), {"Type T", c.line});
        EXPECT_EQ(readSensorSheet("n.s01", dir_).note, c.note) << c.line;
    }
}

// When "Care" is the last line, care is empty, and afterNote is still the line after the note.
// Without a Note line every line becomes a row.
TEST_F(SensorSheetFile, aSensorWithoutCareShowsNoCareTextAndWithoutNoteShowsAllLines) {
    writeText(file("plain.s01"), {"Type Force", "Note x", "Something else", "Care"});
    SensorSheet plain = readSensorSheet("plain.s01", dir_);
    EXPECT_EQ(plain.afterNote, "Something else");
    EXPECT_TRUE(plain.care.empty());
    EXPECT_FALSE(plain.chanelRow);
    EXPECT_FALSE(plain.twoOutputs());

    writeText(file("bare.s01"), {"Type Force", "S_B 2"});
    SensorSheet bare = readSensorSheet("bare.s01", dir_);
    EXPECT_TRUE(bare.found);
    EXPECT_EQ(bare.rows.size(), 2u);
    EXPECT_EQ(bare.note, "");
    EXPECT_TRUE(bare.care.empty());

    EXPECT_FALSE(readSensorSheet("missing.s01", dir_).found);
    // An empty name is not found, like a missing file.
    EXPECT_FALSE(readSensorSheet("", dir_).found);
}

TEST_F(SensorSheetFile, writtenSheetIsCodePage1250WithCrLfAndReadsBackTheSame) {
    SensorSheet s;
    s.rows = {{"Chanel", "X", "Y"}, {"Name", "Siłomierz", ""}, {"S_B", "1.5", "2.5"}};
    s.note = " Czujnik żółty";
    s.care = {"Warning: nie dotykać"};
    ASSERT_TRUE(writeSensorFile(file("w.s01"), s));
    // ż, ó, ł and ć become 0xBF, 0xF3, 0xB3 and 0xE6. The note follows "Note" directly, so its
    // leading space separates the two.
    EXPECT_EQ(rawText(file("w.s01")), "Chanel X Y\r\nName Si\xB3omierz\r\nS_B 1.5 2.5\r\n"
                                      "Note Czujnik \xBF\xF3\xB3ty\r\nCare\r\n"
                                      "Warning: nie dotyka\xE6\r\n");
    SensorSheet back = readSensorSheet("w.s01", dir_);
    EXPECT_EQ(back.rows, s.rows);
    EXPECT_EQ(back.note, s.note);
    EXPECT_EQ(back.care, s.care);
}

TEST(CarePage, turnsToSensorForAShortTextAndToCareForAWarning) {
    using Lines = std::vector<std::string>;
    // A text of five characters or fewer, line break included, gives page 0, and a longer one
    // gives no page. A line starting with "Warning" gives page 2, and the match is case-sensitive.
    EXPECT_EQ(carePage(Lines{}), 0);
    EXPECT_EQ(carePage(Lines{"abc"}), 0); // "abc" and its line break: 5 characters
    EXPECT_EQ(carePage(Lines{"abcd"}), std::nullopt);
    EXPECT_EQ(carePage(Lines{"Keep dry.", "Warning: hot"}), 2);
    EXPECT_EQ(carePage(Lines{"warning: hot"}), std::nullopt);
}

} // namespace
