/*
 * Builds the set-up record sent to the device: type letters, frequency, channel count and sample
 * fields as nibble characters, then one input pair per channel row and padding pairs up to sixteen
 * rows. Cells are parsed strictly; a bad cell is reported and padded so later rows keep their
 * positions. The finished string is refused and cleared when it is longer than the set-up field or
 * holds NUL, CR or LF, and only one refusal message is added.
 */
#include "core/SetupRecord.h"

#include "core/NibbleHex.h"

#include <charconv>
#include <cstdint>
#include <optional>

namespace zr90 {

namespace {

// With more rows than this the padding loop adds nothing.
constexpr int kPaddedRows = 16;
constexpr std::string_view kPaddingPair = "20";

// Numbers are sent as their 32-bit two's complement; the nibble writer keeps the low digits.
unsigned long long asField(long long v) {
    return static_cast<std::uint32_t>(v);
}

std::string_view trimmed(std::string_view s) {
    // Every byte up to the space counts as blank, control characters included; the unsigned cast
    // keeps bytes above 127 from counting as blank.
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// from_chars takes no leading blanks or '+', hence the trim first; ptr != end rejects trailing
// text such as "12a", and an out-of-range number gives an error code.
std::optional<int> parseWholeInt(std::string_view s) {
    s = trimmed(s);
    int v = 0;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, v);
    if (s.empty() || ec != std::errc{} || ptr != end)
        return std::nullopt;
    return v;
}

// Input 12 gives k = 11, so '1' and '3'; input 9 gives k = 8, so "10".
void appendInputPair(std::string& out, int input) {
    const int k = input - 1;
    out += static_cast<char>('0' + k / 8);
    out += static_cast<char>('0' + (k & 7));
}

} // namespace

std::string inputPair(int input) {
    std::string out;
    appendInputPair(out, input);
    return out;
}

bool setupRecordFits(std::string_view record) {
    return record.size() <= kSetupRecordMaxLength;
}

SetupRecordMessage setupRecordTooLongMessage(std::size_t length) {
    return {"Set-up record too long: " + std::to_string(length) + " characters, at most " +
                std::to_string(kSetupRecordMaxLength) +
                " fit in the device set-up field. Reduce the number of channel rows.",
            std::string(kErrorCaption)};
}

SetupRecordResult buildSetupRecord(const SetupRecordParams& params,
                                   std::span<const std::string> inputCells) {
    SetupRecordResult result;
    // Counts every cell, bad ones included, so the channel-count field matches the number of pairs
    // written.
    const int rows = static_cast<int>(inputCells.size());
    std::string& r = result.record;
    r.reserve(kSetupRecordMaxLength + 1);

    if (params.form == SetupRecordForm::R8) {
        r += "R8";
        appendHexNibbles(r, asField(params.frequency), 4);
        r += '0';
        appendHexNibbles(r, asField(rows), 3);
    } else {
        r += "R9";
        appendHexNibbles(r, asField(params.frequency), 4);
        r += '0';
        // The low byte plus '0' can wrap to any character, e.g. a delay of 218 gives 266, which as
        // a char is 10 (LF) and is refused below.
        r += static_cast<char>('0' + (params.conversionDelay & 0xFF));
        // Multiplied as long long so that a large cut-off cannot overflow int before it is cut to
        // 32 bits.
        appendHexNibbles(r, asField(static_cast<long long>(params.cutOffFrequency) * 100), 5);
        appendHexNibbles(r, asField(rows), 2);
    }
    appendHexNibbles(r, asField(params.samples), 4);

    for (const std::string& cell : inputCells) {
        if (auto input = parseWholeInt(cell)) {
            appendInputPair(r, *input);
        } else {
            result.messages.push_back({std::string(kBadCellText), std::string(kErrorCaption)});
            r += kPaddingPair;
        }
    }
    for (int row = rows + 1; row <= kPaddedRows; ++row)
        r += kPaddingPair;

    // The length is checked first; a record that is too long gets only that message even if it
    // also holds a forbidden character.
    if (!setupRecordFits(r)) {
        result.messages.push_back(setupRecordTooLongMessage(r.size()));
        result.refused = true;
        r.clear();
    } else if (r.find_first_of(std::string_view("\0\r\n", 3)) != std::string::npos) {
        // Only the low byte of the delay is sent; a few values give a character that would end
        // the record early (NUL in the settings block, CR or LF on the line to the device).
        result.messages.push_back(
            {"Delay of conversion time " + std::to_string(params.conversionDelay) +
                 " cannot be sent to the device; use 0 to 200.",
             std::string(kErrorCaption)});
        result.refused = true;
        r.clear();
    }
    return result;
}

} // namespace zr90
