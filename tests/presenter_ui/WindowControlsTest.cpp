// The main window's controls by their names, with the texts a copy shows after its creation:
// Polish where the window replaces the design, English everywhere else.
#include "PresenterWindowFixture.h"

#include "gui/AccessibleNames.h"
#include "gui/ButtonAccessibility.h"
#include "gui/Mnemonic.h"
#include "gui/UserGuideWindow.h"
#include "presenter/MonitoringLoop.h"
#include "presenter/PresenterStart.h"
#include "support/AltKeys.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>

using namespace zr90;
using namespace zr90::test;

namespace {

// Adds two lookups by object name on the fixture's form. shown() reads the caption a user sees for
// each kind of control, and hint() reads its tooltip.
class WindowControls : public PresenterWindowFixture {
  protected:
    // The text as it reads, without the mark of an Alt key.
    QString shown(const char* name) {
        QObject* o = in(name);
        // A missing object gives an empty string, so the caller's comparison fails and reports the
        // name.
        if (!o)
            return {};
        // A page of PageControl1 shows its caption on its tab, so pages are checked first. indexOf
        // is -1 for any widget that is not a page.
        auto* pages = in<QTabWidget>("PageControl1");
        if (auto* w = qobject_cast<QWidget*>(o); w && pages->indexOf(w) >= 0)
            return pages->tabText(pages->indexOf(w));
        if (auto* a = qobject_cast<QAction*>(o))
            return a->text();
        // Menu titles and button texts carry an Alt-key mark, which plainCaption removes. Action,
        // label, group box and line edit texts are compared as stored.
        if (auto* m = qobject_cast<QMenu*>(o))
            return plainCaption(m->title());
        if (auto* b = qobject_cast<QAbstractButton*>(o))
            return plainCaption(b->text());
        if (auto* l = qobject_cast<QLabel*>(o))
            return l->text();
        if (auto* g = qobject_cast<QGroupBox*>(o))
            return g->title();
        if (auto* e = qobject_cast<QLineEdit*>(o))
            return e->text();
        // Any other type is a test failure, not a silent empty text.
        ADD_FAILURE() << name << " has no text";
        return {};
    }
    // An action holds its own tooltip. For an object that is neither an action nor a widget, or a
    // missing one, the result is empty.
    QString hint(const char* name) {
        QObject* o = in(name);
        if (auto* a = qobject_cast<QAction*>(o))
            return a->toolTip();
        auto* w = qobject_cast<QWidget*>(o);
        return w ? w->toolTip() : QString();
    }
};

TEST_F(WindowControls, everyNamedControlAndTimerExists) {
    openReadOnly();
    const char* names[] = {
        // Panels, pages, chart, memo.
        "Panel1", "Panel3", "Panel4", "Panel6", "Panel10", "Panel13", "PageControl1", "TabSheet1",
        "TabSheet2", "TabSheet3", "TabSheet4", "ToolBar1", "ToolBar2", "Chart1", "Memo1", "Memo2",
        "Label35", "StatusBar1", "Timer1", "Timer2", "Timer3", "Action1",
        // File browser.
        "SpeedButton1", "DriveComboBox1", "DirectoryListBox1", "Edit1", "FileListBox1",
        // Chart panel.
        "SpeedButton3", "TrackBar1", "Edit49", "Label33", "ToolButton8", "ToolButton10",
        "ToolButton14", "ToolButton17", "ToolButton22", "ToolButton24", "ToolButton26",
        "ToolButton29",
        // Measurement tool bar.
        "ToolButton1", "ToolButton2", "ToolButton4", "ToolButton6", "ToolButton12", "ToolButton20",
        "ToolButton27",
        // Menus and popup items.
        "File1", "Open1", "Saveas1", "Printchart1", "Exit1", "Help1", "Oprogramie1", "System1",
        "Setting1", "Close1", "Closeandexit1", "Scalingofdiagram1", "Setlimitofdiagram1", "YValue1",
        "Visible1", "Thickline1", "Deleteseries1", "Marked1", "PopupMenu4",
        "Openaccordingwithsets1", "Pokaplikidanychdan1", "Pokaplikitxtxls1", "Pokawszystkiepliki1",
        "WstawdoMSExcel1", "WstawdoOpenOffice1", "MSExplorer1", "Update1",
        // "System properties..".
        "Label1", "Label2", "Label3", "Label4", "Label6", "Label7", "StringGrid2",
        // "Channel settings.".
        "Label10", "Edit2", "UpDown1", "CheckBox1", "Button3", "Label9", "Edit3", "UpDown2",
        "Label15", "Label5", "Label13", "ComboBox1", "LabeledEdit3", "UpDown13", "Label12",
        "Label34", "Edit35", "UpDown21", "Label36", "Edit36", "UpDown22", "Label8", "Edit4",
        "UpDown3", "Label11", "Edit5", "UpDown4", "LabeledEdit1", "LabeledEdit2", "CheckBox3",
        "Button1", "LabeledEdit6",
        // "Program settings".
        "LabeledEdit8", "CheckBox4", "Edit9", "UpDown6", "LabeledEdit7", "RadioGroup1",
        "RadioButton1", "RadioButton2", "CheckBox2", "LabeledEdit9", "Button2", "LabeledEdit4",
        "Button5", "Button4", "Label24", "Edit10", "Label25", "Edit11", "Label26", "CheckBox5",
        "LabeledEdit10", "Label23", "Edit21", "UpDown14", "LabeledEdit11", "LabeledEdit13",
        "LabeledEdit14", "RadioGroup2", "RadioButton3", "RadioButton4"};
    // findChild searches the whole tree under the form, so nesting inside panels or pages does not
    // matter.
    for (const char* name : names)
        EXPECT_NE(form->findChild<QObject*>(name), nullptr) << name;

    // The 18 value displays: selector, spin, unit label and value field.
    const char* displayControls[] = {
        "Edit6",   "Edit7",   "Edit8",   "Edit12",   "Edit13",   "Edit14",   "Edit22",   "Edit27",
        "Edit37",  "Edit42",  "UpDown7", "UpDown12", "UpDown15", "UpDown20", "UpDown23", "UpDown28",
        "Label37", "Label54", "Edit15",  "Edit20",   "Edit28",   "Edit33",   "Edit43",   "Edit48"};
    // These 24 names are checked the same way as the list above.
    for (const char* name : displayControls)
        EXPECT_NE(form->findChild<QObject*>(name), nullptr) << name;

    EXPECT_EQ(chart().seriesCount(), 64);
    // Right after a read-only open, Timer3 runs every 500 ms while Timer1 is stopped, and the
    // System1 and Setting1 menus are hidden from the menu bar.
    EXPECT_EQ(in<QTimer>("Timer3")->interval(), 500);
    EXPECT_TRUE(in<QTimer>("Timer3")->isActive());
    EXPECT_FALSE(in<QTimer>("Timer1")->isActive());
    EXPECT_FALSE(in<QMenu>("System1")->menuAction()->isVisible());
    EXPECT_FALSE(in<QMenu>("Setting1")->menuAction()->isVisible());
}

TEST_F(WindowControls, creationReplacesTheDesignedTextsWithPolishOnes) {
    openReadOnly();
    // The part after the dash is the name the copy runs under. The default open uses
    // "TarsilVizor", while the help test opens "TarsilVizor3".
    EXPECT_EQ(form->windowTitle(), "KOVA TarsilVizor - TarsilVizor");

    // Names ending in "Label" are the caption parts of the labeled edits. The last three entries
    // check that creation leaves those texts as designed.
    const std::pair<const char*, const char*> texts[] = {
        {"TabSheet1", "Obiekt"},
        {"TabSheet2", "Właściwości systemu"},
        {"TabSheet3", "Ustawienia kanałów"},
        {"TabSheet4", "Ustawienia programu"},
        {"RadioGroup2", "Typ wykresu"},
        {"Label10", "Kanał"},
        {"Label8", "Długość bufora pomiarowego"},
        {"Label3", "Częstotliwość:"},
        {"Label2", "Wejścia pomiarowe:"},
        {"LabeledEdit3Label", "Numery kanałów"},
        {"LabeledEdit9Label", "Okres pomiarów"},
        {"LabeledEdit14Label", "Opis prawej osi"},
        {"CheckBox1", "Aktywny"},
        {"CheckBox4", "Zapisz do pliku co"},
        {"CheckBox5", "Ustaw automatycznie granice:"},
        {"RadioButton2", "Raporty"},
        {"RadioButton4", "Słupkowy"},
        {"Button3", "Ustawienia domyślne"},
        {"Button4", "Otwórz konfig."},
        {"LabeledEdit8", "plik"},
        {"LabeledEdit7", "opis_pliku"},
        {"File1", "Plik"},
        {"Saveas1", "Zapisz jako..."},
        {"Exit1", "Zamknij"},
        {"Close1", "Zamknij"},
        {"Closeandexit1", "Wyjdź i zamknij"},
        {"Visible1", "Widoczne serie pogrubione"},
        {"Marked1", "Wartości Y dla całej serii"},
        {"Pokawszystkiepliki1", "Wszystkie pliki(*.*)"},
        {"Openaccordingwithsets1", "Otwórz zgodnie z ustawieniami"},
        // Texts the window keeps as designed.
        {"CheckBox2", "rzeczywisty czas pomiaru"},
        {"MSExplorer1", "MS Explorer"},
        {"ToolButton1", " X"},
    };
    for (const auto& [name, text] : texts)
        EXPECT_EQ(shown(name), QString::fromUtf8(text)) << name;

    // Most hints end with the control's shortcut in parentheses. The last two stay in English as
    // designed.
    const std::pair<const char*, const char*> hints[] = {
        {"ToolButton6", "Jeden pomiar (Ctrl+J)"},
        {"ToolButton2", "Monitorowanie (Ctrl+M)"},
        {"ToolButton4", "Stop monitorowania (Ctrl+Shift+M)"},
        {"ToolButton17", "Cały lub część wykresu"},
        {"ToolButton27", "Zamknij i wyjdź (Ctrl+Q)"},
        {"LabeledEdit4", "wartość 0 oznacza brak limitu"},
        {"Edit5", "Wartość z przedziału od 0 do 3"},
        {"RadioGroup1", "Wybierz pomiary lub raporty"},
        {"LabeledEdit9", "Ustaw okres pomiarów w odpowiednim formacie [hh:mm:ss.zzz]"},
        {"ComboBox1", "Wybierz funkcję"},
        {"ToolButton1", "Show of measurement properties  ON/OFF (Ctrl+P)"},
        {"ToolButton24", "Marked"},
    };
    for (const auto& [name, text] : hints)
        EXPECT_EQ(hint(name), QString::fromUtf8(text)) << name;

    auto* functions = in<QComboBox>("ComboBox1");
    // This is an ASSERT so the loop never reads past the list. The index order of the items is
    // part of what is checked.
    ASSERT_EQ(functions->count(), 12);
    const char* items[] = {
        "ŚREDNIA",       "SUMA2", "RÓŻNICA", "WART. SKUTECZNA", "P(moc czynna)", "S(moc pozorna)",
        "Q(moc bierna)", "U",     "I",       "cos φ",           "SUMA3",         "ZX770"};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(functions->itemText(i), QString::fromUtf8(items[i])) << i;
}

// "Help and upgrade" and F1 open the user guide; the About message names the copy, from the
// guide and from the menu.
TEST_F(WindowControls, helpOpensTheUserGuideAndAboutNamesTheCopy) {
    // A copy name other than the default shows that the About message carries the running copy's
    // name.
    openReadOnly("TarsilVizor3");
    auto* guide = in<UserGuideWindow>("UserGuide");
    EXPECT_EQ(in<QAction>("UserGuide1")->shortcut(), QKeySequence(Qt::Key_F1));
    // Hiding the guide before each way makes each check prove that its own click opened it.
    for (const char* way : {"ToolButton12", "UserGuide1"}) {
        guide->hide();
        click(way);
        EXPECT_TRUE(guide->isVisible()) << way;
    }
    const QString text = in<QTextBrowser>("GuideBrowser")->toPlainText();
    // The guide's text must hold the fixture's read-only, defaults-status and new-series messages.
    for (const char* message : {kReadOnlyText, kDefaultsStatusText, kNewSeriesCaption})
        EXPECT_TRUE(text.contains(QString::fromUtf8(message))) << message;

    // Each expectation is set before the click that should raise it, once from the guide's About
    // button and once from the menu item.
    prompts.expectMessage("KOVA TarsilVizor - TarsilVizor3", "O programie");
    click("GuideAbout");
    prompts.expectMessage("KOVA TarsilVizor - TarsilVizor3", "O programie");
    click("Oprogramie1");
}

// Keys: no Alt key is taken twice among the controls shown together on any page; the captions
// read as before; the viewer's items show their keys; and a key does what a click does.
TEST_F(WindowControls, keysAreUniqueOnEveryPageAndDoWhatAClickDoes) {
    openReadOnly();
    // An empty list means no page has two visible controls on the same Alt key.
    EXPECT_EQ(altKeyClashes(form.get()), std::vector<std::string>{});
    // CheckBox1 and CheckBox2 both use Alt+A. This is allowed because they sit on different pages,
    // channel settings and program settings.
    const std::tuple<const char*, const char*, const char*> letters[] = {
        {"CheckBox2", "rzeczywisty czas pomiaru", "Alt+A"},
        {"CheckBox1", "Aktywny", "Alt+A"},
        {"Button4", "Otwórz konfig.", "Alt+O"},
        {"RadioButton4", "Słupkowy", "Alt+S"},
    };
    for (const auto& [name, caption, key] : letters) {
        auto* b = in<QAbstractButton>(name);
        EXPECT_EQ(plainCaption(b->text()), QString::fromUtf8(caption)) << name;
        EXPECT_EQ(mnemonicKey(b->text()).toString().toStdString(), key) << name;
        // The key is also shown at the end of each tooltip, e.g. "(Alt+A)".
        EXPECT_TRUE(b->toolTip().endsWith(QString("(%1)").arg(key))) << name;
    }
    EXPECT_EQ(mnemonicKey(in<QMenu>("File1")->title()).toString(), "Alt+P");
    EXPECT_EQ(in<QAction>("Open1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(in<QAction>("SaveAsCsv1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));

    // Key presses need the window shown and active, and the ASSERT stops the test if it is not.
    ASSERT_TRUE(showActive(form.get()));
    // With the program-settings page current, Alt+A must reach CheckBox2 and not CheckBox1 on the
    // channel page.
    in<QTabWidget>("PageControl1")->setCurrentWidget(in<QWidget>("TabSheet4"));
    pressKey(form.get(), Qt::Key_A, Qt::AltModifier);
    // The check polls because the stored option changes only after the key has been handled. The
    // value 1 is what a click on the box stores.
    EXPECT_TRUE(waitUntil([&] { return form->options().realTimeStamps == 1; }))
        << "the setting is stored as by a click";
    const int panelOpen = form->options().propertiesPanelOpen;
    // Ctrl+P is the properties toggle named in ToolButton1's hint. The check compares with the
    // value read before the press rather than with a fixed value.
    pressKey(form.get(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(waitUntil([&] { return form->options().propertiesPanelOpen != panelOpen; }));
}

// What a screen reader or a test tool does through the accessibility interface is what a click
// does: toggling "rzeczywisty czas pomiaru" stores the setting, and the controls are found by
// name.
TEST_F(WindowControls, theAccessibilityInterfaceFindsAndClicksTheControls) {
    // installButtonAccessibility is called before the form opens, and nameControlsForAccessibility
    // is called on the opened form.
    installButtonAccessibility();
    openReadOnly();
    nameControlsForAccessibility(form.get());
    auto* realTime = in<QCheckBox>("CheckBox2");
    ASSERT_EQ(plainCaption(realTime->text()), "rzeczywisty czas pomiaru");
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(realTime);
    ASSERT_NE(iface, nullptr);
    ASSERT_NE(iface->actionInterface(), nullptr);
    // The toggle goes through the same interface a screen reader uses. processEvents then runs
    // pending events before the box and the stored option are checked.
    iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QCoreApplication::processEvents();
    EXPECT_TRUE(realTime->isChecked());
    EXPECT_EQ(form->options().realTimeStamps, 1);

    for (const char* name : {"Edit6", "Edit15", "StringGrid2", "ComboBox1"}) {
        // Each control's accessible name is its object name, which is how a tool finds it.
        EXPECT_EQ(in<QWidget>(name)->accessibleName(), name);
    }
}

} // namespace
