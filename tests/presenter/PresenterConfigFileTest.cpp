/*
 * Tests saving and opening presenter configuration records through files in a scratch directory,
 * with two option records and two monitoring loops acting as two running copies of the presenter.
 * Saving appends the .bupas extension and remembers the chosen directory, and the save and open
 * dialogs then start there. Failures come back as PresenterMessage values. Opening reads as many
 * bytes as the file gives into the record, sets calibration factors back to 1, resets the loop's
 * runtime state and returns a ConfigurationView of what the window should show. applyConfiguration
 * builds the same kind of view from the record already in memory.
 */
#include "presenter/PresenterConfigFile.h"
#include "presenter/CopyIdentity.h"

#include "PresenterTestData.h"
#include "support/ScratchDir.h"

#include <memory>

using namespace zr90;
using namespace zr90::test;

namespace {

// Each test gets a scratch directory and two independent option records, made by freshOptions with
// every calibration factor at 1, each with its own monitoring loop.
class ConfigFiles : public ScratchDir {
  protected:
    // Two copies of the presenter, each with its record and its monitoring loop.
    std::unique_ptr<MojPresenterOptions> first = freshOptions();
    std::unique_ptr<MojPresenterOptions> second = freshOptions();
    MonitoringLoop firstLoop;
    MonitoringLoop secondLoop;
};

// The extension is appended even when the chosen name already ends in .bupas in any letter case,
// so 'konfig.bupas' is written as 'konfig.bupas.bupas'.
TEST_F(ConfigFiles, saveAlwaysAppendsTheExtension) {
    struct Case {
        const char* chosen;
        const char* written;
    } cases[] = {
        {"konfig", "konfig.bupas"},
        {"konfig.bupas", "konfig.bupas.bupas"},
        {"konfig.BUPAS", "konfig.BUPAS.bupas"},
    };
    for (const Case& c : cases) {
        ConfigSaveResult r = saveConfigurationAs(*first, file(c.chosen));
        EXPECT_FALSE(r.failure) << c.chosen;
        EXPECT_EQ(r.file, file(c.written));
        // A size equal to kMojPresenterOptionsSize shows that the whole record is written, not
        // only the fields that were set.
        EXPECT_EQ(readBytes(file(c.written)).size(), kMojPresenterOptionsSize) << c.chosen;
    }
}

// The dialogs fall back to the given start directory until a save has stored a configuration
// directory, and again once that directory no longer exists.
TEST_F(ConfigFiles, saveKeepsTheChosenDirectoryForTheNextDialogs) {
    std::filesystem::create_directory(file("sets"));
    EXPECT_EQ(saveConfigDialog(*first, dir_).directory, dir_) << "nothing saved yet";

    saveConfigurationAs(*first, file("sets") / "konfig");
    // The stored directory is the parent of the chosen path, without the file name.
    EXPECT_EQ(first->getConfigDir(), file("sets").string());
    // The directory is part of the saved record as well.
    Bytes saved = readBytes(file("sets") / "konfig.bupas");
    // The record holds the directory as a zero-terminated string starting at byte 2801 of the
    // file.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&saved[2801])), file("sets").string());

    DialogStart save = saveConfigDialog(*first, dir_);
    EXPECT_EQ(save.directory, file("sets"));
    // The save dialog proposes a bare '.bupas' name and no default suffix, because saving adds the
    // extension itself. The open dialog pre-fills the '*.bupas' pattern instead.
    EXPECT_EQ(save.fileName, ".bupas");
    EXPECT_EQ(save.filter, "*.bupas file|*.bupas");
    EXPECT_TRUE(save.defaultSuffix.empty());
    DialogStart open = openConfigDialog(*first, dir_);
    EXPECT_EQ(open.directory, file("sets"));
    EXPECT_EQ(open.fileName, "*.bupas");

    std::filesystem::remove_all(file("sets"));
    EXPECT_EQ(openConfigDialog(*first, dir_).directory, dir_) << "a vanished directory";
}

// A directory occupying the target name and a parent directory that does not exist both give 'Save
// error ' with the 'DIM' caption.
TEST_F(ConfigFiles, unwritableTargetIsReportedAsSaveError) {
    // A directory where the file should go cannot be replaced by anybody.
    std::filesystem::create_directory(file("konfig.bupas"));
    ConfigSaveResult r = saveConfigurationAs(*first, file("konfig"));
    ASSERT_TRUE(r.failure);
    EXPECT_EQ(*r.failure, (PresenterMessage{"Save error ", "DIM"}));

    r = saveConfigurationAs(*first, file("missing") / "konfig");
    ASSERT_TRUE(r.failure);
    EXPECT_EQ(r.failure->text, "Save error ");
}

// A failed open must return no view, leave the loop's save counter at 0 and leave every byte of
// the record as it was, including the label and calibration set before the attempt.
TEST_F(ConfigFiles, unreadableFileIsOpenErrorAndChangesNothing) {
    first->setChannelLabel(1, "U [V]");
    *MojPresenterOptions::channelEntry(first->calibration, 1) = 7;
    const Bytes before = bytesOf(*first);
    std::filesystem::create_directory(file("folder.bupas"));
    for (const char* name : {"missing.bupas", "folder.bupas"}) {
        ConfigOpenResult r = openConfiguration(*first, firstLoop, file(name), dir_);
        ASSERT_TRUE(r.failure) << name;
        EXPECT_EQ(*r.failure, (PresenterMessage{"Open error ", "DIM"}));
        EXPECT_FALSE(r.view);
        EXPECT_EQ(firstLoop.saveCounter(), 0);
        EXPECT_EQ(firstDifference(bytesOf(*first), before), -1) << name;
    }
}

// The first copy saves a prepared set of channels; the second opens it, shows those channels,
// and writes them into its own file at exit.
TEST_F(ConfigFiles, configurationTravelsBetweenCopies) {
    // Channel 3 gets function Rms, input 5, a buffer of 200 and 2 decimals. The view below reports
    // these as input 5, bufferLength 200 and functionIndex 3.
    setChannel(*first, 3, ChannelFunction::Rms, 5, 200, 2);
    *MojPresenterOptions::channelEntry(first->channelOnChart, 3) = 1;
    first->setChannelLabel(3, "I [A]");
    first->setChannelNote(3, "faza L1");
    *MojPresenterOptions::channelEntry(first->seriesColor, 3) = 0x0000FF;
    *MojPresenterOptions::channelEntry(first->calibration, 3) = 10;
    first->currentChannel = 3;
    first->setPeriodText("00:00:05.000");
    first->setSaveEveryText("3");
    first->saveToFile = 1;
    first->reportMode = 1;
    first->realTimeStamps = 1;
    first->chartType = 1;
    first->displayChannel[0] = 3;
    first->displayChannel2[5] = 64;
    first->setLeftAxisTitle("A");
    first->filePanelWidth = 10; // collapsed below the smallest size the window uses
    first->propertiesPanelWidth = 400;
    first->chartPanelHeight = 250;
    // The view returns width 1000 and top 30 from this geometry.
    storeWindowGeometry(*first, {1000, 800, 20, 30});
    // Saving under 'zestaw' writes zestaw.bupas, which is the file the second copy opens.
    ASSERT_FALSE(saveConfigurationAs(*first, file("zestaw")).failure);
    ASSERT_TRUE(first->save(file(presenterConfigurationFileName("TarsilVizor")))); // its exit

    // This label on the second copy must be overwritten by the file, which shows as the empty
    // first series title below.
    second->setChannelLabel(1, "other");
    ConfigOpenResult r = openConfiguration(*second, secondLoop, file("zestaw.bupas"), dir_);
    ASSERT_FALSE(r.failure);
    EXPECT_EQ(r.bytesRead, kMojPresenterOptionsSize);
    ASSERT_TRUE(r.view);
    const ConfigurationView& v = *r.view;
    EXPECT_EQ(v.geometry.width, 1000);
    EXPECT_EQ(v.geometry.top, 30);
    // The stored file panel width of 10 comes back as 22, so applying raises a width below the
    // window's minimum.
    EXPECT_EQ(v.panels.filePanelWidth, 22);
    EXPECT_EQ(v.panels.propertiesPanelWidth, 400);
    EXPECT_EQ(v.channelPage.channel, 3);
    EXPECT_TRUE(v.channelPage.active);
    EXPECT_TRUE(v.channelPage.onChart);
    EXPECT_EQ(v.channelPage.input, 5);
    EXPECT_EQ(v.channelPage.bufferLength, 200);
    EXPECT_EQ(v.channelPage.functionIndex, 3);
    EXPECT_EQ(v.channelPage.note, "faza L1");
    EXPECT_EQ(v.channelPage.calibration, 1) << "calibration factors never survive a read";
    // Series titles are indexed from 0, so channel 3's label is seriesTitles[2].
    EXPECT_EQ(v.seriesTitles[2], "I [A]");
    EXPECT_EQ(v.seriesTitles[0], "") << "the other copy's label is gone";
    EXPECT_EQ(v.seriesColors[2], 0x0000FFu);
    EXPECT_EQ(v.periodText, "00:00:05.000");
    EXPECT_EQ(v.saveEveryText, "3");
    EXPECT_TRUE(v.saveToFile);
    EXPECT_TRUE(v.reports);
    EXPECT_TRUE(v.realTimeStamps);
    EXPECT_TRUE(v.barChart);
    EXPECT_EQ(v.displaySelectors[0], 3);
    // Index 5 of displayChannel2 appears as view selector 17, so in displaySelectors the second
    // array's entries follow the first's.
    EXPECT_EQ(v.displaySelectors[17], 64);
    EXPECT_EQ(v.leftAxisTitle, "A");

    // At exit the second copy writes what it opened into its own file: the two copies' files
    // then differ only in the calibration factor, which opening set back to 1.
    ASSERT_TRUE(second->save(file(presenterConfigurationFileName("TarsilVizor2"))));
    Bytes own = readBytes(file("TarsilVizor2.bupas"));
    Bytes original = readBytes(file("TarsilVizor.bupas"));
    ASSERT_EQ(own.size(), original.size());
    // This is the file offset of channel 3's calibration entry, which is index 2 of the array that
    // starts at 16728.
    const std::size_t calibration3 = 16728 + 2 * 4;
    EXPECT_EQ(own[calibration3], 1);
    own[calibration3] = original[calibration3];
    // After the first copy's byte is copied in at that offset, any remaining difference would mean
    // that opening or saving lost a field.
    EXPECT_EQ(firstDifference(own, original), -1);
}

// Opening stops the loop's timer and sets every series mark back to plain and every calibration
// factor to 1. It leaves the monitoring state that the buttons show.
TEST_F(ConfigFiles, openingResetsTheRuntimeStateOfMeasurements) {
    // After this start the loop is both timing and monitoring, so the open has a running timer to
    // stop.
    secondLoop.start(true, "00:00:01.000", 0.0);
    secondLoop.setSeriesMark(4, kSeriesDeleted);
    ASSERT_TRUE(secondLoop.timerRunning());
    ASSERT_TRUE(saveConfigurationAs(*first, file("zestaw")).failure == std::nullopt);

    ConfigOpenResult r = openConfiguration(*second, secondLoop, file("zestaw.bupas"), dir_);
    ASSERT_TRUE(r.view);
    EXPECT_FALSE(secondLoop.timerRunning());
    EXPECT_TRUE(secondLoop.monitoring()) << "the monitoring buttons keep their state";
    EXPECT_EQ(secondLoop.seriesMarks()[4], kSeriesPlain);
    for (int factor : second->calibration)
        ASSERT_EQ(factor, 1);
}

// Files of another size are read as far as they go: an earlier release's shorter record fills
// the front and the rest keeps what the record held; a longer file gives its first 59400 bytes.
TEST_F(ConfigFiles, fileOfAnotherSizeIsReadAsFarAsItGoes) {
    // This is a zero-filled record of the earlier size with only the period text set, at offset
    // 17004.
    Bytes older(kEarlierPresenterOptionsSize, 0);
    putText(older, 17004, "00:00:02.000");
    writeBytes(file("older.bupas"), older);
    // This byte lies past the end of the earlier record, so reading the shorter file must leave it
    // as it was.
    second->reserved19013[kEarlierPresenterOptionsSize - 19013] = 0x5A;
    ConfigOpenResult r = openConfiguration(*second, secondLoop, file("older.bupas"), dir_);
    ASSERT_TRUE(r.view);
    EXPECT_EQ(r.bytesRead, kEarlierPresenterOptionsSize);
    EXPECT_EQ(r.view->periodText, "00:00:02.000");
    EXPECT_EQ(second->reserved19013[kEarlierPresenterOptionsSize - 19013], 0x5A);

    // Even a file that ends amid the record: the fields it holds, the rest as it was.
    Bytes cut(18000, 0);
    putI32(cut, 17280, 2); // currentChannel
    writeBytes(file("cut.bupas"), cut);
    // chartType lies beyond the 18000 bytes that the cut file holds, so the value set here
    // survives and barChart stays true.
    second->chartType = 1;
    r = openConfiguration(*second, secondLoop, file("cut.bupas"), dir_);
    ASSERT_TRUE(r.view);
    EXPECT_EQ(r.bytesRead, 18000u);
    EXPECT_EQ(r.view->channelPage.channel, 2);
    EXPECT_TRUE(r.view->barChart);

    // Only kMojPresenterOptionsSize bytes of this longer file are read. chartType then comes from
    // the file's zero, which turns barChart off.
    Bytes longer(kMojPresenterOptionsSize + 100, 0);
    putText(longer, 18032, "55");
    writeBytes(file("longer.bupas"), longer);
    r = openConfiguration(*second, secondLoop, file("longer.bupas"), dir_);
    ASSERT_TRUE(r.view);
    EXPECT_EQ(r.bytesRead, kMojPresenterOptionsSize);
    EXPECT_EQ(r.view->upperLimitText, "55");
    EXPECT_FALSE(r.view->barChart);
}

// applyConfiguration keeps the current channel in the range 1 to 64 and writes 1 back into the
// record for 0 or 65. It gives a browse directory only when the stored one exists, resolved
// against the start directory. An empty stored directory gives none.
TEST_F(ConfigFiles, applyingTakesOnlyWhatCanBeShown) {
    std::filesystem::create_directory(file("logs"));
    struct Case {
        int currentChannel;
        const char* browseDir;
        int expectedChannel;
        bool browses;
    } cases[] = {
        {0, "logs", 1, true},
        {65, "nowhere", 1, false},
        {64, "", 64, false},
    };
    for (const Case& c : cases) {
        first->currentChannel = c.currentChannel;
        first->setBrowseDir(c.browseDir);
        ConfigurationView v = applyConfiguration(*first, firstLoop, dir_);
        EXPECT_EQ(v.channelPage.channel, c.expectedChannel) << c.currentChannel;
        EXPECT_EQ(first->currentChannel, c.expectedChannel);
        EXPECT_EQ(v.browseDir.has_value(), c.browses) << c.browseDir;
        if (c.browses) {
            EXPECT_EQ(*v.browseDir, file("logs"));
        }
    }
}

// With autoLimits set, the stored limit texts are parsed into AxisLimits. Text that is not a
// number gives a refusal that quotes it instead of limits, and with autoLimits off the view
// carries no limits at all.
TEST_F(ConfigFiles, automaticLimitsAreAppliedFromTheStoredTexts) {
    first->autoLimits = 1;
    first->setLowerLimitText("-5");
    first->setUpperLimitText("250.5");
    ConfigurationView v = applyConfiguration(*first, firstLoop, dir_);
    ASSERT_TRUE(v.limits && v.limits->limits);
    EXPECT_EQ(*v.limits->limits, (AxisLimits{-5.0, 250.5}));

    first->setUpperLimitText("abc");
    v = applyConfiguration(*first, firstLoop, dir_);
    ASSERT_TRUE(v.limits && v.limits->refusal);
    EXPECT_EQ(v.limits->refusal->text, "'abc' is not a valid floating point value");

    first->autoLimits = 0;
    EXPECT_FALSE(applyConfiguration(*first, firstLoop, dir_).limits);
}

} // namespace
