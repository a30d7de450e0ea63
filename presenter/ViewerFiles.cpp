/*
 * Works out where the viewer's open and save dialogs start, based on the stored save directory. It
 * also records the folder of each file the user opens or saves, so the next dialog starts there.
 * limitsAfterLoad picks the axis limits after a load: either the stored fixed limits, or, after
 * toggling the loop's scaling, limits computed from the chart.
 */
#include "presenter/ViewerFiles.h"

#include "presenter/ConfigurationView.h"
#include "presenter/DanFile.h"

#include <system_error>

namespace zr90 {

DialogStart viewerOpenDialog(const MojPresenterOptions& o, const std::filesystem::path& startDir) {
    std::filesystem::path dir = storedDirectory(o.getSaveDir(), startDir);
    std::error_code ec;
    // A stored directory that is gone or cannot be checked falls back to the start directory; the
    // save dialog makes no such check.
    if (!std::filesystem::is_directory(dir, ec))
        dir = startDir;
    return {dir, kViewerOpenFileName, kViewerOpenFilter, kViewerOpenSuffix};
}

DialogStart viewerSaveDialog(const MojPresenterOptions& o, const std::filesystem::path& startDir) {
    return {storedDirectory(o.getSaveDir(), startDir), kSaveAsTextFileName, kTextSaveFilter, "txt"};
}

OpenedFile viewerFileOpened(MojPresenterOptions& o, const std::filesystem::path& chosen) {
    OpenedFile opened;
    opened.directory = chosen.parent_path();
    opened.edit1 = chosen.filename().string();
    o.setBrowseDir(opened.directory.string());
    o.setSaveDir(opened.directory.string());
    return opened;
}

FileStatus saveMemoAs(const std::filesystem::path& file, const std::vector<std::string>& memo,
                      MojPresenterOptions& o) {
    // saveDir changes before the write, so it is kept even when the write fails.
    o.setSaveDir(file.parent_path().string());
    return writeMemoText(file, memo);
}

LimitsAfterLoad limitsAfterLoad(const ChartSource& chart, const MojPresenterOptions& o,
                                MonitoringLoop& loop, bool barView) {
    LimitsAfterLoad result;
    if (o.autoLimits) {
        PresenterLimits fixed = presenterLimits(o.getLowerLimitText(), o.getUpperLimitText());
        result.limits = fixed.limits;
        result.refusal = fixed.refusal;
        return result;
    }
    // The toggle happens before scaledLimits is called, and its new state is returned to the
    // caller.
    result.scalingPressed = loop.toggleScaling();
    result.limits = scaledLimits(chart, o, loop.monitoring(), barView);
    return result;
}

} // namespace zr90
