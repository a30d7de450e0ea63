// The controls of the main window, built once. Names and captions are the window's own; sizes
// are what a person needs to work with it, and every area can be resized.
#include "main/ui/TForm1.h"

#include "main/project/OptionsView.h"

#include "main/ui/FileList.h"
#include "main/ui/FormTimer.h"
#include "gui/LabeledEdit.h"
#include "gui/PanelWidth.h"
#include "main/ui/StringGrid.h"
#include "gui/UpDown.h"

#include "gui/ChartWidget.h"
#include "main/charts/ChartSlots.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zr90 {

namespace {

// Returns the caption with every '&' doubled, so Qt shows it as a literal ampersand instead of
// treating it as a mnemonic marker. For example, "Close & exit" becomes "Close && exit", which
// displays as "Close & exit" with no underlined letter. Buttons therefore start with no mnemonic;
// addShortcuts later gives the chosen buttons their underlined letter by name.
QString buttonText(const QString& caption) {
    QString text = caption;
    return text.replace("&", "&&");
}

// A row of tool buttons in a plain frame, so that a hidden button takes no room.
QFrame* toolBar(const char* name, QWidget* parent) {
    // The frame owns a horizontal layout with 2-pixel margins and spacing. toolButton appends to
    // that layout, and finishBar relies on it being a QHBoxLayout.
    auto* bar = new QFrame(parent);
    bar->setObjectName(name);
    bar->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    return bar;
}

// The hint serves as both the tool tip, kept raw, and the visible text, escaped by buttonText. A
// checkable button toggles on each click instead of springing back.
QToolButton* toolButton(QWidget* bar, const char* name, const QString& hint,
                        bool checkable = false) {
    auto* b = new QToolButton(bar);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setText(buttonText(hint));
    b->setCheckable(checkable);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    // If the bar has no layout, the button is still parented to the bar but is not placed in any
    // row.
    if (bar->layout())
        bar->layout()->addWidget(b);
    return b;
}

// Precondition: the bar was made by toolBar, because the cast to QHBoxLayout is unchecked. Call it
// after the bar's last button: the stretch fills the rest of the row and keeps the buttons packed
// to the left, so any button added later would sit to the right of the gap.
void finishBar(QWidget* bar) {
    static_cast<QHBoxLayout*>(bar->layout())->addStretch(1);
}

// A "-" caption yields a separator, and both the name and the enabled flag are then ignored. Other
// captions are used as given, not passed through buttonText, so a literal ampersand must be
// written as "&&" by the caller, as in "Close && exit".
QAction* menuItem(QMenu* menu, const char* name, const QString& caption, bool enabled = true) {
    if (caption == "-")
        return menu->addSeparator();
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    a->setEnabled(enabled);
    return a;
}

// The caption is escaped, so the button starts with no mnemonic. Buttons built with enabled false
// stay greyed until other code enables them.
QPushButton* button(const char* name, const QString& caption, QWidget* parent,
                    bool enabled = true) {
    auto* b = new QPushButton(buttonText(caption), parent);
    b->setObjectName(name);
    b->setEnabled(enabled);
    return b;
}

// Like button: the caption is escaped, and the initial checked state comes from the caller.
QCheckBox* checkBox(const char* name, const QString& caption, QWidget* parent,
                    bool checked = false) {
    auto* c = new QCheckBox(buttonText(caption), parent);
    c->setObjectName(name);
    c->setChecked(checked);
    return c;
}

// A null name leaves the object name empty, so such a label can't be looked up by name later;
// captions of this kind are only decoration.
QLabel* label(const char* name, const QString& caption, QWidget* parent) {
    auto* l = new QLabel(caption, parent);
    if (name)
        l->setObjectName(name);
    return l;
}

QLineEdit* lineEdit(const char* name, const QString& text, QWidget* parent) {
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(name);
    return e;
}

// Lines don't wrap, so long log lines scroll sideways. A caller can switch wrapping back on, as
// Memo5 does.
QPlainTextEdit* memo(const char* name, QWidget* parent) {
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(name);
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    return m;
}

// The up-down is parented to the given widget but not added to any layout; each caller places it
// next to its associated edit. The range is set first, then the associate edit, then the starting
// position.
UpDown* upDown(const char* name, QLineEdit* associate, int minimum, int maximum, int position,
               QWidget* parent) {
    auto* u = new UpDown(parent);
    u->setObjectName(name);
    u->setRange(minimum, maximum);
    u->setAssociate(associate);
    u->setPosition(position);
    return u;
}

// Wraps the content in a frameless scroll area that fills the page with zero margins. Because the
// area is widget-resizable, the content stretches with the page, and scroll bars appear only when
// the page is smaller than the content's minimum size. Precondition: the page has no layout yet,
// since this installs one.
QWidget* scrolled(QWidget* page, QWidget* content) {
    auto* area = new QScrollArea(page);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(content);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    return page;
}

// A bare tab widget whose pages are added by tabSheet.
QTabWidget* pageControl(const char* name, QWidget* parent) {
    auto* p = new QTabWidget(parent);
    p->setObjectName(name);
    return p;
}

// The tab is appended, so its index equals the number of tabs added before it. buildWindow hides
// tabs by these indices.
QWidget* tabSheet(const char* name, QTabWidget* pages, const QString& caption) {
    auto* page = new QWidget(pages);
    page->setObjectName(name);
    pages->addTab(page, caption);
    return page;
}

} // namespace

