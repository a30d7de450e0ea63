#pragma once
// The device's reading of a set-up record: the R8 or R9 line the PC sends before streaming, taken
// apart into what the device needs to sample and frame its inputs.
//
//   R8: "R8" H4(f) "0"              H3(n) H4(m) pairs
//   R9: "R9" H4(f) "0" d H5(fc*100) H2(n) H4(m) pairs
//
// A pair (module digit, input digit) names physical input module * 8 + input + 1. The first n
// pairs map channel rows 1..n; pairs after them (the "20" padding up to 16 rows) are read over.
// Anything the device could not sample from is refused with a reason: an unknown type, a
// character that is not a nibble character, a sampling frequency of 0, no channels or more
// channels than inputs, fewer pairs than channels, a pair outside the 64 inputs, a lone
// character after the last pair.

#include "core/SetupRecord.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zr90 {

// Physical inputs of the device: eight modules of eight.
constexpr int kDeviceInputs = 64;

// What the device streams with until it is set up: the settings block's reset record (436 Hz,
// 16 channels, continuous, inputs 1 2 3 4 5 28 17 18 19 23 1 2 3 4 5 6).
inline constexpr std::string_view kDefaultSetupRecord =
    "R801;40010000000010203043320212226000102030405";

struct DeviceSetup {
    SetupRecordForm form = SetupRecordForm::R8;
    int frequency = 0;            // samples per second
    int conversionDelay = 0;      // R9 only; 0..255
    double cutOffFrequency = 0.0; // R9 only, Hz (sent in hundredths)
    int samples = 0;              // 0: continuous
    std::vector<int> inputs;      // physical input 1..64 per channel row; size() channels

    int channels() const { return static_cast<int>(inputs.size()); }
};

struct SetupParseResult {
    std::optional<DeviceSetup> setup; // empty when refused
    std::string error;                // why it was refused

    bool ok() const { return setup.has_value(); }
};

// Parses one set-up line without its line end.
SetupParseResult parseSetupRecord(std::string_view record);

// The input a pair names, or nullopt when it is not one of the 64 inputs.
std::optional<int> inputOfPair(char module, char input);

} // namespace zr90
