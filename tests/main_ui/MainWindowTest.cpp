/*
 * Tests the main window as a whole. Covered are its named controls and handler slots, captions,
 * hints and Alt keys, and the display of a stored options record. Also covered are what every exit
 * writes back, the user guide, and the starting of the presenter and acquisition programs. Each
 * test prepares files in startDir before open(), then drives the window through in<>, click and
 * actions. It checks widgets, the launcher record or the files written.
 */
#include "VastelFixture.h"
#include "support/AltKeys.h"

#include "core/SharedAccess.h"
#include "core/TextFile1250.h"
#include "gui/Mnemonic.h"
#include "main/ui/FileList.h"
#include "main/ui/StringGrid.h"
#include "main/ui/TForm2.h"
#include "main/measurement/StallWatchdog.h"
#include "main/project/ProgramStart.h"
#include "gui/UserGuideWindow.h"
#include "gui/UpDown.h"

#include "gui/ChartWidget.h"

#include <QTimer>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMetaMethod>
#include <QSlider>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>

#include <set>

using namespace zr90;
using namespace zr90::test;
namespace fs = std::filesystem;

namespace {

class MainWindow : public VastelFixture {
  protected:
    // Reads the file as raw bytes, so CRLF endings and single-byte code-page-1250 letters compare
    // exactly.
    std::string fileText(const char* name) {
        const Bytes b = readBytes(startDir / name);
        return std::string(b.begin(), b.end());
    }
    // Returns an empty string when no such tab widget exists, so a missing name fails the
    // comparison instead of crashing.
    QString tab(const char* pages, int index) {
        auto* p = in<QTabWidget>(main(), pages);
        return p ? p->tabText(index) : QString();
    }
};

TEST_F(MainWindow, everyControlAndHandlerOfTheWindowExistsUnderItsName) {
    // findChild searches the whole object tree, so nested controls and actions are found by object
    // name.
    open();
    // clang-format off
    const char* controls[] = {
        "ToolButton1", "ToolButton5", "ToolButton7", "ToolButton9", "ToolButton11",
        "ToolButton14", "ToolButton16", "ToolButton18", "ToolButton20", "ToolButton22",
        "ToolButton28", "ToolButton31", "ToolButton37", "ToolButton39", "ToolButton45",
        "ToolButton47", "ToolButton50", "ToolButton52", "ToolButton54", "ToolButton56",
        "ToolButton59", "ToolButton63", "ToolButton66", "ToolButton68", "ToolButton70",
        "ToolButton72", "ToolButton74", "ToolButton82", "Panel2", "Panel4", "Panel13", "Panel15",
        "Panel16", "Panel20", "Panel21", "Panel22", "Panel23", "Panel26", "Panel29",
        "SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4", "SpeedButton5",
        "SpeedButton6", "SpeedButton8", "SpeedButton9", "PageControl1", "PageControl2",
        "PageControl3", "TabbedNotebook1", "TabSheet2", "TabSheet3", "TabSheet10", "TabSheet11",
        "StringGrid1", "StringGrid2", "StringGrid4", "StringGrid5", "TreeView2", "FileListBox1",
        "FileListBox2", "FileListBox3", "FileListBox4", "ListBox1", "Chart1", "Edit1", "Edit2",
        "Edit5", "Edit6", "Edit7", "Edit8", "Edit9", "Edit11", "Edit12", "Edit13", "Edit14",
        "Edit21", "Edit22", "Edit23", "Edit24", "LabeledEdit1", "LabeledEdit2", "LabeledEdit3",
        "LabeledEdit4", "LabeledEdit5", "UpDown1", "UpDown2", "UpDown3", "UpDown4", "UpDown5",
        "UpDown6", "UpDown7", "CheckBox1", "CheckBox2", "CheckBox4", "CheckBox5", "CheckBox6",
        "CheckBox7", "CheckBox11", "CheckBox12", "CheckBox13", "CheckBox14", "CheckBox21",
        "CheckBox22", "CheckBox23", "CheckBox24", "Button2", "Button3", "Button5", "Button7",
        "Button10", "Button11", "Button12", "Button13", "Button14", "BitBtn1", "BitBtn2",
        "Memo1", "Memo2", "Memo3", "Memo4", "Memo5", "Memo6", "Label2", "Label7", "Label20",
        "Label23", "Label24", "Label25", "Label27", "Label28", "TrackBar1", "TrackBar2",
        "Timer1", "Timer2", "Timer3", "Timer4", "GroupBox2", "ProjectMenu4", "Closeexit1",
        "Exit1", "Scaling1", "Setalimit1", "Savesystemsetingas1", "Measureproperties1",
        "SaveAsText", "Update1", "danfile1", "txtfile1", "dantxtfiles1", "file1", "Char1",
        "Chart", "Edit4", "Update2", "Rename1", "Saveasproject1", "Openexistingproject1",
        "Addsystem1", "Remowe1", "Newproject1", "Allactive1", "Allnotactive1",
        "ProjectProperties", "TarsilVizorCreate1"};
    // clang-format on
    for (const char* name : controls)
        EXPECT_NE(main().findChild<QObject*>(name), nullptr) << name;

    // A set of names, so overloaded slots count once.
    std::set<std::string> methods;
    const QMetaObject* meta = main().metaObject();
    // Starting at methodOffset skips the methods inherited from Qt base classes, so only the
    // window class's own slots and invokables are checked.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
        methods.insert(meta->method(i).name().toStdString());
    // clang-format off
    const char* handlers[] = {
        "FormCreate", "FormActivate", "FormClose", "ToolButton9Click", "Closeexit1Click",
        "Exit1Click", "Button7Click", "ToolButton1Click", "TarsilVizorCreate1Execute",
        "ToolButton28Click", "ToolButton7Click", "ToolButton11Click", "ToolButton14Click",
        "FileListBox1Click", "FileListBox1DblClick", "StringGrid2Click", "TabSheet3Show",
        "ToolButton39Click", "ustawParKalibracyjneExecute", "ShowSensorFile",
        "ToolButton47Click", "UpDown2ChangingEx", "StringGrid2SelectCell", "StringGrid2DblClick",
        "StringGrid2MouseLeave", "StringGrid2RowMoved", "ToolButton54Click", "ToolButton50Click",
        "ToolButton52Click", "Savesystemsetingas1Click", "ToolButton59Click", "TreeView2Change",
        "Rename1Click", "Saveasproject1Click", "Openexistingproject1Click", "Addsystem1Click",
        "Remowe1Click", "Newproject1Click", "Allactive1Click", "Allnotactive1Click",
        "ProjectPropertiesClick", "TreeView2Click", "FileListBox4DblClick",
        "UstawProjektExecute", "Button5Click", "Button3Click", "BitBtn1Click", "BitBtn2Click",
        "Edit1Change", "Button2Click", "Button14Click", "ToolButton31Click",
        "LabeledEdit1Change", "Button10Click", "ToolButton56Click", "FileListBox3DblClick",
        "SpeedButton6Click", "ToolButton66Click", "ToolButton63Click", "ToolButton68Click",
        "ToolButton70Click", "ToolButton74Click", "ToolButton72Click", "SpeedButton8Click",
        "TabSheet10Show", "SpeedButton9Click", "LabeledEdit2Change", "LabeledEdit3Change",
        "Button12Click", "Button13Click", "CheckBox6Click", "Timer3Timer", "ToolButton82Click",
        "FileListBox2Click", "FileListBox2Change", "FileListBox2DblClick", "Edit2Change",
        "ToolButton45Click", "Measureproperties1Click", "SaveAsTextExecute", "Update1Click",
        "Memo5Change", "Memo5Exit", "CheckBox7Click", "Timer4Timer", "Label25Click",
        "danfile1Click", "txtfile1Click", "dantxtfiles1Click", "file1Click", "Char1Click",
        "ChartClick", "Edit4Click", "Update2Click", "SpeedButton1Click", "SpeedButton2Click",
        "SpeedButton3Click", "SpeedButton4Click", "SpeedButton5Click", "TrackBar1Change",
        "TrackBar2Change", "ToolButton20Click", "Timer1Timer", "ToolButton22Click",
        "Chart1ClickSeries", "Scaling1Click", "Setalimit1Click", "UpDown1Click", "UpDown3Click",
        "UpDown4Click", "UpDown5Click", "GroupBox2Click", "Rysuj41Execute", "Rysuj4Execute",
        "Rysuj6Execute", "New2chart1Execute", "ToolButton16Click", "Timer2Timer",
        "Panel4Resize", "ListBox1DblClick", "OdswierzOpisWykresuExecute",
        "calcSeriesStatistics", "CheckBox5Click", "LabeledEdit5Change", "UpDown7Changing",
        "UpDown7Click", "Button11Click", "CzestotliwoscExecute", "ToolButton37Click",
        "ToolButton5Click", "ZapiszJakoTekstExecute"};
    // clang-format on
    for (const char* name : handlers)
        EXPECT_TRUE(methods.count(name)) << name;
}

TEST_F(MainWindow, controlsCarryTheirCaptionsAndHints) {
    open();
    struct Hint {
        const char* name;
        const char* text;
    };
    // Hints are compared by prefix, because a button's tool tip may append its key after the hint.
    const Hint hints[] = {
        {"ToolButton1", "Open data file..."},       {"ToolButton9", "Close & exit"},
        {"ToolButton11", "Settings and START .."},  {"ToolButton28", "Options.."},
        {"ToolButton7", "Help and upgrade.."},      {"ToolButton14", "3D view.."},
        {"ToolButton16", "Show parameters.."},      {"ToolButton20", "Update.."},
        {"ToolButton31", "Data from file.."},       {"ToolButton18", "Scaling.."},
        {"ToolButton37", "Save chart as text.."},   {"ToolButton47", "Enable to change settings."},
        {"ToolButton52", "Save system settings.."}, {"ToolButton72", "Start measuring.."},
        {"BitBtn1", "Start/STOP measurement.."},    {"StringGrid2", "Create control program.."},
        {"TreeView2", "Click to  activate.."}};
    for (const auto& h : hints) {
        // A widget that is absent is skipped here. The existence test above catches missing names.
        if (auto* w = in<QWidget>(main(), h.name)) {
            // The hint comes first; a key of the button follows it.
            EXPECT_TRUE(w->toolTip().startsWith(h.text)) << h.name << ": " << w->toolTip().toStdString();
        }
    }

    EXPECT_EQ(tab("PageControl1", 0), "Settings");
    EXPECT_EQ(tab("PageControl1", 1), "Dynamic measurement");
    EXPECT_EQ(tab("PageControl1", 2), "Static test");
    EXPECT_EQ(tab("PageControl1", 3), "Service");
    EXPECT_EQ(tab("PageControl1", 4), "Tests");
    // The Service and Tests tabs exist with captions but are hidden.
    EXPECT_FALSE(in<QTabWidget>(main(), "PageControl1")->isTabVisible(3));
    EXPECT_FALSE(in<QTabWidget>(main(), "PageControl1")->isTabVisible(4));
    EXPECT_EQ(tab("PageControl2", 0), "Systems");
    EXPECT_EQ(tab("PageControl2", 1), "Sensors");
    EXPECT_EQ(tab("TabbedNotebook1", 0), "Sensor");
    EXPECT_EQ(tab("TabbedNotebook1", 1), "Project");
    EXPECT_EQ(tab("TabbedNotebook1", 2), "Care");
    EXPECT_EQ(in<QGroupBox>(main(), "GroupBox1")->title(), "  New measurement:  ");
    EXPECT_EQ(plainCaption(in<QAbstractButton>(main(), "Button5")->text()), "Connected");
    EXPECT_EQ(plainCaption(in<QAbstractButton>(main(), "BitBtn1")->text()), "START");
    EXPECT_FALSE(in<QAbstractButton>(main(), "BitBtn1")->isEnabled());
    EXPECT_FALSE(in<QAbstractButton>(main(), "Button3")->isEnabled());
    // A doubled ampersand in an action's text shows a single "&".
    EXPECT_EQ(in<QAction>(main(), "Closeexit1")->text(), "Close && exit");
    EXPECT_FALSE(in<QAction>(main(), "Remowe1")->isEnabled());
}

// Underlined letters: no Alt key is taken twice by the controls shown together on any page, the
// captions read as before, and each tool tip names its key after the hint.
TEST_F(MainWindow, altKeysAreUniqueOnEveryPageAndNamedInTheTips) {
    open();
    // An empty list means no two controls shown together on a page share an Alt key.
    EXPECT_EQ(altKeyClashes(&main()), std::vector<std::string>{});
    struct Key {
        const char* button;
        const char* caption;
        const char* key;
        const char* tip;
    };
    // Several buttons reuse Alt+C or Alt+S. altKeyClashes accepts this, so they never appear on
    // the same page.
    const Key keys[] = {
        {"Button5", "Connected", "Alt+C", "Connected (Alt+C)"},
        {"Button3", "Disconnected", "Alt+D", "Disconnected (Alt+D)"},
        {"BitBtn1", "START", "Alt+S", "Start/STOP measurement.. (Alt+S)"},
        {"BitBtn2", "Records", "Alt+R", "On/off recording to file.. (Alt+R)"},
        {"Button12", "Connected", "Alt+C", "Connected (Alt+C)"},
        {"ToolButton72", "Start measuring..", "Alt+S", "Start measuring.. (Alt+S)"},
        {"ToolButton31", "Data from file..", "Alt+F", "Data from file.. (Alt+F)"},
        {"Button2", "START", "Alt+S", "START (Alt+S)"},
        {"ToolButton18", "Scaling..", "", "Scaling.. (Ctrl+L)"},
        {"ToolButton9", "Close & exit", "", "Close & exit (Ctrl+Q)"},
    };
    for (const Key& k : keys) {
        auto* b = in<QAbstractButton>(main(), k.button);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(plainCaption(b->text()).toStdString(), k.caption) << k.button;
        EXPECT_EQ(mnemonicKey(b->text()).toString().toStdString(), k.key) << k.button;
        EXPECT_EQ(b->toolTip().toStdString(), k.tip) << k.button;
    }
}

TEST_F(MainWindow, firstRunInAnEmptyFolderShowsTheStartDirectoryAndAsksNothing) {
    fs::create_directory(startDir / "sensors"); // not looked at without an options file
    open();
    // With no options file, the title, directories and file name take their defaults.
    EXPECT_EQ(main().windowTitle(), "KOVA VastelMP 2013 - VastelMP");
    EXPECT_EQ(in<FileList>(main(), "FileListBox1")->directory(), startDir);
    EXPECT_EQ(in<FileList>(main(), "FileListBox2")->directory(), startDir);
    EXPECT_EQ(in<QLineEdit>(main(), "Edit2")->text(), "bufor.buf");
    EXPECT_EQ(in<QTabWidget>(main(), "PageControl1")->currentIndex(), 0);
    // PageControl2 opens on Sensors, its second tab.
    EXPECT_EQ(in<QTabWidget>(main(), "PageControl2")->currentIndex(), 1);
    EXPECT_FALSE(in<QToolButton>(main(), "ToolButton20")->isEnabled());
    auto* grid = in<StringGrid>(main(), "StringGrid2");
    // cell(column, row). Row 0 of columns 1 to 3 holds the headers that start the three column
    // files written on exit.
    EXPECT_EQ(grid->cell(1, 0), "W:");
    EXPECT_EQ(grid->cell(2, 0), "Sensors: ");
    EXPECT_EQ(grid->cell(3, 0), "  Note:");
    auto* values = in<StringGrid>(main(), "StringGrid4");
    EXPECT_EQ(values->cell(2, 0), "Value:");
    // No other instance holds the block, so the window gets the shared one.
    EXPECT_TRUE(main().sharedSettings());
    // No presenter beside the program: no presenter button, and only the full exit.
    EXPECT_TRUE(in<QToolButton>(main(), "ToolButton1")->isHidden());
    // Without a presenter beside the program, ToolButton9 has no menu and offers only the full
    // exit.
    EXPECT_EQ(in<QToolButton>(main(), "ToolButton9")->menu(), nullptr);
}

// "Help and upgrade.." and F1 open the user guide, which explains the messages the program
// shows; its "About" leads to the About window.
TEST_F(MainWindow, helpOpensTheUserGuideAndItsAboutTheAboutWindow) {
    open();
    auto* guide = in<UserGuideWindow>(main(), "UserGuide");
    // F1 is bound to the same action that ToolButton7 opens.
    EXPECT_EQ(in<QAction>(main(), "UserGuide1")->shortcut(), QKeySequence(Qt::Key_F1));
    click(main(), "ToolButton7");
    EXPECT_TRUE(guide->isVisible());
    guide->hide();
    in<QAction>(main(), "UserGuide1")->trigger();
    EXPECT_TRUE(guide->isVisible());

    const QString text = in<QTextBrowser>(*guide, "GuideBrowser")->toPlainText();
    // The guide text contains each message constant verbatim, so it explains the exact messages
    // the program shows.
    for (std::string_view message : {kCreateProcessError, kNoSystemMessage, kStallText})
        EXPECT_TRUE(text.contains(QString::fromUtf8(message.data(), message.size()))) << message;

    QString shown;
    // The About window is modal and click blocks in its event loop. The zero-delay timer runs
    // inside that loop, records the dialog's name and closes it so the click returns.
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            shown = modal->objectName();
            modal->close();
        }
    });
    click(*guide, "GuideAbout");
    EXPECT_EQ(shown, "Form4");
}