// Fixes the minimum and initial window size, then stacks the main tool bar above a vertical
// splitter that holds the chart area and the page control. Timers and name-only actions are
// created last.
void TForm1::buildWindow() {
    setMinimumSize(640, 480);
    resize(1200, 780);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);

    // Main tool bar.
    QFrame* bar = toolBar("ToolBar1", central);
    // Stored buttons are the ones other members reach directly. The unstored buttons below are
    // found by object name instead; addShortcuts looks up "ToolButton82" and "ToolButton7", so
    // these names must match its table.
    toolButton1_ = toolButton(bar, "ToolButton1", "Open data file...");
    toolButton9_ = toolButton(bar, "ToolButton9", "Close & exit");
    // The menu is parented to the window and is not attached to any button here. Its first caption
    // is pre-doubled because menuItem does not escape.
    closeMenu_ = new QMenu(this);
    closeMenu_->setObjectName("PopupMenu1");
    menuItem(closeMenu_, "Closeexit1", "Close && exit");
    menuItem(closeMenu_, "Exit1", "Exit");
    // Options.. is also given Ctrl+P by addShortcuts.
    toolButton11_ = toolButton(bar, "ToolButton11", "Settings and START ..", true);
    toolButton28_ = toolButton(bar, "ToolButton28", "Options..", true);
    toolButton(bar, "ToolButton82", "Taring of sensors.");
    toolButton(bar, "ToolButton7", "Help and upgrade..");
    finishBar(bar);
    layout->addWidget(bar);

    // The top pane holds the chart area and the bottom pane the pages. Children aren't
    // collapsible, so a drag can shrink either pane only to its minimum height of 160, never to
    // zero.
    mainSplitter_ = new QSplitter(Qt::Vertical, central);
    mainSplitter_->setObjectName("Splitter1");
    mainSplitter_->setChildrenCollapsible(false);
    mainSplitter_->addWidget(buildChartArea());

    // The panel is parented to the splitter and added explicitly below, after the chart area, so
    // it is the splitter's second widget.
    panel2_ = new QWidget(mainSplitter_);
    panel2_->setObjectName("Panel2");
    panel2_->setMinimumHeight(160);
    auto* panel2Layout = new QVBoxLayout(panel2_);
    panel2Layout->setContentsMargins(0, 0, 0, 0);
    pageControl1_ = pageControl("PageControl1", panel2_);
    // Tab order gives the indices: Settings 0, Dynamic measurement 1, Static test 2, Service 3,
    // Tests 4.
    scrolled(tabSheet("TabSheet3", pageControl1_, "Settings"), buildSettingsPage());
    scrolled(tabSheet("TabSheet1", pageControl1_, "Dynamic measurement"), buildDynamicPage());
    scrolled(tabSheet("TabSheet9", pageControl1_, "Static test"), buildStaticPage());
    // The Service tab page itself is kept, not its scrolled content, because scrolled returns the
    // page.
    servicePage_ = tabSheet("TabSheet2", pageControl1_, "Service");
    scrolled(servicePage_, buildServicePage());
    scrolled(tabSheet("TabSheet5", pageControl1_, "Tests"), buildTestsPage());
    // Hides Service (index 3) and Tests (index 4) by position. Inserting a tab before them would
    // make these calls hide the wrong pages.
    pageControl1_->setTabVisible(3, false);
    pageControl1_->setTabVisible(4, false);
    panel2Layout->addWidget(pageControl1_);
    mainSplitter_->addWidget(panel2_);
    // Extra height from resizing goes to the chart pane only. setSizes asks for a 420:330 split at
    // the start, which Qt scales to the space available.
    mainSplitter_->setStretchFactor(0, 1);
    mainSplitter_->setStretchFactor(1, 0);
    mainSplitter_->setSizes({420, 330});
    layout->addWidget(mainSplitter_, 1);
    setCentralWidget(central);

    timer1_ = new FormTimer("Timer1", 200, false, this);
    timer2_ = new FormTimer("Timer2", 2000, false, this);
    timer3_ = new FormTimer("Timer3", 1000, false, this);
    timer4_ = new FormTimer("Timer4", 3000, false, this);

    // These actions have no button or menu entry. They are parented to and added to the window, so
    // other code can find them by object name; each one's text equals its name.
    auto* action = new QAction("TarsilVizorCreate1", this);
    action->setObjectName("TarsilVizorCreate1");
    addAction(action);
    for (const char* name :
         {"ustawParKalibracyjne", "UstawProjekt", "Rysuj41", "Rysuj4", "Rysuj6", "New2chart1",
          "OdswierzOpisWykresu", "Czestotliwosc", "ZapiszJakoTekst"}) {
        auto* a = new QAction(name, this);
        a->setObjectName(name);
        addAction(a);
    }
}

