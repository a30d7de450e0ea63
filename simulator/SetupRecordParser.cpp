/*
 * Turns an R8 or R9 set-up line into a DeviceSetup or a refusal with a reason. One position runs
 * left to right through the header: takeField advances it, so each field starts where the previous
 * one ended. The checks come in an order that names the first problem found: type, header length,
 * header fields, value ranges, map length, map characters, and finally each used pair. The header
 * length is checked before any field is read, which lets takeField and the literal check index the
 * record without their own bounds tests.
 */
#include "simulator/SetupRecordParser.h"

#include "core/NibbleHex.h"

#include <cstdint>

namespace zr90 {

namespace {

// Each map entry is a module character followed by an input character.
constexpr std::size_t kPairLength = 2;

// The sixteen characters '0' through '?' (codes 48 to 63) count as nibble characters; a hex letter
// such as 'A' does not.
bool isNibbleChar(char c) {
    return c >= '0' && c <= '?';
}

// Reads the field of `width` nibble characters at `pos` and moves past it; on a character that
// is not a nibble character it stops there.
std::optional<std::uint32_t> takeField(std::string_view text, std::size_t& pos, int width) {
    std::uint32_t v = 0;
    for (int k = 0; k < width; ++k, ++pos) {
        if (!isNibbleChar(text[pos]))
            return std::nullopt;
        // The first nibble is the most significant: each step multiplies the value so far by 16
        // before adding the next nibble.
        v = v * 16 + static_cast<std::uint32_t>(nibbleValue(text[pos]));
    }
    return v;
}

// Printable ASCII is quoted and anything else is given by its code, so a message never carries a
// control character: a tab reads as code 9.
std::string describe(char c) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= 32 && code < 127)
        return std::string("'") + c + "'";
    return "code " + std::to_string(code);
}

// Every refusal carries the same prefix and leaves the setup empty, so SetupParseResult::ok() is
// false for it.
SetupParseResult refused(std::string why) {
    return {std::nullopt, "set-up record refused: " + std::move(why)};
}

} // namespace

// Both characters must be '0'..'7': module '3' with input '2' gives 3 * 8 + 2 + 1 = 27, and
// '7','7' gives 64, the last input.
std::optional<int> inputOfPair(char module, char input) {
    if (module < '0' || module > '7' || input < '0' || input > '7')
        return std::nullopt;
    return (module - '0') * 8 + (input - '0') + 1;
}

SetupParseResult parseSetupRecord(std::string_view record) {
    if (record.size() < 2 || record[0] != 'R' || (record[1] != '8' && record[1] != '9'))
        return refused("the type is not R8 or R9");

    DeviceSetup s;
    s.form = record[1] == '8' ? SetupRecordForm::R8 : SetupRecordForm::R9;
    const bool r9 = s.form == SetupRecordForm::R9;
    // The lengths follow from the field widths: R8 is 2 + 4 + 1 + 3 + 4 = 14, and R9 adds the
    // delay character and a five-wide cut-off but narrows the count to two, 2 + 4 + 1 + 1 + 5 + 2
    // + 4 = 19.
    const std::size_t headerLength = r9 ? 19 : 14;
    if (record.size() < headerLength)
        return refused("the record ends inside its header (" + std::to_string(record.size()) +
                       " of " + std::to_string(headerLength) + " characters)");

    // The delay is one character of code 48 + d, d a byte; every character is a valid delay.
    std::size_t pos = 2;
    // On a bad character the position is left on it, for the message.
    auto field = [&](int width) { return takeField(record, pos, width); };
    // Quotes the character at pos, where takeField stopped on the offending character.
    auto badField = [&](const char* name) {
        return refused(std::string(name) + " holds " + describe(record[pos]) + " at position " +
                       std::to_string(pos) + ", not a nibble character");
    };

    auto f = field(4);
    if (!f)
        return badField("the sampling frequency");
    if (record[pos] != '0')
        return refused("position " + std::to_string(pos) + " holds " + describe(record[pos]) +
                       " where the literal '0' belongs");
    ++pos;
    std::uint32_t channels = 0;
    if (r9) {
        // The subtraction wraps through unsigned char, so the delay is always 0..255: '0' gives 0,
        // and '/', one below '0', gives 255.
        s.conversionDelay = static_cast<unsigned char>(record[pos] - '0');
        ++pos;
        auto fc = field(5);
        if (!fc)
            return badField("the cut-off frequency");
        // The field holds hundredths of a hertz: a field value of 5000 becomes 50.0 Hz.
        s.cutOffFrequency = *fc / 100.0;
        auto n = field(2);
        if (!n)
            return badField("the channel count");
        channels = *n;
    } else {
        auto n = field(3);
        if (!n)
            return badField("the channel count");
        channels = *n;
    }
    auto m = field(4);
    if (!m)
        return badField("the number of samples");

    // Values are checked only after the whole header has been read, so a bad character is reported
    // ahead of a zero value.
    s.frequency = static_cast<int>(*f);
    s.samples = static_cast<int>(*m);
    if (s.frequency == 0)
        return refused("the sampling frequency is 0");
    if (channels == 0)
        return refused("the channel count is 0");
    if (channels > kDeviceInputs)
        return refused("the channel count " + std::to_string(channels) + " is above the " +
                       std::to_string(kDeviceInputs) + " inputs");

    const std::string_view map = record.substr(headerLength);
    // An odd length means one character follows the last whole pair, and the map is then
    // non-empty, so back() is defined. An empty map passes this check and is refused by the pair
    // count below, because channels is at least 1 by now.
    if (map.size() % kPairLength != 0)
        return refused("a lone character " + describe(map.back()) + " follows the last pair");
    const std::size_t pairs = map.size() / kPairLength;
    if (pairs < channels)
        return refused("the input map holds " + std::to_string(pairs) + " pairs for " +
                       std::to_string(channels) + " channels");

    // Every map character, padding rows included, must be a nibble character, but only the first
    // channels pairs must name an input. A padding pair "89" is therefore accepted, while the same
    // pair in a used row is refused.
    for (std::size_t k = 0; k < map.size(); ++k)
        if (!isNibbleChar(map[k]))
            return refused("the input map holds " + describe(map[k]) + " at position " +
                           std::to_string(headerLength + k) + ", not a nibble character");
    for (std::size_t row = 0; row < channels; ++row) {
        const char module = map[row * kPairLength];
        const char input = map[row * kPairLength + 1];
        auto i = inputOfPair(module, input);
        if (!i)
            return refused("channel row " + std::to_string(row + 1) + " names the pair \"" +
                           std::string{module, input} + "\", not one of the " +
                           std::to_string(kDeviceInputs) + " inputs");
        // Row order is kept: inputs[0] belongs to channel row 1, so channels() equals the count
        // read from the header.
        s.inputs.push_back(*i);
    }
    return {std::move(s), {}};
}

} // namespace zr90
