/*
 * Checks the presenter options record as a fixed 59400-byte image. Saving writes the image with
 * each field at a fixed byte offset, and loading copies the file's bytes over the front of the
 * record, up to its end. Texts are kept as code page 1250 C strings behind UTF-8 accessors.
 * Channels 1 to 64 map to slots 0 to 63, and any other number is refused.
 */
#include "presenter/MojPresenterOptions.h"

#include "support/ScratchDir.h"

#include <memory>

using namespace zr90;
using namespace zr90::test;

namespace {

class PresenterOptionsFile : public ScratchDir {
protected:
    // A new record is all zero bytes, which the offset tests rely on for every field they do not
    // set.
    std::unique_ptr<MojPresenterOptions> options = std::make_unique<MojPresenterOptions>();
};

// Each field set here is found at its offset and every other byte stays zero; per-channel integers
// step 4 bytes per slot, labels 20 bytes and notes 80 bytes.
TEST_F(PresenterOptionsFile, savedFileIsTheRecordWithEveryFieldAtItsOffset) {
    options->setSaveDir("saved");
    options->setConfigDir("configs");
    options->formWidth = 1072;
    options->chartPanelOpen = 1;
    options->propertiesPanelWidth = 295;
    options->chartPanelHeight = 300;
    *MojPresenterOptions::channelEntry(options->inputNumber, 64) = 12;
    *MojPresenterOptions::channelEntry(options->channelOnChart, 2) = 1;
    options->setChannelLabel(2, "U [V]");
    options->setChannelNote(64, "last channel");
    *MojPresenterOptions::channelEntry(options->calibration, 64) = 1;
    options->setSaveEveryText("5");
    options->saveToFile = 1;
    options->currentChannel = 7;
    options->displayChannel[11] = 33;
    options->setLowerLimitText("-50");
    *MojPresenterOptions::channelEntry(options->operand3, 1) = 4;
    options->setRightAxisTitle("A");
    options->reportMode = 1;
    *MojPresenterOptions::channelEntry(options->seriesColor, 3) = 0x0000FF;
    options->realTimeStamps = 1;
    options->displayChannel2[5] = 18;
    options->chartType = 1;
    ASSERT_TRUE(options->save(file("TarsilVizor.bupas")));

    Bytes expected(59400, 0);
    putText(expected, 1, "saved");
    putText(expected, 2801, "configs");
    putI32(expected, 3524, 1072);
    expected[5675] = 1;
    putI32(expected, 8904, 295);
    putI32(expected, 8916, 300);
    // Channel 64 is slot 63, so its input number lies at 9176 + 63 * 4.
    putI32(expected, 9176 + 63 * 4, 12);
    expected[10008 + 1] = 1;
    putText(expected, 10072 + 20, "U [V]");
    putText(expected, 11352 + 63 * 80, "last channel");
    putI32(expected, 16728 + 63 * 4, 1);
    putText(expected, 17019, "5");
    expected[17023] = 1;
    putI32(expected, 17280, 7);
    // displayChannel is indexed directly, so index 11 lies 44 bytes in.
    putI32(expected, 17284 + 44, 33);
    putText(expected, 18042, "-50");
    putI32(expected, 18308, 4);
    putText(expected, 18644, "A");
    expected[18724] = 1;
    putI32(expected, 18728 + 8, 0x0000FF);
    expected[18985] = 1;
    putI32(expected, 18988 + 20, 18);
    expected[19012] = 1;

    // -1 means no differing byte.
    EXPECT_EQ(firstDifference(readBytes(file("TarsilVizor.bupas")), expected), -1);
}

TEST_F(PresenterOptionsFile, earlierShorterFileFillsTheFrontAndKeepsTheRest) {
    Bytes older(57960, 0x01);
    putText(older, 17004, "00:00:02.500");
    // The terminator ends the period text after its 12 characters; without it the following 0x01
    // bytes would read as part of the text.
    older[17004 + 12] = 0;
    writeBytes(file("old.bupas"), older);

    // The 0x5A fill marks the bytes the shorter file must not reach.
    std::memset(options->reserved19013, 0x5A, sizeof options->reserved19013);
    RawLoadResult r = options->load(file("old.bupas"));
    EXPECT_TRUE(r.opened);
    EXPECT_EQ(r.bytesRead, 57960u);
    EXPECT_EQ(options->getPeriodText(), "00:00:02.500");
    Bytes image = bytesOf(*options);
    // Bytes up to 57959 come from the file and those from 57960 keep their earlier contents.
    EXPECT_EQ(image[57959], 0x01);
    EXPECT_EQ(image[57960], 0x5A);
    EXPECT_EQ(image[59399], 0x5A);
}

// Bytes past 59400 are ignored and bytesRead stops at the record size.
TEST_F(PresenterOptionsFile, longerFileIsReadOnlyToTheRecordsEnd) {
    Bytes b(60000, 0);
    putI32(b, 3520, 900);
    for (std::size_t i = 59400; i < b.size(); ++i)
        b[i] = 0x77;
    writeBytes(file("long.bupas"), b);
    RawLoadResult r = options->load(file("long.bupas"));
    EXPECT_EQ(r.bytesRead, 59400u);
    EXPECT_EQ(options->formHeight, 900);
    Bytes front(b.begin(), b.begin() + 59400);
    EXPECT_EQ(bytesOf(*options), front);
}

TEST_F(PresenterOptionsFile, roundTripMissingFileAndFailedSave) {
    options->setBrowseDir("logs");
    *MojPresenterOptions::channelEntry(options->functionIndex, 10) = 11;
    // 19013 + 40386 = 59399, the record's last byte, so the round trip covers the full image.
    options->reserved19013[40386] = 0x33;
    ASSERT_TRUE(options->save(file("p.bupas")));
    auto back = std::make_unique<MojPresenterOptions>();
    ASSERT_TRUE(back->load(file("p.bupas")).opened);
    EXPECT_EQ(bytesOf(*back), bytesOf(*options));

    Bytes before = bytesOf(*back);
    // A file that cannot be opened leaves the record untouched.
    EXPECT_FALSE(back->load(file("none.bupas")).opened);
    EXPECT_EQ(bytesOf(*back), before);

    // A failed save converts to false and carries a message text and caption.
    SaveResult failed = options->save(file("no-dir/p.bupas"));
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.text, "Save error ");
    EXPECT_EQ(failed.caption, "DIM");
}

