/*
 * Loads and saves the options as one raw byte image of the object, and converts its fixed-size
 * text fields between UTF-8 and code page 1250. The channel accessors map channel numbers 1 to
 * kPresenterChannels onto 0-based slots, and give an empty text or false for any other number.
 */
#include "presenter/MojPresenterOptions.h"

#include "core/TextFile1250.h"

namespace zr90 {

RawLoadResult MojPresenterOptions::load(const std::filesystem::path& path) {
    // The object's sizeof *this bytes are the record, so the member layout is the file format.
    return loadRawRecordPrefix(path, this, sizeof *this);
}

SaveResult MojPresenterOptions::save(const std::filesystem::path& path) const {
    if (saveRawRecord(path, this, sizeof *this))
        return {true, {}, {}};
    // Failure carries the error box text and caption; success carries empty ones.
    return {false, kPresenterSaveErrorText, kPresenterSaveErrorCaption};
}

void MojPresenterOptions::applyFirstStartDefaults() {
    // Only the panel sizes and four texts are set; every other member keeps its value.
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
    return slot ? cp1250ToUtf8(fixedText(channelLabel[*slot])) : std::string();
}

bool MojPresenterOptions::setChannelLabel(int ch, std::string_view text) {
    auto slot = channelSlot(ch);
    // Fails for a channel number outside the range, and returns whatever setFixedText reports for
    // the converted text.
    return slot && setFixedText(channelLabel[*slot], utf8ToCp1250(text));
}

std::string MojPresenterOptions::getChannelNote(int ch) const {
    auto slot = channelSlot(ch);
    return slot ? cp1250ToUtf8(fixedText(channelNote[*slot])) : std::string();
}

bool MojPresenterOptions::setChannelNote(int ch, std::string_view text) {
    auto slot = channelSlot(ch);
    return slot && setFixedText(channelNote[*slot], utf8ToCp1250(text));
}

std::string MojPresenterOptions::getLeftAxisTitle() const {
    return cp1250ToUtf8(fixedText(leftAxisTitle));
}

bool MojPresenterOptions::setLeftAxisTitle(std::string_view t) {
    return setFixedText(leftAxisTitle, utf8ToCp1250(t));
}

std::string MojPresenterOptions::getRightAxisTitle() const {
    return cp1250ToUtf8(fixedText(rightAxisTitle));
}

bool MojPresenterOptions::setRightAxisTitle(std::string_view t) {
    return setFixedText(rightAxisTitle, utf8ToCp1250(t));
}

} // namespace zr90