// Builds the chart tool bar above a horizontal splitter, with a hidden list panel on the left and
// the chart taking the remaining width.
QWidget* TForm1::buildChartArea() {
    auto* area = new QWidget(this);
    area->setObjectName("Panel1");
    area->setMinimumHeight(160);
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    QFrame* bar = toolBar("ToolBar2", area);
    toolButton(bar, "ToolButton31", "Data from file..", true);
    toolButton20_ = toolButton(bar, "ToolButton20", "Update..", true);
    // With MenuButtonPopup, clicking the button's body triggers the button, and its arrow opens
    // the scaling menu. addShortcuts gives this button Ctrl+L.
    QToolButton* scaling = toolButton(bar, "ToolButton18", "Scaling..");
    auto* scalingMenu = new QMenu(this);
    scalingMenu->setObjectName("PopupMenu5");
    menuItem(scalingMenu, "Scaling1", "Scaling of diagram.");
    menuItem(scalingMenu, "Setalimit1", "Set limit of diagram.");
    scaling->setMenu(scalingMenu);
    scaling->setPopupMode(QToolButton::MenuButtonPopup);
    toolButton14_ = toolButton(bar, "ToolButton14", "3D view..", true);
    toolButton(bar, "ToolButton22", "Marked...", true);
    toolButton16_ = toolButton(bar, "ToolButton16", "Show parameters..", true);
    toolButton(bar, "ToolButton37", "Save chart as text..");
    toolButton(bar, "ToolButton5", "Copy..");
    finishBar(bar);
    layout->addWidget(bar);

    chartSplitter_ = new QSplitter(Qt::Horizontal, area);
    chartSplitter_->setObjectName("Splitter2");
    // The list panel can be dragged between 60 and 400 pixels wide, but it starts hidden, so the
    // chart has the whole width.
    panel4_ = new QWidget(chartSplitter_);
    panel4_->setObjectName("Panel4");
    panel4_->setMinimumWidth(60);
    panel4_->setMaximumWidth(400);
    auto* panel4Layout = new QVBoxLayout(panel4_);
    panel4Layout->setContentsMargins(0, 0, 0, 0);
    auto* list = new QListWidget(panel4_);
    list->setObjectName("ListBox1");
    panel4Layout->addWidget(list);
    panel4_->setVisible(false);
    chartSplitter_->addWidget(panel4_);

    chart1_ = new ChartWidget(chartSplitter_);
    chart1_->setObjectName("Chart1");
    chart1_->setMinimumSize(200, 120);
    chart1_->setCursor(Qt::CrossCursor);
    // Four slot series, then one per channel: "k 1".."k 32" and "k33".."k77".
    chart1_->setSeriesCount(81);
    for (int i = 1; i <= 81; ++i)
        chart1_->setSeriesTitle(i - 1, i <= 32 ? QString("k %1").arg(i) : QString("k%1").arg(i));
    // Only the first kChartSlots series get slot colours, so kSlotColours must have at least that
    // many entries.
    for (int i = 0; i < kChartSlots; ++i)
        chart1_->setSeriesColour(i, kSlotColours[static_cast<std::size_t>(i)]);
    chart1_->setLeftAxisLabelsVisible(false);
    chart1_->setLegendVisible(false);
    chartSplitter_->addWidget(chart1_);
    // The list panel keeps its width and the chart takes any extra width.
    chartSplitter_->setStretchFactor(0, 0);
    chartSplitter_->setStretchFactor(1, 1);
    layout->addWidget(chartSplitter_, 1);
    return area;
}

