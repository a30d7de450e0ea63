/*
 * Splits a sensor reference into its file name and designator, and maps a designator to the output
 * it selects.
 */
#include "main/project/SensorRef.h"

#include "main/project/Utf8Text.h"

namespace zr90 {

SensorRef splitSensorRef(std::string_view reference) {
    reference = trimBlanks(reference);
    SensorRef ref;
    // The last comma splits, so "a,b.s001,X" gives the file "a,b.s001" and the designator "X". The
    // designator is cut by characters, not bytes.
    const auto comma = reference.rfind(',');
    if (comma == std::string_view::npos) {
        ref.fileName = std::string(reference);
        return ref;
    }
    ref.fileName = std::string(reference.substr(0, comma));
    ref.designator = utf8Substr(reference.substr(comma + 1), 0, kMaxDesignatorLength);
    return ref;
}

SensorOutput outputOf(std::string_view designator) {
    if (designator.empty())
        return SensorOutput::None;
    // The comparisons are exact and case-sensitive, so "x" yields Unknown.
    if (designator == "X" || designator == "U")
        return SensorOutput::First;
    if (designator == "Y" || designator == "I")
        return SensorOutput::Second;
    return SensorOutput::Unknown;
}

} // namespace zr90
