// The "Static test" page on a data table made by the test: the means, the log memo and file, the
// periodic logging with its watchdog, and the static connect.
#include "VastelFixture.h"

#include "core/SharedAccess.h"
#include "core/SharedBlocks.h"
#include "core/TextFile1250.h"
#include "main/ui/FileList.h"
#include "main/ui/FormTimer.h"
#include "main/ui/StringGrid.h"

#include "gui/ChartWidget.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <regex>

using namespace zr90;
using namespace zr90::test;
namespace fs = std::filesystem;

namespace {

class StaticPage : public VastelFixture {
  protected:
    // Each test gets a logs folder as the static data directory, three channels with 2, 3 and 0
    // decimals, and the sample time "00:01", which periodic logging turns into a 60000 ms period.
    void SetUp() override {
        VastelFixture::SetUp();
        fs::create_directories(startDir / "logs");
        auto o = newOptions();
        o->channelRows = 4; // three channels
        o->channelDecimals[1] = 2;
        o->channelDecimals[2] = 3;
        o->channelDecimals[3] = 0;
        o->setStaticDataDir((startDir / "logs").string() + "/");
        o->setStaticFileName("pomiar");
        o->setStaticSampleTime("00:01");
        writeOptions(*o);
    }

    // A table of `records` records holding the same values in every record, in the window.
    void connectTable(int records, std::vector<float> values) {
        // Fails the test at once if the table block could not be attached; the block is then moved
        // into the main window.
        Attached<DataTableBlock> table = createDataTable(records);
        ASSERT_TRUE(table.ok());
        // Every record holds the same values, so a mean over any number of records equals the
        // value itself.
        for (Tabela& r : table.block->records())
            for (std::size_t k = 0; k < values.size(); ++k)
                r.values[k] = values[k];
        main().adoptDataTable(std::move(table.block));
        // An acquisition measuring, which has filled the table in this measurement.
        sharedStore(main().settings().measureOn, std::uint8_t{1});
        sharedStore(main().settings().progress.recordsPublished, std::int64_t{records});
        // As the connect leaves them.
        in<QToolButton>(main(), "ToolButton74")->setEnabled(true);
        in<QToolButton>(main(), "ToolButton72")->setEnabled(true);
    }

    // Column 2 of StringGrid4 holds the formatted value, and row 1 is the first channel.
    QString valueCell(int row) { return in<StringGrid>(main(), "StringGrid4")->cell(2, row); }
    QPlainTextEdit* logMemo() {
        return in<QWidget>(main(), "Panel24")->findChild<QPlainTextEdit*>("Memo1");
    }
    QStringList memoLines(QPlainTextEdit* memo) {
        const QString text = memo->toPlainText();
        // An empty memo gives no lines, rather than the single empty string that split would
        // return.
        return text.isEmpty() ? QStringList() : text.split('\n');
    }
    // Reads the raw bytes, so CRLF line ends and code-page bytes are compared exactly as written.
    std::string fileText(const fs::path& file) {
        const Bytes b = readBytes(file);
        return std::string(b.begin(), b.end());
    }
    std::uint8_t measureOn() { return sharedLoad(main().settings().measureOn); }
    FormTimer* timer3() { return in<FormTimer>(main(), "Timer3"); }
    QToolButton* startMeasuring() { return in<QToolButton>(main(), "ToolButton72"); }

