// The sensor list, channel grid and project tree of the main window on the demo workspace.

#include "VastelFixture.h"

#include "core/SharedAccess.h"
#include "core/TextFile1250.h"
#include "main/project/DemoWorkspace.h"
#include "main/project/MojSensors.h"
#include "main/ui/FileList.h"
#include "main/ui/StringGrid.h"
#include "main/ui/TForm6.h"
#include "gui/UpDown.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

using namespace zr90;
using namespace zr90::test;
namespace fs = std::filesystem;

namespace {

// Text of the demo system's header item in the project tree. It carries the same address that
// SetUp passes to createDemoWorkspace.
constexpr const char* kHeader = "Zdemo IP 127.0.0.1:4001";

class ProjectPanel : public VastelFixture {
  protected:
    // The demo workspace is built under startDir before each test. An ASSERT failure here stops
    // the test before its body runs.
    void SetUp() override {
        VastelFixture::SetUp();
        demo = createDemoWorkspace(startDir, "127.0.0.1:4001");
        ASSERT_TRUE(demo.status) << demo.status.error;
    }

    // In these tests cell and setCell take the column first and then the row, while setCurrentCell
    // takes the row first. For example, setCurrentCell(3, 2) selects row 3, whose sensor cell is
    // cell(2, 3).
    StringGrid& grid() { return *in<StringGrid>(main(), "StringGrid2"); }
    QTreeWidget& tree() { return *in<QTreeWidget>(main(), "TreeView2"); }
    void trigger(const char* action) { in<QAction>(main(), action)->trigger(); }

    // Double click on a file of the sensor list.
    void doubleClickSensor(const char* name) {
        // Emitting the signal directly runs the window's handler without an event loop. ASSERT_EQ
        // here only returns from this helper, so a missing file fails the test but does not stop
        // the caller.
        auto* list = in<FileList>(main(), "FileListBox1");
        const auto found = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name;
        list->setCurrentItem(found[0]);
        emit list->itemDoubleClicked(found[0]);
    }

    // EXPECT is used instead of ASSERT so the helper can return a value. Callers get nullptr when
    // the header is missing or duplicated and must check for it.
    QTreeWidgetItem* header() {
        const auto found = tree().findItems(kHeader, Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1);
        return found.isEmpty() ? nullptr : found[0];
    }

    // Selecting the item and then emitting itemClicked runs the same handler as a user click on
    // the header.
    void clickHeader() {
        QTreeWidgetItem* item = header();
        ASSERT_NE(item, nullptr);
        tree().setCurrentItem(item);
        emit tree().itemClicked(item, 0);
    }

    static void writeText(const fs::path& file, const std::string& text) {
        writeBytes(file, Bytes(text.begin(), text.end()));
    }

    // Reads one key of a sensor file in the demo sensors folder and returns its value part. The
    // reference may carry an axis suffix such as ",X".
    std::string sensorValue(const char* key, const char* ref) {
        return MojSensors::GetSensorParam(key, ref, demo.sensorsDir).value;
    }

