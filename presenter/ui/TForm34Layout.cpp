// The controls of the main window, with their designed (English) texts and their handlers.

#include "gui/ChartWidget.h"
#include "gui/UserGuideWindow.h"
#include "presenter/ChannelFunction.h"
#include "presenter/ChannelFunctions.h"
#include "presenter/FileBrowser.h"
#include "presenter/ValueDisplays.h"
#include "gui/FinishedEdit.h"
#include "gui/LabeledEdit.h"
#include "presenter/ui/PanelSplitter.h"
#include "presenter/ui/TForm34.h"
#include "gui/UpDown.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace zr90 {

namespace {

// Below this a value display shows its overflow mark rather than a number too small to read.
constexpr int kSmallestValuePixels = 12;

// Sets the Qt object name and returns the same pointer, so a widget can be created, named and
// stored in one expression with its concrete type kept.
template <typename T> T* named(T* object, const char* name) {
    object->setObjectName(name);
    return object;
}

QLabel* newLabel(const char* name, const QString& text, QWidget* parent) {
    return named(new QLabel(text, parent), name);
}

QLineEdit* newEdit(const char* name, const QString& text, QWidget* parent) {
    return named(new QLineEdit(text, parent), name);
}

UpDown* newUpDown(const char* name, QLineEdit* edit, int minimum, int maximum, QWidget* parent) {
    auto* u = named(new UpDown(parent), name);
    u->setRange(minimum, maximum);
    u->setAssociate(edit);
    u->setPosition(minimum);
    return u;
}

// The button shows only an icon, taken from the toolbar's style, but its text is still set. The
// hint becomes the tool tip, and the button is added to the bar here, so callers must not add it
// again.
QToolButton* newToolButton(QToolBar* bar, const char* name, const QString& text,
                           const QString& hint, QStyle::StandardPixmap icon) {
    auto* b = named(new QToolButton(bar), name);
    b->setText(text);
    b->setToolTip(hint);
    b->setIcon(bar->style()->standardIcon(icon));
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->addWidget(b);
    return b;
}

// The action is only created and named; the menu or widget that shows it adds it later.
QAction* newAction(QObject* parent, const char* name, const QString& text) {
    return named(new QAction(text, parent), name);
}

// A page of the settings panel: scrolls when the panel is narrower than its controls.
QScrollArea* newPage(const char* name, QWidget* content) {
    // Created without a parent; adding the page to a tab widget gives it one. Resizable content
    // widens with the panel and only scrolls once the panel is narrower than the controls.
    auto* page = named(new QScrollArea, name);
    page->setWidget(content);
    page->setWidgetResizable(true);
    page->setFrameShape(QFrame::NoFrame);
    return page;
}

// Lays the widgets out left to right with no margins and 3 px between them. The trailing stretch
// keeps them packed to the left when the row is wider than they are.
QWidget* row(std::initializer_list<QWidget*> widgets, QWidget* parent) {
    auto* w = new QWidget(parent);
    auto* layout = new QHBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    for (QWidget* c : widgets)
        layout->addWidget(c);
    layout->addStretch();
    return w;
}

QFont courierNew() {
    // The TypeWriter style hint lets font matching fall back to another fixed-pitch font when this
    // family is not installed.
    QFont f("Courier New", 9);
    f.setStyleHint(QFont::TypeWriter);
    return f;
}

} // namespace

// Must run before buildFilePanel, buildChartPanel, buildMeasurementPanel and connectHandlers.
// Those add the actions created here to context and popup menus, or connect them, and would
// otherwise get null pointers. Many of these actions appear only in those menus, never in the menu
// bar.
void TForm34::buildMenus() {
    File1_ = named(menuBar()->addMenu("File"), "File1");
    Open1_ = newAction(this, "Open1", "Open");
    Saveas1_ = newAction(this, "Saveas1", "Save as...");
    Printchart1_ = newAction(this, "Printchart1", "Print chart");
    Exit1_ = newAction(this, "Exit1", "Exit");
    File1_->addActions({Open1_, Saveas1_, Printchart1_});
    File1_->addSeparator();
    File1_->addAction(Exit1_);
    // "System" and "Setting" are part of the menu bar but have nothing to offer.
    for (const char* name : {"System1", "Setting1"}) {
        // The title is the object name without its last character, so "System1" gives "System".
        // Hiding the menu's action removes it from the bar, while the menu object and its name
        // stay.
        QMenu* hidden = named(menuBar()->addMenu(QString(name).chopped(1)), name);
        hidden->menuAction()->setVisible(false);
    }
    Help1_ = named(menuBar()->addMenu("Help"), "Help1");
    guide_ = installUserGuide(this);
    // The guide's about request goes to the same handler as the "O programie" item.
    connect(guide_, &UserGuideWindow::aboutRequested, this, &TForm34::Oprogramie1Click);
    Help1_->addAction(guide_->openAction());
    Oprogramie1_ = newAction(this, "Oprogramie1", "O programie");
    Help1_->addAction(Oprogramie1_);

    // Drop-downs of the tool buttons and the popup menus.
    Close1_ = newAction(this, "Close1", "Exit");
    // In Qt action text "&&" shows a literal ampersand instead of marking a mnemonic letter.
    Closeandexit1_ = newAction(this, "Closeandexit1", "Close && exit");
    Scalingofdiagram1_ = newAction(this, "Scalingofdiagram1", "Scaling of diagram.");
    Setlimitofdiagram1_ = newAction(this, "Setlimitofdiagram1", "Set limit of diagram.");
    YValue1_ = newAction(this, "YValue1", "YValue");
    Visible1_ = newAction(this, "Visible1", "Thick series visible");
    Thickline1_ = newAction(this, "Thickline1", "Thick line");
    Deleteseries1_ = newAction(this, "Deleteseries1", "Delete the series");
    Marked1_ = newAction(this, "Marked1", "Marked");
    // These five are checkable so syncSeriesOptionItems can mark the current series option mode on
    // one of them.
    for (QAction* a : {YValue1_, Visible1_, Thickline1_, Deleteseries1_, Marked1_})
        a->setCheckable(true);
    Openaccordingwithsets1_ =
        newAction(this, "Openaccordingwithsets1", "Open according to the sets");
    Pokaplikidanychdan1_ = newAction(this, "Pokaplikidanychdan1", "Show files (*.dan)");
    Pokaplikitxtxls1_ = newAction(this, "Pokaplikitxtxls1", "Show files (*.txt;*.xls)");
    Pokawszystkiepliki1_ = newAction(this, "Pokawszystkiepliki1", "All files (*.*)");
    WstawdoMSExcel1_ = newAction(this, "WstawdoMSExcel1", "Insert to MS Excel");
    WstawdoOpenOffice1_ = newAction(this, "WstawdoOpenOffice1", "Insert to OpenOffice");
    MSExplorer1_ = newAction(this, "MSExplorer1", "MS Explorer");
    SaveAsCsv1_ = newAction(this, "SaveAsCsv1", "Save as CSV...");
    Update1_ = newAction(this, "Update1", "Update");
    Action1_ = newAction(this, "Action1", "RysWyk");
}

