#pragma once
// A progress bar on standard error while it is a terminal; nothing when the output goes to a
// file or a pipe, so that scripts see only the results.

#include <chrono>
#include <cstdint>
#include <string>

namespace zr90 {

class TerminalProgress {
public:
    explicit TerminalProgress(std::string label);
    ~TerminalProgress(); // ends the bar's line
    void update(std::int64_t done, std::int64_t total);

    // The bar as drawn for a fraction, without the line return: "label [#####.....]  50%".
    static std::string bar(const std::string& label, std::int64_t done, std::int64_t total,
                           int width);

private:
    std::string label_;
    bool active_ = false;
    bool drawn_ = false;
    std::chrono::steady_clock::time_point last_{};
};

} // namespace zr90
