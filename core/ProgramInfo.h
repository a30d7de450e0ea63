#pragma once
// "--help" and "--version", answered by every program of the suite before it does anything
// else: before a window, a shared block or an options file is touched.

#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zr90 {

enum class InfoRequest { none, help, version };

// Where the two options may stand. Programs whose arguments are positions with a meaning of
// their own look only at the first one, so that no value in a later position is ever taken
// for an option.
enum class InfoScan { anyArgument, firstArgument };

// What the arguments (without the program name) ask for. "--help" and "-h" ask for help,
// "--version" for the version; nothing after a "--" counts.
InfoRequest infoRequest(std::span<const std::string_view> args, InfoScan scan);

// "NAME VERSION", the suite's version.
std::string versionLine(std::string_view program);

// When argv asks for help or version: prints the usage text or the version line on `out` and
// returns the exit code (0); otherwise nullopt and nothing is printed.
std::optional<int> answerInfoRequest(int argc, const char* const* argv, std::string_view program,
                                     std::string_view usage, InfoScan scan,
                                     std::FILE* out = stdout);

} // namespace zr90