    // "hh:nn:ss" followed by the value texts of 12.3456 (2 decimals), -0.5 (3) and 7.9 (0).
    const std::regex loggedLine{R"([0-2]\d:[0-5]\d:[0-5]\d    12\.35  -0\.500       7)"};
    // The fourth value is never used: with three channels it appears in neither the grid, the log
    // nor the chart.
    const std::vector<float> values{12.3456f, -0.5f, 7.9f, 99.0f};
};

TEST_F(StaticPage, firstMeasureOnlyShowsTheMeansAndTheSecondLogsThem) {
    open();
    connectTable(50, values);
    const fs::path log = startDir / "logs" / "pomiar.dan";

    // The first measure shows each mean right-aligned to seven characters: 12.3456 with 2 decimals
    // gives "12.35", -0.5 with 3 gives "-0.500", and 7.9 with 0 gives "7".
    click(main(), "ToolButton74");
    EXPECT_EQ(valueCell(1), "  12.35");
    EXPECT_EQ(valueCell(2), " -0.500");
    EXPECT_EQ(valueCell(3), "      7");
    EXPECT_EQ(measureOn(), 1);
    EXPECT_TRUE(main().staticViewFlag());
    EXPECT_TRUE(logMemo()->toPlainText().isEmpty());
    EXPECT_FALSE(fs::exists(log));

    // The second measure adds one line to the memo and writes the same line, ending in CRLF, to
    // pomiar.dan, which is the static name plus .dan.
    click(main(), "ToolButton74");
    const QStringList lines = memoLines(logMemo());
    ASSERT_EQ(lines.size(), 1);
    const std::string line = lines[0].toStdString();
    EXPECT_TRUE(std::regex_match(line, loggedLine)) << line;
    EXPECT_EQ(fileText(log), line + "\r\n");
    // The file list's mask in "Edit9" gives way to the file written; that is not the static
    // file name as typed, so no chart points are collected.
    EXPECT_EQ(in<QLineEdit>(main(), "Edit9")->text(), "pomiar.dan");
    EXPECT_EQ(main().findChild<ChartWidget*>("Chart1")->pointCount(0), 0);

    // A third measure adds one more line to both the memo and the file.
    click(main(), "ToolButton74");
    EXPECT_EQ(memoLines(logMemo()).size(), 2);
    const std::string twoLines = fileText(log);
    EXPECT_EQ(std::count(twoLines.begin(), twoLines.end(), '\n'), 2) << "appended, no header";
}

TEST_F(StaticPage, measureWithoutATableReadsNothing) {
    open();
    in<QToolButton>(main(), "ToolButton74")->setEnabled(true);
    // Expected before the click, because with no table attached the measure shows this error.
    prompts.expectMessage("No measurement connected..", "Error ! ");
    click(main(), "ToolButton74");
    EXPECT_EQ(measureOn(), 0) << "the acquisition would find no table";
    EXPECT_TRUE(valueCell(1).isEmpty());

    // Periodic logging does not start on it either.
    in<QToolButton>(main(), "ToolButton72")->setEnabled(true);
    prompts.expectMessage("No measurement connected..", "Error ! ");
    click(main(), "ToolButton72");
    EXPECT_FALSE(startMeasuring()->isChecked());
    EXPECT_FALSE(timer3()->isEnabled());
}

TEST_F(StaticPage, fileThatCannotBeWrittenKeepsTheMemoLine) {
    open();
    connectTable(5, values);
    fs::create_directories(startDir / "logs" / "pomiar.dan"); // a folder in the file's place
    click(main(), "ToolButton74");
    // The save fails only on the second measure, the first one that logs; the memo line is kept
    // anyway.
    prompts.expectMessage("Save error ", "Vizor vastel");
    click(main(), "ToolButton74");
    EXPECT_EQ(memoLines(logMemo()).size(), 1);
}

TEST_F(StaticPage, periodicLoggingChartsTheMeansAndComplainsWhenTheTableStandsStill) {
    open();
    connectTable(20, values);
    // Start sets timer 3 to the 60000 ms sample period and writes the static name into Edit9,
    // which lets the logged means reach the chart.
    click(main(), "ToolButton72");
    EXPECT_TRUE(startMeasuring()->isChecked());
    EXPECT_TRUE(timer3()->isEnabled());
    EXPECT_EQ(timer3()->interval(), 60000);
    EXPECT_EQ(in<QLineEdit>(main(), "Edit9")->text(), "pomiar");
    EXPECT_TRUE(logMemo()->toPlainText().isEmpty()) << "the first measurement only shows";

    auto* chart = main().findChild<ChartWidget*>("Chart1");
    auto* service = in<QPlainTextEdit>(main(), "Memo2");
    // Timer3Timer is called directly. The table never changes, so Memo2 gets a "0" line on each
    // tick, and on the seventh tick of standing still the warning comes up.
    for (int tick = 1; tick <= 7; ++tick) {
        if (tick == 7)
            prompts.expectMessage("Measurement do not reach, communication problem?!.", "Error ! ");
        main().Timer3Timer();
    }
    EXPECT_EQ(memoLines(logMemo()).size(), 7);
    EXPECT_EQ(memoLines(service), QStringList(7, "0"));
    // "Edit9" names the static file: every logged measurement adds one point per channel.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(chart->pointCount(k), 7) << k;
    // Series 2 is the third channel; its first point is the 7.9 mean, compared as the float
    // widened to double.
    EXPECT_DOUBLE_EQ(chart->pointValue(2, 0), static_cast<double>(7.9f));
    EXPECT_EQ(chart->pointCount(3), 0);

    // Data arriving keeps it quiet.
    Tabela& record = main().dataTable()->records()[0];
    // Changing the first record's time on each tick counts as data arriving, so no warning is
    // expected, and Memo2's last line is the last time set, 8.
    for (int tick = 1; tick <= 8; ++tick) {
        record.time = tick;
        main().Timer3Timer();
    }
    EXPECT_EQ(memoLines(service).last(), "8");

    // A first "Stop.." ends the logging, a second offers to disconnect.
    click(main(), "ToolButton70");
    EXPECT_FALSE(timer3()->isEnabled());
    EXPECT_FALSE(startMeasuring()->isChecked());
    // With logging already stopped, the second Stop asks to disconnect; No keeps the connection.
    prompts.expectAsk("Disconnected?", "Confirm", Button::No);
    click(main(), "ToolButton70");
}

TEST_F(StaticPage, samplePeriodThatIsNoTimeMeasuresOnceAndStaysOff) {
    open();
    connectTable(5, values);
    // LabeledEdit3 holds the sample period. Text that is not a time is refused when Start is
    // pressed, after one measure has been shown.
    type(main(), "LabeledEdit3", "1 min");
    prompts.expectMessage("'1 min' is not a valid time", "VastelMP");
    click(main(), "ToolButton72");
    EXPECT_EQ(valueCell(1), "  12.35");
    EXPECT_FALSE(timer3()->isEnabled());
    EXPECT_FALSE(startMeasuring()->isChecked());

    // A valid time of zero is accepted, so Start stays checked, yet the timer does not run.
    type(main(), "LabeledEdit3", "00:00");
    click(main(), "ToolButton72");
    EXPECT_TRUE(startMeasuring()->isChecked());
    EXPECT_FALSE(timer3()->isActive()) << "a period of 0 never ticks";
}

TEST_F(StaticPage, stopWhileNotConnectedAsksNothing) {
    open();
    // Checked by hand with no connection; since no prompt is expected, Stop must only uncheck it.
    startMeasuring()->setChecked(true);
    click(main(), "ToolButton70");
    EXPECT_FALSE(startMeasuring()->isChecked());
}

TEST_F(StaticPage, emptyStaticFileNameBecomesTheDefaultName) {
    open();
    connectTable(5, values);
    // With LabeledEdit2, the static file name, cleared, the logging measure falls back to
    // staticFileName.dan and writes that name back to both the edit and the options.
    type(main(), "LabeledEdit2", "");
    click(main(), "ToolButton74");
    click(main(), "ToolButton74");
    EXPECT_EQ(in<QLineEdit>(main(), "LabeledEdit2")->text(), "staticFileName.dan");
    EXPECT_EQ(main().options().getStaticFileName(), "staticFileName.dan");
    EXPECT_TRUE(fs::exists(startDir / "logs" / "staticFileName.dan"));
}

TEST_F(StaticPage, logMemoIsSavedAndOpenedInCodePage1250) {
    open();
    // The memo holds a non-ASCII letter, so the code-page conversion is checked on both save and
    // open.
    logMemo()->setPlainText("12:00:00  siła\n12:00:01  b");
    const fs::path saved = startDir / "elsewhere" / "zapis.dan";
    fs::create_directories(saved.parent_path());
    prompts.expectSaveFile(saved.string());
    click(main(), "ToolButton68");
    // The non-ASCII letter is written as a single code-page 1250 byte, and every line ends in
    // CRLF, the last one too.
    EXPECT_EQ(fileText(saved), "12:00:00  si\xB3"
                               "a\r\n12:00:01  b\r\n");
    // Saving the memo moves the static folder and file name to the place it was saved, with a
    // trailing slash on the folder.
    EXPECT_EQ(main().options().getStaticDataDir(), saved.parent_path().string() + "/");
    EXPECT_EQ(main().options().getStaticFileName(), "zapis.dan");

    // New asks first, and Yes clears the memo.
    prompts.expectAsk("New ?", "Confirm", Button::Yes);
    click(main(), "ToolButton66");
    EXPECT_TRUE(logMemo()->toPlainText().isEmpty());

    // Opening reads the file back as the same text, with the CRLF ends turned into memo lines.
    prompts.expectOpenFile(saved.string());
    click(main(), "ToolButton63");
    EXPECT_EQ(logMemo()->toPlainText(), "12:00:00  siła\n12:00:01  b");
}

TEST_F(StaticPage, logFolderIsChosenAndListedWithTheDanMask) {
    open();
    const fs::path folder = startDir / "pomiary";
    fs::create_directories(folder);
    writeLines1250(folder / "a.dan", {"x"});
    writeLines1250(folder / "b.txt", {"x"});
    auto* list = in<FileList>(main(), "FileListBox3");
    // A different mask is set first, so the test can see the folder choice reset it to the .dan
    // mask.
    list->setMask("*.txt");
    prompts.expectDirectory(folder.string());
    click(main(), "ToolButton56");
    // Unlike the memo save, the chosen folder is stored without a trailing slash.
    EXPECT_EQ(main().options().getStaticDataDir(), folder.string());
    EXPECT_EQ(list->directory(), folder);
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "a.dan");