TEST_F(MainWindow, aPresenterBesideTheProgramOffersItsButtonAndTheLightExit) {
    // program() places an executable named TarsilVizor beside the program, which shows ToolButton1
    // and gives ToolButton9 its menu.
    program("TarsilVizor");
    open();
    EXPECT_FALSE(in<QToolButton>(main(), "ToolButton1")->isHidden());
    EXPECT_NE(in<QToolButton>(main(), "ToolButton9")->menu(), nullptr);
    click(main(), "ToolButton1");
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(launcher.starts[0].program, (programDir / "TarsilVizor").string());
    // The presenter is started from programDir with no arguments.
    EXPECT_TRUE(launcher.starts[0].arguments.empty());
}

TEST_F(MainWindow, theOptionsRecordIsShownByTheControls) {
    fs::create_directories(startDir / "systems");
    {
        // Each field set here is checked against a control after open().
        auto o = newOptions();
        o->formWidth = 700; // within the offscreen screen (800 x 600), which cuts larger ones
        o->formHeight = 500;
        o->settingsPanelVisible = 0;
        o->chart3D = 1;
        o->parametersVisible = 1;
        o->parametersPanelWidth = 900;
        o->setProjectFileName("demo.prjs");
        o->setSystemsDir((startDir / "systems").string());
        o->setStaticSampleTime("00:05");
        o->chartChannel[0] = 5;
        // UpDown4, the channel picker of slot 3, shows 32 for this stored 40.
        o->chartChannel[2] = 40; // beyond the picker's range
        o->channelRows = 9;
        o->setServiceRecord("R801;4");
        o->setMeasureFileName("probe");
        o->setBufFileName("old.buf");
        o->lowPassFrequency = 120;
        o->lowPassOn = 0;
        o->setStaticFileName("pomiar");
        o->refreshInterval = 300;
        o->panelOpen[1] = 1;
        o->panelOpen[3] = 1;
        o->panelOpen[4] = 1;
        o->dynamicFrequency = 200;
        o->filterWindow[0] = 8;
        o->peakReducerA[1] = 3.0f;
        o->peakReducerB[1] = 2.0f;
        o->seriesLegend = 1;
        o->chartBufferMin = 100; // the Options window raises these at its creation
        o->chartBufferMax = 3000;
        writeOptions(*o);
        // A system line followed by a tab-indented sensor line, which the tree shows as that
        // system's child.
        const std::vector<std::string> project = {"Zeta1 USB 133:6", "\t01 czujnik"};
        ASSERT_TRUE(writeLines1250(startDir / "systems/demo.prjs", project));
    }
    open();
    EXPECT_EQ(main().width(), 700);
    EXPECT_EQ(main().height(), 500);
    EXPECT_TRUE(in<QWidget>(main(), "Panel2")->isHidden());
    EXPECT_FALSE(in<QToolButton>(main(), "ToolButton11")->isChecked());
    EXPECT_TRUE(in<QToolButton>(main(), "ToolButton14")->isChecked());
    EXPECT_TRUE(in<QToolButton>(main(), "ToolButton16")->isChecked());
    EXPECT_FALSE(in<QWidget>(main(), "Panel4")->isHidden());
    EXPECT_EQ(in<QLabel>(main(), "Label27")->text(), "demo.prjs");
    auto* tree = in<QTreeWidget>(main(), "TreeView2");
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->child(0)->text(0), "01 czujnik");
    EXPECT_EQ(in<FileList>(main(), "FileListBox4")->directory(), startDir / "systems");
    EXPECT_EQ(in<QLineEdit>(main(), "LabeledEdit3")->text(), "00:05");
    auto* chart = in<ChartWidget>(main(), "Chart1");
    EXPECT_EQ(chart->seriesTitle(0), "k5");
    // Slot 2 keeps channel 0, so its series is titled k0.
    EXPECT_EQ(chart->seriesTitle(1), "k0");
    EXPECT_TRUE(chart->isLegendVisible());
    // channelRows 9 sets both the grid's row count and UpDown2.
    EXPECT_EQ(in<StringGrid>(main(), "StringGrid2")->rowCount(), 9);
    EXPECT_EQ(in<UpDown>(main(), "UpDown2")->position(), 9);
    EXPECT_EQ(in<QLineEdit>(main(), "LabeledEdit1")->text(), "R801;4");
    EXPECT_EQ(in<QLineEdit>(main(), "Edit1")->text(), "probe");
    EXPECT_EQ(in<QLineEdit>(main(), "Edit2")->text(), "old.buf");
    EXPECT_EQ(in<UpDown>(main(), "UpDown1")->position(), 5);
    EXPECT_EQ(in<UpDown>(main(), "UpDown4")->position(), 32);
    EXPECT_EQ(in<UpDown>(main(), "UpDown7")->position(), 120);
    // CheckBox5 mirrors lowPassOn, here 0.
    EXPECT_FALSE(in<QCheckBox>(main(), "CheckBox5")->isChecked());
    EXPECT_EQ(in<QLineEdit>(main(), "LabeledEdit2")->text(), "pomiar");
    // refreshInterval becomes the interval of Timer1.
    EXPECT_EQ(in<QTimer>(main(), "Timer1")->interval(), 300);
    // Closed side panels are 22 wide with a ">" button. Open ones are 218 wide with an "X" button.
    EXPECT_EQ(in<QWidget>(main(), "Panel13")->width(), 22);
    EXPECT_EQ(in<QAbstractButton>(main(), "SpeedButton2")->text(), ">");
    EXPECT_EQ(in<QWidget>(main(), "Panel16")->width(), 22);
    EXPECT_EQ(in<QWidget>(main(), "Panel15")->width(), 218);
    EXPECT_EQ(in<QAbstractButton>(main(), "SpeedButton1")->text(), "X");
    // The slot-1 filter is shown as a frequency: 200 Hz over a window of 8 gives 25.0.
    EXPECT_EQ(in<QLineEdit>(main(), "Edit11")->text(), "25.0");
    EXPECT_EQ(in<QLineEdit>(main(), "Edit12")->text(), "0");
    // Slot 2's peak-reducer factors are shown as "A / B" with one decimal.
    EXPECT_EQ(in<QLineEdit>(main(), "Edit22")->text(), "3.0 / 2.0");
    // The Options window opened with the bounds and moved the track bar there.
    EXPECT_EQ(in<QSlider>(main(), "TrackBar2")->minimum(), 100);
    EXPECT_EQ(in<QSlider>(main(), "TrackBar2")->maximum(), 3000);
    // The stored width of 900 is not kept; the window holds 400, which the exit test also finds
    // saved.
    EXPECT_EQ(main().options().parametersPanelWidth, 400);
}

