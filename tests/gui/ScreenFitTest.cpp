/*
 * Checks fittedToArea, which cuts a wanted window rectangle to the available area and moves it
 * inside. A null area leaves the rectangle as it was.
 */
#include "gui/ScreenFit.h"

#include <gtest/gtest.h>

using namespace zr90;

namespace {

TEST(ScreenFit, aWindowIsCutToTheAreaAndMovedInsideIt) {
    const QRect screen(0, 0, 1600, 1000);
    const QRect besideTaskBar(0, 30, 1600, 970);
    struct Case {
        const char* what;
        QRect wanted, available, expected;
    };
    // Height 1082 exceeds 1000, so it is cut to 1000 and the top moves from 100 to 0. Right edge
    // 1000 + 800 passes 1600, so x becomes 800.
    const Case cases[] = {
        {"inside: unchanged", {40, 40, 1280, 800}, screen, {40, 40, 1280, 800}},
        {"too high: cut and moved up", {10, 100, 1072, 1082}, screen, {10, 0, 1072, 1000}},
        {"past the right edge: moved left", {1000, 10, 800, 600}, screen, {800, 10, 800, 600}},
        {"above the area: moved down", {0, 0, 800, 600}, besideTaskBar, {0, 30, 800, 600}},
        {"larger both ways: the area", {-50, -50, 4000, 3000}, besideTaskBar, besideTaskBar},
        {"no area known: unchanged", {5, 5, 100, 100}, QRect(), {5, 5, 100, 100}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fittedToArea(c.wanted, c.available), c.expected) << c.what;
}

} // namespace
