#pragma once
// The presenter's main window: the file browser at the left, the chart panel on top, the
// settings pages and the measurement panel with its log below. Its slots carry the handler
// names of the window; each handler reads its controls, calls the presenter logic and shows
// what comes back.
//
// The file browser with the viewer of logged files and the export (TForm34Viewer.cpp), the
// chart tools (TForm34ChartTools.cpp) and the configuration files (TForm34ConfigFiles.cpp)
// have files of their own.

#include "core/SharedBlocks.h"
#include "presenter/ChartScaling.h"
#include "presenter/ChartUpdate.h"
#include "presenter/ConfigurationView.h"
#include "presenter/InputList.h"
#include "presenter/MojPresenterOptions.h"
#include "presenter/MonitoringLoop.h"
#include "presenter/SeriesOptions.h"
#include "presenter/SpreadsheetExport.h"
#include "presenter/ViewerChart.h"
#include "presenter/ViewerFileLoader.h"
#include "presenter/ui/ChartWidgetSource.h"
#include "presenter/ui/PresenterContext.h"
#include "gui/ValueDisplay.h"

#include <QMainWindow>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSlider;
class QTableWidget;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;

namespace zr90 {

class ChartWidget;
class LabeledEdit;
class UpDown;
class UserGuideWindow;

class TForm34 : public QMainWindow {
    Q_OBJECT
  public:
    // Builds the window and runs its creation (FormCreate).
    explicit TForm34(const PresenterContext& context, QWidget* parent = nullptr);
    ~TForm34() override;

    MojPresenterOptions& options() { return *options_; }
    const MonitoringLoop& loop() const { return loop_; }
    bool settingsAttached() const { return settingsBlock_ != nullptr; }
    bool dataTableAttached() const { return dataTable_ != nullptr; }
    const std::filesystem::path& configurationFile() const { return configurationFile_; }
    QString statusText(int panel) const;
    // Whether the chart shows a loaded file (rather than live data or nothing).
    bool chartHoldsFile() const { return chartHoldsFile_; }
    // The directory the file browser shows.
    const std::filesystem::path& browseDirectory() const { return browseDirectory_; }

    // Writes the record to the copy's configuration file in the start directory; shows
    // "Save error " (caption "DIM") when it cannot.
    void saveConfiguration();
    // Shows a freshly read record in every control.
    void applyConfiguration();

  public slots:
    // Creation, activation and leaving.
    void FormCreate();
    void FormActivate();
    void FormClose();
    void Exit1Click();
    void Close1Click();
    void Closeandexit1Click();
    void ToolButton27Click();
    void Oprogramie1Click();
    void ToolButton12Click();

    // Panel toggles.
    void SpeedButton1Click();
    void ToolButton1Click();
    void SpeedButton3Click();

    // Channel settings page.
    void UpDown1Click();
    void CheckBox1Click();
    void Button3Click();
    void UpDown2Click();
    void UpDown2Changing();
    void Edit3Change();
    void ComboBox1Change();
    void UpDown13Click();
    void UpDown21Click();
    void UpDown22Click();
    void UpDown3Click();
    void Edit4Change();
    void UpDown4Click();
    void Edit5Change();
    void LabeledEdit1Change();
    void LabeledEdit2Change();
    void CheckBox3Click();
    void Button1Click();
    void LabeledEdit6Change();

    // Monitoring.
    void measure();
    void ToolButton6Click();
    void ToolButton2Click();
    void ToolButton4Click();
    void Timer1Timer();
    void Button2Click();
    void ToolButton17Click();
    void ToolButton22Click();
    void Action1Execute();
    void Timer3Timer();
    void UpDown7Click();
    void UpDown8Click();
    void UpDown9Click();
    void UpDown10Click();
    void UpDown11Click();
    void UpDown12Click();
    void UpDown15Click();
    void UpDown16Click();
    void UpDown17Click();
    void UpDown18Click();
    void UpDown19Click();
    void UpDown20Click();
    void UpDown23Click();
    void UpDown24Click();
    void UpDown25Click();
    void UpDown26Click();
    void UpDown27Click();
    void UpDown28Click();

    // Logging.
    void CheckBox4Click();
    void Edit9Change();
    void RadioButton1Click();
    void RadioButton2Click();
    void CheckBox2Click();
    void LabeledEdit5Change();
    void ToolButton20Click();

