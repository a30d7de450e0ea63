#pragma once
// What the main window shows of a freshly read configuration record: at start-up from the copy's
// own file, and after "Open config." from any .bupas file. The window takes these values into its
// controls; nothing here touches a widget.
//
// Reading a configuration also resets what must not survive it: every calibration factor becomes
// 1, every series mark plain, the write counter 0, and the measurement timer stops (the
// monitoring buttons keep their state, so a running monitoring is ended with "Stop monitoring").

#include "presenter/ChannelFunction.h"
#include "presenter/ChartScaling.h"
#include "presenter/MojPresenterOptions.h"
#include "presenter/MonitoringLoop.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace zr90 {

struct WindowGeometry {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
};

struct PanelSizes {
    int filePanelWidth = 0;       // Panel1
    int propertiesPanelWidth = 0; // Panel4
    int chartPanelHeight = 0;     // Panel3
};

// The channel settings page for one channel.
struct ChannelPageView {
    int channel = 1;
    bool active = false;      // CheckBox1
    bool onChart = false;     // CheckBox3 "Add graph"
    int input = 0;            // Edit3 / UpDown2
    int bufferLength = 0;     // UpDown3 and Edit4
    std::string label;        // LabeledEdit1
    std::string note;         // LabeledEdit2
    int functionIndex = 0;    // ComboBox1
    int decimalPlaces = 0;    // Edit5
    int calibration = 1;      // LabeledEdit6
    int operand1 = 0;         // LabeledEdit3 / UpDown13
    int operand2 = 0;         // Edit35 / UpDown21
    int operand3 = 0;         // Edit36 / UpDown22
    OperandControls operands; // which operand controls are shown
};

struct ConfigurationView {
    WindowGeometry geometry; // the stored window geometry
    PanelSizes panels;       // each at least 22 pixels

    ChannelPageView channelPage; // channel currentChannel (outside 1..64: channel 1)
    bool autoLimits = false;     // CheckBox5
    bool realTimeStamps = false; // CheckBox2
    std::array<std::uint32_t, kPresenterChannels> seriesColors{}; // 0x00BBGGRR
    std::array<std::string, kPresenterChannels> seriesTitles;     // the labels; empty: no title

    std::string periodText;    // LabeledEdit9
    std::string saveEveryText; // Edit9
    bool saveToFile = false;   // CheckBox4

    std::array<int, 18> displaySelectors{}; // UpDown7..12, UpDown15..20, UpDown23..28

    // The file browser's directory when browseDir names an existing directory (a relative one
    // lies below the start directory); otherwise it stays where it is. Refresh the list anyway.
    std::optional<std::filesystem::path> browseDir;

    std::string lowerLimitText; // Edit10
    std::string upperLimitText; // Edit11
    std::string leftAxisTitle;  // LabeledEdit13
    std::string rightAxisTitle; // LabeledEdit14
    bool reports = false;       // RadioButton2 checked, else RadioButton1; then TabSheet1 in front

    // With autoLimits: the fixed limits to set on both axes, or the refusal of a stored limit
    // that is not a number (then the axes keep theirs).
    std::optional<PresenterLimits> limits;

    bool barChart = false; // RadioButton4 and the track bar panel Panel10, else RadioButton3
};

// The view of `options` as it stands; a currentChannel outside 1..64 shows channel 1.
ConfigurationView configurationView(const MojPresenterOptions& options,
                                    const std::filesystem::path& startDir);

// Builds the view of `options` and resets the runtime state a configuration read resets (through
// `loop`). A currentChannel outside 1..64 is stored as 1, the channel the page shows.
ConfigurationView applyConfiguration(MojPresenterOptions& options, MonitoringLoop& loop,
                                     const std::filesystem::path& startDir);

// The stored geometry and panel sizes as the window applies them (panels at least 22 pixels).
WindowGeometry storedGeometry(const MojPresenterOptions& options);
PanelSizes storedPanelSizes(const MojPresenterOptions& options);

// Keeps the window's present geometry in the record (Exit, "Save config.").
void storeWindowGeometry(MojPresenterOptions& options, const WindowGeometry& geometry);

// A directory stored in the record as the program uses it: a relative one lies below the start
// directory, an empty one is the start directory itself.
std::filesystem::path storedDirectory(const std::string& stored,
                                      const std::filesystem::path& startDir);

} // namespace zr90
