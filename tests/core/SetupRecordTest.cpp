/*
 * Checks buildSetupRecord, which turns a record form, a frequency and a column of input-number
 * cells into one set-up text plus error messages, together with inputPair, setupRecordFits and
 * setupRecordTooLongMessage. Expected records are written out whole, so any change in field order
 * or width fails here. Each row becomes one two-character pair. Grids under 16 rows are padded,
 * bad cells take a padding pair, and a record over 99 characters comes back empty and refused,
 * after any cell messages.
 */
#include "core/SetupRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zr90;

namespace {

// Decimal text for each integer, as the grid's cells would hold it.
std::vector<std::string> cells(std::initializer_list<int> inputs) {
    std::vector<std::string> out;
    for (int i : inputs)
        out.push_back(std::to_string(i));
    return out;
}

// n cells all holding "1". Each becomes the pair "00", so the record grows by two characters per
// row, which the length cases below count on.
std::vector<std::string> rowsOfInput1(int n) {
    return std::vector<std::string>(static_cast<std::size_t>(n), "1");
}

// s joined n times; zero or negative n gives an empty string.
std::string repeated(const std::string& s, int n) {
    std::string out;
    for (int k = 0; k < n; ++k)
        out += s;
    return out;
}

// Compared whole, text and caption, so the wording of the message is part of what is tested.
const SetupRecordMessage kBadCell{"Cell empty or not intiger value...", "Error"};

} // namespace

TEST(SetupRecord, buildsTheDefaultR8RecordOfTheSettingsBlock) {
    const auto inputs = cells({1, 2, 3, 4, 5, 28, 17, 18, 19, 23, 1, 2, 3, 4, 5, 6});
    const auto r =
        buildSetupRecord({.form = SetupRecordForm::R8, .frequency = 436, .samples = 0}, inputs);
    EXPECT_EQ(r.record, "R801;40010000000010203043320212226000102030405");
    EXPECT_FALSE(r.refused);
    EXPECT_TRUE(r.messages.empty());
}

TEST(SetupRecord, r9CarriesDelayCutOffAndATwoDigitChannelCount) {
    const auto inputs = cells({9, 64});
    const auto r = buildSetupRecord({.form = SetupRecordForm::R9,
                                     .frequency = 436,
                                     .samples = 1000,
                                     .conversionDelay = 0x103, // only the low byte is sent
                                     .cutOffFrequency = 30},
                                    inputs);
    // clang-format off
    //                           type  f      0   d   fc*100   n     m      pairs
    const std::string expected = "R9" "01;4" "0" "3" "00;;8" "02" "03>8" "10" "77";
    // clang-format on
    EXPECT_EQ(r.record, expected + repeated("20", 14)); // padding for rows 3..16
    EXPECT_TRUE(r.messages.empty());
}

TEST(SetupRecord, highestCutOffFillsAllFiveNibbles) {
    const auto r = buildSetupRecord(
        {.form = SetupRecordForm::R9, .frequency = 500, .cutOffFrequency = 10000}, cells({1}));
    EXPECT_EQ(r.record.substr(8, 5), "?4240"); // 1000000 = 0xF4240
}

TEST(SetupRecord, inputNumberBecomesModuleDigitAndInputDigit) {
    struct Case {
        int input;
        const char* pair;
    };
    // 1 gives "00", 8 gives "07" and 9 gives "10": every eighth input moves the first character on
    // and restarts the second. 0 and -7 pin what numbers outside 1..64 yield.
    const Case cases[] = {{1, "00"},  {8, "07"}, {9, "10"}, {64, "77"},
                          {28, "33"}, {0, "07"}, {-7, "/0"}};
    for (const Case& c : cases)
        EXPECT_EQ(inputPair(c.input), c.pair) << "input " << c.input;
}

TEST(SetupRecord, shortGridIsPaddedTo16Pairs) {
    const auto r = buildSetupRecord({.frequency = 1000}, cells({1, 2, 3, 4}));
    // Four cells plus twelve padding pairs make the 16 pairs of a minimum grid; a grid of 20 rows
    // gets nothing added.
    EXPECT_EQ(r.record, std::string("R803>80004000000010203") + repeated("20", 12));

    const auto full = buildSetupRecord({.frequency = 1000}, rowsOfInput1(20));
    EXPECT_EQ(full.record, std::string("R803>800140000") + repeated("00", 20)); // no padding
}

