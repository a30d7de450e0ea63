/*
 * Builds and drives the main window. The constructor lays out the widgets and connects each named
 * button, action, edit, check box and timer to its handler by object name. It then prepares
 * measurement and runs FormCreate, which loads the saved grid columns, the project tree and the
 * options file, and either applies the options or falls back to first-run folders. Handlers write
 * their changes into the one MojOptions object that the Project also receives, and leave() saves
 * it together with the tree and the grid columns. Panel sizes read from the options wait until the
 * first Show, because splitter sizes need a laid-out window.
 */
#include "main/ui/TForm1.h"

#include "core/SharedAccess.h"
#include "core/TextFile1250.h"
#include "main/project/ChannelRows.h"
#include "main/project/OptionsView.h"
#include "main/project/ProgramStart.h"
#include "main/project/ProjectPaths.h"
#include "main/ui/FileList.h"
#include "main/ui/FormTimer.h"
#include "main/ui/StringGrid.h"
#include "main/ui/TForm2.h"
#include "main/ui/TForm4.h"
#include "gui/UpDown.h"
#include "gui/UserGuideWindow.h"

#include "gui/ChartWidget.h"
#include "gui/PanelWidth.h"
#include "gui/ScreenFit.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <cstring>
#include <functional>
#include <system_error>

namespace zr90 {

namespace fs = std::filesystem;

namespace {

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// Turns grid cells into std strings, one per row, in the shape the exit files store.
std::vector<std::string> toLines(const QStringList& cells) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(cells.size()));
    for (const QString& c : cells)
        lines.push_back(c.toStdString());
    return lines;
}

QStringList fromLines(const std::vector<std::string>& lines) {
    QStringList cells;
    for (const auto& l : lines)
        cells << qs(l);
    return cells;
}

} // namespace

// project_ is given *options_, so it relies on options_ being initialized before it; FormCreate
// runs after connectHandlers, so edits and boxes changed while options are applied already reach
// their connected handlers.
TForm1::TForm1(const VastelContext& context, QWidget* parent)
    : QMainWindow(parent), context_(context), options_(std::make_unique<MojOptions>()),
      optionsFileName_(zr90::optionsFileName(context.executableName)),
      project_(std::make_unique<Project>(context.startDir, *options_)) {
    setObjectName("Form1");
    buildWindow();
    guide_ = installUserGuide(this);
    // The About request does nothing until setWindows has supplied the about window.
    connect(guide_, &UserGuideWindow::aboutRequested, this, [this] {
        if (aboutWindow_)
            aboutWindow_->exec();
    });
    connectHandlers();
    setUpMeasurement();
    FormCreate();
    connectChartHandlers();
    addShortcuts();
}

TForm1::~TForm1() = default;

// These windows are unset until this call; the options and about windows are checked for null
// where they are used.
void TForm1::setWindows(TForm2* options, TForm4* about, TForm5* taring, TForm6* properties) {
    optionsWindow_ = options;
    aboutWindow_ = about;
    taringWindow_ = taring;
    propertiesWindow_ = properties;
}