TEST_F(MainWindow, bothExitsWriteTheOptionsTheColumnsAndTheTree) {
    struct Case {
        const char* how;
        bool full;
    };
    // Two full exits and two light ones. Each must write every file, but only a full one sets
    // quitRequest.
    for (const Case c : {Case{"Closeexit1", true}, Case{"Exit1", false}, Case{"Button7", false},
                         Case{"ToolButton9", true}}) {
        SCOPED_TRACE(c.how);
        // The files are removed first, so each pass checks fresh writes.
        for (const char* f : {"VastelMP.bupas", "col1SaveValue.txt", "col2SaveValue.txt",
                              "col3SaveValue.txt", "projectSaveValue.txt"})
            fs::remove(startDir / f);
        ASSERT_TRUE(writeLines1250(startDir / "projectSaveValue.txt",
                                   {"Zeta1 USB 133:6", "\t01 czujnik", "------"}));
        // Row 1 of column 2 keeps this earlier entry, "test.s001,X", in the saved file.
        ASSERT_TRUE(writeLines1250(startDir / "col2SaveValue.txt", {"x", "test.s001,X"}));
        {
            auto o = newOptions();
            o->channelRows = 3;
            o->parametersPanelWidth = 900;
            writeOptions(*o);
        }
        quits = 0;
        open();
        auto* grid = in<StringGrid>(main(), "StringGrid2");
        grid->setCell(1, 1, "3");
        // The non-ASCII letters of this cell are saved in code page 1250, one byte each, as the
        // expected text below shows.
        grid->setCell(2, 2, "żółw.s002");
        grid->setCell(3, 1, "Front");
        in<QCheckBox>(main(), "CheckBox5")->setChecked(true);
        // quitRequest is cleared, so the check after the exit sees only what the exit wrote.
        sharedStore(main().settings().quitRequest, std::uint8_t{0});

        // Closeexit1 and Exit1 are actions and are triggered. Button7 and ToolButton9 are buttons
        // and are clicked.
        if (auto* action = main().findChild<QAction*>(c.how))
            action->trigger();
        else
            click(main(), c.how);
        EXPECT_EQ(quits, 1);
        EXPECT_EQ(sharedLoad(main().settings().quitRequest), c.full ? 1 : 0)
            << "only the full exit ends the acquisition";

        EXPECT_EQ(rawFileLength(startDir / "VastelMP.bupas"), 13096);
        const auto saved = savedOptions();
        EXPECT_EQ(saved->parametersPanelWidth, 400);
        // CheckBox5 was checked above, so lowPassOn is saved as 1.
        EXPECT_EQ(saved->lowPassOn, 1);
        EXPECT_EQ(saved->getDataDir(), startDir.string());
        // channelRows 3 is the header row plus two rows, so each column file has three CRLF lines.
        // An empty cell gives an empty line.
        EXPECT_EQ(fileText("col1SaveValue.txt"), "W:\r\n3\r\n\r\n");
        EXPECT_EQ(fileText("col2SaveValue.txt"),
                  "Sensors: \r\ntest.s001,X\r\n\xBF\xF3\xB3w.s002\r\n");
        EXPECT_EQ(fileText("col3SaveValue.txt"), "  Note:\r\nFront\r\n\r\n");
        EXPECT_EQ(fileText("projectSaveValue.txt"),
                  "Zeta1 USB 133:6\r\n\t01 czujnik\r\n------\r\n");
        // Destroys the window, so the next pass opens a fresh one on the files it writes.
        windows.reset();
    }
}

