/*
 * Translates the stored options record into a plain view of what the window shows, and stores the
 * window geometry back. configurationView only reads the record. applyConfiguration first resets
 * the runtime state through the monitoring loop and normalizes currentChannel, then builds the
 * same view. Stored relative directories are resolved below the start directory by
 * storedDirectory.
 */
#include "presenter/ConfigurationView.h"

#include "presenter/PresenterStart.h"
#include "presenter/ValueDisplays.h"

#include <system_error>

namespace zr90 {

namespace {

// Copies slot ch - 1 of each per-channel array, so the caller must pass a channel already checked
// to lie in 1..64. The operand controls follow from the function index.
ChannelPageView channelPage(const MojPresenterOptions& o, int ch) {
    const auto s = static_cast<std::size_t>(ch - 1);
    ChannelPageView page;
    page.channel = ch;
    page.active = o.channelActive[s] != 0;
    page.onChart = o.channelOnChart[s] != 0;
    page.input = o.inputNumber[s];
    page.bufferLength = o.bufferLength[s];
    page.label = o.getChannelLabel(ch);
    page.note = o.getChannelNote(ch);
    page.functionIndex = o.functionIndex[s];
    page.decimalPlaces = o.decimalPlaces[s];
    page.calibration = o.calibration[s];
    page.operand1 = o.operand1[s];
    page.operand2 = o.operand2[s];
    page.operand3 = o.operand3[s];
    page.operands = operandControlsFor(page.functionIndex);
    return page;
}

} // namespace

WindowGeometry storedGeometry(const MojPresenterOptions& o) {
    return {o.formWidth, o.formHeight, o.formLeft, o.formTop};
}

PanelSizes storedPanelSizes(const MojPresenterOptions& o) {
    return {panelSize(o.filePanelWidth), panelSize(o.propertiesPanelWidth),
            panelSize(o.chartPanelHeight)};
}

void storeWindowGeometry(MojPresenterOptions& o, const WindowGeometry& g) {
    o.formWidth = g.width;
    o.formHeight = g.height;
    o.formLeft = g.left;
    o.formTop = g.top;
}

std::filesystem::path storedDirectory(const std::string& stored,
                                      const std::filesystem::path& startDir) {
    // Example: stored "logs" with start directory /app gives /app/logs. An absolute stored path
    // replaces the start directory under the path's / operator.
    if (stored.empty())
        return startDir;
    return startDir / std::filesystem::path(stored);
}

ConfigurationView configurationView(const MojPresenterOptions& o,
                                    const std::filesystem::path& startDir) {
    ConfigurationView view;
    view.geometry = storedGeometry(o);
    view.panels = storedPanelSizes(o);

    // The record is const here, so an out-of-range currentChannel is shown as channel 1 without
    // being corrected.
    view.channelPage =
        channelPage(o, MojPresenterOptions::channelSlot(o.currentChannel) ? o.currentChannel : 1);

    view.autoLimits = o.autoLimits != 0;
    view.realTimeStamps = o.realTimeStamps != 0;
    for (int ch = 1; ch <= kPresenterChannels; ++ch) {
        const auto s = static_cast<std::size_t>(ch - 1);
        view.seriesColors[s] = static_cast<std::uint32_t>(o.seriesColor[s]);
        view.seriesTitles[s] = o.getChannelLabel(ch);
    }

    view.periodText = o.getPeriodText();
    view.saveEveryText = o.getSaveEveryText();
    view.saveToFile = o.saveToFile != 0;

    // Dereferences the entry directly, relying on displaySelectorEntry to give one for each
    // display 1..18.
    for (int d = 1; d <= 18; ++d)
        view.displaySelectors[static_cast<std::size_t>(d - 1)] = *displaySelectorEntry(o, d);

    // An empty stored browse directory leaves browseDir unset rather than meaning the start
    // directory. The error_code form of is_directory reports a failure as false instead of
    // throwing, so an unreadable path also leaves it unset.
    const std::string browse = o.getBrowseDir();
    if (!browse.empty()) {
        std::error_code ec;
        std::filesystem::path dir = storedDirectory(browse, startDir);
        if (std::filesystem::is_directory(dir, ec))
            view.browseDir = dir;
    }

    view.lowerLimitText = o.getLowerLimitText();
    view.upperLimitText = o.getUpperLimitText();
    view.leftAxisTitle = o.getLeftAxisTitle();
    view.rightAxisTitle = o.getRightAxisTitle();
    view.reports = o.reportMode == 1;
    // The limit texts are parsed only with autoLimits on; otherwise limits stays unset.
    if (view.autoLimits)
        view.limits = presenterLimits(view.lowerLimitText, view.upperLimitText);
    view.barChart = o.chartType == 1;
    return view;
}

ConfigurationView applyConfiguration(MojPresenterOptions& o, MonitoringLoop& loop,
                                     const std::filesystem::path& startDir) {
    // The runtime reset comes first. currentChannel is then set to 1 when it lies outside 1..64,
    // so the stored record matches the page the view shows.
    loop.configurationApplied(o);
    if (!MojPresenterOptions::channelSlot(o.currentChannel))
        o.currentChannel = 1;
    return configurationView(o, startDir);
}

} // namespace zr90
