// Measurements from the window beside a running measurement: the values, the memo, the column
// header, the chart, the value displays, the .dan file, and monitoring on the timer.
#include "PresenterWindowFixture.h"

#include "core/NumberFormat.h"
#include "core/TextFile1250.h"
#include "presenter/MonitoringLoop.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

using namespace zr90;
using namespace zr90::test;

namespace {

class Monitoring : public PresenterWindowFixture {
  protected:
    // Channels 1..n on inputs 1..n with their defaults (MEAN over the whole table, 1 decimal),
    // in a table of ten records whose input K holds K, except input 1 holding 0..9.
    void openBesideAMeasurement(int channels) {
        startMeasurement(channels, 10, 3, [](int i, Tabela& r) {
            r.values[0] = static_cast<float>(i);
            for (int k = 1; k < 32; ++k)
                r.values[k] = static_cast<float>(k + 1);
        });
        open();
        form->FormActivate();
        click("Button3");
    }
    // Time passes while the acquisition measures: it goes once round the table, so the same
    // records stand in the same places and are new to the presenter.
    void advance(double seconds) {
        clock += seconds * kSecond;
        if (settings) {
            SharedSettings& s = settings->settings();
            sharedStore(s.progress.recordsPublished,
                        sharedLoad(s.progress.recordsPublished) + s.tabSize);
        }
    }
    std::vector<std::string> fileLines(const std::string& name) {
        FileLines read = readLines1250(file(name));
        EXPECT_TRUE(read.status.ok) << read.status.error;
        return read.lines;
    }
};

TEST_F(Monitoring, aMeasurementComputesTheChannelsAndLogsThemToTheDanFile) {
    openBesideAMeasurement(2);
    selectChannel(2);
    type("LabeledEdit1", "U [V]");
    click("CheckBox4");
    type("LabeledEdit8", "wyniki");
    advance(1);

    click("ToolButton6");

    // Without a monitoring start the stamp is the time of day.
    EXPECT_EQ(memoLines(), std::vector<std::string>{"12:00:01.000 4.5 2.0"});
    EXPECT_EQ(in<QLabel>("Label35")->text(), "Date        time         k1  U [V]");
    EXPECT_EQ(in<QLabel>("Label6")->text(), "2000.00Hz");
    EXPECT_EQ(in<QLabel>("Label7")->text(), "10");
    EXPECT_EQ(readBytes(file("wyniki.dan")),
              Bytes({'o', 'p', 'i', 's', '_', 'p',  'l',  'i', 'k', 'u', ' ', 'k', '1',  ' ', ' ',
                     'U', ' ', '[', 'V', ']', '\r', '\n', '1', '2', ':', '0', '0', ':',  '0', '1',
                     '.', '0', '0', '0', ' ', '4',  '.',  '5', ' ', '2', '.', '0', '\r', '\n'}));
    ASSERT_EQ(chart().pointCount(0), 1);
    EXPECT_DOUBLE_EQ(chart().pointValue(0, 0), 4.5);
    EXPECT_DOUBLE_EQ(chart().pointValue(1, 0), 2.0);
    EXPECT_TRUE(chart().isSeriesActive(1));
    EXPECT_EQ(form->statusText(1), "Ustawiono domyślne parametry");

    // The value displays follow on their timer.
    type("Edit6", "2");
    form->Timer3Timer();
    EXPECT_EQ(in<QLabel>("Label37")->text(), "U [V]");
    EXPECT_EQ(text("Edit15"), "2.0");

    advance(1);
    click("ToolButton6");
    EXPECT_EQ(memoLines().size(), 2u);
    EXPECT_EQ(fileLines("wyniki.dan").back(), "12:00:02.000 4.5 2.0");
    EXPECT_EQ(chart().pointCount(1), 2);
}

TEST_F(Monitoring, monitoringMeasuresOnTheTimerAndLocksWhatAChannelComputes) {
    openBesideAMeasurement(1);
    type("LabeledEdit9", "00:00:01.500");
    click("ToolButton2");

    auto* timer = in<QTimer>("Timer1");
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1500);
    EXPECT_TRUE(in<QToolButton>("ToolButton2")->isChecked());
    EXPECT_FALSE(in<QToolButton>("ToolButton2")->isEnabled());
    for (const char* locked : {"ComboBox1", "Edit3", "UpDown2", "CheckBox1", "Button3", "Label13"})
        EXPECT_FALSE(in<QWidget>(locked)->isEnabled()) << locked;
    for (const char* free :
         {"UpDown1", "UpDown3", "UpDown4", "LabeledEdit1", "CheckBox3", "Button1", "LabeledEdit6"})
        EXPECT_TRUE(in<QWidget>(free)->isEnabled()) << free;

    advance(1.5);
    form->Timer1Timer();
    EXPECT_EQ(memoLines(), std::vector<std::string>{"00:00:01.500 4.5"});

