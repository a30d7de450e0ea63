/*
 * Checks that parseSetupRecord turns a setup record into its form, frequency, sample count,
 * channel inputs and, for R9, conversion delay and cut-off frequency, and that it turns down
 * malformed records with a message. The round-trip test builds each record with buildSetupRecord
 * from parameters and input cells, then expects the parser to give back the same values, so
 * builder and parser must stay in step. inputOfPair is tested on its own for its module and input
 * arithmetic. Refusals are matched by a phrase inside the error text plus the word "refused", so
 * the wording around them may change.
 */
#include "simulator/SetupRecordParser.h"

#include "core/SetupRecord.h"

#include <gtest/gtest.h>

using namespace zr90;

namespace {

// Turns input numbers into the decimal cells buildSetupRecord takes; {1, 8} gives {"1", "8"}.
std::vector<std::string> cells(std::initializer_list<int> inputs) {
    std::vector<std::string> out;
    for (int i : inputs)
        out.push_back(std::to_string(i));
    return out;
}

} // namespace

// The expected sixteen inputs repeat 1..5 after the first ten, so the parser must accept the same
// input on several rows.
TEST(SetupRecordParser, readsTheResetRecordOfTheSettingsBlock) {
    const SetupParseResult r = parseSetupRecord(kDefaultSetupRecord);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.setup->form, SetupRecordForm::R8);
    EXPECT_EQ(r.setup->frequency, 436);
    EXPECT_EQ(r.setup->samples, 0);
    EXPECT_EQ(r.setup->inputs,
              (std::vector<int>{1, 2, 3, 4, 5, 28, 17, 18, 19, 23, 1, 2, 3, 4, 5, 6}));
}

TEST(SetupRecordParser, givesBackWhatTheBuilderWrote) {
    struct Case {
        SetupRecordParams params;
        std::vector<std::string> inputs;
    };
    // Counts down 64, 63, ... 23; per the case's own comment, 42 rows is the most that fit, so the
    // builder writes no padding.
    std::vector<std::string> many;
    for (int row = 0; row < 42; ++row)
        many.push_back(std::to_string(64 - row));
    const Case cases[] = {
        {{SetupRecordForm::R8, 436, 0, 0, 0},
         cells({1, 2, 3, 4, 5, 28, 17, 18, 19, 23, 1, 2, 3, 4, 5, 6})},
        {{SetupRecordForm::R8, 1000, 3, 0, 0}, cells({1, 8, 9, 64})},
        {{SetupRecordForm::R8, 65535, 65535, 0, 0}, cells({33})},
        {{SetupRecordForm::R8, 500, 0, 0, 0}, many}, // the most rows that fit: no padding
        {{SetupRecordForm::R9, 2000, 100, 0, 30}, cells({64, 1})},
        {{SetupRecordForm::R9, 436, 0, 9, 10000}, cells({5, 6, 7})},
        {{SetupRecordForm::R9, 1, 1, 255, 1}, cells({12})}, // delay byte above "?": any character
        {{SetupRecordForm::R9, 10, 0, 200, 3}, cells({2})},
    };
    for (const Case& c : cases) {
        // Asserting that the builder did not refuse keeps a parse failure from being blamed on a
        // record that was never built.
        const SetupRecordResult built = buildSetupRecord(c.params, c.inputs);
        ASSERT_FALSE(built.refused);
        const SetupParseResult r = parseSetupRecord(built.record);
        ASSERT_TRUE(r.ok()) << built.record << ": " << r.error;
        EXPECT_EQ(r.setup->form, c.params.form) << built.record;
        EXPECT_EQ(r.setup->frequency, c.params.frequency) << built.record;
        EXPECT_EQ(r.setup->samples, c.params.samples) << built.record;
        ASSERT_EQ(r.setup->inputs.size(), c.inputs.size()) << built.record;
        // The parsed numbers go back through std::to_string, so each cell must be written in plain
        // decimal, like "64" and not "064", to compare equal.
        for (std::size_t k = 0; k < c.inputs.size(); ++k)
            EXPECT_EQ(std::to_string(r.setup->inputs[k]), c.inputs[k]) << built.record;
        // R8 cases pass 0 for delay and cut-off, and nothing is asserted about what the parser
        // reports for them.
        if (c.params.form == SetupRecordForm::R9) {
            EXPECT_EQ(r.setup->conversionDelay, c.params.conversionDelay) << built.record;
            EXPECT_EQ(r.setup->cutOffFrequency, c.params.cutOffFrequency) << built.record;
        }
    }
}

// From the name: '1','0' gives 1*8+0+1 = 9, and '7','7' gives 7*8+7+1 = 64; a digit of 8 in either
// place is out of range.
TEST(SetupRecordParser, pairsNameModuleTimesEightPlusInputPlusOne) {
    EXPECT_EQ(inputOfPair('0', '0'), 1);
    EXPECT_EQ(inputOfPair('0', '7'), 8);
    EXPECT_EQ(inputOfPair('1', '0'), 9);
    EXPECT_EQ(inputOfPair('7', '7'), 64);
    EXPECT_EQ(inputOfPair('8', '0'), std::nullopt); // a ninth module does not exist
    EXPECT_EQ(inputOfPair('0', '8'), std::nullopt); // a module has eight inputs
}

TEST(SetupRecordParser, refusesWhatTheDeviceCouldNotSampleFrom) {
    // R8, 1000 Hz ("03>8"), 4 channels ("004"), continuous ("0000"), inputs 1..4, padding.
    const std::string head = "R803>800040000";
    const std::string inputs = "00010203";
    const std::string pad = "202020202020202020202020";
    struct Case {
        std::string record;
        std::string reason;
    };
    // Following the existing comments, a header is R8 or R9, four frequency characters, a literal
    // '0', a three-character channel count and four sample characters, then one two-character pair
    // per channel.
    const Case cases[] = {
        {"", "type"},
        {"R7", "type"},
        {"r803>800040000", "type"},
        {"R803>80004000", "header"},   // one character short
        {"R903>80000;;804", "header"}, // R9 without its sample count
        {"R803A80004000000010203", "'A' at position 4"},
        {"R803>81004000000010203", "literal '0'"},
        {"R8000000040000" + inputs, "frequency is 0"},
        {"R803>800000000" + pad, "channel count is 0"},
        {"R803>800410000" + pad, "channel count 65"},
        {head + "000102", "3 pairs for 4 channels"},
        {head + inputs + "2", "lone character"},
        {head + "00018003" + pad, "row 3 names the pair \"80\""},
        {head + "00010208" + pad, "row 4 names the pair \"08\""},
        {head + inputs + "2 ", "' ' at position 23"}, // in the padding
        {head + inputs + "\r", "lone character"},     // a CR left on the line
    };
    for (const Case& c : cases) {
        const SetupParseResult r = parseSetupRecord(c.record);
        EXPECT_FALSE(r.ok()) << c.record;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.record << ": " << r.error;
        EXPECT_NE(r.error.find("refused"), std::string::npos) << r.error;
    }
}

TEST(SetupRecordParser, aRecordWithoutPaddingOrWithExtraPairsMapsOnlyItsChannelRows) {
    const SetupParseResult bare = parseSetupRecord("R803>8000200007700");
    ASSERT_TRUE(bare.ok()) << bare.error;
    EXPECT_EQ(bare.setup->inputs, (std::vector<int>{64, 1}));

    const SetupParseResult ignored = parseSetupRecord("R803>80001000010????");
    ASSERT_TRUE(ignored.ok()) << ignored.error;
    EXPECT_EQ(ignored.setup->inputs, (std::vector<int>{9}));
}
