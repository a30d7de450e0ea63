#pragma once
// Everything VastelMP remembers between runs: one fixed 13096-byte record, stored raw in the
// options file beside the program. The record only ever grew at its end, so files of older
// releases are read as far as they go.

#include "core/FixedText.h"
#include "core/RawRecordFile.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace zr90 {

constexpr std::size_t kMojOptionsSize = 13096;

inline constexpr std::string_view kOptionsSaveErrorText = "Save error ";
inline constexpr std::string_view kOptionsSaveErrorCaption = "Vizor vastel";

struct OptionsLoadResult {
    bool found = false;        // false: no options file could be opened (first run)
    std::size_t bytesRead = 0; // bytes taken from the file
};

struct MojOptions {
    std::uint8_t reserved0 = 0;
    char dataDir[700] = {};             // recorded .buf files; startDir at every start
    char sensorsDir[700] = {};          // sensor files
    char measureFileName[700] = {};     // base name of the next measurement file
    char bufFileName[700] = {};         // recorded file shown in "File properties"
    char reserved2801[703] = {};
    char reserved3504[8] = {};          // cleared when the main window is created
    char reserved3512[8] = {};          // cleared when the main window is created
    std::int32_t formHeight = 0;
    std::int32_t formWidth = 0;
    std::int32_t formLeft = 0;
    std::int32_t formTop = 0;
    std::int32_t settingsPanelHeight = 0;
    std::int32_t parametersPanelWidth = 0; // at most 400
    std::uint8_t reserved3544 = 0;
    std::uint8_t autoRefresh = 0;          // forced to 0 at start
    std::uint8_t settingsPanelVisible = 0;
    std::uint8_t chart3D = 0;
    char reserved3548[2] = {};
    std::uint8_t markedMode = 0;
    std::uint8_t parametersVisible = 0;
    std::uint8_t seriesLegend = 0;
    char reserved3553[3] = {};
    std::int32_t chartChannel[4] = {};  // channel drawn by chart traces 1..4, 0 = off
    char reserved3572[12] = {};
    std::int32_t channelRows = 0;       // rows of the channel grid: channels + 1
    char reserved3588[256] = {};
    char serviceRecord[100] = {};       // service "Record:" text
    std::int32_t chartBufferSize = 0;
    std::int32_t chartBufferMin = 0;
    std::int32_t chartBufferMax = 0;
    char textExportFile[700] = {};
    std::int32_t dynamicCounter = 0;    // samples of a dynamic measurement, 0 = infinite
    std::int32_t dynamicFrequency = 0;  // Hz
    std::int32_t dynamicBufferSize = 0;
    std::int32_t refreshInterval = 0;   // chart refresh period in ms
    char reserved4672[700] = {};
    char setupDir[700] = {};
    char setupFileName[700] = {};
    std::uint8_t panelOpen[5] = {};     // side panels of the "Dynamic measurement" page
    char reserved6777[3] = {};
    std::int32_t filterWindow[32] = {}; // on-line filter window per chart trace
    float peakReducerA[32] = {};
    float peakReducerB[32] = {};
    char systemsDir[700] = {};
    char lastSystemFile[700] = {};
    std::int32_t staticFrequency = 0;
    std::int32_t staticCounter = 0;     // 0 = infinite
    std::int32_t staticBufferSize = 0;
    char staticDataDir[700] = {};
    char staticFileName[700] = {};
    char testsDir[700] = {};
    char reserved10676[696] = {};
    std::int32_t channelDecimals[33] = {}; // entry p (1..32): project channel p; entry 0 unused
    std::int32_t lowPassFrequency = 0;     // anti-aliasing low-pass, Hz
    std::uint8_t lowPassOn = 0;
    char staticSampleTime[20] = {};        // "Measurement sample." text, e.g. "00:00"
    std::uint8_t staticPanelOpen[4] = {};  // 0 file list, 2 test properties, 3 settings
    char reserved11533[3] = {};
    std::int32_t conversionDelay = 0;
    char reserved11540[4] = {};
    double limitUpper = 0.0;
    double limitLower = 0.0;
    char reserved11560[16] = {};
    std::uint8_t limitActive = 0;
    char reserved11577[2] = {};
    char projectFileName[700] = {};
    std::uint8_t startPresenter[3] = {};   // start presenter copy 1..3 from the start-up window
    char reserved12282[5] = {};
    std::uint8_t showStartUpWindow = 0;
    std::uint8_t showProgrammingWindow = 0; // stored only
    char presenterNote[3][100] = {};        // note of presenter copy 1..3
    char reserved12589[507] = {};

