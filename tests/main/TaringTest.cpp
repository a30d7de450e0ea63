/*
 * Tests the taring dialog logic: the list of channel rows with each sensor's present offset and
 * tare flag, the timed TaringSequence with its cancel and progress texts, and the functions that
 * write offsets, ranges and a time stamp into sensor files. Sensor files are lines of a keyword
 * followed by one value per output, kept in a scratch directory. The sequence touches no files
 * itself. Each tick returns a TaringStep whose flags and next period tell the caller what to do.
 */
#include "main/measurement/SensorTare.h"
#include "main/measurement/TaringList.h"
#include "main/measurement/TaringSequence.h"

#include "ProjectTestFiles.h"
#include "support/ScratchDir.h"

#include <climits>
#include <optional>
#include <string>
#include <vector>

using namespace zr90;
using namespace zr90::test;

namespace {

// ---- The list ----

TEST(TaringList, linesAreRightAlignedColumnsCountedInCharacters) {
    // Each text is right-aligned in a fixed width counted in characters, and the columns are
    // joined by single spaces. The note follows after two spaces without padding. A longer text
    // pushes the rest to the right instead of being cut.
    EXPECT_EQ(taringListLine(" k", "W:", "Sensors: ", "Tare value", "  Note:"),
              "  k W:              Sensors:   Tare value    Note:");
    EXPECT_EQ(taringListLine("k1", "01", "silomierz.s001", "-0.250", "Siła"),
              " k1 01         silomierz.s001      -0.250  Siła");
    // A Polish letter is one character of the column; long texts are never cut.
    EXPECT_EQ(taringListLine("k2", "3", "łuk.s001", "", ""),
              " k2  3               łuk.s001              ");
    EXPECT_EQ(taringListLine("k100", "123", "s", "12345678901", "n"),
              "k100 123                      s  12345678901  n");
}

class TaringFiles : public ScratchDir {
  protected:
    void SetUp() override {
        ScratchDir::SetUp();
        // force and acc have a Tare line holding the default offset. ref has no Tare line, MIN or
        // MAX, so it stands for a sensor without a tare value.
        writeText(file("force.s001"), {"Type Force", "S_B 1", "S_C -0.25", "MIN -0.25", "MAX 1.75",
                                       "Tare 0.125", "TareTime 0", "Note Siła"});
        writeText(file("acc.s002"), {"Chanel X Y", "S_B 20 30", "S_C -10 -15", "MIN 0 0", "MAX 0 0",
                                     "Tare 0 0", "TareTime 0 0", "Note acc"});
        writeText(file("ref.s003"), {"Type Reference", "S_B 5", "S_C 0", "Note ref"});
    }
    std::vector<std::string> lines(const char* name) { return readText(file(name)); }
};

TEST_F(TaringFiles, listShowsEachRowsPresentOffsetAndWhichSensorsHaveATareValue) {
    const std::vector<ChannelRow> rows = {{"01", "force.s001", "Siła"},
                                          {"02", "acc.s002,Y", ""},
                                          {"03", " ref.s003 ", "ref"},
                                          {"04", "gone.s009", "x"}};
    // Each row shows the present S_C of the named output (-15 for acc's Y), or nothing when the
    // file is missing. hasTare follows the Tare line and sensorFound the file. One missing file
    // makes allSensorsFound false.
    const TaringList list = buildTaringList(rows, dir_);
    EXPECT_EQ(list.header, taringListLine(" k", "W:", "Sensors: ", "Tare value", "  Note:"));
    ASSERT_EQ(list.rows.size(), 4u);
    EXPECT_EQ(list.rows[0].line, taringListLine("k1", "01", "force.s001", "-0.25", "Siła"));
    EXPECT_EQ(list.rows[1].line, taringListLine("k2", "02", "acc.s002,Y", "-15", ""));
    EXPECT_EQ(list.rows[2].line, taringListLine("k3", "03", " ref.s003 ", "0", "ref"));
    EXPECT_EQ(list.rows[3].line, taringListLine("k4", "04", "gone.s009", "", "x"));
    const bool tare[] = {true, true, false, false};
    const bool found[] = {true, true, true, false};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(list.rows[i].hasTare, tare[i]) << i;
        EXPECT_EQ(list.rows[i].sensorFound, found[i]) << i;
    }
    EXPECT_FALSE(list.allSensorsFound);
    EXPECT_TRUE(buildTaringList({rows[0], rows[2]}, dir_).allSensorsFound);
}

