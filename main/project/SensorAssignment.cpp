/*
 * Builds the SensorAssignment for one picked sensor file. First an optional input check reads the
 * sensor's "Type", and if needed its "Name", through MojSensors::GetSensorParam, collecting their
 * messages. Then readSensorSheet supplies the sheet. The cells are filled only when editing is
 * enabled, and the function stops early for a missing file or a one-output sensor.
 */
#include "main/project/SensorAssignment.h"

#include "main/project/ChannelRows.h"
#include "main/project/MojSensors.h"
#include "main/project/Utf8Text.h"

namespace zr90 {

SensorAssignment assignSensor(std::string_view fileName, const std::filesystem::path& sensorsDir,
                              bool editable, std::string_view inputCell, const ProjectTree& tree) {
    SensorAssignment a;
    const std::string name(fileName);
    const std::string input(trimBlanks(inputCell));

    if (editable && !input.empty()) {
        // Each lookup adds its message, if any. "Name" is read only when "Type" already differs
        // from the expected sensor, because `&&` short-circuits.
        auto read = [&](std::string_view key) {
            SensorParam p = MojSensors::GetSensorParam(key, name, sensorsDir);
            if (p.message)
                a.messages.push_back(*p.message);
            return p.value;
        };
        const std::string type = read("Type");
        if (type != "Reference" && inputNumberOf(input) != 0) {
            const std::string expected = expectedSensorOn(tree, input);
            if (expected != type && expected != read("Name"))
                a.messages.push_back(
                    {std::string(kInputMismatchText), std::string(kVastelCaption)});
        }
    }

    a.sheet = readSensorSheet(name, sensorsDir);
    if (!editable)
        return a;
    // A missing file still puts the bare file name in the sensor cell, with no note.
    if (!a.sheet.found) {
        a.sensorCell = name;
        return a;
    }
    a.noteCell = a.sheet.note;
    a.memo3 = a.sheet.afterNote;
    // For two outputs `sensorCell` stays empty; the caller asks `outputQuestion` and picks a cell
    // with cellFor. For example, "test.s001" with designators X and Y gives "test.s001,X" and
    // "test.s001,Y".
    if (!a.sheet.twoOutputs()) {
        a.sensorCell = name;
        return a;
    }
    a.outputQuestion = ProjectQuestion{"Chanel " + a.sheet.firstDesignator + "-Yes, Chanel " +
                                           a.sheet.secondDesignator + "-No",
                                       std::string(kConfirmCaption), ProjectButtons::YesNo};
    a.firstOutputCell = name + "," + a.sheet.firstDesignator;
    a.secondOutputCell = name + "," + a.sheet.secondDesignator;
    return a;
}

} // namespace zr90
