#pragma once
// The main window of VastelMP: the chart with its statistics list and tool bar above, the
// settings panel below with the pages "Settings", "Dynamic measurement", "Static test" and the
// hidden "Service" and "Tests". Its slots carry the handler names of the window; handlers whose
// work belongs to the project, measurement and chart parts are connected here and filled there.

#include "core/MojPliNaglowkowyPomiarow.h"
#include "core/SetupRecord.h"
#include "core/SharedBlocks.h"
#include "main/charts/ChartFilters.h"
#include "main/charts/ChartSlots.h"
#include "main/charts/FrequencyEstimate.h"
#include "main/charts/RecordingOverview.h"
#include "main/charts/RecordingWindow.h"
#include "main/charts/SeriesStatistics.h"
#include "main/measurement/MeasurementSession.h"
#include "main/measurement/MeasurementStart.h"
#include "main/measurement/RecordingFiles.h"
#include "main/measurement/StallWatchdog.h"
#include "main/measurement/StaticMeans.h"
#include "main/measurement/StaticPanelToggle.h"
#include "main/measurement/TaringList.h"
#include "main/project/ExitFiles.h"
#include "main/project/InstanceSettings.h"
#include "main/project/MojOptions.h"
#include "main/project/PresenterCopies.h"
#include "main/project/Project.h"
#include "main/project/SensorSheet.h"
#include "main/project/StartUpSequence.h"
#include "main/ui/VastelContext.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QSplitter;
class QTabWidget;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zr90 {

class ChartWidget;
class FileList;
class RecordingTextExport;
class FormTimer;
class StringGrid;
class TForm2;
class TForm4;
class TForm5;
class TForm6;
class UpDown;
class UserGuideWindow;

class TForm1 : public QMainWindow {
    Q_OBJECT
  public:
    // Builds the window and runs its creation (FormCreate): the settings block, the grid and
    // tree files and the options file of the start directory.
    TForm1(const VastelContext& context, QWidget* parent = nullptr);
    ~TForm1() override;

    void setWindows(TForm2* options, TForm4* about, TForm5* taring, TForm6* properties);

    MojOptions& options() { return *options_; }
    SharedSettings& settings() { return instance_.settings(); }
    bool sharedSettings() const { return instance_.shared(); }
    // False for a second instance and when the settings block failed: no acquisition starts.
    bool measurementOffered() const { return instance_.measurementOffered(); }
    const VastelContext& context() const { return context_; }
    const std::string& optionsFileName() const { return optionsFileName_; }

    bool interactiveMode() const { return interactiveMode_ != 0; }
    void setInteractiveMode(bool on) { interactiveMode_ = on ? 1 : 0; }
    void setPresenterToStart(const std::string& program) { presenterToStart_ = program; }
    std::optional<pid_t> acquisitionProcess() const {
        return session_ ? session_->lastStarted() : std::nullopt;
    }
    MeasurementSession& session() { return *session_; }

    // The settings panel shows the "Dynamic measurement" page.
    void showMeasurementPage();
    // The sensor list follows sensorsDir when that folder exists.
    void pointSensorListAtSensorsDir();
    // Leaving the program: full (acquisition stopped) or light (left running).
    void leave(ExitKind kind);
    // Stores the window into the options and writes the files of the start directory.
    void saveOptions();
    // The "Service" page of the settings panel, hidden until the Options window shows it.
    void toggleServicePage();
    void setTrackBarMinimum(int value);
    void setTrackBarMaximum(int value);
    void setSeriesLegend(bool visible);

    Project& project() { return *project_; }
    bool settingsEditable() const { return settingsEditable_; }
    // Project channel of the channel grid's row 1, less one: the first channel of the system
    // last started (0 before any start).
    void setChannelOffset(int offset) { channelOffset_ = offset; }
    int channelOffset() const { return channelOffset_; }

    // The data table of the connected measurement; null while none is mapped. Everything that
    // reads the table checks this first.
    DataTableBlock* dataTable() const { return session_ ? session_->dataTable() : nullptr; }
    // A table mapped elsewhere (tests, tools) taken over as if START had mapped it.
    void adoptDataTable(std::unique_ptr<DataTableBlock> table) {
        session_->adoptDataTable(std::move(table));
    }
    bool staticViewFlag() const { return staticViewFlag_; }
    // The "Records" switch.
    bool recordsOn() const { return recordsOn_; }