TEST(TaringTicks, headerSelectsExactlyTheRowsWithATareValueAndUnselectsAll) {
    struct Case {
        bool header;
        bool selectAllBefore;
        std::vector<bool> before;
        std::vector<bool> after;
        bool selectAllAfter;
    };
    // A ticked header selects exactly the rows with a tare value and sets selectAll. Unticking it
    // while selectAll is on clears every row; unticking it while selectAll is already off leaves
    // the rows as they were.
    const std::vector<bool> hasTare = {true, false, true};
    const Case cases[] = {
        {true, false, {false, true, false}, {true, false, true}, true},
        {true, true, {true, true, true}, {true, false, true}, true},
        {false, true, {true, false, true}, {false, false, false}, false},
        {false, false, {false, true, false}, {false, true, false}, false},
    };
    for (const Case& c : cases) {
        bool selectAll = c.selectAllBefore;
        std::vector<bool> rows = c.before;
        applyTareTick(c.header, selectAll, rows, hasTare);
        EXPECT_EQ(rows, c.after);
        EXPECT_EQ(selectAll, c.selectAllAfter);
    }
}

// ---- The sequence ----

TEST(TaringSequence, measuringWaitIsOneAndAHalfTableFillingTimes) {
    // The wait is 1.5 times the time to fill the table: 6000 records at 100 Hz take 60 s, giving
    // 90000 ms. Zero frequency counts as 1 Hz, and a result beyond int range becomes INT_MAX.
    EXPECT_EQ(taringWaitMs(100, 6000), 90000);
    EXPECT_EQ(taringWaitMs(7, 1000), 214200); // (15000 div 7) x 1000 div 10
    EXPECT_EQ(taringWaitMs(0, 6000), 9000000) << "no frequency: as 1 Hz";
    EXPECT_EQ(taringWaitMs(1, 2000000000), INT_MAX);
}

TEST(TaringSequence, stepsZeroMeasureWaitTareAndRestart) {
    TaringSequence s;
    EXPECT_FALSE(s.running());
    // start() takes the measuring wait. Each tick then returns one step and the period before the
    // next.
    s.start(90000);

    // measureOn is empty when a step leaves the acquisition alone, false to stop it and true to
    // start it. This first step, asked with true, connects and waits 4 s.
    TaringStep connect = s.tick(true);
    EXPECT_TRUE(connect.connect);
    EXPECT_EQ(connect.status, "Connected.");
    EXPECT_EQ(connect.nextPeriodMs, 4000);
    EXPECT_FALSE(connect.measureOn);

    // The second step zeroes the offsets, stops the acquisition, asks for a measurement and waits
    // 2 s.
    TaringStep zero = s.tick(false);
    EXPECT_EQ(zero.status, "Start measurement.");
    EXPECT_TRUE(zero.zeroOffsets);
    EXPECT_TRUE(zero.measure);
    EXPECT_EQ(zero.measureOn, false);
    EXPECT_EQ(zero.nextPeriodMs, 2000);

    // The acquisition restarts, and the wait given to start() becomes the next period.
    TaringStep restart = s.tick(false);
    EXPECT_EQ(restart.status, "Measurement..");
    EXPECT_EQ(restart.measureOn, true);
    EXPECT_EQ(restart.nextPeriodMs, 90000);
    EXPECT_FALSE(restart.measure);

    TaringStep measure = s.tick(false);
    EXPECT_EQ(measure.status, "Measurement...");
    EXPECT_TRUE(measure.measure);
    EXPECT_FALSE(measure.measureOn);

    // After the wait the measurement is taken, then tare is requested with the acquisition
    // stopped. The sequence still counts as running until the finish step.
    TaringStep tare = s.tick(false);
    EXPECT_EQ(tare.status, "Save new settings.");
    EXPECT_TRUE(tare.tare);
    EXPECT_FALSE(tare.commit) << "the sensor files wait for the last step";
    EXPECT_EQ(tare.measureOn, false);
    EXPECT_FALSE(tare.finish);

    EXPECT_TRUE(s.running());
    // The finish step restarts the acquisition, commits the files and ends the sequence, so any
    // later tick returns an empty step.
    TaringStep finish = s.tick(false);
    EXPECT_EQ(finish.status, "Finish of taring.");
    EXPECT_EQ(finish.measureOn, true);
    EXPECT_TRUE(finish.commit);
    EXPECT_TRUE(finish.finish);
    EXPECT_FALSE(s.running());

    TaringStep after = s.tick(true);
    EXPECT_FALSE(after.connect);
    EXPECT_FALSE(after.measureOn);
    EXPECT_TRUE(after.status.empty());
}

