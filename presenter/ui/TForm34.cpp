// Creation, activation, configuration, the panel toggles and the ways out of the main window.

#include "presenter/ui/TForm34.h"

#include "core/DateTime.h"
#include "core/SharedAccess.h"
#include "gui/ChartWidget.h"
#include "gui/LabeledEdit.h"
#include "gui/ScreenFit.h"
#include "gui/UpDown.h"
#include "gui/UserGuideWindow.h"
#include "presenter/CopyIdentity.h"
#include "presenter/PresenterStart.h"
#include "presenter/SamplingFrequencyText.h"
#include "presenter/ValueDisplays.h"
#include "presenter/ui/PanelSplitter.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <system_error>

namespace zr90 {

namespace {

// The designed window size, kept until a stored geometry with a nonzero size replaces it.
constexpr int kDesignWidth = 1072;
constexpr int kDesignHeight = 1082;
// The size a collapsed file or chart panel keeps, which is also the smallest size their splitters
// allow.
constexpr int kCollapsedPanel = 22;
// The settings panel collapses to 4 px, the same as its splitter's minimum.
constexpr int kCollapsedSettingsPanel = 4;

Prompts& promptsOf(const PresenterContext& context) {
    // Checked only in debug builds; the window keeps a reference to these prompts for as long as
    // it lives.
    Q_ASSERT(context.prompts);
    return *context.prompts;
}

} // namespace

TForm34::TForm34(const PresenterContext& context, QWidget* parent)
    : QMainWindow(parent), context_(context), prompts_(promptsOf(context)),
      options_(std::make_unique<MojPresenterOptions>()) {
    setObjectName("Form34");
    setFont(QFont("Tahoma", 8));
    resize(kDesignWidth, kDesignHeight);

    // The build methods create the panels that the layout below places, so they must run first.
    buildMenus();
    buildFilePanel();
    buildChartPanel();
    buildSettingsPanel();
    buildMeasurementPanel();
    buildStatusBar();
    buildTimers();

    // The file browser at the left; at the right the chart panel above the settings panel and
    // the measurement panel, each panel with the bar that resizes it.
    auto* central = new QWidget(this);
    auto* columns = new QHBoxLayout(central);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    columns->addWidget(Panel1_);
    // Each splitter resizes the widget placed just before it in the same layout.
    auto* splitter1 = new PanelSplitter(Panel1_, Qt::Horizontal, kCollapsedPanel, central);
    splitter1->setObjectName("Splitter1");
    columns->addWidget(splitter1);
    auto* right = new QVBoxLayout;
    right->setSpacing(0);
    right->addWidget(Panel3_);
    auto* splitter2 = new PanelSplitter(Panel3_, Qt::Vertical, kCollapsedPanel, central);
    splitter2->setObjectName("Splitter2");
    right->addWidget(splitter2);
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(0);
    bottom->addWidget(Panel4_);
    auto* splitter3 = new PanelSplitter(Panel4_, Qt::Horizontal, kCollapsedSettingsPanel, central);
    splitter3->setObjectName("Splitter3");
    bottom->addWidget(splitter3);
    // The measurement panel takes whatever width the settings panel leaves, and the bottom row
    // takes the height below the chart panel.
    bottom->addWidget(Panel6_, 1);
    right->addLayout(bottom, 1);
    columns->addLayout(right, 1);
    setCentralWidget(central);

    // FormCreate() runs with the handlers already connected.
    connectHandlers();
    FormCreate();
    addKeys();
}

TForm34::~TForm34() = default;

double TForm34::now() const {
    return context_.clock ? context_.clock() : nowDays();
}

QString TForm34::statusText(int panel) const {
    // Only status panels 0 and 1 exist; any other index gives an empty text.
    return panel >= 0 && panel < 2 ? statusPanels_[static_cast<std::size_t>(panel)]->text()
                                   : QString();
}

void TForm34::showStatus(const std::string& text) {
    statusPanels_[1]->setText(QString::fromStdString(text));
}

void TForm34::FormCreate() {
    // The configuration file name comes from the name the copy was started under, so each copy
    // reads its own file.
    configurationFile_ = presenterConfigurationFileName(context_.argv0);
    setWindowTitle(QString::fromStdString(presenterWindowCaption(context_.argv0)));

    const ConfigurationAtStart start =
        loadConfigurationAtStart(*options_, context_.startDir / configurationFile_);
    if (start.statusText)
        showStatus(*start.statusText);
    // The stored geometry is used only when the configuration came from a file; otherwise the
    // designed size stays.
    if (start.fromFile)
        applyStoredGeometry();
    keepWithinScreen(this);
    applyPanelSizes();

    inputList_.load(context_.startDir);
    for (int column = 0; column < InputList::kColumns; ++column)
        for (int r = 0; r < InputList::kRows; ++r)
            StringGrid2_->setItem(
                r, column,
                new QTableWidgetItem(QString::fromStdString(inputList_.cell(column, r))));

    Attached<SettingsBlock> attached = openSettingsBlock();
    settingsBlock_ = std::move(attached.block);
    // Without the shared settings block, the three buttons that need it are disabled, a read-only
    // notice is shown and the second tab is hidden.
    const bool shared = settingsBlock_ != nullptr;
    for (QToolButton* b : {ToolButton6_, ToolButton2_, ToolButton4_})
        b->setEnabled(shared);
    if (shared) {
        const SharedSettings& s = settingsBlock_->settings();
        Label6_->setText(QString::fromStdString(samplingFrequencyText(s.deltaT)));
        Label7_->setText(QString::number(sharedLoad(s.tabSize)));
    } else {
        prompts_.message(kReadOnlyText);
        PageControl1_->setTabVisible(PageControl1_->indexOf(TabSheet2_), false);
    }

    applyConfiguration();
    // The chart starts with the configured limits instead of its designed range.
    applyAxisLimits(
        presenterLimits(options_->getLowerLimitText(), options_->getUpperLimitText()).limits);
    applyPolishCaptions();
    Timer3_->start();
}

void TForm34::applyStoredGeometry() {
    const WindowGeometry g = storedGeometry(*options_);
    // A size of 0 (a record that never held one) keeps the designed size, and a position where
    // no screen is keeps the window where the window system puts it.
    if (g.width > 0 && g.height > 0)
        resize(g.width, g.height);
    const QPoint topLeft(g.left, g.top);
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().contains(topLeft)) {
            move(topLeft);
            break;
        }
    keepWithinScreen(this);
}

