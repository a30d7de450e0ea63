// The recording browser of the "Dynamic measurement" page: the header description in the
// properties window, viewing a recording, the note written back into the header, the size of the
// recording in progress, the open dialog and the export of a recording as text.
#include "ChartFixture.h"

#include "core/FixedText.h"
#include "main/charts/ChartTexts.h"
#include "main/ui/FormTimer.h"
#include "main/ui/TForm6.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QToolButton>

#include <algorithm>

using namespace zr90;
using namespace zr90::test;
namespace fs = std::filesystem;

namespace {

// Byte offset and length of the note field in the recording header, as these tests read it.
constexpr std::size_t kNoteOffset = 3796;
constexpr std::size_t kNoteField = 2000;

// Built on ChartFixture, which supplies writeRecording, openWith, choose, view, points, recordings
// and memoLines.
class RecordedFiles : public ChartFixture {
  protected:
    TForm6& properties() { return windows->properties(); }
    QAction& action(const char* name) { return *in<QAction>(main(), name); }
    void leaveNote() {
        // sendEvent delivers the FocusOut synchronously, so the note is written back before
        // leaveNote returns.
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(in<QPlainTextEdit>(main(), "Memo5"), &out);
    }
};

// Edit2 and the commands wait for a click on a recording. 13800 + 500 × 144 = 85800 bytes, which
// the description shows as "File length: 85kB".
TEST_F(RecordedFiles, aClickedRecordingIsDescribedFromItsHeader) {
    writeRecording("probe.buf", 500); // 13800 + 500 x 144 bytes
    writeRecording("other.buf", 5);
    openWith();
    EXPECT_FALSE(action("Measureproperties1").isEnabled());
    choose("probe.buf");
    EXPECT_EQ(in<QLineEdit>(main(), "Edit2")->text(), "probe.buf");
    EXPECT_TRUE(action("Measureproperties1").isEnabled());
    EXPECT_TRUE(action("SaveAsText").isEnabled());

    const std::vector<std::string> head = {"File name: probe.buf",
                                           "File length: 85kB",
                                           "Start of measurement = 06-05-2013 12:00:00",
                                           "Note:",
                                           "abcdef",
                                           "Sample rate = 200Hz",
                                           "Chanels counter= 4",
                                           "Measure counter= 500",
                                           "Systems:"};
    // Only the leading lines are compared; the system section after "Systems:" is left out.
    std::vector<std::string> lines = memoLines(properties(), "Memo1");
    ASSERT_GE(lines.size(), head.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + head.size()), head);

    action("Measureproperties1").trigger();
    EXPECT_TRUE(properties().isVisible());
    EXPECT_EQ(properties().windowTitle(), "Measure properties");
    EXPECT_EQ(in<QLabel>(properties(), "Label2")->text(), "File name:");
    EXPECT_EQ(in<QLabel>(properties(), "Label1")->text(), "probe.buf");

    // "Add service." builds the description again with a calibration line per channel.
    in<QCheckBox>(properties(), "CheckBox1")->click();
    lines = memoLines(properties(), "Memo1");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Service properties:"), lines.end());
    // There is one calibration line per channel, all zero in these recordings, so 4 channels give
    // 4 lines. The k4 line shows that each line starts with its channel label.
    const auto calibration = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("  S_A = 0.0000  S_B = 0.0000  S_C = 0.0000") != std::string::npos;
    });
    EXPECT_EQ(calibration, 4);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "k4  S_A = 0.0000  S_B = 0.0000  S_C = 0.0000"),
              lines.end());

    // FileListBox2Change on a recording deleted after it was chosen reports the missing file by
    // name.
    fs::remove(startDir / "probe.buf");
    prompts.expectMessage("File no exist: probe.buf", "VastelMP");
    main().FileListBox2Change();

    // "Update" forgets the click: a new selection only disables the commands.
    action("Update1").trigger();
    recordings().setCurrentRow(0);
    EXPECT_FALSE(action("SaveAsText").isEnabled());
}

