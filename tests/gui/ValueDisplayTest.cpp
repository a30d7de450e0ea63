#include "gui/FontFit.h"
#include "gui/ValueDisplay.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

using namespace zr90;

namespace {

TEST(FittingPixelSize, findsTheLargestSizeThatFitsOrNone) {
    // 7 characters of 0.6 em each, rounded up as fonts do; and a font whose hinting makes size
    // 20 wider than 21, so a proportional guess alone would be wrong.
    auto proportional = [](int size) { return (7 * size * 6 + 9) / 10; };
    auto hinted = [&](int size) { return size == 20 ? 200 : proportional(size); };
    struct Case {
        const char* what;
        std::function<int(int)> width;
        int available, largest, smallest;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {"fits at the largest size", proportional, 200, 37, 10, 37},
        {"shrinks to the last size that fits", proportional, 100, 37, 10, 23},
        {"exactly the available width fits", proportional, 42, 37, 10, 10},
        {"below the smallest size: none", proportional, 41, 37, 10, std::nullopt},
        {"no room at all", proportional, 0, 37, 10, std::nullopt},
        {"a size wider than the next larger one is skipped", hinted, 100, 37, 10, 23},
        {"measured, not guessed", hinted, 90, 37, 10, 21},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fittingPixelSize(c.width, c.available, c.largest, c.smallest), c.expected)
            << c.what;
}

// Every character of the value is drawn: the font shrinks to the field, and a field too narrow
// even for the smallest size shows the overflow mark with the value as its tip.
TEST(ValueDisplay, showsTheWholeValueOrTheOverflowMark) {
    ValueDisplay display;
    display.setPixelSizes(37, 10);
    display.resize(300, 50);
    display.show();
    display.setText("357.833");
    EXPECT_EQ(display.shownPixelSize(), 37);

    display.resize(90, 50);
    const std::optional<int> size = display.shownPixelSize();
    ASSERT_TRUE(size);
    EXPECT_LT(*size, 37);
    QFont f = display.font();
    f.setPixelSize(*size);
    EXPECT_LE(QFontMetrics(f).horizontalAdvance("357.833"), display.width());
    EXPECT_TRUE(display.toolTip().isEmpty());

    display.resize(20, 50);
    EXPECT_FALSE(display.shownPixelSize());
    EXPECT_EQ(display.toolTip(), "357.833");
    EXPECT_EQ(display.text(), "357.833") << "the value itself is never shortened";
}

} // namespace
