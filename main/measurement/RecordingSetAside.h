#pragma once
// The unattended START (the start-up window's one-button sequence) asks nobody, so an earlier
// recording of the same name is moved out of the way instead of being overwritten: it gets the
// date and time of its own start appended, "measure.buf" becoming
// "measure_2026-12-13_10-15-02.buf". The time comes from the recording's header; a file without
// a readable header is named after its last change. A name that is taken gets "_2", "_3", ...
// before the extension; no existing file is ever replaced by the rename.

#include <filesystem>
#include <optional>
#include <string>

namespace zr90 {

// "<stem>_yyyy-mm-dd_hh-mm-ss" + "_<n>" from the second candidate on + the extension.
std::string setAsideName(const std::string& stem, const std::string& extension, double startDays,
                         int candidate);

struct SetAsideResult {
    bool ok = true;                             // false: the recording is still where it was
    std::optional<std::filesystem::path> movedTo; // none when there was nothing to move
};

// Moves `recording` to its set-aside name in the same folder. Nothing to do when it is not
// there or is no file.
SetAsideResult setAsideRecording(const std::filesystem::path& recording);

} // namespace zr90
