#pragma once
// The twelve measurement functions a presenter channel can compute, as numbered in the function
// list of the channel settings page, with the texts that list and the reports show.

#include <string>

namespace zr90 {

enum class ChannelFunction : int {
    Mean = 0,
    Sum2 = 1,
    Diff = 2,
    Rms = 3,
    P = 4,
    S = 5,
    Q = 6,
    U = 7,
    I = 8,
    CosPhi = 9,
    Sum3 = 10,
    Zx770 = 11,
};

constexpr int kChannelFunctionCount = 12;

// The function of a stored index, or nothing for an index outside 0..11 (an edited file).
inline bool isChannelFunction(int index) { return index >= 0 && index < kChannelFunctionCount; }

// Item `index` of the function list as shown: the Polish texts replace the designed English ones
// of items 0..6 and 10; "U", "I", "cos φ" and "ZX770" keep theirs. Empty outside 0..11.
std::string functionItemText(int index);

// The designed English item text ("MEAN", "SUM2", ...). Empty outside 0..11.
std::string functionDesignText(int index);

// The function name of a report line: the item text, except "cos fi" for cos φ, which keeps the
// report files plain 8-bit text. Empty outside 0..11.
std::string reportFunctionName(int index);

// SUM2, DIFF and SUM3 combine other channels' values instead of reading an input.
inline bool usesOperands(int index) {
    return index == static_cast<int>(ChannelFunction::Sum2) ||
           index == static_cast<int>(ChannelFunction::Diff) ||
           index == static_cast<int>(ChannelFunction::Sum3);
}

// Which controls of the channel settings page a function shows: the operand spins with the
// sign caption between them, the third operand, and the input and buffer length controls.
struct OperandControls {
    bool operandsVisible = false;   // LabeledEdit3, UpDown13, Edit35, UpDown21, Label12, Label34
    bool thirdOperandVisible = false; // Label36, Edit36, UpDown22
    std::string secondSign;         // Label34: "+k" or "-k"; empty when hidden
    bool inputAndBufferEnabled = true; // Edit3, UpDown2, Edit4, UpDown3
};

OperandControls operandControlsFor(int functionIndex);

// The description of input K shown under "Measuring input:": "ZX770 k" + K for the meter
// function, otherwise the given description of the input from the input list.
std::string inputDescriptionText(int functionIndex, int input, const std::string& listDescription);

} // namespace zr90