// The defaults write only their own fields; formTop, set before, keeps its value.
TEST_F(PresenterOptionsFile, firstStartDefaultsSetExactlyTheirFields) {
    options->formTop = 40;
    options->applyFirstStartDefaults();
    Bytes expected(59400, 0);
    putI32(expected, 3532, 40);
    putI32(expected, 8904, 295);
    putI32(expected, 8912, 201);
    putI32(expected, 8916, 300);
    putText(expected, 17004, "00:00:01.000");
    putText(expected, 17019, "1");
    putText(expected, 18032, "100");
    putText(expected, 18042, "-100");
    EXPECT_EQ(firstDifference(bytesOf(*options), expected), -1);
}

// Files of the earlier release hold these texts in code page 1250, and so do ours.
TEST_F(PresenterOptionsFile, textsForPeopleAreCodePage1250InTheRecord) {
    // The 8 copied bytes hold no terminator; the zeroed record supplies it.
    std::memcpy(options->channelLabel[0], "Si\xB3" "a [N]", 8);
    std::memcpy(options->leftAxisTitle, "Ci\x9Cnienie", 10);
    EXPECT_EQ(options->getChannelLabel(1), "Siła [N]");
    EXPECT_EQ(options->getLeftAxisTitle(), "Ciśnienie");

    // Setting a text converts it from UTF-8 to one code page 1250 byte per character.
    EXPECT_TRUE(options->setChannelNote(2, "żółć"));
    EXPECT_STREQ(options->channelNote[1], "\xBF\xF3\xB3\xE6");
    EXPECT_TRUE(options->setRightAxisTitle("Moc [kW]"));
    EXPECT_STREQ(options->rightAxisTitle, "Moc [kW]");
    // Each letter takes one byte in the record, so 19 characters fill a 20-byte label with its
    // terminator.
    const std::string polish19 = "Siła na śrubie [kN]";
    EXPECT_TRUE(options->setChannelLabel(3, polish19)) << "19 characters fit whole";
    EXPECT_EQ(options->getChannelLabel(3), polish19);
}

// For any channel outside 1 to 64 the slot is empty, the entry pointer is null, setters return
// false and getters return an empty text, and no byte changes.
TEST_F(PresenterOptionsFile, channelsOutsideOneToSixtyFourAreRefused) {
    EXPECT_EQ(MojPresenterOptions::channelSlot(1), 0u);
    EXPECT_EQ(MojPresenterOptions::channelSlot(64), 63u);
    for (int ch : {0, -1, 65}) {
        SCOPED_TRACE(ch);
        EXPECT_FALSE(MojPresenterOptions::channelSlot(ch).has_value());
        EXPECT_EQ(MojPresenterOptions::channelEntry(options->decimalPlaces, ch), nullptr);
        EXPECT_FALSE(options->setChannelLabel(ch, "x"));
        EXPECT_EQ(options->getChannelNote(ch), "");
    }
    EXPECT_EQ(bytesOf(*options), Bytes(59400, 0));
    // A label that is too long is refused, yet its first 19 characters are stored.
    EXPECT_FALSE(options->setChannelLabel(5, std::string(30, 'l'))); // 19 characters stay
    EXPECT_EQ(options->getChannelLabel(5).size(), 19u);
    // channelLabel[5] is channel 6's slot, so the long text did not spill past its field.
    EXPECT_EQ(options->channelLabel[5][0], 0); // channel 6 untouched
}

} // namespace
