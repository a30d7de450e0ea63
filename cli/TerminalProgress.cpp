/*
 * Draws a one-line text progress bar on standard error, and only when standard error is a
 * terminal. update() redraws the line with a carriage return and limits how often it does so,
 * bar() builds the text, and the destructor ends the line once something was drawn.
 */
#include "cli/TerminalProgress.h"

#include <cstdio>
#include <unistd.h>

namespace zr90 {

TerminalProgress::TerminalProgress(std::string label)
    : label_(std::move(label)), active_(::isatty(STDERR_FILENO) == 1) {}

TerminalProgress::~TerminalProgress() {
    // The newline is written only after a draw, so that later output starts on a line of its own
    // and a run that never drew leaves no empty line.
    if (drawn_) {
        std::fputs("\n", stderr);
        std::fflush(stderr);
    }
}

std::string TerminalProgress::bar(const std::string& label, std::int64_t done,
                                  std::int64_t total, int width) {
    // A total of 0 or less reads as complete, and done is capped at total. Example: done 1, total
    // 4, width 40 gives fraction 0.25, 10 '#' and 30 '.', and " 25%".
    const double fraction =
        total > 0 ? std::min(1.0, static_cast<double>(done) / static_cast<double>(total)) : 1.0;
    const int filled = static_cast<int>(fraction * width + 0.5);
    char percent[8];
    std::snprintf(percent, sizeof percent, "%3d%%", static_cast<int>(fraction * 100));
    return label + " [" + std::string(static_cast<std::size_t>(filled), '#') +
           std::string(static_cast<std::size_t>(width - filled), '.') + "] " + percent;
}

void TerminalProgress::update(std::int64_t done, std::int64_t total) {
    if (!active_)
        return;
    // Redrawn ten times a second at most, and always at the end.
    const auto now = std::chrono::steady_clock::now();
    // The final update, where done is at least total, bypasses the 100 ms limit, so the bar always
    // ends on its last value.
    if (drawn_ && done < total && now - last_ < std::chrono::milliseconds(100))
        return;
    last_ = now;
    drawn_ = true;
    std::fprintf(stderr, "\r%s", bar(label_, done, total, 40).c_str());
    std::fflush(stderr);
}

} // namespace zr90
