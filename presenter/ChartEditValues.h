#pragma once
// The numbers typed into the chart part of "Program settings": the line width of all series and
// the chart coefficient. A text that is not a whole number is refused with the standard
// conversion error and changes nothing: the window keeps (and passes on) the last value it
// accepted.

#include "presenter/PresenterMessage.h"

#include <optional>
#include <string_view>

namespace zr90 {

struct EditValue {
    std::optional<int> value;                // take this
    std::optional<PresenterMessage> refusal; // or show this and keep the previous value
};

constexpr int kMinLineWidth = 1;
constexpr int kMaxLineWidth = 100; // the range of the up-down beside the edit

// "Line's width" (Edit21 + UpDown14): the width of all 64 line series; a number outside 1..100
// is taken as the nearest end of that range, as the up-down would set it.
EditValue lineWidthFromText(std::string_view text);

// "Chart coefficient:" (LabeledEdit10): the step by which a partial chart moves on at every
// measurement. Any whole number is taken; the hint asks for 1..100.
EditValue chartCoefficientFromText(std::string_view text);

} // namespace zr90
