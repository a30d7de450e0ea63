// zr90: recordings of the suite on the command line.
//   zr90 info FILE.buf [--json]
//   zr90 verify FILE.buf
//   zr90 export FILE.buf -o OUT [--format csv|hdf5|mat] [--from S] [--to S] [--channels LIST]
// Errors are one line on standard error and a non-zero exit: 1 for a file that is not sound or
// cannot be read or written, 2 for a command line that is not understood, 130 when Ctrl+C
// stopped an export (its output is then not written at all).
#include "cli/TerminalProgress.h"
#include "core/ProgramInfo.h"
#include "core/RecordingInfo.h"
#include "core/RecordingInfoFormat.h"
#include "core/RecordingVerify.h"
#include "export/ChannelList.h"
#include "export/RecordingExport.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <clocale>
#include <cstdio>
#include <filesystem>

using namespace zr90;

namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;
constexpr int kInterrupted = 130;

// Written only by the signal handler and read by the progress callbacks; sig_atomic_t makes that
// single store and load well defined across the handler.
volatile std::sig_atomic_t g_interrupted = 0;

void onInterrupt(int) {
    g_interrupted = 1;
}

// sa_flags stay zero, so SA_RESTART is not requested. The handler is installed only for verify and
// export; info keeps the default action of these signals.
void installInterruptHandler() {
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

// Returns kFailed so that callers can write "return failure(...)".
int failure(const std::string& line) {
    std::fprintf(stderr, "zr90: %s\n", line.c_str());
    return kFailed;
}

int runInfo(const std::string& file, bool json) {
    const auto result = readRecordingInfo(file);
    if (!result.ok())
        return failure(result.error);
    const std::string text =
        json ? recordingInfoJson(result.info) : recordingInfoText(result.info);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}

int runVerify(const std::string& file) {
    installInterruptHandler();
    VerifyResult result;
    {
        TerminalProgress bar("verify");
        result = verifyRecording(file, [&](std::int64_t done, std::int64_t total) {
            bar.update(done, total);
            // Returning false asks the running verify to stop once a signal has been caught.
            return g_interrupted == 0;
        });
    }
    if (!result.readable)
        return failure(result.problems.front());
    if (result.sound()) {
        std::printf("%s: sound, %lld records\n", file.c_str(),
                    static_cast<long long>(result.recordsChecked));
        return 0;
    }
    std::printf("%s: %zu problem(s)\n", file.c_str(), result.problems.size());
    for (const auto& p : result.problems)
        std::printf("  %s\n", p.c_str());
    // When problems are reported after an interrupt, the exit code is 130 rather than 1.
    return g_interrupted ? kInterrupted : kFailed;
}

struct ExportOptions {
    std::string file;
    std::string output;
    std::string format;
    std::optional<double> from;
    std::optional<double> to;
    std::string channels;
};

// The steps run in this order: reject an output that is the recording, choose the format, resolve
// channels, then export. Each failure returns before any file is written.
int runExport(const ExportOptions& o) {
    ExportRequest request;
    request.recording = o.file;
    request.output = o.output;
    request.fromSeconds = o.from;
    request.toSeconds = o.to;
    // The output replaces its target only when complete, so it must not be the input.
    std::error_code ec;
    // The error_code overload does not throw. If the output does not exist yet, equivalent reports
    // false and the export goes ahead.
    if (std::filesystem::equivalent(request.recording, request.output, ec))
        return failure(o.output + ": is the recording itself");
    // An explicit --format takes precedence over the output's extension.
    if (!o.format.empty()) {
        const auto format = exportFormatNamed(o.format);
        if (!format)
            return failure("--format " + o.format + ": csv, hdf5 or mat");
        request.format = *format;
    } else if (const auto format = exportFormatOf(o.output)) {
        request.format = *format;
    } else {
        return failure(o.output + ": no format given and none known for its extension "
                       "(.csv, .h5, .hdf5, .mat); use --format");
    }
    if (!o.channels.empty()) {
        // The channel list is checked against the recording's channel count, so the header is read
        // before the export starts.
        const auto info = readRecordingInfo(o.file);
        if (!info.ok())
            return failure(info.error);
        const auto list =
            parseChannelList(o.channels, static_cast<int>(info.info.channels.size()));
        if (!list.channels)
            return failure(list.error);
        request.channels = *list.channels;
    }

    installInterruptHandler();
    ExportResult result;
    {
        // As in runVerify, the bar is destroyed before the outcome is reported.
        TerminalProgress bar("export");
        result = exportRecording(request, [&](std::int64_t done, std::int64_t total) {
            bar.update(done, total);
            return g_interrupted == 0;
        });
    }
    switch (result.outcome) {
    case ExportOutcome::done:
        return 0;
    case ExportOutcome::cancelled:
        std::fprintf(stderr, "zr90: export interrupted, %s not written\n", o.output.c_str());
        return kInterrupted;
    // A failed outcome breaks out to the common error report below.
    case ExportOutcome::failed:
        break;
    }
    return failure(result.error);
}

} // namespace

int main(int argc, char** argv) {
    // Forcing the C locale keeps "." as the decimal point in printed and parsed numbers, whatever
    // the environment sets.
    std::setlocale(LC_ALL, "C");
    CLI::App app("zr90: look into, check and export the recordings (.buf) of the ZR90 suite.",
                 "zr90");
    app.set_version_flag("--version", versionLine("zr90"));
    // Exactly one subcommand is required, so when neither info nor verify was parsed, the command
    // is export.
    app.require_subcommand(1);

    // info and verify share this variable; only one subcommand is parsed per run, so they never
    // conflict.
    std::string file;
    bool json = false;
    auto* info = app.add_subcommand("info", "The header of a recording in words.");
    info->add_option("FILE", file, "the recording (.buf)")->required();
    info->add_flag("--json", json, "one JSON object instead of text");

    auto* verify = app.add_subcommand(
        "verify", "Check a recording: exit 0 when it is sound, else 1 and each problem.");
    verify->add_option("FILE", file, "the recording (.buf)")->required();

    ExportOptions ex;
    auto* exportCommand = app.add_subcommand(
        "export", "Write a recording as CSV, HDF5 or MATLAB (7.3); times in seconds from the "
                  "start.");
    exportCommand->add_option("FILE", ex.file, "the recording (.buf)")->required();
    exportCommand->add_option("-o,--output", ex.output, "the file to write")->required();
    exportCommand->add_option("--format", ex.format,
                              "csv, hdf5 or mat (default: from the output's extension)");
    exportCommand->add_option("--from", ex.from, "first time to export, seconds from the start");
    exportCommand->add_option("--to", ex.to, "last time to export, seconds from the start");
    exportCommand->add_option("--channels", ex.channels,
                              "channels to export, 1-based: \"1,3,5-8\" (default: all)");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 signals --help and --version through a ParseError with exit code 0; app.exit
        // prints them and returns that code.
        if (e.get_exit_code() == 0)
            return app.exit(e);
        // Every other parse error becomes one line with exit code 2.
        std::fprintf(stderr, "zr90: %s (zr90 --help lists the commands)\n", e.what());
        return kUsage;
    }
    try {
        if (*info)
            return runInfo(file, json);
        if (*verify)
            return runVerify(file);
        return runExport(ex);
    } catch (const std::exception& e) {
        return failure(e.what());
    }
}