    DemoWorkspace demo;
};

// Only sensor files are listed. readme.txt and the leftover kSensorTempFile are written but left
// out, and the remaining files appear in name order.
TEST_F(ProjectPanel, theSensorListShowsTheSensorFilesAndAClickShowsOneSensor) {
    writeText(demo.sensorsDir / "readme.txt", "not a sensor");
    writeText(demo.sensorsDir / std::string(kSensorTempFile), "left by a crash");
    open();
    auto* list = in<FileList>(main(), "FileListBox1");
    EXPECT_TRUE(fs::equivalent(list->directory(), demo.sensorsDir));
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown << list->item(i)->text();
    EXPECT_EQ(shown, QStringList({"accel.s002", "ref.s003", "silomierz.s001", "termopara.s004"}));

    // Row 2 is silomierz.s001. Its click fills StringGrid1 with 12 rows, with names in column 0
    // and values in column 1, and puts the care text into Memo4.
    list->setCurrentRow(2);
    emit list->itemClicked(list->item(2));
    EXPECT_EQ(in<QLabel>(*in<QTabWidget>(main(), "TabbedNotebook1"), "Label2")->text(),
              "silomierz.s001");
    auto* properties = in<StringGrid>(main(), "StringGrid1");
    EXPECT_EQ(properties->rowCount(), 12);
    EXPECT_EQ(properties->cell(0, 0), "Type");
    EXPECT_EQ(properties->cell(1, 0), "Force");
    EXPECT_EQ(properties->cell(1, 1), "Siłomierz");
    EXPECT_EQ(properties->cell(0, 3), "S_B");
    EXPECT_EQ(properties->cell(1, 3), "50");
    EXPECT_EQ(in<QPlainTextEdit>(main(), "Memo4")->toPlainText(),
              "Warning: nie obciążać powyżej 60 N.\nCheck the mounting before measuring.");

    // A sensor without a care text never shows the previous one's.
    list->setCurrentRow(1);
    emit list->itemClicked(list->item(1));
    EXPECT_EQ(properties->cell(1, 0), "Reference");
    EXPECT_EQ(in<QPlainTextEdit>(main(), "Memo4")->toPlainText(), "");
}

// Coming back to the window re-reads the sensor folder; the items under the user's click and
// the selection stay, and a file added meanwhile shows up without losing the selection.
TEST_F(ProjectPanel, activatingTheWindowKeepsTheSensorListsItemsAndSelection) {
    // FormActivate re-reads the folder but keeps the same QListWidgetItem objects. A pointer taken
    // before the call therefore still names row 2 and is still the current item.
    open();
    auto* list = in<FileList>(main(), "FileListBox1");
    list->setCurrentRow(2);
    QListWidgetItem* clicked = list->item(2);
    main().FormActivate();
    EXPECT_EQ(list->item(2), clicked) << "the item the click landed on is still there";
    EXPECT_EQ(list->currentItem(), clicked);

    writeText(demo.sensorsDir / "a_new.s005", "Type New\r\n");
    // After a_new.s005 appears, the list has 5 files and the selection is still silomierz.s001 by
    // name.
    main().FormActivate();
    EXPECT_EQ(list->count(), 5);
    EXPECT_EQ(list->fileName(), "silomierz.s001");
}

TEST_F(ProjectPanel, aDoubleClickPutsTheSensorOnTheSelectedRowOnlyWhileEditing) {
    open();
    // The grid gets five rows and row 3 becomes current. With editing off, the double click only
    // shows the sensor in StringGrid1.
    grid().setRows(5);
    grid().setCurrentCell(3, 2);

    doubleClickSensor("silomierz.s001"); // editing off: shown, not assigned
    EXPECT_EQ(grid().cell(2, 3), "");
    EXPECT_EQ(in<StringGrid>(main(), "StringGrid1")->cell(1, 0), "Force");

    // ToolButton47 turns editing on. Input "02" in row 3 makes the handler ask for the axis, and
    // the No answer picks Y. Row 3 then gets "accel.s002,Y" and the description with its leading
    // space, and TabbedNotebook1 returns to page 0.
    click(main(), "ToolButton47");
    ASSERT_TRUE(main().settingsEditable());
    grid().setCell(1, 3, "02"); // the project expects the accelerometer there
    prompts.expectAsk("Chanel X-Yes, Chanel Y-No", "Confirm", Button::No);
    doubleClickSensor("accel.s002");
    EXPECT_EQ(grid().cell(2, 3), "accel.s002,Y");
    EXPECT_EQ(grid().cell(3, 3), " Two-axis accelerometer, 2 g");
    EXPECT_EQ(in<QTabWidget>(main(), "TabbedNotebook1")->currentIndex(), 0);

    // A sensor that does not fit the input is only warned about.
    grid().setCurrentCell(1, 2);
    // Input "04" in row 1 does not fit silomierz.s001. The warning is shown, but the sensor and
    // its description are still written, and row 3 is left untouched.
    grid().setCell(1, 1, "04");
    prompts.expectMessage("Nie można podłączyć wejścia z wybranym czujnikiem.", "VastelMP");
    doubleClickSensor("silomierz.s001");
    EXPECT_EQ(grid().cell(2, 1), "silomierz.s001");
    EXPECT_EQ(grid().cell(3, 1), " Siłomierz 50 N, przewód żółty");
    EXPECT_EQ(grid().cell(2, 3), "accel.s002,Y");
}

// The tree holds a kSystemSeparator item followed by the system header. The header has 6 children,
// and child 3, "02 Accelerometer", has the child "03". Label27 names the loaded project file.
TEST_F(ProjectPanel, theTreeShowsTheProjectAndExpandingAHeaderActivatesItsSystem) {
    open();
    ASSERT_EQ(tree().topLevelItemCount(), 2);
    EXPECT_EQ(tree().topLevelItem(0)->text(0).toStdString(), std::string(kSystemSeparator));
    QTreeWidgetItem* system = header();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->childCount(), 6);
    EXPECT_EQ(system->child(3)->text(0), "02 Accelerometer");
    EXPECT_EQ(system->child(3)->child(0)->text(0), "03");
    EXPECT_FALSE(system->isExpanded()); // a loaded project starts inactive
    EXPECT_EQ(in<QLabel>(main(), "Label27")->text(), "demo.prjs");

