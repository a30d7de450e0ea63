#pragma once
// A double click in the sensor list (`FileListBox1DblClick`): the sensor is shown and, while
// channel editing is enabled, put on the selected channel row: its note goes into the row, and
// the row's sensor cell becomes the file name, or for a two-output sensor the file name with the
// designator of the output the user picks. Before that, the sensor is checked against the input
// the row is wired to.

#include "main/project/ProjectMessage.h"
#include "main/project/ProjectTree.h"
#include "main/project/SensorSheet.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zr90 {

struct SensorAssignment {
    // The input check's warning "Nie można podłączyć wejścia z wybranym czujnikiem." and any
    // sensor file that could not be read; shown first.
    std::vector<ProjectMessage> messages;
    SensorSheet sheet; // what the sensor pages show
    // Only while editing is enabled:
    std::optional<std::string> noteCell; // for the selected row's note column
    std::optional<std::string> memo3;    // the line after the note line
    // One output: the new sensor cell. Two outputs: `outputQuestion` ("Chanel X-Yes, Chanel
    // Y-No"), whose answer picks `firstOutputCell` (Yes) or `secondOutputCell` (No).
    std::optional<std::string> sensorCell;
    std::optional<ProjectQuestion> outputQuestion;
    std::string firstOutputCell;
    std::string secondOutputCell;

    // The sensor cell for the answer to `outputQuestion`.
    const std::string& cellFor(ProjectAnswer answer) const {
        return answer == ProjectAnswer::Yes ? firstOutputCell : secondOutputCell;
    }
};

// `fileName` is the sensor file picked in the list of `sensorsDir`; `inputCell` is the selected
// row's "W:" cell. The check runs only while editing is enabled, for a non-empty input cell whose
// number is not 0 and a sensor whose "Type" is not "Reference": the project's expected sensor on
// that input must be the sensor's "Type" or its "Name". The assignment goes on either way.
SensorAssignment assignSensor(std::string_view fileName, const std::filesystem::path& sensorsDir,
                              bool editable, std::string_view inputCell, const ProjectTree& tree);

} // namespace zr90