  public slots:
    // Start-up, programs and leaving.
    void FormCreate();
    void FormActivate();
    void FormClose();
    void ToolButton9Click();
    void Closeexit1Click();
    void Exit1Click();
    void Button7Click();
    void ToolButton1Click();
    void TarsilVizorCreate1Execute();
    void ToolButton28Click();
    void ToolButton7Click();
    void ToolButton11Click();
    void ToolButton14Click();
    void OptionsWindowClosed();

    // Sensors.
    void FileListBox1Click();
    void FileListBox1DblClick();
    void StringGrid2Click();
    void TabSheet3Show();
    void ToolButton39Click();
    void ustawParKalibracyjneExecute();
    int ShowSensorFile(const QString& sensorRef);

    // Systems and set-up files.
    void ToolButton47Click();
    void UpDown2ChangingEx(int position);
    void StringGrid2SelectCell(int row, int column);
    void StringGrid2DblClick();
    void StringGrid2MouseLeave();
    void StringGrid2RowMoved();
    void ToolButton54Click();
    void ToolButton50Click();
    void ToolButton52Click();
    void Savesystemsetingas1Click();
    void ToolButton59Click();
    void TreeView2Change();

    // Projects.
    void Rename1Click();
    void Saveasproject1Click();
    void Openexistingproject1Click();
    void Addsystem1Click();
    void Remowe1Click();
    void Newproject1Click();
    void Allactive1Click();
    void Allnotactive1Click();
    void ProjectPropertiesClick();
    void TreeView2Click();
    void FileListBox4DblClick();
    void UstawProjektExecute();

    // Measurement control and the service page.
    void Button5Click();
    void Button3Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void Edit1Change();
    void Button2Click();
    void Button14Click();
    void ToolButton31Click();
    void LabeledEdit1Change();
    void Button10Click();
    // Every health tick: an acquisition process that ended is told and the window goes back
    // to where Connect is offered; the live counts of the measurement panel are shown.
    void watchAcquisition();

    // Static measurement and taring.
    void ToolButton56Click();
    void FileListBox3DblClick();
    void SpeedButton6Click();
    void ToolButton66Click();
    void ToolButton63Click();
    void ToolButton68Click();
    void ToolButton70Click();
    void ToolButton74Click();
    void ToolButton72Click();
    void SpeedButton8Click();
    void TabSheet10Show();
    void SpeedButton9Click();
    void LabeledEdit2Change();
    void LabeledEdit3Change();
    void Button12Click();
    void Button13Click();
    void CheckBox6Click();
    void Timer3Timer();
    void ToolButton82Click();

    // Recorded files.
    void FileListBox2Click();
    void FileListBox2Change();
    void FileListBox2DblClick();
    void Edit2Change();
    void ToolButton45Click();
    void Measureproperties1Click();
    void SaveAsTextExecute();
    // The chosen recording, or the part of it shown in the chart, to HDF5, MATLAB or CSV.
    void ExportRecordingExecute();
    void ExportChartPartExecute();
    void Update1Click();
    void Memo5Change();
    void Memo5Exit();
    void CheckBox7Click();
    void Timer4Timer();
    void Label25Click();
    void danfile1Click();
    void txtfile1Click();
    void dantxtfiles1Click();
    void file1Click();
    void Char1Click();
    void ChartClick();
    void Edit4Click();
    void Update2Click();

    // Side panels of the "Dynamic measurement" page.
    void SpeedButton2Click();
    void SpeedButton1Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();

    // Chart, statistics, filters, frequency, export.
    void TrackBar1Change();
    void TrackBar2Change();
    void ToolButton20Click();
    void Timer1Timer();
    void ToolButton22Click();
    void Chart1ClickSeries(int series, int pointIndex, Qt::MouseButton button);
    void Scaling1Click();
    void Setalimit1Click();
    void UpDown1Click();
    void UpDown3Click();
    void UpDown4Click();
    void UpDown5Click();
    void GroupBox2Click();
    void Rysuj41Execute();
    void Rysuj4Execute();
    void Rysuj6Execute();
    void New2chart1Execute();
    void ToolButton16Click();
    void Timer2Timer();
    void Panel4Resize();
    void ListBox1DblClick();
    void OdswierzOpisWykresuExecute();
    void calcSeriesStatistics();
    void CheckBox5Click();
    void LabeledEdit5Change();
    void UpDown7Changing();
    void UpDown7Click();
    void Button11Click();
    void CzestotliwoscExecute();
    void ToolButton37Click();
    void ToolButton5Click();
    void ZapiszJakoTekstExecute();

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Layout, built once by the constructor.
    void buildWindow();
    QWidget* buildChartArea();
    QWidget* buildSettingsPage();
    QWidget* buildDynamicPage();
    QWidget* buildStaticPage();
    QWidget* buildServicePage();
    QWidget* buildTestsPage();
    QWidget* sidePanel(const char* name, const char* buttonName, const QString& title,
                       QWidget* content, int index);
    void connectHandlers();
    void addShortcuts();

