// "Save config." and "Open config." in the window: a configuration saved by one copy shows in
// another, which then keeps it in its own file; failures are reported and change nothing; a
// shorter file is read as far as it goes.
#include "PresenterWindowFixture.h"

#include <QCheckBox>
#include <QRadioButton>

#include <fstream>

using namespace zr90;
using namespace zr90::test;

namespace {

using ConfigFiles = PresenterWindowFixture;

TEST_F(ConfigFiles, savedByOneCopyOpenedByAnother) {
    openReadOnly("TarsilVizor");
    selectChannel(3);
    click("CheckBox1");
    type("LabeledEdit1", "Napięcie");
    type("Edit10", "-7");
    std::filesystem::create_directory(file("zestawy"));
    prompts.expectSaveFile((file("zestawy") / "konfig").string());
    click("Button5");
    ASSERT_TRUE(std::filesystem::exists(file("zestawy") / "konfig.bupas"));
    EXPECT_EQ(std::filesystem::file_size(file("zestawy") / "konfig.bupas"),
              sizeof(MojPresenterOptions));
    EXPECT_EQ(form->options().getConfigDir(), file("zestawy").string());

    // The extension is appended whatever the name ends in.
    prompts.expectSaveFile((file("zestawy") / "konfig.bupas").string());
    click("Button5");
    EXPECT_TRUE(std::filesystem::exists(file("zestawy") / "konfig.bupas.bupas"));

    openReadOnly("TarsilVizor2");
    EXPECT_FALSE(form->options().channelActive[2]);
    prompts.expectOpenFile((file("zestawy") / "konfig.bupas").string());
    click("Button4");
    EXPECT_EQ(form->options().currentChannel, 3);
    EXPECT_TRUE(in<QCheckBox>("CheckBox1")->isChecked());
    EXPECT_EQ(text("LabeledEdit1"), QString::fromUtf8("Napięcie"));
    EXPECT_EQ(chart().seriesTitle(2), QString::fromUtf8("Napięcie"));
    EXPECT_EQ(text("Edit10"), "-7");

    click("Exit1");
    auto kept = savedConfiguration("TarsilVizor2.bupas");
    EXPECT_TRUE(kept->channelActive[2]);
    EXPECT_EQ(kept->getChannelLabel(3), "Napięcie");
}

TEST_F(ConfigFiles, failuresChangeNothing) {
    openReadOnly();
    type("LabeledEdit1", "przed");
    prompts.expectSaveFile((file("brak") / "konfig").string());
    prompts.expectMessage("Save error ", "DIM");
    click("Button5");
    EXPECT_FALSE(std::filesystem::exists(file("brak")));

    prompts.expectOpenFile(file("nie_ma.bupas").string());
    prompts.expectMessage("Open error ", "DIM");
    click("Button4");
    EXPECT_EQ(text("LabeledEdit1"), "przed");

    // Cancelled dialogs do nothing at all.
    prompts.expectSaveFile(std::nullopt);
    click("Button5");
    prompts.expectOpenFile(std::nullopt);
    click("Button4");
    EXPECT_EQ(text("LabeledEdit1"), "przed");
}

TEST_F(ConfigFiles, aShorterFileFillsOnlyTheFrontOfTheRecord) {
    // Written up to just before the automatic-limit, chart type and later fields.
    auto older = std::make_unique<MojPresenterOptions>();
    older->setChannelLabel(5, "stary");
    older->channelActive[4] = 1;
    older->currentChannel = 5;
    const Bytes image = bytesOf(*older);
    writeBytes(file("stary.bupas"), Bytes(image.begin(), image.begin() + 18900));

    openReadOnly();
    click("RadioButton4");
    ASSERT_EQ(form->options().chartType, 1);
    prompts.expectOpenFile(file("stary.bupas").string());
    click("Button4");
    EXPECT_EQ(text("LabeledEdit1"), "stary");
    EXPECT_EQ(form->options().chartType, 1) << "beyond the file the record keeps its values";
    EXPECT_TRUE(in<QRadioButton>("RadioButton4")->isChecked());
}

} // namespace