    // Reads the options file by the options rule (blocks of 13096 bytes, each from the first
    // byte of the record; a shorter file or last block fills only the front). A file that
    // cannot be opened leaves an all-zero record and reports not found.
    OptionsLoadResult load(const std::filesystem::path& path);

    // Creates or truncates `path` and writes the 13096 bytes.
    SaveResult save(const std::filesystem::path& path) const;

    // Texts. Setters cut to the field (leaving its terminating zero) and return false when cut.
    std::string getDataDir() const { return fixedText(dataDir); }
    bool setDataDir(std::string_view t) { return setFixedText(dataDir, t); }
    std::string getSensorsDir() const { return fixedText(sensorsDir); }
    bool setSensorsDir(std::string_view t) { return setFixedText(sensorsDir, t); }
    std::string getMeasureFileName() const { return fixedText(measureFileName); }
    bool setMeasureFileName(std::string_view t) { return setFixedText(measureFileName, t); }
    std::string getBufFileName() const { return fixedText(bufFileName); }
    bool setBufFileName(std::string_view t) { return setFixedText(bufFileName, t); }
    std::string getServiceRecord() const { return fixedText(serviceRecord); }
    bool setServiceRecord(std::string_view t) { return setFixedText(serviceRecord, t); }
    std::string getTextExportFile() const { return fixedText(textExportFile); }
    bool setTextExportFile(std::string_view t) { return setFixedText(textExportFile, t); }
    std::string getSetupDir() const { return fixedText(setupDir); }
    bool setSetupDir(std::string_view t) { return setFixedText(setupDir, t); }
    std::string getSetupFileName() const { return fixedText(setupFileName); }
    bool setSetupFileName(std::string_view t) { return setFixedText(setupFileName, t); }
    std::string getSystemsDir() const { return fixedText(systemsDir); }
    bool setSystemsDir(std::string_view t) { return setFixedText(systemsDir, t); }
    std::string getLastSystemFile() const { return fixedText(lastSystemFile); }
    bool setLastSystemFile(std::string_view t) { return setFixedText(lastSystemFile, t); }
    std::string getStaticDataDir() const { return fixedText(staticDataDir); }
    bool setStaticDataDir(std::string_view t) { return setFixedText(staticDataDir, t); }
    std::string getStaticFileName() const { return fixedText(staticFileName); }
    bool setStaticFileName(std::string_view t) { return setFixedText(staticFileName, t); }
    std::string getTestsDir() const { return fixedText(testsDir); }
    bool setTestsDir(std::string_view t) { return setFixedText(testsDir, t); }
    std::string getStaticSampleTime() const { return fixedText(staticSampleTime); }
    bool setStaticSampleTime(std::string_view t) { return setFixedText(staticSampleTime, t); }
    std::string getProjectFileName() const { return fixedText(projectFileName); }
    bool setProjectFileName(std::string_view t) { return setFixedText(projectFileName, t); }

    // Note of presenter copy 1..3; other copies read as empty and are not written.
    std::string getPresenterNote(int copy) const;
    bool setPresenterNote(int copy, std::string_view text);
};

