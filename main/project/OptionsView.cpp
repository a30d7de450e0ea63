/*
 * Turns the stored options into the values the main window starts with. It copies plain fields,
 * turns integer flags into bools, and resolves the list folders against the start directory. It
 * also brings counts into the controls' ranges and formats the filter and peak reducer texts. The
 * data folder and the panel width are written back into the options.
 */
#include "main/project/OptionsView.h"

#include "core/NumberFormat.h"
#include "main/project/ProjectPaths.h"

#include <algorithm>

namespace zr90 {

namespace fs = std::filesystem;

std::string filterFrequencyText(int dynamicFrequency, int window) {
    // A window of 0 or below would divide by zero. Otherwise frequency 1000 over window 3 gives
    // "333.3".
    if (window <= 0)
        return "0";
    return formatPattern(static_cast<double>(dynamicFrequency) / window, "#0.0");
}

std::string peakReducerText(float a, float b) {
    return formatPattern(a, "#0.0") + " / " + formatPattern(b, "#0.0");
}

MainWindowView viewOfOptions(MojOptions& o, const fs::path& startDir) {
    MainWindowView v;
    v.formWidth = o.formWidth;
    v.formTop = o.formTop;
    v.formLeft = o.formLeft;
    v.formHeight = o.formHeight;
    v.settingsPanelHeight = o.settingsPanelHeight;
    v.settingsPanelVisible = o.settingsPanelVisible != 0;
    v.chart3D = o.chart3D != 0;
    v.autoRefresh = o.autoRefresh != 0;
    v.parametersVisible = o.parametersVisible != 0;
    v.projectLabel = o.getProjectFileName();
    v.sensorsListDir = sensorsDirectory(o, startDir);

    // The data folder is reset to the start folder on every call, whatever the options held.
    o.setDataDir(startDir.string());
    v.recordedListDir = startDir;

    v.systemsListDir = systemsDirectory(o, startDir);
    // The project is reloaded only from the folder the options name, never from a fallback.
    const std::string systemsDir = o.getSystemsDir();
    const std::string projectName = o.getProjectFileName();
    // If any of the four conditions fails, projectFile stays empty and no project is reloaded.
    if (!systemsDir.empty() && !projectName.empty() &&
        v.systemsListDir == directoryIn(startDir, systemsDir) &&
        isExistingFile(v.systemsListDir / projectName))
        v.projectFile = v.systemsListDir / projectName;

    const fs::path staticDir = directoryIn(startDir, o.getStaticDataDir());
    // A static data folder that does not exist falls back to the start folder.
    v.staticListDir = isExistingDirectory(staticDir) ? staticDir : startDir;
    v.staticSampleTime = o.getStaticSampleTime();

    o.parametersPanelWidth = std::min(o.parametersPanelWidth, kParametersPanelMaxWidth);
    v.parametersPanelWidth = o.parametersPanelWidth;
    v.seriesLegend = o.seriesLegend != 0;
    for (int i = 0; i < 4; ++i) {
        v.slotTitles[i] = "k" + std::to_string(o.chartChannel[i]);
        v.chartChannel[i] = o.chartChannel[i];
    }
    // The grid gets between 2 and 64 rows: a stored 0 gives 2 and 100 gives 64, while the up-down
    // receives the raw value.
    v.channelGridRows = std::clamp(o.channelRows, kChannelGridMinRows, kChannelGridMaxRows);
    v.channelCountPosition = o.channelRows;
    v.serviceRecord = o.getServiceRecord();
    v.measureFileName = o.getMeasureFileName();
    // Values of 1 or less count as unset: the maximum becomes 500 and the minimum 50.
    v.chartBufferMax = o.chartBufferMax <= 1 ? 500 : o.chartBufferMax;
    v.chartBufferMin = o.chartBufferMin <= 1 ? 50 : o.chartBufferMin;
    v.bufFileName = o.getBufFileName();
    v.lowPassFrequency = o.lowPassFrequency;
    v.lowPassOn = o.lowPassOn != 0;
    v.staticFileName = o.getStaticFileName();
    v.refreshInterval = o.refreshInterval;
    for (int i = 0; i < 5; ++i)
        v.panelCollapsed[i] = o.panelOpen[i] == 0;
    for (int i = 0; i < 4; ++i) {
        v.filterTexts[i] = filterFrequencyText(o.dynamicFrequency, o.filterWindow[i]);
        v.peakTexts[i] = peakReducerText(o.peakReducerA[i], o.peakReducerB[i]);
    }
    return v;
}

} // namespace zr90