void TForm34::applyPanelSizes() {
    const PanelSizes p = storedPanelSizes(*options_);
    // Fixed sizes, so that panelWidth() and panelHeight() later read back exactly these values.
    Panel1_->setFixedWidth(p.filePanelWidth);
    Panel4_->setFixedWidth(p.propertiesPanelWidth);
    Panel3_->setFixedHeight(p.chartPanelHeight);
}

void TForm34::storeGeometry() {
    storeWindowGeometry(*options_, {width(), height(), x(), y()});
}

void TForm34::applyConfiguration() {
    // The record keeps its currentChannel until a channel is chosen on the page.
    loop_.configurationApplied(*options_);
    showConfiguration(configurationView(*options_, context_.startDir));
}

void TForm34::showConfiguration(const ConfigurationView& v) {
    UpDown1_->setPosition(v.channelPage.channel);
    showChannel(v.channelPage.channel);

    CheckBox5_->setChecked(v.autoLimits);
    CheckBox2_->setChecked(v.realTimeStamps);
    for (int s = 0; s < kPresenterChannels; ++s)
        Chart1_->setSeriesColour(s, v.seriesColors[static_cast<std::size_t>(s)]);

    LabeledEdit9_->edit()->setText(QString::fromStdString(v.periodText));
    Edit9_->setText(QString::fromStdString(v.saveEveryText));
    CheckBox4_->setChecked(v.saveToFile);
    syncMeasurementTimer();

    for (int s = 0; s < kPresenterChannels; ++s)
        Chart1_->setSeriesTitle(
            s, QString::fromStdString(v.seriesTitles[static_cast<std::size_t>(s)]));
    // loadingPage_ is true only while this one edit is set from the code.
    loadingPage_ = true;
    LabeledEdit6_->edit()->setText("1");
    loadingPage_ = false;

    for (int d = 1; d <= kValueDisplays; ++d)
        displays_[static_cast<std::size_t>(d - 1)].upDown->setPosition(
            v.displaySelectors[static_cast<std::size_t>(d - 1)]);

    if (v.browseDir)
        showBrowseDirectory(QString::fromStdString(v.browseDir->string()));
    Update1Click();

    Edit10_->setText(QString::fromStdString(v.lowerLimitText));
    Edit11_->setText(QString::fromStdString(v.upperLimitText));
    LabeledEdit13_->edit()->setText(QString::fromStdString(v.leftAxisTitle));
    LabeledEdit14_->edit()->setText(QString::fromStdString(v.rightAxisTitle));
    (v.reports ? RadioButton2_ : RadioButton1_)->setChecked(true);
    PageControl1_->setCurrentWidget(TabSheet1_);

    if (v.limits) {
        if (v.limits->refusal)
            prompts_.message(v.limits->refusal->text, v.limits->refusal->caption);
        applyAxisLimits(v.limits->limits);
    }

    (v.barChart ? RadioButton4_ : RadioButton3_)->setChecked(true);
    Panel10_->setVisible(v.barChart);
}

