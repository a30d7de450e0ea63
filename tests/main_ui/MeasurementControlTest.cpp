// The "  New measurement:  " group and the service page on the demo workspace, with a launcher
// that only records: which processes are started, what START leaves in the settings block and
// on disk, and the questions in between.

#include "VastelFixture.h"
#include "support/AltKeys.h"

#include "core/DateTime.h"
#include "core/FixedText.h"
#include "core/MojPliNaglowkowyPomiarow.h"
#include "core/SharedAccess.h"
#include "gui/Mnemonic.h"
#include "main/project/DemoWorkspace.h"
#include "main/ui/TForm1.h"
#include "main/ui/TForm2.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QThread>
#include <QTreeWidget>

using namespace zr90;
using namespace zr90::test;
namespace fs = std::filesystem;

namespace {

class MeasurementControl : public VastelFixture {
  protected:
    void SetUp() override {
        VastelFixture::SetUp();
        // The program the launcher is expected to start; the first test checks that it resolves to
        // this name under programDir.
        program("Sondex");
        // The address given here comes back unchanged as the fourth acquisition argument in the
        // first test.
        const DemoWorkspace demo = createDemoWorkspace(startDir, "127.0.0.1:4001");
        ASSERT_TRUE(demo.status) << demo.status.error;
        open();
    }
    void TearDown() override {
        // Only when windows are open and an acquisition process was started is the shared
        // measuring flag cleared, before the base fixture tears down.
        if (windows && main().acquisitionProcess())
            sharedStore(main().settings().measureOn, std::uint8_t{0});
        VastelFixture::TearDown();
    }
    // Toggles the options window's checkbox that this file uses to make all systems active or
    // none; with none, Connect is refused.
    void allSystems(bool on) {
        auto* box = in<QCheckBox>(windows->options(), "ifCheckBox1");
        box->setChecked(on);
    }
    void clickHeader() {
        auto* tree = in<QTreeWidget>(main(), "TreeView2");
        const auto headers = tree->findItems("Zdemo", Qt::MatchStartsWith | Qt::MatchRecursive);
        ASSERT_EQ(headers.size(), 1);
        tree->setCurrentItem(headers.front());
        // The handler is called directly because setCurrentItem only changes the current item and
        // does not emit a click.
        main().TreeView2Click();
    }
    // The caption as it reads, without the mark of its Alt key.
    QString caption(const char* name) {
        // Button captions carry an Alt-key mark, so comparisons go through plainCaption to read
        // "START" or "STOP".
        return plainCaption(in<QAbstractButton>(main(), name)->text());
    }
    bool enabled(const char* name) { return in<QWidget>(main(), name)->isEnabled(); }
    SharedSettings& settings() { return main().settings(); }
    fs::path buf() const { return startDir / "measure.buf"; }
};

TEST_F(MeasurementControl, connectStartsOneAcquisitionPerSystemAndTheStatesFollow) {
    EXPECT_TRUE(enabled("Button5"));
    EXPECT_FALSE(enabled("Button3"));
    EXPECT_FALSE(enabled("BitBtn1"));

    // With the demo workspace's single active system, Connect hands exactly one start to the
    // recording launcher.
    click(main(), "Button5");
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(launcher.starts[0].program, (programDir / "Sondex").string());
    EXPECT_EQ(launcher.starts[0].arguments,
              (std::vector<std::string>{"0", "4", "IP", "127.0.0.1:4001", "0"}));
    EXPECT_EQ(launcher.starts[0].argv0, "0");
    // Connected: START offered, the static page's buttons mirror these.
    EXPECT_FALSE(enabled("Button5"));
    EXPECT_TRUE(enabled("Button3"));
    EXPECT_TRUE(enabled("BitBtn1"));
    EXPECT_FALSE(enabled("Button12"));
    EXPECT_TRUE(enabled("Button13"));
    EXPECT_TRUE(enabled("ToolButton74"));
    // Every system was started, none stays marked active.
    auto* tree = in<QTreeWidget>(main(), "TreeView2");
    const auto header = tree->findItems("Zdemo", Qt::MatchStartsWith | Qt::MatchRecursive);
    ASSERT_EQ(header.size(), 1);
    // After connecting, the system's tree header is collapsed, which is how the test checks that
    // nothing is left marked as active.
    EXPECT_FALSE(header.front()->isExpanded());

    // START and STOP share BitBtn1: while measuring, both Connect and Disconnect are disabled;
    // after STOP, only Disconnect comes back.
    click(main(), "BitBtn1");
    EXPECT_EQ(caption("BitBtn1"), "STOP");
    EXPECT_FALSE(enabled("Button5"));
    EXPECT_FALSE(enabled("Button3"));
    click(main(), "BitBtn1");
    EXPECT_EQ(caption("BitBtn1"), "START");
    EXPECT_FALSE(enabled("Button5"));
    EXPECT_TRUE(enabled("Button3"));

    // Disconnect terminates the process and also raises quitRequest in the shared block. The id
    // checked here is the same one a later test passes to launcher.end.
    click(main(), "Button3");
    EXPECT_TRUE(enabled("Button5"));
    EXPECT_FALSE(enabled("BitBtn1"));
    ASSERT_EQ(launcher.terminated.size(), 1u);
    EXPECT_EQ(launcher.terminated[0], 40001);
    EXPECT_EQ(sharedLoad(settings().quitRequest), 1);
}

// Alt+S is the START/STOP button's own key: pressed on "Dynamic measurement" it starts and stops
// the measurement as a click does.
TEST_F(MeasurementControl, altSStartsAndStopsLikeAClick) {
    in<QTabWidget>(main(), "PageControl1")->setCurrentIndex(1);
    // Alt-key shortcuts only reach an active window, so the form is shown and activated before any
    // key is pressed.
    ASSERT_TRUE(showActive(&main()));
    click(main(), "Button5");
    pressKey(&main(), Qt::Key_S, Qt::AltModifier);
    // The key press is handled through the event loop, so the test polls the caption instead of
    // reading it straight away.
    EXPECT_TRUE(waitUntil([&] { return caption("BitBtn1") == "STOP"; }));
    EXPECT_EQ(sharedLoad(settings().measureOn), 1);
    EXPECT_TRUE(fs::exists(buf()));
    pressKey(&main(), Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(waitUntil([&] { return caption("BitBtn1") == "START"; }));
    EXPECT_EQ(sharedLoad(settings().measureOn), 0);
    EXPECT_TRUE(enabled("Button3")) << "connected as after a clicked STOP";
}

// The acquisition ends while measuring: told once with its system and exit code, the recording
// is stopped and Connect is offered again; a START then is refused without touching the file.
TEST_F(MeasurementControl, anAcquisitionThatEndsIsToldOnceAndStartIsRefusedAfter) {
    click(main(), "Button5");
    click(main(), "BitBtn1");
    ASSERT_EQ(caption("BitBtn1"), "STOP");
    // Right after START the file holds only the header, so this size is the baseline for showing
    // that a refused START writes nothing.
    const auto headerOnly = fs::file_size(buf());
    main().watchAcquisition();

    // Ends the started process with exit code 3, which the expected message quotes back. The next
    // watch call is the one that notices it.
    launcher.end(40001, 3);
    prompts.expectMessage(
        "Acquisition of system \"Zdemo\" ended (exit code 3). Press \"Connected\" to start it "
        "again.",
        "Acquisition ended");
    main().watchAcquisition();
    main().watchAcquisition(); // told once
    EXPECT_EQ(caption("BitBtn1"), "START");
    EXPECT_EQ(sharedLoad(settings().measureOn), 0);
    EXPECT_TRUE(enabled("Button5"));
    EXPECT_FALSE(enabled("Button3"));
    EXPECT_FALSE(enabled("BitBtn1"));
    // Once the acquisition has ended, the data table is dropped along with the measuring state.
    EXPECT_EQ(main().dataTable(), nullptr);

    // The service page's START has no Connect of its own to check: it is refused as well.
    prompts.expectMessage(std::string(kNoAcquisitionText), "VastelMP");
    click(main(), "Button2");
    EXPECT_EQ(caption("Button2"), "START");
    EXPECT_EQ(fs::file_size(buf()), headerOnly);
    EXPECT_FALSE(fs::exists(startDir / "measure._"));
}

// Live counts of the measurement panel; lost frames stand out.
TEST_F(MeasurementControl, thePanelShowsRecordsRateAndLostFramesLive) {
    click(main(), "Button5");
    click(main(), "BitBtn1");
    // Publishes a record count in the shared block; the panel only shows it after the next watch
    // call polls it.
    sharedStore(settings().progress.recordsPublished, std::int64_t{1234});
    main().watchAcquisition();
    EXPECT_TRUE(in<QLabel>(main(), "LabelLiveRecords")->text().startsWith("Records: 1234"));
    auto* lost = in<QLabel>(main(), "LabelFramesLost");
    EXPECT_EQ(lost->text(), "Lost frames: 0");
    EXPECT_TRUE(lost->styleSheet().isEmpty());
    // Any nonzero measure_errors gets a background style on the label, while zero leaves the style
    // sheet empty.
    sharedStore(settings().measure_errors, 2);
    main().watchAcquisition();
    EXPECT_EQ(lost->text(), "Lost frames: 2");
    EXPECT_TRUE(lost->styleSheet().contains("background"));
}

TEST_F(MeasurementControl, withoutActiveSystemsNothingStarts) {
    allSystems(false);
    // Both messages are expected in this order: first the missing systems, then the failed start.
    // No process is launched.
    prompts.expectMessage("No active systems..", "VastelMP");
    prompts.expectMessage("Creat proces error.. ", "VastelMP");
    click(main(), "Button5");
    EXPECT_TRUE(launcher.starts.empty());
    EXPECT_TRUE(enabled("Button5"));
    EXPECT_FALSE(enabled("BitBtn1"));
}

TEST_F(MeasurementControl, startFillsTheSettingsBlockAndWritesTheHeader) {
    click(main(), "Button5");
    in<QPlainTextEdit>(main(), "Memo5")->setPlainText("próba\nfirst");
    click(main(), "BitBtn1");
    const SharedSettings& s = settings();
    EXPECT_EQ(sharedLoad(s.measureOn), 1);
    EXPECT_EQ(s.saveRecords, 1);
    EXPECT_EQ(s.newFileRequest, 1);
    // With the START defaults, the table has 1000 records for the 4 demo channels, and the record
    // count is left at -1.
    EXPECT_EQ(s.tabSize, 1000);
    EXPECT_EQ(s.iloscKanalow, 4);
    EXPECT_EQ(s.iloscPomiarow, -1);
    // deltaT is the sample period in days. At 100 Hz that is 0.01 s / 86400 s, about 1.157e-7.
    EXPECT_DOUBLE_EQ(s.deltaT, (1.0 / 100) / 86400);
    EXPECT_EQ(fixedText(s.fileName), "measure.buf");
    // The R8 record of the demo set-up: 100 Hz, four channels on inputs 1 to 4.
    EXPECT_EQ(fixedText(s.usbString).substr(0, 2), "R8");
    EXPECT_EQ(fixedText(s.usbString), main().options().getServiceRecord());
    ASSERT_NE(main().dataTable(), nullptr);
    EXPECT_EQ(main().dataTable()->recordCount(), 1000);

    MojPliNaglowkowyPomiarow header;
    ASSERT_TRUE(header.readHeader(buf()).ok());
    EXPECT_EQ(fs::file_size(buf()), kHeaderSize);
    // Besides the code page, the note's line break is stored as CR LF.
    EXPECT_EQ(header.note(), "pr\xF3" "ba\r\nfirst") << "the note in code page 1250";
    EXPECT_EQ(header.czestoscPomiarow, 100);
    EXPECT_EQ(in<QLabel>(main(), "Label7")->text().toStdString(),
              formatDays(header.startTime, DateTimeForm::DateTimeDmy));
}

TEST_F(MeasurementControl, anExistingRecordingIsOverwrittenAppendedToOrKeptAsAnswered) {
    // In interactive mode, an existing measure.buf makes START ask before it touches the file.
    main().setInteractiveMode(true);
    click(main(), "Button5");
    const Bytes old(20000, 'o');

    struct Case {
        Button answer;
        bool measuring;
        std::uintmax_t size;
    } cases[] = {
        {Button::Cancel, false, old.size()},
        {Button::No, true, old.size()},
        {Button::Yes, true, kHeaderSize},
    };
    for (const Case& c : cases) {
        writeBytes(buf(), old);
        prompts.expectAsk("measure -file exists, overwrite? ", "VastelMP", c.answer);
        click(main(), "BitBtn1");
        EXPECT_EQ(sharedLoad(settings().measureOn), c.measuring ? 1 : 0);
        EXPECT_EQ(main().dataTable() != nullptr, c.measuring);
        EXPECT_EQ(fs::file_size(buf()), c.size);
        if (c.answer == Button::No) {
            EXPECT_EQ(settings().newFileRequest, 0) << "the records go on behind the old ones";
        }
        // Each measuring case is stopped again so the next one starts from the same connected,
        // idle state.
        if (c.measuring) {
            click(main(), "BitBtn1");
        } else {
            EXPECT_EQ(caption("BitBtn1"), "START");
            EXPECT_TRUE(enabled("Button3"));
        }
    }
}

TEST_F(MeasurementControl, unattendedStartSetsAnEarlierRecordingAsideUnderItsStartTime) {
    // When unattended, START asks nothing; an existing recording is renamed instead of
    // overwritten.
    main().setInteractiveMode(false);
    click(main(), "Button5");
    Bytes old(kHeaderSize + 144, 'o');
    putText(old, 0, std::string("P8\0\0", 4));
    // The start time stored in the old header decides the aside name built on the next line.
    putF64(old, 1008, *toDays({2026, 12, 13, 10, 15, 2, 0}));
    writeBytes(buf(), old);
    const fs::path aside = buf().parent_path() / "measure_2026-12-13_10-15-02.buf";

    click(main(), "BitBtn1"); // no question
    EXPECT_EQ(sharedLoad(settings().measureOn), 1);
    EXPECT_EQ(readBytes(aside), old);
    EXPECT_EQ(fs::file_size(buf()), kHeaderSize) << "the new recording's header";
    click(main(), "BitBtn1");

    // The next unattended START sets the new one aside too, beside the first.
    click(main(), "BitBtn1");
    EXPECT_EQ(readBytes(aside), old);
    std::size_t recordings = 0;
    for (const auto& entry : fs::directory_iterator(buf().parent_path()))
        recordings += entry.path().extension() == ".buf";
    EXPECT_EQ(recordings, 3u);
    EXPECT_EQ(fs::file_size(buf()), kHeaderSize);
    click(main(), "BitBtn1");
}

TEST_F(MeasurementControl, aHeaderThatCannotBeWrittenStopsTheStart) {
    click(main(), "Button5");
    // A directory at the file's path makes the header write fail, so START must back out fully.
    fs::create_directory(buf());
    prompts.expectMessage("Save error ", "Vizor vastel");
    click(main(), "BitBtn1");
    EXPECT_EQ(sharedLoad(settings().measureOn), 0);
    EXPECT_EQ(main().dataTable(), nullptr);
    EXPECT_EQ(caption("BitBtn1"), "START");
}

TEST_F(MeasurementControl, theServicePageRecordsThroughATemporaryFileAndBuildsRecords) {
    clickHeader();
    auto* frozen = in<QCheckBox>(main(), "CheckBox1");
    auto* record = in<QLineEdit>(main(), "LabeledEdit1");

    // "Create Record. " always shows a fresh record, frozen or not.
    frozen->setChecked(true);
    record->setText("R8typed");
    click(main(), "Button10");
    const std::string built = record->text().toStdString();
    EXPECT_EQ(built.substr(0, 2), "R8");
    EXPECT_NE(built, "R8typed");
    EXPECT_TRUE(frozen->isChecked());
    EXPECT_EQ(main().options().getServiceRecord(), built);

    // Frozen, a typed record is what START sends.
    record->setText("R8typed");
    click(main(), "Button5");
    // On the service page, START points the acquisition at the temporary measure._ with
    // newFileRequest 0. measure.buf gets only its header.
    click(main(), "Button2");
    EXPECT_EQ(caption("Button2"), "STOP");
    EXPECT_EQ(fixedText(settings().usbString), "R8typed");
    EXPECT_EQ(fixedText(settings().fileName), "measure._");
    EXPECT_EQ(settings().newFileRequest, 0);
    EXPECT_EQ(fs::file_size(buf()), kHeaderSize);

    // What the acquisition would have written; the merge waits for its end.
    writeBytes(startDir / "measure._", Bytes(288, 'r'));
    click(main(), "Button2");
    EXPECT_EQ(caption("Button2"), "START");
    // Raising measurementEnded is what triggers the merge. The loop waits up to 100 × 10 ms,
    // running events, until measure._ is gone.
    sharedStore(settings().measurementEnded, std::uint8_t{1});
    for (int i = 0; i < 100 && fs::exists(startDir / "measure._"); ++i) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
    EXPECT_FALSE(fs::exists(startDir / "measure._"));
    // The merge appends the temporary file's 288 bytes behind the existing header.
    EXPECT_EQ(fs::file_size(buf()), kHeaderSize + 288);

    // The raw switch of the measurement flag.
    EXPECT_EQ(caption("Button14"), "stop start");
    // Button14 only flips measureOn in the shared block. Its caption then shows the opposite
    // action.
    click(main(), "Button14");
    EXPECT_EQ(sharedLoad(settings().measureOn), 0);
    EXPECT_EQ(caption("Button14"), "start");
    click(main(), "Button14");
    EXPECT_EQ(sharedLoad(settings().measureOn), 1);
    EXPECT_EQ(caption("Button14"), "stop");
}

} // namespace
