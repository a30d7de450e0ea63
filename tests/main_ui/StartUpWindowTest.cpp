/*
 * Drives the start-up window step by step on a fixture that records each launched program and each
 * termination, and makes every message a test expects match its expected text. Each test writes
 * options, opens the windows with start() and then calls Timer1Timer by hand through tick(), so
 * the number of sequence steps is exactly the number of ticks. With the window off, the first tick
 * shows the main window for interactive work. With it on, Button1 leads to interactive work, while
 * Button2 starts a measurement: later ticks launch the acquisition, run START, start the ticked
 * presenter copies and then quit.
 */
#include "VastelFixture.h"

#include "core/SharedAccess.h"
#include "gui/ButtonAccessibility.h"
#include "gui/Mnemonic.h"
#include "main/ui/FormTimer.h"
#include "main/ui/TStartUp7.h"

#include <QAccessible>
#include <QCheckBox>

#include <fstream>

using namespace zr90;
using namespace zr90::test;
namespace fs = std::filesystem;

namespace {

class StartUpWindow : public VastelFixture {
  protected:
    // Writes options with the start-up window on or off and a start tick for each of the three
    // presenter copies. Notes are set for copies 1 and 2 only.
    void options(bool showStartUp, std::array<std::uint8_t, 3> startPresenter = {}) {
        auto o = newOptions();
        o->showStartUpWindow = showStartUp ? 1 : 0;
        for (int i = 0; i < 3; ++i)
            o->startPresenter[i] = startPresenter[i];
        o->setPresenterNote(1, "hall");
        o->setPresenterNote(2, "crane");
        o->dynamicFrequency = 200;
        o->dynamicBufferSize = 1000;
        writeOptions(*o);
        // One channel row on input 1, so that START builds its set-up record quietly.
        std::ofstream(startDir / "col1SaveValue.txt") << "W:\r\n1\r\n";
    }
    TStartUp7& startUp() { return windows->startUp(); }
    // Runs the start-up timer's handler once, directly, instead of waiting for the timer to fire.
    void tick() { startUp().Timer1Timer(); }
};

// The notes of the presenter copies are shown as typed: an '&' marks no Alt key; a copy
// without a note is still named for screen readers, after its control.
TEST_F(StartUpWindow, notesAreShownAsTypedAndACopyWithoutANoteKeepsAName) {
    // Needed so that the check box without a note has an accessible name to compare at the end of
    // this test.
    installButtonAccessibility();
    auto o = newOptions();
    o->showStartUpWindow = 1;
    o->setPresenterNote(1, "hall & crane");
    writeOptions(*o);
    open().start();
    tick();
    auto* first = in<QCheckBox>(startUp(), "CheckBox1");
    // plainCaption and mnemonicKey read the text as a caption: the '&' must survive as a literal
    // character and mark no Alt key.
    EXPECT_EQ(plainCaption(first->text()).toStdString(), "hall & crane");
    EXPECT_TRUE(mnemonicKey(first->text()).isEmpty());
    auto* second = in<QCheckBox>(startUp(), "CheckBox2");
    EXPECT_EQ(second->text(), "");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(second)->text(QAccessible::Name), "CheckBox2");
}

TEST_F(StartUpWindow, withoutTheWindowTheFirstTickShowsTheMainWindowForInteractiveWork) {
    options(false);
    open().start();
    EXPECT_TRUE(startUp().timer()->isEnabled());
    // Before the first tick the timer waits 100 ms and the main window is still hidden.
    EXPECT_EQ(startUp().timer()->interval(), 100);
    EXPECT_FALSE(main().isVisible());
    tick();
    EXPECT_TRUE(main().isVisible());
    EXPECT_FALSE(startUp().isVisible());
    EXPECT_TRUE(main().interactiveMode());
    EXPECT_FALSE(startUp().timer()->isEnabled());
}

