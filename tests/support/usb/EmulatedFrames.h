#pragma once
// What the emulated measurement system streams, so that a test can predict every byte: sample s
// is the frame "x", counter character 32 + s mod 95, four nibble characters per channel of
// emulatedRawValue(s, k), "x". Frames follow each other without separators.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zr90::test {

constexpr std::uint16_t emulatedRawValue(long long sample, int channel) {
    return static_cast<std::uint16_t>((sample * 7 + channel) & 0xFFFF);
}

constexpr char emulatedCounter(long long sample) {
    return static_cast<char>(32 + sample % 95);
}

// The frame of sample s for a device configured with `channels` channels (4 x channels + 3).
std::string emulatedFrame(long long sample, int channels);

// What the device takes from a set-up record: "R8" H4(f) "0" H3(n) H4(m) ... or
// "R9" H4(f) "0" d H5(fc) H2(n) H4(m) ...; nullopt for anything else.
struct SetupFields {
    int frequency = 0;
    int channels = 0;
    int samples = 0; // 0: streams until the next set-up record
};
std::optional<SetupFields> parseSetupFields(std::string_view record);

} // namespace zr90::test
