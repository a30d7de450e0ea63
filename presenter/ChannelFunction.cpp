/*
 * Keeps two parallel text tables indexed by the ChannelFunction value: the list text shown to the
 * user and the designed English text. Each lookup checks the index with isChannelFunction and
 * returns an empty string outside 0..11. The other helpers work out the report name, the settings
 * page controls and the input description from the same index.
 */
#include "presenter/ChannelFunction.h"

#include <array>
#include <string_view>

namespace zr90 {

namespace {

// The entries must follow the enum's order; more entries than kChannelFunctionCount fails to
// compile.
constexpr std::array<std::string_view, kChannelFunctionCount> kItems = {
    "ŚREDNIA", "SUMA2", "RÓŻNICA", "WART. SKUTECZNA", "P(moc czynna)", "S(moc pozorna)",
    "Q(moc bierna)", "U", "I", "cos φ", "SUMA3", "ZX770"};

constexpr std::array<std::string_view, kChannelFunctionCount> kDesign = {
    "MEAN", "SUM2", "DIFF", "RMS", "P(true power)", "S(apparent power)",
    "Q(reactive power)", "U", "I", "cos φ", "SUM3", "ZX770"};

} // namespace

std::string functionItemText(int index) {
    return isChannelFunction(index) ? std::string(kItems[static_cast<std::size_t>(index)])
                                    : std::string();
}

std::string functionDesignText(int index) {
    return isChannelFunction(index) ? std::string(kDesign[static_cast<std::size_t>(index)])
                                    : std::string();
}

std::string reportFunctionName(int index) {
    if (index == static_cast<int>(ChannelFunction::CosPhi))
        return "cos fi";
    return functionItemText(index);
}

OperandControls operandControlsFor(int functionIndex) {
    OperandControls c;
    if (!usesOperands(functionIndex))
        return c;
    c.operandsVisible = true;
    // Diff (2) shows two operands with "-k" between them and no third; Sum3 (10) shows all three
    // with "+k". Both disable input and buffer.
    c.thirdOperandVisible = functionIndex == static_cast<int>(ChannelFunction::Sum3);
    c.secondSign = functionIndex == static_cast<int>(ChannelFunction::Diff) ? "-k" : "+k";
    c.inputAndBufferEnabled = false;
    return c;
}

std::string inputDescriptionText(int functionIndex, int input,
                                 const std::string& listDescription) {
    if (functionIndex == static_cast<int>(ChannelFunction::Zx770))
        return "ZX770 k" + std::to_string(input);
    return listDescription;
}

} // namespace zr90
