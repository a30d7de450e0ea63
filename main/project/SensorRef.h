#pragma once
// A sensor reference names the sensor of a channel: the sensor file's name, optionally followed
// by "," and the designator of one output of a two-output sensor ("test.s001,X").

#include <cstddef>
#include <string>
#include <string_view>

namespace zr90 {

// Designators are cut to this many characters.
inline constexpr std::size_t kMaxDesignatorLength = 200;

struct SensorRef {
    std::string fileName;   // the part before the last ","; relative to the sensor directory
    std::string designator; // the part after it; empty when there is no ","
    friend bool operator==(const SensorRef&, const SensorRef&) = default;
};

// Blanks around the whole reference are ignored; the parts themselves are taken as they are.
SensorRef splitSensorRef(std::string_view reference);

// Which value of a two-valued property line a designator selects: "X" and "U" the first, "Y"
// and "I" the second. An empty designator is `None`, any other text `Unknown`.
enum class SensorOutput { None, First, Second, Unknown };
SensorOutput outputOf(std::string_view designator);

} // namespace zr90
