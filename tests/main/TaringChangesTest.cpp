/*
 * Tests the transaction that tares sensors. begin() takes the settings block and the channels,
 * zeroOffsets() and tare() change only the block's offsets, commit() writes the sensor files, and
 * restore() puts the block and any kept files back. The fixture writes a one-output and a
 * two-output sensor file and sets distinct offsets, so unintended changes show. The calls go in
 * that order, and restore may come at any stage.
 */
#include "main/measurement/TaringChanges.h"

#include "ProjectTestFiles.h"
#include "support/ScratchDir.h"

#include <memory>

using namespace zr90;
using namespace zr90::test;
namespace fs = std::filesystem;

namespace {

class TaringChangesFiles : public ScratchDir {
  protected:
    void SetUp() override {
        ScratchDir::SetUp();
        // The force file has one value per keyword. The acc file has an X and a Y column, and a
        // channel picks one with ',Y'.
        writeText(file("force.s001"), {"S_B 1", "S_C -10", "MIN -3", "MAX 97", "UseNo 4",
                                       "TareTime 0", "Note Siła"});
        writeText(file("acc.s002"), {"Chanel X Y", "S_B 20 30", "S_C -10 -15", "MIN 0 0",
                                     "MAX 0 0", "UseNo 2 2", "TareTime 0 0", "Note acc"});
        settings = std::make_unique<SharedSettings>();
        // Offset k is -1-k, so slot 3 holds -4 and any slot touched by mistake is easy to spot.
        for (int k = 0; k < 32; ++k)
            settings->calibC[k] = -1.0f - static_cast<float>(k);
        means.fill(0.0);
        means[0] = 0.25;
        means[1] = -150.5;
    }
    // Rows 1 and 2 of a system whose first channel is 4.
    std::vector<TaredChannel> channels() {
        // Each channel gives a sensor name, its index into the means and its slot among the
        // block's offsets. Spaces around the name do not matter.
        return {{"force.s001", 0, 4}, {" acc.s002,Y ", 1, 5}};
    }

