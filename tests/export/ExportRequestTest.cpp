/*
 * Checks the request side of recording export: how channel lists and format names are parsed, how
 * CSV fields are quoted, and what a cancelled or refused export leaves on disk. `exportRecording`
 * takes an `ExportRequest` of input, output, format and three optional fields (`--from`, `--to`,
 * channels) plus an optional progress callback whose false return cancels. The `ScratchDir`
 * fixture gives each disk test its own folder, and `file()` names paths inside it.
 */
#include "export/ChannelList.h"
#include "export/CsvWriter.h"
#include "export/ExportFormat.h"
#include "export/RecordingExport.h"

#include "support/RecordingMaker.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace zr90::test {
namespace {

// Channel text is one-based and becomes zero-based indices against a recording of 4 channels, so
// "1" gives 0, and "0" and "5" are refused. "2-4,1,3" gives {1,2,3,0}: a range expands in order
// and the repeated 3 is dropped, keeping its first place.
TEST(ChannelList, numbersAndRangesOrErrors) {
    const struct {
        const char* text;
        std::optional<std::vector<int>> channels;
    } cases[] = {
        {"1", std::vector<int>{0}},
        {"3,1", std::vector<int>{2, 0}},
        {"2-4,1,3", std::vector<int>{1, 2, 3, 0}},
        {"", std::nullopt},
        {"0", std::nullopt},
        {"5", std::nullopt},
        {"3-2", std::nullopt},
        {"1,,2", std::nullopt},
        {"x", std::nullopt},
        {"-1", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto result = parseChannelList(c.text, 4);
        EXPECT_EQ(result.channels, c.channels) << c.text;
        // An error text is set exactly when no channel list comes back, so every case checks both
        // sides.
        EXPECT_EQ(result.error.empty(), c.channels.has_value()) << c.text << ": " << result.error;
    }
}

TEST(ExportFormat, fromNameOrExtension) {
    // The extension is matched without regard to case, and a bare "mat" with no dot is not taken
    // as an extension.
    EXPECT_EQ(exportFormatOf("a/b.CSV"), ExportFormat::csv);
    EXPECT_EQ(exportFormatOf("b.h5"), ExportFormat::hdf5);
    EXPECT_EQ(exportFormatOf("b.hdf5"), ExportFormat::hdf5);
    EXPECT_EQ(exportFormatOf("b.mat"), ExportFormat::mat);
    EXPECT_EQ(exportFormatOf("b.txt"), std::nullopt);
    EXPECT_EQ(exportFormatOf("mat"), std::nullopt);
    EXPECT_EQ(exportFormatNamed("HDF5"), ExportFormat::hdf5);
}

// A field is quoted only if it holds a comma, a quote or a line break, and each quote inside is
// doubled: say "hi" becomes "say ""hi""" wrapped in quotes.
TEST(CsvField, quotedOnlyWhenItMustBe) {
    EXPECT_EQ(csvField("k1"), "k1");
    EXPECT_EQ(csvField("a,b"), "\"a,b\"");
    EXPECT_EQ(csvField("say \"hi\""), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(csvField("two\r\nlines"), "\"two\r\nlines\"");
}

class ExportOutcomes : public ScratchDir {};

// 50000 records give the export enough progress steps for the callback to be asked at least twice;
// it returns true on the first call and false on the second, so each format is cancelled part way.
TEST_F(ExportOutcomes, aCancelledOrFailedExportLeavesNoFileAndAnOlderFileUntouched) {
    RecordingShape shape;
    shape.records = 50000;
    writeRecording(file("r.buf"), shape);
    for (const auto format : {ExportFormat::csv, ExportFormat::hdf5, ExportFormat::mat}) {
        const auto output = file("out");
        // A file already at the output path must come through a cancelled export with its text
        // unchanged.
        std::ofstream(output) << "older";
        int calls = 0;
        const auto result = exportRecording({file("r.buf"), output, format, {}, {}, {}},
                                            [&](std::int64_t, std::int64_t) { return ++calls < 2; });
        EXPECT_EQ(result.outcome, ExportOutcome::cancelled);
        std::ifstream in(output);
        std::string text;
        in >> text;
        EXPECT_EQ(text, "older") << exportFormatName(format);
        // Nothing else is left in the folder: no temporary file.
        int entries = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir_))
            ++entries;
        // The two entries are the recording and the older output; a third would be a leftover
        // temporary file.
        EXPECT_EQ(entries, 2) << exportFormatName(format);
        std::filesystem::remove(output);
    }
}

TEST_F(ExportOutcomes, refusalsSayWhyInOneLine) {
    RecordingShape shape;
    writeRecording(file("r.buf"), shape);
    // 14000 bytes of text under a .buf name stand in for a file that is not a recording.
    std::ofstream(file("text.buf")) << std::string(14000, 'a');
    std::filesystem::create_directory(file("locked"));
    ::chmod(file("locked").c_str(), 0500);
    const struct {
        const char* what;
        ExportRequest request;
        const char* reason;
    } cases[] = {
        {"not a recording", {file("text.buf"), file("o.csv"), ExportFormat::csv, {}, {}, {}},
         "not a recording"},
        {"missing", {file("none.buf"), file("o.csv"), ExportFormat::csv, {}, {}, {}},
         "cannot be opened"},
        {"channel", {file("r.buf"), file("o.csv"), ExportFormat::csv, {}, {}, std::vector<int>{3}},
         "channel 4 is not in the recording"},
        {"range", {file("r.buf"), file("o.csv"), ExportFormat::csv, 5.0, 1.0, {}},
         "--from is after --to"},
        {"folder not writable", {file("r.buf"), file("locked/o.h5"), ExportFormat::hdf5, {}, {}, {}},
         "cannot be written"},
    };
    for (const auto& c : cases) {
        // Root ignores the folder's permissions, so the write would succeed and the refusal could
        // not be seen.
        if (c.request.output.parent_path() == file("locked") && ::geteuid() == 0)
            continue; // root writes anywhere
        const auto result = exportRecording(c.request);
        EXPECT_EQ(result.outcome, ExportOutcome::failed) << c.what;
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << c.what << ": " << result.error;
        // Each refusal is one line with no newline, and no output file may be left behind.
        EXPECT_EQ(result.error.find('\n'), std::string::npos) << result.error;
        EXPECT_FALSE(std::filesystem::exists(c.request.output)) << c.what;
    }
    ::chmod(file("locked").c_str(), 0700);
}

} // namespace
} // namespace zr90::test