void TForm34::buildFilePanel() {
    Panel1_ = named(new QWidget, "Panel1");
    auto* layout = new QVBoxLayout(Panel1_);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    // SpeedButton1Click, connected later, handles this small "X" button at the panel's top right.
    SpeedButton1_ = named(new QToolButton(Panel1_), "SpeedButton1");
    SpeedButton1_->setText("X");
    SpeedButton1_->setFixedSize(18, 18);
    layout->addWidget(SpeedButton1_, 0, Qt::AlignRight);
    // Instead of drives: the places files are kept in, the home directory and mounted media,
    // and the root of the file system.
    DriveComboBox1_ = named(new QComboBox(Panel1_), "DriveComboBox1");
    // Each place keeps its display name as the item text and its path as the item data; the root
    // "/" is added last.
    for (const BrowserPlace& place : browserPlaces())
        DriveComboBox1_->addItem(QString::fromStdString(place.name),
                                 QString::fromStdString(place.path.string()));
    DriveComboBox1_->addItem("/", "/");
    layout->addWidget(DriveComboBox1_);
    DirectoryListBox1_ = named(new QListWidget(Panel1_), "DirectoryListBox1");
    layout->addWidget(DirectoryListBox1_, 1);
    // The initial filter lists two patterns separated by semicolons.
    Edit1_ = newEdit("Edit1", "*.dan;*.txt;", Panel1_);
    layout->addWidget(Edit1_);
    FileListBox1_ = named(new QListWidget(Panel1_), "FileListBox1");
    // With ActionsContextMenu a right click on the file list shows the list's own actions as its
    // context menu, in the order they are added here.
    FileListBox1_->setContextMenuPolicy(Qt::ActionsContextMenu);
    FileListBox1_->addActions({Openaccordingwithsets1_, Pokaplikidanychdan1_, Pokaplikitxtxls1_,
                               Pokawszystkiepliki1_, WstawdoMSExcel1_, WstawdoOpenOffice1_,
                               MSExplorer1_, SaveAsCsv1_, Update1_});
    // The file list gets stretch 2 against the directory list's 1, so it takes two thirds of any
    // extra height.
    layout->addWidget(FileListBox1_, 2);
}

