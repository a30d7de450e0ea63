// The "Channel settings." page edits the channel of its selector.
#include "PresenterWindowFixture.h"

#include "core/NumberFormat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

using namespace zr90;
using namespace zr90::test;

namespace {

using ChannelPage = PresenterWindowFixture;

// Channel numbers are 1-based and the arrays are 0-based, so channel 4's settings sit at index 3.
// setChannelNote takes the channel number.
TEST_F(ChannelPage, selectingAChannelShowsItsSettingsAndRecordsItsNumber) {
    auto o = std::make_unique<MojPresenterOptions>();
    o->channelActive[3] = 1;
    o->inputNumber[3] = 6;
    o->bufferLength[3] = 250;
    o->decimalPlaces[3] = 2;
    o->functionIndex[3] = 3;
    o->setChannelNote(4, "wał");
    writeConfiguration(*o);
    openReadOnly();

    selectChannel(4);
    EXPECT_EQ(form->options().currentChannel, 4);
    // Selecting a channel records its number only in its own slot: slot 2 stays 0.
    EXPECT_EQ(form->options().channelNumber[3], 4);
    EXPECT_EQ(form->options().channelNumber[2], 0);
    EXPECT_TRUE(in<QCheckBox>("CheckBox1")->isChecked());
    EXPECT_EQ(text("Edit3"), "6");
    EXPECT_EQ(text("Edit4"), "250");
    EXPECT_EQ(text("Edit5"), "2");
    // The combo box index is the stored function index itself.
    EXPECT_EQ(in<QComboBox>("ComboBox1")->currentIndex(), 3);
    EXPECT_EQ(text("LabeledEdit2"), QString::fromUtf8("wał"));
    // Showing a channel changes nothing of it.
    EXPECT_EQ(form->options().bufferLength[3], 250);
    EXPECT_EQ(form->options().getChannelNote(4), "wał");
}

// Functions 1, 2 and 10 show the operand controls, and only 10 shows the third operand. The sign
// label reads "+k" for 1 and 10 and "-k" for 2. Functions 0 and 4 hide them all.
TEST_F(ChannelPage, theFunctionDecidesWhichControlsShow) {
    struct Case {
        int function;
        bool operands;
        bool third;
        const char* sign;
    };
    const Case cases[] = {{1, true, false, "+k"},
                          {2, true, false, "-k"},
                          {10, true, true, "+k"},
                          {0, false, false, nullptr},
                          {4, false, false, nullptr}};
    openReadOnly();
    selectChannel(3);
    auto* functions = in<QComboBox>("ComboBox1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        functions->setCurrentIndex(c.function);
        EXPECT_EQ(form->options().functionIndex[2], c.function);
        for (const char* name :
             {"LabeledEdit3Box", "UpDown13", "Edit35", "UpDown21", "Label12", "Label34"})
            EXPECT_EQ(in<QWidget>(name)->isHidden(), !c.operands) << name;
        for (const char* name : {"Label36", "Edit36", "UpDown22"})
            EXPECT_EQ(in<QWidget>(name)->isHidden(), !c.third) << name;
        if (c.sign) {
            EXPECT_EQ(in<QLabel>("Label34")->text(), c.sign);
        }
        // Whenever the operand controls show, the input and buffer controls are disabled, and the
        // other way round.
        for (const char* name : {"Edit3", "UpDown2", "Edit4", "UpDown3"})
            EXPECT_EQ(in<QWidget>(name)->isEnabled(), !c.operands) << name;
    }

    // A fresh channel's record holds input 0, and its spin shows just that.
    EXPECT_EQ(form->options().inputNumber[2], 0);
    EXPECT_EQ(in<QLineEdit>("Edit3")->text(), "0");
    // Three steps up from the stored 0 give input 3.
    step("UpDown2", +1);
    step("UpDown2", +1);
    step("UpDown2", +1);
    EXPECT_EQ(form->options().inputNumber[2], 3);
    functions->setCurrentIndex(11);
    EXPECT_EQ(in<QLabel>("Label5")->text(), "ZX770 k3");
}

TEST_F(ChannelPage, theControlsStoreIntoTheSelectedChannel) {
    openReadOnly();
    selectChannel(3);
    MojPresenterOptions& o = form->options();

    click("CheckBox1");
    click("CheckBox3");
    EXPECT_EQ(o.channelActive[2], 1);
    EXPECT_EQ(o.channelOnChart[2], 1);
    // One step up from the fresh record leaves bufferLength at 10.
    step("UpDown3", +1);
    EXPECT_EQ(o.bufferLength[2], 10);
    type("Edit4", "250");
    EXPECT_EQ(o.bufferLength[2], 250);
    step("UpDown4", +1);
    EXPECT_EQ(o.decimalPlaces[2], 1);
    in<QComboBox>("ComboBox1")->setCurrentIndex(10);
    // The operand spins start at the record's 0.
    for (const char* name : {"LabeledEdit3", "Edit35", "Edit36"})
        EXPECT_EQ(in<QLineEdit>(name)->text(), "0") << name;
    // Two steps on UpDown13, three on UpDown21 and two on UpDown22 give operands 2, 3 and 2.
    step("UpDown13", +1);
    step("UpDown13", +1);
    step("UpDown21", +1);
    step("UpDown21", +1);
    step("UpDown21", +1);
    step("UpDown22", +1);
    step("UpDown22", +1);
    EXPECT_EQ(o.operand1[2], 2);
    EXPECT_EQ(o.operand2[2], 3);
    EXPECT_EQ(o.operand3[2], 2);

    type("LabeledEdit1", "P [kW]");
    EXPECT_EQ(o.getChannelLabel(3), "P [kW]");
    EXPECT_EQ(chart().seriesTitle(2), "P [kW]");
    // An empty label makes the chart fall back to the channel's default title, "k3".
    type("LabeledEdit1", "");
    EXPECT_EQ(chart().seriesTitle(2), "k3");
    // The field holds 19 characters of code page 1250, Polish letters included.
    type("LabeledEdit1", QString::fromUtf8("Siła na śrubie [kN]"));
    EXPECT_EQ(o.getChannelLabel(3), "Siła na śrubie [kN]");
    // The raw field holds code page 1250 bytes, one byte for each Polish letter, and not UTF-8.
    EXPECT_STREQ(o.channelLabel[2], "Si\xB3" "a na \x9Crubie [kN]");
    type("LabeledEdit2", "uwaga");
    EXPECT_EQ(o.getChannelNote(3), "uwaga");

    type("LabeledEdit6", "5");
    EXPECT_EQ(o.calibration[2], 5);
    // Text that is not a whole number brings up the message and keeps the last good value, 5.
    prompts.expectMessage(invalidIntegerText("5x"));
    type("LabeledEdit6", "5x");
    EXPECT_EQ(o.calibration[2], 5);

    // Nothing of another channel changed.
    EXPECT_EQ(o.channelActive[1], 0);
    EXPECT_EQ(o.getChannelLabel(2), "");
}

// A confirmed colour goes both into the record at index 4 and into chart series 4. A cancelled
// dialog leaves colour 0 in both.
TEST_F(ChannelPage, aConfirmedColourGoesToTheSeriesAndACancelledOneChangesNothing) {
    openReadOnly();
    selectChannel(5);
    prompts.expectColor(0x00FF00);
    click("Button1");
    EXPECT_EQ(form->options().seriesColor[4], 0x00FF00);
    EXPECT_EQ(chart().seriesColour(4), 0x00FF00u);

    selectChannel(6);
    prompts.expectColor(std::nullopt);
    click("Button1");
    EXPECT_EQ(form->options().seriesColor[5], 0);
    EXPECT_EQ(chart().seriesColour(5), 0u);
}

// The measurement has 16 channels. Defaults switch on and chart channels 1 to 16, give every one
// of the 64 channels its own number as input, function 0 and one decimal, and keep the label typed
// before.
TEST_F(ChannelPage, defaultSettingsSwitchOnTheChannelsOfTheMeasurement) {
    startMeasurement(16, 10, 0);
    open();
    selectChannel(20);
    type("LabeledEdit1", "T [C]");
    click("Button3");

    const MojPresenterOptions& o = form->options();
    for (int ch = 1; ch <= 64; ++ch) {
        SCOPED_TRACE(ch);
        const std::size_t s = static_cast<std::size_t>(ch - 1);
        EXPECT_EQ(o.channelActive[s], ch <= 16 ? 1 : 0);
        EXPECT_EQ(o.channelOnChart[s], ch <= 16 ? 1 : 0);
        EXPECT_EQ(o.inputNumber[s], ch);
        EXPECT_EQ(o.functionIndex[s], 0);
        EXPECT_EQ(o.decimalPlaces[s], 1);
    }
    EXPECT_EQ(o.getChannelLabel(20), "T [C]");
    // The page shows channel 20 with its defaults.
    EXPECT_EQ(text("Edit3"), "20");
    EXPECT_EQ(text("Edit4"), "0");
    EXPECT_EQ(text("Edit5"), "1");
    EXPECT_FALSE(in<QCheckBox>("CheckBox1")->isChecked());
}

// Without a measurement no channel is switched on, but the inputs are still numbered, so slot 63
// gets input 64.
TEST_F(ChannelPage, defaultSettingsWithoutAMeasurementSwitchNothingOn) {
    openReadOnly();
    click("Button3");
    for (int s = 0; s < 64; ++s)
        ASSERT_EQ(form->options().channelActive[s], 0) << s + 1;
    EXPECT_EQ(form->options().inputNumber[63], 64);
}

} // namespace
