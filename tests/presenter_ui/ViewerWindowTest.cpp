// The viewer of logged files in the window: the file browser, loading into chart and memo (also
// a large file, behind a progress box), the bar view with its track bar, "Open", the chart tools
// that take numbers from edits, chart as text and printing.
#include "PresenterWindowFixture.h"

#include "core/NumberFormat.h"
#include "gui/ButtonAccessibility.h"
#include "presenter/ChartScaling.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

#include <fstream>

using namespace zr90;
using namespace zr90::test;

namespace {

// Viewer tests share helpers on top of the window fixture: writing a file, finding it in the
// refreshed browser list, double-clicking it, counting the line series that are shown, and reading
// a file back as lines.
class Viewer : public PresenterWindowFixture {
  protected:
    void write(const std::filesystem::path& path, std::string_view text) {
        writeBytes(path, Bytes(text.begin(), text.end()));
    }

    // Update1 is clicked first so that files written after the window opened are listed. An absent
    // name returns null rather than failing, and the caller decides what that means.
    QListWidgetItem* listed(const QString& name) {
        click("Update1");
        const auto found = in<QListWidget>("FileListBox1")->findItems(name, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.front();
    }

    // A double click on a file of the browser's directory.
    void doubleClick(const QString& name) {
        QListWidgetItem* item = listed(name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        auto* list = in<QListWidget>("FileListBox1");
        list->setCurrentItem(item);
        // The selection is set before the signal is emitted, so the handler sees the same state a
        // real double click leaves; the handler runs synchronously within the emit.
        emit list->itemDoubleClicked(item);
    }

    // Only the line series are counted, so a chart drawn as bars alone reports 0 here.
    int shownSeries() {
        int n = 0;
        for (int s = 0; s < kChartLineSeries; ++s)
            n += chart().isSeriesActive(s);
        return n;
    }

    // The file is read in text mode and a trailing '\r' is dropped, so a file with CRLF and one
    // with LF give the same lines.
    std::vector<std::string> fileLines(const std::filesystem::path& path) {
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }
};

// Covers three layouts. The .dan file has a header whose first word is not a series, so the first
// title is "U". The dated file has no header, and its titles start at "k1". In the plain number
// file the first column is not drawn: 4 columns give 3 series, and the last row "19 1 2 10" ends
// series 0 at 1.0.
TEST_F(Viewer, doubleClickDrawsEachKindOfLoggedFileAndFillsTheMemo) {
    struct Case {
        const char* name;
        const char* text;
        int series;
        const char* firstTitle;
        double lastOfFirstSeries;
    } cases[] = {
        {"wyniki.dan", "opis_pliku U k2 \r\n00:00:01.000 229.8 4.71\r\n00:00:02.000 230.1 4.69\r\n",
         2, "U", 230.1},
        {"daty.txt", "2013-05-06 12:00:00.000 1.5 2.5\r\n2013-05-06 12:00:01.000 1.75 2\r\n", 2,
         "k1", 1.75},
        {"liczby.txt", "17 0.5 0.25 8\r\n18 0.75 1 9\r\n19 1 2 10\r\n", 3, "k1", 1.0},
    };
    openReadOnly();
    for (const Case& c : cases) {
        write(file(c.name), c.text);
        doubleClick(c.name);
        EXPECT_TRUE(form->chartHoldsFile());
        EXPECT_EQ(shownSeries(), c.series) << c.name;
        EXPECT_EQ(chart().seriesTitle(0), c.firstTitle) << c.name;
        const int points = chart().pointCount(0);
        ASSERT_GT(points, 0) << c.name;
        EXPECT_NEAR(chart().pointValue(0, points - 1), c.lastOfFirstSeries, 1e-5) << c.name;
        EXPECT_EQ(text("Edit1"), c.name);

        std::vector<std::string> expectedMemo;
        std::string all(c.text);
        // Each CRLF-terminated piece of the file becomes one expected memo line, header included,
        // without its line ending.
        for (std::size_t at; (at = all.find("\r\n")) != std::string::npos;) {
            expectedMemo.push_back(all.substr(0, at));
            all.erase(0, at + 2);
        }
        EXPECT_EQ(memoLines(), expectedMemo) << c.name;
    }
}

// The axes get 2 % of the data span as margin on each side: (230.1 - 4.69) * 0.02 = 4.5082, giving
// about 0.1818 to 234.6082. The right axis copies the left one.
TEST_F(Viewer, doubleClickScalesTheAxesToTheLoadedPoints) {
    openReadOnly();
    write(file("wyniki.dan"), "opis U I\r\n00:00:01.000 229.8 4.71\r\n00:00:02.000 230.1 4.69\r\n");
    doubleClick("wyniki.dan");
    const double margin = (230.1 - 4.69) * 0.02;
    EXPECT_NEAR(chart().leftAxisRange().lower, 4.69 - margin, 1e-4);
    EXPECT_NEAR(chart().leftAxisRange().upper, 230.1 + margin, 1e-4);
    EXPECT_EQ(chart().rightAxisRange(), chart().leftAxisRange());
    EXPECT_TRUE(in<QToolButton>("ToolButton22")->isChecked());
}

// The file is loaded once so the chart holds something, then removed and the handler is called
// directly. The error text is built from ENOENT with "TarsilVizor" as the caption, and the chart
// and memo must end up empty, not keep the earlier file.
TEST_F(Viewer, aFileThatCannotBeReadLeavesTheChartClearedAndSaysSo) {
    openReadOnly();
    write(file("a.dan"), "opis U\r\n00:00:01.000 1\r\n");
    doubleClick("a.dan");
    ASSERT_EQ(shownSeries(), 1);
    std::filesystem::remove(file("a.dan"));
    prompts.expectMessage(cannotOpenFileText(file("a.dan"), ENOENT), "TarsilVizor");
    form->FileListBox1DblClick();
    EXPECT_EQ(shownSeries(), 0);
    EXPECT_EQ(chart().pointCount(0), 0);
    EXPECT_TRUE(memoLines().empty());
}

// Ten data lines carry A = i and B = 100 + i. The track bar runs 1..10, one position per data
// line, and Edit49 shows that line's time with a leading space. The bar chart has one point per
// column, so position 10 gives 10 and 110.
TEST_F(Viewer, barViewWalksThroughTheLinesWithTheTrackBar) {
    openReadOnly();
    std::string lines = "opis A B\r\n";
    for (int i = 1; i <= 10; ++i)
        lines += "00:00:" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".000 " +
                 std::to_string(i) + " " + std::to_string(100 + i) + "\r\n";
    write(file("slupki.dan"), lines);
    click("RadioButton4");
    EXPECT_TRUE(in<QWidget>("Panel10")->isVisibleTo(form.get()));
    EXPECT_EQ(form->options().chartType, 1);

    doubleClick("slupki.dan");
    auto* track = in<QSlider>("TrackBar1");
    EXPECT_EQ(track->minimum(), 1);
    EXPECT_EQ(track->maximum(), 10);
    EXPECT_EQ(track->value(), 1);
    EXPECT_EQ(text("Edit49"), " 00:00:01.000");
    EXPECT_EQ(shownSeries(), 0) << "the columns show as bars only";
    ASSERT_TRUE(chart().isBarActive());
    ASSERT_EQ(chart().barPointCount(), 2);
    EXPECT_DOUBLE_EQ(chart().barValue(1), 101.0);

    track->setValue(10);
    EXPECT_EQ(text("Edit49"), " 00:00:10.000");
    EXPECT_DOUBLE_EQ(chart().barValue(0), 10.0);
    EXPECT_DOUBLE_EQ(chart().barValue(1), 110.0);

    // RadioButton3 restores chartType 0 and hides the track bar panel again.
    click("RadioButton3");
    EXPECT_FALSE(in<QWidget>("Panel10")->isVisibleTo(form.get()));
    EXPECT_EQ(form->options().chartType, 0);
}

// Only index 1 is set in channelOnChart, so series 1 is shown and series 0 stays hidden. The file
// named in Edit1 is read, and the memo text "kept" must survive unchanged.
TEST_F(Viewer, openAccordingToTheSetsShowsOnlyTheChannelsAddedToTheChart) {
    openReadOnly();
    form->options().channelOnChart[1] = 1;
    write(file("w.dan"), "opis A B C\r\n00:00:01.000 1 2 3\r\n");
    in<QLineEdit>("Edit1")->setText("w.dan");
    in<QPlainTextEdit>("Memo1")->setPlainText("kept");
    click("Openaccordingwithsets1");
    EXPECT_FALSE(chart().isSeriesActive(0));
    EXPECT_TRUE(chart().isSeriesActive(1));
    EXPECT_EQ(chart().pointCount(0), 1) << "hidden series get their points too";
    EXPECT_EQ(memoLines(), std::vector<std::string>{"kept"});
    EXPECT_TRUE(form->chartHoldsFile());
}

// The default mask lists .dan and .txt but not .xls, and each menu item then switches the mask.
TEST_F(Viewer, browserFollowsMasksDirectoriesAndOpen) {
    std::filesystem::create_directory(file("logi"));
    write(file("a.dan"), "x\n");
    write(file("b.txt"), "x\n");
    write(file("c.xls"), "x\n");
    write(file("logi") / "d.dan", "opis U\r\n00:00:01.000 5\r\n");
    openReadOnly();
    auto names = [this] {
        QStringList list;
        auto* files = in<QListWidget>("FileListBox1");
        for (int i = 0; i < files->count(); ++i)
            list << files->item(i)->text();
        return list;
    };
    click("Update1");
    EXPECT_EQ(names(), (QStringList{"a.dan", "b.txt"}));
    click("Pokaplikidanychdan1");
    EXPECT_EQ(names(), QStringList{"a.dan"});
    click("Pokaplikitxtxls1");
    EXPECT_EQ(names(), (QStringList{"b.txt", "c.xls"}));
    click("Pokawszystkiepliki1");
    EXPECT_EQ(names(), (QStringList{"a.dan", "b.txt", "c.xls"}));

    // The directory list leads into a subdirectory, which the record keeps.
    auto* dirs = in<QListWidget>("DirectoryListBox1");
    const auto sub = dirs->findItems("logi", Qt::MatchEndsWith);
    ASSERT_EQ(sub.size(), 1);
    // Activating a directory entry moves the browser there and stores the path in the options,
    // where getBrowseDir returns it.
    emit dirs->itemActivated(sub.front());
    EXPECT_EQ(form->browseDirectory(), file("logi"));
    EXPECT_EQ(form->options().getBrowseDir(), file("logi").string());
    EXPECT_EQ(names(), QStringList{"d.dan"});

    // "Open" from the start directory: the file's directory becomes the browser's and the save
    // directory; Edit1 keeps the bare name.
    const auto startItem =
        dirs->findItems(QString::fromStdString(dir_.filename().string()), Qt::MatchEndsWith);
    ASSERT_EQ(startItem.size(), 1);
    emit dirs->itemActivated(startItem.front());
    EXPECT_EQ(form->browseDirectory(), dir_);
    // The scripted open dialog answers with the path in logi. That directory becomes both the
    // browse directory and the save directory, while Edit1 gets only the file name.
    prompts.expectOpenFile((file("logi") / "d.dan").string());
    click("Open1");
    EXPECT_EQ(text("Edit1"), "d.dan");
    EXPECT_EQ(form->browseDirectory(), file("logi"));
    EXPECT_EQ(form->options().getSaveDir(), file("logi").string());
    EXPECT_EQ(memoLines(), (std::vector<std::string>{"opis U", "00:00:01.000 5"}));
    EXPECT_EQ(chart().seriesTitle(0), "U");

    // The places box offers the root of the file system.
    auto* places = in<QComboBox>("DriveComboBox1");
    // The places box must hold an entry whose item data is "/".
    EXPECT_GE(places->findData("/"), 0);
}

// Channels 1 and 2 sit at indexes 0 and 1. ToolButton8 writes the chart as text: a header with
// default titles and values with four decimals. Saveas1 writes the memo lines unchanged, and
// saving into kopie makes that the save directory.
TEST_F(Viewer, saveAsWritesTheMemoAndChartAsTextWritesTheShownPoints) {
    openReadOnly();
    MojPresenterOptions& o = form->options();
    for (int ch : {1, 2}) {
        o.channelActive[ch - 1] = 1;
        o.channelOnChart[ch - 1] = 1;
    }
    write(file("d.txt"), "2013-05-06 12:00:00.000 1.5 2.5\r\n2013-05-06 12:00:01.000 1.75 2\r\n");
    doubleClick("d.txt");

    prompts.expectSaveFile(file("wykres.txt").string());
    click("ToolButton8");
    EXPECT_EQ(
        fileLines(file("wykres.txt")),
        (std::vector<std::string>{"opis_pliku k1  k2 ", "2013-05-06 12:00:00.000 1.5000 2.5000",
                                  "2013-05-06 12:00:01.000 1.7500 2.0000"}));

    std::filesystem::create_directory(file("kopie"));
    prompts.expectSaveFile((file("kopie") / "memo.txt").string());
    click("Saveas1");
    EXPECT_EQ(fileLines(file("kopie") / "memo.txt"),
              (std::vector<std::string>{"2013-05-06 12:00:00.000 1.5 2.5",
                                        "2013-05-06 12:00:01.000 1.75 2"}));
    EXPECT_EQ(o.getSaveDir(), file("kopie").string());
}

TEST_F(Viewer, printingTheChartToAPdfFileWritesAPdf) {
    const auto pdf = file("wykres.pdf");
    // The printer chooser is replaced before open(), because makeForm hands it to the window only
    // when the window is built. Returning true with PDF output makes printing write to a file.
    choosePrinter = [pdf](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
        return true;
    };
    openReadOnly();
    write(file("w.dan"), "opis U\r\n00:00:01.000 1\r\n00:00:02.000 3\r\n");
    doubleClick("w.dan");
    click("Printchart1");
    const Bytes bytes = readBytes(pdf);
    // Only the four "%PDF" header bytes are checked, not the rest of the document.
    ASSERT_GT(bytes.size(), 4u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "%PDF");
}

// Texts that are not numbers change nothing and are answered with the conversion error; a chart
// without points keeps its limits when scaled.
TEST_F(Viewer, limitsAndWidthsThatAreNotNumbersChangeNothing) {
    openReadOnly();
    const ChartRange before = chart().leftAxisRange();
    struct Case {
        const char* lower;
        const char* upper;
        std::string message;
    } cases[] = {
        {"abc", "100", invalidFloatText("abc")},
        {"-10", "1,5", invalidFloatText("1,5")},
        {"10", "5", kLimitOrderText},
    };
    // Each case scripts its message and then checks that the left axis range is unchanged. "1,5"
    // is rejected, so a comma is not taken as a decimal separator, and a lower limit above the
    // upper one gives kLimitOrderText.
    for (const Case& c : cases) {
        type("Edit10", c.lower);
        type("Edit11", c.upper);
        prompts.expectMessage(c.message, "TarsilVizor");
        click("Setlimitofdiagram1");
        EXPECT_EQ(chart().leftAxisRange(), before) << c.lower << " " << c.upper;
    }
    type("Edit10", "-5");
    type("Edit11", "25");
    click("Setlimitofdiagram1");
    EXPECT_EQ(chart().leftAxisRange(), (ChartRange{-5, 25}));

    // A chart with no points has nothing to scale to, so the limits of -5 and 25 stay.
    click("Scalingofdiagram1");
    EXPECT_EQ(chart().leftAxisRange(), (ChartRange{-5, 25})) << "no point to scale to";

    // A width of 3 reaches series 63 as well as series 0. A text that is not a number is answered
    // with the integer error and leaves the width at 3.
    type("Edit21", "3");
    form->UpDown14Click();
    EXPECT_EQ(chart().seriesLineWidth(63), 3);
    type("Edit21", "gruba");
    prompts.expectMessage(invalidIntegerText("gruba"), "TarsilVizor");
    form->UpDown14Click();
    EXPECT_EQ(chart().seriesLineWidth(0), 3);
}

TEST_F(Viewer, seriesOptionsActOnClickedSeries) {
    openReadOnly();
    write(file("w.dan"), "opis U I\r\n00:00:01.000 229.8 4.71\r\n00:00:02.000 230.1 4.69\r\n");
    doubleClick("w.dan");

    // Each menu mode acts on the next Chart1ClickSeries(series, point, button). In YValue1 mode
    // the label shows 16 spaces, the title and the clicked point's Y with four decimals: point 1
    // of "U" is 230.1.
    click("YValue1");
    form->Chart1ClickSeries(0, 1, Qt::LeftButton);
    EXPECT_EQ(in<QLabel>("Label33")->text(), QString(16, ' ') + "U  Y=230.1000");

    click("Thickline1");
    EXPECT_FALSE(in<QAction>("YValue1")->isChecked()) << "one mode at a time";
    // After two clicks series 1 has width 3; ToolButton29 later shows that a plain series has
    // width 1.
    form->Chart1ClickSeries(1, 0, Qt::LeftButton);
    form->Chart1ClickSeries(1, 0, Qt::LeftButton);
    EXPECT_EQ(chart().seriesLineWidth(1), 3);

    click("Visible1");
    EXPECT_TRUE(chart().isSeriesActive(1));
    EXPECT_FALSE(chart().isSeriesActive(0)) << "only the thick series stay";

    click("Deleteseries1");
    form->Chart1ClickSeries(1, 0, Qt::LeftButton);
    EXPECT_FALSE(chart().isSeriesActive(1));

    // In Marked1 mode a left click shows the clicked series' marks and a right click hides them.
    click("Marked1");
    form->Chart1ClickSeries(0, 0, Qt::LeftButton);
    EXPECT_TRUE(chart().marksVisible(0));
    form->Chart1ClickSeries(0, 0, Qt::RightButton);
    EXPECT_FALSE(chart().marksVisible(0));

    // The button itself loads the file again with plain series.
    click("ToolButton29");
    EXPECT_TRUE(chart().isSeriesActive(0));
    EXPECT_TRUE(chart().isSeriesActive(1));
    EXPECT_EQ(chart().seriesLineWidth(1), 1);
    EXPECT_EQ(in<QLabel>("Label33")->text(), " ");
}

TEST_F(Viewer, chartLookToggles) {
    openReadOnly();
    click("ToolButton14");
    EXPECT_TRUE(chart().is3D());
    EXPECT_TRUE(in<QToolButton>("ToolButton14")->isChecked());
    click("ToolButton14");
    EXPECT_FALSE(chart().is3D());

    EXPECT_TRUE(chart().isLegendVisible());
    EXPECT_TRUE(in<QToolButton>("ToolButton26")->isChecked());
    click("ToolButton26");
    EXPECT_FALSE(chart().isLegendVisible());
    EXPECT_FALSE(in<QToolButton>("ToolButton26")->isChecked());

    // The clipboard is cleared first, so the pixmap found afterwards can only come from
    // ToolButton10.
    QGuiApplication::clipboard()->clear();
    click("ToolButton10");
    EXPECT_FALSE(QGuiApplication::clipboard()->pixmap().isNull()) << "the chart as a picture";

    // Typing alone is enough here: no button is clicked, yet the options record takes the axis
    // title and the chart shows its title.
    type("LabeledEdit13", "U [V]");
    EXPECT_EQ(form->options().getLeftAxisTitle(), "U [V]");
    type("LabeledEdit11", "Pomiar");
    EXPECT_TRUE(chart().isTitleVisible());
}

// A file of 100,000 lines loads in steps behind a progress box, the window handling its events
// in between, and ends with every line in the chart and the memo.
TEST_F(Viewer, largeFileShowsProgressAndLoadsEveryLine) {
    // Every line has the same time and value i, so the last point is 99999. The file starts with a
    // header, so the memo holds kLines + 1 lines.
    constexpr int kLines = 100000;
    {
        std::ofstream out(file("duzy.dan"), std::ios::binary);
        out << "opis U I\r\n";
        for (int i = 0; i < kLines; ++i)
            out << "00:00:01.000 " << i << " 0.5\r\n";
    }
    openReadOnly();

    std::vector<int> seenValues;
    // A zero-interval timer fires whenever loading lets the event loop run and records the
    // progress box's value each time. At least one value must be seen, the values must never fall,
    // and the first must be below 100.
    QTimer watcher;
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (auto* box = form->findChild<QProgressDialog*>("ProgressDialog1");
            box && box->isVisible())
            seenValues.push_back(box->value());
    });
    watcher.start();
    doubleClick("duzy.dan");
    watcher.stop();

