#pragma once
// The box that reports an edit's text which is not a number: the standard conversion error text,
// captioned with the application's title as the window framework's own error boxes are.

#include "core/NumberFormat.h"
#include "presenter/CopyIdentity.h"
#include "presenter/PresenterMessage.h"

#include <string_view>

namespace zr90 {

inline PresenterMessage notAFloat(std::string_view text) {
    return {invalidFloatText(text), kPresenterApplicationTitle};
}

inline PresenterMessage notAnInteger(std::string_view text) {
    return {invalidIntegerText(text), kPresenterApplicationTitle};
}

} // namespace zr90