TEST_F(StartUpWindow, theWindowShowsTheNotesAndOffersOnlyPresentersThatExist) {
    program("TarsilVizor");
    // Copies 1 and 3 are ticked, but only the TarsilVizor program exists. So copy 1 is enabled,
    // copies 2 and 3 are disabled, and copy 3 stays ticked even though it cannot start.
    options(true, {1, 0, 1});
    open().start();
    tick();
    EXPECT_TRUE(startUp().isVisible());
    EXPECT_FALSE(main().isVisible());
    EXPECT_EQ(startUp().windowTitle(), "KOVA Vastel: Start Up");
    auto* first = in<QCheckBox>(startUp(), "CheckBox1");
    auto* second = in<QCheckBox>(startUp(), "CheckBox2");
    auto* third = in<QCheckBox>(startUp(), "CheckBox3");
    EXPECT_EQ(first->text(), "hall");
    EXPECT_EQ(second->text(), "crane");
    EXPECT_EQ(first->toolTip(), "Start Tarsil Vizor 1");
    EXPECT_TRUE(first->isChecked());
    EXPECT_TRUE(first->isEnabled());
    EXPECT_FALSE(second->isEnabled());
    EXPECT_TRUE(third->isChecked());
    EXPECT_FALSE(third->isEnabled());

    // CheckBox4 turns the window off for later starts, and the option changes as soon as the box
    // is clicked.
    in<QCheckBox>(startUp(), "CheckBox4")->click();
    EXPECT_EQ(main().options().showStartUpWindow, 0);

    click(startUp(), "Button1");
    EXPECT_TRUE(main().isVisible());
    EXPECT_FALSE(startUp().isVisible());
    EXPECT_TRUE(main().interactiveMode());
}

TEST_F(StartUpWindow, measurementWithoutPresentersEndsWithTheFullExit) {
    program("Sondex");
    program("TarsilVizor");
    options(true, {0, 0, 0});
    open().start();
    tick();
    click(startUp(), "Button2");
    // After Button2 the timer keeps its 100 ms period for the next step.
    EXPECT_EQ(startUp().timer()->interval(), 100);

    prompts.expectMessage("System not found, default settings: USB 133:6", "VastelMP");
    tick();
    EXPECT_FALSE(main().interactiveMode()) << "no questions during the automatic start";
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(launcher.starts[0].program, (programDir / "Sondex").string());
    // Once the acquisition is launched, the timer slows to 1000 ms for the remaining steps.
    EXPECT_EQ(startUp().timer()->interval(), 1000);
    EXPECT_TRUE(startUp().timer()->isEnabled());

    tick(); // START
    EXPECT_EQ(quits, 0);
    // With no copy ticked, nothing more is launched and the program quits with the full exit: the
    // acquisition is terminated and the quit request is set in the shared settings.
    tick(); // presenters: none ticked
    EXPECT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(launcher.terminated.front(), 40001) << "the acquisition is stopped";
    EXPECT_EQ(sharedLoad(main().settings().quitRequest), 1);
    // The saved file has the same length as it has after a light exit in the test with presenters.
    EXPECT_EQ(rawFileLength(startDir / "VastelMP.bupas"), 13096);
}

TEST_F(StartUpWindow, measurementWithPresentersStartsThemAndLeavesTheAcquisitionRunning) {
    program("Sondex");
    program("TarsilVizor");
    program("TarsilVizor2");
    options(true, {1, 1, 1}); // the third copy does not exist: not started
    open().start();
    tick();
    click(startUp(), "Button2");
    prompts.expectMessage("System not found, default settings: USB 133:6", "VastelMP");
    // Three ticks: the launch of the acquisition, START, and the presenters step.
    tick();
    tick();
    tick();
    // The starts are the acquisition followed by the copies that exist, in copy order, each with
    // no arguments.
    ASSERT_EQ(launcher.starts.size(), 3u);
    EXPECT_EQ(launcher.starts[1].program, (programDir / "TarsilVizor").string());
    EXPECT_EQ(launcher.starts[2].program, (programDir / "TarsilVizor2").string());
    EXPECT_TRUE(launcher.starts[1].arguments.empty());
    EXPECT_TRUE(launcher.starts[2].arguments.empty());
    EXPECT_EQ(quits, 1);
    // Light exit: the acquisition is left running and no quit request is posted.
    EXPECT_TRUE(launcher.terminated.empty());
    EXPECT_EQ(sharedLoad(main().settings().quitRequest), 0);
    EXPECT_EQ(rawFileLength(startDir / "VastelMP.bupas"), 13096);
    tick();
    EXPECT_EQ(launcher.starts.size(), 3u) << "nothing after the last step";
}

TEST_F(StartUpWindow, aPresenterThatFailsToStartStillCountsAsAStartAttempt) {
    program("Sondex");
    program("TarsilVizor");
    options(true, {1, 0, 0});
    open().start();
    tick();
    fs::remove(programDir / "TarsilVizor"); // gone after the window offered it
    click(startUp(), "Button2");
    prompts.expectMessage("System not found, default settings: USB 133:6", "VastelMP");
    tick();
    tick();
    // The launch of the removed program fails and shows this message, yet the exit stays light
    // because a copy was ticked.
    prompts.expectMessage("Creat proces error.. ", "VastelMP");
    tick();
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(launcher.terminated.empty()) << "light exit";
}

} // namespace
