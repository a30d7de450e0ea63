// The recording browser's exports to the analysis formats (HDF5, MATLAB, CSV): the chosen
// recording as a whole, or the part of the recording the chart shows. The work is done by the
// export library; this asks for the file, shows the progress and reports a failure.
#include "main/ui/TForm1.h"

#include "export/RecordingExport.h"
#include "core/DateTime.h"
#include "main/ui/VastelContext.h"

#include <algorithm>

#include <QCoreApplication>
#include <QLineEdit>
#include <QProgressDialog>

namespace zr90 {
namespace {

constexpr const char* kExportTitle = "Export to HDF5 / MATLAB / CSV";
constexpr const char* kExportFilter =
    "HDF5 file|*.h5|MATLAB file|*.mat|CSV file|*.csv|All file *.*|*.*";
constexpr const char* kUnknownFormatText =
    "Unknown export format: the file name must end with .h5, .hdf5, .mat or .csv";
constexpr const char* kNoRecordingInChartText = "The chart shows no recording.";
constexpr int kProgressSteps = 1000;

} // namespace

void TForm1::ExportRecordingExecute() {
    const std::string name = edit2_->text().toStdString();
    exportRecordingAs((recordingsDir() / name).string(), std::nullopt, std::nullopt);
}

void TForm1::ExportChartPartExecute() {
    if (chartRecording_.empty() || curves_.times.empty()) {
        context_.prompts->message(kNoRecordingInChartText, kApplicationTitle);
        return;
    }
    // The points inside the bottom axis of the first slot that has any; their records' times
    // bound the part.
    IndexRange shown{0, static_cast<std::int64_t>(curves_.times.size()) - 1};
    for (int s = 0; s < kChartSlots; ++s) {
        const IndexRange r = visiblePoints(s);
        if (r.count() > 0) {
            shown = r;
            break;
        }
    }
    const auto last = static_cast<std::int64_t>(curves_.times.size()) - 1;
    const double from = curves_.times[static_cast<std::size_t>(std::clamp<std::int64_t>(shown.first, 0, last))];
    const double to = curves_.times[static_cast<std::size_t>(std::clamp<std::int64_t>(shown.last, 0, last))];
    exportRecordingAs(chartRecording_.string(), from * kSecondsPerDay,
                      to * kSecondsPerDay);
}

void TForm1::exportRecordingAs(const std::string& recording, std::optional<double> fromSeconds,
                               std::optional<double> toSeconds) {
    FileDialogRequest request;
    request.title = kExportTitle;
    request.directory = options_->getTextExportFile();
    request.fileName = std::filesystem::path(recording).stem().string() + ".h5";
    request.filter = kExportFilter;
    request.defaultSuffix = "h5";
    const std::optional<std::string> chosen = context_.prompts->saveFile(request);
    if (!chosen)
        return;
    const auto format = exportFormatOf(*chosen);
    if (!format) {
        context_.prompts->message(kUnknownFormatText, kApplicationTitle, Icon::Error);
        return;
    }

    QProgressDialog progress(kExportTitle, "Cancel", 0, kProgressSteps, this);
    progress.setObjectName("ExportRecordingProgress");
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(700); // short exports finish before it would appear
    const ExportResult result = exportRecording(
        {recording, *chosen, *format, fromSeconds, toSeconds, std::nullopt},
        [&](std::int64_t done, std::int64_t total) {
            if (total > 0)
                progress.setValue(static_cast<int>(done * kProgressSteps / total));
            QCoreApplication::processEvents();
            return !progress.wasCanceled();
        });
    if (result.outcome == ExportOutcome::failed)
        context_.prompts->message(result.error, kApplicationTitle, Icon::Error);
}

} // namespace zr90
