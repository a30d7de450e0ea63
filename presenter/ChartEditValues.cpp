/*
 * Turns the two chart edit texts into an EditValue that holds either a value or the standard
 * conversion refusal, never both. The line width is clamped to its up-down's range; the chart
 * coefficient is taken as typed.
 */
#include "presenter/ChartEditValues.h"

#include "core/NumberFormat.h"
#include "presenter/ConversionError.h"

#include <algorithm>

namespace zr90 {

EditValue lineWidthFromText(std::string_view text) {
    EditValue result;
    if (std::optional<int> n = parseInt(text))
        result.value = std::clamp(*n, kMinLineWidth, kMaxLineWidth);
    else
        result.refusal = notAnInteger(text);
    return result;
}

EditValue chartCoefficientFromText(std::string_view text) {
    EditValue result;
    if (std::optional<int> n = parseInt(text))
        result.value = *n;
    else
        result.refusal = notAnInteger(text);
    return result;
}

} // namespace zr90