TEST_F(MainWindow, theSettingsPanelKeepsItsHeightFromRunToRun) {
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown" : "never shown");
        {
            auto o = newOptions();
            o->formWidth = 1000;
            o->formHeight = 760;
            o->settingsPanelVisible = 1;
            o->settingsPanelHeight = 300;
            writeOptions(*o);
        }
        // The stored height must survive whether or not the window was ever laid out.
        open();
        if (shown) {
            // Showing the window and processing events lays it out, so Panel2 gets its real
            // height.
            main().show();
            QCoreApplication::processEvents();
            EXPECT_EQ(in<QWidget>(main(), "Panel2")->height(), 300);
        }
        in<QAction>(main(), "Exit1")->trigger();
        // Even when never shown, the exit saves 300 and not the height of an unlaid widget.
        EXPECT_EQ(savedOptions()->settingsPanelHeight, 300);
        windows.reset();
    }
}

TEST_F(MainWindow, anOptionsFileThatCannotBeWrittenIsReportedAndTheExitGoesOn) {
    // A directory under the options file's name makes writing that file fail.
    fs::create_directory(startDir / "VastelMP.bupas");
    open();
    prompts.expectMessage("Save error ", "Vizor vastel");
    click(main(), "ToolButton9");
    EXPECT_EQ(quits, 1);
    // After the failed write, the exit still writes the column files and quits.
    EXPECT_TRUE(fs::is_regular_file(startDir / "col1SaveValue.txt"));
}