// The splitter is built without a parent; scrolled reparents it into the Settings tab's scroll
// area. It holds three columns: file lists, the channel grid and a notebook.
QWidget* TForm1::buildSettingsPage() {
    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->setObjectName("Splitter3");

    // Left: the sensor and system lists.
    pageControl2_ = pageControl("PageControl2", splitter);
    pageControl2_->setMinimumWidth(160);
    QWidget* systems = tabSheet("TabSheet7", pageControl2_, "Systems");
    {
        auto* l = new QVBoxLayout(systems);
        l->setContentsMargins(2, 2, 2, 2);
        QFrame* bar = toolBar("ToolBar5", systems);
        toolButton(bar, "ToolButton59", "Open sensors directory.");
        finishBar(bar);
        l->addWidget(bar);
        // Both file lists filter with "*.s*", so the Systems and Sensors tabs start with the same
        // pattern.
        fileListBox4_ = new FileList("FileListBox4", "*.s*", systems);
        fileListBox4_->setToolTip("Double click to add..");
        l->addWidget(fileListBox4_, 1);
    }
    QWidget* sensors = tabSheet("TabSheet6", pageControl2_, "Sensors");
    {
        auto* l = new QVBoxLayout(sensors);
        l->setContentsMargins(2, 2, 2, 2);
        QFrame* bar = toolBar("ToolBar4", sensors);
        toolButton(bar, "ToolButton39", "Open sensors directory.");
        finishBar(bar);
        l->addWidget(bar);
        fileListBox1_ = new FileList("FileListBox1", "*.s*", sensors);
        fileListBox1_->setToolTip("Double click to add  or click to see properties..");
        l->addWidget(fileListBox1_, 1);
    }
    splitter->addWidget(pageControl2_);

    // Middle: the channel grid and its tools.
    auto* channels = new QWidget(splitter);
    channels->setObjectName("Panel5");
    {
        auto* l = new QVBoxLayout(channels);
        l->setContentsMargins(2, 2, 2, 2);
        QFrame* bar = toolBar("ToolBar3", channels);
        toolButton(bar, "ToolButton47", "Enable to change settings.", true);
        bar->layout()->addWidget(label(nullptr, "Fix  max number of channels", bar));
        // The edit starts at "17", which matches the up-down's starting position of 17 in its
        // range of 1 to 64. Both controls start disabled.
        auto* count = lineEdit("Edit3", "17", bar);
        count->setMaximumWidth(40);
        count->setEnabled(false);
        bar->layout()->addWidget(count);
        upDown2_ = upDown("UpDown2", count, 1, 64, 17, bar);
        upDown2_->setEnabled(false);
        bar->layout()->addWidget(upDown2_);
        // The New and Open settings buttons start disabled. The save button stays enabled and has
        // its own menu.
        toolButton(bar, "ToolButton54", "New setings..")->setEnabled(false);
        toolButton(bar, "ToolButton50", "Open existing settings.")->setEnabled(false);
        QToolButton* save = toolButton(bar, "ToolButton52", "Save system settings..");
        auto* saveMenu = new QMenu(this);
        saveMenu->setObjectName("PopupMenu6");
        menuItem(saveMenu, "Savesystemsetingas1", "Save system seting as..");
        save->setMenu(saveMenu);
        save->setPopupMode(QToolButton::MenuButtonPopup);
        // The empty label sits just before the stretch, so any text set on it later appears right
        // after the save button.
        bar->layout()->addWidget(label("Label28", "", bar));
        finishBar(bar);
        l->addWidget(bar);
        stringGrid2_ = new StringGrid("StringGrid2", 4, 17, channels);
        stringGrid2_->setToolTip("Create control program..");
        // Only the first three columns get explicit widths; any further column keeps the grid's
        // default width.
        stringGrid2_->setColumnWidth(0, 36);
        stringGrid2_->setColumnWidth(1, 36);
        stringGrid2_->setColumnWidth(2, 180);
        stringGrid2_->setMinimumWidth(260);
        l->addWidget(stringGrid2_, 1);
    }
    splitter->addWidget(channels);

    // Right: the sensor, the project and the care text.
    auto* notebook = pageControl("TabbedNotebook1", splitter);
    notebook->setMinimumWidth(200);
    QWidget* sensor = tabSheet("TabSheet12", notebook, "Sensor");
    {
        auto* l = new QVBoxLayout(sensor);
        l->setContentsMargins(2, 2, 2, 2);
        auto* properties = new StringGrid("StringGrid1", 3, 2, sensor);
        properties->setColumnWidth(0, 90);
        properties->setColumnWidth(1, 90);
        l->addWidget(properties, 1);
        // The label starts hidden and empty below the property grid.
        QLabel* shown = label("Label2", "", sensor);
        shown->setVisible(false);
        l->addWidget(shown);
    }
    QWidget* project = tabSheet("TabSheet13", notebook, "Project");
    {
        auto* l = new QVBoxLayout(project);
        l->setContentsMargins(2, 2, 2, 2);
        label27_ = label("Label27", "ProjectFileName", project);
        l->addWidget(label27_);
        treeView2_ = new QTreeWidget(project);
        treeView2_->setObjectName("TreeView2");
        treeView2_->setHeaderHidden(true);
        treeView2_->setToolTip("Click to  activate..");
        treeView2_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // With a custom context-menu policy, a right click emits customContextMenuRequested
        // instead of showing a default menu. For a scroll area that point is in viewport
        // coordinates, so it is mapped through viewport() to place the popup under the cursor.
        treeView2_->setContextMenuPolicy(Qt::CustomContextMenu);
        auto* projectMenu = new QMenu(this);
        projectMenu->setObjectName("ProjectMenu4");
        menuItem(projectMenu, "Rename1", "Save project");
        menuItem(projectMenu, "Saveasproject1", "Save project as..");
        menuItem(projectMenu, "Openexistingproject1", "Open project...");
        // Each "-" entry becomes a separator. Its name "N1" is not applied, because menuItem
        // returns early.
        menuItem(projectMenu, "N1", "-");
        menuItem(projectMenu, "Addsystem1", "Add new system to project");
        // "Remove system from project" starts disabled; the other project entries are enabled.
        menuItem(projectMenu, "Remowe1", "Remove system from project", false);
        menuItem(projectMenu, "Newproject1", "New project");
        menuItem(projectMenu, "N2", "-");
        menuItem(projectMenu, "Allactive1", "All active...");
        menuItem(projectMenu, "Allnotactive1", "All not active...");
        menuItem(projectMenu, "N3", "-");
        menuItem(projectMenu, "ProjectProperties", "Project properties");
        // The lambda captures the menu pointer. The menu is parented to the window, so it lives as
        // long as the tree that uses it.
        connect(treeView2_, &QWidget::customContextMenuRequested, this,
                [this, projectMenu](const QPoint& at) {
                    projectMenu->popup(treeView2_->viewport()->mapToGlobal(at));
                });
        l->addWidget(treeView2_, 1);
    }
    QWidget* care = tabSheet("TabSheet14", notebook, "Care");
    {
        auto* l = new QVBoxLayout(care);
        l->setContentsMargins(2, 2, 2, 2);
        QPlainTextEdit* note = memo("Memo3", care);
        // The short note is capped at 60 pixels; Memo4 below it takes all remaining height.
        note->setMaximumHeight(60);
        l->addWidget(note);
        l->addWidget(memo("Memo4", care), 1);
    }
    splitter->addWidget(notebook);
    // Extra width is shared 1:3:2 among the lists, the channel grid and the notebook.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 3);
    splitter->setStretchFactor(2, 2);
    return splitter;
}

