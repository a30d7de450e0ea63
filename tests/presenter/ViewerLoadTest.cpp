/*
 * Checks how the viewer loads a logged text file into a chart, memo lines, an optional bar view
 * and a progress record. Each test writes exact bytes into the scratch directory and builds a
 * ViewerFileLoader over them. Most tests use the fixture's load helper, which calls finish so the
 * chart is complete on return. The failure and large-file tests call step themselves to watch
 * finished, failure and progress. Tests change the fixture's options before loading, because the
 * loader reads them when it is constructed.
 */
#include "presenter/ViewerFileLoader.h"

#include "PresenterTestData.h"
#include "support/ScratchDir.h"

#include <string>

using namespace zr90;
using namespace zr90::test;

namespace {

class ViewerLoad : public ScratchDir {
  protected:
    // Writes the text as raw bytes, so a test controls every byte: code page 1250 letters, lone CR
    // or LF, and a missing final line end. Returns the path for load.
    std::filesystem::path write(std::string_view name, std::string_view text) {
        writeBytes(file(name), Bytes(text.begin(), text.end()));
        return file(name);
    }

    // Builds the loader and runs finish before returning it, so callers see only the final chart,
    // memo and bar view. WholeFile is the default kind.
    std::unique_ptr<ViewerFileLoader> load(const std::filesystem::path& path,
                                           ViewerLoadKind kind = ViewerLoadKind::WholeFile) {
        auto loader = std::make_unique<ViewerFileLoader>(path, *options, kind);
        loader->finish();
        return loader;
    }

