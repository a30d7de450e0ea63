/*
 * Checks how measurements become text for .dan files: values rounded to a channel's decimal
 * places, elapsed or wall-clock time stamps, header, measurement and report lines built from the
 * channel options, and the .dan file name and path. The DanLines fixture gives every line test the
 * same start: channel 1 labelled "U [V]" and channel 2 unlabelled, with values indexed by channel
 * number. The line tests then add channels or edit options and compare whole strings, spaces
 * included.
 */
#include "presenter/DanFormat.h"

#include "PresenterTestData.h"
#include "core/DateTime.h"

#include <gtest/gtest.h>

using namespace zr90;
using namespace zr90::test;

namespace {

// A decimals count outside the accepted range (5 and -1 here) yields an empty text instead of a
// number; 0 decimals gives no point, so 0.4 becomes "0", and 0.04 at one place becomes "0.0", not
// a negative zero.
TEST(DanFormat, valueTextsFollowTheDecimalPlaces) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {1234.567, 1, "1234.6"}, {1234.5678, 2, "1234.57"}, {0.4, 0, "0"},
        {0.87, 2, "0.87"},       {-0.5, 3, "-0.500"},       {-1.26, 1, "-1.3"},
        {0.04, 1, "0.0"},        {12.0, 5, ""},             {12.0, -1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(valueText(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
}

TEST(DanFormat, timeStampsShowElapsedOrWallClockTime) {
    // Times are day counts, so one second is 1/86400 of a day and offsets are built from that
    // unit.
    const double start = *toDays({2013, 5, 6, 12, 0, 0, 0});
    const double second = 1.0 / 86400.0;
    EXPECT_EQ(timeStamp(false, start + 1.5 * second, start), "00:00:01.500");
    // Whole days are dropped: after 25 hours the stamp reads one hour.
    EXPECT_EQ(timeStamp(false, start + 25 * 3600 * second, start), "01:00:00.000");
    // The real-time stamp is the absolute time: 61.25 s after 12:00:00 gives 12:01:01.250 on that
    // date.
    EXPECT_EQ(timeStamp(true, start + 61.25 * second, start), "2013-05-06 12:01:01.250");
    // Without a monitoring start the elapsed stamp is the time of day.
    EXPECT_EQ(timeStamp(false, start + 0.5 * second, 0.0), "12:00:00.500");
}

class DanLines : public ::testing::Test {
protected:
    void SetUp() override {
        setChannel(*options, 1, ChannelFunction::Mean, 1, 0, 1);
        setChannel(*options, 2, ChannelFunction::Mean, 2, 0, 2);
        options->setChannelLabel(1, "U [V]");
        values[1] = 229.84;
        values[2] = 4.705;
        // Channel 3 is never set up, so its value is absent from every line below.
        values[3] = 99.0; // inactive: never shown
    }
    std::unique_ptr<MojPresenterOptions> options = freshOptions();
    ChannelValues values{};
};

TEST_F(DanLines, headerAndMeasurementLineOfLabelledAndUnlabelledChannels) {
    // An unlabelled channel shows as "k" and its number, and every column name is followed by one
    // space, after the signature.
    EXPECT_EQ(fileHeaderLine("opis_pliku", *options), "opis_pliku U [V] k2 ");
    // Channel 1 rounds 229.84 to one place and channel 2 rounds 4.705 to two places.
    EXPECT_EQ(measurementLine("00:00:01.000", *options, values), "00:00:01.000 229.8 4.71");
    // The memo header puts a fixed date and time caption in front of the same column names.
    EXPECT_EQ(memoColumnHeader(*options), "Date        time         U [V] k2 ");
    // The numbered names ignore labels, each channel written as " k<n> ".
    EXPECT_EQ(numberedColumnNames(*options), " k1  k2 ");

    // A labelled channel after an unlabelled one follows two spaces.
    setChannel(*options, 7, ChannelFunction::Mean, 1, 0, 5);
    options->setChannelLabel(7, "I [A]");
    EXPECT_EQ(columnNames(*options), " U [V] k2  I [A]");
    // Five decimal places: the separating space and no value.
    EXPECT_EQ(measurementLine("t", *options, values), "t 229.8 4.71 ");
}

TEST_F(DanLines, reportLinesNameTheFunctionValueLabelAndNote) {
    setChannel(*options, 4, ChannelFunction::CosPhi, 0, 0, 2);
    options->setChannelLabel(4, "[-]");
    values[4] = 0.87;
    // A report line is "k<n>", the function name, then value, label and note separated by two
    // spaces, so an empty note leaves a trailing pair of spaces.
    EXPECT_EQ(reportChannelLine(4, *options, values), "k4 cos fi  0.87  [-]  ");
    options->setChannelNote(1, "faza L1");
    EXPECT_EQ(reportChannelLine(1, *options, values), "k1 ŚREDNIA  229.8  U [V]  faza L1");
    EXPECT_EQ(reportTitleLine("00:00:02.000"), "REPORT 00:00:02.000");

    // functionIndex is indexed by slot, so [1] is channel 2, which the next call reports.
    options->functionIndex[1] = 12; // an edited file: no such function, no name
    EXPECT_EQ(reportChannelLine(2, *options, values), "k2   4.71    ");
}

// Only a lowercase ".dan" suffix counts; any other case or extension gets ".dan" appended, and an
// empty field becomes just ".dan".
TEST(DanFileName, dotDanIsAppendedUnlessTheNameEndsInExactlyIt) {
    struct Case {
        const char* field;
        const char* name;
    } cases[] = {
        {"wyniki", "wyniki.dan"},       {"wyniki.dan", "wyniki.dan"},
        {"wyniki.DAN", "wyniki.DAN.dan"}, {"plik.txt", "plik.txt.dan"},
        {"", ".dan"},                   {"a.dan.dan", "a.dan.dan"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(danFileName(c.field), c.name) << c.field;
}

// A relative save directory is resolved against the start directory, a relative file name with
// subdirectories lies under the save directory, and an absolute file name ignores the save
// directory.
TEST(DanFileName, relativeNamesLieInTheSaveDirectory) {
    const std::filesystem::path start = "/start";
    EXPECT_EQ(danFilePath("plik", "/data/logs", start), "/data/logs/plik.dan");
    EXPECT_EQ(danFilePath("plik", "logs", start), "/start/logs/plik.dan");
    EXPECT_EQ(danFilePath("plik", "", start), "/start/plik.dan");
    EXPECT_EQ(danFilePath("sub/plik.dan", "/data", start), "/data/sub/plik.dan");
    EXPECT_EQ(danFilePath("/tmp/plik", "/data", start), "/tmp/plik.dan");
}

} // namespace