// Connects by object name, so each name must match a child built by buildWindow; Q_ASSERT catches
// a missing one only in debug builds, and in release a null sender makes connect fail with a
// warning.
void TForm1::connectHandlers() {
    auto click = [this](const char* name, void (TForm1::*slot)()) {
        auto* b = findChild<QAbstractButton*>(name);
        Q_ASSERT(b);
        connect(b, &QAbstractButton::clicked, this, slot);
    };
    auto trigger = [this](const char* name, void (TForm1::*slot)()) {
        auto* a = findChild<QAction*>(name);
        Q_ASSERT(a);
        connect(a, &QAction::triggered, this, slot);
    };
    // textChanged also fires on setText, so these handlers run when FormCreate and applyOptions
    // fill the edits.
    auto change = [this](const char* name, void (TForm1::*slot)()) {
        auto* e = findChild<QLineEdit*>(name);
        Q_ASSERT(e);
        connect(e, &QLineEdit::textChanged, this, slot);
    };
    // toggled also fires on setChecked, not only on a user's click.
    auto toggle = [this](const char* name, void (TForm1::*slot)()) {
        auto* c = findChild<QCheckBox*>(name);
        Q_ASSERT(c);
        connect(c, &QCheckBox::toggled, this, slot);
    };
    auto tick = [this](FormTimer* timer, void (TForm1::*slot)()) {
        connect(timer, &QTimer::timeout, this, slot);
    };

    click("ToolButton1", &TForm1::ToolButton1Click);
    click("ToolButton9", &TForm1::ToolButton9Click);
    trigger("Closeexit1", &TForm1::Closeexit1Click);
    trigger("Exit1", &TForm1::Exit1Click);
    click("Button7", &TForm1::Button7Click);
    trigger("TarsilVizorCreate1", &TForm1::TarsilVizorCreate1Execute);
    click("ToolButton28", &TForm1::ToolButton28Click);
    click("ToolButton7", &TForm1::ToolButton7Click);
    click("ToolButton11", &TForm1::ToolButton11Click);
    click("ToolButton14", &TForm1::ToolButton14Click);

    connect(fileListBox1_, &QListWidget::itemClicked, this, &TForm1::FileListBox1Click);
    connect(fileListBox1_, &QListWidget::itemDoubleClicked, this, &TForm1::FileListBox1DblClick);
    connect(stringGrid2_, &QTableWidget::cellClicked, this, &TForm1::StringGrid2Click);
    // currentCellChanged also reports the previous cell; the lambda passes on only the new row and
    // column.
    connect(stringGrid2_, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { StringGrid2SelectCell(row, column); });
    connect(stringGrid2_, &QTableWidget::cellDoubleClicked, this, &TForm1::StringGrid2DblClick);
    // Mouse-leave on the grid is handled in eventFilter.
    stringGrid2_->installEventFilter(this);
    stringGrid2_->setRowsMovable(true);
    connect(stringGrid2_, &StringGrid::rowMoved, this, &TForm1::StringGrid2RowMoved);
    // Only showing the first tab has a handler; switching to any other tab does nothing here.
    connect(pageControl1_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 0)
            TabSheet3Show();
    });
    click("ToolButton39", &TForm1::ToolButton39Click);
    trigger("ustawParKalibracyjne", &TForm1::ustawParKalibracyjneExecute);

    click("ToolButton47", &TForm1::ToolButton47Click);
    connect(upDown2_, &UpDown::clicked, this, &TForm1::UpDown2ChangingEx);
    click("ToolButton54", &TForm1::ToolButton54Click);
    click("ToolButton50", &TForm1::ToolButton50Click);
    click("ToolButton52", &TForm1::ToolButton52Click);
    trigger("Savesystemsetingas1", &TForm1::Savesystemsetingas1Click);
    click("ToolButton59", &TForm1::ToolButton59Click);
    connect(treeView2_, &QTreeWidget::currentItemChanged, this, &TForm1::TreeView2Change);
    connect(treeView2_, &QTreeWidget::itemClicked, this, &TForm1::TreeView2Click);
    connect(treeView2_, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* item) { nodeExpansionChanged(item, true); });
    connect(treeView2_, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* item) { nodeExpansionChanged(item, false); });

    trigger("Rename1", &TForm1::Rename1Click);
    trigger("Saveasproject1", &TForm1::Saveasproject1Click);
    trigger("Openexistingproject1", &TForm1::Openexistingproject1Click);
    trigger("Addsystem1", &TForm1::Addsystem1Click);
    trigger("Remowe1", &TForm1::Remowe1Click);
    trigger("Newproject1", &TForm1::Newproject1Click);
    trigger("Allactive1", &TForm1::Allactive1Click);
    trigger("Allnotactive1", &TForm1::Allnotactive1Click);
    trigger("ProjectProperties", &TForm1::ProjectPropertiesClick);
    connect(fileListBox4_, &QListWidget::itemDoubleClicked, this, &TForm1::FileListBox4DblClick);
    trigger("UstawProjekt", &TForm1::UstawProjektExecute);

    click("Button5", &TForm1::Button5Click);
    click("Button3", &TForm1::Button3Click);
    click("BitBtn1", &TForm1::BitBtn1Click);
    click("BitBtn2", &TForm1::BitBtn2Click);
    change("Edit1", &TForm1::Edit1Change);
    click("Button2", &TForm1::Button2Click);
    click("Button14", &TForm1::Button14Click);
    click("ToolButton31", &TForm1::ToolButton31Click);
    change("LabeledEdit1", &TForm1::LabeledEdit1Change);
    click("Button10", &TForm1::Button10Click);

    click("ToolButton56", &TForm1::ToolButton56Click);
    connect(fileListBox3_, &QListWidget::itemDoubleClicked, this, &TForm1::FileListBox3DblClick);
    connect(fileListBox3_, &QListWidget::currentItemChanged, this,
            [this] { showStaticListSelection(); });
    click("SpeedButton6", &TForm1::SpeedButton6Click);
    click("ToolButton66", &TForm1::ToolButton66Click);
    click("ToolButton63", &TForm1::ToolButton63Click);
    click("ToolButton68", &TForm1::ToolButton68Click);
    click("ToolButton70", &TForm1::ToolButton70Click);
    click("ToolButton74", &TForm1::ToolButton74Click);
    click("ToolButton72", &TForm1::ToolButton72Click);
    click("SpeedButton8", &TForm1::SpeedButton8Click);
    // PageControl3 is optional: it is connected only when found, while Memo5, Label25 and
    // GroupBox2 below are used without a check and must exist.
    if (auto* pages = findChild<QTabWidget*>("PageControl3"))
        connect(pages, &QTabWidget::currentChanged, this, [this](int index) {
            if (index == 0)
                TabSheet10Show();
        });
    click("SpeedButton9", &TForm1::SpeedButton9Click);
    change("LabeledEdit2", &TForm1::LabeledEdit2Change);
    change("LabeledEdit3", &TForm1::LabeledEdit3Change);
    click("Button12", &TForm1::Button12Click);
    click("Button13", &TForm1::Button13Click);
    toggle("CheckBox6", &TForm1::CheckBox6Click);
    tick(timer3_, &TForm1::Timer3Timer);
    click("ToolButton82", &TForm1::ToolButton82Click);

    connect(fileListBox2_, &QListWidget::itemClicked, this, &TForm1::FileListBox2Click);
    connect(fileListBox2_, &QListWidget::currentRowChanged, this, &TForm1::FileListBox2Change);
    connect(fileListBox2_, &QListWidget::itemDoubleClicked, this, &TForm1::FileListBox2DblClick);
    change("Edit2", &TForm1::Edit2Change);
    click("ToolButton45", &TForm1::ToolButton45Click);
    trigger("Measureproperties1", &TForm1::Measureproperties1Click);
    trigger("SaveAsText", &TForm1::SaveAsTextExecute);
    trigger("ExportRecording", &TForm1::ExportRecordingExecute);
    trigger("ExportChartPart", &TForm1::ExportChartPartExecute);
    trigger("Update1", &TForm1::Update1Click);
    auto* note = findChild<QPlainTextEdit*>("Memo5");
    connect(note, &QPlainTextEdit::textChanged, this, &TForm1::Memo5Change);
    note->installEventFilter(this);
    toggle("CheckBox7", &TForm1::CheckBox7Click);
    tick(timer4_, &TForm1::Timer4Timer);
    findChild<QLabel*>("Label25")->installEventFilter(this);
    trigger("danfile1", &TForm1::danfile1Click);
    trigger("txtfile1", &TForm1::txtfile1Click);
    trigger("dantxtfiles1", &TForm1::dantxtfiles1Click);
    trigger("file1", &TForm1::file1Click);
    trigger("Char1", &TForm1::Char1Click);
    trigger("Chart", &TForm1::ChartClick);
    trigger("Edit4", &TForm1::Edit4Click);
    trigger("Update2", &TForm1::Update2Click);

    click("SpeedButton2", &TForm1::SpeedButton2Click);
    click("SpeedButton1", &TForm1::SpeedButton1Click);
    click("SpeedButton3", &TForm1::SpeedButton3Click);
    click("SpeedButton4", &TForm1::SpeedButton4Click);
    click("SpeedButton5", &TForm1::SpeedButton5Click);

    connect(findChild<QSlider*>("TrackBar1"), &QSlider::valueChanged, this,
            &TForm1::TrackBar1Change);
    connect(trackBar2_, &QSlider::valueChanged, this, &TForm1::TrackBar2Change);
    click("ToolButton20", &TForm1::ToolButton20Click);
    tick(timer1_, &TForm1::Timer1Timer);
    click("ToolButton22", &TForm1::ToolButton22Click);
    connect(chart1_, &ChartWidget::seriesClicked, this, &TForm1::Chart1ClickSeries);
    // The tool button and the Scaling1 action share one handler.
    click("ToolButton18", &TForm1::Scaling1Click);
    trigger("Scaling1", &TForm1::Scaling1Click);
    trigger("Setalimit1", &TForm1::Setalimit1Click);
    connect(channelPickers_[0], &UpDown::clicked, this, &TForm1::UpDown1Click);
    connect(channelPickers_[1], &UpDown::clicked, this, &TForm1::UpDown3Click);
    connect(channelPickers_[2], &UpDown::clicked, this, &TForm1::UpDown4Click);
    connect(channelPickers_[3], &UpDown::clicked, this, &TForm1::UpDown5Click);
    findChild<QWidget*>("GroupBox2")->installEventFilter(this);
    trigger("Rysuj41", &TForm1::Rysuj41Execute);
    trigger("Rysuj4", &TForm1::Rysuj4Execute);
    trigger("Rysuj6", &TForm1::Rysuj6Execute);
    trigger("New2chart1", &TForm1::New2chart1Execute);
    click("ToolButton16", &TForm1::ToolButton16Click);
    tick(timer2_, &TForm1::Timer2Timer);
    panel4_->installEventFilter(this);
    connect(findChild<QListWidget*>("ListBox1"), &QListWidget::itemDoubleClicked, this,
            &TForm1::ListBox1DblClick);
    trigger("OdswierzOpisWykresu", &TForm1::OdswierzOpisWykresuExecute);
    toggle("CheckBox5", &TForm1::CheckBox5Click);
    change("LabeledEdit5", &TForm1::LabeledEdit5Change);
    // Both handlers run on each UpDown7 click in connection order, UpDown7Changing first.
    connect(upDown7_, &UpDown::clicked, this, &TForm1::UpDown7Changing);
    connect(upDown7_, &UpDown::clicked, this, &TForm1::UpDown7Click);
    click("Button11", &TForm1::Button11Click);
    trigger("Czestotliwosc", &TForm1::CzestotliwoscExecute);
    click("ToolButton37", &TForm1::ToolButton37Click);
    click("ToolButton5", &TForm1::ToolButton5Click);
    trigger("ZapiszJakoTekst", &TForm1::ZapiszJakoTekstExecute);
}

