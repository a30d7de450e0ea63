#pragma once
// Every persistent setting of the presenter's main window: one fixed 59400-byte record, stored
// raw in the copy's configuration file. The earlier release wrote the first 57960 bytes with the
// same offsets, so a shorter file fills the front of the record and the rest keeps what it held.

#include "core/FixedText.h"
#include "core/RawRecordFile.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zr90 {

constexpr std::size_t kMojPresenterOptionsSize = 59400;
constexpr std::size_t kEarlierPresenterOptionsSize = 57960;
constexpr int kPresenterChannels = 64;

inline constexpr std::string_view kPresenterSaveErrorText = "Save error ";
inline constexpr std::string_view kPresenterSaveErrorCaption = "DIM";

struct MojPresenterOptions {
    std::uint8_t reserved0 = 0;
    char paths[5][700] = {};                 // 0 saveDir, 4 configDir, 1..3 unused
    char reserved3501[3] = {};
    char reserved3504[16] = {};              // two unused time values
    std::int32_t formHeight = 0;
    std::int32_t formWidth = 0;
    std::int32_t formLeft = 0;
    std::int32_t formTop = 0;
    char reserved3536[2136] = {};
    std::uint8_t filePanelOpen = 0;
    std::uint8_t propertiesPanelOpen = 0;
    std::uint8_t reserved5674 = 0;
    std::uint8_t chartPanelOpen = 0;
    char reserved5676[3228] = {};
    std::int32_t propertiesPanelWidth = 0;
    char reserved8908[4] = {};
    std::int32_t filePanelWidth = 0;
    std::int32_t chartPanelHeight = 0;
    std::int32_t channelNumber[64] = {};     // the channel's own number once selected, else 0
    std::int32_t inputNumber[64] = {};       // input K, 1..64
    std::int32_t bufferLength[64] = {};      // newest records a function uses; 0 = whole table
    std::int32_t functionIndex[64] = {};     // measurement function 0..11
    std::uint8_t channelActive[64] = {};
    std::uint8_t channelOnChart[64] = {};
    char channelLabel[64][20] = {};          // label with unit
    char channelNote[64][80] = {};
    std::int32_t decimalPlaces[64] = {};     // 0..3
    std::int32_t calibration[64] = {};       // integer factor applied to chart points
    char reserved16984[20] = {};
    char periodText[15] = {};                // "hh:mm:ss.zzz"
    char saveEveryText[4] = {};              // write every n-th measurement, decimal text
    std::uint8_t saveToFile = 0;
    std::int32_t operand1[64] = {};          // first channel of SUM2, DIFF and SUM3
    std::int32_t currentChannel = 0;         // channel shown on the channel settings page
    std::int32_t displayChannel[12] = {};    // value displays 1..12
    char browseDir[700] = {};
    char upperLimitText[10] = {};
    char lowerLimitText[10] = {};
    std::int32_t operand2[64] = {};
    std::int32_t operand3[64] = {};
    char leftAxisTitle[80] = {};
    char rightAxisTitle[80] = {};
    std::uint8_t reportMode = 0;             // 0 measurements, 1 reports
    char reserved18725[3] = {};
    std::int32_t seriesColor[64] = {};       // 0x00BBGGRR
    std::uint8_t autoLimits = 0;
    std::uint8_t realTimeStamps = 0;
    char reserved18986[2] = {};
    std::int32_t displayChannel2[6] = {};    // value displays 13..18
    std::uint8_t chartType = 0;              // 0 line, 1 bar
    char reserved19013[40387] = {};

    // Reads at most 59400 bytes from the start of `path`; a shorter file fills only the front.
    // Returns whether the file could be opened and how much of it was read.
    RawLoadResult load(const std::filesystem::path& path);

    // Creates or truncates `path` and writes the 59400 bytes.
    SaveResult save(const std::filesystem::path& path) const;

    // What the first start sets when there is no configuration file yet: the three panel sizes,
    // the measurement period, "every n-th" and the chart limits. Nothing else changes.
    void applyFirstStartDefaults();

    // Slot of presenter channel ch (1..64) in the channel arrays; nothing for other numbers.
    static std::optional<std::size_t> channelSlot(int ch);

    // Entry of channel ch in one of the 64-slot arrays, or nullptr for a channel outside 1..64.
    template <typename T>
    static T* channelEntry(T (&array)[kPresenterChannels], int ch) {
        auto slot = channelSlot(ch);
        return slot ? &array[*slot] : nullptr;
    }
    template <typename T>
    static const T* channelEntry(const T (&array)[kPresenterChannels], int ch) {
        auto slot = channelSlot(ch);
        return slot ? &array[*slot] : nullptr;
    }