    click("ToolButton4");
    EXPECT_FALSE(timer->isActive());
    EXPECT_FALSE(in<QToolButton>("ToolButton2")->isChecked());
    EXPECT_TRUE(in<QToolButton>("ToolButton2")->isEnabled());
    for (const char* unlocked : {"ComboBox1", "Edit3", "UpDown2", "CheckBox1", "Button3"})
        EXPECT_TRUE(in<QWidget>(unlocked)->isEnabled()) << unlocked;
    form->Timer1Timer(); // a tick queued before the stop measures nothing
    EXPECT_EQ(memoLines().size(), 1u);

    // The same file name again: No continues the series, its memo, chart and elapsed time.
    prompts.expectAsk(kNewSeriesText, "Nowy pomiar?", Button::No);
    click("ToolButton2");
    advance(1.5);
    form->Timer1Timer();
    EXPECT_EQ(memoLines(), (std::vector<std::string>{"00:00:01.500 4.5", "00:00:03.000 4.5"}));
    EXPECT_EQ(chart().pointCount(0), 2);
    click("ToolButton4");

    // Yes starts a new one.
    prompts.expectAsk(kNewSeriesText, "Nowy pomiar?", Button::Yes);
    click("ToolButton2");
    EXPECT_TRUE(memoLines().empty());
    EXPECT_EQ(chart().pointCount(0), 0);
    EXPECT_FALSE(chart().isSeriesActive(0));
    click("ToolButton4");

    // Another file name is a new series without asking.
    type("LabeledEdit8", "drugi");
    click("ToolButton2");
    EXPECT_TRUE(timer->isActive());
}

TEST_F(Monitoring, aPeriodThatCannotBeUsedIsRefusedAndNothingStarts) {
    openBesideAMeasurement(1);
    for (const char* period : {"", "00:00:1.500", "00:60:00.000", "00:00:01,500", "abc"}) {
        SCOPED_TRACE(period);
        type("LabeledEdit9", period);
        prompts.expectMessage("Set measurement period", "ERROR");
        click("ToolButton2");
        EXPECT_FALSE(in<QTimer>("Timer1")->isActive());
        EXPECT_FALSE(in<QToolButton>("ToolButton2")->isChecked());
        EXPECT_TRUE(in<QToolButton>("ToolButton2")->isEnabled());
        EXPECT_TRUE(in<QWidget>("ComboBox1")->isEnabled());
        prompts.expectMessage("Set measurement period", "ERROR");
        click("Button2");
    }

    // A period of zero starts monitoring, but nothing ever fires.
    type("LabeledEdit9", "00:00:00.000");
    click("ToolButton2");
    EXPECT_TRUE(in<QToolButton>("ToolButton2")->isChecked());
    EXPECT_FALSE(in<QTimer>("Timer1")->isActive());
    // "Refresh period" then gives the running monitoring its interval.
    type("LabeledEdit9", "00:00:02.000");
    click("Button2");
    EXPECT_TRUE(in<QTimer>("Timer1")->isActive());
    EXPECT_EQ(in<QTimer>("Timer1")->interval(), 2000);
}

TEST_F(Monitoring, aDanFileThatCannotBeWrittenIsShownInTheStatusBarAndMonitoringGoesOn) {
    openBesideAMeasurement(1);
    click("CheckBox4");
    writeBytes(file("blocker"), {'x'});
    form->options().setSaveDir(file("blocker").string()); // a file, not a directory

    click("ToolButton6"); // any prompt here fails the test
    const QString failure = form->statusText(1);
    EXPECT_TRUE(failure.contains("plik.dan")) << failure.toStdString();
    EXPECT_EQ(memoLines().size(), 1u);

    click("ToolButton2"); // a new series: the memo starts again
    advance(1);
    form->Timer1Timer();
    EXPECT_EQ(form->statusText(1), failure);
    EXPECT_EQ(memoLines().size(), 1u);
    EXPECT_TRUE(in<QTimer>("Timer1")->isActive());

    // Writable again: the text goes, the file starts with its header.
    form->options().setSaveDir("");
    advance(1);
    form->Timer1Timer();
    EXPECT_EQ(form->statusText(1), "");
    EXPECT_EQ(fileLines("plik.dan").size(), 2u);

    // "Save to file every:" that is not a whole number: the pass still completes.
    type("Edit9", "x");
    advance(1);
    form->Timer1Timer();
    EXPECT_EQ(form->statusText(1).toStdString(), invalidIntegerText("x"));
    EXPECT_EQ(memoLines().size(), 3u);
    EXPECT_EQ(fileLines("plik.dan").size(), 2u);
}