    std::unique_ptr<SharedSettings> settings;
    StaticValues means{};
};

TEST_F(TaringChangesFiles, filesChangeOnlyAtCommitAndTheBlockFollowsEachStep) {
    const Bytes forceBefore = readBytes(file("force.s001"));
    const Bytes accBefore = readBytes(file("acc.s002"));
    TaringChanges changes;
    changes.begin(*settings, channels());

    changes.zeroOffsets(*settings);
    EXPECT_EQ(settings->calibC[4], 0.0f);
    EXPECT_EQ(settings->calibC[5], 0.0f);
    EXPECT_EQ(settings->calibC[3], -4.0f) << "other channels keep their offsets";
    // Taring sets each slot to minus its mean: 0.25 gives -0.25 and -150.5 gives 150.5. An empty
    // message list means success, and the files are not touched yet.
    EXPECT_TRUE(changes.tare(means, "12:00_2026-12-13", dir_, *settings).empty());
    EXPECT_FLOAT_EQ(settings->calibC[4], -0.25f);
    EXPECT_FLOAT_EQ(settings->calibC[5], 150.5f);
    EXPECT_EQ(readBytes(file("force.s001")), forceBefore);
    EXPECT_EQ(readBytes(file("acc.s002")), accBefore);

    const TaringCommit written = changes.commit(dir_);
    EXPECT_TRUE(written.ok);
    // The force file gets offset -0.250, MIN equal to it, and MAX = offset + 2 x slope = 1.750. In
    // acc only the Y column changes, with MAX 150.5 + 2 x 30 = 210.50.
    EXPECT_EQ(readText(file("force.s001")),
              (std::vector<std::string>{"S_B 1", "S_C -0.250", "MIN -0.250", "MAX 1.750",
                                        "UseNo 4", "TareTime 12:00_2026-12-13", "Note Siła"}));
    EXPECT_EQ(readText(file("acc.s002")),
              (std::vector<std::string>{"Chanel X Y", "S_B 20 30", "S_C -10 150.50",
                                        "MIN 0 150.50", "MAX 0 210.50", "UseNo 2 2",
                                        "TareTime 0 12:00_2026-12-13", "Note acc"}));
}

TEST_F(TaringChangesFiles, restoreLeavesFilesAndBlockAsBeforeAtEveryStage) {
    const Bytes forceBefore = readBytes(file("force.s001"));
    const Bytes accBefore = readBytes(file("acc.s002"));
    const Bytes blockBefore = bytesOf(*settings);
    for (int stage = 0; stage < 3; ++stage) {
        TaringChanges changes;
        changes.begin(*settings, channels());
        if (stage >= 1)
            changes.zeroOffsets(*settings);
        if (stage >= 2)
            changes.tare(means, "st", dir_, *settings);
        changes.restore(*settings);
        // firstDifference returns -1 when the bytes match, so the block is byte-identical after a
        // restore at any of the three stages.
        EXPECT_EQ(firstDifference(bytesOf(*settings), blockBefore), -1) << stage;
        // A commit after the restore has nothing left to write.
        EXPECT_TRUE(changes.commit(dir_).ok);
        EXPECT_EQ(readBytes(file("force.s001")), forceBefore) << stage;
        EXPECT_EQ(readBytes(file("acc.s002")), accBefore) << stage;
    }
}

TEST_F(TaringChangesFiles, keptFilesChangedOnTheWayGetTheirBytesBackUnlessTheTaringSucceeds) {
    const Bytes forceBefore = readBytes(file("force.s001"));
    const Bytes accBefore = readBytes(file("acc.s002"));
    for (bool succeed : {false, true}) {
        TaringChanges changes;
        // A name given twice and a file that does not exist are both accepted, and restoring never
        // creates the missing one.
        changes.keepFiles({file("force.s001"), file("acc.s002"), file("force.s001"),
                           file("gone.s009")});
        // A connect on the way counts a use of each sensor.
        writeText(file("force.s001"), {"S_B 1", "S_C -10", "MIN -3", "MAX 97", "UseNo 5",
                                       "TareTime 0", "Note Siła"});
        changes.begin(*settings, channels());
        changes.zeroOffsets(*settings);
        changes.tare(means, "st", dir_, *settings);
        if (succeed) {
            ASSERT_TRUE(changes.commit(dir_).ok);
            // After a successful commit, restore leaves the files alone, so the new offset and the
            // raised use count both remain.
            EXPECT_TRUE(changes.restore(*settings).empty());
            EXPECT_EQ(readText(file("force.s001"))[1], "S_C -0.250") << "a success stays";
            EXPECT_EQ(readText(file("force.s001"))[4], "UseNo 5");
        } else {
            // Without a commit, restore writes back the bytes saved by keepFiles, undoing even the
            // use count written after it.
            EXPECT_TRUE(changes.restore(*settings).empty());
            EXPECT_EQ(readBytes(file("force.s001")), forceBefore);
            EXPECT_EQ(readBytes(file("acc.s002")), accBefore);
            EXPECT_FALSE(fs::exists(file("gone.s009")));
        }
    }
}

TEST_F(TaringChangesFiles, aWriteThatFailsPutsBackEveryFileAlreadyWritten) {
    // The second sensor sits in a folder where its replacement cannot be written.
    fs::create_directories(file("sub/newparametercreate.tmp/busy"));
    writeText(file("sub/b.s003"), {"S_B 2", "S_C 1", "MIN 0", "MAX 0", "TareTime 0", "Note b"});
    const Bytes forceBefore = readBytes(file("force.s001"));
    const Bytes bBefore = readBytes(file("sub/b.s003"));
    TaringChanges changes;
    // force.s001 is written first. The directory where b's temporary file would go makes the
    // second write fail, so the first file gets its bytes back and no temporary file remains in
    // the top folder.
    changes.begin(*settings, {{"force.s001", 0, 0}, {"sub/b.s003", 1, 1}});
    changes.zeroOffsets(*settings);
    changes.tare(means, "st", dir_, *settings);

    const TaringCommit written = changes.commit(dir_);
    EXPECT_FALSE(written.ok);
    ASSERT_FALSE(written.messages.empty());
    EXPECT_EQ(written.messages[0].text, "Save error...");
    EXPECT_EQ(readBytes(file("force.s001")), forceBefore);
    EXPECT_EQ(readBytes(file("sub/b.s003")), bBefore);
    EXPECT_FALSE(fs::exists(file("newparametercreate.tmp")));
}

TEST_F(TaringChangesFiles, channelsOutsideTheBlockOrTheRecordAreNotTaredThere) {
    const Bytes blockBefore = bytesOf(*settings);
    TaringChanges changes;
    // Beyond the block's 32 offsets; without a mean; outside both.
    changes.begin(*settings, {{"force.s001", 0, 32}, {"acc.s002,X", 40, 1}, {"gone.s9", 1, -1}});
    changes.tare(means, "st", dir_, *settings);
    // Slot 32 lies past the 32 offsets, slot -1 is negative, and mean index 40 has no mean, so the
    // block is left unchanged.
    EXPECT_EQ(firstDifference(bytesOf(*settings), blockBefore), -1);
    EXPECT_TRUE(changes.commit(dir_).ok);
    // The channel with a mean is tared in its file all the same; the one without is not.
    EXPECT_EQ(readText(file("force.s001"))[1], "S_C -0.250");
    // acc.s002,X has no mean, so its X offset of -10 is not written.
    EXPECT_EQ(readText(file("acc.s002"))[2], "S_C -10 -15");
}

} // namespace
