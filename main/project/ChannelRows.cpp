/*
 * Helpers for the channel grid rows: labels, input numbers, the clear-setup question, and input
 * selection from the project tree. Input selection checks the row's sensor type against what the
 * tree expects on that input, then fills the row's input cell and possibly the next row's.
 */
#include "main/project/ChannelRows.h"

#include "core/NumberFormat.h"
#include "main/project/MojSensors.h"
#include "main/project/Utf8Text.h"

namespace zr90 {

std::string channelLabel(std::size_t row) {
    return row == 0 ? std::string(kChannelHeader) : "k" + std::to_string(row);
}

int inputNumberOf(std::string_view inputCell) {
    return parseInt(inputCell).value_or(0);
}

ProjectQuestion clearSetupQuestion() {
    return {std::string(kClearSetupText), std::string(kConfirmCaption), ProjectButtons::YesNo};
}

std::string expectedSensorOn(const ProjectTree& tree, std::string_view input) {
    for (const ProjectNode& node : tree.nodes()) {
        LineWords w = firstThreeWords(node.text);
        // Only the first matching line counts, even if a later line names another type.
        if (w.w1 == input)
            return w.w2;
    }
    return {};
}

std::vector<ProjectMessage> selectInput(std::vector<ChannelRow>& rows, std::size_t row,
                                        const ProjectTree& tree, std::size_t node,
                                        const std::filesystem::path& sensorsDir) {
    std::vector<ProjectMessage> messages;
    if (row < 1 || row > rows.size() || node >= tree.size())
        return messages;
    ChannelRow& current = rows[row - 1];
    const std::string& line = tree.text(node);

    if (utf8Length(current.sensor) > 2) {
        SensorParam type = MojSensors::GetSensorParam("Type", current.sensor, sensorsDir);
        if (type.message)
            messages.push_back(*type.message);
        // Three trimmed characters are compared, while the cell takes two. A sensor with no "Type"
        // warns unless the expected type is also empty.
        const std::string input(trimBlanks(utf8Substr(line, 0, 3)));
        if (type.value != "Reference" && expectedSensorOn(tree, input) != type.value)
            messages.push_back({std::string(kInputMismatchText), std::string(kVastelCaption)});
    }

    if (utf8Length(line) > 3)
        current.input = utf8Substr(line, 0, 2);

    if (auto child = tree.firstChild(node); child && row < rows.size()) {
        ChannelRow& next = rows[row];
        const std::string& childText = tree.text(*child);
        // The next row, given this row's sensor here, also passes the check below; either way its
        // input ends up as the child text.
        if (next.sensor.empty()) {
            next.input = childText;
            next.sensor = current.sensor;
        }
        if (next.sensor == current.sensor)
            next.input = childText;
    }
    return messages;
}

} // namespace zr90
