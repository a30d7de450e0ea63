#pragma once
// Checks a recording file: the header's fields within their ranges, whole records only, and
// record times that step by the sample period. Reads the records in blocks, so the memory does
// not grow with the file.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zr90 {

struct VerifyResult {
    bool readable = false;             // false: not a recording at all (problems[0] says why)
    std::vector<std::string> problems; // one line each; empty for a sound file
    std::int64_t recordsChecked = 0;

    bool sound() const { return readable && problems.empty(); }
};

// Time steps that miss the period are listed one by one up to this many, then counted.
constexpr std::size_t kListedTimeProblems = 20;

// `progress(done, total)` is called after each block of records; returning false stops the
// check (the result then says it was stopped).
VerifyResult verifyRecording(const std::filesystem::path& path,
                             const std::function<bool(std::int64_t, std::int64_t)>& progress = {});

} // namespace zr90