void TForm34::buildChartPanel() {
    Panel3_ = named(new QWidget, "Panel3");
    auto* layout = new QVBoxLayout(Panel3_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* bar = named(new QToolBar(Panel3_), "ToolBar2");
    bar->setIconSize(QSize(16, 16));
    ToolButton8_ = newToolButton(bar, "ToolButton8", "Save chart as a text", "Save chart as a text",
                                 QStyle::SP_DialogSaveButton);
    ToolButton10_ =
        newToolButton(bar, "ToolButton10", "Copy", "Copy", QStyle::SP_FileDialogContentsView);
    ToolButton14_ =
        newToolButton(bar, "ToolButton14", "3D view", "3D view", QStyle::SP_DesktopIcon);
    ToolButton14_->setCheckable(true);
    ToolButton22_ =
        newToolButton(bar, "ToolButton22", "Scaling", "Scaling", QStyle::SP_TitleBarMaxButton);
    ToolButton22_->setCheckable(true);
    // With MenuButtonPopup a click on the button itself fires ToolButton22Click, and its arrow
    // opens these two scaling commands.
    auto* scaling = named(new QMenu(ToolButton22_), "PopupMenu3");
    scaling->addActions({Scalingofdiagram1_, Setlimitofdiagram1_});
    ToolButton22_->setMenu(scaling);
    ToolButton22_->setPopupMode(QToolButton::MenuButtonPopup);
    ToolButton24_ =
        newToolButton(bar, "ToolButton24", "Marked", "Marked", QStyle::SP_FileDialogDetailedView);
    ToolButton24_->setCheckable(true);
    // Hidden in the design: only QToolBar's action decides whether a widget in it shows.
    for (QAction* a : bar->actions())
        if (bar->widgetForAction(a) == ToolButton24_)
            a->setVisible(false);
    // The button starts unchecked; its check state is set to true below, once the chart shows its
    // legend.
    ToolButton26_ = newToolButton(bar, "ToolButton26", "Show legend", "Show legend",
                                  QStyle::SP_FileDialogListView);
    ToolButton26_->setCheckable(true);
    ToolButton17_ = newToolButton(bar, "ToolButton17", "Whole or part of the chart",
                                  "Whole or part of the chart", QStyle::SP_MediaSkipForward);
    ToolButton17_->setCheckable(true);
    ToolButton29_ = newToolButton(bar, "ToolButton29", "Series options", "Series options",
                                  QStyle::SP_FileDialogInfoView);
    // The same five checkable actions that syncSeriesOptionItems updates; the button itself runs
    // ToolButton29Click, which resets the series options.
    auto* seriesOptions = named(new QMenu(ToolButton29_), "PopupMenu4");
    seriesOptions->addActions({YValue1_, Visible1_, Thickline1_, Deleteseries1_, Marked1_});
    ToolButton29_->setMenu(seriesOptions);
    ToolButton29_->setPopupMode(QToolButton::MenuButtonPopup);
    // A single space keeps the label's height before applySeriesOptions first writes a text into
    // it.
    Label33_ = newLabel("Label33", " ", bar);
    bar->addWidget(Label33_);

    SpeedButton3_ = named(new QToolButton(Panel3_), "SpeedButton3");
    SpeedButton3_->setText("X");
    SpeedButton3_->setFixedSize(18, 18);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 2, 0);
    top->addWidget(bar, 1);
    top->addWidget(SpeedButton3_, 0, Qt::AlignTop);
    layout->addLayout(top);

    Chart1_ = named(new ChartWidget(Panel3_), "Chart1");
    Chart1_->setMinimumSize(0, 0);
    // One series per presenter channel, titled from 1: series 0 is "k1" and series 2 is "k3".
    Chart1_->setSeriesCount(kPresenterChannels);
    for (int s = 0; s < kPresenterChannels; ++s)
        Chart1_->setSeriesTitle(s, QString("k%1").arg(s + 1));
    // The starting range stays until the scaling or limit commands replace it through
    // applyAxisLimits.
    Chart1_->setValueRange(-297, 1197);
    Chart1_->setLegendVisible(true);
    ToolButton26_->setChecked(true); // the button shows the legend's state
    // The chart asks for a point's label by index; pointLabels_ answers, and an index outside the
    // stored labels gives an empty string.
    Chart1_->setPointLabels([this](int index) {
        return index >= 0 && index < static_cast<int>(pointLabels_.size())
                   ? pointLabels_[static_cast<std::size_t>(index)]
                   : QString();
    });
    // A point without a stored time yields nullopt rather than 0, so the chart can tell a missing
    // time from a time of zero seconds.
    Chart1_->setPointTimes([this](int index) -> std::optional<double> {
        return index >= 0 && index < static_cast<int>(pointSeconds_.size())
                   ? pointSeconds_[static_cast<std::size_t>(index)]
                   : std::nullopt;
    });
    layout->addWidget(Chart1_, 1);

    Panel10_ = named(new QWidget(Panel3_), "Panel10");
    auto* track = new QHBoxLayout(Panel10_);
    track->setContentsMargins(2, 0, 2, 2);
    TrackBar1_ = named(new QSlider(Qt::Horizontal, Panel10_), "TrackBar1");
    // The track bar starts with the single position 1.
    TrackBar1_->setRange(1, 1);
    Edit49_ = newEdit("Edit49", "", Panel10_);
    Edit49_->setReadOnly(true);
    Edit49_->setMaximumWidth(200);
    track->addWidget(TrackBar1_, 1);
    track->addWidget(Edit49_);
    // Hidden while the line type is chosen; RadioButton4Click shows it and RadioButton3Click hides
    // it again.
    Panel10_->setVisible(false);
    layout->addWidget(Panel10_);

    // The hidden memo the chart is written through as text.
    Memo2_ = named(new QPlainTextEdit(Panel3_), "Memo2");
    Memo2_->setVisible(false);
}

void TForm34::buildObjectPage() {
    // The three name tables are read with the same index, so display i is built from
    // kSelectors[i], kUpDowns[i] and kValues[i]. The loop runs up to kValueDisplays, so that count
    // must not exceed the 18 entries of each table.
    static constexpr const char* kSelectors[18] = {
        "Edit6",  "Edit7",  "Edit8",  "Edit12", "Edit13", "Edit14", "Edit22", "Edit23", "Edit24",
        "Edit25", "Edit26", "Edit27", "Edit37", "Edit38", "Edit39", "Edit40", "Edit41", "Edit42"};
    static constexpr const char* kUpDowns[18] = {
        "UpDown7",  "UpDown8",  "UpDown9",  "UpDown10", "UpDown11", "UpDown12",
        "UpDown15", "UpDown16", "UpDown17", "UpDown18", "UpDown19", "UpDown20",
        "UpDown23", "UpDown24", "UpDown25", "UpDown26", "UpDown27", "UpDown28"};
    static constexpr const char* kValues[18] = {
        "Edit15", "Edit16", "Edit17", "Edit18", "Edit19", "Edit20", "Edit28", "Edit29", "Edit30",
        "Edit31", "Edit32", "Edit33", "Edit43", "Edit44", "Edit45", "Edit46", "Edit47", "Edit48"};

    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setHorizontalSpacing(12);
    // One 37 px font is shared by every value display.
    QFont big("Tahoma");
    big.setPixelSize(37);
    for (int i = 0; i < kValueDisplays; ++i) {
        DisplayControls& d = displays_[static_cast<std::size_t>(i)];
        auto* box = new QWidget(content);
        auto* v = new QVBoxLayout(box);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(0);
        d.selector = newEdit(kSelectors[i], "0", box);
        d.selector->setFixedWidth(32);
        d.upDown = newUpDown(kUpDowns[i], d.selector, 0, 100, box);
        // The unit labels are numbered from 37: display 0 gets Label37 and display 17 gets
        // Label54.
        d.unit = newLabel(QString("Label%1").arg(37 + i).toLatin1().constData(), "", box);
        v->addWidget(row({new QLabel("K", box), d.selector, d.upDown, d.unit}, box));
        d.value = named(new ValueDisplay(box), kValues[i]);
        d.value->setFont(big);
        // Each display shrinks its digits from 37 px down to kSmallestValuePixels; below that it
        // shows its overflow mark.
        d.value->setPixelSizes(big.pixelSize(), kSmallestValuePixels);
        d.value->setMinimumWidth(150);
        v->addWidget(d.value);
        // Fills column by column, six boxes to a column: display 7 sits in row 1 of column 1, and
        // 18 displays make three columns.
        grid->addWidget(box, i % 6, i / 6);
    }
    // The stretch in the row under the last display keeps the boxes at the top of the page.
    grid->setRowStretch(6, 1);
    TabSheet1_ = newPage("TabSheet1", content);
}

