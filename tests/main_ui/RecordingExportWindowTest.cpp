// The recording browser's export to HDF5, MATLAB and CSV: the whole chosen recording, or the
// part the chart shows.
#include "ChartFixture.h"

#include <QAction>

#include <algorithm>

using namespace zr90;
using namespace zr90::test;
namespace fs = std::filesystem;

namespace {

// Each test builds its own recording files with writeRecording, then drives the export actions
// through the prompts, which are told in advance which save file name or message to expect.
class RecordingExportWindow : public ChartFixture {
protected:
    QAction& action(const char* name) { return *in<QAction>(main(), name); }
    // Splits the file's text into rows at each CRLF. A trailing CRLF adds no empty last row,
    // because the loop stops once at reaches the end. For example, "a\r\nb\r\n" moves at from 0 to
    // 3 to 6 and gives the rows "a" and "b".
    std::vector<std::string> csvRows(const fs::path& p) {
        std::vector<std::string> rows;
        const std::string text = fileText(p);
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = text.find("\r\n", at);
            rows.push_back(text.substr(at, end - at));
            // With no CRLF left, end is npos, so substr takes the rest of the text and at jumps to
            // the end; stepping npos + 2 would wrap around instead of ending the loop.
            at = end == std::string::npos ? text.size() : end + 2;
        }
        return rows;
    }
};

TEST_F(RecordingExportWindow, theChosenRecordingIsWrittenInTheFormatOfItsExtension) {
    writeRecording("probe.buf", 300);
    openWith();
    // Export needs a chosen recording, so the action stays disabled until choose() picks one.
    EXPECT_FALSE(action("ExportRecording").isEnabled());
    choose("probe.buf");
    ASSERT_TRUE(action("ExportRecording").isEnabled());

    prompts.expectSaveFile((startDir / "probe.csv").string());
    action("ExportRecording").trigger();
    const auto rows = csvRows(startDir / "probe.csv");
    // 300 records plus one header row.
    ASSERT_EQ(rows.size(), 301u);
    EXPECT_TRUE(rows[0].starts_with("time_s,abs_time,k1,")) << rows[0];

    prompts.expectSaveFile((startDir / "probe.h5").string());
    action("ExportRecording").trigger();
    // The first eight bytes must be the HDF5 format signature, which shows that the .h5 name
    // picked the HDF5 writer.
    EXPECT_EQ(fileText(startDir / "probe.h5").substr(0, 8), "\x89HDF\r\n\x1a\n");

    prompts.expectSaveFile((startDir / "probe.xls").string());
    prompts.expectMessage(
        "Unknown export format: the file name must end with .h5, .hdf5, .mat or .csv",
        "VastelMP");
    action("ExportRecording").trigger();
    // An unknown extension is refused with the message before any file is created.
    EXPECT_FALSE(fs::exists(startDir / "probe.xls"));

    prompts.expectSaveFile(std::nullopt); // cancelled dialog: nothing written
    action("ExportRecording").trigger();
}

TEST_F(RecordingExportWindow, thePartShownInTheChartIsTheRecordsOfItsPoints) {
    // Expected before open, because the first trigger comes while no recording is viewed.
    prompts.expectMessage("The chart shows no recording.", "VastelMP");
    openWith();
    action("ExportChartPart").trigger();

    writeRecording("long.buf", 3000);
    view("long.buf");
    // The first series holds fewer points than the 3000 records, so the chart shows only part of
    // the recording.
    const std::size_t shown = points(0).size();
    ASSERT_GT(shown, 0u);
    ASSERT_LT(shown, 3000u);
    prompts.expectSaveFile((startDir / "part.csv").string());
    action("ExportChartPart").trigger();
    const auto rows = csvRows(startDir / "part.csv");
    // One CSV row for each point shown, plus the header row.
    EXPECT_EQ(rows.size(), shown + 1);
}

} // namespace
