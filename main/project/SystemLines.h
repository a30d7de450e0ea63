#pragma once
// The lines of a system description as the project parse reads them: the header line (first
// character "Z"), read from the right because a system name may hold blanks; the sample setting
// line ("<M_S ...>"); tag lines (any other line with "<").

#include <optional>
#include <string>
#include <string_view>

namespace zr90 {

inline constexpr std::string_view kDefaultCommunication = "USB";
inline constexpr std::string_view kDefaultAddress = "133:6";
inline constexpr std::string_view kSetupFileSuffix = ".cs";
inline constexpr std::size_t kMaxAddressPortLength = 100;

struct SystemHeader {
    std::string name;
    std::string communication; // "USB", "IP", "RS" or "ZX770"
    std::string address;       // host and port joined by ":"
    std::string addressHost;   // before the last ":" (the whole address when it has none)
    std::string addressPort;   // after the last ":"
    std::string setupFile;     // name + ".cs"
    friend bool operator==(const SystemHeader&, const SystemHeader&) = default;
};

// After trailing blanks are removed: the last word is the address, the word before it the
// communication, everything before that (trimmed) the name. A line without a blank is a name
// alone on USB 133:6; a line of two words has an empty name.
SystemHeader parseSystemHeader(std::string_view line);

// The sample setting of a line holding "<M_S ": the text after that mark up to the line's last
// ">" (empty when there is no ">" after the mark). nullopt for other lines.
std::optional<std::string> sampleSettingOf(std::string_view line);

// The tag of a line holding "<" (and not "<M_S "): from its last "<" to the end. nullopt for
// other lines.
std::optional<std::string> tagOf(std::string_view line);

} // namespace zr90
