/*
 * Tests MeasurementSession against a RecordingLauncher that records launches and terminations,
 * with a fresh shared memory namespace and a scratch directory holding a Sondex script. The
 * two-system plan launches Master and then Slave with consecutive pids, so nextPid - 1 is the
 * Slave and nextPid - 2 is the Master. start() runs the refusal check, resetForStart, prepare and
 * raise in that order. The cases cover a refused start, the counters a start resets, an
 * acquisition that ends, disconnecting, progress figures and a failed launch. A last test checks
 * acquisitionEndWaitMs.
 */
#include "main/measurement/MeasurementSession.h"

#include "core/SharedAccess.h"
#include "support/RecordingLauncher.h"
#include "support/ScratchDir.h"
#include "support/ShmNamespace.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <memory>

namespace zr90 {
namespace {

using test::RecordingLauncher;

class MeasurementSessionTest : public test::ScratchDir {
  protected:
    void SetUp() override {
        ScratchDir::SetUp();
        ns_ = std::make_unique<test::ShmNamespace>("session");
        // Writes an executable shell script named Sondex into the directory that the session is
        // given.
        std::ofstream(dir_ / "Sondex") << "#!/bin/sh\n";
        std::filesystem::permissions(dir_ / "Sondex", std::filesystem::perms::owner_all);
        resetSharedSettings(settings);
        session = std::make_unique<MeasurementSession>(settings, launcher, dir_);
    }
    void TearDown() override {
        // Torn down in reverse order of SetUp: the session first, then the namespace, then the
        // directory.
        session.reset();
        ns_.reset();
        ScratchDir::TearDown();
    }

    ConnectPlan twoSystems() {
        ConnectPlan plan;
        plan.kind = ConnectPlan::Kind::Systems;
        plan.commandLines = {{"0", "0", "4", "IP", "127.0.0.1:1", "1"},
                             {"0", "4", "4", "IP", "127.0.0.1:2", "1"}};
        plan.systemNames = {"Master", "Slave"};
        return plan;
    }
    void start() {
        ASSERT_FALSE(session->startRefusal());
        StartParameters p;
        p.tabSize = 50;
        p.channels = 8;
        p.frequencyHz = 100;
        p.fileName = "measure.buf";
        session->resetForStart();
        // prepare returns messages; an empty list means it succeeded, and after that a data table
        // is available.
        ASSERT_TRUE(session->prepare(p).empty());
        session->raise(true, 0);
    }

    SharedSettings settings{};
    RecordingLauncher launcher;
    std::unique_ptr<MeasurementSession> session;

  private:
    std::unique_ptr<test::ShmNamespace> ns_;
};

TEST_F(MeasurementSessionTest, startWithoutARunningAcquisitionIsRefusedAndTouchesNothing) {
    // These values are checked again at the end: a refused start must leave both of them
    // untouched.
    settings.measureOn = 0;
    settings.tabSize = 1234;
    const auto refusal = session->startRefusal();
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, kNoAcquisitionText);

