#pragma once
// A span of one chart axis, and the arithmetic of zooming and panning it: the wheel zooms
// around the coordinate under the pointer (that coordinate stays under the pointer), a drag
// moves the span, and the time axis never leaves what there is to show.

namespace zr90 {

struct ChartRange {
    double lower = 0.0;
    double upper = 0.0;

    double width() const { return upper - lower; }
    bool operator==(const ChartRange&) const = default;
};

// The factor a wheel turn scales a span by: each notch (120 eighths of a degree) in zooms in
// to 80 %, each notch out widens by 1 / 0.8; fractions of a notch (touch pads) scale smoothly.
double wheelZoomFactor(int angleDelta);

// `range` scaled by `factor` around `anchor`: the anchor keeps its share of the span.
ChartRange zoomAround(ChartRange range, double anchor, double factor);

// `range` moved by `delta`.
ChartRange panBy(ChartRange range, double delta);

// `range` kept inside `bounds` and at least `minimumWidth` wide: a span wider than the bounds
// becomes the bounds, one reaching past an end is moved back inside, keeping its width; a
// span narrower than the minimum widens around its centre (within the bounds when they allow).
ChartRange keepWithin(ChartRange range, ChartRange bounds, double minimumWidth);

} // namespace zr90
