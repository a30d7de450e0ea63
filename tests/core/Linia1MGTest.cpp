/*
 * Tests Linia1MG, the parser for one text line of a measurement file. parse decides by the first
 * tokens whether a line is data. A data line gives an optional date text, a time text and up to 32
 * float values. A line before the first data line renames the series with its tokens after the
 * first. Any other line leaves the state of the last data line alone. Series names default to k1
 * to k32, and dataLineCount counts the data lines since construction or reset().
 */
#include "core/Linia1MG.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zr90;

TEST(Linia1MG, linesAreClassifiedAndSplitByTheirFirstTwoTokens) {
    struct Case {
        const char* line;
        bool data;
        const char* date;
        const char* time;
        std::vector<float> values;
    };
    // The values end at the first token that is not wholly a number; 1e40 is too large for a
    // float, so that line keeps no values at all. The date field holds 10 characters and the time
    // field 15.
    const Case cases[] = {
        {"2013-05-06 12:00:00.000 1.5 2.5", true, "2013-05-06", "12:00:00.000", {1.5f, 2.5f}},
        {"06-05-2013 12:00:00 7", true, "06-05-2013", "12:00:00", {7}},
        {"12:00:01.500 3.25 -1", true, "", "12:00:01.500", {3.25f, -1}},
        {"17 0.5 0.25", true, "", "17", {0.5f, 0.25f}},
        {"00:00:01.000 229.8 4.71", true, "", "00:00:01.000", {229.8f, 4.71f}},
        // A static log line: wide padding, tabs and a CR left by the reader are only blanks.
        {"14:03:27    12.35  -0.500       7", true, "", "14:03:27", {12.35f, -0.5f, 7}},
        {"\t12:00:00\t-.5 1e2\r", true, "", "12:00:00", {-0.5f, 100}},
        {"12:00:00", true, "", "12:00:00", {}},
        {"ab:cd 1", true, "", "ab:cd", {1}},
        // The values end at the first token that is not a whole number fitting a float.
        {"12:00:00 1 abc 2", true, "", "12:00:00", {1}},
        {"12:00:00 1 1,5 2", true, "", "12:00:00", {1}},
        {"12:00:00 1 12abc 2", true, "", "12:00:00", {1}},
        {"12:00:00 1 - 2", true, "", "12:00:00", {1}},
        {"12:00:00 1 +2 3", true, "", "12:00:00", {1}},
        {"12:00:00 1e40 2", true, "", "12:00:00", {}},
        // Texts are cut to their fields.
        {"123456789012345678 1", true, "", "123456789012345", {1}},
        {"2013-05-06 12:00:00.000000000 1", true, "2013-05-06", "12:00:00.000000", {1}},
        // Not data lines.
        {"-5 1 2", false, "", "", {}},
        {"opis_pliku k1 k2", false, "", "", {}},
        {"2013-05-06 x 1 2", false, "", "", {}},
        {"2013-05-06", false, "", "", {}},
        {"", false, "", "", {}},
        {" \t ", false, "", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Linia1MG parser;
        EXPECT_EQ(parser.parse(c.line), c.data);
        EXPECT_EQ(parser.dataLineCount(), c.data ? 1 : 0);
        EXPECT_EQ(parser.dateText(), c.date);
        EXPECT_EQ(parser.timeText(), c.time);
        ASSERT_EQ(parser.valueCount(), static_cast<int>(c.values.size()));
        for (int v = 0; v < parser.valueCount(); ++v)
            EXPECT_FLOAT_EQ(parser.value(v), c.values[static_cast<std::size_t>(v)]) << v;
        // Asking for the value one past the count gives 0 rather than a stale number.
        EXPECT_EQ(parser.value(parser.valueCount()), 0.0f);
    }
}

TEST(Linia1MG, headerBeforeTheFirstDataLineNamesTheSeries) {
    Linia1MG parser;
    EXPECT_EQ(parser.seriesName(0), "k1");
    EXPECT_EQ(parser.seriesName(31), "k32");

    // Names go to the series in order. The third token keeps the name k2 at index 2, and index 3
    // keeps its default k4.
    EXPECT_FALSE(parser.parse("opis_pliku U [V] k2 "));
    // A label with a space becomes two names; series 4 on keeps its name.
    EXPECT_EQ(parser.seriesName(0), "U");
    EXPECT_EQ(parser.seriesName(1), "[V]");
    EXPECT_EQ(parser.seriesName(2), "k2");
    EXPECT_EQ(parser.seriesName(3), "k4");

    EXPECT_TRUE(parser.parse("00:00:01.000 229.8 4.71"));
    // Once a data line has been read, a header-like line no longer renames anything and is not
    // counted.
    EXPECT_FALSE(parser.parse("sygnatura A B C"));
    EXPECT_EQ(parser.seriesName(0), "U");
    EXPECT_EQ(parser.seriesName(2), "k2");
    EXPECT_EQ(parser.dataLineCount(), 1);
}

// Forty names are offered but only 32 are kept; index 32 and -1 return empty text. The second name
// is 45 two-byte letters and is cut to 39 letters, which is 78 bytes, so the limit counts
// characters, not bytes.
TEST(Linia1MG, headerNamesAreLimitedTo32SeriesOf39Characters) {
    std::string line = "sig";
    for (int i = 1; i <= 40; ++i)
        line += " n" + std::to_string(i);
    std::string longName;
    for (int i = 0; i < 45; ++i)
        longName += "ł";
    line.replace(line.find(" n2 "), 4, " " + longName + " ");

    Linia1MG parser;
    parser.parse(line);
    EXPECT_EQ(parser.seriesName(0), "n1");
    EXPECT_EQ(parser.seriesName(1), longName.substr(0, 39 * 2)); // 39 two-byte letters
    EXPECT_EQ(parser.seriesName(31), "n32");
    EXPECT_EQ(parser.seriesName(32), "");
    EXPECT_EQ(parser.seriesName(-1), "");
}

TEST(Linia1MG, atMost32ValuesAreRead) {
    std::string line = "17";
    for (int i = 1; i <= 40; ++i)
        line += " " + std::to_string(i);
    // The values are 1 to 40; only 32 are kept, so the last one is 32.
    Linia1MG parser;
    ASSERT_TRUE(parser.parse(line));
    EXPECT_EQ(parser.valueCount(), 32);
    EXPECT_EQ(parser.value(31), 32.0f);
    EXPECT_EQ(parser.value(32), 0.0f);
}

TEST(Linia1MG, onlyTheFirst999CharactersOfALineAreRead) {
    // "12:ł" is four characters in five bytes: the cut counts characters, so it falls after
    // "456" (characters 997..999) and not after "45".
    const std::string line = "12:ł 1" + std::string(990, ' ') + "45678";
    Linia1MG parser;
    ASSERT_TRUE(parser.parse(line));
    ASSERT_EQ(parser.valueCount(), 2);
    EXPECT_EQ(parser.value(1), 456.0f);
}

TEST(Linia1MG, lineThatIsNotDataLeavesTheLastDataLineAndTheNames) {
    Linia1MG parser;
    // The date text alone leaves the default names in place and counts no data line.
    EXPECT_FALSE(parser.parse("01-02-2013 k1 k2")); // a date without a time names nothing
    EXPECT_EQ(parser.seriesName(0), "k1");
    EXPECT_EQ(parser.dataLineCount(), 0);

    ASSERT_TRUE(parser.parse("2013-05-06 12:00:00.000 1.5 2.5 3.5"));
    // Each of these lines returns false and keeps the date, time and three values of the last data
    // line.
    EXPECT_FALSE(parser.parse("2013-05-07 bad 9"));
    EXPECT_FALSE(parser.parse("naglowek 8 9"));
    EXPECT_FALSE(parser.parse(""));
    EXPECT_EQ(parser.dataLineCount(), 1);
    EXPECT_EQ(parser.dateText(), "2013-05-06");
    EXPECT_EQ(parser.timeText(), "12:00:00.000");
    ASSERT_EQ(parser.valueCount(), 3);
    EXPECT_EQ(parser.value(2), 3.5f);

    // A shorter data line leaves no values of the longer one behind.
    ASSERT_TRUE(parser.parse("12:00:01 7"));
    // The new line has no date token, so the old date text is cleared as well.
    EXPECT_EQ(parser.dateText(), "");
    EXPECT_EQ(parser.valueCount(), 1);
    EXPECT_EQ(parser.value(1), 0.0f);
    EXPECT_EQ(parser.dataLineCount(), 2);
}

// reset brings back the default names and clears the counters and texts, so a header line names
// the series again.
TEST(Linia1MG, resetStartsAFileAfresh) {
    Linia1MG parser;
    parser.parse("sig A B");
    parser.parse("2013-05-06 12:00:00 1 2");
    parser.reset();
    EXPECT_EQ(parser.seriesName(0), "k1");
    EXPECT_EQ(parser.dataLineCount(), 0);
    EXPECT_EQ(parser.valueCount(), 0);
    EXPECT_EQ(parser.dateText(), "");
    EXPECT_EQ(parser.timeText(), "");
    EXPECT_FALSE(parser.parse("sig C"));
    EXPECT_EQ(parser.seriesName(0), "C");
}
