#pragma once
// The 18 large value displays of the "Object" page, refreshed every 500 ms from the last
// computed values: each shows the channel named by its selector edit.

#include "presenter/ChannelValues.h"
#include "presenter/MojPresenterOptions.h"

#include <optional>
#include <string>
#include <string_view>

namespace zr90 {

constexpr int kValueDisplays = 18;

struct ValueDisplayText {
    std::string label;                // the unit label above the value
    std::optional<std::string> value; // nullopt: leave the value field as it is
};

// Selector 1..64: the channel's label, and its value with its decimal places (0..3; any other
// number leaves the field unchanged). Selector 0: an empty label and "0". Anything else, a
// number above 64 or a text that is not a whole number: an empty label and an empty value,
// since there is no such channel to show.
ValueDisplayText valueDisplayText(std::string_view selectorText, const MojPresenterOptions& options,
                                  const ChannelValues& values);

// The stored selector of display 1..18 (displayChannel, then displayChannel2), or nullptr.
std::int32_t* displaySelectorEntry(MojPresenterOptions& options, int display);
const std::int32_t* displaySelectorEntry(const MojPresenterOptions& options, int display);

} // namespace zr90
