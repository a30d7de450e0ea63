#pragma once
// What the main window shows of the options record when it is created: every value as the
// window's controls take it, in plain values. Directories are checked here, against the start
// directory (relative names are taken from there, as the program's current directory is the
// start directory while the window is created).

#include "main/project/MojOptions.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>

namespace zr90 {

inline constexpr int kCollapsedPanelWidth = 22;
inline constexpr int kSidePanelOpenWidth = 218;
inline constexpr int kParametersPanelMaxWidth = 400;
inline constexpr int kChannelGridMinRows = 2;  // the header and one channel
inline constexpr int kChannelGridMaxRows = 64; // the channel-count up-down's maximum

struct MainWindowView {
    int formWidth = 0, formTop = 0, formLeft = 0, formHeight = 0;
    int settingsPanelHeight = 0;
    bool settingsPanelVisible = false;
    bool chart3D = false;
    bool autoRefresh = false;
    bool parametersVisible = false;
    std::string projectLabel;
    std::filesystem::path sensorsListDir;
    std::filesystem::path recordedListDir;
    std::filesystem::path systemsListDir;
    std::optional<std::filesystem::path> projectFile; // reload the project tree from it
    std::filesystem::path staticListDir;
    std::string staticSampleTime;
    int parametersPanelWidth = 0;
    bool seriesLegend = false;
    std::array<std::string, 4> slotTitles; // "k5"
    int channelGridRows = kChannelGridMinRows;
    int channelCountPosition = 0; // the up-down brings it into its range
    std::string serviceRecord;
    std::string measureFileName;
    int chartBufferMax = 0, chartBufferMin = 0;
    std::string bufFileName;
    std::array<int, 4> chartChannel{};
    int lowPassFrequency = 0;
    bool lowPassOn = false;
    std::string staticFileName;
    int refreshInterval = 0;
    std::array<bool, 5> panelCollapsed{};   // side panels 13, 15, 16, 20, 21
    std::array<std::string, 4> filterTexts; // on-line filter edits of slots 1..4
    std::array<std::string, 4> peakTexts;   // peak reducer edits of slots 1..4
};

// Applies the record to a new main window. The record changes where the window stores a value
// back: `dataDir` becomes the start directory and `parametersPanelWidth` is limited to 400.
MainWindowView viewOfOptions(MojOptions& options, const std::filesystem::path& startDir);

// "#0.0" of frequency / window, or "0" for a window that is not positive.
std::string filterFrequencyText(int dynamicFrequency, int window);
// "a / b", each "#0.0".
std::string peakReducerText(float a, float b);

} // namespace zr90
