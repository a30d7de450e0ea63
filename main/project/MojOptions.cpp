/*
 * Loads and saves the raw options record and gives 1-based access to the three presenter notes.
 */
#include "main/project/MojOptions.h"

namespace zr90 {

OptionsLoadResult MojOptions::load(const std::filesystem::path& path) {
    RawLoadResult raw = loadRawRecordBlocks(path, this, sizeof *this);
    if (!raw.opened) {
        *this = MojOptions{};
        return {};
    }
    return {true, raw.bytesRead};
}

SaveResult MojOptions::save(const std::filesystem::path& path) const {
    if (saveRawRecord(path, this, sizeof *this))
        return {true, {}, {}};
    return {false, kOptionsSaveErrorText, kOptionsSaveErrorCaption};
}

std::string MojOptions::getPresenterNote(int copy) const {
    // Copies are numbered 1..3; copy 0 or 4 reads as empty.
    if (copy < 1 || copy > 3)
        return {};
    return fixedText(presenterNote[copy - 1]);
}

bool MojOptions::setPresenterNote(int copy, std::string_view text) {
    if (copy < 1 || copy > 3)
        return false;
    return setFixedText(presenterNote[copy - 1], text);
}

} // namespace zr90