    // Expansion is the active flag. UstawProjekt copies it into project().systems, so the system
    // becomes active with its 4 channels.
    system->setExpanded(true);
    trigger("UstawProjekt");
    ASSERT_EQ(main().project().systems.count, 1);
    EXPECT_TRUE(main().project().systems.systems[0].active);
    EXPECT_EQ(main().project().systems.systems[0].channelCount, 4);

    // Allnotactive1 collapses the headers and Allactive1 expands them. The project record only
    // follows after the next UstawProjekt.
    trigger("Allnotactive1");
    EXPECT_FALSE(header()->isExpanded());
    trigger("UstawProjekt");
    EXPECT_FALSE(main().project().systems.systems[0].active);

    trigger("Allactive1");
    EXPECT_TRUE(header()->isExpanded());
}

// The click enables Remowe1, names the set-up file in Label28 and loads its rows: input in column
// 1, sensor in column 2, description in column 3.
TEST_F(ProjectPanel, aClickOnTheHeaderLoadsItsSetUpIntoTheGrid) {
    open();
    clickHeader();
    EXPECT_TRUE(in<QAction>(main(), "Remowe1")->isEnabled());
    EXPECT_EQ(in<QLabel>(main(), "Label28")->text(), "Zdemo.cs");
    EXPECT_EQ(grid().cell(1, 2), "02");
    EXPECT_EQ(grid().cell(2, 2), "accel.s002,X");
    EXPECT_EQ(grid().cell(3, 3), "Przyspieszenie Y");
    EXPECT_EQ(grid().cell(2, 4), "ref.s003");

    // With the set-up file gone, the click warns and leaves 2 rows: the title row and one empty
    // row.
    fs::remove(demo.setupFile);
    prompts.expectMessage("Config file of system not found!", "Waring");
    clickHeader();
    EXPECT_EQ(grid().rowCount(), 2);
    EXPECT_EQ(grid().cell(2, 1), "");
}

