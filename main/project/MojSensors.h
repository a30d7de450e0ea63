#pragma once
// Access to sensor files by key. A sensor file is code page 1250 text with CR LF: property lines
// (key, value of the first output, value of the second output), a line beginning with "Note",
// then "Care" and the care text. Keys are matched as prefixes when read ("Tare" finds a
// "TareTime" line placed first) and as exact first words when written.
//
// Nothing is cached: every call opens and closes the file. Writing replaces the file in one
// rename, so a crash or a full disk leaves the old or the new file, never neither.

#include "main/project/ProjectMessage.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zr90 {

inline constexpr std::string_view kSensorNotFoundText = " -Sensor not found !";
inline constexpr std::string_view kSensorSaveErrorText = "Save error...";
inline constexpr std::string_view kSensorErrorCaption = "Error";
// The temporary file a sensor file is written to before it replaces the old one. Its name does
// not match the sensor lists' mask "*.s*", so a file left by a crash never shows as a sensor.
inline constexpr std::string_view kSensorTempFile = "newparametercreate.tmp";
// What SetSensorParam returns when the file could not be rewritten.
inline constexpr std::string_view kSensorWriteFailed = "-";

struct SensorParam {
    std::string value;                     // "" when the file or the key is missing
    std::optional<ProjectMessage> message; // file name + " -Sensor not found !" (OK, Cancel)
};

struct SensorParamWrite {
    std::string previous; // the replaced value; "-" when the file was not rewritten
    bool written = false; // the file now holds the new value
    std::optional<ProjectMessage> message; // why it was not written
};

class MojSensors {
public:
    // The value of `key` for the output the reference's designator selects. A line whose third
    // word is empty is single-valued and always answers; a two-valued line answers only once a
    // "Chanel" line has said which output the designator is (an empty designator: the first).
    static SensorParam GetSensorParam(std::string_view key, std::string_view sensorRef,
                                      const std::filesystem::path& dir);

    // Replaces the value of every line whose first word is exactly `key`: designator "X"/"U" the
    // second word, "Y"/"I" the third, none the second (dropping any third); other designators
    // change nothing. Words are joined by one blank, later words dropped, every line ends in
    // CR LF. When no line changes, the file is left as it is and "" is returned.
    static SensorParamWrite SetSensorParam(std::string_view key, std::string_view value,
                                           std::string_view sensorRef,
                                           const std::filesystem::path& dir);

    // The referenced file exists (a regular file; the reference's designator plays no part).
    static bool SensorFileExists(std::string_view sensorRef, const std::filesystem::path& dir);
};

// The first three words of a line, separated by white space (blanks, tabs).
struct LineWords {
    std::string w1, w2, w3;
};
LineWords firstThreeWords(std::string_view line);

} // namespace zr90