    ASSERT_FALSE(seenValues.empty()) << "no progress box while loading";
    EXPECT_TRUE(std::is_sorted(seenValues.begin(), seenValues.end()));
    EXPECT_LT(seenValues.front(), 100);
    EXPECT_EQ(form->findChild<QProgressDialog*>("ProgressDialog1"), nullptr)
        << "the box goes when loading ends";
    ASSERT_EQ(chart().pointCount(0), kLines);
    EXPECT_DOUBLE_EQ(chart().pointValue(0, kLines - 1), kLines - 1);
    EXPECT_EQ(memoLines().size(), static_cast<std::size_t>(kLines + 1));
}

// The progress box's Cancel pressed through the accessibility interface (as a screen reader
// does) stops the load as a click does: the box goes and the chart and the memo keep what they
// showed.
TEST_F(Viewer, largeFileLoadStopsWhenItsCancelIsPressedThroughTheAccessibilityInterface) {
    // Button accessibility is installed before anything is opened, so the progress box's Cancel
    // offers a press action.
    installButtonAccessibility();
    {
        std::ofstream out(file("duzy.dan"), std::ios::binary);
        out << "opis U I\r\n";
        for (int i = 0; i < 100000; ++i)
            out << "00:00:01.000 " << i << " 0.5\r\n";
    }
    openReadOnly();

    bool pressed = false;
    QTimer watcher;
    watcher.setInterval(0);
    // The watcher presses Cancel at most once, through the accessible interface rather than a
    // click, and the flag stops it from pressing again on later ticks.
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* box = form->findChild<QProgressDialog*>("ProgressDialog1");
        if (pressed || !box || !box->isVisible())
            return;
        for (QPushButton* b : box->findChildren<QPushButton*>()) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(b);
            if (iface && iface->text(QAccessible::Name) == "Cancel") {
                iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
                pressed = true;
            }
        }
    });
    watcher.start();
    doubleClick("duzy.dan");
    watcher.stop();

    // The window was fresh, so "keeping what they showed" means no points and an empty memo.
    ASSERT_TRUE(pressed) << "no Cancel while loading";
    EXPECT_EQ(form->findChild<QProgressDialog*>("ProgressDialog1"), nullptr);
    EXPECT_EQ(chart().pointCount(0), 0);
    EXPECT_TRUE(memoLines().empty());
}

} // namespace

// The CSV header splits the date and the time into two columns, and the header's first word is
// replaced by "date,time". Values are written as they stood in the file.
TEST_F(Viewer, saveAsCsvWritesTheChosenLoggedFileWithAHeaderRow) {
    openReadOnly();
    write(file("d.dan"), "opis_pliku Moc Prad\r\n2013-05-06 12:00:00.000 1.5 2.5\r\n");
    doubleClick("d.dan");
    prompts.expectSaveFile(file("d.csv").string());
    click("SaveAsCsv1");
    EXPECT_EQ(fileLines(file("d.csv")),
              (std::vector<std::string>{"date,time,Moc,Prad", "2013-05-06,12:00:00.000,1.5,2.5"}));
}