// ---- Events of the window ----

void TForm1::closeEvent(QCloseEvent* event) {
    // Closing the window is a full exit; the event is accepted even when leave has already run
    // before.
    FormClose();
    event->accept();
}

bool TForm1::event(QEvent* event) {
    // Every activation re-points the sensor list at the options' sensors folder.
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    // The panel sizes are applied once, on the next event-loop turn after the first Show, when the
    // splitters have their real size; later Shows do nothing.
    if (event->type() == QEvent::Show && !everShown_) {
        everShown_ = true;
        QTimer::singleShot(0, this, &TForm1::applyPanelSizes);
    }
    return QMainWindow::event(event);
}

// Memo5, Label25 and GroupBox2 are matched by object name, the grid and panel4_ by pointer; the
// event is always passed on, so the watched widgets still handle it.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == stringGrid2_ && event->type() == QEvent::Leave)
        StringGrid2MouseLeave();
    else if (watched->objectName() == "Memo5" && event->type() == QEvent::FocusOut)
        Memo5Exit();
    else if (watched == panel4_ && event->type() == QEvent::Resize)
        Panel4Resize();
    else if (watched->objectName() == "Label25" && event->type() == QEvent::MouseButtonPress)
        Label25Click();
    else if (watched->objectName() == "GroupBox2" && event->type() == QEvent::MouseButtonPress)
        GroupBox2Click();
    return QMainWindow::eventFilter(watched, event);
}