// Wraps content in a framed panel with a title label named after the panel (for example
// "Panel13Title") and a checkable "X" toggle that starts checked. The content is reparented into
// the panel. The panel and its toggle are recorded at the given index in sidePanels_ and
// panelButtons_, so the index must be within those arrays and unique per panel.
QWidget* TForm1::sidePanel(const char* name, const char* buttonName, const QString& title,
                           QWidget* content, int index) {
    auto* panel = new QFrame;
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::StyledPanel);
    // The open width is set first. After the content is in place it is passed as the starting
    // width to widthShowingContents, whose result becomes the final fixed width.
    panel->setFixedWidth(kSidePanelOpenWidth);
    auto* l = new QVBoxLayout(panel);
    l->setContentsMargins(2, 2, 2, 2);
    auto* head = new QHBoxLayout;
    QLabel* caption = label(nullptr, title, panel);
    caption->setObjectName(QString(name) + "Title");
    head->addWidget(caption, 1);
    auto* toggle = new QToolButton(panel);
    toggle->setObjectName(buttonName);
    toggle->setText("X");
    toggle->setCheckable(true);
    toggle->setChecked(true);
    toggle->setFixedSize(18, 18);
    head->addWidget(toggle, 0, Qt::AlignRight | Qt::AlignTop);
    l->addLayout(head);
    content->setParent(panel);
    l->addWidget(content, 1);
    panel->setFixedWidth(widthShowingContents(panel, kSidePanelOpenWidth));
    sidePanels_[index] = panel;
    panelButtons_[index] = toggle;
    return panel;
}