    // Each test gets its own fresh options. Edits to them must come before load, because the
    // loader takes the options when it is built.
    std::unique_ptr<MojPresenterOptions> options = freshOptions();
};

// What the presenter logs in Measurements mode: the header names the series, every line adds a
// point to each column, labelled with a space and the time.
TEST_F(ViewerLoad, measurementsFileTitlesSeriesFromItsHeader) {
    *MojPresenterOptions::channelEntry(options->seriesColor, 2) = 0x00FF00;
    // The header's first word is not a title, so "U" and "k2" name series 0 and 1. The memo keeps
    // the header's trailing space but drops every CR LF.
    auto loader = load(write("wyniki.dan", "opis_pliku U k2 \r\n"
                                           "00:00:01.000 229.8 4.71\r\n"
                                           "00:00:02.000 230.1 4.69\r\n"));
    const ViewerChart& c = loader->chart();
    EXPECT_FALSE(loader->failure());
    EXPECT_EQ(c.dataLines(), 2);
    EXPECT_EQ(c.columns, 2);
    EXPECT_TRUE(c.active(0));
    EXPECT_TRUE(c.active(1));
    EXPECT_FALSE(c.active(2));
    EXPECT_EQ(c.series[0].title, "U");
    EXPECT_EQ(c.series[1].title, "k2");
    EXPECT_FALSE(c.series[2].title) << "a series without points keeps its title";
    // Channel 2's colour entry colours series index 1: channel numbers start at 1, series indexes
    // at 0.
    EXPECT_EQ(c.series[1].color, 0x00FF00u);
    ASSERT_EQ(c.pointCount(0), 2);
    // y takes the series first and then the point: y(0, 1) is the first column of the second line,
    // 230.1.
    EXPECT_FLOAT_EQ(c.y(0, 1), 230.1f);
    EXPECT_FLOAT_EQ(c.y(1, 0), 4.71f);
    // A line that starts with a time alone gets its label with a leading space.
    EXPECT_EQ(c.label(1, 1), " 00:00:02.000");
    EXPECT_FALSE(loader->barView());
    EXPECT_EQ(loader->memoLines(),
              (std::vector<std::string>{"opis_pliku U k2 ", "00:00:01.000 229.8 4.71",
                                        "00:00:02.000 230.1 4.69"}));
}

// Date-and-time lines give a label without the leading space; time-only and number-first lines get
// one. The count of values after the label sets how many series are drawn.
TEST_F(ViewerLoad, labelsOfDateTimeAndNumberLines) {
    struct Case {
        const char* text;
        int series;
        const char* label;
    } cases[] = {
        {"2013-05-06 12:00:00.000 1.5 2.5\n", 2, "2013-05-06 12:00:00.000"},
        {"06-05-2013 12:00:00 7\n", 1, "06-05-2013 12:00:00"},
        {"12:00:01.500 3.25 -1\n", 2, " 12:00:01.500"},
        // A line of the main program's static log.
        {"12:00:01    62.50  20.000  -5.000   6.000\r\n", 4, " 12:00:01"},
        {"17 0.5 0.25\n18 0.75 1\n", 2, " 17"},
    };
    for (const Case& c : cases) {
        auto loader = load(write("f.txt", c.text));
        const ViewerChart& chart = loader->chart();
        int drawn = 0;
        for (int s = 0; s < kChartLineSeries; ++s)
            drawn += chart.active(s);
        EXPECT_EQ(drawn, c.series) << c.text;
        EXPECT_EQ(chart.label(0, 0), c.label) << c.text;
        EXPECT_EQ(chart.series[0].title, "k1") << "no header: the initial names";
    }
    // With a number first, that number is the label: in "18 0.75 1" the second series holds 1.
    auto numbers = load(write("n.txt", "17 0.5 0.25\n18 0.75 1\n"));
    EXPECT_EQ(numbers->chart().dataLines(), 2);
    EXPECT_DOUBLE_EQ(numbers->chart().y(1, 1), 1.0);
}

// The header byte 0xB9 must come out as UTF-8. One header and three data lines give four memo
// lines, whatever each line ends with.
TEST_F(ViewerLoad, headerInCodePage1250AndEveryKindOfLineEnd) {
    // "Prąd" in code page 1250: ą is 0xB9. Lines end in CR LF, a lone CR and a lone LF, and the
    // last line has no line end at all.
    auto loader = load(write("pl.dan", "opis Pr\xB9"
                                       "d\r\n00:00:01.000 1\r00:00:02.000 2\n"
                                       "00:00:03.000 3"));
    EXPECT_EQ(loader->chart().series[0].title, "Prąd");
    EXPECT_EQ(loader->chart().pointCount(0), 3);
    EXPECT_EQ(loader->memoLines().front(), "opis Prąd");
    EXPECT_EQ(loader->memoLines().size(), 4u);
}

// Files are read in blocks; a CR LF whose halves fall into two blocks is still one line end,
// and a line longer than a block is one line. The CR sits at each offset around a block end.
TEST_F(ViewerLoad, lineEndsAcrossReadBlocksAreOneLineEnd) {
    // The first line is "sig " plus crAt - 4 x's, so it is exactly crAt bytes long. Its CR sits at
    // offset crAt and its LF one byte later. For example, crAt 65535 puts the CR at 65535 and the
    // LF at 65536.
    for (std::size_t crAt : {65534u, 65535u, 65536u, 131071u}) {
        std::string text = "sig " + std::string(crAt - 4, 'x') + "\r\n00:00:01.000 5\r\n";
        auto loader = load(write("long.dan", text));
        ASSERT_EQ(loader->memoLines().size(), 2u) << crAt;
        // The first memo line is exactly crAt long: the CR was not kept and the line was not
        // split.
        EXPECT_EQ(loader->memoLines()[0].size(), crAt);
        EXPECT_EQ(loader->chart().dataLines(), 1);
        EXPECT_EQ(loader->chart().y(0, 0), 5.0);
    }
}

// Only channel 2's on-chart entry is set, so only series 1 shows. The AccordingToSets kind fills
// no memo, and chartType 1 does not turn on the bar view here.
TEST_F(ViewerLoad, accordingToTheSetsShowsOnlyChannelsWithAddGraph) {
    *MojPresenterOptions::channelEntry(options->channelOnChart, 2) = 1;
    options->chartType = 1; // never the bar view here
    auto loader =
        load(write("w.dan", "sig a b c\n00:00:01.000 1 2 3\n"), ViewerLoadKind::AccordingToSets);
    const ViewerChart& c = loader->chart();
    EXPECT_FALSE(c.active(0));
    EXPECT_TRUE(c.active(1));
    EXPECT_FALSE(c.active(2));
    EXPECT_EQ(c.pointCount(0), 1) << "points go to every series";
    EXPECT_EQ(c.series[2].title, "c");
    EXPECT_FALSE(loader->barView());
    EXPECT_FALSE(c.active(kBarSeries));
    EXPECT_TRUE(loader->memoLines().empty());
}

TEST_F(ViewerLoad, barViewOfTenLinesRunsTheTrackBarOverThem) {
    options->chartType = 1;
    std::string text = "sig U I\n";
    for (int i = 1; i <= 10; ++i)
        text += "00:00:" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".000 " +
                std::to_string(i) + " " + std::to_string(100 + i) + "\n";
    auto loader = load(write("bars.dan", text));
    ViewerChart& c = loader->chart();
    ASSERT_TRUE(loader->barView());
    const BarView& view = *loader->barView();
    EXPECT_EQ(view.trackMinimum, 1);
    EXPECT_EQ(view.trackMaximum, 10);
    EXPECT_EQ(view.position, 1);
    ASSERT_EQ(view.frame.bars.size(), 2u);
    EXPECT_EQ(view.frame.bars[0].x, 1.0);
    EXPECT_EQ(view.frame.bars[0].y, 1.0);
    EXPECT_EQ(view.frame.bars[1].x, 2.0);
    EXPECT_EQ(view.frame.bars[1].y, 101.0);
    EXPECT_EQ(view.frame.label, " 00:00:01.000");
    EXPECT_TRUE(c.active(kBarSeries));
    EXPECT_FALSE(c.active(0));
    EXPECT_FALSE(c.active(1));

    const BarFrame& last = c.moveTrackBar(10);
    ASSERT_EQ(last.bars.size(), 2u);
    EXPECT_EQ(last.bars[0].y, 10.0);
    EXPECT_EQ(last.bars[1].y, 110.0);
    EXPECT_EQ(last.label, " 00:00:10.000");
    // The bar series has one point per column.
    EXPECT_EQ(c.pointCount(kBarSeries), 2);
    EXPECT_EQ(c.moveTrackBar(99).label, " 00:00:10.000") << "beyond the end: the last line";
    EXPECT_FALSE(c.active(0)) << "the line series stay hidden";
}

// With no data lines the track maximum is still 1, not 0, and the first frame is empty.
TEST_F(ViewerLoad, barViewOfAFileWithoutDataLines) {
    options->chartType = 1;
    auto loader = load(write("empty.dan", "sig U I\n"));
    ASSERT_TRUE(loader->barView());
    EXPECT_EQ(loader->barView()->trackMaximum, 1);
    EXPECT_TRUE(loader->barView()->frame.bars.empty());
    EXPECT_EQ(loader->barView()->frame.label, "");
}

// A missing path and a directory both fail inside the constructor. The loader is finished at once,
// and a later step reports 100 percent.
TEST_F(ViewerLoad, aFileThatCannotBeOpenedLoadsNothing) {
    std::filesystem::create_directory(file("folder.dan"));
    for (const char* name : {"missing.dan", "folder.dan"}) {
        ViewerFileLoader loader(file(name), *options, ViewerLoadKind::WholeFile);
        EXPECT_TRUE(loader.finished()) << name;
        ASSERT_TRUE(loader.failure()) << name;
        // rfind with position 0 only matches at the start, so this checks that the message begins
        // with the quoted path.
        EXPECT_EQ(
            loader.failure()->text.rfind("Cannot open file \"" + file(name).string() + "\".", 0),
            0u)
            << loader.failure()->text;
        EXPECT_EQ(loader.step(10).percent(), 100);
        EXPECT_EQ(loader.chart().dataLines(), 0);
        EXPECT_TRUE(loader.memoLines().empty());
    }
}

// 100,000 lines load in steps: each step reads no more than it is given, the progress only
// grows, and the result is the whole file.
TEST_F(ViewerLoad, largeFileLoadsInStepsWithProgress) {
    // The file is 100,001 lines with the header. At no more than 5000 lines per step it needs more
    // than 20 steps.
    std::string text = "opis_pliku k1 k2 k3 \r\n";
    constexpr int kLines = 100000;
    for (int i = 0; i < kLines; ++i)
        text += "00:00:00.000 " + std::to_string(i) + " " + std::to_string(-i) + " 0.5\r\n";
    const auto path = write("big.dan", text);

    ViewerFileLoader loader(path, *options, ViewerLoadKind::WholeFile);
    EXPECT_EQ(loader.progress().totalBytes, text.size());
    EXPECT_EQ(loader.progress().percent(), 0);
    int steps = 0;
    int lastPercent = 0;
    std::size_t lastLines = 0;
    while (!loader.finished()) {
        // The argument caps the lines read in one step. Percent never falls and reaches 100 only
        // on the finishing step.
        LoadProgress p = loader.step(5000);
        ++steps;
        ASSERT_LE(p.linesRead - lastLines, 5000u);
        ASSERT_GE(p.percent(), lastPercent);
        if (!p.finished) {
            ASSERT_LT(p.percent(), 100);
        }
        lastPercent = p.percent();
        lastLines = p.linesRead;
    }
    EXPECT_GE(steps, 20);
    EXPECT_EQ(loader.progress().percent(), 100);
    // The header counts as a read line but not as a data line.
    EXPECT_EQ(loader.progress().linesRead, kLines + 1u);
    EXPECT_EQ(loader.progress().bytesRead, text.size());
    const ViewerChart& c = loader.chart();
    EXPECT_EQ(c.dataLines(), kLines);
    ASSERT_EQ(c.pointCount(1), kLines);
    EXPECT_DOUBLE_EQ(c.y(0, kLines - 1), kLines - 1);
    EXPECT_DOUBLE_EQ(c.y(1, 12345), -12345.0);
    EXPECT_EQ(loader.memoLines().size(), kLines + 1u);
    EXPECT_EQ(loader.memoLines().back(), "00:00:00.000 99999 -99999 0.5");
}

} // namespace
