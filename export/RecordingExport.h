#pragma once
// A recording to CSV, HDF5 or MATLAB: the records are read block by block and handed to the
// format's writer, so the memory does not grow with the file; the output appears under its
// name only when it is complete.

#include "export/ExportFormat.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zr90 {

struct ExportRequest {
    std::filesystem::path recording;
    std::filesystem::path output;
    ExportFormat format = ExportFormat::csv;
    std::optional<double> fromSeconds; // records with from <= time (s from the start) ...
    std::optional<double> toSeconds;   // ... <= to
    std::optional<std::vector<int>> channels; // 0-based; all recorded channels when empty
};

enum class ExportOutcome { done, failed, cancelled };

struct ExportResult {
    ExportOutcome outcome = ExportOutcome::failed;
    std::string error; // one line when failed
    std::int64_t recordsWritten = 0;
};

// Called after every block with the records read so far and the records in the file; returning
// false cancels the export.
using ExportProgress = std::function<bool(std::int64_t done, std::int64_t total)>;

ExportResult exportRecording(const ExportRequest& request, const ExportProgress& progress = {});

} // namespace zr90
