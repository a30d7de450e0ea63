#pragma once
// What the main window shows of one sensor file: the property lines as a three-column grid
// (`StringGrid1`), the note, the line after the note and the care text (`Memo3`, `Memo4`).

#include "core/TextFile1250.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zr90 {

// A note is at most this many characters (characters 5 to 504 of the note line).
inline constexpr std::size_t kMaxNoteLength = 500;

struct SensorSheet {
    bool found = false; // false: the file does not exist and nothing is to be shown
    // Property lines: the first three words of every line before the note line; row r of the
    // grid shows line r.
    std::vector<std::array<std::string, 3>> rows;
    // The row of the "Chanel" line (the last one) and the designators it names: the sensor has
    // two outputs when the second is not empty. Without a "Chanel" line the sensor has one output.
    std::optional<std::size_t> chanelRow;
    std::string firstDesignator;
    std::string secondDesignator;
    std::string note;      // the note line from its fifth character: "Note: abc" gives ": abc"
    std::string afterNote; // the line after the note line (`Memo3` when a sensor is assigned)
    // The care text: the lines after a line "Care" that directly follows the note line. A sensor
    // without it shows an empty care text, never the previous sensor's.
    std::vector<std::string> care;

    bool twoOutputs() const { return !secondDesignator.empty(); }
};

// Reads the file named by the reference's file part in `dir`. A file without a "Note" line
// shows all its lines as properties, an empty note and no care text.
SensorSheet readSensorSheet(std::string_view sensorRef, const std::filesystem::path& dir);

// Writes a sensor file that reads back as `sheet`: the property rows (their words joined by one
// blank), "Note" followed by the note, then "Care" and the care text when there is one.
FileStatus writeSensorFile(const std::filesystem::path& file, const SensorSheet& sheet);

// The page of `TabbedNotebook1` that a click in the channel grid turns to, from the care text
// shown: 0 ("Sensor") when the text has fewer than 6 characters (each line counted with its line
// break), 2 ("Care") when it contains "Warning", otherwise no change.
std::optional<int> carePage(const std::vector<std::string>& care);

} // namespace zr90