TEST(SetupRecord, badCellIsReportedOnceAndKeepsLaterRowsInPlace) {
    const std::vector<std::string> inputs = {"1", "",      "12a",         "  ", " 3 ",
                                             "x", "\t5\r", "99999999999", "2.0"};
    // Surrounding spaces, tabs and CR are accepted (" 3 " gives "02", "\t5\r" gives "04"). Empty,
    // blank, mixed, decimal and too-large cells make the six messages, and each keeps its row as
    // "20".
    const auto r = buildSetupRecord({.frequency = 1000}, inputs);
    // clang-format off
    const std::string pairs = "00" "20" "20" "20" "02" "20" "04" "20" "20";
    // clang-format on
    EXPECT_EQ(r.record, "R803>800090000" + pairs + repeated("20", 7));
    EXPECT_FALSE(r.refused);
    EXPECT_EQ(r.messages, std::vector<SetupRecordMessage>(6, kBadCell));
}

TEST(SetupRecord, recordThatDoesNotFitTheSetUpFieldIsRefused) {
    struct Case {
        SetupRecordForm form;
        int rows;
        std::size_t length; // 0: refused
    };
    // The R8 header is 14 characters, so 42 rows give 14 + 84 = 98 and 43 rows give 100. The R9
    // header is 19, so 40 rows give 99 and 41 rows give 101, the figure in the message below.
    const Case cases[] = {
        {SetupRecordForm::R8, 42, 98},
        {SetupRecordForm::R8, 43, 0},
        {SetupRecordForm::R9, 40, 99},
        {SetupRecordForm::R9, 41, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.form == SetupRecordForm::R8 ? "R8 " : "R9 ") << c.rows);
        const auto r = buildSetupRecord({.form = c.form, .frequency = 500}, rowsOfInput1(c.rows));
        EXPECT_EQ(r.refused, c.length == 0);
        EXPECT_EQ(r.record.size(), c.length);
        EXPECT_EQ(r.messages.size(), c.length == 0 ? 1u : 0u);
    }
    const auto r =
        buildSetupRecord({.form = SetupRecordForm::R9, .frequency = 500}, rowsOfInput1(41));
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].text, "Set-up record too long: 101 characters, at most 99 fit in the "
                                  "device set-up field. Reduce the number of channel rows.");
    EXPECT_EQ(r.messages[0].caption, "Error");
}

TEST(SetupRecord, refusalComesAfterTheBadCellMessages) {
    std::vector<std::string> inputs = rowsOfInput1(50);
    // 50 rows of R8 would be 14 + 100 = 114 characters, and the empty cell in row 4 is reported
    // before the length refusal.
    inputs[3] = "";
    const auto r = buildSetupRecord({.frequency = 500}, inputs);
    EXPECT_TRUE(r.refused);
    EXPECT_TRUE(r.record.empty());
    ASSERT_EQ(r.messages.size(), 2u);
    EXPECT_EQ(r.messages[0], kBadCell);
    EXPECT_EQ(r.messages[1], setupRecordTooLongMessage(114));
}

TEST(SetupRecord, typedRecordIsCheckedAgainstTheSameLimit) {
    // The limit is inclusive: 99 characters fit, the length of the longest R9 record accepted
    // above.
    EXPECT_TRUE(setupRecordFits(std::string(99, '0')));
    EXPECT_FALSE(setupRecordFits(std::string(100, '0')));
}

TEST(SetupRecord, aDelayWhoseCharacterWouldEndTheRecordIsRefused) {
    for (int delay : {208, 218, 221}) { // '0' + delay in one byte: NUL, LF, CR
        const auto r = buildSetupRecord(
            {.form = SetupRecordForm::R9, .frequency = 500, .conversionDelay = delay},
            std::vector<std::string>{"1"});
        EXPECT_TRUE(r.refused) << delay;
        EXPECT_TRUE(r.record.empty());
        ASSERT_EQ(r.messages.size(), 1u);
        EXPECT_EQ(r.messages[0].caption, "Error");
    }
    // 200, just below the refused delays, still builds a record.
    EXPECT_FALSE(buildSetupRecord({.form = SetupRecordForm::R9, .frequency = 500,
                                   .conversionDelay = 200},
                                  std::vector<std::string>{"1"})
                     .refused);
}