// Lays out the five side panels left to right with indices 0 to 4. A trailing stretch keeps them
// packed to the left when the page is wider than they are.
QWidget* TForm1::buildDynamicPage() {
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(4);

    // Recorded files.
    auto* files = new QWidget;
    {
        auto* l = new QVBoxLayout(files);
        l->setContentsMargins(0, 0, 0, 0);
        QFrame* bar = toolBar("ToolBar6", files);
        toolButton(bar, "ToolButton45", "Open data files directory..");
        finishBar(bar);
        l->addWidget(bar);
        // Recordings are listed with the "*.buf" pattern. The list's context menu carries the
        // export commands handled in the export code.
        fileListBox2_ = new FileList("FileListBox2", "*.buf", files);
        fileListBox2_->setContextMenuPolicy(Qt::CustomContextMenu);
        auto* menu = new QMenu(this);
        menu->setObjectName("PopupMenu2");
        menuItem(menu, "Measureproperties1", "Measure properties.", false);
        menuItem(menu, "SaveAsText", "SaveAsText", false);
        // The whole-recording export starts disabled, while the chart-part export is enabled from
        // the start. Its handler itself reports when the chart shows no recording and then returns
        // without asking for a file.
        menuItem(menu, "ExportRecording", "Export to HDF5 / MATLAB / CSV...", false);
        menuItem(menu, "ExportChartPart", "Export the part shown in the chart...");
        menuItem(menu, "Update1", "Update");
        connect(fileListBox2_, &QWidget::customContextMenuRequested, this,
                [this, menu](const QPoint& at) {
                    menu->popup(fileListBox2_->viewport()->mapToGlobal(at));
                });
        l->addWidget(fileListBox2_, 1);
        // ExportRecordingExecute joins recordingsDir() with this edit's text, so the edit holds
        // the recording name that whole-recording export uses. Its initial text is the pattern
        // "*.buf".
        edit2_ = lineEdit("Edit2", "*.buf", files);
        l->addWidget(edit2_);
    }
    row->addWidget(sidePanel("Panel13", "SpeedButton2", "Files:", files, 0));

    // A new measurement.
    auto* measurement = new QGroupBox("  New measurement:  ");
    measurement->setObjectName("GroupBox1");
    {
        auto* l = new QGridLayout(measurement);
        l->addWidget(label("Label6", "File name:", measurement), 0, 0, 1, 2);
        edit1_ = lineEdit("Edit1", "measure", measurement);
        l->addWidget(edit1_, 1, 0, 1, 2);
        // Connected starts enabled while Disconnected and START start disabled. addShortcuts gives
        // these buttons Alt+C, Alt+D and Alt+S.
        button5_ = button("Button5", "Connected", measurement);
        button3_ = button("Button3", "Disconnected", measurement, false);
        l->addWidget(button5_, 2, 0);
        l->addWidget(button3_, 2, 1);
        bitBtn1_ = button("BitBtn1", "START", measurement, false);
        bitBtn1_->setToolTip("Start/STOP measurement..");
        QPushButton* records = button("BitBtn2", "Records", measurement);
        records->setToolTip("On/off recording to file..");
        l->addWidget(bitBtn1_, 3, 0);
        l->addWidget(records, 3, 1);
        // The check box is captioned with the recording's file name: it has the whole row.
        l->addWidget(checkBox("CheckBox7", "FileName", measurement), 4, 0, 1, 2);
        l->addWidget(label("Label25", "            -----", measurement), 5, 0, 1, 2);
        // The running measurement: records, rate and lost frames, updated live.
        l->addWidget(label("LabelLiveRecords", "", measurement), 6, 0, 1, 2);
        l->addWidget(label("LabelFramesLost", "Lost frames: 0", measurement), 7, 0, 1, 2);
        // Row 8 is empty and takes all spare height, so the rows above stay at the top of the
        // group.
        l->setRowStretch(8, 1);
    }
    row->addWidget(sidePanel("Panel15", "SpeedButton1", "Measurement:", measurement, 1));

    // The chosen recording.
    auto* properties = new QWidget;
    {
        auto* l = new QVBoxLayout(properties);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(label("Label8", "Initial time:", properties));
        l->addWidget(label("Label7", "dd-mm-yyyy  hh:mm:ss", properties));
        l->addWidget(label("Label9", "Note:", properties));
        QPlainTextEdit* note = memo("Memo5", properties);
        note->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        l->addWidget(note, 1);
    }
    row->addWidget(sidePanel("Panel16", "SpeedButton3", "File properties:", properties, 2));

    // Chart window and slots.
    auto* chart = new QWidget;
    {
        auto* l = new QVBoxLayout(chart);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(label("Label10", "File pointer", chart));
        auto* pointer = new QSlider(Qt::Horizontal, chart);
        pointer->setObjectName("TrackBar1");
        // The file pointer slider spans 0 to 1000, and a page step of 1 makes clicks on the groove
        // move it one unit.
        pointer->setRange(0, 1000);
        pointer->setPageStep(1);
        l->addWidget(pointer);
        l->addWidget(label("Label11", "Bufor length.", chart));
        trackBar2_ = new QSlider(Qt::Horizontal, chart);
        trackBar2_->setObjectName("TrackBar2");
        // The buffer length slider spans 20 to 10000 and starts at 500.
        trackBar2_->setRange(20, 10000);
        trackBar2_->setPageStep(1);
        trackBar2_->setValue(500);
        l->addWidget(trackBar2_);
        auto* slotBox = new QGroupBox("  Add to chart       OLF    PR ", chart);
        slotBox->setObjectName("GroupBox2");
        auto* g = new QGridLayout(slotBox);
        // One row per chart slot. The group's title holds the OLF and PR column headings, and the
        // check boxes in columns 3 and 4 have no captions of their own.
        const char* captions[4] = {"1 k", "2 k", "3 k", "4 k "};
        const char* edits[4] = {"Edit5", "Edit6", "Edit7", "Edit8"};
        const char* pickers[4] = {"UpDown1", "UpDown3", "UpDown4", "UpDown5"};
        const char* olf[4] = {"CheckBox11", "CheckBox12", "CheckBox13", "CheckBox14"};
        const char* pr[4] = {"CheckBox21", "CheckBox22", "CheckBox23", "CheckBox24"};
        const char* starts[4] = {"1", "0", "0", "0"};
        for (int i = 0; i < 4; ++i) {
            g->addWidget(label(nullptr, captions[i], slotBox), i, 0);
            QLineEdit* e = lineEdit(edits[i], starts[i], slotBox);
            e->setMaximumWidth(36);
            g->addWidget(e, i, 1);
            // Each picker ranges over channels 0 to 32. Slot 0 starts at 1 and the rest at 0,
            // matching the "1"/"0" starting texts of their edits. The pickers are kept in
            // channelPickers_ by slot index.
            channelPickers_[i] = upDown(pickers[i], e, 0, 32, i == 0 ? 1 : 0, slotBox);
            g->addWidget(channelPickers_[i], i, 2);
            g->addWidget(checkBox(olf[i], "", slotBox), i, 3);
            g->addWidget(checkBox(pr[i], "", slotBox), i, 4);
        }
        l->addWidget(slotBox);
        l->addStretch(1);
    }
    row->addWidget(sidePanel("Panel20", "SpeedButton4", "Chart properties:", chart, 3));

    // Filters, the device's low-pass and the frequency estimate.
    auto* filters = new QWidget;
    {
        auto* l = new QVBoxLayout(filters);
        l->setContentsMargins(0, 0, 0, 0);
        auto* box = new QGroupBox(" OnLine_Filter    Peak_Reducer ", filters);
        box->setObjectName("GroupBox3");
        auto* g = new QGridLayout(box);
        // Each of the four rows pairs an online-filter edit starting at "100" with an empty
        // peak-reducer edit, kept in filterEdits_ and peakEdits_ by row.
        const char* online[4] = {"Edit11", "Edit12", "Edit13", "Edit14"};
        const char* peak[4] = {"Edit21", "Edit22", "Edit23", "Edit24"};
        for (int i = 0; i < 4; ++i) {
            g->addWidget(label(nullptr, QString::number(i + 1), box), i, 0);
            filterEdits_[i] = lineEdit(online[i], "100", box);
            g->addWidget(filterEdits_[i], i, 1);
            peakEdits_[i] = lineEdit(peak[i], "", box);
            g->addWidget(peakEdits_[i], i, 2);
        }
        peakEdits_[0]->setToolTip("Peak  reducer");
        // The check box spans all three columns under the four rows. addShortcuts gives it Alt+A.
        g->addWidget(checkBox("CheckBox2", "Always from beginning", box), 4, 0, 1, 3);
        l->addWidget(box);

        auto* lowpass = new QWidget(filters);
        lowpass->setObjectName("Panel22");
        auto* ll = new QVBoxLayout(lowpass);
        ll->setContentsMargins(0, 0, 0, 0);
        ll->addWidget(label("Label21", " Lowpass", lowpass));
        auto* aa = new QGroupBox("  anti-aliasing filters ", lowpass);
        aa->setObjectName("GroupBox4");
        auto* ag = new QGridLayout(aa);
        // Anti-aliasing starts switched on.
        checkBox5_ = checkBox("CheckBox5", "On/Off", aa, true);
        ag->addWidget(checkBox5_, 0, 0, 1, 2);
        auto* frequency = new LabeledEdit("LabeledEdit5", "Frequency [Hz]", "30", aa);
        // Typed input is limited to four characters and to integers 0 to 9999 by the validator.
        // The up-down attached below steps the same edit from a starting value of 30.
        frequency->edit()->setMaxLength(4);
        frequency->edit()->setValidator(new QIntValidator(0, 9999, frequency->edit()));
        ag->addWidget(frequency, 1, 0);
        upDown7_ = upDown("UpDown7", frequency->edit(), 1, 10000, 30, aa);
        ag->addWidget(upDown7_, 1, 1, Qt::AlignBottom);
        ll->addWidget(aa);
        auto* estimate = new QHBoxLayout;
        // The "---" label takes the spare width beside the Frequency 1 button. addShortcuts gives
        // that button Alt+q.
        estimate->addWidget(button("Button11", "Frequency 1", lowpass));
        estimate->addWidget(label("Label20", "---", lowpass), 1);
        ll->addLayout(estimate);
        l->addWidget(lowpass);
        l->addStretch(1);
    }
    row->addWidget(sidePanel("Panel21", "SpeedButton5", "Filtr properties:", filters, 4));
    row->addStretch(1);
    return page;
}