TEST_F(MainWindow, toolBarSwitchesAreKeptInTheOptions) {
    {
        auto o = newOptions();
        o->settingsPanelVisible = 1;
        o->settingsPanelHeight = 300;
        writeOptions(*o);
    }
    open();
    main().show();
    EXPECT_FALSE(in<QWidget>(main(), "Panel2")->isHidden());
    click(main(), "ToolButton11");
    // ToolButton11 hides the settings panel and unchecks itself. The exit saves this as
    // settingsPanelVisible 0.
    EXPECT_TRUE(in<QWidget>(main(), "Panel2")->isHidden());
    EXPECT_FALSE(in<QToolButton>(main(), "ToolButton11")->isChecked());
    click(main(), "ToolButton14");
    EXPECT_TRUE(in<QToolButton>(main(), "ToolButton14")->isChecked());
    EXPECT_TRUE(in<ChartWidget>(main(), "Chart1")->is3D());
    // SpeedButton4 opens Panel20 to 218 with an "X", which is saved as panelOpen[3].
    click(main(), "SpeedButton4");
    EXPECT_EQ(in<QWidget>(main(), "Panel20")->width(), 218);
    EXPECT_EQ(in<QAbstractButton>(main(), "SpeedButton4")->text(), "X");
    in<QAction>(main(), "Exit1")->trigger();
    const auto saved = savedOptions();
    EXPECT_EQ(saved->settingsPanelVisible, 0);
    EXPECT_EQ(saved->chart3D, 1);
    EXPECT_EQ(saved->panelOpen[3], 1);
}

