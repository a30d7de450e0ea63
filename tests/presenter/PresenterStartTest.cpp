/*
 * Tests the steps a presenter copy takes when it starts. These are naming its configuration file
 * and window caption after argv[0], formatting the sampling frequency, loading the configuration
 * or falling back to first-start defaults, reading the input list from text files in the start
 * directory and applying default channel settings. Each test works on fresh records or its own
 * scratch directory.
 */
#include "presenter/CopyIdentity.h"
#include "presenter/DefaultChannelSettings.h"
#include "presenter/InputList.h"
#include "presenter/PresenterStart.h"
#include "presenter/SamplingFrequencyText.h"

#include "PresenterTestData.h"
#include "core/SharedSettings.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

using namespace zr90;
using namespace zr90::test;

namespace {

// Only the base name of argv[0] is used. A trailing '.exe' is dropped from the file name but kept
// in the caption, a name that is exactly '.exe' stays whole, and an empty argv[0] falls back to
// 'TarsilVizor'.
TEST(CopyIdentity, configurationFileIsNamedAfterTheNameTheCopyWasStartedUnder) {
    struct Case {
        const char* argv0;
        const char* file;
        const char* caption;
    } cases[] = {
        {"TarsilVizor", "TarsilVizor.bupas", "KOVA TarsilVizor - TarsilVizor"},
        {"TarsilVizor2", "TarsilVizor2.bupas", "KOVA TarsilVizor - TarsilVizor2"},
        {"/opt/zr90/bin/TarsilVizor3", "TarsilVizor3.bupas", "KOVA TarsilVizor - TarsilVizor3"},
        {"./TarsilVizor2.exe", "TarsilVizor2.bupas", "KOVA TarsilVizor - TarsilVizor2.exe"},
        {"Pokaz", "Pokaz.bupas", "KOVA TarsilVizor - Pokaz"},
        {".exe", ".exe.bupas", "KOVA TarsilVizor - .exe"},
        {"", "TarsilVizor.bupas", "KOVA TarsilVizor - TarsilVizor"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(presenterConfigurationFileName(c.argv0), c.file) << c.argv0;
        EXPECT_EQ(presenterWindowCaption(c.argv0), c.caption) << c.argv0;
    }
}

// deltaT is measured in days and the frequency is one over the period in seconds. For example,
// 3/86400 days is 3 seconds, giving 0.33Hz, and kDefaultDeltaT gives 500 Hz. Zero or negative
// periods show dashes instead.
TEST(SamplingFrequencyText, showsHertzWithTwoDecimalsOrDashesWithoutAPeriod) {
    EXPECT_EQ(samplingFrequencyText(deltaTFor(2000.0)), "2000.00Hz");
    EXPECT_EQ(samplingFrequencyText(kDefaultDeltaT), "500.00Hz");
    EXPECT_EQ(samplingFrequencyText(deltaTFor(3.0)), "3.00Hz");
    EXPECT_EQ(samplingFrequencyText(1.0 / 86400.0 * 3.0), "0.33Hz");
    EXPECT_EQ(samplingFrequencyText(0.0), "---.--");
    EXPECT_EQ(samplingFrequencyText(-1e-8), "---.--");
}

class PresenterStartFiles : public ScratchDir {};

// Without the file, the record gets first-start defaults and a status text to show. Once a saved
// file exists, its values are loaded and no status text is produced.
TEST_F(PresenterStartFiles, missingConfigurationGivesTheFirstStartDefaultsAndSaysSo) {
    auto options = std::make_unique<MojPresenterOptions>();
    ConfigurationAtStart start = loadConfigurationAtStart(*options, file("TarsilVizor2.bupas"));
    EXPECT_FALSE(start.fromFile);
    EXPECT_EQ(start.statusText, "Ustawiono domyślne parametry");
    EXPECT_EQ(options->getPeriodText(), "00:00:01.000");
    EXPECT_EQ(options->filePanelWidth, 201);

    options->setPeriodText("00:00:02.000");
    ASSERT_TRUE(options->save(file("TarsilVizor2.bupas")));
    auto again = std::make_unique<MojPresenterOptions>();
    start = loadConfigurationAtStart(*again, file("TarsilVizor2.bupas"));
    EXPECT_TRUE(start.fromFile);
    EXPECT_FALSE(start.statusText);
    EXPECT_EQ(again->getPeriodText(), "00:00:02.000");
}

// Each col<N>SaveValue.txt file has a first line that is skipped. Row 0 holds fixed headers, and
// column 0 numbers the rows only while column 1 is filled, stopping at the first empty row even if
// later rows are filled.
TEST_F(PresenterStartFiles, inputListTakesTwoColumnFilesAndNumbersTheFilledRows) {
    // Code page 1250: "Ciśnienie" has "ś" = 0x9C.
    writeBytes(file("col1SaveValue.txt"), Bytes{'x', '\r', '\n', 'T', '1', '\r', '\n', 'T',
                                                 '2', '\r', '\n', '\r', '\n', 'T', '4', '\r',
                                                 '\n'});
    writeBytes(file("col3SaveValue.txt"),
               Bytes{'h', '\r', '\n', 'C', 'i', 0x9C, 'n', 'i', 'e', 'n', 'i', 'e', '\r', '\n'});
    InputList list;
    list.load(dir_);
    EXPECT_EQ(list.cell(0, 0), "K:");
    EXPECT_EQ(list.cell(1, 0), "W:");
    EXPECT_EQ(list.cell(2, 0), "  Note:");
    EXPECT_EQ(list.cell(0, 1), "1");
    EXPECT_EQ(list.cell(0, 2), "2");
    EXPECT_EQ(list.cell(0, 3), "");  // column 1 of row 3 is empty: numbering stops
    EXPECT_EQ(list.cell(0, 4), "");
    EXPECT_EQ(list.cell(1, 4), "T4");
    // The bytes are read as code page 1250, so 0x9C becomes 'ś'. inputDescription(1) is row 1 of
    // the third column, and rows past the file's end give an empty string.
    EXPECT_EQ(list.inputDescription(1), "Ciśnienie");
    EXPECT_EQ(list.inputDescription(2), "");
    EXPECT_EQ(list.inputDescription(200), "");

    InputList empty;
    // A directory without the files still gives the header row but no data rows.
    empty.load(file("nowhere"));
    EXPECT_EQ(empty.cell(2, 0), "  Note:");
    EXPECT_EQ(empty.cell(0, 1), "");
}

// For all 64 channels, function, buffer, decimals, calibration and input are reset, with each
// input equal to its channel number. Only the first n channels are switched on and put on the
// chart, and labels and operands are left untouched.
TEST(DefaultChannelSettings, channelsOfTheMeasurementAreSwitchedOnWithTheirOwnInputs) {
    auto options = std::make_unique<MojPresenterOptions>();
    options->setChannelLabel(20, "keep");
    options->operand1[20] = 5;
    options->functionIndex[3] = static_cast<int>(ChannelFunction::P);
    options->bufferLength[40] = 100;
    applyDefaultChannelSettings(*options, 16);
    for (int ch = 1; ch <= 64; ++ch) {
        auto s = static_cast<std::size_t>(ch - 1);
        EXPECT_EQ(options->functionIndex[s], 0);
        EXPECT_EQ(options->bufferLength[s], 0);
        EXPECT_EQ(options->decimalPlaces[s], 1);
        EXPECT_EQ(options->calibration[s], 1);
        EXPECT_EQ(options->inputNumber[s], ch);
        EXPECT_EQ(options->channelActive[s], ch <= 16 ? 1 : 0) << ch;
        EXPECT_EQ(options->channelOnChart[s], ch <= 16 ? 1 : 0) << ch;
    }
    EXPECT_EQ(options->getChannelLabel(20), "keep");
    EXPECT_EQ(options->operand1[20], 5);

    applyDefaultChannelSettings(*options, 0); // read-only: nothing switched on
    EXPECT_EQ(options->channelActive[0], 0);
    // A count above 64 switches on all channels and reaches no index past 63.
    applyDefaultChannelSettings(*options, 100);
    EXPECT_EQ(options->channelActive[63], 1);
}

} // namespace
