#pragma once
// A message box or question the window is to show; logic below the window only returns them.

#include <string>

namespace zr90 {

struct PresenterMessage {
    std::string text;
    std::string caption;

    bool operator==(const PresenterMessage&) const = default;
};

} // namespace zr90