// ---- Start-up ----

void TForm1::makeStartDirCurrent() {
    // The error-code overload does not throw; a failure to change the current folder is ignored.
    std::error_code ec;
    fs::current_path(context_.startDir, ec);
}

bool TForm1::presenterExists(int copy) const {
    return context_.presenterCopies().exists(copy);
}

void TForm1::showMessages(const std::vector<std::string>& texts) {
    for (const auto& t : texts)
        context_.prompts->message(t, kApplicationTitle, Icon::Warning);
}

// The order matters: the instance settings come before the session and the buttons that depend on
// them, the saved columns before the headers, and the tree before the options, which may load
// another project over it.
void TForm1::FormCreate() {
    // Without the presenter only the full exit is offered on the tool bar.
    const bool presenter = presenterExists(1);
    toolButton1_->setVisible(presenter);
    // With a presenter, the exit button also gets closeMenu_ as a split-button menu.
    toolButton9_->setMenu(presenter ? closeMenu_ : nullptr);
    toolButton9_->setPopupMode(presenter ? QToolButton::MenuButtonPopup
                                         : QToolButton::DelayedPopup);

    instance_ = InstanceSettings::acquire();
    session_ = std::make_unique<MeasurementSession>(settings(), *context_.launcher,
                                                    context_.programDir);
    showMessages(instance_.messages());
    if (!instance_.measurementOffered()) {
        button5_->setEnabled(false);
        button12_->setEnabled(false);
    }
    if (instance_.attached())
        attachToRunningMeasurement();

    setWindowTitle(qs(mainWindowCaption(context_.executableName)));

    makeStartDirCurrent();
    // Each of the three saved columns is optional; columns 1 and 3 go into both grids, column 2
    // only into stringGrid2_, whose second grid shows values there instead.
    savedColumns_ = loadGridColumns(context_.startDir);
    if (savedColumns_[0]) {
        stringGrid2_->setColumn(1, fromLines(*savedColumns_[0]));
        stringGrid4_->setColumn(1, fromLines(*savedColumns_[0]));
    }
    if (savedColumns_[1])
        stringGrid2_->setColumn(2, fromLines(*savedColumns_[1]));
    if (savedColumns_[2]) {
        stringGrid2_->setColumn(3, fromLines(*savedColumns_[2]));
        stringGrid4_->setColumn(3, fromLines(*savedColumns_[2]));
    }
    // Headers come after the columns because the saved columns include row 0.
    setGridHeaders();

    loadTree(context_.startDir / kProjectSaveFile);

    // A missing options file means a first run: only the start folder is set on the lists.
    const OptionsLoadResult loaded = options_->load(context_.startDir / optionsFileName_);
    // The two reserved blocks are zeroed after every load, whatever the file held.
    std::memset(options_->reserved3504, 0, sizeof options_->reserved3504);
    std::memset(options_->reserved3512, 0, sizeof options_->reserved3512);
    if (loaded.found)
        applyOptions();
    else
        firstRun();

    // Auto refresh always starts off, overriding what applyOptions set: the flag is cleared, and
    // the button and timer1_ are disabled.
    options_->autoRefresh = 0;
    toolButton20_->setChecked(false);
    toolButton20_->setEnabled(false);
    timer1_->setEnabled(false);
    pageControl2_->setCurrentIndex(1);
    pageControl1_->setCurrentIndex(0);
    fileClicked_ = false;
    addSystemRequest_ = false;

    std::error_code ec;
    // The Vizor action is enabled only when a regular file named Vizor is in the program folder;
    // an error counts as absent.
    if (QAction* vizor = findChild<QAction*>("Chart"))
        vizor->setEnabled(fs::is_regular_file(context_.programDir / "Vizor", ec));
}

