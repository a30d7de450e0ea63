// VastelMP's measurement commands in its real window (offscreen) with real Sondex processes
// against the device simulator over loopback: what the operator does, checked in the files and
// the shared blocks afterwards.
#include "VastelProcessFixture.h"

#include "core/FixedText.h"
#include "core/MojPliNaglowkowyPomiarow.h"
#include "core/TextFile1250.h"
#include "gui/ChartWidget.h"
#include "main/ui/FileList.h"
#include "support/RecordFile.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>

#include <cmath>
#include <csignal>

using namespace zr90;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// The calibrated value of a raw sample for a sensor without a quadratic term.
float calibrated(double raw, double b, double c) {
    return static_cast<float>(b * (raw / 32767.0) + c);
}

class VastelMeasurement : public test::VastelProcessFixture {
  protected:
    // Every record in order: the index signal on channel 1 through the force sensor (50 N per
    // unit) and the constant through the accelerometer's X output (20 per unit, -10).
    void expectRecordsOfTheSimulatedDevice(const std::vector<Tabela>& rec, double deltaT,
                                           std::uint64_t firstSample, int dropped = -1) {
        std::uint64_t sample = firstSample;
        for (std::size_t i = 0; i < rec.size(); ++i, ++sample) {
            if (static_cast<int>(sample) == dropped)
                ++sample;
            ASSERT_NEAR(rec[i].values[0], calibrated(static_cast<double>(sample % 65536), 50, 0),
                        1e-3)
                << i;
            ASSERT_NEAR(rec[i].values[1], 20.0f, 1e-3) << i;
            ASSERT_EQ(rec[i].time, static_cast<double>(i + 1 + firstSample) * deltaT) << i;
        }
    }
};

TEST_F(VastelMeasurement, connectStartStopDisconnectRecordsWhatTheDeviceSent) {
    simulate({"--drop-frame", "5"});
    open();
    click("Button5"); // Connected
    EXPECT_FALSE(main().findChild<QAbstractButton*>("Button5")->isEnabled());
    EXPECT_TRUE(main().findChild<QAbstractButton*>("BitBtn1")->isEnabled());

    click("BitBtn1"); // START
    EXPECT_EQ(caption("BitBtn1"), "STOP");
    EXPECT_FALSE(main().findChild<QAbstractButton*>("Button3")->isEnabled());
    ASSERT_NE(main().dataTable(), nullptr);
    const SharedSettings& s = main().settings();
    EXPECT_EQ(s.iloscKanalow, 4);
    EXPECT_EQ(s.tabSize, 1000);
    EXPECT_EQ(s.iloscPomiarow, -1);
    EXPECT_EQ(fixedText(s.fileName), "measure.buf");
    // The sensors' calibration reached the acquisition: channel 1 the force sensor.
    EXPECT_EQ(s.calibB[0], 50.0f);
    EXPECT_EQ(s.calibC[1], -10.0f);

    // A second of samples at 100 Hz, well inside the first half of the table.
    ASSERT_TRUE(spin([&] { return sharedLoad(s.writeIndex) >= 120; }));
    click("BitBtn1"); // STOP
    EXPECT_EQ(caption("BitBtn1"), "START");
    EXPECT_EQ(main().dataTable(), nullptr);
    const int written = sharedLoad(s.writeIndex);
    ASSERT_TRUE(spin([&] { return measurementEnded(); }));
    const fs::path buf = startDir / "measure.buf";
    // The error count the acquisition reported at its end is in the header now.
    ASSERT_TRUE(spin([&] {
        MojPliNaglowkowyPomiarow h;
        return h.readHeader(buf).ok() && h.measure_errors == 1;
    }));

    MojPliNaglowkowyPomiarow header;
    ASSERT_TRUE(header.readHeader(buf).ok());
    EXPECT_EQ(header.typeText(), "P8");
    EXPECT_EQ(header.iloscKanalow, 4);
    EXPECT_EQ(header.czestoscPomiarow, 100);
    EXPECT_EQ(header.tabSize, 1000);
    EXPECT_EQ(header.USB_errors, 0);
    EXPECT_EQ(header.calibB[0], 50.0f);
    EXPECT_EQ(header.channelDecimals[0], 2);
    const std::string systems = cp1250ToUtf8(header.systems());
    EXPECT_NE(systems.find("\r\nZdemo\r\nSensors:\r\n"), std::string::npos) << systems;
    EXPECT_NE(systems.find(" k1 01  silomierz.s001 \tSiła na czujniku \t2024-03-12\r\n"),
              std::string::npos)
        << systems;

    // Every sample the device sent, once and in order.
    const auto rec = test::recordsOf(buf);
    ASSERT_GE(rec.size(), static_cast<std::size_t>(written));
    expectRecordsOfTheSimulatedDevice(rec, header.deltaT, 0, 5);

    click("Button3"); // Disconnected
    EXPECT_TRUE(main().findChild<QAbstractButton*>("Button5")->isEnabled());
    EXPECT_EQ(sharedLoad(s.quitRequest), 1);
}

