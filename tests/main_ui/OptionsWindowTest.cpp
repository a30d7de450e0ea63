/*
 * Tests the options window (TForm2) of the main program through VastelFixture. Options are written
 * before open(), ToolButton28 on the main window shows and hides the form, and the type/click
 * helpers drive its edits and buttons. Results are read back from main().options(), from widgets
 * found by object name, from the disk and from launcher.starts. Presenter copies live beside the
 * program in programDir, or in presenterCopiesDir when programDirWritable is false. Every message
 * box is declared with prompts.expectMessage before the action that raises it.
 */
#include "VastelFixture.h"

#include "main/ui/TForm2.h"
#include "gui/UpDown.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <cerrno>
#include <system_error>

using namespace zr90;
using namespace zr90::test;
namespace fs = std::filesystem;

namespace {

// Every lookup goes through in<T>(form(), name), so each helper names the widget by its object
// name inside the options form.
class OptionsWindow : public VastelFixture {
  protected:
    TForm2& form() { return windows->options(); }
    QString text(const char* name) { return in<QLineEdit>(form(), name)->text(); }
    bool red(const char* name) {
        // The test compares the QPalette::Base colour exactly with Qt::red, so any other highlight
        // counts as not red.
        return in<QLineEdit>(form(), name)->palette().color(QPalette::Base) == QColor(Qt::red);
    }
    // The start-up page is TabSheet3 in the form's own PageControl1. The main window has a
    // PageControl1 of its own.
    bool startUpPageShown() {
        auto* pages = in<QTabWidget>(form(), "PageControl1");
        return pages->isTabVisible(pages->indexOf(in<QWidget>(form(), "TabSheet3")));
    }
};

// The values written before open() are out of range, and the window corrects them. Bounds 5 and 3
// both end at 20, 12.34 shows as 12.3, -30 shows as -30.0 and buffer size 5 becomes 10.
// main().options() then holds the corrected record.
TEST_F(OptionsWindow, opensWithTheRecordBroughtIntoItsRangesAndStoresItBack) {
    {
        auto o = newOptions();
        o->chartBufferMin = 5;
        o->chartBufferMax = 3;
        o->limitUpper = 12.34;
        o->limitLower = -30;
        o->dynamicFrequency = 600;
        o->staticFrequency = 200;
        o->chartBufferSize = 5;
        o->dynamicBufferSize = 20000;
        o->showStartUpWindow = 1;
        // startPresenter[1] checks CheckBox2. No TarsilVizor2 program exists here, so the box is
        // disabled and the start-up page stays hidden.
        o->startPresenter[1] = 1;
        o->setPresenterNote(3, "third");
        writeOptions(*o);
    }
    open();
    EXPECT_EQ(form().windowTitle(), "Options for VastelMP");
    EXPECT_EQ(text("LabeledEdit2"), "20");
    EXPECT_EQ(text("LabeledEdit1"), "20");
    EXPECT_EQ(text("LabeledEdit11"), "12.3");
    EXPECT_EQ(text("LabeledEdit12"), "-30.0");
    EXPECT_EQ(text("Edit8"), "10");
    EXPECT_EQ(text("LabeledEdit5"), "20000");
    // A dynamic frequency of 600 turns LabeledEdit3 red, while a static frequency of 200 leaves
    // LabeledEdit8 plain. The next test shows that 500 clears the red.
    EXPECT_TRUE(red("LabeledEdit3"));
    EXPECT_FALSE(red("LabeledEdit8"));
    EXPECT_FALSE(startUpPageShown());
    EXPECT_TRUE(in<QCheckBox>(form(), "SettingMeasureCheckBox1")->isChecked());
    EXPECT_TRUE(in<QCheckBox>(form(), "CheckBox2")->isChecked());
    EXPECT_FALSE(in<QCheckBox>(form(), "CheckBox2")->isEnabled());
    EXPECT_EQ(text("Edit4"), "third");

    const MojOptions& o = main().options();
    EXPECT_EQ(o.chartBufferMin, 20);
    EXPECT_EQ(o.chartBufferMax, 20);
    EXPECT_DOUBLE_EQ(o.limitUpper, 12.3);
    EXPECT_EQ(o.chartBufferSize, 10);
    // TrackBar2 on the main window takes the corrected chartBufferMax of 20 as its maximum.
    EXPECT_EQ(in<QSlider>(main(), "TrackBar2")->maximum(), 20);
}

// Each typed value is stored at once. Text that does not convert raises the message declared just
// before it and leaves the stored option unchanged.
TEST_F(OptionsWindow, numberEditsStoreTheirValueOrReportTheConversionError) {
    open();
    type(form(), "LabeledEdit5", "30000");
    EXPECT_EQ(main().options().dynamicBufferSize, 30000);
    prompts.expectMessage("'3e4x' is not a valid integer value", "VastelMP");
    type(form(), "LabeledEdit5", "3e4x");
    EXPECT_EQ(main().options().dynamicBufferSize, 30000) << "the option keeps its value";

    type(form(), "LabeledEdit3", "600");
    EXPECT_EQ(main().options().dynamicFrequency, 600);
    EXPECT_TRUE(red("LabeledEdit3"));
    type(form(), "LabeledEdit3", "500");
    EXPECT_FALSE(red("LabeledEdit3"));

    // A comma as decimal separator is rejected. The later 7.5 is stored.
    prompts.expectMessage("'1,5' is not a valid floating point value", "VastelMP");
    type(form(), "LabeledEdit11", "1,5");
    type(form(), "LabeledEdit11", "7.5");
    EXPECT_DOUBLE_EQ(main().options().limitUpper, 7.5);

    // Edit3 holds the note of presenter 2, just as Edit4 held presenter 3's note in the first
    // test.
    type(form(), "Edit3", "crane");
    EXPECT_EQ(main().options().getPresenterNote(2), "crane");
    // LabeledEdit6 stores refreshInterval and moves UpDown9 to the same 450.
    type(form(), "LabeledEdit6", "450");
    EXPECT_EQ(main().options().refreshInterval, 450);
    EXPECT_EQ(in<UpDown>(form(), "UpDown9")->position(), 450);
}

// A minimum of 600 (LabeledEdit2) above the maximum of 400 pushes the maximum up to 600. A maximum
// typed below the minimum, 300, is raised back to 600. A maximum of 5000 then sets TrackBar2's
// range to 600..5000.
TEST_F(OptionsWindow, chartBufferBoundsPushEachOtherAndMoveTheTrackBar) {
    open();
    type(form(), "LabeledEdit1", "400");
    type(form(), "LabeledEdit2", "600");
    EXPECT_EQ(text("LabeledEdit1"), "600");
    EXPECT_EQ(main().options().chartBufferMin, 600);
    EXPECT_EQ(main().options().chartBufferMax, 600);
    type(form(), "LabeledEdit1", "300");
    EXPECT_EQ(text("LabeledEdit1"), "600") << "raised to the minimum";
    type(form(), "LabeledEdit1", "5000");
    auto* bar = in<QSlider>(main(), "TrackBar2");
    EXPECT_EQ(bar->minimum(), 600);
    EXPECT_EQ(bar->maximum(), 5000);

    type(form(), "Edit8", "5000");
    // One UpDown6 step adds 10 to Edit8, so 5000 becomes 5010, and chartBufferSize follows.
    in<UpDown>(form(), "UpDown6")->step(+1);
    EXPECT_EQ(text("Edit8"), "5010");
    EXPECT_EQ(main().options().chartBufferSize, 5010);
}

// TarsilVizor and TarsilVizor2 are installed. Button3 and Button6 act on copy 2, which exists, so
// Button3 offers Delete and Button6 is enabled. Button4, Button7 and CheckBox4 act on copy 3,
// which does not exist, so Button4 offers Create and the other two are disabled.
TEST_F(OptionsWindow, optionsButtonOffersThePresentersThatExistAndTogglesTheWindow) {
    program("TarsilVizor");
    program("TarsilVizor2");
    open();
    click(main(), "ToolButton28");
    EXPECT_TRUE(form().isVisible());
    EXPECT_TRUE(in<QToolButton>(main(), "ToolButton28")->isChecked());
    EXPECT_TRUE(startUpPageShown());
    EXPECT_TRUE(in<QCheckBox>(form(), "CheckBox1")->isEnabled());
    EXPECT_TRUE(in<QCheckBox>(form(), "CheckBox2")->isEnabled());
    EXPECT_FALSE(in<QCheckBox>(form(), "CheckBox4")->isEnabled());
    EXPECT_EQ(in<QPushButton>(form(), "Button3")->text(), "Delete");
    EXPECT_TRUE(in<QPushButton>(form(), "Button6")->isEnabled());
    EXPECT_EQ(in<QPushButton>(form(), "Button4")->text(), "Create");
    EXPECT_FALSE(in<QPushButton>(form(), "Button7")->isEnabled());

    click(main(), "ToolButton28");
    EXPECT_FALSE(form().isVisible());
    EXPECT_FALSE(in<QToolButton>(main(), "ToolButton28")->isChecked());

    // Closing the form directly, without the tool button, also unchecks ToolButton28.
    click(main(), "ToolButton28");
    form().close();
    EXPECT_FALSE(in<QToolButton>(main(), "ToolButton28")->isChecked());
    EXPECT_TRUE(main().findChild<QTimer*>("Timer1")->isActive())
        << "closing the window starts the chart refresh";
}

// Button4 creates copy 3 as an executable regular file in programDir, not in startDir. The button
// then offers Delete and enables CheckBox4 and Button7. Button7 starts the copy with no arguments,
// and a second Button4 click deletes it and restores the first state.
TEST_F(OptionsWindow, presenterCopiesAreMadeAndDeletedBesideTheProgram) {
    program("TarsilVizor");
    open();
    click(main(), "ToolButton28");
    click(form(), "Button4");
    EXPECT_TRUE(fs::is_regular_file(programDir / "TarsilVizor3"));
    EXPECT_EQ(::access((programDir / "TarsilVizor3").c_str(), X_OK), 0);
    EXPECT_FALSE(fs::exists(startDir / "TarsilVizor3")) << "not in the start directory";
    EXPECT_EQ(in<QPushButton>(form(), "Button4")->text(), "Delete");
    EXPECT_TRUE(in<QCheckBox>(form(), "CheckBox4")->isEnabled());
    EXPECT_TRUE(in<QPushButton>(form(), "Button7")->isEnabled());

    click(form(), "Button7");
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(launcher.starts[0].program, (programDir / "TarsilVizor3").string());
    EXPECT_TRUE(launcher.starts[0].arguments.empty());

    click(form(), "Button4");
    EXPECT_FALSE(fs::exists(programDir / "TarsilVizor3"));
    EXPECT_EQ(in<QPushButton>(form(), "Button4")->text(), "Create");
    EXPECT_FALSE(in<QCheckBox>(form(), "CheckBox4")->isEnabled());
    EXPECT_FALSE(in<QPushButton>(form(), "Button7")->isEnabled());
}

// An installation the user cannot write: the copies live in the user's folder, the window
// finds them there, and they are started from there.
TEST_F(OptionsWindow, presenterCopiesOfAReadOnlyInstallationLiveInTheUsersFolder) {
    program("TarsilVizor");
    // Both settings are made before open(). The pre-made copy 2 is /bin/true copied in, which
    // gives an executable file for the window to find.
    presenterCopiesDir = dir_ / "data" / "zr90" / "presenters";
    programDirWritable = false;
    fs::create_directories(presenterCopiesDir);
    fs::copy_file("/bin/true", presenterCopiesDir / "TarsilVizor2");
    open();
    click(main(), "ToolButton28");
    EXPECT_EQ(in<QPushButton>(form(), "Button3")->text(), "Delete") << "copy 2 is found";
    EXPECT_TRUE(in<QPushButton>(form(), "Button6")->isEnabled());

    click(form(), "Button4");
    EXPECT_TRUE(fs::is_regular_file(presenterCopiesDir / "TarsilVizor3"));
    EXPECT_FALSE(fs::exists(programDir / "TarsilVizor3"));
    EXPECT_EQ(in<QPushButton>(form(), "Button4")->text(), "Delete");

    // Launches are recorded in click order: copy 2 from Button6, then copy 3 from Button7, both
    // taken from presenterCopiesDir.
    click(form(), "Button6");
    click(form(), "Button7");
    ASSERT_EQ(launcher.starts.size(), 2u);
    EXPECT_EQ(launcher.starts[0].program, (presenterCopiesDir / "TarsilVizor2").string());
    EXPECT_EQ(launcher.starts[1].program, (presenterCopiesDir / "TarsilVizor3").string());

    click(form(), "Button4");
    EXPECT_FALSE(fs::exists(presenterCopiesDir / "TarsilVizor3"));
    EXPECT_EQ(in<QPushButton>(form(), "Button4")->text(), "Create");
}

// With no TarsilVizor installed, creating copy 2 fails with the Error message and Button3 keeps
// Create. prompts.verify() checks that this message was shown before the next part declares its
// own.
TEST_F(OptionsWindow, aCopyOrDeletionThatFailsIsReportedAndTheButtonsKeepTheirState) {
    open();
    // No presenter to copy from.
    prompts.expectMessage("Cannot create TarsilVizor2: TarsilVizor not found", "Error");
    click(form(), "Button3");
    EXPECT_EQ(in<QPushButton>(form(), "Button3")->text(), "Create");
    EXPECT_FALSE(in<QPushButton>(form(), "Button6")->isEnabled());
    prompts.verify();

    // A copy that cannot be removed.
    program("TarsilVizor2");
    // Reopening through ToolButton28 makes the window find TarsilVizor2, so Button3 now offers
    // Delete.
    click(main(), "ToolButton28");
    ASSERT_EQ(in<QPushButton>(form(), "Button3")->text(), "Delete");
    // A non-empty directory under the copy's name makes the removal fail with ENOTEMPTY. The
    // message carries that error's text, and the buttons keep their Delete state.
    fs::remove(programDir / "TarsilVizor2");
    fs::create_directories(programDir / "TarsilVizor2" / "busy");
    prompts.expectMessage(
        "Cannot delete TarsilVizor2: " + std::generic_category().message(ENOTEMPTY), "Error");
    click(form(), "Button3");
    EXPECT_EQ(in<QPushButton>(form(), "Button3")->text(), "Delete");
    EXPECT_TRUE(in<QPushButton>(form(), "Button6")->isEnabled());
}

// Button1 on the options form toggles TabSheet2 in the main window's PageControl1, not in the
// form's own PageControl1.
TEST_F(OptionsWindow, serviceButtonShowsAndHidesTheServicePage) {
    open();
    auto* pages = in<QTabWidget>(main(), "PageControl1");
    const int service = pages->indexOf(in<QWidget>(main(), "TabSheet2"));
    EXPECT_FALSE(pages->isTabVisible(service));
    click(form(), "Button1");
    EXPECT_TRUE(pages->isTabVisible(service));
    click(form(), "Button1");
    EXPECT_FALSE(pages->isTabVisible(service));
}

} // namespace