// The saved columns hold row 0 too; the titles are always the window's own.
void TForm1::setGridHeaders() {
    relabelChannels();
    for (StringGrid* grid : {stringGrid2_, stringGrid4_}) {
        grid->setCell(1, 0, qs(std::string(kInputHeader)));
        grid->setCell(3, 0, qs(std::string(kNoteHeader)));
    }
    // Column 2 is titled differently in the two grids: sensors in stringGrid2_, values in
    // stringGrid4_.
    stringGrid2_->setCell(2, 0, qs(std::string(kSensorHeader)));
    stringGrid4_->setCell(2, 0, "Value:");
}

// All four lists show the start folder, and the buffer file gets its default name.
void TForm1::firstRun() {
    fileListBox2_->setDirectory(context_.startDir);
    fileListBox1_->setDirectory(context_.startDir);
    fileListBox3_->setDirectory(context_.startDir);
    fileListBox4_->setDirectory(context_.startDir);
    edit2_->setText("bufor.buf");
}

void TForm1::loadTree(const fs::path& file) {
    if (project_->tree.load(file))
        showTree(); // a missing tree file is skipped
}

void TForm1::applyOptions() {
    // Each resize or move changes one coordinate and keeps the other from the current geometry;
    // keepWithinScreen then runs on the final geometry.
    const MainWindowView v = viewOfOptions(*options_, context_.startDir);
    resize(v.formWidth, height());
    move(x(), v.formTop);
    move(v.formLeft, y());
    resize(width(), v.formHeight);
    keepWithinScreen(this);
    // The panel height is only stored here; applyPanelSizes applies it after the first Show.
    pendingPanelHeight_ = v.settingsPanelHeight;
    toolButton11_->setChecked(v.settingsPanelVisible);
    panel2_->setVisible(v.settingsPanelVisible);
    toolButton14_->setChecked(v.chart3D);
    chart3DView_ = v.chart3D;
    chart1_->set3D(chart3DView_);
    toolButton20_->setChecked(v.autoRefresh);
    timer1_->setEnabled(v.autoRefresh);
    toolButton16_->setChecked(v.parametersVisible);
    panel4_->setVisible(v.parametersVisible);
    label27_->setText(qs(v.projectLabel));
    fileListBox1_->setDirectory(v.sensorsListDir);
    fileListBox2_->setDirectory(v.recordedListDir);
    fileListBox4_->setDirectory(v.systemsListDir);
    // A project file named in the options replaces the tree loaded from the save file.
    if (v.projectFile)
        loadTree(*v.projectFile);
    fileListBox3_->setDirectory(v.staticListDir);
    labeledEdit3_->setText(qs(v.staticSampleTime));
    pendingParametersWidth_ = v.parametersPanelWidth;
    chart1_->setLegendVisible(v.seriesLegend);
    for (int i = 0; i < 4; ++i)
        chart1_->setSeriesTitle(i, qs(v.slotTitles[i]));
    // Rows are resized before the saved columns are written again, because setColumn stops at the
    // last row; FormCreate's first write may have been cut off by the old row count.
    stringGrid2_->setRows(v.channelGridRows);
    stringGrid4_->setRows(v.channelGridRows);
    for (int column = 1; column <= 3; ++column)
        if (const auto& saved = savedColumns_[static_cast<std::size_t>(column - 1)]) {
            stringGrid2_->setColumn(column, fromLines(*saved));
            // Column 2 is skipped for stringGrid4_, which uses it for values.
            if (column != 2)
                stringGrid4_->setColumn(column, fromLines(*saved));
        }
    setGridHeaders();
    upDown2_->setPosition(v.channelCountPosition);
    labeledEdit1_->setText(qs(v.serviceRecord));
    edit1_->setText(qs(v.measureFileName));
    trackBar2_->setMaximum(v.chartBufferMax);
    trackBar2_->setMinimum(v.chartBufferMin);
    edit2_->setText(qs(v.bufFileName));
    for (int i = 0; i < 4; ++i)
        channelPickers_[i]->setPosition(v.chartChannel[i]);
    upDown7_->setPosition(v.lowPassFrequency);
    checkBox5_->setChecked(v.lowPassOn);
    labeledEdit2_->setText(qs(v.staticFileName));
    timer1_->setIntervalMs(v.refreshInterval);
    // Only collapsed panels are touched; open ones keep the look they were built with.
    for (int i = 0; i < 5; ++i)
        if (v.panelCollapsed[i])
            setPanelCollapsed(i, true);
    for (int i = 0; i < 4; ++i) {
        filterEdits_[i]->setText(qs(v.filterTexts[i]));
        peakEdits_[i]->setText(qs(v.peakTexts[i]));
    }
}