    void makeStartDirCurrent();
    bool presenterExists(int copy) const;
    void applyOptions();
    void firstRun();
    void setGridHeaders();
    void loadTree(const std::filesystem::path& file);
    void showMessages(const std::vector<std::string>& texts);
    bool startProgram(const std::string& name, const std::string& argv0,
                      const std::vector<std::string>& arguments);
    void applyPanelSizes();
    void togglePanel(int index);
    void setPanelCollapsed(int index, bool collapsed);

    // The sensor, set-up and project panels (TForm1Project.cpp).
    std::filesystem::path sensorsDir() const;
    QLabel* sensorLabel() const;
    void showSheet(const SensorSheet& sheet);
    void showTree();
    std::optional<std::size_t> selectedNode() const;
    void nodeExpansionChanged(QTreeWidgetItem* item, bool expanded);
    std::vector<ChannelRow> channelRows() const;
    void setChannelRows(const std::vector<ChannelRow>& rows);
    void loadSetupIntoGrid(const SetupLoad& load);
    void relabelChannels();
    void showProjectLabels();
    void showProjectMessages(const std::vector<ProjectMessage>& messages);

    // ---- Measurement control and the service page (TForm1Measurement.cpp) ----
    // Builds the set-up record (R8/R9, from the static or the dynamic options by
    // staticViewFlag_) and returns the record to use: the typed "Record:" text when "Do not
    // change Record" is checked. Empty when the record was refused.
    std::string buildServiceRecord(SetupRecordForm form);
    // Releases the data table (STOP, a cancelled START).
    void releaseDataTable();

    void setUpMeasurement();
    bool allSystemsStarted() const;
    std::vector<SystemsTextRow> systemsTextRows() const;
    void loadSystemIntoGrid(const MojSystems::CalyProjektSys& system);
    void selectTreeNode(std::size_t index);
    void startMeasurement(bool service);
    void abandonStart();
    void stopMeasurement(bool service);
    // START and STOP of the dynamic ("BitBtn1") or the service ("Button2") measurement: the
    // button's caption follows the state, and the state decides what a click does.
    void showRunning(bool service, bool running);
    void pollAcquisitionEnd();
    void finishAcquisitionEnd();
    // Leaving: the follow-up of a STOP is done before the program ends (a bounded wait).
    void waitForAcquisitionEnd();
    void pollRecordingSwitch();
    void showLiveProgress();
    // A block taken over from an earlier VastelMP: its acquisition processes and its running
    // measurement are this window's to STOP and to disconnect.
    void attachToRunningMeasurement();
    void showMeasureErrors(std::int32_t errors);
    // The window's side of the session's fall back to Idle.
    void showDisconnected();
    // Hands the finished part of a running recording over to its ".buf" file.
    void switchRecordingPart();
    // The window of the recording at the track bars, then the limits or the scaling.
    void showRecordingWindow();

    struct RunningRecording {
        RecordingFiles files;
        bool headerWritten = false;
        bool service = false;
    };
    struct PendingSwitch {
        std::filesystem::path buf;
        std::filesystem::path part;
    };

    std::unique_ptr<MeasurementSession> session_;
    bool staticViewFlag_ = false;
    MojPliNaglowkowyPomiarow header_;
    bool recordsOn_ = true; // "Records": on by default
    bool measuring_ = false;        // "BitBtn1" offers STOP
    bool serviceMeasuring_ = false; // "Button2" offers STOP
    bool button14Starts_ = false;   // "Button14" offers "start" (its first caption is neither)
    double recordingEnd_ = 0.0;
    std::optional<RunningRecording> recording_; // from START until its STOP follow-up is done
    std::optional<PendingSwitch> pendingSwitch_;
    QElapsedTimer acquisitionEnd_;
    QElapsedTimer switchWait_;
    QTimer* endPoll_ = nullptr;
    QTimer* switchPoll_ = nullptr;
    QTimer* healthPoll_ = nullptr;
    QElapsedTimer sessionClock_;