    // Configuration files.
    void Button5Click();
    void Button4Click();

    // File browser and the viewer of logged files.
    void FileListBox1DblClick();
    void Openaccordingwithsets1Click();
    void Pokaplikidanychdan1Click();
    void Pokaplikitxtxls1Click();
    void Pokawszystkiepliki1Click();
    void Update1Click();
    void Open1Click();
    void Saveas1Click();
    void Printchart1Click();
    void wczytajWykresExecute();
    void wczytajWykresDoMemoExecute();
    void DriveComboBox1Change(int index);
    void DirectoryListBox1Change(QListWidgetItem* item);
    void FileListBox1Change();

    // Chart tools.
    void ToolButton8Click();
    void zapiszJakoPlikTekstowy2Execute();
    void ToolButton10Click();
    void ToolButton14Click();
    void Scalingofdiagram1Click();
    void Setlimitofdiagram1Click();
    void ToolButton24Click();
    void ToolButton26Click();
    void ToolButton29Click();
    void YValue1Click();
    void Visible1Click();
    void Thickline1Click();
    void Deleteseries1Click();
    void Marked1Click();
    void Chart1ClickSeries(int series, int pointIndex, Qt::MouseButton button);
    void Edit10Change();
    void Edit11Change();
    void CheckBox5Click();
    void UpDown14Click();
    void LabeledEdit11Change();
    void LabeledEdit13Change();
    void LabeledEdit14Change();
    void RadioButton3Click();
    void RadioButton4Click();
    void TrackBar1Change();

    // Export.
    void WstawdoMSExcel1Click();
    void WstawdoOpenOffice1Click();
    void SaveAsCsv1Click();
    void MSExplorer1Click();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    // Building the window (TForm34Layout.cpp) and its Polish texts (TForm34Captions.cpp).
    void buildMenus();
    void buildFilePanel();
    void buildChartPanel();
    void buildSettingsPanel();
    void buildObjectPage();
    void buildSystemPage();
    void buildChannelPage();
    void buildProgramPage();
    void buildMeasurementPanel();
    void buildStatusBar();
    void buildTimers();
    void connectHandlers();
    void applyPolishCaptions();
    // Keys of the main commands and the underlined letters, over the Polish captions.
    void addKeys();

    // Configuration.
    void showConfiguration(const ConfigurationView& view);
    void applyStoredGeometry();
    void storeGeometry();
    void applyPanelSizes();
    void leave();

    // Channel settings page.
    int pageChannel() const;
    void showChannel(int ch);
    void showOperandControls();
    void refreshInputDescription();
    void setChannelSeriesColour(int ch);

    // Monitoring.
    LiveBlocks liveBlocks() const;
    PassSettings passSettings() const;
    void applyPass(const PassResult& result);
    void applyMemoChange(const MemoChange& change);
    void applyChartUpdate(const ChartUpdate& update);
    void applyChartWindow(const ChartWindow& window);
    void clearLineSeries();
    void syncMeasurementTimer();
    void setChannelControlsEnabled(bool enabled);
    void storeDisplaySelector(int display);
    void showStatus(const std::string& text);
    double now() const;

    // File browser: the directory the file list shows (a stored directory text, relative ones
    // below the start directory); navigateTo also keeps it in browseDir and lists its files.
    void showBrowseDirectory(const QString& dir);
    void navigateTo(const std::filesystem::path& dir);
    void refreshDirectoryList();
    std::filesystem::path selectedFile() const;

    // The viewer: loads a file into the chart (and the memo), with a progress box for a large
    // one. False when it was cancelled (then nothing changed) or another load is running.
    bool loadViewerFile(const std::filesystem::path& file, ViewerLoadKind kind, bool toChart,
                        bool toMemo);
    void showLoadedChart(ViewerFileLoader& loader);
    void showBarFrame(const BarFrame& frame);
    void applyAxisLimits(const std::optional<AxisLimits>& limits);
    ChartWidgetSource chartSource() const;

    // Series options.
    void chooseSeriesOption(SeriesOptionMode mode);
    void syncSeriesOptionItems();
    void applySeriesOptions(const SeriesOptionsResult& result);

    // Export and printing.
    void insertIntoSpreadsheet(SpreadsheetItem item);
    ProcessLauncher& launcher();
    std::string searchPath() const;
    bool choosePrinter(QPrinter& printer);