void TForm34::buildSystemPage() {
    auto* content = new QWidget;
    auto* v = new QVBoxLayout(content);
    v->setContentsMargins(4, 4, 4, 4);
    v->addWidget(newLabel("Label1", "Measurement properties", content));
    Label6_ = newLabel("Label6", "---.--", content);
    Label7_ = newLabel("Label7", "0", content);
    v->addWidget(row({newLabel("Label3", "Frequency:", content), Label6_}, content));
    v->addWidget(row({newLabel("Label4", "Buffer size:", content), Label7_}, content));
    v->addWidget(newLabel("Label2", "Measuring inputs:", content));
    // The input grid has InputList's fixed size, no headers and no editing. Two 25 px columns come
    // before a 200 px column.
    StringGrid2_ =
        named(new QTableWidget(InputList::kRows, InputList::kColumns, content), "StringGrid2");
    StringGrid2_->horizontalHeader()->setVisible(false);
    StringGrid2_->verticalHeader()->setVisible(false);
    StringGrid2_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid2_->setColumnWidth(0, 25);
    StringGrid2_->setColumnWidth(1, 25);
    StringGrid2_->setColumnWidth(2, 200);
    v->addWidget(StringGrid2_, 1);
    TabSheet2_ = newPage("TabSheet2", content);
}

void TForm34::buildChannelPage() {
    auto* content = new QWidget;
    auto* v = new QVBoxLayout(content);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(4);

    Edit2_ = newEdit("Edit2", "1", content);
    Edit2_->setReadOnly(true);
    Edit2_->setFixedWidth(32);
    // Channel numbers run from 1 to 64. The edit is read-only, so the number changes only through
    // the up-down.
    UpDown1_ = newUpDown("UpDown1", Edit2_, 1, 64, content);
    CheckBox1_ = named(new QCheckBox("Active", content), "CheckBox1");
    Button3_ = named(new QPushButton("Default settings", content), "Button3");
    Button3_->setToolTip("Set default settings");
    // The defaults button has a line of its own, so that its caption is whole in the narrow
    // panel.
    v->addWidget(
        row({newLabel("Label10", "Channel:", content), Edit2_, UpDown1_, CheckBox1_}, content));
    v->addWidget(row({Button3_}, content));

    Label9_ = newLabel("Label9", "Input(K):", content);
    Edit3_ = newEdit("Edit3", "1", content);
    Edit3_->setReadOnly(true);
    Edit3_->setFixedWidth(32);
    // The input number starts its up-down at 0 while the edit's text says "1"; UpDown2 reports
    // both its clicks and its position changes.
    UpDown2_ = newUpDown("UpDown2", Edit3_, 0, 64, content);
    v->addWidget(row({Label9_, Edit3_, UpDown2_}, content));
    v->addWidget(newLabel("Label15", "Measuring input:", content));
    Label5_ = newLabel("Label5", "------------------------", content);
    v->addWidget(Label5_);

    Label13_ = newLabel("Label13", "Function", content);
    ComboBox1_ = named(new QComboBox(content), "ComboBox1");
    for (int i = 0; i < kChannelFunctionCount; ++i)
        ComboBox1_->addItem(QString::fromStdString(functionDesignText(i)));
    ComboBox1_->setToolTip("Choose measurement function");
    v->addWidget(row({Label13_, ComboBox1_}, content));

    LabeledEdit3_ = new LabeledEdit("LabeledEdit3", "Numbers of channels:", "1", content);
    LabeledEdit3_->edit()->setReadOnly(true);
    LabeledEdit3_->edit()->setFixedWidth(32);
    // This and the two "+k" up-downs below each step a read-only edit from 0 to 64.
    UpDown13_ = newUpDown("UpDown13", LabeledEdit3_->edit(), 0, 64, content);
    Label12_ = newLabel("Label12", "k", content);
    Label34_ = newLabel("Label34", "+k", content);
    Edit35_ = newEdit("Edit35", "1", content);
    Edit35_->setReadOnly(true);
    Edit35_->setFixedWidth(32);
    UpDown21_ = newUpDown("UpDown21", Edit35_, 0, 64, content);
    Label36_ = newLabel("Label36", "+k", content);
    Edit36_ = newEdit("Edit36", "1", content);
    Edit36_->setReadOnly(true);
    Edit36_->setFixedWidth(32);
    UpDown22_ = newUpDown("UpDown22", Edit36_, 0, 64, content);
    v->addWidget(row({Label12_, LabeledEdit3_, UpDown13_, Label34_, Edit35_, UpDown21_, Label36_,
                      Edit36_, UpDown22_},
                     content));

    Edit4_ = newEdit("Edit4", "0", content);
    Edit4_->setFixedWidth(60);
    Edit4_->setToolTip("0 means whole buffer");
    // Steps of 10 up to kMaxBufferLength; as the tool tip says, 0 stands for the whole buffer.
    UpDown3_ = newUpDown("UpDown3", Edit4_, 0, kMaxBufferLength, content);
    UpDown3_->setIncrement(10);
    v->addWidget(row({newLabel("Label8", "Length of measuring-buffer", content), Edit4_, UpDown3_},
                     content));
    Edit5_ = newEdit("Edit5", "0", content);
    Edit5_->setFixedWidth(32);
    Edit5_->setToolTip("Value form 0 to 3");
    UpDown4_ = newUpDown("UpDown4", Edit5_, 0, 3, content);
    v->addWidget(
        row({newLabel("Label11", "Number of decimal places", content), Edit5_, UpDown4_}, content));

    LabeledEdit1_ = new LabeledEdit("LabeledEdit1", "Label [Unit]", "", content);
    // The label and unit text is limited to 19 characters and the note to 79.
    LabeledEdit1_->edit()->setMaxLength(19);
    LabeledEdit2_ = new LabeledEdit("LabeledEdit2", "Note", "", content);
    LabeledEdit2_->edit()->setMaxLength(79);
    v->addWidget(LabeledEdit1_);
    v->addWidget(LabeledEdit2_);
    CheckBox3_ = named(new QCheckBox("Add graph", content), "CheckBox3");
    Button1_ = named(new QPushButton("Choose color", content), "Button1");
    v->addWidget(row({CheckBox3_, Button1_}, content));
    // Checked by the integer test of FinishedEdit when editing ends, rather than on every
    // keystroke.
    LabeledEdit6_ = new LabeledEdit("LabeledEdit6", "Calibration", "1", content);
    v->addWidget(LabeledEdit6_);
    v->addStretch();
    TabSheet3_ = newPage("TabSheet3", content);
}