// The acquisition dies mid-measurement: the window says so once, with the system and how it
// ended, and goes back to where Connect is offered; START then is refused and the recording
// keeps what it has.
TEST_F(VastelMeasurement, anAcquisitionThatDiesIsToldAndTheWindowCanConnectAgain) {
    simulate();
    open();
    click("Button5");
    click("BitBtn1");
    const SharedSettings& s = main().settings();
    ASSERT_TRUE(spin([&] { return sharedLoad(s.writeIndex) >= 20; }));
    const auto pid = main().acquisitionProcess();
    ASSERT_TRUE(pid);
    prompts.expectMessage("Acquisition of system \"Zdemo\" ended (killed by signal 9 (SIGKILL)). "
                          "Press \"Connected\" to start it again.",
                          "Acquisition ended");
    ::kill(*pid, SIGKILL);
    ASSERT_TRUE(spin([&] { return caption("BitBtn1") == "START"; }));
    EXPECT_TRUE(main().findChild<QAbstractButton*>("Button5")->isEnabled());
    EXPECT_FALSE(main().findChild<QAbstractButton*>("BitBtn1")->isEnabled());
    EXPECT_EQ(sharedLoad(s.measureOn), 0);

    const fs::path buf = startDir / "measure.buf";
    const auto size = fs::file_size(buf);
    prompts.expectMessage(std::string(kNoAcquisitionText), "VastelMP");
    click("Button2"); // the service START has no Connect state of its own
    EXPECT_EQ(fs::file_size(buf), size);
}

// The start-up sequence's light exit leaves the measurement running; the next VastelMP takes it
// over: STOP ends it (the recording gets its error counts) and "Disconnected" ends the
// acquisition it did not start.
TEST_F(VastelMeasurement, aRestartedMainProgramTakesOverTheRunningMeasurement) {
    simulate();
    open();
    click("Button5");
    click("BitBtn1");
    const auto pid = main().acquisitionProcess();
    ASSERT_TRUE(pid);
    ASSERT_TRUE(spin([&] { return sharedLoad(main().settings().writeIndex) >= 50; }));
    main().Exit1Click(); // the light exit
    closeWindows();

    open(); // no "Aplikacja zostala już raz uruchomiona"
    const SharedSettings& s = main().settings();
    EXPECT_EQ(sharedLoad(s.measureOn), 1);
    EXPECT_EQ(caption("BitBtn1"), "STOP");
    ASSERT_NE(main().dataTable(), nullptr) << "the live chart has the table";
    const int before = sharedLoad(s.writeIndex);
    ASSERT_TRUE(spin([&] { return sharedLoad(s.writeIndex) != before; })) << "still measuring";

    click("BitBtn1"); // STOP
    ASSERT_TRUE(spin([&] { return measurementEnded(); }));
    EXPECT_GT(test::recordsOf(startDir / "measure.buf").size(), 50u);
    click("Button3"); // Disconnected: quitRequest ends the acquisition of the first VastelMP
    EXPECT_EQ(sharedLoad(s.quitRequest), 1);
    ASSERT_TRUE(spin([&] { return launcher.ended(*pid).has_value(); }));
}