    ASSERT_TRUE(session->connect(twoSystems()).started);
    // Ending both launched pids with exit code 0 leaves no acquisition running, so the start is
    // refused again.
    launcher.end(launcher.nextPid - 1, 0);
    launcher.end(launcher.nextPid - 2, 0);
    EXPECT_TRUE(session->startRefusal()) << "both processes are gone";
    EXPECT_EQ(settings.tabSize, 1234);
    EXPECT_EQ(settings.measureOn, 0);
}

TEST_F(MeasurementSessionTest, startCountsTheMeasurementFromZeroAndKeepsTheProcessSlots) {
    ASSERT_TRUE(session->connect(twoSystems()).started);
    // Slot 0 already holds pid 4242. Start must keep it while it zeroes the published count and
    // advances the serial from 4 to 5.
    settings.progress.systems[0] = {4242, 0, 4, kAcquisitionIdle, 0, 0};
    settings.progress.recordsPublished = 777; // the previous measurement
    settings.progress.measurementSerial = 4;
    start();
    EXPECT_EQ(settings.progress.recordsPublished, 0);
    EXPECT_EQ(settings.progress.measurementSerial, 5);
    EXPECT_EQ(settings.progress.systems[0].pid, 4242);
    EXPECT_EQ(settings.measureOn, 1);
    EXPECT_EQ(settings.tabSize, 50);
    ASSERT_NE(session->dataTable(), nullptr);
    EXPECT_EQ(session->state(), MeasurementSession::State::Measuring);

    // Stopping clears measureOn and drops the data table, and the session returns to Connected
    // rather than Idle.
    session->stop();
    EXPECT_EQ(settings.measureOn, 0);
    EXPECT_EQ(session->dataTable(), nullptr);
    EXPECT_EQ(session->state(), MeasurementSession::State::Connected);
}

// Reported once, naming the system and how it ended; the session is back where Connect is
// offered and the other process is ended.
TEST_F(MeasurementSessionTest, anAcquisitionThatEndsIsReportedOnceAndEndsTheSession) {
    struct Case {
        ProcessLauncher::Ended end;
        const char* how;
    };
    // One case ends with an exit code and the other with a signal, and the report text must name
    // the way the process ended.
    const std::vector<Case> cases = {
        {{2, std::nullopt}, "exit code 2"},
        {{std::nullopt, SIGKILL}, "killed by signal 9 (SIGKILL)"},
    };
    for (const auto& c : cases) {
        launcher.terminated.clear();
        ASSERT_TRUE(session->connect(twoSystems()).started);
        start();
        EXPECT_FALSE(session->watch());
        // The Slave is the last process launched by connect.
        const pid_t slave = launcher.nextPid - 1;
        launcher.endings[slave] = c.end;
        const auto report = session->watch();
        ASSERT_TRUE(report);
        EXPECT_EQ(report->text, "Acquisition of system \"Slave\" ended (" + std::string(c.how) +
                                    "). Press \"Connected\" to start it again.");
        EXPECT_EQ(session->state(), MeasurementSession::State::Idle);
        EXPECT_EQ(settings.measureOn, 0);
        EXPECT_EQ(settings.quitRequest, 1);
        // Only the Master, launched just before the Slave, is terminated; the Slave has already
        // ended.
        EXPECT_EQ(launcher.terminated, (std::vector<pid_t>{slave - 1}));
        EXPECT_EQ(session->dataTable(), nullptr);
        // A second watch after the report returns nothing, so each ending is told only once.
        EXPECT_FALSE(session->watch()) << "told once";
    }
}

TEST_F(MeasurementSessionTest, aDisconnectedAcquisitionIsNotReportedWhenItEnds) {
    ASSERT_TRUE(session->connect(twoSystems()).started);
    // disconnect terminates the Slave; the Master ending afterwards must not be reported.
    session->disconnect();
    EXPECT_EQ(launcher.terminated, (std::vector<pid_t>{launcher.nextPid - 1}));
    launcher.end(launcher.nextPid - 2, 0);
    EXPECT_FALSE(session->watch());
}

TEST_F(MeasurementSessionTest, progressCountsRecordsRateAndLossesOfEveryProcess) {
    ASSERT_TRUE(session->connect(twoSystems()).started);
    start();
    settings.progress.systems[0] = {100, 0, 4, kAcquisitionIdle, 500, 2};
    settings.progress.systems[1] = {101, 4, 4, kAcquisitionIdle, 500, 3};
    // The slot with pid 0 is free, so its 40 lost frames are left out of the sum.
    settings.progress.systems[2] = {0, 8, 4, kAcquisitionIdle, 0, 40}; // a free slot counts not
    settings.progress.recordsPublished = 250;
    LiveProgress p = session->progress(500);
    EXPECT_EQ(p.records, 250);
    // Lost frames are summed over the slots that have a pid: 2 + 3 = 5.
    EXPECT_EQ(p.framesLost, 5);
    settings.progress.recordsPublished = 500;
    p = session->progress(2000);
    EXPECT_DOUBLE_EQ(p.rateHz, 250.0); // 500 records in 2 s
    settings.measure_errors = 9;       // the master's own count, when it is the larger
    // The larger of the summed 5 and the master's own count of 9 is reported.
    EXPECT_EQ(session->progress(2100).framesLost, 9);
}

TEST_F(MeasurementSessionTest, aFailedStartIsToldAndLeavesTheSessionIdle) {
    // refuseAll makes every launch fail; two messages come back, and the first is the
    // process-creation error.
    launcher.refuseAll = true;
    const auto result = session->connect(twoSystems());
    EXPECT_FALSE(result.started);
    ASSERT_EQ(result.messages.size(), 2u);
    EXPECT_EQ(result.messages[0].text, "Creat proces error.. ");
    EXPECT_EQ(session->state(), MeasurementSession::State::Idle);
}

} // namespace
} // namespace zr90

namespace zr90 {
namespace {

// Timeouts of 0, 1000 and 1500 all give the floor of 3000. Above that the wait is the timeout plus
// 1500: 2000 gives 3500, and 10000 gives 11500.
TEST(AcquisitionEndWait, coversTheMastersWaitForItsSlavesAndIsNeverBelowThreeSeconds) {
    struct Case {
        std::int32_t readTimeoutMs;
        std::int64_t waitMs;
    };
    for (const Case c : {Case{0, 3000}, Case{1000, 3000}, Case{1500, 3000}, Case{2000, 3500},
                         Case{10000, 11500}})
        EXPECT_EQ(acquisitionEndWaitMs(c.readTimeoutMs), c.waitMs) << c.readTimeoutMs;
}

} // namespace
} // namespace zr90