    // Selecting a listed file puts its name into Edit9.
    list->setCurrentRow(0);
    EXPECT_EQ(in<QLineEdit>(main(), "Edit9")->text(), "a.dan");
}

TEST_F(StaticPage, panelButtonsFoldAndOpenTheirPanels) {
    open();
    struct Panel {
        const char* panel;
        const char* button;
        int entry;
        int openWidth;
    };
    // Each entry gives a panel, its fold button, its index in staticPanelOpen, and its designed
    // open width.
    const Panel panels[] = {{"Panel23", "SpeedButton6", 0, 220},
                            {"Panel29", "SpeedButton8", 2, 429},
                            {"Panel26", "SpeedButton9", 3, 262}};
    for (const Panel& p : panels) {
        auto* panel = in<QWidget>(main(), p.panel);
        auto* button = in<QToolButton>(main(), p.button);
        click(main(), p.button);
        // The designed width, or more where a caption needs it to be shown whole.
        EXPECT_GE(panel->width(), p.openWidth) << p.panel;
        EXPECT_GE(panel->width(), panel->minimumSizeHint().width()) << p.panel;
        EXPECT_EQ(button->text(), "X");
        EXPECT_EQ(main().options().staticPanelOpen[p.entry], 1);
        click(main(), p.button);
        // Folded, every panel is 22 pixels wide and its button reads ">".
        EXPECT_EQ(panel->width(), 22) << p.panel;
        EXPECT_EQ(button->text(), ">");
        EXPECT_FALSE(button->isChecked());
        EXPECT_EQ(main().options().staticPanelOpen[p.entry], 0);
    }
}

