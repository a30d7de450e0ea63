#pragma once
// The channel grid (`StringGrid2`) as plain rows: grid row r (1, 2, ...) is channel r with its
// input number ("W:"), sensor reference ("Sensors: ") and note ("  Note:"); row 0 is the header.
// Vectors of rows hold channel rows only: element 0 is grid row 1.

#include "main/project/ProjectMessage.h"
#include "main/project/ProjectTree.h"
#include "main/project/SetupFile.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zr90 {

using ChannelRow = SetupLine;

inline constexpr std::string_view kChannelHeader = " k";
inline constexpr std::string_view kInputHeader = "W:";
inline constexpr std::string_view kSensorHeader = "Sensors: ";
inline constexpr std::string_view kNoteHeader = "  Note:";
// The static measurement grid marks every channel row's value cell with this until it measures.
inline constexpr std::string_view kNoValueCell = " ---- ";

inline constexpr std::string_view kClearSetupText = "Uwaga opcja KASUJE bieżące ustawienia!!";
inline constexpr std::string_view kConfirmCaption = "Confirm";
inline constexpr std::string_view kInputMismatchText =
    "Nie można podłączyć wejścia z wybranym czujnikiem.";

// Column 0 of grid row `row`: " k" for the header, "k1", "k2", ... for the channels (also after
// rows were moved: labels follow the position, not the row).
std::string channelLabel(std::size_t row);

// The input number of an input cell: the cell as a whole number, 0 when it is none.
int inputNumberOf(std::string_view inputCell);

// "New setings..": the question; on Yes the grid clears its three columns (the row count stays).
ProjectQuestion clearSetupQuestion();

// The type or name the project expects on an input: the second word of the first project tree
// line whose first word is `input`; "" when there is none.
std::string expectedSensorOn(const ProjectTree& tree, std::string_view input);

// The input selection of a project tree line while editing is enabled (`TreeView2Change`), for
// grid row `row` (1-based) of `rows`:
//  1. when the row already names a sensor (more than 2 characters), the sensor check of the
//     node against that sensor's "Type" (a "Reference" sensor is never checked);
//  2. a node longer than 3 characters gives the row's input cell its first two characters;
//  3. a node with a child line: a following row without a sensor gets the child's text as its
//     input and this row's sensor; a following row with this row's sensor gets the child's text
//     as its input.
// Returns the messages to show (the sensor check's warning, a missing sensor file).
std::vector<ProjectMessage> selectInput(std::vector<ChannelRow>& rows, std::size_t row,
                                        const ProjectTree& tree, std::size_t node,
                                        const std::filesystem::path& sensorsDir);

} // namespace zr90
