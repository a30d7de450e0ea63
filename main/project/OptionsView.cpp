#include "main/project/OptionsView.h"

#include "core/NumberFormat.h"

#include <algorithm>
#include <system_error>

namespace zr90 {

namespace fs = std::filesystem;

namespace {

fs::path resolved(const fs::path& startDir, const std::string& text) {
    const fs::path p(text);
    return p.is_absolute() ? p : startDir / p;
}

bool isDirectory(const fs::path& startDir, const std::string& text) {
    if (text.empty())
        return false;
    std::error_code ec;
    return fs::is_directory(resolved(startDir, text), ec);
}

bool isFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

fs::path folderOrFallback(const fs::path& startDir, const std::string& option,
                          const char* fallbackFolder) {
    if (isDirectory(startDir, option))
        return resolved(startDir, option);
    std::error_code ec;
    if (fallbackFolder && fs::is_directory(startDir / fallbackFolder, ec))
        return startDir / fallbackFolder;
    return startDir;
}

} // namespace

std::string filterFrequencyText(int dynamicFrequency, int window) {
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
    v.sensorsListDir = folderOrFallback(startDir, o.getSensorsDir(), "sensors");

    o.setDataDir(startDir.string());
    v.recordedListDir = startDir;

    if (isDirectory(startDir, o.getSystemsDir())) {
        v.systemsListDir = resolved(startDir, o.getSystemsDir());
        const fs::path project = v.systemsListDir / o.getProjectFileName();
        if (!o.getProjectFileName().empty() && isFile(project))
            v.projectFile = project;
    } else {
        v.systemsListDir = folderOrFallback(startDir, {}, "zr90systems");
    }

    v.staticListDir = folderOrFallback(startDir, o.getStaticDataDir(), nullptr);
    v.staticSampleTime = o.getStaticSampleTime();

    o.parametersPanelWidth = std::min(o.parametersPanelWidth, kParametersPanelMaxWidth);
    v.parametersPanelWidth = o.parametersPanelWidth;
    v.seriesLegend = o.seriesLegend != 0;
    for (int i = 0; i < 4; ++i) {
        v.slotTitles[i] = "k" + std::to_string(o.chartChannel[i]);
        v.chartChannel[i] = o.chartChannel[i];
    }
    v.channelGridRows = std::clamp(o.channelRows, kChannelGridMinRows, kChannelGridMaxRows);
    v.channelCountPosition = o.channelRows;
    v.serviceRecord = o.getServiceRecord();
    v.measureFileName = o.getMeasureFileName();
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