TEST_F(StaticPage, measurementGridTakesLabelInputAndNoteOfTheChannelGrid) {
    open();
    auto* channels = in<StringGrid>(main(), "StringGrid2");
    // Row 2 of the channel grid: column 1 is the input, column 2 the sensor reference, column 3
    // the note.
    channels->setCell(1, 2, "07");
    channels->setCell(2, 2, "force.s001");
    channels->setCell(3, 2, "Siła");
    auto* values = in<StringGrid>(main(), "StringGrid4");
    values->setCell(2, 2, "   1.00");
    // Runs the page's show handler directly. It copies the row label, the input and the note, and
    // leaves column 2, the value, alone.
    main().TabSheet10Show();
    EXPECT_EQ(values->rowCount(), channels->rowCount());
    EXPECT_EQ(values->cell(0, 2), "k2");
    EXPECT_EQ(values->cell(1, 2), "07");
    EXPECT_EQ(values->cell(2, 2), "   1.00") << "the value column stays";
    EXPECT_EQ(values->cell(3, 2), "Siła");
}

TEST_F(StaticPage, staticConnectFillsTheBlockFromTheStaticOptionsAndMapsTheTable) {
    {
        // The options are written before open(), so the window starts with them.
        auto o = savedOptions();
        o->channelRows = 2;
        o->staticFrequency = 100;
        o->staticCounter = 0;
        o->staticBufferSize = 300;
        o->setMeasureFileName("measure");
        writeOptions(*o);
    }
    fs::create_directories(startDir / "sensors");
    // The S_B 50 and S_C -0.5 of this sensor file are expected in the block as calibB[0] and
    // calibC[0].
    writeLines1250(startDir / "sensors" / "force.s001",
                   {"S_A 0", "S_B 50", "S_C -0.5", "_P 2", "UseNo 1", "Note"});
    program("Sondex");
    open();
    // Row 1 gets input 01 and sensor force.s001, the only channel the block then counts.
    in<StringGrid>(main(), "StringGrid2")->setCell(1, 1, "01");
    in<StringGrid>(main(), "StringGrid2")->setCell(2, 1, "force.s001");
    prompts.expectMessage("System not found, default settings: USB 133:6", "VastelMP");
    // Button12 is the static connect; it launches Sondex and shows the default-settings message.
    click(main(), "Button12");

    const SharedSettings& s = main().settings();
    // A buffer size of 300 gives tabSize 300 and a table of 300 records.
    EXPECT_EQ(s.tabSize, 300);
    EXPECT_EQ(s.iloscKanalow, 1);
    EXPECT_EQ(s.iloscPomiarow, -1);
    // deltaT is in days: 100 Hz gives 0.01 s, which is 0.01 / 86400 days.
    EXPECT_DOUBLE_EQ(s.deltaT * 86400, 0.01);
    EXPECT_EQ(s.saveRecords, 0);
    EXPECT_EQ(s.measureOn, 0);
    EXPECT_STREQ(s.fileName, "measure");
    EXPECT_EQ(std::string(s.usbString), main().options().getServiceRecord());
    EXPECT_FLOAT_EQ(s.calibB[0], 50.0f);
    EXPECT_FLOAT_EQ(s.calibC[0], -0.5f);
    ASSERT_NE(main().dataTable(), nullptr);
    EXPECT_EQ(main().dataTable()->recordCount(), 300);
    EXPECT_TRUE(main().staticViewFlag());
    EXPECT_EQ(launcher.starts.size(), 1u);
    EXPECT_FALSE(in<QPushButton>(main(), "Button12")->isEnabled());
    EXPECT_TRUE(in<QPushButton>(main(), "Button13")->isEnabled());

    auto* chart = main().findChild<ChartWidget*>("Chart1");
    EXPECT_TRUE(chart->isSeriesActive(0));
    // The first series is titled "W" followed by the channel's input 01; the second channel has no
    // sensor, so its series stays inactive.
    EXPECT_EQ(chart->seriesTitle(0), "W01");
    EXPECT_FALSE(chart->isSeriesActive(1));
}

} // namespace
