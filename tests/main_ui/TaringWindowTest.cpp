// The taring window on a filled data table and sensor files of the test's own: the sequence
// writes the negated means into the ticked channels' sensors.
#include "VastelFixture.h"

#include "core/SharedAccess.h"
#include "core/SharedBlocks.h"
#include "core/TextFile1250.h"
#include "main/project/MojSensors.h"
#include "main/ui/FormTimer.h"
#include "main/ui/StringGrid.h"
#include "main/ui/TForm5.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <fstream>
#include <iterator>
#include <regex>

using namespace zr90;
using namespace zr90::test;
namespace fs = std::filesystem;

namespace {

class TaringWindow : public VastelFixture {
  protected:
    // Writes three sensor files: a one-output force sensor, a two-output sensor with X and Y, and
    // a reference sensor with no MIN, MAX, Tare or TareTime lines. The options then set four
    // channel rows and a static buffer of 40 samples at 100 Hz.
    void SetUp() override {
        VastelFixture::SetUp();
        sensors = startDir / "sensors";
        fs::create_directories(sensors);
        // The force sensor starts with offset S_C -3, MIN -3, MAX 97 and Tare 0.5; Set default
        // later uses the Tare value.
        writeLines1250(sensors / "force.s001",
                       {"Type Force", "S_A 0", "S_B 50", "S_C -3", "MIN -3", "MAX 97", "_P 2",
                        "UseNo 0", "Tare 0.5", "TareTime 0", "Note Siła"});
        writeLines1250(sensors / "acc.s002",
                       {"Chanel X Y", "S_A 0 0", "S_B 20 30", "S_C -10 -15", "MIN 0 0", "MAX 0 0",
                        "_P 3 3", "UseNo 0 0", "Tare 0 0", "TareTime 0 0", "Note acc"});
        writeLines1250(sensors / "ref.s003",
                       {"Type Reference", "S_A 0", "S_B 5", "S_C 0", "_P 3", "UseNo 0", "Note"});
        auto o = newOptions();
        o->channelRows = 4;
        o->setSensorsDir(sensors.string() + "/");
        o->staticFrequency = 100;
        o->staticBufferSize = 40;
        writeOptions(*o);
    }

    // Fills the channel grid from row 1 with the inputs 01, 02, ... and the given sensor
    // references; a reference such as "acc.s002,X" picks one output of a sensor with several.
    void openWithGrid(const std::vector<const char*>& refs) {
        open();
        auto* grid = in<StringGrid>(main(), "StringGrid2");
        for (std::size_t i = 0; i < refs.size(); ++i) {
            grid->setCell(1, static_cast<int>(i) + 1, QString("0%1").arg(i + 1));
            grid->setCell(2, static_cast<int>(i) + 1, refs[i]);
        }
        // A table whose channels read 0.25, -150.5 and 3 throughout; the acquisition counts as
        // connected, so the sequence does not connect.
        Attached<DataTableBlock> table = createDataTable(40);
        ASSERT_TRUE(table.ok());
        for (Tabela& r : table.block->records()) {
            r.values[0] = 0.25f;
            r.values[1] = -150.5f;
            r.values[2] = 3.0f;
        }
        main().adoptDataTable(std::move(table.block));
        in<QPushButton>(main(), "Button12")->setEnabled(false);
    }

