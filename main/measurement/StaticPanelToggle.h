#pragma once
// The "X" buttons of the static page's panels fold a panel to a narrow strip and open it again.
// The state is kept in the options (`staticPanelOpen`) but not applied at start-up: the panels
// start at their designed widths, and the first click inverts whatever the options held.

#include <cstdint>
#include <string>

namespace zr90 {

inline constexpr int kStaticPanelClosedWidth = 22;
// Open widths of the file list (entry 0), test properties (entry 2) and settings (entry 3)
// panels.
inline constexpr int kStaticFilesOpenWidth = 220;
inline constexpr int kStaticTestsOpenWidth = 429;
inline constexpr int kStaticSettingsOpenWidth = 262;

struct StaticPanelState {
    int width = 0;
    std::string caption; // "X" open, ">" folded
    bool pressed = false;
};

// Inverts the entry and returns how the panel and its button look now.
StaticPanelState toggleStaticPanel(std::uint8_t& entry, int openWidth);

} // namespace zr90