TEST(TaringSequence, connectedWindowKeepsThePeriodAndShortcutsGoStraightToTheEnd) {
    TaringSequence s;
    s.start(1000);
    // Ticked with false, the first step neither connects nor returns a period, so the caller's
    // timer keeps its own.
    TaringStep first = s.tick(false);
    EXPECT_FALSE(first.connect);
    EXPECT_FALSE(first.nextPeriodMs);

    // jumpToFinish makes the very next tick the finish step, skipping whatever was still pending.
    s.jumpToFinish();
    TaringStep last = s.tick(true);
    EXPECT_TRUE(last.finish);
    EXPECT_EQ(last.measureOn, true);
    EXPECT_FALSE(s.running());
}

TEST(TaringSequence, cancelPutsBackWhatTheStepsChangedAndRestartsWhatRan) {
    struct Case {
        int stepsDone;        // steps run before the cancel
        bool measureOnBefore; // the acquisition ran when the taring started
        bool restores;
        std::optional<bool> measureOn;
        bool restartFollows;
    };
    // A cancel always asks to restore offsets and never to commit, tare, zero or measure. Once the
    // second step has stopped an acquisition that was running, the cancel keeps it stopped and a
    // restart tick follows after 2 s. In every other case it finishes at once.
    const Case cases[] = {
        {0, true, true, std::nullopt, false}, // nothing changed yet
        {1, true, true, std::nullopt, false}, // connected only: the files a connect touched
        {2, true, true, false, true},          // offsets zeroed, acquisition stopped
        {3, true, true, false, true},          // in the measuring wait
        {5, true, true, false, true},          // tared in the block, files not yet written
        {3, false, true, false, false},        // it stays stopped, as it was
    };
    for (const Case& c : cases) {
        TaringSequence s;
        s.start(90000, c.measureOnBefore);
        for (int i = 0; i < c.stepsDone; ++i)
            s.tick(false);
        const TaringStep cancel = s.cancel();
        const std::string at = "after " + std::to_string(c.stepsDone) + " steps";
        EXPECT_EQ(cancel.status, "Taring cancelled, sensors unchanged.") << at;
        EXPECT_EQ(cancel.restoreOffsets, c.restores) << at;
        EXPECT_EQ(cancel.measureOn, c.measureOn) << at;
        EXPECT_FALSE(cancel.commit || cancel.tare || cancel.zeroOffsets || cancel.measure) << at;
        // cancelling() is true only while that restart tick is still pending.
        EXPECT_EQ(s.cancelling(), c.restartFollows) << at;
        EXPECT_EQ(cancel.finish, !c.restartFollows) << at;
        if (c.restartFollows) {
            EXPECT_EQ(cancel.nextPeriodMs, 2000) << at;
            EXPECT_TRUE(s.cancel().status.empty()) << "a second cancel does nothing";
            const TaringStep restart = s.tick(false);
            EXPECT_EQ(restart.measureOn, true) << at;
            EXPECT_TRUE(restart.finish) << at;
            EXPECT_FALSE(restart.restoreOffsets || restart.commit) << at;
        }
        EXPECT_FALSE(s.running()) << at;
        EXPECT_TRUE(s.tick(false).status.empty()) << at;
    }
    TaringSequence idle;
    EXPECT_TRUE(idle.cancel().status.empty()) << "nothing to cancel";
}

