#include "presenter/MojPresenterOptions.h"

namespace zr90 {

RawLoadResult MojPresenterOptions::load(const std::filesystem::path& path) {
    return loadRawRecordPrefix(path, this, sizeof *this);
}

SaveResult MojPresenterOptions::save(const std::filesystem::path& path) const {
    if (saveRawRecord(path, this, sizeof *this))
        return {true, {}, {}};
    return {false, kPresenterSaveErrorText, kPresenterSaveErrorCaption};
}

void MojPresenterOptions::applyFirstStartDefaults() {
    filePanelWidth = 201;
    propertiesPanelWidth = 295;
    chartPanelHeight = 300;
    setPeriodText("00:00:01.000");
    setSaveEveryText("1");
    setLowerLimitText("-100");
    setUpperLimitText("100");
}

std::optional<std::size_t> MojPresenterOptions::channelSlot(int ch) {
    if (ch < 1 || ch > kPresenterChannels)
        return std::nullopt;
    return static_cast<std::size_t>(ch - 1);
}

std::string MojPresenterOptions::getChannelLabel(int ch) const {
    auto slot = channelSlot(ch);
    return slot ? fixedText(channelLabel[*slot]) : std::string();
}

bool MojPresenterOptions::setChannelLabel(int ch, std::string_view text) {
    auto slot = channelSlot(ch);
    return slot && setFixedText(channelLabel[*slot], text);
}

std::string MojPresenterOptions::getChannelNote(int ch) const {
    auto slot = channelSlot(ch);
    return slot ? fixedText(channelNote[*slot]) : std::string();
}

bool MojPresenterOptions::setChannelNote(int ch, std::string_view text) {
    auto slot = channelSlot(ch);
    return slot && setFixedText(channelNote[*slot], text);
}

} // namespace zr90