TEST_F(VastelMeasurement, recordsOffKeepsTheHeaderAloneUntilSwitchedOn) {
    simulate();
    open();
    click("Button5");
    click("BitBtn2"); // Records off
    click("BitBtn1");
    const SharedSettings& s = main().settings();
    EXPECT_EQ(s.saveRecords, 0);
    const fs::path buf = startDir / "measure.buf";
    ASSERT_TRUE(spin([&] { return sharedLoad(s.writeIndex) >= 50; }));
    click("BitBtn2"); // on again
    EXPECT_EQ(s.saveRecords, 1);
    const int from = sharedLoad(s.writeIndex);
    ASSERT_TRUE(spin([&] { return sharedLoad(s.writeIndex) >= from + 50; }));
    click("BitBtn1");
    ASSERT_TRUE(spin([&] { return measurementEnded(); }));

    const auto rec = test::recordsOf(buf);
    ASSERT_FALSE(rec.empty());
    // The first record is one from after the switch, and from there on nothing is missing.
    const auto first = static_cast<std::uint64_t>(std::llround(rec.front().time / s.deltaT)) - 1;
    EXPECT_GE(first, 50u);
    expectRecordsOfTheSimulatedDevice(rec, s.deltaT, first);
    click("Button3");
}

TEST_F(VastelMeasurement, aServiceRecordingIsMergedIntoTheBufFileWithItsLastRecords) {
    simulate();
    open();
    chooseDemoSystem();
    click("Button5");
    click("Button2"); // service START
    EXPECT_EQ(caption("Button2"), "STOP");
    const SharedSettings& s = main().settings();
    EXPECT_EQ(fixedText(s.fileName), "measure._");
    EXPECT_EQ(s.newFileRequest, 0);
    ASSERT_TRUE(spin([&] { return sharedLoad(s.writeIndex) >= 100; }));
    click("Button2"); // service STOP
    EXPECT_EQ(caption("Button2"), "START");
    const int written = sharedLoad(s.writeIndex);

    // The acquisition writes its last records when the measurement ends; the merge
    // waits for them.
    const fs::path buf = startDir / "measure.buf";
    ASSERT_TRUE(spin([&] { return !fs::exists(startDir / "measure._"); }));
    EXPECT_TRUE(measurementEnded());
    MojPliNaglowkowyPomiarow header;
    ASSERT_TRUE(header.readHeader(buf).ok());
    const auto rec = test::recordsOf(buf);
    ASSERT_GE(rec.size(), static_cast<std::size_t>(written));
    expectRecordsOfTheSimulatedDevice(rec, header.deltaT, 0);
    click("Button3");
}

TEST_F(VastelMeasurement, theAutomaticSequenceLeavesTheAcquisitionRecording) {
    simulate();
    fs::copy_file("/bin/true", programDir / "TarsilVizor");
    changeOptions([](MojOptions& o) {
        o.showStartUpWindow = 1;
        o.startPresenter[0] = 1;
    });
    // An old file of the same name is set aside under its time, without a question.
    test::writeBytes(startDir / "measure.buf", test::Bytes(20000, 'x'));

    open().start();
    TStartUp7& startUp = startUpWindow();
    startUp.Timer1Timer();
    startUp.findChild<QAbstractButton*>("Button2")->click();
    for (int i = 0; i < 4 && quits == 0; ++i)
        startUp.Timer1Timer();
    ASSERT_EQ(quits, 1) << "the light exit";
    const SharedSettings& s = main().settings();
    EXPECT_EQ(sharedLoad(s.measureOn), 1);
    EXPECT_EQ(sharedLoad(s.quitRequest), 0);

    // The acquisition goes on without the window: the table keeps moving.
    const int before = sharedLoad(s.writeIndex);
    ASSERT_TRUE(spin([&] { return sharedLoad(s.writeIndex) >= before + 100; }));
    sharedStore(main().settings().measureOn, std::uint8_t{0});
    ASSERT_TRUE(spin([&] { return measurementEnded(); }));
    MojPliNaglowkowyPomiarow header;
    ASSERT_TRUE(header.readHeader(startDir / "measure.buf").ok());
    const auto rec = test::recordsOf(startDir / "measure.buf");
    ASSERT_GE(rec.size(), static_cast<std::size_t>(before + 100)) << "the sequence records";
    expectRecordsOfTheSimulatedDevice(rec, header.deltaT, 0);
    std::vector<fs::path> setAside;
    for (const auto& entry : fs::directory_iterator(startDir))
        if (entry.path().filename().string().starts_with("measure_"))
            setAside.push_back(entry.path());
    ASSERT_EQ(setAside.size(), 1u);
    EXPECT_EQ(test::readBytes(setAside[0]), test::Bytes(20000, 'x'));
}

} // namespace

