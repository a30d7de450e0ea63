/*
 * Keeps ticks on whole indices: steps are rounded up to at least one, with no sub ticks.
 */
#include "gui/IndexLabelTicker.h"

#include <cmath>

namespace zr90 {

double IndexLabelTicker::getTickStep(const QCPRange& range) {
    return std::max(1.0, std::ceil(QCPAxisTicker::getTickStep(range)));
}

int IndexLabelTicker::getSubTickCount(double) {
    return 0;
}

QString IndexLabelTicker::getTickLabel(double tick, const QLocale&, QChar, int) {
    const double index = std::round(tick);
    // Ticks off a whole index, or beyond the int range, stay unlabelled.
    if (std::fabs(tick - index) > 1e-6 || std::fabs(index) > 2e9)
        return {};
    const int i = static_cast<int>(index);
    return label(i);
}

} // namespace zr90
