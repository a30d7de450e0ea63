/*
 * Tests the helpers of the static measurement: per-channel means over the record table, value and
 * log-line texts, the log file's name, place and appended lines, parsing of the logging period,
 * the stall watchdog, filling the shared settings block for a static connect, and the folding
 * panel. Each helper is called directly with prepared inputs. The test then compares the returned
 * number, text or message, or the bytes written to a scratch directory.
 */
#include "main/measurement/StallWatchdog.h"
#include "main/measurement/StaticConnectSettings.h"
#include "main/measurement/StaticLogFile.h"
#include "main/measurement/StaticLogLine.h"
#include "main/measurement/StaticMeans.h"
#include "main/measurement/StaticPanelToggle.h"
#include "main/measurement/StaticSamplePeriod.h"

#include "ProjectTestFiles.h"
#include "support/ScratchDir.h"

#include <cstring>
#include <memory>
#include <vector>

using namespace zr90;
using namespace zr90::test;
namespace fs = std::filesystem;

namespace {

// ---- Means over the table ----

TEST(StaticMeans, everyChannelIsTheMeanOverTheWholeTable) {
    // Four records: channel 0 averages (1+2+3+4)/4 = 2.5, channel 1 is all zero, and channel 2 is
    // -7.9/4 because the three unset records add 0.
    std::vector<Tabela> table(4);
    const float channel0[4] = {1.0f, 2.0f, 3.0f, 4.0f};
    const float channel2[4] = {-7.9f, 0.0f, 0.0f, 0.0f}; // records not written yet count as 0
    for (int i = 0; i < 4; ++i) {
        table[i].values[0] = channel0[i];
        table[i].values[2] = channel2[i];
        table[i].values[3] = 99.0f; // beyond the channels measured
    }
    StaticValues values;
    values.fill(-1.0);
    // The channel count 3 limits averaging to channels 0, 1 and 2, so the 99 stored in slot 3 is
    // never read.
    staticChannelMeans(table, 3, values);
    EXPECT_DOUBLE_EQ(values[0], 2.5);
    EXPECT_DOUBLE_EQ(values[1], 0.0);
    EXPECT_DOUBLE_EQ(values[2], static_cast<double>(-7.9f) / 4);
    EXPECT_EQ(values[3], -1.0) << "channels not measured keep their last value";
}

TEST(StaticMeans, neverReachesBeyondTheRecordNorDividesByAnEmptyTable) {
    std::vector<Tabela> table(2);
    table[0].values[31] = 6.0f;
    StaticValues values;
    values.fill(-1.0);
    // The count asked for can exceed what a record holds. Channel 31 still averages to 6/2 = 3
    // over the two records.
    staticChannelMeans(table, 63, values); // a grid of 63 channels
    EXPECT_DOUBLE_EQ(values[31], 3.0);

    values.fill(-1.0);
    // An empty table sets the counted channels to 0 instead of dividing by zero, and channel 3,
    // outside the count, keeps its -1.
    staticChannelMeans({}, 3, values);
    EXPECT_EQ(values[0], 0.0);
    EXPECT_EQ(values[2], 0.0);
    EXPECT_EQ(values[3], -1.0);
}

// "Measure.." after a new START must not log the previous run's averages.
TEST(StaticMeans, onlyTheRunningMeasurementsRecordsAreAveraged) {
    std::vector<Tabela> table(4);
    for (auto& r : table)
        r.values[0] = 50.0f; // the previous measurement
    table[0].values[0] = 1.0f;
    table[1].values[0] = 2.0f;
    StaticValues values;
    // With two records of the running measurement written, only records 0 and 1 are averaged:
    // (1+2)/2 = 1.5, and the stale 50s are ignored. With none written the mean is 0.
    staticChannelMeans(table, liveRecords(2, 4, table.size()), 1, values);
    EXPECT_DOUBLE_EQ(values[0], 1.5);
    staticChannelMeans(table, liveRecords(0, 4, table.size()), 1, values);
    EXPECT_DOUBLE_EQ(values[0], 0.0);
    table[2].values[0] = 3.0f;
    table[3].values[0] = 4.0f;
    table[0].values[0] = 5.0f; // wrapped: records 1..4 of the measurement
    // Five records in a four-record table have wrapped, so every slot is live: (5+2+3+4)/4 = 3.5.
    staticChannelMeans(table, liveRecords(5, 4, table.size()), 1, values);
    EXPECT_DOUBLE_EQ(values[0], 3.5);
}

TEST(StaticMeans, channelCountIsTheGridsChannelRowsUpToARecord) {
    // The channel count is one less than the total rows, never below 0 and never above 32: 4 gives
    // 3, 33 and 64 both give 32.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {4, 3}, {33, 32}, {64, 32}};
    for (auto [total, channels] : cases)
        EXPECT_EQ(staticChannelCount(total), channels) << total;
}

// ---- Texts ----

TEST(StaticLogLine, valueTextFollowsTheChannelsDecimalPlaces) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // A value is a space followed by its fixed-point text right-aligned in 6 characters, so wider
    // texts just grow. Zero decimals truncates toward zero (7.9 and -7.9 give 7 and -7). Decimals
    // of 7 or -1 fall back to 2, while 5 and 6 are kept.
    const Case cases[] = {
        {12.3456, 2, "  12.35"},
        {-0.5, 3, " -0.500"},
        {7.9, 0, "      7"},
        {-7.9, 0, "     -7"},
        {0.0, 2, "   0.00"},
        {1.25, 1, "    1.2"},
        {1.5, 6, " 1.500000"},
        {3.14159, 4, " 3.1416"},
        {2.0, 5, " 2.00000"},
        {1.234, 7, "   1.23"},
        {1.234, -1, "   1.23"},
        {1234567.0, 0, " 1234567"},
        {1e20, 0, " 100000000000000000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(staticValueText(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
}

TEST(StaticLogLine, lineIsClockThenOneSpaceThenSpaceSeparatedValueTexts) {
    const std::vector<std::string> texts = {staticValueText(12.3456, 2), staticValueText(-0.5, 3),
                                            staticValueText(7.9, 0)};
    // Each value text already begins with a space, so values stand at least two spaces apart. An
    // empty list still leaves the single space after the clock.
    EXPECT_EQ(staticLogLine("14:03:27", texts), "14:03:27    12.35  -0.500       7");
    EXPECT_EQ(staticLogLine("14:03:27", {}), "14:03:27 ");
}

TEST(StaticLogLine, recordTimeHasFifteenSignificantDigits) {
    // Record times use up to 15 significant digits with no trailing zeros; very small values
    // switch to exponent notation.
    EXPECT_EQ(recordTimeText(0.0), "0");
    EXPECT_EQ(recordTimeText(1.0 / 3.0), "0.333333333333333");
    EXPECT_EQ(recordTimeText(2.3148148148148148e-08), "2.31481481481481e-08");
}

// ---- The log file ----

TEST(StaticLogFile, danIsAppendedOnlyWhenTheExtensionIsShorterThanTwoCharacters) {
    struct Case {
        const char* option;
        const char* used;
    };
    // The extension is counted with its dot. 'pomiar.' has one character and gets '.dan', while
    // 'pomiar.d' has two and is kept. The dot in the folder 'dane.v2' is not the file's extension.
    // Case does not matter for '.DAN'.
    const Case cases[] = {
        {"pomiar", "pomiar.dan"},
        {"pomiar.dan", "pomiar.dan"},
        {"pomiar.DAN", "pomiar.DAN"},
        {"pomiar.txt", "pomiar.txt"},
        {"pomiar.", "pomiar..dan"},
        {"pomiar.d", "pomiar.d"},
        {"dane.v2/pomiar", "dane.v2/pomiar.dan"},
    };
    for (const Case& c : cases) {
        const StaticLogName n = staticLogName(c.option);
        EXPECT_EQ(n.used, c.used) << c.option;
        EXPECT_EQ(n.stored, c.option);
        EXPECT_FALSE(n.replaced);
    }
    // An empty option is the only case with replaced set; then both the stored and the used name
    // become the default.
    const StaticLogName empty = staticLogName("");
    EXPECT_TRUE(empty.replaced);
    EXPECT_EQ(empty.stored, "staticFileName.dan");
    EXPECT_EQ(empty.used, "staticFileName.dan");
}

class StaticLogFileIn : public ScratchDir {};

TEST_F(StaticLogFileIn, fileLiesInTheDataFolderOrInTheStartDirectoryWhenThatIsMissing) {
    fs::create_directories(file("logs"));
    // An existing data folder is used whether given absolute or relative to the start directory. A
    // missing or empty one falls back to the start directory, and an absolute file name overrides
    // both.
    EXPECT_EQ(staticLogPath(dir_, (dir_ / "logs/").string(), "a.dan"), dir_ / "logs" / "a.dan");
    EXPECT_EQ(staticLogPath(dir_, "logs/", "a.dan"), dir_ / "logs" / "a.dan");
    EXPECT_EQ(staticLogPath(dir_, (dir_ / "gone/").string(), "a.dan"), dir_ / "a.dan");
    EXPECT_EQ(staticLogPath(dir_, "", "a.dan"), dir_ / "a.dan");
    EXPECT_EQ(staticLogPath(dir_, "logs/", "/tmp/x/a.dan"), fs::path("/tmp/x/a.dan"));
}

TEST_F(StaticLogFileIn, linesAreAppendedInCodePage1250WithCrLfAndNeverTruncated) {
    const fs::path log = file("pomiar.dan");
    // No message means success. Each call appends one line ending in CR LF, so the earlier line
    // survives, and the Polish letter is written as a single byte.
    EXPECT_FALSE(appendStaticLogLine(log, "14:03:27     1.00"));
    EXPECT_FALSE(appendStaticLogLine(log, "14:03:28  siła"));
    EXPECT_EQ(rawText(log), "14:03:27     1.00\r\n14:03:28  si\xB3"
                            "a\r\n");
}

TEST_F(StaticLogFileIn, fileThatCannotBeOpenedGivesSaveError) {
    // The folder 'missing' is never created, so opening fails and the returned message carries
    // both a text and a caption.
    const auto message = appendStaticLogLine(file("missing/pomiar.dan"), "line");
    ASSERT_TRUE(message);
    EXPECT_EQ(message->text, "Save error ");
    EXPECT_EQ(message->caption, "Vizor vastel");
}

// ---- Period of periodic logging ----

TEST(StaticSamplePeriod, timeOfDayTextsGiveWholeMilliseconds) {
    // Accepted forms are h:mm or h:mm:ss with one- or two-digit fields, and spaces around them are
    // trimmed. '1:30' is 1 h 30 min = 5400000 ms.
    const std::pair<const char*, int> cases[] = {
        {"00:01", 60000},    {"00:00:05", 5000},     {"00:00", 0},    {"1:30", 5400000},
        {" 00:10 ", 600000}, {"23:59:59", 86399000}, {"0:0:1", 1000},
    };
    for (auto [text, ms] : cases)
        EXPECT_EQ(staticSamplePeriodMs(text), ms) << text;
}

TEST(StaticSamplePeriod, otherTextsAreNotATime) {
    // Rejected: hours of 24 or more, minutes or seconds of 60 or more, a bare number, empty
    // fields, four fields, signs, letters, three-digit fields, a space as separator and fractions
    // of a second.
    const char* cases[] = {"",    "abc",     "24:00", "00:60", "00:00:60", "5",     "00:",
                           ":05", "1:2:3:4", "-1:00", "00:1a", "000:01",   "00 01", "00:00:05.5"};
    for (const char* text : cases)
        EXPECT_FALSE(staticSamplePeriodMs(text)) << text;
    EXPECT_EQ(invalidTimeText("abc"), "'abc' is not a valid time");
}

// ---- Watchdog ----

TEST(StallWatchdog, complainsAtTheSeventhSilentTickThenEveryTwelfth) {
    // Without new data the first complaint comes at the seventh tick and then every twelfth: 7, 19
    // and 31 within 40 ticks.
    StallWatchdog w;
    std::vector<int> complaints;
    for (int tick = 1; tick <= 40; ++tick)
        if (w.tick(0, 0.0))
            complaints.push_back(tick);
    EXPECT_EQ(complaints, (std::vector<int>{7, 19, 31}));
}

TEST(StallWatchdog, movingIndexOrRecordTimeCountsAsData) {
    StallWatchdog w;
    for (int tick = 0; tick < 6; ++tick)
        EXPECT_FALSE(w.tick(5, 1.0));
    // The same index with a different record time counts as fresh data, so the silent count starts
    // over and stallCount stays 0. A changed index does the same further on.
    EXPECT_FALSE(w.tick(5, 1.5)) << "the record at the index was written again";
    EXPECT_EQ(w.stallCount(), 0);
    for (int tick = 0; tick < 6; ++tick)
        EXPECT_FALSE(w.tick(5, 1.5));
    EXPECT_FALSE(w.tick(6, 1.5));
    EXPECT_EQ(w.stallCount(), 0);
    for (int tick = 0; tick < 6; ++tick)
        EXPECT_FALSE(w.tick(6, 1.5));
    // After the index last moved, six silent ticks pass quietly and the seventh complains.
    EXPECT_TRUE(w.tick(6, 1.5));
}

TEST(StallWatchdog, restartCountsAfreshFromTheLastSeenData) {
    StallWatchdog w;
    for (int tick = 0; tick < 6; ++tick)
        w.tick(3, 2.0);
    // restart() clears the silent count but keeps the last seen index and time. The unchanged data
    // is therefore still silence, and the seventh tick complains again.
    w.restart();
    for (int tick = 0; tick < 6; ++tick)
        EXPECT_FALSE(w.tick(3, 2.0));
    EXPECT_TRUE(w.tick(3, 2.0));
}

// ---- Settings of the static connect ----

TEST(StaticConnectSettings, staticOptionsFillTheBlockWithoutRecording) {
    SharedSettings s;
    // Filling the block with a non-zero byte pattern before the reset makes any field that neither
    // the reset nor the fill sets stand out.
    std::memset(&s, 0x5A, sizeof s);
    resetSharedSettings(s);
    s.measureOn = 0;
    auto options = std::make_unique<MojOptions>();
    options->staticBufferSize = 6000;
    options->channelRows = 2;
    options->staticCounter = 0;
    options->staticFrequency = 1;
    options->dynamicFrequency = 500;
    options->dynamicBufferSize = 100;
    options->setMeasureFileName("measure");
    // The fill takes the buffer size and connection string and one channel for two rows. A zero
    // counter becomes -1 measurements, and deltaT is one period in days (1/86400 at 1 Hz). Record
    // saving is off and measureOn stays as it was.
    fillStaticSettings(s, *options, "R801;1");

    EXPECT_EQ(s.tabSize, 6000);
    EXPECT_STREQ(s.usbString, "R801;1");
    EXPECT_EQ(s.iloscKanalow, 1);
    EXPECT_EQ(s.iloscPomiarow, -1);
    EXPECT_DOUBLE_EQ(s.deltaT, 1.0 / 86400);
    EXPECT_EQ(s.saveRecords, 0);
    EXPECT_STREQ(s.fileName, "measure");
    EXPECT_EQ(s.readTimeoutMs, 18000); // 2 x (64 div 7) x (1000 div 1)
    EXPECT_EQ(s.measureOn, 0);

    options->staticCounter = 25;
    options->staticFrequency = 200;
    options->channelRows = 17;
    fillStaticSettings(s, *options, "R801;1");
    // A counter of 25 passes through, and 200 Hz gives a period of 0.005 s. With 17 rows the
    // timeout comes out at 1000 ms.
    EXPECT_EQ(s.iloscPomiarow, 25);
    EXPECT_DOUBLE_EQ(s.deltaT * 86400, 0.005);
    EXPECT_EQ(s.readTimeoutMs, 1000);
}

// ---- Panel toggles ----

TEST(StaticPanelToggle, clickInvertsTheStoredEntry) {
    std::uint8_t entry = 0;
    // Each click flips the stored entry between 0 and 1. Open gives the given width of 429 with
    // caption 'X' and pressed; folded gives width 22 with '>'.
    StaticPanelState open = toggleStaticPanel(entry, kStaticTestsOpenWidth);
    EXPECT_EQ(entry, 1);
    EXPECT_EQ(open.width, 429);
    EXPECT_EQ(open.caption, "X");
    EXPECT_TRUE(open.pressed);
    StaticPanelState folded = toggleStaticPanel(entry, kStaticTestsOpenWidth);
    EXPECT_EQ(entry, 0);
    EXPECT_EQ(folded.width, 22);
    EXPECT_EQ(folded.caption, ">");
    EXPECT_FALSE(folded.pressed);
}

} // namespace