// UpDown2 and ToolButton54 stay disabled until editing is on. Turning editing on also enables
// ToolButton50 and switches PageControl2 to page 1.
TEST_F(ProjectPanel, theChannelGridCountsClearsSavesAndOpensItsSetUp) {
    open();
    clickHeader(); // the demo set-up in the grid, and the file it is saved to
    auto* count = in<UpDown>(main(), "UpDown2");
    EXPECT_FALSE(count->isEnabled());
    EXPECT_FALSE(in<QToolButton>(main(), "ToolButton54")->isEnabled());
    click(main(), "ToolButton47");
    EXPECT_TRUE(count->isEnabled());
    EXPECT_TRUE(in<QToolButton>(main(), "ToolButton50")->isEnabled());
    EXPECT_EQ(in<QTabWidget>(main(), "PageControl2")->currentIndex(), 1);

    // From 4, one step up gives 5 rows in both StringGrid2 and StringGrid4. In StringGrid4 the new
    // row 4 is labelled "k4" with " ---- " as its value, and the count is stored in channelRows.
    count->setPosition(4);
    count->step(+1);
    EXPECT_EQ(grid().rowCount(), 5);
    auto* values = in<StringGrid>(main(), "StringGrid4");
    EXPECT_EQ(values->rowCount(), 5);
    EXPECT_EQ(values->cell(0, 4), "k4");
    EXPECT_EQ(values->cell(2, 4), " ---- ");
    EXPECT_EQ(main().options().channelRows, 5);

    grid().setCell(3, 1, "Siła");
    // ToolButton52 saves the filled rows to the set-up file as CRLF lines in code page 1250, so
    // the typed "Siła" is written with ł as the byte 0xB3.
    click(main(), "ToolButton52");
    const Bytes saved = readBytes(demo.setupFile);
    EXPECT_EQ(std::string(saved.begin(), saved.end()), "01  silomierz.s001\tSi\xB3"
                                                       "a\r\n"
                                                       "02  accel.s002,X\tPrzyspieszenie X\r\n"
                                                       "03  accel.s002,Y\tPrzyspieszenie Y\r\n"
                                                       "04  ref.s003\tReference voltage\r\n");

    // After a Yes, ToolButton54 empties the sensor and description cells and puts "W:" in the
    // title row, while the row count stays 5.
    prompts.expectAsk("Uwaga opcja KASUJE bieżące ustawienia!!", "Confirm", Button::Yes);
    click(main(), "ToolButton54");
    EXPECT_EQ(grid().cell(2, 1), "");
    EXPECT_EQ(grid().cell(3, 4), "");
    EXPECT_EQ(grid().cell(1, 0), "W:");
    EXPECT_EQ(grid().rowCount(), 5);

    // ToolButton50 reloads the saved file, which brings back the sensors and "Siła" decoded from
    // code page 1250.
    prompts.expectOpenFile(demo.setupFile.string());
    click(main(), "ToolButton50");
    EXPECT_EQ(grid().cell(2, 1), "silomierz.s001");
    EXPECT_EQ(grid().cell(3, 1), "Siła");
    EXPECT_EQ(grid().cell(2, 3), "accel.s002,Y");
}

TEST_F(ProjectPanel, aSystemIsAddedFromTheSystemListAndRemovedWithItsSeparator) {
    open();
    // FileListBox4 lists system descriptions only. A double click adds a system only after
    // Addsystem1 has asked for one.
    auto* systems = in<FileList>(main(), "FileListBox4");
    ASSERT_EQ(systems->count(), 1); // the description; the set-up and the project are not listed
    systems->setCurrentRow(0);
    emit systems->itemDoubleClicked(systems->item(0)); // no request: nothing added
    EXPECT_EQ(tree().topLevelItemCount(), 2);

    trigger("Addsystem1");
    EXPECT_EQ(in<QTabWidget>(main(), "PageControl2")->currentIndex(), 0);
    // The new system is appended as a separator plus a header with the same text as the first one,
    // so the tree grows from 2 to 4 items.
    emit systems->itemDoubleClicked(systems->item(0));
    ASSERT_EQ(tree().topLevelItemCount(), 4);
    EXPECT_EQ(tree().topLevelItem(2)->text(0).toStdString(), std::string(kSystemSeparator));
    EXPECT_EQ(tree().topLevelItem(3)->text(0), kHeader);
    EXPECT_EQ(in<QTabWidget>(main(), "TabbedNotebook1")->currentIndex(), 1);

    QTreeWidgetItem* second = tree().topLevelItem(3);
    tree().setCurrentItem(second);
    emit tree().itemClicked(second, 0);
    // Remowe1 first asks to confirm the removal and then offers to save the project. The save is
    // answered here with Cancel.
    prompts.expectAsk(std::string("Remove system from ptoject?: ") + kHeader, "Waring", Button::Ok);
    prompts.expectAsk("Save change to project: demo.prjs", "Waring", Button::Cancel);
    trigger("Remowe1");
    EXPECT_EQ(tree().topLevelItemCount(), 0); // every equal header goes
    EXPECT_FALSE(in<QAction>(main(), "Remowe1")->isEnabled());
}