namespace {

std::vector<double> seriesPoints(const ChartWidget& chart, int series) {
    std::vector<double> v;
    for (int i = 0; i < chart.pointCount(series); ++i)
        v.push_back(chart.pointValue(series, i));
    return v;
}

TEST_F(VastelMeasurement, aRecordingIsShownWhileItRunsAndBrowsedDrawnMeasuredAndExportedAfter) {
    simulate();
    // A table of a minute, so that the recording has its first 3000 records after 30 s.
    changeOptions([](MojOptions& o) { o.dynamicBufferSize = 6000; });
    open();
    click("Button5");
    click("BitBtn1");
    const SharedSettings& s = main().settings();
    // The acquisition records every device read at once; 3000 records take 30 s.
    ASSERT_TRUE(spin(
        [&] {
            std::error_code ec;
            return fs::file_size(startDir / "measure.buf", ec) >= 13800 + 3000 * 144 && !ec;
        },
        60s));
    main().findChild<QLineEdit*>("Edit2")->setText("measure.buf");
    click("ToolButton31");
    auto* chart = main().findChild<ChartWidget*>("Chart1");
    ASSERT_NE(chart, nullptr);
    EXPECT_GT(chart->pointCount(0), 0) << "the window at the file pointer";
    EXPECT_TRUE(main().findChild<QSlider*>("TrackBar1")->isEnabled());
    EXPECT_FALSE(main().findChild<QAbstractButton*>("ToolButton20")->isChecked());
    click("BitBtn1");
    ASSERT_TRUE(spin([&] { return measurementEnded(); }));
    click("Button3");

    // The finished recording in the browser: described, drawn at two file-pointer positions
    // with and without the filters, measured, and exported record by record.
    const fs::path buf = startDir / "measure.buf";
    const auto rec = test::recordsOf(buf);
    ASSERT_GE(rec.size(), 3000u);
    auto* list = main().findChild<FileList*>("FileListBox2");
    list->refresh();
    const auto found = list->findItems("measure.buf", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    list->setCurrentItem(found.front());
    main().FileListBox2Click();
    main().FileListBox2DblClick();
    auto* pointer = main().findChild<QSlider*>("TrackBar1");
    pointer->setValue(0);
    const std::vector<double> start = seriesPoints(*chart, 0);
    pointer->setValue(pointer->maximum());
    const std::vector<double> end = seriesPoints(*chart, 0);
    ASSERT_FALSE(start.empty());
    ASSERT_FALSE(end.empty());
    // Channel 1 counts samples through 50 N per unit: the end of the file has the larger values.
    EXPECT_LT(start.front(), end.front());
    EXPECT_NEAR(end.back(), rec.back().values[0], 1e-3) << "the window ends at the last record";
    main().findChild<QCheckBox*>("CheckBox11")->setChecked(true); // on-line filter, slot 1
    main().GroupBox2Click();
    const std::vector<double> filtered = seriesPoints(*chart, 0);
    ASSERT_FALSE(filtered.empty());
    EXPECT_LT(filtered.size(), end.size()) << "the warm-up is not drawn";

    click("ToolButton16"); // statistics
    auto* stats = main().findChild<QListWidget*>("ListBox1");
    ASSERT_GT(stats->count(), 0);
    EXPECT_EQ(stats->item(0)->text(), "FileName measure.buf");
    click("Button11"); // Frequency 1
    EXPECT_TRUE(main().findChild<QLabel*>("Label20")->text().endsWith("Hz"));

    const fs::path text = startDir / "measure.txt";
    prompts.expectSaveFile(text.string());
    main().findChild<QAction*>("SaveAsText")->trigger();
    const test::Bytes written = test::readBytes(text);
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'),
              static_cast<std::ptrdiff_t>(rec.size()));
}

} // namespace
