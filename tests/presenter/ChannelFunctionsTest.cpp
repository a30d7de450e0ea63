#include "presenter/ChannelFunctions.h"

#include "PresenterTestData.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zr90;
using namespace zr90::test;

namespace {

constexpr double kDeltaT = 0.0005 / 86400.0; // 2 kHz

class ChannelFunctionsTest : public ::testing::Test {
protected:
    void useTable(std::vector<Tabela> table, int writeIndex, double deltaT = kDeltaT) {
        copies.editSettings() = settingsBlock(static_cast<int>(table.size()), writeIndex, deltaT);
        copies.editTable() = std::move(table);
    }
    double compute(int ch) {
        values[ch] = functions.computeChannel(ch, *options, copies, values);
        return values[ch];
    }

    std::unique_ptr<MojPresenterOptions> options = freshOptions();
    MeasurementCopies copies;
    ChannelFunctions functions;
    ChannelValues values{};
};

// Records 0..4 hold 10, 20, 30, 40, 50 on input 2; writeIndex 1 makes record 0 the newest, so
// the backward walk reads 10, then continues at the last record: 50, 40, 30, 20, 10, 50, ...
struct WindowCase {
    int bufferLength;
    double mean;
    double rms;
};

class DataWindow : public ChannelFunctionsTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(DataWindow, walksBackwardsFromTheNewestRecordRoundTheRing) {
    useTable(tableWithInput(2, {10, 20, 30, 40, 50}), 1);
    const WindowCase& c = GetParam();
    EXPECT_NEAR(windowMean(copies, 2, c.bufferLength), c.mean, 1e-12);
    EXPECT_NEAR(windowRms(copies, 2, c.bufferLength), c.rms, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    BufferLengths, DataWindow,
    ::testing::Values(
        // 10, 50, 40: mean 100/3; squares 4200 - 3 (100/3)^2 = 866.67
        WindowCase{3, 100.0 / 3, std::sqrt((4200.0 - 10000.0 / 3) / 3)},
        // 0 = the whole table: mean 30, deviations -20 -10 0 10 20
        WindowCase{0, 30.0, std::sqrt(200.0)},
        // 7 records go round the table again: 10 50 40 30 20 10 50 = 210, deviations
        // -20 20 10 0 -10 -20 20
        WindowCase{7, 30.0, std::sqrt((400 + 400 + 100 + 0 + 100 + 400 + 400) / 7.0)},
        // only the newest record
        WindowCase{1, 10.0, 0.0},
        // from an edited file: a negative length is the whole table, one beyond the page's
        // 60000 is 60000 (12000 rounds of the five records)
        WindowCase{-5, 30.0, std::sqrt(200.0)},
        WindowCase{2000000000, 30.0, std::sqrt(200.0)}));

TEST_F(ChannelFunctionsTest, meanAndRmsOfWorkedSequences) {
    useTable(tableWithInput(1, {0, 2, 0, 2}), 0);
    setChannel(*options, 1, ChannelFunction::Mean, 1);
    setChannel(*options, 2, ChannelFunction::Rms, 1);
    EXPECT_DOUBLE_EQ(compute(1), 1.0);
    EXPECT_DOUBLE_EQ(compute(2), 1.0);

    useTable(tableWithInput(1, std::vector<float>(20, 2.5f)), 7);
    setChannel(*options, 1, ChannelFunction::Mean, 1, 10);
    setChannel(*options, 2, ChannelFunction::Rms, 1, 10);
    EXPECT_DOUBLE_EQ(compute(1), 2.5);
    EXPECT_DOUBLE_EQ(compute(2), 0.0);
}

TEST_F(ChannelFunctionsTest, inputsBeyondTheRecordAndEmptyTablesReadZero) {
    useTable(tableWithInput(32, {7, 7, 7}), 0);
    setChannel(*options, 1, ChannelFunction::Mean, 32);
    setChannel(*options, 2, ChannelFunction::Mean, 33);
    setChannel(*options, 3, ChannelFunction::Rms, 64);
    setChannel(*options, 4, ChannelFunction::Mean, 0);
    EXPECT_DOUBLE_EQ(compute(1), 7.0);
    EXPECT_DOUBLE_EQ(compute(2), 0.0);
    EXPECT_DOUBLE_EQ(compute(3), 0.0);
    EXPECT_DOUBLE_EQ(compute(4), 0.0);

    useTable({}, 0);
    EXPECT_DOUBLE_EQ(compute(1), 0.0);
}

TEST_F(ChannelFunctionsTest, operandFunctionsCombineChannelValuesOnlyOverTheWholeTable) {
    useTable(tableWithInput(1, {1}), 0);
    values[3] = 7.5;
    values[5] = 2.0;
    values[6] = -1.25;
    setChannel(*options, 10, ChannelFunction::Sum2);
    setOperands(*options, 10, 3, 5);
    setChannel(*options, 11, ChannelFunction::Diff);
    setOperands(*options, 11, 5, 3);
    setChannel(*options, 12, ChannelFunction::Sum3);
    setOperands(*options, 12, 3, 5, 6);
    EXPECT_DOUBLE_EQ(compute(10), 9.5);
    EXPECT_DOUBLE_EQ(compute(11), -5.5);
    EXPECT_DOUBLE_EQ(compute(12), 8.25);

    // A buffer length left over from an earlier function skips the channel.
    values[10] = 42.0;
    options->bufferLength[9] = 100;
    EXPECT_DOUBLE_EQ(compute(10), 42.0);

    // Operand 0 and numbers beyond 64 read 0 rather than memory outside the table.
    setChannel(*options, 13, ChannelFunction::Sum3);
    setOperands(*options, 13, 0, 65, 3);
    EXPECT_DOUBLE_EQ(compute(13), 7.5);
}

TEST_F(ChannelFunctionsTest, meterReadingExistsOnlyUpToTheMeterCount) {
    useTable(tableWithInput(1, {1}), 0);
    SharedSettings& s = copies.editSettings();
    s.meterValues[0] = 12.5f;
    s.meterValues[2] = -3.25f;
    s.meterValues[3] = 99.0f;
    s.meterCount = 3;
    setChannel(*options, 1, ChannelFunction::Zx770, 1);
    setChannel(*options, 2, ChannelFunction::Zx770, 3);
    setChannel(*options, 3, ChannelFunction::Zx770, 4);
    EXPECT_DOUBLE_EQ(compute(1), 12.5);
    EXPECT_DOUBLE_EQ(compute(2), -3.25);
    EXPECT_DOUBLE_EQ(compute(3), 0.0);
}

TEST_F(ChannelFunctionsTest, withoutATableCopyEveryChannelKeepsItsValue) {
    setChannel(*options, 1, ChannelFunction::Mean, 1);
    values[1] = 3.5;
    EXPECT_DOUBLE_EQ(compute(1), 3.5);
}

// 2000 samples at 2 kHz: 50 whole periods of 50 Hz, the current 2.5 ms behind the voltage.
// Crossings fall on samples, so the shift is 2.5 ms + 0.045 ms and φ = 2.545 / 20 × 360°.
// U and I divide the squares of the N - 1 records after the oldest by N - 1: the voltage loses
// sin²(0) = 0, so U = 325 √(1000 / 1999); the current loses 100 sin²(-45°) = 50, so
// I = √((100 × 1000 - 50) / 1999) = √50.
class PowerAnalysis : public ChannelFunctionsTest {
protected:
    static constexpr double kU = 229.86777;       // 325 √(1000 / 1999)
    static constexpr double kI = 7.0710678;       // √50
    static constexpr double kPhiDeg = 45.81;
};

TEST_F(PowerAnalysis, lateCurrentGivesShiftAngleAndPowers) {
    useTable(sampledSine(2000, 700, 3, 2.5, kDeltaT), 700);
    setChannel(*options, 1, ChannelFunction::P, 3);
    const double p = compute(1);
    const Moc1fazy& m = functions.power();

    EXPECT_NEAR(m.periodMs, 20.0, 1e-6);
    EXPECT_NEAR(m.frequencyHz, 50.0, 1e-6);
    EXPECT_NEAR(m.shiftMs, 2.545, 1e-6);
    EXPECT_NEAR(m.angleDegrees, kPhiDeg, 1e-5);
    EXPECT_EQ(m.status, Moc1fazy::kStarted);
    EXPECT_NEAR(m.U, 325.0 * std::sqrt(1000.0 / 1999.0), 1e-3);
    EXPECT_NEAR(m.I, std::sqrt(50.0), 1e-5);

    const double rad = kPhiDeg * std::numbers::pi / 180.0;
    const double s = kU * kI;
    EXPECT_NEAR(m.S, s, 1e-2);
    EXPECT_NEAR(p, s * std::cos(rad), 1e-2);
    EXPECT_NEAR(m.Q, s * std::sin(rad), 1e-2);
    EXPECT_NEAR(p, m.U * m.I * std::cos(rad), 1e-3);
}

TEST_F(PowerAnalysis, resultChannelsReadTheMostRecentAnalysis) {
    // Before any analysis: 0 everywhere, cos φ 1.
    useTable(sampledSine(2000, 0, 3, 2.5, kDeltaT), 0);
    setChannel(*options, 1, ChannelFunction::U);
    setChannel(*options, 2, ChannelFunction::CosPhi);
    EXPECT_DOUBLE_EQ(compute(1), 0.0);
    EXPECT_DOUBLE_EQ(compute(2), 1.0);

    // A P channel with a buffer length does not analyse.
    setChannel(*options, 3, ChannelFunction::P, 3, 10);
    compute(3);
    EXPECT_DOUBLE_EQ(compute(1), 0.0);

    // Channel 5 analyses inputs 3 and 4, channel 6 inputs 5 and 6 (voltage 325 sin with the
    // current 5 ms late); the result channels show whichever ran last.
    std::vector<Tabela> table = sampledSine(2000, 0, 3, 2.5, kDeltaT);
    std::vector<Tabela> second = sampledSine(2000, 0, 5, 5.0, kDeltaT);
    for (std::size_t i = 0; i < table.size(); ++i) {
        table[i].values[4] = second[i].values[4];
        table[i].values[5] = second[i].values[5];
    }
    useTable(std::move(table), 0);
    setChannel(*options, 5, ChannelFunction::P, 3);
    setChannel(*options, 6, ChannelFunction::P, 5);
    setChannel(*options, 7, ChannelFunction::S);
    setChannel(*options, 8, ChannelFunction::I);
    setChannel(*options, 9, ChannelFunction::CosPhi);
    setChannel(*options, 10, ChannelFunction::Q);
    compute(5);
    const double firstCos = compute(9);
    EXPECT_NEAR(firstCos, std::cos(kPhiDeg * std::numbers::pi / 180.0), 1e-6);
    compute(6);
    EXPECT_NEAR(functions.power().shiftMs, 5.045, 1e-6);
    EXPECT_NEAR(compute(9), std::cos(5.045 / 20.0 * 2 * std::numbers::pi), 1e-6);
    EXPECT_DOUBLE_EQ(compute(7), functions.power().S);
    EXPECT_DOUBLE_EQ(compute(8), functions.power().I);
    EXPECT_DOUBLE_EQ(compute(10), functions.power().Q);
}

TEST_F(PowerAnalysis, missingCrossingsKeepThePreviousAngleAndSetStatusBits) {
    useTable(sampledSine(2000, 0, 3, 2.5, kDeltaT), 0);
    setChannel(*options, 1, ChannelFunction::P, 3);
    compute(1);
    const double angle = functions.power().angleRadians;

    // A steady 230 V and 2 A: no crossing at all.
    std::vector<Tabela> steady(100);
    for (Tabela& r : steady) {
        r.values[2] = 230.0f;
        r.values[3] = 2.0f;
    }
    useTable(std::move(steady), 0);
    const double p = compute(1);
    const Moc1fazy& m = functions.power();
    EXPECT_EQ(m.status, Moc1fazy::kStarted | Moc1fazy::kSomethingMissing);
    EXPECT_DOUBLE_EQ(m.periodMs, -1.0);
    EXPECT_DOUBLE_EQ(m.shiftMs, -1.0);
    EXPECT_DOUBLE_EQ(m.angleRadians, angle);
    EXPECT_NEAR(p, 230.0 * 2.0 * std::cos(angle), 1e-3);

    // Records that all carry time 0 with no sample period: crossings 0 apart, period 0.
    std::vector<float> square;
    for (int i = 0; i < 40; ++i)
        square.push_back(i % 4 < 2 ? -1.0f : 1.0f);
    useTable(tableWithInput(3, square), 0, 0.0);
    compute(1);
    EXPECT_EQ(functions.power().status,
              Moc1fazy::kStarted | Moc1fazy::kZeroPeriod | Moc1fazy::kSomethingMissing);

    // One record: no root mean square either.
    useTable(tableWithInput(3, {1}), 0);
    compute(1);
    EXPECT_EQ(functions.power().status, Moc1fazy::kStarted | Moc1fazy::kSomethingMissing);
    EXPECT_EQ(functions.power().U, 0.0f);
}

TEST_F(PowerAnalysis, currentInputBeyondTheRecordReadsZero) {
    // Voltage on input 32, its current would be input 33: no current, so I = 0 and no shift.
    std::vector<Tabela> table = sampledSine(2000, 0, 31, 2.5, kDeltaT);
    for (Tabela& r : table) {
        r.values[31] = r.values[30];
        r.values[30] = 0.0f;
    }
    useTable(std::move(table), 0);
    setChannel(*options, 1, ChannelFunction::P, 32);
    EXPECT_DOUBLE_EQ(compute(1), 0.0);
    EXPECT_NEAR(functions.power().periodMs, 20.0, 1e-6);
    EXPECT_DOUBLE_EQ(functions.power().shiftMs, -1.0);
    EXPECT_EQ(functions.power().I, 0.0f);
    EXPECT_GT(functions.power().U, 200.0f);
}

} // namespace
