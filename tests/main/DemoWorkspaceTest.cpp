#include "main/project/DemoWorkspace.h"

#include "main/project/CalibrationLoad.h"
#include "main/project/MojSensors.h"
#include "main/project/Project.h"
#include "main/project/ProjectPaths.h"
#include "main/project/SensorAssignment.h"
#include "main/project/SensorRef.h"
#include "main/project/SensorSheet.h"
#include "main/measurement/StaticSamplePeriod.h"
#include "simulator/FrameEncoder.h"

#include "ProjectTestFiles.h"
#include "support/ScratchDir.h"

#include <memory>

using namespace zr90;
using namespace zr90::test;

namespace {

using DemoFolder = ScratchDir;

TEST_F(DemoFolder, theWorkspaceReadsBackThroughTheProgramsOwnReaders) {
    const DemoWorkspace w = createDemoWorkspace(dir_ / "demo", "127.0.0.1:4001");
    ASSERT_TRUE(w.status) << w.status.error;
    const std::filesystem::path root = dir_ / "demo";

    // The options point the main program at the workspace.
    auto options = std::make_unique<MojOptions>();
    ASSERT_TRUE(options->load(w.optionsFile).found);
    EXPECT_EQ(sensorsDirectory(*options, root), root / "sensors");
    EXPECT_EQ(systemsDirectory(*options, root), root / "zr90systems");

    // Sensors: one with two outputs, one reference, in code page 1250 with CR LF.
    const std::filesystem::path sensors = sensorsDirectory(*options, root);
    SensorSheet acc = readSensorSheet("accel.s002", sensors);
    EXPECT_TRUE(acc.twoOutputs());
    EXPECT_EQ(acc.firstDesignator, "X");
    EXPECT_EQ(acc.secondDesignator, "Y");
    EXPECT_EQ(MojSensors::GetSensorParam("Type", "ref.s003", sensors).value, "Reference");
    const std::string force = rawText(sensors / "silomierz.s001");
    EXPECT_NE(force.find("Name Si\xB3omierz\r\n"), std::string::npos);
    EXPECT_EQ(force.find('\n'), force.find("\r\n") + 1);
    EXPECT_EQ(carePage(readSensorSheet("silomierz.s001", sensors).care), 2);

    // The project opens with its one LAN system; activated, it numbers four channels.
    Project project(root, *options);
    ASSERT_TRUE(project.tree.load(project.systemsDir() / options->getProjectFileName()));
    EXPECT_EQ(readText(root / "projectSaveValue.txt"), project.tree.toLines());
    project.activateAll();
    MojSystems::Numbering n = project.numberChannels(std::nullopt);
    ASSERT_EQ(project.systems.count, 1);
    const MojSystems::CalyProjektSys& s = project.systems.systems[0];
    EXPECT_TRUE(s.active);
    EXPECT_EQ(s.communication, "IP");
    EXPECT_EQ(s.address, "127.0.0.1:4001");
    EXPECT_EQ(s.sampleSetting, "0");
    EXPECT_EQ(s.setupFile, "Zdemo.cs");
    EXPECT_EQ(n.channels, 4);
    EXPECT_EQ(options->channelRows, 5);

    // A click on the system loads its set-up; every sensor in it loads its calibration.
    TreeClick click = project.clickNode(1);
    ASSERT_TRUE(click.setup);
    std::vector<std::string> cells;
    for (const ChannelRow& row : click.setup->rows)
        cells.push_back(row.sensor);
    EXPECT_EQ(cells, (std::vector<std::string>{"silomierz.s001", "accel.s002,X", "accel.s002,Y",
                                               "ref.s003"}));
    SharedSettings settings{};
    resetSharedSettings(settings);
    CalibrationLoadResult r = loadCalibration(
        cells, 0, sensors, settings, std::span<std::int32_t, 33>(options->channelDecimals));
    EXPECT_TRUE(r.messages.empty());
    EXPECT_FLOAT_EQ(settings.calibB[0], 50.0f);
    EXPECT_FLOAT_EQ(settings.calibC[2], -10.0f);
    EXPECT_EQ(options->channelDecimals[4], 3);
    EXPECT_EQ(MojSensors::GetSensorParam("UseNo", "accel.s002,Y", sensors).value, "1");

    // The input wiring of the set-up agrees with the system description. (A second output's input
    // is the child line of the first one's and names no sensor.)
    for (const ChannelRow& row : click.setup->rows) {
        if (splitSensorRef(row.sensor).designator == "Y")
            continue;
        SensorAssignment a = assignSensor(splitSensorRef(row.sensor).fileName, sensors, true,
                                          row.input, project.tree);
        EXPECT_TRUE(a.messages.empty()) << row.input << " " << row.sensor;
    }
}

// A LAN device sends a line of whole frames at a time. Periodic logging only sees new data when a
// line arrives within each logging period, and a logged mean is fresh only when the table holds
// no more than one period of samples.
TEST_F(DemoFolder, staticLoggingReceivesFreshSamplesInEveryPeriod) {
    const DemoWorkspace w = createDemoWorkspace(dir_, "127.0.0.1:4001");
    ASSERT_TRUE(w.status);
    auto o = std::make_unique<MojOptions>();
    ASSERT_TRUE(o->load(w.optionsFile).found);
    const std::optional<int> periodMs = staticSamplePeriodMs(o->getStaticSampleTime());
    ASSERT_TRUE(periodMs && *periodMs > 0) << o->getStaticSampleTime();
    ASSERT_GT(o->staticFrequency, 0);
    const double lineMs = 1000.0 * framesPerLine(o->channelRows - 1) / o->staticFrequency;
    EXPECT_LT(2 * lineMs, *periodMs) << "at least one device line in every logging period";
    EXPECT_LE(1000.0 * o->staticBufferSize / o->staticFrequency, *periodMs);
    EXPECT_EQ(o->seriesLegend, 1);
    EXPECT_EQ(o->limitActive, 1);
    EXPECT_LT(o->limitLower, o->limitUpper);
}

TEST_F(DemoFolder, creatingItAgainReplacesTheFiles) {
    ASSERT_TRUE(createDemoWorkspace(dir_, "127.0.0.1:4001").status);
    const DemoWorkspace w = createDemoWorkspace(dir_, "localhost:5000");
    ASSERT_TRUE(w.status);
    EXPECT_EQ(readText(w.systemFile).front(), "Zdemo IP localhost:5000");
}

} // namespace