TEST_F(ProjectPanel, projectPropertiesListTheSystemsInThePropertiesWindow) {
    open();
    // ProjectProperties fills the same TForm6 window used for measure properties. It shows the
    // project name and one block per system built from the demo's communication, frequency and
    // buffer settings, and CheckBox1 is hidden in this mode.
    trigger("ProjectProperties");
    TForm6& window = windows->properties();
    EXPECT_EQ(window.windowTitle(), "Project properties");
    EXPECT_EQ(in<QLabel>(window, "Label2")->text(), "Project name:");
    EXPECT_EQ(in<QLabel>(window, "Label1")->text(), "demo.prjs");
    EXPECT_TRUE(in<QCheckBox>(window, "CheckBox1")->isHidden());
    EXPECT_EQ(in<QPlainTextEdit>(window, "Memo1")->toPlainText(),
              "System count 1\n\nSystem 1: Zdemo\n  Comunication: IP  127.0.0.1:4001\n"
              "  Measure frequence: 100\n  Dynamic bufer size: 1000\n"
              "  Static bufer size: 200\n");
}

TEST_F(ProjectPanel, selectingAnInputLineWhileEditingWiresTheRowAndTheSecondOutput) {
    open();
    grid().setCell(2, 1, "accel.s002,X");
    grid().setCurrentCell(1, 1);
    QTreeWidgetItem* input = header()->child(3); // "02 Accelerometer" with its child "03"
    // While editing is off, selecting an input line leaves the grid alone.
    tree().setCurrentItem(input);                // editing off: nothing
    EXPECT_EQ(grid().cell(1, 1), "");

    tree().setCurrentItem(header());
    click(main(), "ToolButton47");
    // With the header selected first and editing on, selecting "02 Accelerometer" writes "02" into
    // the current row's input cell and its child "03" into the next row's input cell.
    tree().setCurrentItem(input);
    EXPECT_EQ(grid().cell(1, 1), "02");
    EXPECT_EQ(grid().cell(1, 2), "03");
    EXPECT_EQ(grid().cell(2, 2), "accel.s002,X");

    // A sensor of another type on that input is only warned about.
    grid().setCell(2, 1, "silomierz.s001");
    click(main(), "ToolButton47");
    tree().setCurrentItem(header());
    click(main(), "ToolButton47");
    // Row 1 now holds silomierz.s001, which does not fit the accelerometer input, so selecting the
    // input shows the warning.
    prompts.expectMessage("Nie można podłączyć wejścia z wybranym czujnikiem.", "VastelMP");
    tree().setCurrentItem(input);
    EXPECT_EQ(grid().cell(1, 1), "02");
}

// Each chooser takes a file and points a list at that file's folder. ToolButton39 moves the sensor
// list, and ToolButton59 moves the system list and also stores the chosen name as the last system
// file.
TEST_F(ProjectPanel, theDirectoryChoosersPointTheListsAtTheChosenFilesFolder) {
    open();
    const fs::path other = startDir / "other";
    fs::create_directory(other);
    writeText(other / "x.s010", "Type Force\r\nNote\r\n");
    prompts.expectOpenFile((other / "x.s010").string());
    click(main(), "ToolButton39");
    auto* sensors = in<FileList>(main(), "FileListBox1");
    EXPECT_TRUE(fs::equivalent(sensors->directory(), other));
    ASSERT_EQ(sensors->count(), 1);
    EXPECT_EQ(sensors->item(0)->text(), "x.s010");

    prompts.expectOpenFile((other / "x.s010").string());
    click(main(), "ToolButton59");
    EXPECT_TRUE(fs::equivalent(in<FileList>(main(), "FileListBox4")->directory(), other));
    EXPECT_EQ(main().options().getLastSystemFile(), "x.s010");
}

