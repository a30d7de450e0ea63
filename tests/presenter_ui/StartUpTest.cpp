// Creation of the main window: the configuration file or the first-start defaults, the input
// list, the settings block or read-only mode, and the data table on activation.
#include "PresenterWindowFixture.h"

#include "core/TextFile1250.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

using namespace zr90;
using namespace zr90::test;

namespace {

using StartUp = PresenterWindowFixture;

// Opens with no configuration file and no settings block. The window should take the first-start
// defaults and say so in status field 1. The fixture's scripted read-only message is used up
// during construction. The edits Edit10 and Edit11 show the same -100 and 100 as the chart's left
// axis, so the texts and the chart agree from the start.
TEST_F(StartUp, firstStartAloneTakesTheDefaultsAndRunsReadOnly) {
    openReadOnly();

    EXPECT_EQ(form->statusText(1), "Ustawiono domyślne parametry");
    EXPECT_FALSE(form->settingsAttached());
    EXPECT_EQ(in<QWidget>("Panel1")->minimumWidth(), 201);
    EXPECT_EQ(in<QWidget>("Panel4")->minimumWidth(), 295);
    EXPECT_EQ(in<QWidget>("Panel3")->minimumHeight(), 300);
    EXPECT_EQ(text("LabeledEdit9"), "00:00:01.000");
    EXPECT_EQ(text("Edit9"), "1");
    EXPECT_EQ(text("Edit10"), "-100");
    EXPECT_EQ(text("Edit11"), "100");
    EXPECT_EQ(chart().leftAxisRange(), (ChartRange{-100, 100}));

    // The channel settings page on channel 1; no channel is active.
    EXPECT_EQ(text("Edit2"), "1");
    EXPECT_FALSE(in<QCheckBox>("CheckBox1")->isChecked());
    EXPECT_EQ(in<QComboBox>("ComboBox1")->currentIndex(), 0);
    // The options arrays are 0-based, while the failure message prints ch + 1, the channel number
    // as the window counts it.
    for (int ch = 0; ch < 64; ++ch)
        ASSERT_EQ(form->options().channelActive[ch], 0) << ch + 1;
    // None of the 64 series has a channel behind it yet, so each one keeps colour 0 and an empty
    // title.
    for (int s = 0; s < 64; ++s) {
        EXPECT_EQ(chart().seriesColour(s), 0u) << s;
        EXPECT_EQ(chart().seriesTitle(s), "") << s;
    }
    for (const char* selector : {"Edit6", "Edit14", "Edit22", "Edit27", "Edit37", "Edit42"})
        EXPECT_EQ(text(selector), "0") << selector;

    // Read-only: no measurement from here, and no "System properties.." page.
    for (const char* button : {"ToolButton6", "ToolButton2", "ToolButton4"})
        EXPECT_FALSE(in<QToolButton>(button)->isEnabled()) << button;
    // TabSheet2 is looked up by index and must stay in the control but be hidden, with TabSheet1
    // as the current page.
    auto* pages = in<QTabWidget>("PageControl1");
    EXPECT_FALSE(pages->isTabVisible(pages->indexOf(in<QWidget>("TabSheet2"))));
    EXPECT_EQ(pages->currentWidget(), in<QWidget>("TabSheet1"));
}

// The configuration is written into the start directory before the window exists, so construction
// reads it. Status field 1 then stays empty instead of showing the defaults message.
TEST_F(StartUp, storedConfigurationIsShownWithEveryCalibrationFactorBackAtOne) {
    auto o = std::make_unique<MojPresenterOptions>();
    // Within the offscreen screen (800 x 600): a larger window is cut to the screen.
    o->formWidth = 700;
    o->formHeight = 500;
    o->formLeft = 10;
    o->formTop = 20;
    o->filePanelWidth = 5; // an edited file: raised to 22
    o->propertiesPanelWidth = 340;
    o->chartPanelHeight = 260;
    o->currentChannel = 5;
    // Channel 5 sits at index 4 of every per-channel array, while currentChannel and
    // setChannelLabel take the 1-based number: Edit2 shows "5", and seriesColour(4) shows the
    // colour and the label.
    o->functionIndex[4] = 10; // SUM3
    o->operand1[4] = 1;
    o->operand2[4] = 2;
    o->operand3[4] = 3;
    // A factor of 7 is stored, but both LabeledEdit6 and options().calibration[4] must read 1
    // after loading.
    o->calibration[4] = 7;
    o->setChannelLabel(5, "U [V]");
    o->seriesColor[4] = 0x0000FF;
    o->displayChannel[0] = 5;
    // The two display selections come back as Edit6 = "5" and Edit42 = "80".
    o->displayChannel2[5] = 80;
    o->reportMode = 1;
    o->chartType = 1;
    o->realTimeStamps = 1;
    o->saveToFile = 1;
    o->setPeriodText("00:00:02.500");
    o->setSaveEveryText("3");
    writeConfiguration(*o);

    openReadOnly();

    EXPECT_EQ(form->statusText(1), "");
    EXPECT_EQ(form->width(), 700);
    EXPECT_EQ(form->height(), 500);
    EXPECT_EQ(form->pos(), QPoint(10, 20));
    EXPECT_EQ(in<QWidget>("Panel1")->minimumWidth(), 22);
    EXPECT_EQ(in<QWidget>("Panel4")->minimumWidth(), 340);
    EXPECT_EQ(in<QWidget>("Panel3")->minimumHeight(), 260);

    EXPECT_EQ(text("Edit2"), "5");
    // Function 10 on the current channel shows the third operand box and Edit36, labels Label34
    // "+k" and disables Edit3.
    EXPECT_EQ(in<QComboBox>("ComboBox1")->currentIndex(), 10);
    EXPECT_FALSE(in<QWidget>("LabeledEdit3Box")->isHidden());
    EXPECT_FALSE(in<QWidget>("Edit36")->isHidden());
    EXPECT_EQ(in<QLabel>("Label34")->text(), "+k");
    EXPECT_FALSE(in<QWidget>("Edit3")->isEnabled());
    EXPECT_EQ(text("LabeledEdit6"), "1");
    EXPECT_EQ(form->options().calibration[4], 1);

    EXPECT_EQ(chart().seriesColour(4), 0x0000FFu);
    EXPECT_EQ(chart().seriesTitle(4), "U [V]");
    EXPECT_EQ(text("Edit6"), "5");
    EXPECT_EQ(text("Edit42"), "80");
    // chartType 1 checks RadioButton4 and shows Panel10, which the bar view test in the viewer
    // tests also relies on.
    EXPECT_TRUE(in<QRadioButton>("RadioButton2")->isChecked());
    EXPECT_TRUE(in<QRadioButton>("RadioButton4")->isChecked());
    EXPECT_FALSE(in<QWidget>("Panel10")->isHidden());
    EXPECT_TRUE(in<QCheckBox>("CheckBox2")->isChecked());
    EXPECT_TRUE(in<QCheckBox>("CheckBox4")->isChecked());
    EXPECT_EQ(text("LabeledEdit9"), "00:00:02.500");
    EXPECT_EQ(text("Edit9"), "3");
    // Neither text is stored: every start begins with them.
    EXPECT_EQ(text("LabeledEdit8"), "plik");
    EXPECT_EQ(text("LabeledEdit7"), "opis_pliku");
}

// The column files are written in code page 1250. The grid has a fixed 96 rows, and the window
// adds the "K:" number column itself. The header of the third file is shown indented and with a
// colon added.
TEST_F(StartUp, inputListComesFromTheMainProgramsColumnFiles) {
    ASSERT_TRUE(writeLines1250(file("col1SaveValue.txt"), {"W:", "1", "2", ""}));
    ASSERT_TRUE(writeLines1250(file("col3SaveValue.txt"), {"Note", "Ciśnienie", "Siła", "x"}));
    openReadOnly();

    auto* grid = in<QTableWidget>("StringGrid2");
    ASSERT_EQ(grid->rowCount(), 96);
    ASSERT_EQ(grid->columnCount(), 3);
    EXPECT_EQ(grid->item(0, 0)->text(), "K:");
    EXPECT_EQ(grid->item(0, 1)->text(), "W:");
    EXPECT_EQ(grid->item(0, 2)->text(), "  Note:");
    EXPECT_EQ(grid->item(2, 0)->text(), "2");
    EXPECT_EQ(grid->item(3, 0)->text(), ""); // column 1 ends: no more numbers
    EXPECT_EQ(grid->item(2, 2)->text(), QString::fromUtf8("Siła"));

    // Input 1 of the channel page is described by row 1.
    selectChannel(2);
    step("UpDown2", +1);
    EXPECT_EQ(in<QLabel>("Label5")->text(), QString::fromUtf8("Ciśnienie"));
}

// startMeasurement sets deltaT to 0.0005 s expressed in days, so Label6 reads 1 / 0.0005 =
// "2000.00Hz". Label7 shows the table size, 100.
TEST_F(StartUp, besideARunningMeasurementTheButtonsWorkAndTheTableIsAttachedOnActivation) {
    startMeasurement(4, 100, 0);
    open();

    EXPECT_TRUE(form->settingsAttached());
    EXPECT_EQ(in<QLabel>("Label6")->text(), "2000.00Hz");
    EXPECT_EQ(in<QLabel>("Label7")->text(), "100");
    for (const char* button : {"ToolButton6", "ToolButton2", "ToolButton4"})
        EXPECT_TRUE(in<QToolButton>(button)->isEnabled()) << button;
    auto* pages = in<QTabWidget>("PageControl1");
    EXPECT_TRUE(pages->isTabVisible(pages->indexOf(in<QWidget>("TabSheet2"))));

    // Construction attaches only the settings block; the data table waits for the first
    // FormActivate.
    EXPECT_FALSE(form->dataTableAttached());
    form->FormActivate();
    EXPECT_TRUE(form->dataTableAttached());
}

// Only a settings block exists: measureOn is never set and there is no table. open() is used
// instead of openReadOnly(), so no message is scripted. The first activation must leave the table
// unattached, and a later one attaches it once createDataTable(50) has run.
TEST_F(StartUp, withoutADataTableActivationLeavesItForLater) {
    auto created = createSettingsBlock();
    ASSERT_TRUE(created.ok());
    settings = std::move(created.block);
    open();
    form->FormActivate();
    EXPECT_FALSE(form->dataTableAttached());

    auto createdTable = createDataTable(50);
    ASSERT_TRUE(createdTable.ok());
    table = std::move(createdTable.block);
    form->FormActivate();
    EXPECT_TRUE(form->dataTableAttached());
}

} // namespace