static_assert(sizeof(MojOptions) == kMojOptionsSize);
static_assert(offsetof(MojOptions, reserved0) == 0);
static_assert(offsetof(MojOptions, dataDir) == 1);
static_assert(offsetof(MojOptions, sensorsDir) == 701);
static_assert(offsetof(MojOptions, measureFileName) == 1401);
static_assert(offsetof(MojOptions, bufFileName) == 2101);
static_assert(offsetof(MojOptions, reserved2801) == 2801);
static_assert(offsetof(MojOptions, reserved3504) == 3504);
static_assert(offsetof(MojOptions, reserved3512) == 3512);
static_assert(offsetof(MojOptions, formHeight) == 3520);
static_assert(offsetof(MojOptions, formWidth) == 3524);
static_assert(offsetof(MojOptions, formLeft) == 3528);
static_assert(offsetof(MojOptions, formTop) == 3532);
static_assert(offsetof(MojOptions, settingsPanelHeight) == 3536);
static_assert(offsetof(MojOptions, parametersPanelWidth) == 3540);
static_assert(offsetof(MojOptions, reserved3544) == 3544);
static_assert(offsetof(MojOptions, autoRefresh) == 3545);
static_assert(offsetof(MojOptions, settingsPanelVisible) == 3546);
static_assert(offsetof(MojOptions, chart3D) == 3547);
static_assert(offsetof(MojOptions, reserved3548) == 3548);
static_assert(offsetof(MojOptions, markedMode) == 3550);
static_assert(offsetof(MojOptions, parametersVisible) == 3551);
static_assert(offsetof(MojOptions, seriesLegend) == 3552);
static_assert(offsetof(MojOptions, reserved3553) == 3553);
static_assert(offsetof(MojOptions, chartChannel) == 3556);
static_assert(offsetof(MojOptions, reserved3572) == 3572);
static_assert(offsetof(MojOptions, channelRows) == 3584);
static_assert(offsetof(MojOptions, reserved3588) == 3588);
static_assert(offsetof(MojOptions, serviceRecord) == 3844);
static_assert(offsetof(MojOptions, chartBufferSize) == 3944);
static_assert(offsetof(MojOptions, chartBufferMin) == 3948);
static_assert(offsetof(MojOptions, chartBufferMax) == 3952);
static_assert(offsetof(MojOptions, textExportFile) == 3956);
static_assert(offsetof(MojOptions, dynamicCounter) == 4656);
static_assert(offsetof(MojOptions, dynamicFrequency) == 4660);
static_assert(offsetof(MojOptions, dynamicBufferSize) == 4664);
static_assert(offsetof(MojOptions, refreshInterval) == 4668);
static_assert(offsetof(MojOptions, reserved4672) == 4672);
static_assert(offsetof(MojOptions, setupDir) == 5372);
static_assert(offsetof(MojOptions, setupFileName) == 6072);
static_assert(offsetof(MojOptions, panelOpen) == 6772);
static_assert(offsetof(MojOptions, reserved6777) == 6777);
static_assert(offsetof(MojOptions, filterWindow) == 6780);
static_assert(offsetof(MojOptions, peakReducerA) == 6908);
static_assert(offsetof(MojOptions, peakReducerB) == 7036);
static_assert(offsetof(MojOptions, systemsDir) == 7164);
static_assert(offsetof(MojOptions, lastSystemFile) == 7864);
static_assert(offsetof(MojOptions, staticFrequency) == 8564);
static_assert(offsetof(MojOptions, staticCounter) == 8568);
static_assert(offsetof(MojOptions, staticBufferSize) == 8572);
static_assert(offsetof(MojOptions, staticDataDir) == 8576);
static_assert(offsetof(MojOptions, staticFileName) == 9276);
static_assert(offsetof(MojOptions, testsDir) == 9976);
static_assert(offsetof(MojOptions, reserved10676) == 10676);
static_assert(offsetof(MojOptions, channelDecimals) == 11372);
static_assert(offsetof(MojOptions, lowPassFrequency) == 11504);
static_assert(offsetof(MojOptions, lowPassOn) == 11508);
static_assert(offsetof(MojOptions, staticSampleTime) == 11509);
static_assert(offsetof(MojOptions, staticPanelOpen) == 11529);
static_assert(offsetof(MojOptions, reserved11533) == 11533);
static_assert(offsetof(MojOptions, conversionDelay) == 11536);
static_assert(offsetof(MojOptions, reserved11540) == 11540);
static_assert(offsetof(MojOptions, limitUpper) == 11544);
static_assert(offsetof(MojOptions, limitLower) == 11552);
static_assert(offsetof(MojOptions, reserved11560) == 11560);
static_assert(offsetof(MojOptions, limitActive) == 11576);
static_assert(offsetof(MojOptions, reserved11577) == 11577);
static_assert(offsetof(MojOptions, projectFileName) == 11579);
static_assert(offsetof(MojOptions, startPresenter) == 12279);
static_assert(offsetof(MojOptions, reserved12282) == 12282);
static_assert(offsetof(MojOptions, showStartUpWindow) == 12287);
static_assert(offsetof(MojOptions, showProgrammingWindow) == 12288);
static_assert(offsetof(MojOptions, presenterNote) == 12289);
static_assert(offsetof(MojOptions, reserved12589) == 12589);

} // namespace zr90
