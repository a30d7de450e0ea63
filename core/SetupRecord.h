#pragma once
// The set-up record sent to a measurement system when a measurement starts: sampling frequency,
// channel count, number of samples and the physical input behind every channel row, written in
// nibble characters after the type "R8" (anti-aliasing filter off) or "R9" (filter on).
//
//   R8: "R8" H4(f) "0"              H3(n) H4(m) pairs
//   R9: "R9" H4(f) "0" d H5(fc*100) H2(n) H4(m) pairs
//
// One pair per channel row (module digit, input digit), then the pair "20" for every row number
// from n + 1 to 16.
//
// Rows whose input cell is empty or not an integer are reported ("Cell empty or not intiger
// value...", once per row) and contribute the padding pair "20": the device maps channels by
// their position in the record, so dropping the pair would move every later row onto the wrong
// input.
//
// A record that does not fit the settings block's set-up field (99 characters and the NUL) is
// refused with a message and no record: a cut record would configure fewer channels than the
// frames are decoded for. An R8 fits up to 42 rows, an R9 up to 40.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zr90 {

// Characters of a set-up record that fit the settings block's 100-byte field with its NUL.
constexpr std::size_t kSetupRecordMaxLength = 99;

enum class SetupRecordForm { R8, R9 };

struct SetupRecordParams {
    SetupRecordForm form = SetupRecordForm::R8;
    int frequency = 0;       // f, sampling frequency in Hz
    int samples = 0;         // m, number of samples; 0 runs continuously
    int conversionDelay = 0; // d, R9 only; only its low byte is sent
    int cutOffFrequency = 0; // fc, R9 only, anti-aliasing cut-off in Hz
};

struct SetupRecordMessage {
    std::string text;
    std::string caption;
    friend bool operator==(const SetupRecordMessage&, const SetupRecordMessage&) = default;
};

struct SetupRecordResult {
    std::string record;                       // empty when refused
    bool refused = false;                     // the record did not fit; do not send anything
    std::vector<SetupRecordMessage> messages; // in the order they are to be shown
};

inline constexpr std::string_view kBadCellText = "Cell empty or not intiger value...";
inline constexpr std::string_view kErrorCaption = "Error";

// The pair of a 1-based physical input number: 48 + (i - 1) / 8 (truncating) and
// 48 + ((i - 1) & 7), so input 0 gives "07".
std::string inputPair(int input);

// Builds the record from the input-number cells of the channel rows, in row order. Cells are
// trimmed of blanks and control characters and must hold one whole decimal integer.
SetupRecordResult buildSetupRecord(const SetupRecordParams& params,
                                   std::span<const std::string> inputCells);

// Whether a record fits the set-up field, and the refusal shown when it does not; also for a
// record typed by hand in place of a built one.
bool setupRecordFits(std::string_view record);
SetupRecordMessage setupRecordTooLongMessage(std::size_t length);

} // namespace zr90