    PresenterContext context_;
    Prompts& prompts_;
    std::unique_ptr<MojPresenterOptions> options_;
    MonitoringLoop loop_;
    InputList inputList_;
    std::unique_ptr<SettingsBlock> settingsBlock_;
    std::unique_ptr<DataTableBlock> dataTable_;
    std::filesystem::path configurationFile_;

    // The live chart: one key per measurement, the elapsed-time label of each key.
    double nextKey_ = 0.0;
    std::vector<QString> pointLabels_;
    std::vector<std::optional<double>> pointSeconds_; // for the distance between two cursors
    bool chartWindowZoom_ = false;
    bool chartHoldsFile_ = false;

    // The viewer: the file browser's directory and mask, the file loaded last and its data.
    std::filesystem::path browseDirectory_;
    std::string fileMask_;
    std::filesystem::path loadedFile_;
    ViewerLoadKind loadedKind_ = ViewerLoadKind::WholeFile;
    std::unique_ptr<ViewerChart> viewerChart_;
    bool loading_ = false;
    SeriesOptions seriesOptions_;
    std::unique_ptr<ProcessLauncher> ownLauncher_;

    bool loadingPage_ = false;
    bool leaving_ = false;
    bool activatedOnce_ = false;

    // Menus and actions.
    QMenu* File1_ = nullptr;
    QMenu* Help1_ = nullptr;
    QAction* Open1_ = nullptr;
    QAction* Saveas1_ = nullptr;
    QAction* Printchart1_ = nullptr;
    QAction* Exit1_ = nullptr;
    QAction* Oprogramie1_ = nullptr;
    UserGuideWindow* guide_ = nullptr;
    QAction* Close1_ = nullptr;
    QAction* Closeandexit1_ = nullptr;
    QAction* Scalingofdiagram1_ = nullptr;
    QAction* Setlimitofdiagram1_ = nullptr;
    QAction* YValue1_ = nullptr;
    QAction* Visible1_ = nullptr;
    QAction* Thickline1_ = nullptr;
    QAction* Deleteseries1_ = nullptr;
    QAction* Marked1_ = nullptr;
    QAction* Openaccordingwithsets1_ = nullptr;
    QAction* Pokaplikidanychdan1_ = nullptr;
    QAction* Pokaplikitxtxls1_ = nullptr;
    QAction* Pokawszystkiepliki1_ = nullptr;
    QAction* WstawdoMSExcel1_ = nullptr;
    QAction* WstawdoOpenOffice1_ = nullptr;
    QAction* SaveAsCsv1_ = nullptr;
    QAction* MSExplorer1_ = nullptr;
    QAction* Update1_ = nullptr;
    QAction* Action1_ = nullptr;

    // Panels.
    QWidget* Panel1_ = nullptr;
    QWidget* Panel3_ = nullptr;
    QWidget* Panel4_ = nullptr;
    QWidget* Panel6_ = nullptr;
    QWidget* Panel10_ = nullptr;
    QToolButton* SpeedButton1_ = nullptr;
    QToolButton* SpeedButton3_ = nullptr;

    // File browser.
    QComboBox* DriveComboBox1_ = nullptr;
    QListWidget* DirectoryListBox1_ = nullptr;
    QLineEdit* Edit1_ = nullptr;
    QListWidget* FileListBox1_ = nullptr;

    // Chart panel.
    ChartWidget* Chart1_ = nullptr;
    QToolButton* ToolButton8_ = nullptr;
    QToolButton* ToolButton10_ = nullptr;
    QToolButton* ToolButton14_ = nullptr;
    QToolButton* ToolButton17_ = nullptr;
    QToolButton* ToolButton22_ = nullptr;
    QToolButton* ToolButton24_ = nullptr;
    QToolButton* ToolButton26_ = nullptr;
    QToolButton* ToolButton29_ = nullptr;
    QLabel* Label33_ = nullptr;
    QSlider* TrackBar1_ = nullptr;
    QLineEdit* Edit49_ = nullptr;

    // Settings pages.
    QTabWidget* PageControl1_ = nullptr;
    QScrollArea* TabSheet1_ = nullptr;
    QScrollArea* TabSheet2_ = nullptr;
    QScrollArea* TabSheet3_ = nullptr;
    QScrollArea* TabSheet4_ = nullptr;

