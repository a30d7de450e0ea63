/*
 * Checks `viewOfOptions`, which turns a `MojOptions` record and the start directory into the
 * `MainWindowView` the main window shows. Some corrected values, such as the panel width and the
 * data folder, are also written back into the record, so tests check both. List folders are looked
 * up on disk, so the tests build folders in a scratch directory between calls.
 */
#include "main/project/OptionsView.h"

#include "support/ScratchDir.h"

#include <memory>

using namespace zr90;
using namespace zr90::test;
namespace fs = std::filesystem;

namespace {

class OptionsViewTest : public ScratchDir {
  protected:
    std::unique_ptr<MojOptions> options = std::make_unique<MojOptions>();
};

TEST_F(OptionsViewTest, filterEditsShowTheFrequencyOfTheWindowOrZero) {
    EXPECT_EQ(filterFrequencyText(200, 8), "25.0");
    EXPECT_EQ(filterFrequencyText(1000, 3), "333.3");
    EXPECT_EQ(filterFrequencyText(200, 0), "0");
    EXPECT_EQ(filterFrequencyText(200, -4), "0");
    EXPECT_EQ(peakReducerText(3.0f, 2.25f), "3.0 / 2.3");
    EXPECT_EQ(peakReducerText(0.0f, 0.0f), "0.0 / 0.0");
}

// A width of 900 comes back as 400 in both the view and the record, while 250 is kept. The data
// folder is replaced by the start directory, which also becomes the recorded list folder.
TEST_F(OptionsViewTest, valuesTheWindowStoresBackChangeTheRecord) {
    options->parametersPanelWidth = 900;
    options->setDataDir("/somewhere/else");
    MainWindowView v = viewOfOptions(*options, dir_);
    EXPECT_EQ(v.parametersPanelWidth, 400);
    EXPECT_EQ(options->parametersPanelWidth, 400);
    EXPECT_EQ(options->getDataDir(), dir_.string());
    EXPECT_EQ(v.recordedListDir, dir_);

    options->parametersPanelWidth = 250;
    EXPECT_EQ(viewOfOptions(*options, dir_).parametersPanelWidth, 250);
}

// A bound of 1 or less is replaced, the maximum by 500 and the minimum by 50; 2 already passes.
TEST_F(OptionsViewTest, chartBufferBoundsOfOneOrLessFallBackTo500And50) {
    options->chartBufferMax = 0;
    options->chartBufferMin = 1;
    MainWindowView v = viewOfOptions(*options, dir_);
    EXPECT_EQ(v.chartBufferMax, 500);
    EXPECT_EQ(v.chartBufferMin, 50);
    options->chartBufferMax = 2;
    options->chartBufferMin = 2;
    v = viewOfOptions(*options, dir_);
    EXPECT_EQ(v.chartBufferMax, 2);
    EXPECT_EQ(v.chartBufferMin, 2);
}

// Each list uses the folder the options name if it exists, with relative names taken from the
// start directory. Otherwise it uses the traditional folder beside the start directory, and
// failing that the start directory itself.
TEST_F(OptionsViewTest, listFoldersFallBackToTheFoldersOfTheStartDirectory) {
    // Nothing exists: every list shows the start directory.
    options->setSensorsDir("/no/such/folder");
    options->setSystemsDir("C:\\zr90\\systems");
    options->setStaticDataDir("missing");
    MainWindowView v = viewOfOptions(*options, dir_);
    EXPECT_EQ(v.sensorsListDir, dir_);
    EXPECT_EQ(v.systemsListDir, dir_);
    EXPECT_EQ(v.staticListDir, dir_);
    EXPECT_FALSE(v.projectFile);

    // The traditional folders beside the options.
    fs::create_directory(file("sensors"));
    fs::create_directory(file("zr90systems"));
    v = viewOfOptions(*options, dir_);
    EXPECT_EQ(v.sensorsListDir, dir_ / "sensors");
    EXPECT_EQ(v.systemsListDir, dir_ / "zr90systems");

    // Folders the options name win, relative ones counted from the start directory.
    fs::create_directories(file("mine/sensors"));
    fs::create_directories(file("mine/systems"));
    fs::create_directories(file("mine/static"));
    options->setSensorsDir((dir_ / "mine/sensors").string());
    options->setSystemsDir("mine/systems");
    options->setStaticDataDir((dir_ / "mine/static").string());
    v = viewOfOptions(*options, dir_);
    EXPECT_EQ(v.sensorsListDir, dir_ / "mine/sensors");
    EXPECT_EQ(v.systemsListDir, dir_ / "mine/systems");
    EXPECT_EQ(v.staticListDir, dir_ / "mine/static");
}

// A project file is offered only when both the named systems folder and the file in it exist. An
// empty file name would name the folder itself, so it gives none. The traditional "zr90systems"
// folder is not searched for the project.
TEST_F(OptionsViewTest, theProjectFileIsReloadedOnlyFromAnExistingSystemsFolder) {
    fs::create_directories(file("systems"));
    options->setSystemsDir((dir_ / "systems").string());
    options->setProjectFileName("demo.prjs");
    EXPECT_FALSE(viewOfOptions(*options, dir_).projectFile);

    writeBytes(file("systems/demo.prjs"), {'Z'});
    EXPECT_EQ(viewOfOptions(*options, dir_).projectFile, dir_ / "systems/demo.prjs");

    options->setProjectFileName("");
    EXPECT_FALSE(viewOfOptions(*options, dir_).projectFile) << "a folder is not a project";

    fs::create_directory(file("zr90systems"));
    writeBytes(file("zr90systems/demo.prjs"), {'Z'});
    options->setSystemsDir("");
    options->setProjectFileName("demo.prjs");
    EXPECT_FALSE(viewOfOptions(*options, dir_).projectFile);
}

// Slot titles are "k" plus the chart channel. A panel is collapsed when its value is zero: 1 and 7
// both open it. The filter text of slot 0 is 200 / 8, and slot 1 has window 0.
TEST_F(OptionsViewTest, slotsPanelsAndGridFollowTheRecord) {
    options->chartChannel[0] = 5;
    options->panelOpen[1] = 1;
    options->panelOpen[4] = 7;
    options->channelRows = 9;
    options->dynamicFrequency = 200;
    options->filterWindow[0] = 8;
    options->peakReducerA[3] = 3.0f;
    options->peakReducerB[3] = 2.0f;
    MainWindowView v = viewOfOptions(*options, dir_);
    EXPECT_EQ(v.slotTitles, (std::array<std::string, 4>{"k5", "k0", "k0", "k0"}));
    EXPECT_EQ(v.panelCollapsed, (std::array<bool, 5>{true, false, true, true, false}));
    EXPECT_EQ(v.channelGridRows, 9);
    EXPECT_EQ(v.filterTexts[0], "25.0");
    EXPECT_EQ(v.filterTexts[1], "0");
    EXPECT_EQ(v.peakTexts[3], "3.0 / 2.0");
}

// Rows are held between 2 and 64: 0 and 1 become 2, and 500 becomes 64.
TEST_F(OptionsViewTest, channelGridKeepsAHeaderAndAChannelAndNoMoreThan64Rows) {
    for (const auto& [rows, expected] : {std::pair{0, 2}, {1, 2}, {2, 2}, {64, 64}, {500, 64}}) {
        options->channelRows = rows;
        EXPECT_EQ(viewOfOptions(*options, dir_).channelGridRows, expected) << rows;
    }
}

} // namespace