TEST(TaringSequence, progressCountsStepsSamplesAndTheTimeLeft) {
    TaringSequence s;
    s.start(90000);
    // For a 90000 ms wait the periods ahead total 100000 ms. Three ticks in, with the wait under
    // way, 4000 ms remain after it.
    EXPECT_EQ(s.laterPeriodsMs(), 4000 + 2000 + 90000 + 2000 + 2000);
    s.tick(false);
    s.tick(false);
    s.tick(false); // the measuring wait begins
    EXPECT_TRUE(s.measuring());
    EXPECT_EQ(s.laterPeriodsMs(), 4000);
    // Samples needed are the wait times the frequency: 90 s at 100 Hz is 9000.
    EXPECT_EQ(taringSamplesNeeded(90000, 100), 9000);

    struct Case {
        TaringProgress p;
        const char* text;
    };
    // Steps are shown counting from 1 of 6, and counted samples are capped at the number needed.
    // The sample part is omitted when none are needed. The time left is shown in min and s,
    // rounding 65.5 s up to 1 min 06 s, or in h and min without the seconds.
    const Case cases[] = {
        {{3, 1234, 9000, 65500}, "Step 4 of 6: 1234 of 9000 samples, 1 min 06 s left"},
        {{3, 9500, 9000, 3000}, "Step 4 of 6: 9000 of 9000 samples, 3 s left"},
        {{0, 0, 0, 9153000}, "Step 1 of 6, 2 h 32 min left"},
        {{5, 0, 0, 0}, "Step 6 of 6, 0 s left"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(taringProgressText(c.p), c.text);
    // 9000000 ms reads as 2 h 30 min, and the question also names the sample count and the
    // frequency.
    EXPECT_EQ(longTaringQuestion(9000000, 900000, 100),
              "The taring measures for 2 h 30 min (900000 samples at 100 Hz). It can be cancelled "
              "at any time. Start it?");
}

// ---- Values written ----

TEST(SensorTare, offsetAndRangeFromTheMeanAndTheSlope) {
    struct Case {
        double mean;
        double slope;
        const char* offset;
        const char* maximum;
    };
    // The offset is minus the mean and is also used for MIN; MAX is the offset plus twice the
    // slope. An offset of 99 or more gets two decimals and any smaller one, negatives included,
    // three. The check comes before rounding, so 98.9999 prints as 99.000.
    const Case cases[] = {
        {0.25, 1.0, "-0.250", "1.750"},      {-150.5, 1.0, "150.50", "152.50"},
        {-98.9999, 0.0, "99.000", "99.000"}, // below 99 before rounding
        {-99.0, 0.0, "99.00", "99.00"},      {150.5, 1.0, "-150.500", "-148.500"},
    };
    for (const Case& c : cases) {
        const TareValues v = tareValues(c.mean, c.slope);
        EXPECT_EQ(v.offset, c.offset) << c.mean;
        EXPECT_EQ(v.minimum, c.offset) << c.mean;
        EXPECT_EQ(v.maximum, c.maximum) << c.mean;
    }
}

TEST_F(TaringFiles, tareWritesOffsetRangeAndStampOfTheReferencedOutput) {
    // Only S_C, MIN, MAX and TareTime of the named output change; Type, Tare and Note stay. For
    // acc's Y, the offset 150.50 gives MAX 150.5 + 2 x 30.
    EXPECT_TRUE(writeTare("force.s001", 0.25, "12:00_2024-05-06", dir_).empty());
    EXPECT_EQ(
        lines("force.s001"),
        (std::vector<std::string>{"Type Force", "S_B 1", "S_C -0.250", "MIN -0.250", "MAX 1.750",
                                  "Tare 0.125", "TareTime 12:00_2024-05-06", "Note Siła"}));
    EXPECT_TRUE(writeTare(" acc.s002,Y ", -150.5, "12:01_2024-05-06", dir_).empty());
    EXPECT_EQ(lines("acc.s002"),
              (std::vector<std::string>{"Chanel X Y", "S_B 20 30", "S_C -10 150.50", "MIN 0 150.50",
                                        "MAX 0 210.50", "Tare 0 0", "TareTime 0 12:01_2024-05-06",
                                        "Note acc"}));
}

TEST_F(TaringFiles, slopeThatIsNoNumberLeavesTheMaximumAndIsReported) {
    writeText(file("bad.s004"), {"S_B x1", "S_C 3", "MIN 1", "MAX 2", "TareTime 0", "Note"});
    // A slope that is no number is reported once. The offset, MIN and stamp are still written, and
    // MAX stays 2.
    const auto messages = writeTare("bad.s004", 1.0, "st", dir_);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "'x1' is not a valid floating point value");
    EXPECT_EQ(lines("bad.s004"), (std::vector<std::string>{"S_B x1", "S_C -1.000", "MIN -1.000",
                                                           "MAX 2", "TareTime st", "Note"}));
}

TEST_F(TaringFiles, setZeroAndSetDefaultRewriteTheOffset) {
    // writeZeroOffset writes S_C 0.0. writeDefaultOffset copies the Tare value 0.125 into S_C and
    // returns true. Both update TareTime.
    writeZeroOffset("force.s001", "st", dir_);
    EXPECT_EQ(lines("force.s001")[2], "S_C 0.0");
    EXPECT_EQ(lines("force.s001")[6], "TareTime st");

    EXPECT_TRUE(writeDefaultOffset("force.s001", "st2", dir_));
    EXPECT_EQ(lines("force.s001")[2], "S_C 0.125");
    EXPECT_EQ(lines("force.s001")[6], "TareTime st2");
}

TEST_F(TaringFiles, setDefaultNeverWritesATimeStampAsTheOffset) {
    // "Tare" is read as a prefix, so a "TareTime" line before it answers instead.
    writeText(file("late.s005"),
              {"S_B 1", "S_C 2", "TareTime 12:00_2024-05-06", "Tare 0.5", "Note"});
    const std::string before = rawText(file("late.s005"));
    // It returns false, and the file keeps every byte.
    EXPECT_FALSE(writeDefaultOffset("late.s005", "st", dir_));
    EXPECT_EQ(rawText(file("late.s005")), before);
}

TEST_F(TaringFiles, sensorWithoutTareValueOrFileIsLeftAlone) {
    const std::string before = rawText(file("ref.s003"));
    // Without a Tare line nothing is written. For a missing file none of the three calls creates
    // it or leaves a temporary file, and writeTare reports no message.
    EXPECT_FALSE(writeDefaultOffset("ref.s003", "st", dir_));
    EXPECT_EQ(rawText(file("ref.s003")), before);

    EXPECT_FALSE(writeDefaultOffset("gone.s009", "st", dir_));
    writeZeroOffset("gone.s009", "st", dir_);
    EXPECT_TRUE(writeTare("gone.s009", 1.0, "st", dir_).empty());
    EXPECT_FALSE(std::filesystem::exists(file("gone.s009")));
    EXPECT_FALSE(std::filesystem::exists(file("newparametercreate.tmp")));
}

} // namespace