    // Texts. Setters cut to the field and return false when cut (or the channel is refused).
    std::string getSaveDir() const { return fixedText(paths[0]); }
    bool setSaveDir(std::string_view t) { return setFixedText(paths[0], t); }
    std::string getConfigDir() const { return fixedText(paths[4]); }
    bool setConfigDir(std::string_view t) { return setFixedText(paths[4], t); }
    std::string getPeriodText() const { return fixedText(periodText); }
    bool setPeriodText(std::string_view t) { return setFixedText(periodText, t); }
    std::string getSaveEveryText() const { return fixedText(saveEveryText); }
    bool setSaveEveryText(std::string_view t) { return setFixedText(saveEveryText, t); }
    std::string getBrowseDir() const { return fixedText(browseDir); }
    bool setBrowseDir(std::string_view t) { return setFixedText(browseDir, t); }
    std::string getUpperLimitText() const { return fixedText(upperLimitText); }
    bool setUpperLimitText(std::string_view t) { return setFixedText(upperLimitText, t); }
    std::string getLowerLimitText() const { return fixedText(lowerLimitText); }
    bool setLowerLimitText(std::string_view t) { return setFixedText(lowerLimitText, t); }
    // The texts shown to people (channel labels and notes, axis titles) are held in code page
    // 1250 like every text file of the suite, one byte a character: a label of 19 characters
    // with Polish letters fits its field whole. They are UTF-8 on this side of the accessors.
    std::string getLeftAxisTitle() const;
    bool setLeftAxisTitle(std::string_view t);
    std::string getRightAxisTitle() const;
    bool setRightAxisTitle(std::string_view t);

    std::string getChannelLabel(int ch) const;
    bool setChannelLabel(int ch, std::string_view text);
    std::string getChannelNote(int ch) const;
    bool setChannelNote(int ch, std::string_view text);
};

static_assert(sizeof(MojPresenterOptions) == kMojPresenterOptionsSize);
static_assert(offsetof(MojPresenterOptions, reserved0) == 0);
static_assert(offsetof(MojPresenterOptions, paths) == 1);
static_assert(offsetof(MojPresenterOptions, paths[4]) == 2801);
static_assert(offsetof(MojPresenterOptions, reserved3501) == 3501);
static_assert(offsetof(MojPresenterOptions, reserved3504) == 3504);
static_assert(offsetof(MojPresenterOptions, formHeight) == 3520);
static_assert(offsetof(MojPresenterOptions, formWidth) == 3524);
static_assert(offsetof(MojPresenterOptions, formLeft) == 3528);
static_assert(offsetof(MojPresenterOptions, formTop) == 3532);
static_assert(offsetof(MojPresenterOptions, reserved3536) == 3536);
static_assert(offsetof(MojPresenterOptions, filePanelOpen) == 5672);
static_assert(offsetof(MojPresenterOptions, propertiesPanelOpen) == 5673);
static_assert(offsetof(MojPresenterOptions, reserved5674) == 5674);
static_assert(offsetof(MojPresenterOptions, chartPanelOpen) == 5675);
static_assert(offsetof(MojPresenterOptions, reserved5676) == 5676);
static_assert(offsetof(MojPresenterOptions, propertiesPanelWidth) == 8904);
static_assert(offsetof(MojPresenterOptions, reserved8908) == 8908);
static_assert(offsetof(MojPresenterOptions, filePanelWidth) == 8912);
static_assert(offsetof(MojPresenterOptions, chartPanelHeight) == 8916);
static_assert(offsetof(MojPresenterOptions, channelNumber) == 8920);
static_assert(offsetof(MojPresenterOptions, inputNumber) == 9176);
static_assert(offsetof(MojPresenterOptions, bufferLength) == 9432);
static_assert(offsetof(MojPresenterOptions, functionIndex) == 9688);
static_assert(offsetof(MojPresenterOptions, channelActive) == 9944);
static_assert(offsetof(MojPresenterOptions, channelOnChart) == 10008);
static_assert(offsetof(MojPresenterOptions, channelLabel) == 10072);
static_assert(offsetof(MojPresenterOptions, channelNote) == 11352);
static_assert(offsetof(MojPresenterOptions, decimalPlaces) == 16472);
static_assert(offsetof(MojPresenterOptions, calibration) == 16728);
static_assert(offsetof(MojPresenterOptions, reserved16984) == 16984);
static_assert(offsetof(MojPresenterOptions, periodText) == 17004);
static_assert(offsetof(MojPresenterOptions, saveEveryText) == 17019);
static_assert(offsetof(MojPresenterOptions, saveToFile) == 17023);
static_assert(offsetof(MojPresenterOptions, operand1) == 17024);
static_assert(offsetof(MojPresenterOptions, currentChannel) == 17280);
static_assert(offsetof(MojPresenterOptions, displayChannel) == 17284);
static_assert(offsetof(MojPresenterOptions, browseDir) == 17332);
static_assert(offsetof(MojPresenterOptions, upperLimitText) == 18032);
static_assert(offsetof(MojPresenterOptions, lowerLimitText) == 18042);
static_assert(offsetof(MojPresenterOptions, operand2) == 18052);
static_assert(offsetof(MojPresenterOptions, operand3) == 18308);
static_assert(offsetof(MojPresenterOptions, leftAxisTitle) == 18564);
static_assert(offsetof(MojPresenterOptions, rightAxisTitle) == 18644);
static_assert(offsetof(MojPresenterOptions, reportMode) == 18724);
static_assert(offsetof(MojPresenterOptions, reserved18725) == 18725);
static_assert(offsetof(MojPresenterOptions, seriesColor) == 18728);
static_assert(offsetof(MojPresenterOptions, autoLimits) == 18984);
static_assert(offsetof(MojPresenterOptions, realTimeStamps) == 18985);
static_assert(offsetof(MojPresenterOptions, reserved18986) == 18986);
static_assert(offsetof(MojPresenterOptions, displayChannel2) == 18988);
static_assert(offsetof(MojPresenterOptions, chartType) == 19012);
static_assert(offsetof(MojPresenterOptions, reserved19013) == 19013);

} // namespace zr90
