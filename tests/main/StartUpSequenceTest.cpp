/*
 * Tests the start-up state machine. It exposes a timer flag, a period and a step counter, and
 * tick() returns the next StartUpAction given whether the start-up window is wanted. The first
 * tick shows either the main window or the start-up window and switches the timer off.
 * startMeasurement() or startMeasurementAndStay() re-arms the timer for the connect, start and
 * final steps. planPresenterStarts turns the checked and enabled presenter flags into the programs
 * to launch and the exit kind.
 */
#include "main/project/StartUpSequence.h"

#include <gtest/gtest.h>

using namespace zr90;

namespace {

TEST(StartUpSequence, firstTickShowsTheMainWindowWhenTheStartUpWindowIsNotWanted) {
    StartUpSequence s;
    EXPECT_TRUE(s.timerOn());
    EXPECT_EQ(s.periodMs(), 100);
    // With false, the first tick goes straight to the main window and stops the timer, so the step
    // counter never leaves 0.
    EXPECT_EQ(s.tick(false), StartUpAction::ShowMainWindow);
    EXPECT_FALSE(s.timerOn());
    EXPECT_EQ(s.step(), 0);
    EXPECT_EQ(s.tick(false), StartUpAction::None) << "a stopped timer does nothing";
}

TEST(StartUpSequence, measurementRunsItsThreeStepsOneSecondApartAndThenNothing) {
    StartUpSequence s;
    ASSERT_EQ(s.tick(true), StartUpAction::ShowStartUpWindow);
    ASSERT_FALSE(s.timerOn());

    // The button sets step 1 with a 100 ms period. After the first action the period becomes 1000
    // ms, so the three actions come one second apart and later ticks return None.
    s.startMeasurement();
    EXPECT_TRUE(s.timerOn());
    EXPECT_EQ(s.periodMs(), 100) << "the first step follows the button at once";
    EXPECT_EQ(s.step(), 1);

    EXPECT_EQ(s.tick(true), StartUpAction::RecordsAndConnect);
    EXPECT_EQ(s.periodMs(), 1000);
    EXPECT_EQ(s.tick(true), StartUpAction::Start);
    EXPECT_EQ(s.periodMs(), 1000);
    EXPECT_EQ(s.tick(true), StartUpAction::StartPresenters);
    EXPECT_EQ(s.tick(true), StartUpAction::None);
    EXPECT_EQ(s.tick(true), StartUpAction::None);
}

TEST(StartUpSequence, measurementOfTheCommandLineConnectsStartsAndStaysWithoutPresenters) {
    StartUpSequence s;
    s.startMeasurementAndStay();
    EXPECT_EQ(s.periodMs(), 100);
    EXPECT_EQ(s.tick(true), StartUpAction::RecordsAndConnect)
        << "the start-up window is not asked for";
    EXPECT_EQ(s.tick(true), StartUpAction::Start);
    // The command-line run ends with KeepMeasuring instead of StartPresenters and stops the timer
    // there.
    EXPECT_EQ(s.tick(true), StartUpAction::KeepMeasuring);
    EXPECT_FALSE(s.timerOn());
    EXPECT_EQ(s.tick(true), StartUpAction::None);

    s.startMeasurement();
    s.tick(true);
    s.tick(true);
    EXPECT_EQ(s.tick(true), StartUpAction::StartPresenters) << "the button's run still leaves";
}

TEST(StartUpSequence, goingToTheProgramStopsTheSteps) {
    StartUpSequence s;
    s.startMeasurement();
    // stop() only switches the timer off, so the step counter keeps the 1 that startMeasurement
    // set.
    s.stop();
    EXPECT_EQ(s.tick(false), StartUpAction::None);
    EXPECT_EQ(s.step(), 1);
}

TEST(StartUpSequence, presentersStartedAreTheCheckedAndEnabledOnesAndDecideTheExit) {
    struct Case {
        std::array<bool, 3> checked, enabled;
        std::vector<std::string> programs;
        ExitKind exit;
    };
    // A program is listed only when its box is both checked and enabled, so the third case lists
    // two. An empty list gives ExitKind::Full, and any listed program gives Light.
    const Case cases[] = {
        {{false, false, false}, {true, true, true}, {}, ExitKind::Full},
        {{true, true, true}, {false, false, false}, {}, ExitKind::Full},
        {{true, false, true}, {true, true, true}, {"TarsilVizor", "TarsilVizor3"}, ExitKind::Light},
        {{true, true, false}, {false, true, true}, {"TarsilVizor2"}, ExitKind::Light},
    };
    for (const auto& c : cases) {
        const auto plan = planPresenterStarts(c.checked, c.enabled);
        EXPECT_EQ(plan.programs, c.programs);
        EXPECT_EQ(plan.exit, c.exit);
    }
}

} // namespace
