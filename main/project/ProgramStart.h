#pragma once
// Starting the other programs of the suite. They are found beside VastelMP's own executable;
// they inherit VastelMP's working directory, the start directory, so that their own files and
// the recordings land where VastelMP's do.

#include "core/ProcessLauncher.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace zr90 {

inline constexpr std::string_view kCreateProcessError = "Creat proces error.. ";
inline constexpr const char* kAcquisitionProgram = "Sondex";

// The acquisition of a project without systems: the first USB system with 16 channels.
inline constexpr std::string_view kNoSystemMessage =
    "System not found, default settings: USB 133:6";
// The whole command line "0 0 16 USB 133:6 0": the program-name slot "0" (argv[0]), then first
// channel, channels, transport, address and sample setting.
inline const std::vector<std::string> kDefaultAcquisitionCommandLine = {"0",   "0",     "16",
                                                                        "USB", "133:6", "0"};

// Starts `programDir`/`name` with argv[0] = `argv0` and the further arguments. nullopt when the
// program could not be started; the caller shows kCreateProcessError.
std::optional<pid_t> startProgram(ProcessLauncher& launcher,
                                  const std::filesystem::path& programDir, const std::string& name,
                                  const std::string& argv0,
                                  const std::vector<std::string>& arguments);

} // namespace zr90