void TForm34::buildProgramPage() {
    auto* content = new QWidget;
    auto* v = new QVBoxLayout(content);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(4);

    LabeledEdit8_ = new LabeledEdit("LabeledEdit8", "File Name", "file", content);
    v->addWidget(row({LabeledEdit8_, new QLabel(".dan", content)}, content));
    CheckBox4_ = named(new QCheckBox("Save to file every:", content), "CheckBox4");
    Edit9_ = newEdit("Edit9", "1", content);
    Edit9_->setFixedWidth(40);
    Edit9_->setMaxLength(3);
    // 1..999 matches the edit's three-character limit, so every position of the up-down fits in
    // the edit.
    UpDown6_ = newUpDown("UpDown6", Edit9_, 1, 999, content);
    v->addWidget(row({CheckBox4_, Edit9_, UpDown6_}, content));
    LabeledEdit7_ = new LabeledEdit("LabeledEdit7", "File's signature", "signature", content);
    LabeledEdit7_->edit()->setToolTip(
        "File's signature, which will be in the first line of the save file");
    v->addWidget(LabeledEdit7_);

    RadioGroup1_ = named(new QGroupBox(content), "RadioGroup1");
    RadioGroup1_->setToolTip("Choose measurements or reports");
    auto* modes = new QHBoxLayout(RadioGroup1_);
    RadioButton1_ = named(new QRadioButton("Measurements", RadioGroup1_), "RadioButton1");
    RadioButton2_ = named(new QRadioButton("Reports", RadioGroup1_), "RadioButton2");
    RadioButton1_->setChecked(true);
    modes->addWidget(RadioButton1_);
    modes->addWidget(RadioButton2_);
    v->addWidget(RadioGroup1_);
    CheckBox2_ = named(new QCheckBox("rzeczywisty czas pomiaru", content), "CheckBox2");
    v->addWidget(CheckBox2_);

    // The period is typed as hh:mm:ss.zzz, which is 12 characters; the edit accepts up to 14.
    LabeledEdit9_ =
        new LabeledEdit("LabeledEdit9", "Period of measurements:", "00:00:01.000", content);
    LabeledEdit9_->edit()->setMaxLength(14);
    LabeledEdit9_->edit()->setToolTip("Set the measurement period in the format [hh:mm:ss.zzz]");
    Button2_ = named(new QPushButton("Refresh period", content), "Button2");
    Button2_->setToolTip("Click, if the measurement period was changed");
    v->addWidget(row({LabeledEdit9_, Button2_}, content));
    LabeledEdit4_ = new LabeledEdit("LabeledEdit4", "Limit of lines:", "0", content);
    LabeledEdit4_->edit()->setToolTip("0 means without of limit");
    // Kept only in the row's layout, not as a member; it steps the line limit by 50 from 0 to
    // 10000.
    auto* lineLimit = newUpDown("UpDown5", LabeledEdit4_->edit(), 0, 10000, content);
    lineLimit->setIncrement(50);
    v->addWidget(row({LabeledEdit4_, lineLimit}, content));

    Button5_ = named(new QPushButton("Save config.", content), "Button5");
    Button5_->setToolTip("Save configuration");
    Button4_ = named(new QPushButton("Open config.", content), "Button4");
    Button4_->setToolTip("Open configuration");
    v->addWidget(row({Button5_, Button4_}, content));

    // The chart part.
    auto* chart = named(new QWidget(content), "Panel13");
    auto* c = new QVBoxLayout(chart);
    c->setContentsMargins(0, 6, 0, 0);
    c->addWidget(newLabel("Label24", "Chart's settings:", chart));
    // The lower and upper limits start at -100 and 100, and Edit10Change and Edit11Change copy
    // later edits into the options.
    Edit10_ = newEdit("Edit10", "-100", chart);
    Edit10_->setFixedWidth(70);
    Edit11_ = newEdit("Edit11", "100", chart);
    Edit11_->setFixedWidth(70);
    c->addWidget(row({newLabel("Label25", "Lower", chart), Edit10_,
                      newLabel("Label26", "Upper", chart), Edit11_},
                     chart));
    CheckBox5_ = named(new QCheckBox("Automatically set limit:", chart), "CheckBox5");
    c->addWidget(CheckBox5_);
    LabeledEdit10_ = new LabeledEdit("LabeledEdit10", "Chart coefficient:", "10", chart);
    LabeledEdit10_->edit()->setToolTip("Value from 1 to 100");
    c->addWidget(LabeledEdit10_);
    Edit21_ = newEdit("Edit21", "1", chart);
    Edit21_->setFixedWidth(32);
    // The line width runs from 1 to 100; UpDown14Click applies what the edit holds to every line
    // series.
    UpDown14_ = newUpDown("UpDown14", Edit21_, 1, 100, chart);
    c->addWidget(row({newLabel("Label23", "Line's width", chart), Edit21_, UpDown14_}, chart));
    LabeledEdit11_ = new LabeledEdit("LabeledEdit11", "Chart's title:", "", chart);
    LabeledEdit13_ = new LabeledEdit("LabeledEdit13", "Left axis title:", "", chart);
    LabeledEdit13_->edit()->setMaxLength(79);
    LabeledEdit14_ = new LabeledEdit("LabeledEdit14", "Right axis title:", "", chart);
    LabeledEdit14_->edit()->setMaxLength(79);
    c->addWidget(LabeledEdit11_);
    c->addWidget(LabeledEdit13_);
    c->addWidget(LabeledEdit14_);
    // The two buttons share one group box, so Qt keeps them exclusive, and Line starts checked to
    // match the hidden track bar.
    RadioGroup2_ = named(new QGroupBox("Chart's type", chart), "RadioGroup2");
    auto* types = new QHBoxLayout(RadioGroup2_);
    RadioButton3_ = named(new QRadioButton("Line", RadioGroup2_), "RadioButton3");
    RadioButton4_ = named(new QRadioButton("Bar", RadioGroup2_), "RadioButton4");
    RadioButton3_->setChecked(true);
    types->addWidget(RadioButton3_);
    types->addWidget(RadioButton4_);
    c->addWidget(RadioGroup2_);
    v->addWidget(chart);
    v->addStretch();
    TabSheet4_ = newPage("TabSheet4", content);
}

