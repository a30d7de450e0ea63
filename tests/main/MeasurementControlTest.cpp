/*
 * Tests the helpers that plan the start of a measurement. planConnect turns the project's systems
 * into one command line per acquisition process, and calibratedSystems picks the systems to
 * calibrate. writeStartParameters fills the shared settings block, and systemsTextBlock formats
 * the sensor list. The RecordingFiles helpers merge and switch the temporary recording files in a
 * scratch directory. MojSystems values are built with two small helpers, so each case states only
 * the fields it checks.
 */
#include "core/FixedText.h"
#include "core/SharedSettings.h"
#include "main/measurement/AcquisitionConnect.h"
#include "main/measurement/MeasurementStart.h"
#include "main/measurement/RecordingFiles.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace zr90 {
namespace {

using test::ScratchDir;
using Lines = std::vector<std::vector<std::string>>;

// Builds one project system entry; the fields not set here keep their default values.
MojSystems::CalyProjektSys systemOf(std::string comm, std::string address, int first, int count,
                                    std::string sample, bool active) {
    MojSystems::CalyProjektSys s;
    s.communication = std::move(comm);
    s.address = std::move(address);
    s.firstChannel = first;
    s.channelCount = count;
    s.sampleSetting = std::move(sample);
    s.active = active;
    return s;
}

// Stores each entry at index count, then increments count, and sets anyActive as soon as any entry
// is active.
MojSystems systemsOf(std::initializer_list<MojSystems::CalyProjektSys> list) {
    MojSystems systems;
    for (const auto& s : list) {
        systems.systems[static_cast<std::size_t>(systems.count++)] = s;
        systems.anyActive = systems.anyActive || s.active;
    }
    return systems;
}

TEST(ConnectPlan, oneCommandLinePerActiveSystemInProjectOrder) {
    const MojSystems systems = systemsOf({
        systemOf("USB", "133:6", 0, 8, "1", true),
        systemOf("ZX770", "com1:9600,n,8,1", 0, 2, "00:00:05", false),
        systemOf("USB", "134:7", 8, 8, "", true),
    });
    // With false, only active systems get a line. After the leading "0", the fields are first
    // channel, channel count, communication, address and sample setting, in project order.
    const ConnectPlan plan = planConnect(systems, false);
    EXPECT_EQ(plan.kind, ConnectPlan::Kind::Systems);
    EXPECT_EQ(plan.commandLines, (Lines{{"0", "0", "8", "USB", "133:6", "1"},
                                        {"0", "8", "8", "USB", "134:7", ""}}));

    // With true, the inactive ZX770 entry is included as well and keeps its place as the second of
    // the three lines.
    const ConnectPlan all = planConnect(systems, true);
    ASSERT_EQ(all.commandLines.size(), 3u);
    EXPECT_EQ(all.commandLines[1],
              (std::vector<std::string>{"0", "0", "2", "ZX770", "com1:9600,n,8,1", "00:00:05"}));

    // The meter has no calibrated channels: START leaves it out of the calibration.
    const auto calibrated = calibratedSystems(systems, true);
    // Of the three systems only the two USB ones remain, so index 1 is the USB system at 134:7.
    ASSERT_EQ(calibrated.size(), 2u);
    EXPECT_EQ(calibrated[1].address, "134:7");
}

TEST(ConnectPlan, noSystemStartsTheDefaultAndNoActiveSystemStartsNothing) {
    // A project with no systems falls back to a single default USB line covering 16 channels.
    const ConnectPlan none = planConnect(MojSystems{}, false);
    EXPECT_EQ(none.kind, ConnectPlan::Kind::DefaultSystem);
    EXPECT_EQ(none.commandLines, (Lines{{"0", "0", "16", "USB", "133:6", "0"}}));

    const MojSystems idle = systemsOf({systemOf("IP", "127.0.0.1:4001", 0, 4, "", false)});
    const ConnectPlan inactive = planConnect(idle, false);
    EXPECT_EQ(inactive.kind, ConnectPlan::Kind::NoActiveSystem);
    EXPECT_TRUE(inactive.commandLines.empty());
    EXPECT_TRUE(calibratedSystems(idle, false).empty());
    // With true, the inactive system is still planned, so the flag overrides the filter on active
    // systems.
    EXPECT_EQ(planConnect(idle, true).commandLines.size(), 1u);
}

TEST(StartParameters, fillTheSettingsBlockForTheAcquisition) {
    SharedSettings s{};
    resetSharedSettings(s);
    struct Case {
        int counter;
        int expectedReads;
    };
    // A counter of 0 is written as -1 reads, while a positive counter is copied as it is.
    for (const Case c : {Case{0, -1}, Case{500, 500}}) {
        writeStartParameters(s, {6000, "R8....", 4, c.counter, 200, "measure"});
        EXPECT_EQ(s.iloscPomiarow, c.expectedReads);
    }
    EXPECT_EQ(s.tabSize, 6000);
    EXPECT_EQ(fixedText(s.usbString), "R8....");
    EXPECT_EQ(s.iloscKanalow, 4);
    // deltaT is the sample period in days: 1/200 Hz gives 0.005 s, which is divided by 86400
    // seconds per day.
    EXPECT_DOUBLE_EQ(s.deltaT, (1.0 / 200) / 86400);
    EXPECT_EQ(fixedText(s.fileName), "measure");
    // Only the agreement with readTimeoutFor for 4 channels at 200 Hz is checked, not a particular
    // number.
    EXPECT_EQ(s.readTimeoutMs, readTimeoutFor(4, 200));
    // Writing the start parameters leaves measureOn at 0; switching it on is a separate step.
    EXPECT_EQ(s.measureOn, 0);
}

TEST(SystemsText, listsTheSensorOfEveryChannelRow) {
    const std::string text = systemsTextBlock(
        "Zeta1", {{"3", "test.s001", "left", "2026-01-02"}, {"4", "", "", ""}});
    EXPECT_EQ(text, "\r\nZeta1\r\nSensors:\r\n"
                    " k_W:__Sensors:_______________Note:_______________Date_of_calibration:_____"
                    "\r\n"
                    " k1 3  test.s001 \tleft \t2026-01-02\r\n"
                    " k2 4   \t \t\r\n");
}

class RecordingFilesDir : public ScratchDir {};

TEST_F(RecordingFilesDir, serviceMergeAppendsTheTemporaryFileAndRemovesIt) {
    const RecordingFiles files(dir_, "measure");
    // Before any file exists, nothing counts as existing and nothing is offered for merging.
    EXPECT_FALSE(files.anyExists());
    EXPECT_FALSE(serviceRecordingPart(files));
    test::writeBytes(files.buf, {'H', 'H'});
    EXPECT_TRUE(files.anyExists());
    test::writeBytes(files.single, {'1', '2', '3'});
    test::writeBytes(files.twin, {'9'});

    // "._" goes first; ".__" waits for the next merge.
    const auto part = serviceRecordingPart(files);
    ASSERT_TRUE(part);
    EXPECT_EQ(*part, files.single);
    // The part is appended to the buffer file and then deleted; the next test shows the deletion
    // is skipped when the append fails.
    ASSERT_TRUE(appendAndRemove(files.buf, *part));
    EXPECT_EQ(test::readBytes(files.buf), (test::Bytes{'H', 'H', '1', '2', '3'}));
    EXPECT_FALSE(std::filesystem::exists(files.single));
    // With the single-underscore file gone, the double-underscore one is the next part.
    EXPECT_EQ(serviceRecordingPart(files), files.twin);
    EXPECT_EQ(overwriteQuestion("measure"), "measure -file exists, overwrite? ");
}

TEST_F(RecordingFilesDir, aFailedAppendKeepsTheTemporaryFile) {
    const RecordingFiles files(dir_, "measure");
    test::writeBytes(files.single, {'1'});
    // A directory at the buffer path makes the append fail, and the temporary file must survive
    // that failure.
    std::filesystem::create_directory(files.buf); // cannot be opened for appending
    EXPECT_FALSE(appendAndRemove(files.buf, files.single));
    EXPECT_TRUE(std::filesystem::exists(files.single));
}

TEST_F(RecordingFilesDir, theSwitchMovesTheRecordingToTheOtherTemporaryFile) {
    const RecordingFiles files(dir_, "m");
    EXPECT_FALSE(planRecordingSwitch(files));
    test::writeBytes(files.single, {'1'});
    auto next = planRecordingSwitch(files);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->part, files.single);
    // The next recording name is always the other temporary name: "._" present gives "m.__", and
    // after the rename "._" comes back.
    EXPECT_EQ(next->nextFileName, "m.__");
    std::filesystem::rename(files.single, files.twin);
    next = planRecordingSwitch(files);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->part, files.twin);
    EXPECT_EQ(next->nextFileName, "m._");
}

} // namespace
} // namespace zr90