// Turns the pending sizes into splitter sizes: the settings panel is the lower pane and the
// parameters panel the left pane, and the other pane gets the rest, at least 1 pixel. For example,
// a splitter 700 high with a pending height of 200 gives sizes 500 and 200. A negative value means
// nothing is pending, and each value is reset after use.
void TForm1::applyPanelSizes() {
    if (pendingPanelHeight_ >= 0) {
        const int total = mainSplitter_->height();
        mainSplitter_->setSizes({std::max(1, total - pendingPanelHeight_), pendingPanelHeight_});
        pendingPanelHeight_ = -1;
    }
    if (pendingParametersWidth_ >= 0) {
        const int total = chartSplitter_->width();
        chartSplitter_->setSizes(
            {pendingParametersWidth_, std::max(1, total - pendingParametersWidth_)});
        pendingParametersWidth_ = -1;
    }
}

void TForm1::pointSensorListAtSensorsDir() {
    const std::string stored = options_->getSensorsDir();
    // The stored folder is combined with the start folder; an empty setting or a folder that does
    // not exist leaves the list where it is.
    const fs::path dir = directoryIn(context_.startDir, stored);
    if (!stored.empty() && isExistingDirectory(dir))
        fileListBox1_->setDirectory(dir);
}

void TForm1::FormActivate() {
    pointSensorListAtSensorsDir();
}