// Builds four panels in a row: logged files, the log, test properties and static settings. Only
// the log stretches. These panels are not recorded in sidePanels_ or panelButtons_, and their "X"
// toggles are not checkable.
QWidget* TForm1::buildStaticPage() {
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(4);

    // Works like sidePanel but without registering the panel. It returns the panel together with
    // its layout, so the caller can add content below the header.
    auto makePanel = [&](const char* name, const char* buttonName, const QString& title,
                         int width) {
        auto* panel = new QFrame(page);
        panel->setObjectName(name);
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFixedWidth(width);
        auto* l = new QVBoxLayout(panel);
        l->setContentsMargins(2, 2, 2, 2);
        auto* head = new QHBoxLayout;
        head->addWidget(label(nullptr, title, panel), 1);
        auto* toggle = new QToolButton(panel);
        toggle->setObjectName(buttonName);
        toggle->setText("X");
        toggle->setFixedSize(18, 18);
        head->addWidget(toggle, 0, Qt::AlignRight | Qt::AlignTop);
        l->addLayout(head);
        return std::pair{panel, l};
    };

    // Logged files.
    auto [files, fl] = makePanel("Panel23", "SpeedButton6", "Files:", 210);
    {
        QFrame* bar = toolBar("ToolBar7", files);
        toolButton(bar, "ToolButton56", "Open data files directory..");
        finishBar(bar);
        fl->addWidget(bar);
        fileListBox3_ = new FileList("FileListBox3", "*.dan", files);
        fileListBox3_->setToolTip("Size");
        fileListBox3_->setContextMenuPolicy(Qt::CustomContextMenu);
        auto* menu = new QMenu(this);
        menu->setObjectName("PopupMenu3");
        menuItem(menu, "danfile1", "*.dan files");
        menuItem(menu, "txtfile1", "*.txt files");
        menuItem(menu, "dantxtfiles1", "*.dan *.txt files");
        menuItem(menu, "file1", "*.* files");
        menuItem(menu, "N4", "-");
        menuItem(menu, "Char1", "Char");
        menuItem(menu, "Chart", "Vizor");
        menuItem(menu, "Edit4", "Edit");
        menuItem(menu, "Update2", "Update");
        connect(fileListBox3_, &QWidget::customContextMenuRequested, this,
                [this, menu](const QPoint& at) {
                    menu->popup(fileListBox3_->viewport()->mapToGlobal(at));
                });
        fl->addWidget(fileListBox3_, 1);
    }
    // The fixed width is recomputed once the content exists, with the panel's current width passed
    // as the starting width.
    files->setFixedWidth(widthShowingContents(files, files->width()));
    row->addWidget(files);

    // The log.
    auto* log = new QFrame(page);
    log->setObjectName("Panel24");
    // The log is the only panel with stretch 1, so it takes all spare width in the row.
    log->setMinimumWidth(260); // widened below when its tool bar needs more
    {
        auto* l = new QVBoxLayout(log);
        l->setContentsMargins(2, 2, 2, 2);
        QFrame* bar = toolBar("ToolBar8", log);
        toolButton(bar, "ToolButton66", "New...");
        toolButton(bar, "ToolButton63", "Open data file..");
        toolButton(bar, "ToolButton68", "Save as..");
        toolButton(bar, "ToolButton70", "Stop..");
        // Measure and Start measuring start disabled, and Start measuring is checkable.
        // addShortcuts gives Stop, Start measuring and Measure Alt+p, Alt+S and Alt+e.
        toolButton74_ = toolButton(bar, "ToolButton74", "Measure..");
        toolButton74_->setEnabled(false);
        toolButton72_ = toolButton(bar, "ToolButton72", "Start measuring..", true);
        toolButton72_->setEnabled(false);
        finishBar(bar);
        l->addWidget(bar);
        l->addWidget(memo("Memo1", log), 1);
    }
    log->setMinimumWidth(widthShowingContents(log, 260));
    row->addWidget(log, 1);

    // Test properties.
    auto [tests, tl] = makePanel("Panel29", "SpeedButton8", "Test propertis", 426);
    {
        auto* pages = pageControl("PageControl3", tests);
        QWidget* values = tabSheet("TabSheet10", pages, "Measurement");
        auto* vl = new QVBoxLayout(values);
        vl->setContentsMargins(0, 0, 0, 0);
        stringGrid4_ = new StringGrid("StringGrid4", 4, 17, values);
        stringGrid4_->setFont(QFont("Arial"));
        // Both grids use the same four column widths: 21, 21, 60 and 300 pixels.
        const int widths[4] = {21, 21, 60, 300};
        for (int c = 0; c < 4; ++c)
            stringGrid4_->setColumnWidth(c, widths[c]);
        vl->addWidget(stringGrid4_);
        QWidget* setups = tabSheet("TabSheet11", pages, "Set up measurements");
        auto* sl = new QVBoxLayout(setups);
        sl->setContentsMargins(0, 0, 0, 0);
        auto* grid5 = new StringGrid("StringGrid5", 4, 17, setups);
        grid5->setFont(QFont("Arial"));
        for (int c = 0; c < 4; ++c)
            grid5->setColumnWidth(c, widths[c]);
        sl->addWidget(grid5);
        tl->addWidget(pages, 1);
    }
    tests->setFixedWidth(widthShowingContents(tests, tests->width()));
    row->addWidget(tests);

    // Settings of the static measurement.
    auto [settings, stl] = makePanel("Panel26", "SpeedButton9", "Settings", 262);
    {
        auto* name = new LabeledEdit("LabeledEdit2", "Static file name:", "", settings);
        labeledEdit2_ = name->edit();
        stl->addWidget(name);
        auto* every = new QHBoxLayout;
        every->addWidget(checkBox("CheckBox4", "", settings, true), 0, Qt::AlignBottom);
        auto* count = new LabeledEdit("LabeledEdit4", "Save to file  every:", "1", settings);
        // The validator accepts 0 to 999999 typed, while the up-down next to it steps between 1
        // and 3600 from a start of 1.
        count->edit()->setValidator(new QIntValidator(0, 999999, count->edit()));
        every->addWidget(count, 1);
        every->addWidget(upDown("UpDown6", count->edit(), 1, 3600, 1, settings), 0,
                         Qt::AlignBottom);
        stl->addLayout(every);
        auto* sample = new QHBoxLayout;
        // The sample period starts at "00:00", right-aligned. The label beside it shows the
        // hh:mm:ss form.
        auto* period = new LabeledEdit("LabeledEdit3", "Measurement sample.", "00:00", settings);
        labeledEdit3_ = period->edit();
        labeledEdit3_->setAlignment(Qt::AlignRight);
        sample->addWidget(period, 1);
        sample->addWidget(label("Label23", "hh:mm:ss", settings), 0, Qt::AlignBottom);
        stl->addLayout(sample);
        auto* connection = new QHBoxLayout;
        // Like the dynamic page's pair, Connected starts enabled and Disconnected disabled. The
        // two pages can share Alt+C and Alt+D because only one page is shown at a time.
        button12_ = button("Button12", "Connected", settings);
        button13_ = button("Button13", "Disconnected", settings, false);
        connection->addWidget(button12_);
        connection->addWidget(button13_);
        stl->addLayout(connection);
        stl->addWidget(label("Label24", "Char file name:", settings));
        stl->addWidget(lineEdit("Edit9", "*.dan", settings));
        stl->addWidget(
            checkBox("CheckBox6", "All values of static measurement to char.", settings));
        stl->addStretch(1);
    }
    settings->setFixedWidth(widthShowingContents(settings, settings->width()));
    row->addWidget(settings);
    return page;
}

