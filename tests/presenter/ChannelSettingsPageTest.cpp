/*
 * Checks the presenter's channel-settings texts: which label each function index shows in the list
 * and in reports, which operand controls each function enables, and how a typed channel number
 * turns into a label and a value with that channel's decimal places. Indices outside the function
 * list and channel numbers outside 1..64 are expected to give empty text rather than fail.
 */
#include "presenter/ChannelFunction.h"
#include "presenter/ValueDisplays.h"

#include "PresenterTestData.h"

#include <gtest/gtest.h>

using namespace zr90;
using namespace zr90::test;

namespace {

TEST(FunctionList, showsPolishItemsAndNamesCosPhiPlainlyInReports) {
    EXPECT_EQ(functionItemText(0), "ŚREDNIA");
    EXPECT_EQ(functionItemText(3), "WART. SKUTECZNA");
    EXPECT_EQ(functionItemText(9), "cos φ");
    EXPECT_EQ(functionItemText(10), "SUMA3");
    EXPECT_EQ(functionDesignText(4), "P(true power)");
    EXPECT_EQ(reportFunctionName(9), "cos fi");
    EXPECT_EQ(reportFunctionName(11), "ZX770");
    // Index 12 is past the last function, like -1 below, so both give an empty string.
    EXPECT_EQ(functionItemText(12), "");
    EXPECT_EQ(reportFunctionName(-1), "");
}

TEST(FunctionList, operandControlsBelongToTheSumsAndTheDifference) {
    // Index 10 is SUMA3, the only one here with a third operand; it also disables the input and
    // buffer fields.
    OperandControls sum3 = operandControlsFor(10);
    EXPECT_TRUE(sum3.operandsVisible);
    EXPECT_TRUE(sum3.thirdOperandVisible);
    EXPECT_EQ(sum3.secondSign, "+k");
    EXPECT_FALSE(sum3.inputAndBufferEnabled);
    // Index 2 is the difference, whose second operand carries a minus sign.
    OperandControls diff = operandControlsFor(2);
    EXPECT_FALSE(diff.thirdOperandVisible);
    EXPECT_EQ(diff.secondSign, "-k");
    EXPECT_EQ(operandControlsFor(1).secondSign, "+k");
    OperandControls mean = operandControlsFor(0);
    EXPECT_FALSE(mean.operandsVisible);
    EXPECT_TRUE(mean.inputAndBufferEnabled);

    // For ZX770 (index 11) the given description is ignored and the meter input number is shown
    // instead.
    EXPECT_EQ(inputDescriptionText(11, 3, "ignored"), "ZX770 k3");
    EXPECT_EQ(inputDescriptionText(0, 3, "Ciśnienie"), "Ciśnienie");
}

TEST(ValueDisplays, showTheSelectedChannelWithItsDecimals) {
    auto options = freshOptions();
    ChannelValues values{};
    options->setChannelLabel(5, "P [kW]");
    // Options arrays are zero-based while channel text is one-based: decimalPlaces[4] formats
    // channel 5, so 1234.5678 shows as 1234.57.
    options->decimalPlaces[4] = 2;
    values[5] = 1234.5678;
    options->decimalPlaces[5] = 0;
    values[6] = 0.4;
    options->decimalPlaces[6] = 4;
    values[7] = 1.0;

    ValueDisplayText five = valueDisplayText("5", *options, values);
    EXPECT_EQ(five.label, "P [kW]");
    EXPECT_EQ(five.value, "1234.57");
    // Channel 6 has 0 decimals, so 0.4 rounds to "0".
    EXPECT_EQ(valueDisplayText("6", *options, values).value, "0");
    EXPECT_FALSE(valueDisplayText("7", *options, values).value); // field left as it is

    // Channel 0 yields a value "0" with no label, unlike the out-of-range numbers below.
    ValueDisplayText zero = valueDisplayText("0", *options, values);
    EXPECT_EQ(zero.label, "");
    EXPECT_EQ(zero.value, "0");
    for (const char* nothing : {"65", "100", "-1", "abc", ""}) {
        ValueDisplayText shown = valueDisplayText(nothing, *options, values);
        EXPECT_EQ(shown.label, "") << nothing;
        EXPECT_EQ(shown.value, "") << nothing;
    }

    // Selector entries 1 to 12 point into displayChannel and 13 onward into displayChannel2, so
    // entry 13 is displayChannel2[0]; entry 19 has no slot.
    EXPECT_EQ(displaySelectorEntry(*options, 12), &options->displayChannel[11]);
    EXPECT_EQ(displaySelectorEntry(*options, 13), &options->displayChannel2[0]);
    EXPECT_EQ(displaySelectorEntry(*options, 19), nullptr);
}

} // namespace