    // ---- Static page and taring (TForm1Static.cpp) ----
  public:
    // What the taring window drives through the main window.
    // The static "Connected" is still offered: no acquisition is connected.
    bool staticConnectOffered() const;
    // "Measure.." that writes no log line, file line or chart point.
    void staticMeasureUnlogged();
    // The means of the last "Measure..", channel k at index k.
    const StaticValues& staticValues() const { return staticValue_; }
    void setMeasureOn(bool on);
    std::vector<ChannelRow> gridChannelRows() const { return channelRows(); }
    std::filesystem::path sensorFilesDir() const { return sensorsDir(); }
    TareSelection& tareSelection() { return tareSelection_; }

  private:
    // "Measure..": false (and a message) when no data table is mapped.
    bool staticMeasure();
    void writeStaticLogLine(const std::string& line);
    void prepareStaticChart();
    void foldStaticPanel(const char* panel, const char* button, int entry, int openWidth);
    void showStaticListSelection();
    QPlainTextEdit* staticLogMemo() const;

    bool staticLogArmed_ = false;
    StaticValues staticValue_{};
    StallWatchdog watchdog_;
    TareSelection tareSelection_{};
    bool allSensorsFound_ = true;
    bool inStaticTick_ = false;
    QStringList staticChartLabels_; // one per logged measurement drawn on the chart

    // ---- Chart, statistics and recorded files (TForm1Charts.cpp) ----
    // The chart's side of START: series beyond the four slots emptied and hidden, "Update.."
    // enabled and set up, live updating on.
    void startLiveChart();
    // The chart's side of STOP: "Update.." down then live updating off, the button disabled.
    void stopLiveChart();
    // START with the Options diagram limit "Active." checked: the fixed limits.
    void applyFixedChartLimit();
    // The recording browser's file list read again (after START and STOP).
    void refreshRecordedFiles();
    // Leaves live updating for a recording or a text file: track bars enabled, "Update.." up,
    // Timer1 stopped.
    void leaveLiveUpdating();
    // After a drawing: the Options diagram limit when "Active." is checked, else scaling.
    void applyLimitOrScaling();

    // Filter edits, the static list's name edit and the track bars answer from here on; the
    // values the window is created with are the stored ones and trigger nothing.
    void connectChartHandlers();
    bool liveUpdating() const;
    ChartSettings chartSettings() const;
    SlotFilterParameters filterParameters() const;
    void storeFilterParameters(const SlotFilterParameters& params);
    void parseSlotFilter(int slot);
    void showFilterErrors(const std::vector<std::string>& errors, bool live);
    std::filesystem::path recordingsDir() const;
    std::filesystem::path staticListFile() const;
    void drawRecording(bool filtered);
    // The slot curves on the chart; a recording's points stand at their records' indices in
    // the file, with the whole recording reachable around them.
    void showCurves(bool recording);
    // Enters or leaves the recording view: the whole recording as the chart's key extent and
    // its overview drawn where the view reaches beyond the drawn window.
    void showRecordingOverview(bool on);
    void drawOverview();
    std::optional<double> pointDays(int index) const;
    // The sensor name of each slot's channel (from the channel grid), for the cursor read-out.
    void describeSlots();
    std::vector<double> seriesValues(int series) const;
    IndexRange visiblePoints(int series) const;
    std::string pointLabel(std::size_t index) const;
    void channelPicked(int slot);
    void updateRecordingSizeLabel();
    void appendServiceLine(const std::string& line);
    void setStaticListMask(const QString& mask);
    bool exportWithProgress(RecordingTextExport& exporter);
    void exportRecordingAs(const std::string& name, std::optional<double> fromSeconds,
                           std::optional<double> toSeconds);

    bool chartReady_ = false;
    bool boundsMoveBar_ = false; // the next "Bufor length." change comes from new bounds
    ChartFilters chartFilters_;
    ChartCurves curves_;
    RecordingOverview overview_;
    std::array<QString, kChartSlots> slotSensorRefs_; // the references last described
    bool recordingShown_ = false;
    std::vector<QString> textChartLabels_; // labels of the text-file chart's points
    bool textChartShown_ = false;
    MojPliNaglowkowyPomiarow chartHeader_; // the header the last drawing read
    RecordingWindowState fileWindow_;
    std::filesystem::path chartRecording_; // the recording the chart shows; empty for others
    SeriesStatistics statistics_;
    FrequencySearch frequency_;
    std::int32_t lastMeasureErrors_ = 0;
    std::string lastLiveFilterError_;
    bool noteChanged_ = false;
    std::int64_t shownFileSize_ = 0;

