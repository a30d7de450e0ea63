/*
 * Tests loadCalibration, which reads the sensor file named in each project cell, stores its S_B,
 * S_C and S_A coefficients in the SharedSettings arrays and its _P decimals in a 33-entry array,
 * and adds one to UseNo in the file. It returns messages, log lines and use counters. The fixture
 * writes a one-sensor force file and a two-column acc file, whose column a cell picks with a ",X"
 * or ",Y" suffix.
 */
#include "main/project/CalibrationLoad.h"
#include "main/project/MojSensors.h"

#include "ProjectTestFiles.h"
#include "support/ScratchDir.h"

#include <array>
#include <cstring>

using namespace zr90;
using namespace zr90::test;

namespace {

class CalibrationLoad : public ScratchDir {
protected:
    void SetUp() override {
        ScratchDir::SetUp();
        // The byte pattern fills any part the reset does not set, so a stray write shows up when
        // compared with a copy.
        std::memset(&settings, 0x5A, sizeof settings);
        resetSharedSettings(settings);
        // UseNo is fractional here, so a load must truncate it before counting.
        writeText(file("force.s001"), {"Type Force", "Name Siłomierz", "S_A 0.001", "S_B 50",
                                       "S_C -0.25", "_P 2", "UseNo 7.6", "Note Siła", "Care"});
        writeText(file("acc.s002"), {"Chanel X Y", "S_A 0 0.5", "S_B 20 30", "S_C -10 -15",
                                     "_P 3 4", "UseNo 0 0", "Note acc"});
    }
    // offset shifts rows: row r lands at array index r + offset and decimals entry r + offset + 1.
    CalibrationLoadResult load(std::vector<std::string> cells, int offset = 0) {
        return loadCalibration(cells, offset, dir_, settings, decimals);
    }
    // Reads the count back from the file itself, to see what a load wrote.
    std::string useNo(const char* ref) {
        return MojSensors::GetSensorParam("UseNo", ref, dir_).value;
    }