// Of the 600 records written, the chart holds 500 points. Memo2 lists the note followed by header
// and track bar values.
TEST_F(RecordedFiles, viewingARecordingShowsItsStartNoteAndServiceLines) {
    writeRecording("probe.buf", 600);
    openWith();
    view("probe.buf");
    EXPECT_EQ(points(0).size(), 500u);
    EXPECT_TRUE(in<QToolButton>(main(), "ToolButton31")->isChecked());
    EXPECT_EQ(in<QLabel>(main(), "Label7")->text(), "06-05-2013 12:00:00");
    EXPECT_EQ(in<QPlainTextEdit>(main(), "Memo5")->toPlainText(), "abcdef");
    const std::vector<std::string> service = memoLines(main(), "Memo2");
    ASSERT_EQ(service.size(), 19u);
    EXPECT_EQ(service[0], "abcdef");
    EXPECT_EQ(service[1], "czestoscPomiarow= 200");
    EXPECT_EQ(service[3], "dlugoscRekordu= 144");
    EXPECT_EQ(service[13], "TB2->max = 10000");
    EXPECT_EQ(service[15], "TB2->pos = 500");
    EXPECT_EQ(service[16], "TB1->max = 1000");
    EXPECT_EQ(service[18], "TB1->pos = 0");
}

// The memo's text is written at kNoteOffset, and zero bytes follow to the end of the field.
TEST_F(RecordedFiles, theEditedNoteIsWrittenIntoTheHeaderOfThatFileOnly) {
    writeRecording("a.buf", 10, "abcdef");
    writeRecording("b.buf", 10, "other");
    const Bytes before = readBytes(startDir / "a.buf");
    const Bytes otherBefore = readBytes(startDir / "b.buf");
    openWith();
    view("a.buf");
    in<QPlainTextEdit>(main(), "Memo5")->setPlainText("xy");
    leaveNote();

    const Bytes after = readBytes(startDir / "a.buf");
    ASSERT_EQ(after.size(), before.size());
    // "xy" is followed by a terminating zero. The all_of check starts at that zero and runs to the
    // end of the 2000-byte field.
    EXPECT_EQ(std::string(after.begin() + kNoteOffset, after.begin() + kNoteOffset + 3),
              std::string("xy\0", 3));
    EXPECT_TRUE(std::all_of(after.begin() + kNoteOffset + 2,
                            after.begin() + kNoteOffset + kNoteField,
                            [](unsigned char c) { return c == 0; }));
    // Pasting the old field bytes over the new file must give the old file, which shows that
    // nothing outside the note field changed.
    Bytes unchanged = after;
    std::copy(before.begin() + kNoteOffset, before.begin() + kNoteOffset + kNoteField,
              unchanged.begin() + kNoteOffset);
    EXPECT_EQ(unchanged, before) << "only the note field changes";

    // Another file chosen, the memo passed through again: its note stays its own.
    choose("b.buf");
    leaveNote();
    EXPECT_EQ(readBytes(startDir / "b.buf"), otherBefore);
}

TEST_F(RecordedFiles, theSizeLabelFollowsTheRecordingInProgress) {
    writeRecording("probe.buf", 500);
    openWith();
    // setFixedText puts the name into the shared settings block that Timer4Timer reads.
    setFixedText(main().settings().fileName, "probe.buf");
    // Checking CheckBox7 enables Timer4. Each Timer4Timer call then shows the file name and its
    // 85800 bytes as "85kB".
    check("CheckBox7", true);
    EXPECT_TRUE(in<FormTimer>(main(), "Timer4")->isEnabled());
    main().Timer4Timer();
    EXPECT_EQ(in<QCheckBox>(main(), "CheckBox7")->text(), "probe.buf");
    EXPECT_EQ(in<QLabel>(main(), "Label25")->text(), "85kB");
    // Label25Click puts the full path of the recording into the tooltip.
    main().Label25Click();
    EXPECT_EQ(in<QLabel>(main(), "Label25")->toolTip().toStdString(),
              (startDir / "probe.buf").string());

    // A missing file shows " ----- ". Unchecking CheckBox7 stops the timer and shows a different
    // dash text.
    setFixedText(main().settings().fileName, "missing.buf");
    main().Timer4Timer();
    EXPECT_EQ(in<QLabel>(main(), "Label25")->text(), " ----- ");
    check("CheckBox7", false);
    EXPECT_FALSE(in<FormTimer>(main(), "Timer4")->isEnabled());
    EXPECT_EQ(in<QLabel>(main(), "Label25")->text(), "    ------");
}