TEST_F(Monitoring, reportsModeShowsAReportAndAppendsItsBlockToTheFile) {
    openBesideAMeasurement(3);
    selectChannel(2);
    click("CheckBox1"); // channel 2 off
    selectChannel(3);
    type("LabeledEdit1", "[-]");
    type("LabeledEdit2", "uwaga");
    click("RadioButton2");
    click("CheckBox4");
    advance(2);

    click("ToolButton6");
    const std::vector<std::string> report = {"REPORT 12:00:02.000", "k1 ŚREDNIA  4.5    ",
                                             "k3 ŚREDNIA  3.0  [-]  uwaga"};
    EXPECT_EQ(memoLines(), report);
    EXPECT_EQ(in<QLabel>("Label35")->text(), " ");
    std::vector<std::string> expected = {"opis_pliku k1  [-]"};
    expected.insert(expected.end(), report.begin(), report.end());
    expected.push_back("");
    EXPECT_EQ(fileLines("plik.dan"), expected);

    // The next report replaces the memo and adds a block to the file.
    click("ToolButton6");
    EXPECT_EQ(memoLines().size(), 3u);
    EXPECT_EQ(fileLines("plik.dan").size(), 9u);
}

TEST_F(Monitoring, lineLimitDropsTheOldestLinesOfTheMemo) {
    openBesideAMeasurement(1);
    type("LabeledEdit4", "3");
    for (int i = 1; i <= 4; ++i) {
        advance(1);
        click("ToolButton6");
    }
    EXPECT_EQ(memoLines(), (std::vector<std::string>{"12:00:03.000 4.5", "12:00:04.000 4.5"}));
}

TEST_F(Monitoring, barChartHasABarPerActiveChannelAndLeavesTheLinesAlone) {
    openBesideAMeasurement(3);
    click("ToolButton6");
    ASSERT_EQ(chart().pointCount(2), 1);
    EXPECT_FALSE(chart().isBarActive());

    form->options().chartType = 1;
    click("ToolButton6");
    EXPECT_TRUE(chart().isBarActive());
    EXPECT_EQ(chart().barPointCount(), 3);
    EXPECT_DOUBLE_EQ(chart().barMaximum(), 4.5);
    EXPECT_EQ(chart().pointCount(2), 1);
}

TEST_F(Monitoring, partOfTheChartShowsTheNewestPointsAndTheWholeChartComesBack) {
    openBesideAMeasurement(1);
    type("LabeledEdit10", "100");
    for (int i = 0; i < 5; ++i)
        click("ToolButton6");
    EXPECT_FALSE(chart().isZoomed());

    click("ToolButton17");
    click("ToolButton6"); // the axis now starts 100 % left of the plot: the newest half shows
    EXPECT_TRUE(in<QToolButton>("ToolButton17")->isChecked());
    EXPECT_TRUE(chart().isZoomed());
    EXPECT_EQ(chart().bottomAxisRange(), (ChartRange{2.5, 5.0}));

    click("ToolButton17");
    click("ToolButton6");
    EXPECT_FALSE(in<QToolButton>("ToolButton17")->isChecked());
    EXPECT_FALSE(chart().isZoomed());
}

TEST_F(Monitoring, valueDisplaysShowTheirSelectedChannelOrNothing) {
    openReadOnly();
    form->options().setChannelLabel(1, "P [kW]");
    form->options().decimalPlaces[0] = 2;
    type("Edit6", "1");
    type("Edit7", "0");
    type("Edit8", "80"); // no such channel
    type("Edit12", "abc");
    form->Timer3Timer();
    EXPECT_EQ(in<QLabel>("Label37")->text(), "P [kW]");
    EXPECT_EQ(text("Edit15"), "0.00");
    EXPECT_EQ(in<QLabel>("Label38")->text(), "");
    EXPECT_EQ(text("Edit16"), "0");
    EXPECT_EQ(text("Edit17"), "");
    EXPECT_EQ(text("Edit18"), "");

    // A click on a spin stores the selector of its display.
    step("UpDown7", +1);
    EXPECT_EQ(form->options().displayChannel[0], 2);
    step("UpDown23", +1);
    EXPECT_EQ(form->options().displayChannel2[0], 1);
}

} // namespace

TEST_F(Monitoring, scalingFollowsThePointsAndFixedLimitsRefuseWhatIsNotANumber) {
    openBesideAMeasurement(2);
    click("ToolButton6"); // channel 1 at 4.5, channel 2 at 2.0
    click("ToolButton22"); // "Skalowanie"
    const ChartRange scaled = chart().leftAxisRange();
    EXPECT_LE(scaled.lower, 2.0);
    EXPECT_GE(scaled.upper, 4.5);
    EXPECT_LT(scaled.upper - scaled.lower, 200.0) << "no longer the designed -100..100";

    type("Edit10", "-5");
    type("Edit11", "12.5");
    form->Setlimitofdiagram1Click();
    EXPECT_DOUBLE_EQ(chart().leftAxisRange().lower, -5.0);
    EXPECT_DOUBLE_EQ(chart().leftAxisRange().upper, 12.5);
    EXPECT_EQ(form->options().getLowerLimitText(), "-5") << "the limits are kept in the record";

    type("Edit11", "abc");
    prompts.expectMessage("'abc' is not a valid floating point value", "TarsilVizor");
    form->Setlimitofdiagram1Click();
    EXPECT_DOUBLE_EQ(chart().leftAxisRange().upper, 12.5) << "nothing changed";
}