    SharedSettings settings;
    // Indexed by project channel from 1 up to 32.
    std::array<std::int32_t, 33> decimals{};
};

TEST_F(CalibrationLoad, storesEachSensorsCoefficientsAtItsProjectChannel) {
    // Spaces around a file name are accepted, and cells may name the columns in any order.
    CalibrationLoadResult r = load({" force.s001 ", "acc.s002,Y", "acc.s002,X"}, 2);
    EXPECT_TRUE(r.messages.empty());
    // Row 1 with offset 2 is project channel 3: index 2 of the arrays, entry 3 of the decimals.
    EXPECT_FLOAT_EQ(settings.calibB[2], 50.0f);
    EXPECT_FLOAT_EQ(settings.calibC[2], -0.25f);
    EXPECT_FLOAT_EQ(settings.calibA[2], 0.001f);
    EXPECT_EQ(decimals[3], 2);
    // The Y column gives S_B 30, S_C -15, S_A 0.5 and _P 4.
    EXPECT_FLOAT_EQ(settings.calibB[3], 30.0f);
    EXPECT_FLOAT_EQ(settings.calibC[3], -15.0f);
    EXPECT_FLOAT_EQ(settings.calibA[3], 0.5f);
    EXPECT_EQ(decimals[4], 4);
    EXPECT_FLOAT_EQ(settings.calibB[4], 20.0f);
    EXPECT_EQ(decimals[5], 3);
    // Channels without a row keep the defaults.
    EXPECT_FLOAT_EQ(settings.calibB[0], 1.0f);
    EXPECT_FLOAT_EQ(settings.calibC[5], -1.0f);

    // One line per row, ordered S_C, S_B, S_A, then an empty line closing the list.
    EXPECT_EQ(r.logLines, (std::vector<std::string>{
                              "Sensors  S_C= -0.25  S_B= 50  S_A= 0.001",
                              "Sensors  S_C= -15  S_B= 30  S_A= 0.5",
                              "Sensors  S_C= -10  S_B= 20  S_A= 0",
                              "",
                          }));
}

TEST_F(CalibrationLoad, everyLoadCountsOneMoreUseInTheSensorFile) {
    CalibrationLoadResult r = load({"force.s001", "acc.s002,Y"});
    EXPECT_EQ(r.useCounters,
              (std::vector<UseCounter>{{"force.s001", "8", true}, {"acc.s002,Y", "1", true}}));
    EXPECT_EQ(useNo("force.s001"), "8"); // 7.6 cut to 7, plus one
    EXPECT_EQ(useNo("acc.s002,Y"), "1");
    // Only the loaded column counts a use; X keeps 0.
    EXPECT_EQ(useNo("acc.s002,X"), "0");
    load({"force.s001"});
    // The next load starts from the stored 8.
    EXPECT_EQ(useNo("force.s001"), "9");
}

TEST_F(CalibrationLoad, anEmptySensorCellIsReportedThreeTimesAndStillLogged) {
    // A blank cell still gives a log line with the default coefficients, but no use counter.
    CalibrationLoadResult r = load({"  "});
    EXPECT_EQ(r.messages, (std::vector<ProjectMessage>{
                              {" -Sensor not found !", "Error"},
                              {"Cell empty or sensor not found !", "Error"},
                              {" -Sensor not found !", "Error"},
                          }));
    EXPECT_EQ(r.logLines, (std::vector<std::string>{"Sensors  S_C= -1  S_B= 1  S_A= 0", ""}));
    EXPECT_TRUE(r.useCounters.empty());
}

TEST_F(CalibrationLoad, missingOrInvalidValuesLeaveTheRestOfTheChannelAsItWas) {
    writeText(file("noC.s01"), {"S_A 5", "S_B 2", "_P 1", "UseNo 1", "Note"});
    writeText(file("noP.s01"), {"S_A 5", "S_B 2", "S_C 3", "UseNo 1", "Note"});
    writeText(file("comma.s01"), {"S_B 1,5", "S_C 3", "UseNo x", "Note"});
    CalibrationLoadResult r = load({"noC.s01", "noP.s01", "comma.s01", "force.s001"});
    // The missing S_C gives one error. "1,5" and "x" are rejected because a comma or letter is not
    // a number.
    EXPECT_EQ(r.messages, (std::vector<ProjectMessage>{
                              {"Cell empty or not valid value...", "Error"},
                              {"'1,5' is not a valid floating point value", "VastelMP"},
                              {"'x' is not a valid floating point value", "VastelMP"},
                          }));
    // noC: B stored, C and A not.
    EXPECT_FLOAT_EQ(settings.calibB[0], 2.0f);
    EXPECT_FLOAT_EQ(settings.calibC[0], -1.0f);
    EXPECT_FLOAT_EQ(settings.calibA[0], 0.0f);
    // noP: without decimal places the A coefficient is not taken either.
    EXPECT_FLOAT_EQ(settings.calibC[1], 3.0f);
    EXPECT_FLOAT_EQ(settings.calibA[1], 0.0f);
    // comma: nothing stored, and the load goes on with the next row.
    EXPECT_FLOAT_EQ(settings.calibB[2], 1.0f);
    EXPECT_FLOAT_EQ(settings.calibB[3], 50.0f);
    // noC's use still counts, 1 to 2, despite its missing coefficient; comma's "x" is left as
    // written.
    EXPECT_EQ(useNo("noC.s01"), "2");
    EXPECT_EQ(useNo("comma.s01"), "x");
    // Four rows plus the closing empty line.
    EXPECT_EQ(r.logLines.size(), 5u);
}

TEST_F(CalibrationLoad, channelsBeyond32AreLeftOutAndReportedOnce) {
    const SharedSettings before = settings;
    const std::array<std::int32_t, 33> decimalsBefore = decimals;
    // Offset 30 puts the five rows at channels 31 to 35. Only 31 and 32 are stored, and 33 to 35
    // share one message.
    CalibrationLoadResult r =
        load({"force.s001", "acc.s002,X", "force.s001", "acc.s002,Y", "force.s001"}, 30);
    EXPECT_EQ(r.messages, (std::vector<ProjectMessage>{channelsBeyondLimitMessage(33, 35)}));
    EXPECT_EQ(r.messages[0].text, "Project channels 33 to 35 are beyond the 32 channels a "
                                  "measurement holds: their sensor calibration was not loaded.");
    EXPECT_FLOAT_EQ(settings.calibB[30], 50.0f);
    EXPECT_FLOAT_EQ(settings.calibB[31], 20.0f);
    // Row 1 is acc X, whose _P 3 lands in entry 32.
    EXPECT_EQ(decimals[32], 3);
    // Nothing after the arrays' 32 entries was touched.
    EXPECT_EQ(std::memcmp(&settings.deltaT, &before.deltaT, sizeof settings.deltaT), 0);
    EXPECT_EQ(std::memcmp(&settings.lastFirstChannel, &before.lastFirstChannel,
                          sizeof(SharedSettings) - offsetof(SharedSettings, lastFirstChannel)),
              0);
    EXPECT_EQ(std::memcmp(settings.calibC, before.calibC, 30 * sizeof(float)), 0);
    EXPECT_EQ(decimals[1], decimalsBefore[1]);
    // Their sensors were not used: only the two loaded rows counted a use.
    EXPECT_EQ(useNo("force.s001"), "8");
    // Two stored rows plus the empty line.
    EXPECT_EQ(r.logLines.size(), 3u);

    // A single channel beyond the limit gets a singular message with the title "Warning".
    EXPECT_EQ(load({"force.s001"}, 32).messages,
              (std::vector<ProjectMessage>{{"Project channel 33 is beyond the 32 channels a "
                                            "measurement holds: its sensor calibration was not "
                                            "loaded.",
                                            "Warning"}}));
}

} // namespace