    // "Object": the value displays.
    struct DisplayControls {
        QLineEdit* selector = nullptr;
        UpDown* upDown = nullptr;
        QLabel* unit = nullptr;
        ValueDisplay* value = nullptr;
    };
    std::array<DisplayControls, 18> displays_{};

    // "System properties..".
    QLabel* Label6_ = nullptr;
    QLabel* Label7_ = nullptr;
    QTableWidget* StringGrid2_ = nullptr;

    // "Channel settings.".
    QLineEdit* Edit2_ = nullptr;
    UpDown* UpDown1_ = nullptr;
    QCheckBox* CheckBox1_ = nullptr;
    QPushButton* Button3_ = nullptr;
    QLabel* Label9_ = nullptr;
    QLineEdit* Edit3_ = nullptr;
    UpDown* UpDown2_ = nullptr;
    QLabel* Label5_ = nullptr;
    QLabel* Label13_ = nullptr;
    QComboBox* ComboBox1_ = nullptr;
    LabeledEdit* LabeledEdit3_ = nullptr;
    UpDown* UpDown13_ = nullptr;
    QLabel* Label12_ = nullptr;
    QLabel* Label34_ = nullptr;
    QLineEdit* Edit35_ = nullptr;
    UpDown* UpDown21_ = nullptr;
    QLabel* Label36_ = nullptr;
    QLineEdit* Edit36_ = nullptr;
    UpDown* UpDown22_ = nullptr;
    QLineEdit* Edit4_ = nullptr;
    UpDown* UpDown3_ = nullptr;
    QLineEdit* Edit5_ = nullptr;
    UpDown* UpDown4_ = nullptr;
    LabeledEdit* LabeledEdit1_ = nullptr;
    LabeledEdit* LabeledEdit2_ = nullptr;
    QCheckBox* CheckBox3_ = nullptr;
    QPushButton* Button1_ = nullptr;
    LabeledEdit* LabeledEdit6_ = nullptr;

    // "Program settings".
    LabeledEdit* LabeledEdit8_ = nullptr;
    QCheckBox* CheckBox4_ = nullptr;
    QLineEdit* Edit9_ = nullptr;
    UpDown* UpDown6_ = nullptr;
    LabeledEdit* LabeledEdit7_ = nullptr;
    QGroupBox* RadioGroup1_ = nullptr;
    QRadioButton* RadioButton1_ = nullptr;
    QRadioButton* RadioButton2_ = nullptr;
    QCheckBox* CheckBox2_ = nullptr;
    LabeledEdit* LabeledEdit9_ = nullptr;
    QPushButton* Button2_ = nullptr;
    LabeledEdit* LabeledEdit4_ = nullptr;
    QPushButton* Button5_ = nullptr;
    QPushButton* Button4_ = nullptr;
    QLineEdit* Edit10_ = nullptr;
    QLineEdit* Edit11_ = nullptr;
    QCheckBox* CheckBox5_ = nullptr;
    LabeledEdit* LabeledEdit10_ = nullptr;
    QLineEdit* Edit21_ = nullptr;
    UpDown* UpDown14_ = nullptr;
    LabeledEdit* LabeledEdit11_ = nullptr;
    LabeledEdit* LabeledEdit13_ = nullptr;
    LabeledEdit* LabeledEdit14_ = nullptr;
    QGroupBox* RadioGroup2_ = nullptr;
    QRadioButton* RadioButton3_ = nullptr;
    QRadioButton* RadioButton4_ = nullptr;

    // Measurement panel.
    QToolButton* ToolButton1_ = nullptr;
    QToolButton* ToolButton2_ = nullptr;
    QToolButton* ToolButton4_ = nullptr;
    QToolButton* ToolButton6_ = nullptr;
    QToolButton* ToolButton12_ = nullptr;
    QToolButton* ToolButton20_ = nullptr;
    QToolButton* ToolButton27_ = nullptr;
    QLabel* Label35_ = nullptr;
    QPlainTextEdit* Memo1_ = nullptr;
    QPlainTextEdit* Memo2_ = nullptr;

    // Status bar panels and timers.
    std::array<QLabel*, 2> statusPanels_{};
    QTimer* Timer1_ = nullptr;
    QTimer* Timer2_ = nullptr;
    QTimer* Timer3_ = nullptr;
};

} // namespace zr90
