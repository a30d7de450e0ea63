/*
 * Tests that MojOptions saves and loads its settings as one 13096-byte record whose fields sit at
 * fixed byte offsets. Expected files are built by hand with the put helpers, and firstDifference
 * returns -1 when two byte buffers agree. Loading must cope with a missing file, a shorter record
 * and a longer file. The text setters cut their input to the size of the field.
 */
#include "main/project/MojOptions.h"

#include "support/ScratchDir.h"

#include <memory>

using namespace zr90;
using namespace zr90::test;

namespace {

class OptionsFile : public ScratchDir {
protected:
    std::unique_ptr<MojOptions> options = std::make_unique<MojOptions>();
};

TEST_F(OptionsFile, savedFileIsTheRecordWithEveryFieldAtItsOffset) {
    options->setDataDir("C:/data");
    options->formHeight = 768;
    options->parametersPanelWidth = 400;
    options->chart3D = 1;
    options->chartChannel[3] = 17;
    options->serviceRecord[0] = 'R';
    options->refreshInterval = 200;
    options->panelOpen[4] = 1;
    options->peakReducerA[1] = 2.5f;
    options->channelDecimals[32] = 3;
    options->setStaticSampleTime("00:05");
    options->limitUpper = 12.75;
    options->limitLower = -0.125;
    options->setProjectFileName("demo.prjs");
    options->startPresenter[2] = 1;
    options->showProgrammingWindow = 1;
    options->setPresenterNote(3, "third copy");
    ASSERT_TRUE(options->save(file("VastelMP.bupas")));

    // Every byte not set below must stay zero, so a field written at a wrong offset shows up as a
    // difference.
    Bytes expected(13096, 0);
    putText(expected, 1, "C:/data");
    putI32(expected, 3520, 768);
    putI32(expected, 3540, 400);
    expected[3547] = 1;
    // Array elements are placed by index: chartChannel[3] sits at 3556 + 3 * 4, peakReducerA[1] at
    // 6908 + 4, and channelDecimals[32] at 11372 + 32 * 4.
    putI32(expected, 3556 + 12, 17);
    expected[3844] = 'R';
    putI32(expected, 4668, 200);
    expected[6776] = 1;
    putF32(expected, 6908 + 4, 2.5f);
    putI32(expected, 11372 + 128, 3);
    putText(expected, 11509, "00:05");
    putF64(expected, 11544, 12.75);
    putF64(expected, 11552, -0.125);
    putText(expected, 11579, "demo.prjs");
    expected[12281] = 1;
    expected[12288] = 1;
    // Presenter notes are 100-byte slots starting at 12289, numbered from 1, so note 3 sits at
    // 12289 + 200 and note 2 at 12289 + 100.
    putText(expected, 12289 + 200, "third copy");

    EXPECT_EQ(firstDifference(readBytes(file("VastelMP.bupas")), expected), -1);
}

TEST_F(OptionsFile, handWrittenFileIsReadByOffset) {
    Bytes b(13096, 0);
    putText(b, 11579, "plant.prjs");
    putText(b, 701, "sensors");
    putI32(b, 4660, 500);
    putI32(b, 6780 + 4 * 31, 9);
    putF64(b, 11544, 3.5);
    b[11576] = 1;
    putText(b, 12289 + 100, "second");
    writeBytes(file("o.bupas"), b);

    // A file exactly one record long reports the full record size as bytes read.
    OptionsLoadResult r = options->load(file("o.bupas"));
    EXPECT_TRUE(r.found);
    EXPECT_EQ(r.bytesRead, 13096u);
    EXPECT_EQ(options->getProjectFileName(), "plant.prjs");
    EXPECT_EQ(options->getSensorsDir(), "sensors");
    EXPECT_EQ(options->dynamicFrequency, 500);
    EXPECT_EQ(options->filterWindow[31], 9);
    EXPECT_EQ(options->limitUpper, 3.5);
    EXPECT_EQ(options->limitActive, 1);
    EXPECT_EQ(options->getPresenterNote(2), "second");
}

TEST_F(OptionsFile, missingFileGivesAnAllZeroRecordAndNotFound) {
    options->formWidth = 1024;
    options->setProjectFileName("old.prjs");
    // The width and project name set above must be cleared as well: a missing file leaves the
    // whole record zero.
    OptionsLoadResult r = options->load(file("none.bupas"));
    EXPECT_FALSE(r.found);
    EXPECT_EQ(bytesOf(*options), Bytes(13096, 0));
}

TEST_F(OptionsFile, fileLongerThanOneRecordRereadsTheFrontFromItsSecondBlock) {
    Bytes first(13096, 0);
    putText(first, 1, "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJ"); // reaches byte 46
    putI32(first, 3520, 600);
    putText(first, 11579, "first.prjs");
    Bytes second(40, 0);
    putText(second, 1, "second");
    Bytes b = first;
    b.insert(b.end(), second.begin(), second.end());
    writeBytes(file("o.bupas"), b);

    OptionsLoadResult r = options->load(file("o.bupas"));
    EXPECT_TRUE(r.found);
    EXPECT_EQ(r.bytesRead, 13096u + 40u);
    // The 40-byte trailing block overwrites only bytes 0 to 39. The data dir text reads "second"
    // because the block has a zero right after it, while formHeight and the project name keep
    // their first-block values.
    Bytes expected = first; // bytes 0..39 from the second block, the rest from the first
    std::copy(second.begin(), second.end(), expected.begin());
    EXPECT_EQ(firstDifference(bytesOf(*options), expected), -1);
    EXPECT_EQ(options->getDataDir(), "second");
    EXPECT_EQ(options->formHeight, 600);
    EXPECT_EQ(options->getProjectFileName(), "first.prjs");
}

TEST_F(OptionsFile, shorterFileFillsOnlyTheLeadingFields) {
    Bytes b(3600, 0); // an older, shorter record
    putText(b, 1, "old-data");
    putI32(b, 3524, 1280);
    writeBytes(file("o.bupas"), b);

    // Fields beyond the 3600 bytes read keep the values held before the load.
    options->setProjectFileName("kept.prjs");
    options->refreshInterval = 250;
    OptionsLoadResult r = options->load(file("o.bupas"));
    EXPECT_TRUE(r.found);
    EXPECT_EQ(r.bytesRead, 3600u);
    EXPECT_EQ(options->getDataDir(), "old-data");
    EXPECT_EQ(options->formWidth, 1280);
    EXPECT_EQ(options->getProjectFileName(), "kept.prjs");
    EXPECT_EQ(options->refreshInterval, 250);
}

TEST_F(OptionsFile, roundTripAndFailedSave) {
    options->setSystemsDir("systems");
    options->staticCounter = 12;
    // A byte in the reserved area must survive the round trip, so reserved space is saved and
    // loaded like any other field.
    options->reserved12589[506] = 0x42; // reserved bytes are kept as held
    ASSERT_TRUE(options->save(file("o.bupas")));
    auto back = std::make_unique<MojOptions>();
    ASSERT_TRUE(back->load(file("o.bupas")).found);
    EXPECT_EQ(bytesOf(*back), bytesOf(*options));

    // A path into a directory that does not exist makes the save fail with this text and caption.
    SaveResult failed = options->save(file("no-dir/o.bupas"));
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.text, "Save error ");
    EXPECT_EQ(failed.caption, "Vizor vastel");
}

TEST_F(OptionsFile, textsAreCutToTheirFieldsAndPresenterCopiesAreOneToThree) {
    // The project name field spans 700 bytes, from 11579 up to startPresenter at 12279. It
    // therefore holds 699 characters, and the setter returns false when it has to cut.
    EXPECT_FALSE(options->setProjectFileName(std::string(800, 'p')));
    EXPECT_EQ(options->getProjectFileName().size(), 699u);
    EXPECT_EQ(options->startPresenter[0], 0); // the byte after the field stays
    EXPECT_FALSE(options->setStaticSampleTime(std::string(25, 't')));
    EXPECT_EQ(options->getStaticSampleTime().size(), 19u);
    EXPECT_FALSE(options->setPresenterNote(1, std::string(100, 'n')));
    EXPECT_EQ(options->getPresenterNote(1).size(), 99u);
    // Note numbers outside 1 to 3 are rejected by the setter, and reading one gives an empty
    // string.
    EXPECT_FALSE(options->setPresenterNote(0, "x"));
    EXPECT_FALSE(options->setPresenterNote(4, "x"));
    EXPECT_EQ(options->getPresenterNote(4), "");
}

} // namespace