// ---- Starting programs ----

bool TForm1::startProgram(const std::string& name, const std::string& argv0,
                          const std::vector<std::string>& arguments) {
    // The start folder becomes current before each launch.
    makeStartDirCurrent();
    // Presenter copies may live in the user's folder; every other program is beside this one.
    const fs::path folder = context_.presenterCopies().programPath(name).parent_path();
    const auto pid = zr90::startProgram(*context_.launcher, folder, name, argv0, arguments);
    // A failed start shows kCreateProcessError once and returns false; the callers here ignore the
    // result.
    if (!pid) {
        context_.prompts->message(std::string(kCreateProcessError), kApplicationTitle);
        return false;
    }
    return true;
}

void TForm1::ToolButton1Click() {
    // Presenter copy 1 starts with its own name as argv0 and no arguments.
    startProgram(PresenterCopies::programName(1), PresenterCopies::programName(1), {});
}

void TForm1::TarsilVizorCreate1Execute() {
    startProgram(presenterToStart_, presenterToStart_, {});
}

// ---- Leaving ----

void TForm1::leave(ExitKind kind) {
    // leaving_ makes leave run only once, so a close event raised after a light exit cannot turn
    // it into a full one.
    if (leaving_)
        return;
    leaving_ = true;
    // A full exit stops things in order: Button3Click first, then any running measurement through
    // BitBtn1Click and the shared flags, then a service recording, and only then the wait for the
    // acquisition to end.
    if (kind == ExitKind::Full) {
        Button3Click();
        if (measuring_) {
            BitBtn1Click();
            // measureOn is cleared before quitRequest is set.
            sharedStore(settings().measureOn, std::uint8_t{0});
            sharedStore(settings().quitRequest, std::uint8_t{1});
        }
        // A service recording is merged as its STOP would, so that leaving loses nothing.
        if (serviceMeasuring_)
            Button2Click();
        waitForAcquisitionEnd();
    }
    // Options are saved on both exits; only a full exit then terminates the last acquisition
    // process, after the wait above.
    saveOptions();
    if (kind == ExitKind::Full)
        if (const auto last = acquisitionProcess())
            context_.launcher->terminate(*last);
    if (context_.quit)
        context_.quit();
}

// Geometry is taken from the live window. saveExitFiles writes the options, the tree and the three
// columns of stringGrid2_ (row 0 included), and each message it returns is shown as an error.
void TForm1::saveOptions() {
    options_->formWidth = width();
    options_->formHeight = height();
    options_->formLeft = x();
    options_->formTop = y();
    // A window that was never laid out has no panel height of its own: keep the one it got.
    if (everShown_ && pendingPanelHeight_ < 0 && panel2_->isVisible())
        options_->settingsPanelHeight = panel2_->height();
    makeStartDirCurrent();

    ExitFilesContent content;
    content.tree = project_->tree;
    // Only stringGrid2_ is saved; FormCreate refills stringGrid4_ from the same columns on the
    // next start.
    for (int column = 1; column <= 3; ++column)
        content.columns[static_cast<std::size_t>(column - 1)] =
            toLines(stringGrid2_->column(column));

    for (const ExitMessage& m :
         saveExitFiles(context_.startDir, optionsFileName_, *options_, content))
        context_.prompts->message(m.text, m.caption, Icon::Error);
}

// Closing the window takes the same full exit as ToolButton9.
void TForm1::FormClose() {
    ToolButton9Click();
}
void TForm1::ToolButton9Click() {
    leave(ExitKind::Full);
}
void TForm1::Closeexit1Click() {
    leave(ExitKind::Full);
}
// Exit1 and Button7 leave lightly: options and files are saved, but no measurement is stopped and
// no process is terminated.
void TForm1::Exit1Click() {
    leave(ExitKind::Light);
}
void TForm1::Button7Click() {
    leave(ExitKind::Light);
}

// ---- Tool bar ----

