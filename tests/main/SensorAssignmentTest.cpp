/*
 * Tests assignSensor and selectInput against a project tree. SetUp writes three sensor files and a
 * tree whose lines, counted from 0, are a separator, a system, inputs 01 Force, 02 Accelerometer
 * with child 03, and 04 Siłomierz. assignSensor reads a sensor sheet, warns when the sensor does
 * not fit the input the tree expects, and returns the cells for the row. selectInput takes a
 * 1-based row and a tree line index, writes that line's input number into the row, and checks the
 * row's sensor type.
 */
#include "main/project/SensorAssignment.h"
#include "main/project/ChannelRows.h"

#include "ProjectTestFiles.h"
#include "support/ScratchDir.h"

using namespace zr90;
using namespace zr90::test;

namespace {

// The only warning either function gives in these tests, with its caption.
const ProjectMessage kMismatch{"Nie można podłączyć wejścia z wybranym czujnikiem.",
                               "VastelMP"};

class Assignment : public ScratchDir {
protected:
    void SetUp() override {
        ScratchDir::SetUp();
        writeText(file("force.s001"),
                  {"Type Force", "Name Siłomierz", "Note Siła 50 N", "Care", "Keep dry."});
        writeText(file("acc.s002"), {"Chanel X Y", "Type Accelerometer", "Name Acc_2g",
                                     "Note: two axes", "Memo line"});
        writeText(file("ref.s003"), {"Type Reference", "Note ref"});
        // A leading tab makes a line the child of the line above, so "03" belongs to "02
        // Accelerometer".
        tree =
            ProjectTree::fromLines({std::string(kSystemSeparator), "Zeta1 USB 133:6", "\t01 Force",
                                    "\t02 Accelerometer", "\t\t03", "\t04 Siłomierz"});
    }
    ProjectTree tree;
};

TEST_F(Assignment, theSensorIsCheckedAgainstTheInputTheProjectExpects) {
    struct Case {
        const char* sensor;
        const char* input;
        bool warned;
    } cases[] = {
        {"force.s001", "01", false},  // "Type" fits
        {"force.s001", "04", false},  // "Name" fits
        {"force.s001", "02", true},   // the project expects an accelerometer there
        {"force.s001", "07", true},   // no such input in the project
        {"force.s001", "1", true},    // the cell is compared as text: "1" is not "01"
        {"force.s001", "abc", false}, // not a number: no check
        {"force.s001", "00", false},  // input 0: no check
        {"force.s001", "", false},    // no input: no check
        {"ref.s003", "02", false},    // a reference is never checked
    };
    // Every case yields either exactly kMismatch or no message, and the sensor cell is filled in
    // both cases.
    for (const Case& c : cases) {
        SensorAssignment a = assignSensor(c.sensor, dir_, true, c.input, tree);
        EXPECT_EQ(a.messages,
                  c.warned ? std::vector<ProjectMessage>{kMismatch} : std::vector<ProjectMessage>{})
            << c.sensor << " on " << c.input;
        EXPECT_EQ(a.sensorCell, c.sensor) << "the assignment goes on either way";
    }
}

// The note is the Note line from its fifth character. memo3 is the line after the note, and the
// sheet's care lines are those after "Care".
TEST_F(Assignment, aOneOutputSensorFillsTheRowsSensorAndNote) {
    SensorAssignment a = assignSensor("force.s001", dir_, true, "01", tree);
    EXPECT_EQ(a.sensorCell, "force.s001");
    EXPECT_EQ(a.noteCell, " Siła 50 N");
    EXPECT_EQ(a.memo3, "Care");
    EXPECT_EQ(a.sheet.care, std::vector<std::string>{"Keep dry."});
    EXPECT_FALSE(a.outputQuestion);
}

// A sensor with a "Chanel X Y" line has two outputs. No sensor cell is set until the question is
// answered, and the answer picks the ",X" or ",Y" suffix.
TEST_F(Assignment, aTwoOutputSensorAsksWhichOutputTheChannelGets) {
    SensorAssignment a = assignSensor("acc.s002", dir_, true, "02", tree);
    EXPECT_TRUE(a.messages.empty());
    EXPECT_FALSE(a.sensorCell);
    ASSERT_TRUE(a.outputQuestion);
    EXPECT_EQ(*a.outputQuestion,
              (ProjectQuestion{"Chanel X-Yes, Chanel Y-No", "Confirm", ProjectButtons::YesNo}));
    EXPECT_EQ(a.cellFor(ProjectAnswer::Yes), "acc.s002,X");
    EXPECT_EQ(a.cellFor(ProjectAnswer::No), "acc.s002,Y");
    EXPECT_EQ(a.noteCell, ": two axes");
    EXPECT_EQ(a.memo3, "Memo line");
}

// With editing off, the sheet is read but no cell, note or question is produced.
TEST_F(Assignment, withoutEditingTheSensorIsOnlyShown) {
    SensorAssignment a = assignSensor("acc.s002", dir_, false, "01", tree);
    EXPECT_TRUE(a.messages.empty());
    EXPECT_TRUE(a.sheet.found);
    EXPECT_FALSE(a.sensorCell);
    EXPECT_FALSE(a.outputQuestion);
    EXPECT_FALSE(a.noteCell);
}

TEST_F(Assignment, selectingAnInputLineWiresTheRowAndTheNextOneForASecondOutput) {
    std::vector<ChannelRow> rows = {{"", "acc.s002,X", ""}, {"", "", ""}, {"9", "x.s01", ""}};
    EXPECT_TRUE(selectInput(rows, 1, tree, 3, dir_).empty()); // "02 Accelerometer"
    EXPECT_EQ(rows[0].input, "02");
    EXPECT_EQ(rows[1].input, "03"); // the child line
    EXPECT_EQ(rows[1].sensor, "acc.s002,X");

    // A following row with another sensor is left alone.
    rows = {{"", "acc.s002,X", ""}, {"7", "force.s001", ""}};
    selectInput(rows, 1, tree, 3, dir_);
    EXPECT_EQ(rows[1], (ChannelRow{"7", "force.s001", ""}));

    // The last row has no following row to wire.
    rows = {{"", "acc.s002,Y", ""}};
    selectInput(rows, 1, tree, 3, dir_);
    EXPECT_EQ(rows[0].input, "02");
}

TEST_F(Assignment, selectingAnInputChecksTheRowsSensorTypeOnly) {
    std::vector<ChannelRow> rows = {{"", "force.s001", ""}};
    EXPECT_EQ(selectInput(rows, 1, tree, 3, dir_), std::vector<ProjectMessage>{kMismatch});
    EXPECT_EQ(rows[0].input, "02");
    // "04 Siłomierz" expects the sensor's name, but only its type is compared here.
    EXPECT_EQ(selectInput(rows, 1, tree, 5, dir_), std::vector<ProjectMessage>{kMismatch});
    EXPECT_TRUE(selectInput(rows, 1, tree, 2, dir_).empty());
    // A row without a sensor is not checked.
    rows = {{"", "", ""}};
    EXPECT_TRUE(selectInput(rows, 1, tree, 3, dir_).empty());
}

// Position 0 gives " k" and other positions give "k" followed by the number. inputNumberOf ignores
// surrounding blanks and gives 0 for empty or non-numeric text.
TEST(ChannelRows, labelsFollowThePosition) {
    EXPECT_EQ(channelLabel(0), " k");
    EXPECT_EQ(channelLabel(1), "k1");
    EXPECT_EQ(channelLabel(12), "k12");
    EXPECT_EQ(inputNumberOf("03"), 3);
    EXPECT_EQ(inputNumberOf(" 7 "), 7);
    EXPECT_EQ(inputNumberOf("3a"), 0);
    EXPECT_EQ(inputNumberOf(""), 0);
}

} // namespace