void TForm34::FormActivate() {
    if (!settingsBlock_)
        return;
    // On each activation the old table handle and the loop's copy are released and the table is
    // opened again read-only, so a table that appears later is picked up.
    dataTable_.reset();
    loop_.copies().releaseTable();
    Attached<DataTableBlock> table = openDataTable(SharedBlock::Access::ReadOnly);
    // A missing table is not reported: the next activation looks for it again.
    dataTable_ = std::move(table.block);
}

void TForm34::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Only a change to the active state runs FormActivate(); losing the focus does nothing.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TForm34::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The first showing counts as an activation even where no window manager hands the
    // window the focus.
    if (!activatedOnce_) {
        activatedOnce_ = true;
        // When the window is already active here, the activation is left to changeEvent().
        if (!isActiveWindow())
            FormActivate();
    }
}

// Panel toggles: a flag of 1 shows the panel at its stored size.

void TForm34::SpeedButton1Click() {
    MojPresenterOptions& o = *options_;
    // Flips the flag: open uses the stored width through panelSize(), closed shrinks the panel to
    // kCollapsedPanel.
    o.filePanelOpen = o.filePanelOpen ? 0 : 1;
    Panel1_->setFixedWidth(o.filePanelOpen ? panelSize(o.filePanelWidth) : kCollapsedPanel);
    SpeedButton1_->setText(o.filePanelOpen ? "X" : ">");
}

void TForm34::ToolButton1Click() {
    MojPresenterOptions& o = *options_;
    o.propertiesPanelOpen = o.propertiesPanelOpen ? 0 : 1;
    Panel4_->setFixedWidth(o.propertiesPanelOpen
                               ? panelSize(o.propertiesPanelWidth, kCollapsedSettingsPanel)
                               : kCollapsedSettingsPanel);
    ToolButton1_->setText(o.propertiesPanelOpen ? "X" : ">");
}

void TForm34::SpeedButton3Click() {
    MojPresenterOptions& o = *options_;
    o.chartPanelOpen = o.chartPanelOpen ? 0 : 1;
    Panel3_->setFixedHeight(o.chartPanelOpen ? panelSize(o.chartPanelHeight) : kCollapsedPanel);
    SpeedButton3_->setText(o.chartPanelOpen ? "X" : "V");
}

// Leaving.

void TForm34::saveConfiguration() {
    std::error_code ec;
    // Returns to the start directory before saving; an error here is ignored and the save still
    // goes ahead with the full path.
    std::filesystem::current_path(context_.startDir, ec);
    const SaveResult saved = options_->save(context_.startDir / configurationFile_);
    if (!saved)
        prompts_.message(std::string(saved.text), std::string(saved.caption));
}

void TForm34::leave() {
    // Runs once whichever way out is taken: Exit1Click() calls it and then close(), whose
    // closeEvent calls it again, and leaving_ makes that second call do nothing.
    if (leaving_)
        return;
    leaving_ = true;
    // The timers stop first, so neither fires once the configuration has been saved.
    Timer1_->stop();
    Timer3_->stop();
    storeGeometry();
    saveConfiguration();
    if (context_.quit)
        context_.quit();
}

void TForm34::Exit1Click() {
    leave();
    close();
}

void TForm34::Close1Click() {
    Exit1Click();
}

void TForm34::FormClose() {
    leave();
}

void TForm34::closeEvent(QCloseEvent* event) {
    FormClose();
    // The close is always accepted.
    event->accept();
}

void TForm34::Closeandexit1Click() {
    if (settingsBlock_) {
        SharedSettings& s = settingsBlock_->settings();
        // Measuring is switched off before the quit request is set in the shared settings.
        sharedStore(s.measureOn, std::uint8_t{0});
        sharedStore(s.quitRequest, std::uint8_t{1});
    }
    // The panels' current sizes are copied into the options here, before Exit1Click() saves them.
    options_->filePanelWidth = panelWidth(Panel1_);
    options_->propertiesPanelWidth = panelWidth(Panel4_);
    options_->chartPanelHeight = panelHeight(Panel3_);
    Exit1Click();
}

void TForm34::ToolButton27Click() {
    Closeandexit1Click();
}

void TForm34::Oprogramie1Click() {
    prompts_.message(presenterWindowCaption(context_.argv0), "O programie", Icon::Information);
}

void TForm34::ToolButton12Click() {
    guide_->present();
}

} // namespace zr90
