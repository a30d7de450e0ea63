/*
 * Answers "--help" and "--version" before a program does anything else: answerInfoRequest turns
 * argv into views, infoRequest decides what is asked, and the usage text or the line from
 * versionLine is printed. A nullopt result means the program should go on with its own work.
 */
#include "core/ProgramInfo.h"

#include "SuiteVersion.h"

#include <algorithm>
#include <vector>

namespace zr90 {

InfoRequest infoRequest(std::span<const std::string_view> args, InfoScan scan) {
    // With firstArgument only args[0] is looked at, and none when args is empty.
    const std::size_t n = scan == InfoScan::firstArgument ? std::min<std::size_t>(args.size(), 1)
                                                          : args.size();
    // The first match wins, so "--version --help" asks for the version.
    for (std::size_t k = 0; k < n; ++k) {
        const std::string_view a = args[k];
        if (a == "--")
            break;
        if (a == "--help" || a == "-h")
            return InfoRequest::help;
        if (a == "--version")
            return InfoRequest::version;
    }
    return InfoRequest::none;
}

std::string versionLine(std::string_view program) {
    return std::string(program) + " " + kSuiteVersion;
}

std::optional<int> answerInfoRequest(int argc, const char* const* argv, std::string_view program,
                                     std::string_view usage, InfoScan scan, std::FILE* out) {
    std::vector<std::string_view> args;
    // Stops early at a null entry even when argc counts further.
    for (int k = 1; k < argc && argv[k]; ++k)
        args.emplace_back(argv[k]);
    switch (infoRequest(args, scan)) {
    case InfoRequest::none:
        return std::nullopt;
    case InfoRequest::help:
        std::fwrite(usage.data(), 1, usage.size(), out);
        // A usage text without a final line end gets one, so the shell prompt starts on a new
        // line.
        if (!usage.empty() && usage.back() != '\n')
            std::fputc('\n', out);
        break;
    case InfoRequest::version:
        std::fprintf(out, "%s\n", versionLine(program).c_str());
        break;
    }
    // Flushed here so the text is out before the caller exits with the returned code.
    std::fflush(out);
    return 0;
}

} // namespace zr90
