// Every format read back by an independent reader (Python's csv module, h5py) and compared value
// by value with the records of the recording, read by numpy from the file's own layout.
#include "export/RecordingExport.h"

#include "support/ChildProcess.h"
#include "support/RecordingMaker.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <chrono>
#include <cmath>
#include <limits>

namespace zr90::test {
namespace {

using namespace std::chrono_literals;

// A note and sensor names that need quoting and escaping in every format, and values at the
// edges of float.
RecordingShape awkwardRecording() {
    RecordingShape s;
    s.channels = 4;
    s.records = 40000; // more than two blocks of the export
    s.note = "Pr\xf3" "ba \xb9\xea, \"cudzys\xb3\xf3w\"\r\nline 2";
    s.systemsText = "\r\nLAN 1\r\nSensors:\r\n k_W:__Sensors:_______________Note:_______________"
                    "Date_of_calibration:_____\r\n"
                    " k1 1  tensometr,X \tprawy \t2024-01-01\r\n"
                    " k2 2  ci\xb9g \"A\",Y \t \t\r\n"
                    " k3 3   \t \t\r\n";
    s.value = [](std::int64_t r, int c) {
        static const float edges[] = {std::numeric_limits<float>::quiet_NaN(), -0.0f, 1e-40f,
                                      FLT_MAX, -FLT_MIN, 123456.789f, 1.0f / 3.0f,
                                      std::numeric_limits<float>::infinity()};
        if (r < 8)
            return edges[(r + c) % 8];
        return static_cast<float>(std::sin(0.001 * static_cast<double>(r) * (c + 1)) * 1000.0);
    };
    return s;
}

struct Selection {
    const char* what;
    std::vector<int> channels; // empty: all
    std::optional<double> from, to;
};

std::string expectation(const Selection& sel, const std::vector<std::string>& allNames) {
    std::vector<int> channels = sel.channels;
    if (channels.empty())
        for (int c = 0; c < static_cast<int>(allNames.size()); ++c)
            channels.push_back(c);
    std::string names, units, list;
    for (int c : channels) {
        list += (list.empty() ? "" : ",") + std::to_string(c);
        names += std::string(names.empty() ? "" : ",") + "\"" + allNames[c] + "\"";
        units += std::string(units.empty() ? "" : ",") + "\"\"";
    }
    auto number = [](std::optional<double> v) { return v ? std::to_string(*v) : "null"; };
    return "{\"channels\":[" + list + "],\"from\":" + number(sel.from) +
           ",\"to\":" + number(sel.to) + ",\"names\":[" + names + "],\"units\":[" + units + "]}";
}

class ExportReadBack : public ScratchDir {};

TEST_F(ExportReadBack, everyFormatHoldsEveryValueOfTheSelection) {
    const auto recording = file("awkward.buf");
    writeRecording(recording, awkwardRecording());
    // JSON-escaped as the reader compares them: the names come from the sensors where the
    // systems text has them, else k<n>.
    const std::vector<std::string> names = {"tensometr,X", "ci\xc4\x85g \\\"A\\\",Y", "k3", "k4"};
    const std::vector<Selection> selections = {
        {"all", {}, {}, {}},
        {"two channels reordered, a time range", {3, 0}, 10.0, 50.5},
        {"a range after the last record", {1}, 1000.0, {}},
    };
    for (const auto format : {ExportFormat::csv, ExportFormat::hdf5, ExportFormat::mat}) {
        for (const auto& sel : selections) {
            const auto output = file("out." + std::string(exportFormatName(format)));
            ExportRequest request{recording, output, format, sel.from, sel.to, {}};
            if (!sel.channels.empty())
                request.channels = sel.channels;
            const ExportResult result = exportRecording(request);
            ASSERT_EQ(result.outcome, ExportOutcome::done) << result.error;

            ChildProcess reader(ZR90_PYTHON, {ZR90_READ_BACK, std::string(exportFormatName(format)),
                                              output.string(), recording.string(),
                                              expectation(sel, names)});
            ASSERT_TRUE(reader.started());
            const auto line = reader.readLine(60s);
            EXPECT_EQ(reader.waitForExit(60s), 0)
                << exportFormatName(format) << ", " << sel.what << ": " << line.value_or("")
                << reader.errorText();
            EXPECT_EQ(line.value_or(""), "ok " + std::to_string(result.recordsWritten))
                << exportFormatName(format) << ", " << sel.what;
            std::filesystem::remove(output);
        }
    }
}

} // namespace
} // namespace zr90::test