void TForm1::ToolButton28Click() {
    // Toggles the options window; the button is checked from the visibility before the toggle, so
    // it ends up matching. Existing presenter copies 1 to 3 are offered on every toggle, hiding
    // included.
    if (!optionsWindow_)
        return;
    makeStartDirCurrent();
    toolButton28_->setChecked(!optionsWindow_->isVisible());
    for (int copy = 1; copy <= 3; ++copy)
        if (presenterExists(copy))
            optionsWindow_->offerPresenter(copy);
    optionsWindow_->setVisible(!optionsWindow_->isVisible());
}

// Re-enables timer1_, which applyOptions ties to auto refresh, whatever state it had before.
void TForm1::OptionsWindowClosed() {
    timer1_->setEnabled(true);
    toolButton28_->setChecked(false);
}

void TForm1::ToolButton7Click() {
    makeStartDirCurrent();
    guide_->present();
}

void TForm1::ToolButton11Click() {
    if (everShown_ && pendingPanelHeight_ < 0 && panel2_->isVisible())
        options_->settingsPanelHeight = panel2_->height(); // what it is shown at again
    // The flag is stored as 0 or 1 and mirrored to the button and the panel.
    options_->settingsPanelVisible = options_->settingsPanelVisible ? 0 : 1;
    toolButton11_->setChecked(options_->settingsPanelVisible != 0);
    panel2_->setVisible(options_->settingsPanelVisible != 0);
}

void TForm1::ToolButton14Click() {
    // Same 0/1 toggle as the settings panel, passed on to the chart.
    options_->chart3D = options_->chart3D ? 0 : 1;
    toolButton14_->setChecked(options_->chart3D != 0);
    chart3DView_ = options_->chart3D != 0;
    chart1_->set3D(chart3DView_);
}

void TForm1::showMeasurementPage() {
    // The page switches only when a TabSheet1 child is found.
    if (auto* page = pageControl1_->findChild<QWidget*>("TabSheet1"))
        pageControl1_->setCurrentWidget(page);
}

void TForm1::toggleServicePage() {
    const int index = pageControl1_->indexOf(servicePage_);
    pageControl1_->setTabVisible(index, !pageControl1_->isTabVisible(index));
}

void TForm1::setTrackBarMinimum(int value) {
    trackBar2_->setMinimum(value);
}
void TForm1::setTrackBarMaximum(int value) {
    trackBar2_->setMaximum(value);
}

void TForm1::setSeriesLegend(bool visible) {
    chart1_->setLegendVisible(visible);
}

// ---- Side panels ----

void TForm1::setPanelCollapsed(int index, bool collapsed) {
    // index is 0 to 4, as the callers pass. Collapsing hides every direct child except the panel's
    // own toggle button, so only that button stays visible.
    QWidget* panel = sidePanels_[static_cast<std::size_t>(index)];
    QToolButton* button = panelButtons_[static_cast<std::size_t>(index)];
    for (QWidget* child : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != button)
            child->setVisible(!collapsed);
    // An open panel takes the width widthShowingContents computes from kSidePanelOpenWidth.
    panel->setFixedWidth(collapsed ? kCollapsedPanelWidth
                                   : widthShowingContents(panel, kSidePanelOpenWidth));
    button->setText(collapsed ? ">" : "X");
    button->setChecked(!collapsed);
}

void TForm1::togglePanel(int index) {
    // panelOpen holds the open state and its inverse is the collapse flag: an open panel (1) is
    // stored as 0 and collapsed.
    std::uint8_t& open = options_->panelOpen[index];
    open = open ? 0 : 1;
    setPanelCollapsed(index, open == 0);
}

void TForm1::SpeedButton2Click() {
    // SpeedButton2 toggles panel 0 and SpeedButton1 panel 1, so the mapping does not follow name
    // order.
    togglePanel(0);
}
void TForm1::SpeedButton1Click() {
    togglePanel(1);
}
void TForm1::SpeedButton3Click() {
    togglePanel(2);
}
void TForm1::SpeedButton4Click() {
    togglePanel(3);
}
void TForm1::SpeedButton5Click() {
    togglePanel(4);
}

void TForm1::Edit2Change() {
    // The stored buffer name follows each change of the text, including the texts set by firstRun
    // and applyOptions.
    options_->setBufFileName(edit2_->text().toStdString());
}

} // namespace zr90
