// A sensor file as the main program reads it: values by key for each output, the sheet the
// sensor page shows (and writes back), and the calibration load that turns the file into the
// coefficients of a measurement and counts the use.

#include "FuzzScratch.h"

#include "core/SharedSettings.h"
#include "main/project/CalibrationLoad.h"
#include "main/project/MojSensors.h"
#include "main/project/SensorSheet.h"

#include <array>
#include <memory>

using namespace zr90;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::FuzzScratch& scratch = fuzz::FuzzScratch::instance();
    const std::filesystem::path file = scratch.write("acc.s002", data, size);

    static const char* const refs[] = {"acc.s002", "acc.s002,X", "acc.s002,Y", "acc.s002,U",
                                       "acc.s002,I", "acc.s002,"};
    static const char* const keys[] = {"Type", "S_A", "S_B", "S_C", "_P", "UseNo", "Tare", "Note"};
    for (const char* ref : refs)
        for (const char* key : keys)
            MojSensors::GetSensorParam(key, ref, scratch.dir());

    const SensorSheet sheet = readSensorSheet("acc.s002,Y", scratch.dir());
    if (sheet.found) {
        carePage(sheet.care);
        writeSensorFile(scratch.dir() / "copy.s002", sheet);
    }

    auto settings = std::make_unique<SharedSettings>();
    resetSharedSettings(*settings);
    std::array<std::int32_t, 33> decimals{};
    loadCalibration({"acc.s002,X", "acc.s002,Y", "acc.s002"}, 30, scratch.dir(), *settings,
                    decimals);
    MojSensors::SetSensorParam("S_C", "0.5", "acc.s002,Y", scratch.dir());
    return 0;
}