TEST_F(MainWindow, startingAProgramThatIsMissingShowsTheProcessError) {
    open();
    // A program name that does not exist beside the program. The launch is attempted, recorded as
    // not started, and reported.
    main().setPresenterToStart("TarsilVizor2");
    prompts.expectMessage("Creat proces error.. ", "VastelMP");
    main().TarsilVizorCreate1Execute();
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_FALSE(launcher.starts[0].started);
}

TEST_F(MainWindow, connectStartsTheDefaultAcquisitionAndDisconnectEndsIt) {
    program("Sondex");
    open();
    // No system is known, so the default USB 133:6 settings are announced and used.
    prompts.expectMessage("System not found, default settings: USB 133:6", "VastelMP");
    click(main(), "Button5");
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(launcher.starts[0].program, (programDir / "Sondex").string());
    EXPECT_EQ(launcher.starts[0].argv0, "0");
    EXPECT_EQ(launcher.starts[0].arguments,
              (std::vector<std::string>{"0", "16", "USB", "133:6", "0"}))
        << "the command line 0 0 16 USB 133:6 0";
    // The window keeps the process id the launcher returned. Disconnect later terminates this same
    // id.
    EXPECT_EQ(main().acquisitionProcess(), 40001);
    EXPECT_FALSE(in<QAbstractButton>(main(), "Button5")->isEnabled());
    EXPECT_TRUE(in<QAbstractButton>(main(), "Button3")->isEnabled());
    EXPECT_TRUE(in<QAbstractButton>(main(), "BitBtn1")->isEnabled());
    // While connected, TabSheet2 of the Options window is disabled.
    EXPECT_FALSE(in<QWidget>(windows->options(), "TabSheet2")->isEnabled());
    EXPECT_EQ(sharedLoad(main().settings().quitRequest), 0);

    click(main(), "Button3");
    EXPECT_EQ(launcher.terminated, std::vector<pid_t>{40001});
    // Disconnect also sets quitRequest so the acquisition ends.
    EXPECT_EQ(sharedLoad(main().settings().quitRequest), 1);
    EXPECT_TRUE(in<QAbstractButton>(main(), "Button5")->isEnabled());
    EXPECT_TRUE(in<QWidget>(windows->options(), "TabSheet2")->isEnabled());
}

} // namespace
