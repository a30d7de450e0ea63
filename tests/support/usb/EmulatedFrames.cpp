/*
 * Builds the frames the emulated device streams and reads the fields of a set-up record, both in
 * the nibble characters decoded and encoded by core/NibbleHex.
 */
#include "support/usb/EmulatedFrames.h"

#include "core/NibbleHex.h"

namespace zr90::test {

namespace {

// n nibble characters at `at`, most significant first; nullopt past the end or on a character
// outside "0".."?".
std::optional<int> nibbles(std::string_view text, std::size_t at, int n) {
    // The length check comes before any read, so a short record yields nullopt instead of reading
    // past its end.
    if (text.size() < at + static_cast<std::size_t>(n))
        return std::nullopt;
    int value = 0;
    for (int i = 0; i < n; ++i) {
        const int v = nibbleValue(text[at + static_cast<std::size_t>(i)]);
        if (v < 0 || v > 15)
            return std::nullopt;
        // Example: three characters of value 1, 2 and 3 give (1 × 16 + 2) × 16 + 3 = 291.
        value = value * 16 + v;
    }
    return value;
}

} // namespace

std::string emulatedFrame(long long sample, int channels) {
    std::string frame;
    // A frame is two 'x' bytes, one counter byte and four per channel: 3 channels make 15 bytes.
    frame.reserve(static_cast<std::size_t>(4 * channels + 3));
    frame += 'x';
    frame += emulatedCounter(sample);
    for (int k = 0; k < channels; ++k)
        appendHexNibbles(frame, emulatedRawValue(sample, k), 4);
    frame += 'x';
    return frame;
}

std::optional<SetupFields> parseSetupFields(std::string_view record) {
    if (record.size() < 2 || record[0] != 'R' || (record[1] != '8' && record[1] != '9'))
        return std::nullopt;
    const bool r9 = record[1] == '9';
    const auto frequency = nibbles(record, 2, 4);
    // R9 carries its channel count later and narrower: count at 13 with width 2 and samples at 15;
    // R8 has count at 7 with width 3 and samples at 10.
    const std::size_t countAt = r9 ? 13 : 7;
    const int countWidth = r9 ? 2 : 3;
    const auto channels = nibbles(record, countAt, countWidth);
    const auto samples = nibbles(record, countAt + static_cast<std::size_t>(countWidth), 4);
    if (!frequency || !channels || !samples)
        return std::nullopt;
    return SetupFields{*frequency, *channels, *samples};
}

} // namespace zr90::test