// The four page builders must run before the tabs are added, because they are what set TabSheet1_
// to TabSheet4_. The tabs come in build order: object, system, channel and program settings.
void TForm34::buildSettingsPanel() {
    Panel4_ = named(new QWidget, "Panel4");
    auto* layout = new QVBoxLayout(Panel4_);
    layout->setContentsMargins(0, 0, 0, 0);
    PageControl1_ = named(new QTabWidget(Panel4_), "PageControl1");
    buildObjectPage();
    buildSystemPage();
    buildChannelPage();
    buildProgramPage();
    PageControl1_->addTab(TabSheet1_, "Object");
    PageControl1_->addTab(TabSheet2_, "System properties..");
    PageControl1_->addTab(TabSheet3_, "Channel settings.");
    PageControl1_->addTab(TabSheet4_, "Program settings");
    layout->addWidget(PageControl1_);
}

void TForm34::buildMeasurementPanel() {
    Panel6_ = named(new QWidget, "Panel6");
    auto* layout = new QVBoxLayout(Panel6_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    auto* bar = named(new QToolBar(Panel6_), "ToolBar1");
    bar->setIconSize(QSize(16, 16));
    ToolButton1_ = newToolButton(bar, "ToolButton1", " X", "Show of measurement properties  ON/OFF",
                                 QStyle::SP_ArrowLeft);
    // Overrides newToolButton's icon-only style, so this button shows its " X" text instead of an
    // icon.
    ToolButton1_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ToolButton6_ = newToolButton(bar, "ToolButton6", "Measurement", "Measurement",
                                 QStyle::SP_MediaSeekForward);
    ToolButton2_ =
        newToolButton(bar, "ToolButton2", "Monitoring", "Monitoring", QStyle::SP_MediaPlay);
    ToolButton2_->setCheckable(true);
    ToolButton4_ = newToolButton(bar, "ToolButton4", "Stop monitoring", "Stop monitoring",
                                 QStyle::SP_MediaStop);
    ToolButton20_ = newToolButton(bar, "ToolButton20", "Save as a text", "Save as a text",
                                  QStyle::SP_DialogSaveButton);
    ToolButton12_ = newToolButton(bar, "ToolButton12", "O programie", "Help and upgrade",
                                  QStyle::SP_DialogHelpButton);
    ToolButton27_ = newToolButton(bar, "ToolButton27", "Close && exit", "Close & exit",
                                  QStyle::SP_DialogCloseButton);
    // The button's click runs ToolButton27Click, and its arrow offers the two exit actions.
    auto* exits = named(new QMenu(ToolButton27_), "PopupMenu2");
    exits->addActions({Close1_, Closeandexit1_});
    ToolButton27_->setMenu(exits);
    ToolButton27_->setPopupMode(QToolButton::MenuButtonPopup);
    layout->addWidget(bar);

    Label35_ = newLabel("Label35", " ", Panel6_);
    // Label35 and Memo1 share a fixed-pitch font, and the memo does not wrap, so text laid out in
    // columns stays aligned.
    Label35_->setFont(courierNew());
    layout->addWidget(Label35_);
    Memo1_ = named(new QPlainTextEdit(Panel6_), "Memo1");
    Memo1_->setFont(courierNew());
    Memo1_->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(Memo1_, 1);
}

// Two fixed-width panels, 150 and 500 px, are kept in statusPanels_ in that order, so index 0 is
// the narrow one.
void TForm34::buildStatusBar() {
    auto* bar = named(statusBar(), "StatusBar1");
    const int widths[2] = {150, 500};
    for (int i = 0; i < 2; ++i) {
        auto* panel = new QLabel(bar);
        panel->setObjectName(QString("StatusBar1Panel%1").arg(i));
        panel->setFixedWidth(widths[i]);
        bar->addWidget(panel);
        statusPanels_[static_cast<std::size_t>(i)] = panel;
    }
}

// The timers are only created and named here; Timer3 gets a 500 ms interval, and no timer is
// started.
void TForm34::buildTimers() {
    Timer1_ = named(new QTimer(this), "Timer1");
    Timer2_ = named(new QTimer(this), "Timer2");
    Timer3_ = named(new QTimer(this), "Timer3");
    Timer3_->setInterval(500);
}

// Must run after every build step, since each connection reads a member pointer those steps set.
// The four lambdas bind one signal type to a parameterless TForm34 slot, so each line names only
// the sender and the handler.
void TForm34::connectHandlers() {
    auto click = [this](QAbstractButton* b, void (TForm34::*slot)()) {
        connect(b, &QAbstractButton::clicked, this, slot);
    };
    auto trigger = [this](QAction* a, void (TForm34::*slot)()) {
        connect(a, &QAction::triggered, this, slot);
    };
    auto upDownClick = [this](UpDown* u, void (TForm34::*slot)()) {
        connect(u, &UpDown::clicked, this, slot);
    };
    auto textChange = [this](QLineEdit* e, void (TForm34::*slot)()) {
        connect(e, &QLineEdit::textChanged, this, slot);
    };

    // Leaving, help and the panels.
    trigger(Exit1_, &TForm34::Exit1Click);
    trigger(Close1_, &TForm34::Close1Click);
    trigger(Closeandexit1_, &TForm34::Closeandexit1Click);
    click(ToolButton27_, &TForm34::ToolButton27Click);
    trigger(Oprogramie1_, &TForm34::Oprogramie1Click);
    click(ToolButton12_, &TForm34::ToolButton12Click);
    click(SpeedButton1_, &TForm34::SpeedButton1Click);
    click(ToolButton1_, &TForm34::ToolButton1Click);
    click(SpeedButton3_, &TForm34::SpeedButton3Click);

    // Channel settings.
    upDownClick(UpDown1_, &TForm34::UpDown1Click);
    click(CheckBox1_, &TForm34::CheckBox1Click);
    click(Button3_, &TForm34::Button3Click);
    upDownClick(UpDown2_, &TForm34::UpDown2Click);
    // UpDown2 drives two handlers: one on its clicks and one on every position change.
    connect(UpDown2_, &UpDown::positionChanged, this, &TForm34::UpDown2Changing);
    textChange(Edit3_, &TForm34::Edit3Change);
    connect(ComboBox1_, &QComboBox::currentIndexChanged, this, &TForm34::ComboBox1Change);
    upDownClick(UpDown13_, &TForm34::UpDown13Click);
    upDownClick(UpDown21_, &TForm34::UpDown21Click);
    upDownClick(UpDown22_, &TForm34::UpDown22Click);
    upDownClick(UpDown3_, &TForm34::UpDown3Click);
    textChange(Edit4_, &TForm34::Edit4Change);
    upDownClick(UpDown4_, &TForm34::UpDown4Click);
    textChange(Edit5_, &TForm34::Edit5Change);
    textChange(LabeledEdit1_->edit(), &TForm34::LabeledEdit1Change);
    textChange(LabeledEdit2_->edit(), &TForm34::LabeledEdit2Change);
    click(CheckBox3_, &TForm34::CheckBox3Click);
    click(Button1_, &TForm34::Button1Click);
    // The calibration factor is checked when its editing finishes.
    FinishedEdit::attach(LabeledEdit6_->edit(), [this] { LabeledEdit6Change(); },
                         FinishedEdit::isInteger);

    // Monitoring and logging.
    click(ToolButton6_, &TForm34::ToolButton6Click);
    click(ToolButton2_, &TForm34::ToolButton2Click);
    click(ToolButton4_, &TForm34::ToolButton4Click);
    connect(Timer1_, &QTimer::timeout, this, &TForm34::Timer1Timer);
    connect(Timer3_, &QTimer::timeout, this, &TForm34::Timer3Timer);
    click(Button2_, &TForm34::Button2Click);
    click(ToolButton17_, &TForm34::ToolButton17Click);
    click(ToolButton22_, &TForm34::ToolButton22Click);
    trigger(Action1_, &TForm34::Action1Execute);
    // The handlers are listed in the same order as kUpDowns, so displays_[i]'s up-down reaches the
    // handler with that up-down's name, from UpDown7 for display 0 to UpDown28 for display 17.
    void (TForm34::*selectorClicks[kValueDisplays])() = {
        &TForm34::UpDown7Click,  &TForm34::UpDown8Click,  &TForm34::UpDown9Click,
        &TForm34::UpDown10Click, &TForm34::UpDown11Click, &TForm34::UpDown12Click,
        &TForm34::UpDown15Click, &TForm34::UpDown16Click, &TForm34::UpDown17Click,
        &TForm34::UpDown18Click, &TForm34::UpDown19Click, &TForm34::UpDown20Click,
        &TForm34::UpDown23Click, &TForm34::UpDown24Click, &TForm34::UpDown25Click,
        &TForm34::UpDown26Click, &TForm34::UpDown27Click, &TForm34::UpDown28Click};
    for (int i = 0; i < kValueDisplays; ++i)
        upDownClick(displays_[static_cast<std::size_t>(i)].upDown, selectorClicks[i]);
    click(CheckBox4_, &TForm34::CheckBox4Click);
    textChange(Edit9_, &TForm34::Edit9Change);
    click(RadioButton1_, &TForm34::RadioButton1Click);
    click(RadioButton2_, &TForm34::RadioButton2Click);
    click(CheckBox2_, &TForm34::CheckBox2Click);
    // The period edit's text changes go to LabeledEdit5Change.
    textChange(LabeledEdit9_->edit(), &TForm34::LabeledEdit5Change);
    click(ToolButton20_, &TForm34::ToolButton20Click);

    // Configuration files, the viewer, the chart tools and the export.
    click(Button5_, &TForm34::Button5Click);
    click(Button4_, &TForm34::Button4Click);
    // Double-clicking a file runs the open handler; moving the current item, by mouse or keys,
    // runs the change handler.
    connect(FileListBox1_, &QListWidget::itemDoubleClicked, this, &TForm34::FileListBox1DblClick);
    connect(FileListBox1_, &QListWidget::currentItemChanged, this, &TForm34::FileListBox1Change);
    connect(DirectoryListBox1_, &QListWidget::itemActivated, this,
            &TForm34::DirectoryListBox1Change);
    // QComboBox::activated fires only when the user picks an entry, not when the selection is
    // changed in code.
    connect(DriveComboBox1_, &QComboBox::activated, this, &TForm34::DriveComboBox1Change);
    trigger(Openaccordingwithsets1_, &TForm34::Openaccordingwithsets1Click);
    trigger(Pokaplikidanychdan1_, &TForm34::Pokaplikidanychdan1Click);
    trigger(Pokaplikitxtxls1_, &TForm34::Pokaplikitxtxls1Click);
    trigger(Pokawszystkiepliki1_, &TForm34::Pokawszystkiepliki1Click);
    trigger(Update1_, &TForm34::Update1Click);
    trigger(Open1_, &TForm34::Open1Click);
    trigger(Saveas1_, &TForm34::Saveas1Click);
    trigger(Printchart1_, &TForm34::Printchart1Click);
    click(ToolButton8_, &TForm34::ToolButton8Click);
    click(ToolButton10_, &TForm34::ToolButton10Click);
    click(ToolButton14_, &TForm34::ToolButton14Click);
    trigger(Scalingofdiagram1_, &TForm34::Scalingofdiagram1Click);
    trigger(Setlimitofdiagram1_, &TForm34::Setlimitofdiagram1Click);
    click(ToolButton24_, &TForm34::ToolButton24Click);
    click(ToolButton26_, &TForm34::ToolButton26Click);
    click(ToolButton29_, &TForm34::ToolButton29Click);
    trigger(YValue1_, &TForm34::YValue1Click);
    trigger(Visible1_, &TForm34::Visible1Click);
    trigger(Thickline1_, &TForm34::Thickline1Click);
    trigger(Deleteseries1_, &TForm34::Deleteseries1Click);
    trigger(Marked1_, &TForm34::Marked1Click);
    // Every series click reaches Chart1ClickSeries, which itself ignores the bar series.
    connect(Chart1_, &ChartWidget::seriesClicked, this, &TForm34::Chart1ClickSeries);
    textChange(Edit10_, &TForm34::Edit10Change);
    textChange(Edit11_, &TForm34::Edit11Change);
    click(CheckBox5_, &TForm34::CheckBox5Click);
    upDownClick(UpDown14_, &TForm34::UpDown14Click);
    textChange(LabeledEdit11_->edit(), &TForm34::LabeledEdit11Change);
    textChange(LabeledEdit13_->edit(), &TForm34::LabeledEdit13Change);
    textChange(LabeledEdit14_->edit(), &TForm34::LabeledEdit14Change);
    click(RadioButton3_, &TForm34::RadioButton3Click);
    click(RadioButton4_, &TForm34::RadioButton4Click);
    // valueChanged also fires when the value is set in code; TrackBar1Change returns at once
    // unless a file is held in the chart.
    connect(TrackBar1_, &QSlider::valueChanged, this, &TForm34::TrackBar1Change);
    trigger(WstawdoMSExcel1_, &TForm34::WstawdoMSExcel1Click);
    trigger(WstawdoOpenOffice1_, &TForm34::WstawdoOpenOffice1Click);
    trigger(SaveAsCsv1_, &TForm34::SaveAsCsv1Click);
    trigger(MSExplorer1_, &TForm34::MSExplorer1Click);
}

} // namespace zr90