TEST_F(ProjectPanel, aMovedRowTakesItsCellsAlongAndTheLabelsStayInOrder) {
    open();
    grid().setRows(6);
    for (int r = 1; r <= 5; ++r)
        grid().setCell(2, r, QString("s%1").arg(r));
    // Moving row 5 to row 2 carries its cells along and shifts rows 2 to 4 down. The column 0
    // labels are renumbered, so they read k1 to k5 in order again.
    grid().moveRow(5, 2);
    QStringList labels, sensors;
    for (int r = 0; r < grid().rowCount(); ++r) {
        labels << grid().cell(0, r);
        sensors << grid().cell(2, r);
    }
    EXPECT_EQ(labels, QStringList({" k", "k1", "k2", "k3", "k4", "k5"}));
    EXPECT_EQ(sensors, QStringList({"Sensors: ", "s1", "s5", "s2", "s3", "s4"}));
}

TEST_F(ProjectPanel, aNewProjectEmptiesTheTreeAndOpenProjectLoadsOneInactive) {
    open();
    header()->setExpanded(true);
    // Newproject1 asks to save (answered No), passes through a cancelled save dialog, then empties
    // the tree and shows a placeholder in Label27.
    prompts.expectAsk("Save changes to project  ?", "Waring", Button::No);
    prompts.expectSaveFile(std::nullopt);
    trigger("Newproject1");
    EXPECT_EQ(tree().topLevelItemCount(), 0);
    EXPECT_EQ(in<QLabel>(main(), "Label27")->text(), "ProjectFileName");
    prompts.expectMessage("The project has no file yet: use \"Save project as..\".", "Waring");
    trigger("Rename1"); // the previous project is not overwritten by an empty one
    EXPECT_EQ(readLines1250(demo.projectFile).lines.size(), 9u);

    prompts.expectOpenFile(demo.projectFile.string());
    // Openexistingproject1 loads the demo file again with its header collapsed, that is, inactive.
    trigger("Openexistingproject1");
    ASSERT_EQ(tree().topLevelItemCount(), 2);
    EXPECT_FALSE(header()->isExpanded());
    EXPECT_EQ(in<QLabel>(main(), "Label27")->text(), "demo.prjs");
}

TEST_F(ProjectPanel, saveProjectAsWritesTheTreeAndCopiesTheSetUpFiles) {
    open();
    const fs::path copy = startDir / "copy";
    fs::create_directory(copy);
    prompts.expectSaveFile((copy / "mine.prjs").string());
    // Saveasproject1 writes the tree's lines in code page 1250 and copies the set-up file beside
    // the new project. The system list then points at the new folder.
    trigger("Saveasproject1");

    const FileLines saved = readLines1250(copy / "mine.prjs");
    ASSERT_TRUE(saved.status);
    EXPECT_EQ(saved.lines, main().project().tree.toLines());
    EXPECT_EQ(readBytes(copy / "Zdemo.cs"), readBytes(demo.setupFile));
    EXPECT_EQ(in<QLabel>(main(), "Label27")->text(), "mine.prjs");
    EXPECT_EQ(in<FileList>(main(), "FileListBox4")->directory(), copy);

    // Into the folder that already holds the set-up: asked before it is replaced.
    writeText(copy / "Zdemo.cs", "kept\r\n");
    fs::create_directory(startDir / "third");
    writeText(startDir / "third" / "Zdemo.cs", "other\r\n");
    prompts.expectSaveFile((startDir / "third" / "p.prjs").string());
    // The target folder already holds Zdemo.cs, so replacing it is asked first. Cancel leaves that
    // file as it was.
    prompts.expectAsk("Zdemo.cs already exist. Do you want to replace them?", "Waring",
                      Button::Cancel);
    trigger("Saveasproject1");
    const Bytes third = readBytes(startDir / "third" / "Zdemo.cs");
    EXPECT_EQ(std::string(third.begin(), third.end()), "other\r\n");
}