    TForm5& taring() { return windows->taring(); }
    QListWidget* list() { return in<QListWidget>(taring(), "CheckListBox1"); }
    // Sets a row's check state; row 0 is the header row, which selects the rows below it.
    void tick(int row, bool on) {
        list()->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    bool ticked(int row) { return list()->item(row)->checkState() == Qt::Checked; }
    // Reads the parameter back from the sensor file on disk, so the checks see what the taring
    // actually wrote.
    std::string param(const char* key, const char* ref) {
        return MojSensors::GetSensorParam(key, ref, sensors).value;
    }
    // Binary read, so a file's bytes can be compared exactly before and after.
    static std::string rawText(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    QString progress() { return in<QLabel>(taring(), "TaringProgress")->text(); }
    QStringList status() {
        return in<QPlainTextEdit>(taring(), "Memo1")->toPlainText().split('\n');
    }
    std::uint8_t measureOn() { return sharedLoad(main().settings().measureOn); }
    // True only while Button4, Button3 and Button2 are all enabled; a running taring disables
    // them.
    bool buttonsEnabled() {
        return in<QPushButton>(taring(), "Button4")->isEnabled() &&
               in<QPushButton>(taring(), "Button3")->isEnabled() &&
               in<QPushButton>(taring(), "Button2")->isEnabled();
    }

    fs::path sensors;
};

TEST_F(TaringWindow, tickedChannelsGetTheNegatedMeansAsOffsets) {
    openWithGrid({"force.s001", "acc.s002,X", "ref.s003"});
    main().ToolButton82Click();
    ASSERT_TRUE(taring().isVisible());
    ASSERT_EQ(list()->count(), 4);
    // Row 1 lists the channel label, the input, the sensor reference and its current offset, -3,
    // in fixed columns.
    EXPECT_EQ(list()->item(1)->text().toStdString(), " k1 01             force.s001          -3  ");

    // The header selects the two sensors with a tare value, not the reference.
    tick(0, true);
    EXPECT_TRUE(ticked(1));
    EXPECT_TRUE(ticked(2));
    EXPECT_FALSE(ticked(3));
    // The selection is also kept in the main window, indexed by row.
    EXPECT_EQ(main().tareSelection()[1], 1);
    EXPECT_EQ(main().tareSelection()[2], 1);
    EXPECT_EQ(main().tareSelection()[3], 0);

    prompts.expectAsk("Choose channels, execute reset of system and\r\n put button 'Yes' to taring",
                      "Confirm", Button::Yes);
    click(taring(), "Button4");
    EXPECT_EQ(in<QPushButton>(taring(), "Button4")->text(), " Cancel..");
    EXPECT_FALSE(buttonsEnabled());
    auto* timer = in<FormTimer>(taring(), "Timer1");
    EXPECT_TRUE(timer->isEnabled());
    EXPECT_EQ(timer->interval(), 500);

    EXPECT_TRUE(in<QPushButton>(taring(), "Button4")->isEnabled()) << "to cancel";
    const std::string forceBefore = rawText(sensors / "force.s001");
    // Six timer steps run the sequence. After step 1 the offset is 0 and the acquisition is
    // stopped, step 2 sets the measuring wait, and step 4 loads the new offset into the block
    // while the files stay untouched.
    for (int step = 0; step <= 5; ++step) {
        taring().Timer1Timer();
        if (step == 1) {
            EXPECT_FLOAT_EQ(main().settings().calibC[0], 0.0f);
            EXPECT_EQ(measureOn(), 0);
        }
        if (step == 4) {
            // The force channel reads 0.25, and its negated mean gives the offset -0.25.
            EXPECT_FLOAT_EQ(main().settings().calibC[0], -0.25f);
            EXPECT_EQ(rawText(sensors / "force.s001"), forceBefore)
                << "the sensor files are written only when the whole taring has succeeded";
        }
        if (step == 2) {
            // 15000 div 100 = 150, times the buffer of 40 gives 6000, and div 10 gives 600 ms.
            EXPECT_EQ(timer->interval(), 600) << "(15000 div 100) x 40 div 10";
        }
    }
    EXPECT_FALSE(timer->isEnabled());
    EXPECT_TRUE(buttonsEnabled());
    EXPECT_EQ(measureOn(), 1);
    EXPECT_EQ(status(), (QStringList{"Connecting.", "Connecting.", "Connected.",
                                     "Start measurement.", "Measurement..", "Measurement...",
                                     "Save new settings.", "Finish of taring."}));

    // The expected MIN equals the new offset and MAX the offset plus twice S_B: -0.25 + 2 × 50 =
    // 99.75 for the force sensor, and 150.5 + 2 × 20 = 190.5 for output X.
    EXPECT_EQ(param("S_C", "force.s001"), "-0.250");
    EXPECT_EQ(param("MIN", "force.s001"), "-0.250");
    EXPECT_EQ(param("MAX", "force.s001"), "99.75");
    // Output X reads -150.5, so its negated mean gives 150.5.
    EXPECT_EQ(param("S_C", "acc.s002,X"), "150.50");
    EXPECT_EQ(param("MIN", "acc.s002,X"), "150.50");
    EXPECT_EQ(param("MAX", "acc.s002,X"), "190.50");
    EXPECT_EQ(param("S_C", "acc.s002,Y"), "-15") << "the other output keeps its offset";
    // The reference row was not ticked, so it keeps S_C 0.
    EXPECT_EQ(param("S_C", "ref.s003"), "0");
    // Only the length of the time stamp is checked, since its value depends on the clock.
    EXPECT_EQ(param("TareTime", "force.s001").size(), std::string("hh:mm_yyyy-mm-dd").size());
    // The new offsets are in the settings block and in the list.
    EXPECT_FLOAT_EQ(main().settings().calibC[0], -0.25f);
    EXPECT_FLOAT_EQ(main().settings().calibC[1], 150.5f);
    EXPECT_TRUE(list()->item(1)->text().contains("-0.250"));
    // The measurements of the sequence are not logged.
    EXPECT_TRUE(in<QWidget>(main(), "Panel24")
                    ->findChild<QPlainTextEdit*>("Memo1")
                    ->toPlainText()
                    .isEmpty());

    // BitBtn2 closes the window.
    click(taring(), "BitBtn2");
    EXPECT_FALSE(taring().isVisible());
}

// Cancelled at any step, or interrupted by closing the window: every sensor file keeps its bytes
// and the block's offsets are those from before; an acquisition the taring stopped runs again.
TEST_F(TaringWindow, cancelOrCloseAtAnyStepLeavesSensorsAndOffsetsAsTheyWere) {
    openWithGrid({"force.s001", "acc.s002,X", "ref.s003"});
    const std::vector<std::string> files = {"force.s001", "acc.s002", "ref.s003"};
    std::vector<std::string> before;
    for (const auto& f : files)
        before.push_back(rawText(sensors / f));
    // Offsets set by hand in the block; after each run the test expects exactly these values back.
    main().settings().calibC[0] = -3.0f;
    main().settings().calibC[1] = -10.0f;
    main().settings().calibC[2] = 7.0f;

    // Stops after each of 0 to 5 steps, once by Cancel and once by closing, each time running a
    // fresh taring from the same files and offsets.
    for (bool byClosing : {false, true}) {
        for (int stepsDone = 0; stepsDone <= 5; ++stepsDone) {
            const std::string at = (byClosing ? "closed after " : "cancelled after ") +
                                   std::to_string(stepsDone) + " steps";
            // Each run starts with the acquisition on, so that a stop made by the taring shows up
            // and its restart can be checked.
            main().setMeasureOn(true);
            main().ToolButton82Click();
            tick(1, true);
            tick(2, true);
            prompts.expectAsk(
                "Choose channels, execute reset of system and\r\n put button 'Yes' to taring",
                "Confirm", Button::Yes);
            click(taring(), "Button4");
            for (int i = 0; i < stepsDone; ++i)
                taring().Timer1Timer();
            if (stepsDone == 3) // the wait of 600 ms, then 2 x 2000 ms; the table has not moved
                EXPECT_TRUE(std::regex_match(progress().toStdString(),
                                             std::regex("Step 4 of 6: 0 of 60 samples, [45] s left")))
                    << progress().toStdString();
            if (byClosing)
                click(taring(), "BitBtn2");
            else
                click(taring(), "Button4");

            for (std::size_t f = 0; f < files.size(); ++f)
                EXPECT_EQ(rawText(sensors / files[f]), before[f]) << at << " " << files[f];
            EXPECT_FLOAT_EQ(main().settings().calibC[0], -3.0f) << at;
            EXPECT_FLOAT_EQ(main().settings().calibC[1], -10.0f) << at;
            EXPECT_FLOAT_EQ(main().settings().calibC[2], 7.0f) << at;
            auto* timer = in<FormTimer>(taring(), "Timer1");
            // From step 2 on, ending the taring leaves a 2000 ms timer whose next tick restarts
            // the acquisition.
            if (stepsDone >= 2) {
                // The acquisition was stopped for the new offsets: it restarts with the old ones.
                EXPECT_EQ(measureOn(), 0) << at;
                EXPECT_TRUE(timer->isEnabled()) << at;
                EXPECT_EQ(timer->interval(), 2000) << at;
                taring().Timer1Timer();
                EXPECT_EQ(measureOn(), 1) << at;
            }
            EXPECT_FALSE(timer->isEnabled()) << at;
            EXPECT_TRUE(buttonsEnabled()) << at;
            // The button caption goes back from its cancel text to its start text.
            EXPECT_EQ(in<QPushButton>(taring(), "Button4")->text(), "Taring of sensors !") << at;
            if (!byClosing) {
                EXPECT_EQ(status().contains("Taring cancelled, sensors unchanged."), true) << at;
                click(taring(), "BitBtn2");
            }
        }
    }
}

TEST_F(TaringWindow, cancelUndoesWhatTheConnectOfTheFirstStepChanged) {
    openWithGrid({"force.s001", "acc.s002,X", "ref.s003"});
    main().settings().calibC[0] = -1.0f; // before the taring: the block's reset value
    main().ToolButton82Click();
    tick(1, true);
    prompts.expectAsk("Choose channels, execute reset of system and\r\n put button 'Yes' to taring",
                      "Confirm", Button::Yes);
    click(taring(), "Button4");
    // The snapshot is taken after Yes and before step 0 runs.
    const std::string accBefore = rawText(sensors / "acc.s002");
    taring().Timer1Timer();
    // As a connect at step 0 does: the offset loaded from the sensor, its use counted.
    main().settings().calibC[0] = -3.0f;
    std::ofstream(sensors / "acc.s002", std::ios::app) << "counted\r\n";
    taring().Timer1Timer();
    // Step 1 then sets the offset to 0, as in a full taring.
    EXPECT_EQ(main().settings().calibC[0], 0.0f);
    click(taring(), "Button4");
    // Cancel brings back -3, the value after the connect rather than the -1 from before the
    // taring, and restores the file to its snapshot.
    EXPECT_EQ(main().settings().calibC[0], -3.0f);
    EXPECT_EQ(rawText(sensors / "acc.s002"), accBefore) << "every sensor of the grid as before";
    // One more tick ends the restart wait and enables the buttons again.
    taring().Timer1Timer();
    EXPECT_TRUE(buttonsEnabled());

    // Cancelled right after the connect: the files it touched go back all the same.
    prompts.expectAsk("Choose channels, execute reset of system and\r\n put button 'Yes' to taring",
                      "Confirm", Button::Yes);
    click(taring(), "Button4");
    taring().Timer1Timer();
    std::ofstream(sensors / "acc.s002", std::ios::app) << "counted\r\n";
    click(taring(), "Button4");
    EXPECT_EQ(rawText(sensors / "acc.s002"), accBefore);
    taring().Timer1Timer();
    EXPECT_TRUE(buttonsEnabled());
}

TEST_F(TaringWindow, aWaitLongerThanAMinuteIsToldBeforeItStarts) {
    auto o = newOptions();
    o->channelRows = 4;
    o->setSensorsDir(sensors.string() + "/");
    o->staticFrequency = 100;
    // The question's 9000 samples at 100 Hz last 90 s, which the question gives as 1 min 30 s.
    o->staticBufferSize = 6000;
    writeOptions(*o);
    openWithGrid({"force.s001", "acc.s002,X", "ref.s003"});
    main().ToolButton82Click();
    tick(1, true);
    const char* question = "The taring measures for 1 min 30 s (9000 samples at 100 Hz). It can be "
                           "cancelled at any time. Start it?";
    // No leaves the timer off and the buttons enabled; Yes starts the run, and the final Cancel
    // ends it.
    for (Button answer : {Button::No, Button::Yes}) {
        prompts.expectAsk(
            "Choose channels, execute reset of system and\r\n put button 'Yes' to taring",
            "Confirm", Button::Yes);
        prompts.expectAsk(question, "Confirm", answer);
        click(taring(), "Button4");
        const bool started = answer == Button::Yes;
        EXPECT_EQ(in<FormTimer>(taring(), "Timer1")->isEnabled(), started);
        EXPECT_EQ(buttonsEnabled(), !started) << "a refused wait leaves the window usable";
    }
    click(taring(), "Button4"); // cancel
    EXPECT_TRUE(buttonsEnabled());
}

TEST_F(TaringWindow, setZeroAndSetDefaultRestartTheAcquisitionAtTheFinalStep) {
    openWithGrid({"force.s001", "acc.s002,X", "ref.s003"});
    main().ToolButton82Click();
    tick(1, true);
    // Set zero writes S_C 0.0 for the ticked force channel and into the block, then stops the
    // acquisition and waits 2000 ms before restarting it.
    click(taring(), "Button3");
    EXPECT_EQ(param("S_C", "force.s001"), "0.0");
    // Output X was not ticked, so it keeps -10.
    EXPECT_EQ(param("S_C", "acc.s002,X"), "-10");
    EXPECT_FLOAT_EQ(main().settings().calibC[0], 0.0f);
    auto* timer = in<FormTimer>(taring(), "Timer1");
    EXPECT_TRUE(timer->isEnabled());
    EXPECT_EQ(timer->interval(), 2000);
    EXPECT_EQ(measureOn(), 0);
    EXPECT_FALSE(buttonsEnabled());
    taring().Timer1Timer();
    EXPECT_EQ(measureOn(), 1);
    EXPECT_TRUE(buttonsEnabled());
    EXPECT_FALSE(timer->isEnabled());

    // Set default takes the sensor's Tare value, 0.5, as the offset.
    click(taring(), "Button2");
    EXPECT_EQ(param("S_C", "force.s001"), "0.5");
    EXPECT_FLOAT_EQ(main().settings().calibC[0], 0.5f);
    // This tick ends the second restart wait.
    taring().Timer1Timer();
}

TEST_F(TaringWindow, selectionOutlivesTheWindowAndNoTickedRowNeverStarts) {
    openWithGrid({"force.s001", "acc.s002,X", "ref.s003"});
    main().ToolButton82Click();
    // Row 3 is ticked and the window closed; on reopening the same selection shows, because the
    // main window keeps it.
    tick(3, true);
    click(taring(), "BitBtn2");
    main().ToolButton82Click();
    EXPECT_TRUE(ticked(3));
    EXPECT_FALSE(ticked(1));

    tick(3, false);
    prompts.expectAsk("Choose channels, execute reset of system and\r\n put button 'Yes' to taring",
                      "Confirm", Button::Yes);
    // With no row ticked, Yes starts no timer.
    click(taring(), "Button4");
    EXPECT_FALSE(in<FormTimer>(taring(), "Timer1")->isEnabled());
    EXPECT_FALSE(buttonsEnabled()) << "until the window is closed";
    click(taring(), "BitBtn2");
    EXPECT_TRUE(buttonsEnabled());
}

TEST_F(TaringWindow, missingSensorIsReportedOnceAndNoKeepsTheWindowClosed) {
    openWithGrid({"force.s001", "gone.s009"});
    // A reference to a file missing from the sensors folder brings up the warning each time the
    // window is opened; No keeps it hidden.
    prompts.expectAsk("Not all sensors was found, continue? :", "Warning", Button::No);
    main().ToolButton82Click();
    EXPECT_FALSE(taring().isVisible());
    prompts.expectAsk("Not all sensors was found, continue? :", "Warning", Button::Yes);
    main().ToolButton82Click();
    EXPECT_TRUE(taring().isVisible());
}

} // namespace