// A column of record controls on the left, then two memos sharing the rest of the width 2:1. The
// Service tab itself starts hidden.
QWidget* TForm1::buildServicePage() {
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(2, 2, 2, 2);
    auto* controls = new QVBoxLayout;
    auto* record = new LabeledEdit("LabeledEdit1", "Record:", "", page);
    labeledEdit1_ = record->edit();
    labeledEdit1_->setMinimumWidth(300);
    controls->addWidget(record);
    QPushButton* create = button("Button10", "Create Record. ", page);
    create->setToolTip("Create  record from current settings..");
    controls->addWidget(create);
    controls->addWidget(checkBox("CheckBox1", "Do not change Record", page));
    // addShortcuts gives this START button Alt+S, which acts only while the Service tab is shown.
    controls->addWidget(button("Button2", "START", page));
    controls->addWidget(button("Button14", "stop start", page));
    controls->addWidget(button("Button7", "Zamknij", page));
    controls->addStretch(1);
    row->addLayout(controls);
    QPlainTextEdit* log = memo("Memo2", page);
    // The vertical scroll bar is always shown, so the memo's width doesn't change when the log
    // grows past one screen.
    log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    row->addWidget(log, 2);
    row->addWidget(memo("Memo6", page), 1);
    return page;
}

// A single label above a stretch. The Tests tab that holds it starts hidden.
QWidget* TForm1::buildTestsPage() {
    auto* page = new QWidget;
    auto* l = new QVBoxLayout(page);
    l->addWidget(label("Label30", "Tests", page));
    l->addStretch(1);
    return page;
}

} // namespace zr90
