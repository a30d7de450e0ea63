/*
 * Builds the text of one value display from its selector, and maps display numbers to their stored
 * selectors.
 */
#include "presenter/ValueDisplays.h"

#include "core/NumberFormat.h"
#include "presenter/DanFormat.h"

namespace zr90 {

ValueDisplayText valueDisplayText(std::string_view selectorText, const MojPresenterOptions& o,
                                  const ChannelValues& values) {
    ValueDisplayText shown;
    std::optional<int> n = parseInt(selectorText);
    // An unparsable or out-of-range selector sets the value to an empty string, which clears the
    // field, and leaves the label empty.
    if (!n || *n < 0 || *n > kPresenterChannels) {
        shown.value = std::string();
        return shown;
    }
    if (*n == 0) {
        shown.value.emplace(1, '0');
        return shown;
    }
    shown.label = o.getChannelLabel(*n);
    int decimals = *MojPresenterOptions::channelEntry(o.decimalPlaces, *n);
    // With decimals outside 0..3 the value stays nullopt, so the display keeps its last text.
    if (decimals >= 0 && decimals <= 3)
        shown.value = valueText(channelValueOf(values, *n), decimals);
    return shown;
}

std::int32_t* displaySelectorEntry(MojPresenterOptions& o, int display) {
    // Displays 1..12 are stored in displayChannel and 13..18 in displayChannel2, so display 13
    // maps to displayChannel2[0].
    if (display >= 1 && display <= 12)
        return &o.displayChannel[display - 1];
    if (display >= 13 && display <= kValueDisplays)
        return &o.displayChannel2[display - 13];
    return nullptr;
}

const std::int32_t* displaySelectorEntry(const MojPresenterOptions& o, int display) {
    // The const overload reuses the mutable one; it only takes an address and writes nothing
    // through it.
    return displaySelectorEntry(const_cast<MojPresenterOptions&>(o), display);
}

} // namespace zr90