    VastelContext context_;
    std::unique_ptr<MojOptions> options_;
    InstanceSettings instance_;
    std::string optionsFileName_;
    std::string presenterToStart_;
    std::uint8_t interactiveMode_ = 0;
    bool fileClicked_ = false;
    bool addSystemRequest_ = false;
    bool leaving_ = false;
    bool everShown_ = false;
    // Splitter sizes wait for the window's first layout; -1 once applied.
    int pendingPanelHeight_ = -1;
    int pendingParametersWidth_ = -1;
    std::unique_ptr<Project> project_;
    bool settingsEditable_ = false;
    bool assigningSensor_ = false;
    bool showingTree_ = false;
    int gridRow_ = 1;
    int gridColumn_ = 1;
    int channelOffset_ = 0;
    GridColumns savedColumns_; // the grid files, kept for rows the grid gets later

    TForm2* optionsWindow_ = nullptr;
    TForm4* aboutWindow_ = nullptr;
    UserGuideWindow* guide_ = nullptr;
    TForm5* taringWindow_ = nullptr;
    TForm6* propertiesWindow_ = nullptr;

    // Controls the start-up and the options reach.
    QToolButton* toolButton1_ = nullptr;
    QToolButton* toolButton9_ = nullptr;
    QMenu* closeMenu_ = nullptr;
    QToolButton* toolButton11_ = nullptr;
    QToolButton* toolButton14_ = nullptr;
    QToolButton* toolButton16_ = nullptr;
    QToolButton* toolButton20_ = nullptr;
    QToolButton* toolButton28_ = nullptr;
    QToolButton* toolButton72_ = nullptr;
    QToolButton* toolButton74_ = nullptr;
    QSplitter* mainSplitter_ = nullptr;
    QSplitter* chartSplitter_ = nullptr;
    QWidget* panel2_ = nullptr;
    QWidget* panel4_ = nullptr;
    ChartWidget* chart1_ = nullptr;
    QTabWidget* pageControl1_ = nullptr;
    QTabWidget* pageControl2_ = nullptr;
    QWidget* servicePage_ = nullptr;
    QLabel* label27_ = nullptr;
    FileList* fileListBox1_ = nullptr;
    FileList* fileListBox2_ = nullptr;
    FileList* fileListBox3_ = nullptr;
    FileList* fileListBox4_ = nullptr;
    QLineEdit* edit1_ = nullptr;
    QLineEdit* edit2_ = nullptr;
    QLineEdit* labeledEdit1_ = nullptr;
    QLineEdit* labeledEdit2_ = nullptr;
    QLineEdit* labeledEdit3_ = nullptr;
    StringGrid* stringGrid2_ = nullptr;
    StringGrid* stringGrid4_ = nullptr;
    QTreeWidget* treeView2_ = nullptr;
    std::array<UpDown*, 4> channelPickers_{}; // UpDown1, UpDown3, UpDown4, UpDown5
    UpDown* upDown2_ = nullptr;
    UpDown* upDown7_ = nullptr;
    QCheckBox* checkBox5_ = nullptr;
    QSlider* trackBar2_ = nullptr;
    QPushButton* button3_ = nullptr;
    QPushButton* button5_ = nullptr;
    QPushButton* button12_ = nullptr;
    QPushButton* button13_ = nullptr;
    QPushButton* bitBtn1_ = nullptr;
    std::array<QWidget*, 5> sidePanels_{};       // Panel13, Panel15, Panel16, Panel20, Panel21
    std::array<QToolButton*, 5> panelButtons_{}; // SpeedButton2, 1, 3, 4, 5
    std::array<QLineEdit*, 4> filterEdits_{};    // Edit11..Edit14
    std::array<QLineEdit*, 4> peakEdits_{};      // Edit21..Edit24
    FormTimer* timer1_ = nullptr;
    FormTimer* timer2_ = nullptr;
    FormTimer* timer3_ = nullptr;
    FormTimer* timer4_ = nullptr;
    bool chart3DView_ = false;
};

} // namespace zr90