TEST_F(ProjectPanel, theCalibrationLoadFillsTheSettingsBlockForTheDemoChannels) {
    open();
    clickHeader();
    // Five rows are the title row plus the four demo channels, which ustawParKalibracyjne reads
    // row by row.
    main().UpDown2ChangingEx(5); // the four channels of the demo set-up
    ASSERT_EQ(grid().rowCount(), 5);
    trigger("ustawParKalibracyjne");

    const SharedSettings& s = main().settings();
    const float b[] = {50, 20, 20, 5};
    const float c[] = {0, -10, -10, 0};
    const int decimals[] = {2, 3, 3, 3};
    // Channel i takes its sensor's S_B and S_C into calibB and calibC, with calibA left at 0. The
    // decimals go to channelDecimals one index higher. For example, silomierz.s001 gives S_B 50,
    // as in its properties, and 2 decimals.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s.calibB[i], b[i]) << i;
        EXPECT_EQ(s.calibC[i], c[i]) << i;
        EXPECT_EQ(s.calibA[i], 0.0f) << i;
        EXPECT_EQ(main().options().channelDecimals[i + 1], decimals[i]) << i;
    }
    EXPECT_EQ(s.calibB[4], 1.0f); // beyond the grid: the default stays
    // Each sensor used by a row gets UseNo "1" in its file.
    EXPECT_EQ(sensorValue("UseNo", "silomierz.s001"), "1");
    EXPECT_EQ(sensorValue("UseNo", "accel.s002,X"), "1");
    EXPECT_EQ(sensorValue("UseNo", "accel.s002,Y"), "1");
    // Memo6 ends with a newline, so the last split part is empty. The channel lines come just
    // before it, with the first channel at size - 5 and the second at size - 4.
    const QStringList log = in<QPlainTextEdit>(main(), "Memo6")->toPlainText().split('\n');
    ASSERT_GE(log.size(), 5);
    EXPECT_EQ(log[log.size() - 5], "Sensors  S_C= 0  S_B= 50  S_A= 0");
    EXPECT_EQ(log[log.size() - 4], "Sensors  S_C= -10  S_B= 20  S_A= 0");
    EXPECT_EQ(log.back(), "");
}

// START loads each system's set-up as a click on its header does: a system whose set-up file is
// gone calibrates from one empty row, not from the rows another set-up left in the grid.
TEST_F(ProjectPanel, aStartWithAMissingSetUpNeverCalibratesFromTheRowsShownBefore) {
    program("Sondex");
    open();
    // The header click fills the grid from the set-up. With the file then removed, the start
    // reloads the set-up as the header click does.
    clickHeader();
    ASSERT_EQ(grid().cell(2, 1), "silomierz.s001");
    fs::remove(demo.setupFile);
    click(main(), "Button5");

    // The messages are declared in the order they appear: first the missing set-up, then the
    // sensor errors for the one empty row. Calibration keeps its defaults and no sensor is marked
    // as used.
    prompts.expectMessage("Config file of system not found!", "Waring");
    prompts.expectMessage(" -Sensor not found !", "Error");
    prompts.expectMessage("Cell empty or sensor not found !", "Error");
    prompts.expectMessage(" -Sensor not found !", "Error");
    click(main(), "BitBtn1");
    EXPECT_EQ(grid().rowCount(), 2);
    EXPECT_EQ(main().settings().calibB[0], 1.0f);
    EXPECT_EQ(sensorValue("UseNo", "silomierz.s001"), "0");
    EXPECT_EQ(sensorValue("UseNo", "accel.s002,X"), "0");
    sharedStore(main().settings().measureOn, std::uint8_t{0});
}

} // namespace
