#include "main/measurement/RecordingSetAside.h"

#include "core/DateTime.h"
#include "core/MojPliNaglowkowyPomiarow.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <fcntl.h>

namespace zr90 {

namespace fs = std::filesystem;

namespace {

constexpr int kCandidates = 1000;

// The start written into the header, when the file has a whole header with a real date.
std::optional<double> headerStart(const fs::path& recording) {
    auto header = std::make_unique<MojPliNaglowkowyPomiarow>();
    if (!header->readHeader(recording).ok())
        return std::nullopt;
    if (!(header->startTime > 1.0) || !fromDays(header->startTime))
        return std::nullopt;
    return header->startTime;
}

// The last change of the file, in local time, as days.
double changeTime(const fs::path& recording) {
    std::error_code ec;
    const auto written = fs::last_write_time(recording, ec);
    if (ec)
        return nowDays();
    const auto system = std::chrono::file_clock::to_sys(written);
    const std::time_t t =
        std::chrono::system_clock::to_time_t(std::chrono::time_point_cast<std::chrono::seconds>(system));
    std::tm local{};
    localtime_r(&t, &local);
    DateTimeParts p;
    p.year = local.tm_year + 1900;
    p.month = local.tm_mon + 1;
    p.day = local.tm_mday;
    p.hour = local.tm_hour;
    p.minute = local.tm_min;
    p.second = std::min(local.tm_sec, 59);
    return toDays(p).value_or(nowDays());
}

} // namespace

std::string setAsideName(const std::string& stem, const std::string& extension, double startDays,
                         int candidate) {
    const DateTimeParts p = fromDays(startDays).value_or(DateTimeParts{});
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, "_%04d-%02d-%02d_%02d-%02d-%02d", p.year, p.month, p.day,
                  p.hour, p.minute, p.second);
    std::string name = stem + stamp;
    if (candidate > 1)
        name += "_" + std::to_string(candidate);
    return name + extension;
}

SetAsideResult setAsideRecording(const fs::path& recording) {
    // Only a file is a recording; anything else under the name is left for the header write to
    // report.
    std::error_code ec;
    if (!fs::is_regular_file(recording, ec))
        return {};
    const double start = headerStart(recording).value_or(changeTime(recording));
    const std::string stem = recording.stem().string();
    const std::string extension = recording.extension().string();
    for (int candidate = 1; candidate <= kCandidates; ++candidate) {
        const fs::path target =
            recording.parent_path() / setAsideName(stem, extension, start, candidate);
        // RENAME_NOREPLACE: a file that appears under the new name meanwhile is not replaced.
        if (renameat2(AT_FDCWD, recording.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) ==
            0)
            return {true, target};
        if (errno != EEXIST)
            return {false, std::nullopt};
    }
    return {false, std::nullopt};
}

} // namespace zr90
