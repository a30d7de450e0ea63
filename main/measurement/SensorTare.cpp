/*
 * Computes the taring values of one sensor and writes them into its sensor file. planTare reads
 * the sensor's "S_B", derives the offset and both range ends through tareValues, and lists the key
 * writes in order with the stamp last. writeTare sends that list through the local write helper.
 * writeZeroOffset and writeDefaultOffset write only the offset and the stamp. Every entry point
 * first checks that the sensor file exists, using the reference with blanks trimmed.
 */
#include "main/measurement/SensorTare.h"

#include "core/NumberFormat.h"
#include "main/project/MojSensors.h"
#include "main/project/Utf8Text.h"

namespace zr90 {

namespace {

constexpr std::string_view kOffsetKey = "S_C";
constexpr std::string_view kStampKey = "TareTime";

bool sensorPresent(std::string_view ref, const std::filesystem::path& dir) {
    return MojSensors::SensorFileExists(trimBlanks(ref), dir);
}

void write(std::string_view key, std::string_view value, std::string_view ref,
           const std::filesystem::path& dir) {
    // A failed write is not reported: the sensor file stays as it was.
    MojSensors::SetSensorParam(key, value, trimBlanks(ref), dir);
}

} // namespace

std::string tareNumberText(double value) {
    // The test is on the signed value, so 150.2 gives "150.20" while any negative value gets three
    // decimals: -150.2 gives "-150.200".
    return formatPattern(value, value < 99.0 ? "#0.000" : "#0.00");
}

TareValues tareValues(double mean, double slope) {
    const double offset = -mean;
    // Mean 0.5 and slope 1.2 give the offset "-0.500", the minimum "-0.500" and the maximum
    // "1.900", since 2 * 1.2 - 0.5 = 1.9.
    return {tareNumberText(offset), tareNumberText(offset), tareNumberText(2.0 * slope - mean)};
}

PlannedTare planTare(std::string_view sensorRef, double mean, std::string_view stamp,
                     const std::filesystem::path& sensorsDir) {
    PlannedTare plan;
    if (!sensorPresent(sensorRef, sensorsDir))
        return plan;
    const std::string slopeText =
        MojSensors::GetSensorParam("S_B", trimBlanks(sensorRef), sensorsDir).value;
    // A slope that is not a number is taken as 0 only so tareValues can run; its maximum is then
    // left out of the writes below.
    const std::optional<double> slope = parseDouble(slopeText);
    const TareValues v = tareValues(mean, slope.value_or(0.0));
    plan.writes.push_back({std::string(kOffsetKey), v.offset});
    plan.writes.push_back({"MIN", v.minimum});
    if (slope)
        plan.writes.push_back({"MAX", v.maximum});
    else
        plan.messages.push_back({invalidFloatText(slopeText), std::string(kVastelCaption)});
    plan.writes.push_back({std::string(kStampKey), std::string(stamp)});
    // The offset is parsed back from the rounded text, so it equals what a later read of "S_C"
    // gives and not the unrounded -mean.
    plan.offset = parseDouble(v.offset);
    return plan;
}

std::vector<ProjectMessage> writeTare(std::string_view sensorRef, double mean,
                                      std::string_view stamp,
                                      const std::filesystem::path& sensorsDir) {
    PlannedTare plan = planTare(sensorRef, mean, stamp, sensorsDir);
    for (const SensorKeyValue& w : plan.writes)
        write(w.key, w.value, sensorRef, sensorsDir);
    return std::move(plan.messages);
}

void writeZeroOffset(std::string_view sensorRef, std::string_view stamp,
                     const std::filesystem::path& sensorsDir) {
    if (!sensorPresent(sensorRef, sensorsDir))
        return;
    write(kOffsetKey, "0.0", sensorRef, sensorsDir);
    write(kStampKey, stamp, sensorRef, sensorsDir);
}

bool writeDefaultOffset(std::string_view sensorRef, std::string_view stamp,
                        const std::filesystem::path& sensorsDir) {
    if (!sensorPresent(sensorRef, sensorsDir))
        return false;
    // Nothing is written unless "Tare" parses as a number, and the text is then written exactly as
    // read, without reformatting.
    const std::string tare =
        MojSensors::GetSensorParam("Tare", trimBlanks(sensorRef), sensorsDir).value;
    if (!parseDouble(tare))
        return false;
    write(kOffsetKey, tare, sensorRef, sensorsDir);
    write(kStampKey, stamp, sensorRef, sensorsDir);
    return true;
}

} // namespace zr90