// The recording in elsewhere is viewed, but the recording list stays on startDir with the mask
// *.buf, and the data folder option stays startDir.
TEST_F(RecordedFiles, aRecordingChosenInTheOpenDialogIsViewedFromItsFolder) {
    fs::create_directories(startDir / "elsewhere");
    writeRecording("elsewhere/far.buf", 600);
    openWith();
    prompts.expectOpenFile((startDir / "elsewhere" / "far.buf").string());
    click(main(), "ToolButton45");
    EXPECT_EQ(points(0).size(), 500u);
    EXPECT_EQ(points(0).front(), 1.0);
    EXPECT_EQ(in<QLineEdit>(main(), "Edit2")->text(), "far.buf");
    EXPECT_EQ(recordings().directory(), startDir);
    EXPECT_EQ(recordings().mask(), "*.buf");
    EXPECT_EQ(main().options().getDataDir(), startDir.string());
}

// Each record becomes one CRLF line: a time field, then one value per channel as writeRecording
// stored it, with four decimals.
TEST_F(RecordedFiles, exportWritesOneLinePerRecordAndAsksBeforeReplacing) {
    writeRecording("probe.buf", 3);
    fs::create_directories(startDir / "out");
    const fs::path output = startDir / "out" / "probe.txt";
    openWith();
    choose("probe.buf");

    prompts.expectSaveFile(output.string());
    action("SaveAsText").trigger();
    EXPECT_EQ(fileText(output), "00:00.000 0.0000 100000.0000 200000.0000 300000.0000\r\n"
                                "00:00.001 1.0000 100001.0000 200001.0000 300001.0000\r\n"
                                "00:00.002 2.0000 100002.0000 200002.0000 300002.0000\r\n");
    // The export folder is stored with a trailing '/'.
    EXPECT_EQ(main().options().getTextExportFile(), (startDir / "out").string() + "/");

    // An existing output is replaced only after Ok; Cancel leaves "old" in place. A cancelled save
    // dialog writes nothing and appends "No data to read.." to Memo2.
    writeBytes(output, {'o', 'l', 'd'});
    prompts.expectSaveFile(output.string());
    prompts.expectAsk(std::string(kReplaceQuestionText), "Waring", Button::Cancel);
    action("SaveAsText").trigger();
    EXPECT_EQ(fileText(output), "old");
    prompts.expectSaveFile(output.string());
    prompts.expectAsk(std::string(kReplaceQuestionText), "Waring", Button::Ok);
    action("SaveAsText").trigger();
    EXPECT_EQ(fileText(output).substr(0, 10), "00:00.000 ");

    prompts.expectSaveFile(std::nullopt);
    action("SaveAsText").trigger();
    EXPECT_EQ(memoLines(main(), "Memo2").back(), "No data to read..");

    // A name typed into Edit2 that is no file reports the missing file instead of exporting.
    prompts.expectMessage("Fie no exist: gone.buf", "VastelMP");
    type(main(), "Edit2", "gone.buf");
    action("SaveAsText").trigger();
}

// The Chart action starts programDir/Vizor with the tests folder joined to the name typed in
// Edit9, followed by "2".
TEST_F(RecordedFiles, vizorIsStartedOnTheChosenLoggedFile) {
    program("Vizor");
    auto o = chartOptions();
    o->setTestsDir("tests");
    openWith(std::move(o));
    type(main(), "Edit9", "log.dan");
    in<QAction>(main(), "Chart")->trigger();
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(launcher.starts[0].program, (programDir / "Vizor").string());
    EXPECT_EQ(launcher.starts[0].arguments, (std::vector<std::string>{"tests/log.dan", "2"}));
}

} // namespace
