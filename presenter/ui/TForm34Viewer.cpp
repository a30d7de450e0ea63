// The file side of the main window: the file browser, the viewer of logged files with its
// "Open", "Save as...", chart-as-text and print commands, and the export of a file to a
// spreadsheet program or of the save directory to the file manager.

#include "gui/ChartWidget.h"
#include "gui/LabeledEdit.h"
#include "gui/MemoLines.h"
#include "presenter/ChartText.h"
#include "presenter/ConfigurationView.h"
#include "presenter/FileBrowser.h"
#include "presenter/ViewerFiles.h"
#include "presenter/ui/DialogRequest.h"
#include "presenter/ui/TForm34.h"

#include "presenter/PointTime.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>

#include <cstdlib>
#include <system_error>

namespace zr90 {

namespace {

// Files from this size on load in steps behind a progress box; smaller ones at once.
constexpr std::uint64_t kProgressFromBytes = 256 * 1024;
// Each step reads up to this many lines before the progress value is updated and events run.
constexpr std::size_t kLinesPerStep = 2000;

QString fromPath(const std::filesystem::path& p) {
    return QString::fromStdString(p.string());
}

} // namespace

// File browser.

void TForm34::showBrowseDirectory(const QString& dir) {
    // A path that is not a directory, or one that cannot be checked, changes neither the browse
    // directory nor the list.
    const std::filesystem::path p = storedDirectory(dir.toStdString(), context_.startDir);
    std::error_code ec;
    if (!std::filesystem::is_directory(p, ec))
        return;
    std::filesystem::path shown = std::filesystem::absolute(p, ec).lexically_normal();
    // Example: "/data/logs/" normalizes to an empty filename and becomes "/data/logs"; the root
    // "/" has no relative path, so it is kept as is.
    if (!shown.has_filename() && shown.has_relative_path())
        shown = shown.parent_path(); // no trailing separator
    browseDirectory_ = shown;
    refreshDirectoryList();
}

// Besides showing the directory, this stores it in the options and refreshes the file list.
void TForm34::navigateTo(const std::filesystem::path& dir) {
    showBrowseDirectory(fromPath(dir));
    options_->setBrowseDir(browseDirectory_.string());
    Update1Click();
}

void TForm34::refreshDirectoryList() {
    if (browseDirectory_.empty())
        browseDirectory_ = context_.startDir;
    // The way down from the root to the directory shown, then its subdirectories, each
    // indented by its depth; an item carries its directory.
    DirectoryListBox1_->clear();
    std::filesystem::path walked;
    int depth = 0;
    QListWidgetItem* current = nullptr;
    // Example: "/home/user" yields "/" at depth 0, "  home" at depth 1 and "    user" at depth 2,
    // each item carrying the path walked so far. Subdirectories then follow with six spaces, and
    // "user" is made bold and current.
    for (const std::filesystem::path& part : browseDirectory_) {
        if (part.empty())
            continue;
        walked /= part;
        auto* item = new QListWidgetItem(QString(depth * 2, ' ') + fromPath(part));
        item->setData(Qt::UserRole, fromPath(walked));
        DirectoryListBox1_->addItem(item);
        current = item;
        ++depth;
    }
    for (const std::string& name : listDirectories(browseDirectory_)) {
        auto* item = new QListWidgetItem(QString(depth * 2, ' ') + QString::fromStdString(name));
        item->setData(Qt::UserRole, fromPath(browseDirectory_ / name));
        DirectoryListBox1_->addItem(item);
    }
    if (current) {
        QFont bold = current->font();
        bold.setBold(true);
        current->setFont(bold);
        DirectoryListBox1_->setCurrentItem(current);
    }
    DirectoryListBox1_->setToolTip(fromPath(browseDirectory_));

    // The place the directory lies in.
    int place = -1;
    std::size_t longest = 0;
    const std::string shown = browseDirectory_.string();
    for (int i = 0; i < DriveComboBox1_->count(); ++i) {
        const std::string root = DriveComboBox1_->itemData(i).toString().toStdString();
        const bool inside =
            shown == root || root == "/" ||
            (shown.size() > root.size() && shown.starts_with(root) && shown[root.size()] == '/');
        if (inside && root.size() >= longest) {
            place = i;
            longest = root.size();
        }
    }
    if (place >= 0)
        DriveComboBox1_->setCurrentIndex(place);
}

void TForm34::DirectoryListBox1Change(QListWidgetItem* item) {
    if (item)
        navigateTo(item->data(Qt::UserRole).toString().toStdString());
}

void TForm34::DriveComboBox1Change(int index) {
    if (index >= 0)
        navigateTo(DriveComboBox1_->itemData(index).toString().toStdString());
}

void TForm34::FileListBox1Change() {
    if (QListWidgetItem* item = FileListBox1_->currentItem())
        Edit1_->setText(item->text());
}

void TForm34::Update1Click() {
    if (browseDirectory_.empty())
        refreshDirectoryList();
    if (fileMask_.empty())
        fileMask_ = kDefaultFileMask;
    const QString selected =
        FileListBox1_->currentItem() ? FileListBox1_->currentItem()->text() : QString();
    // Signals are blocked so that clearing and refilling emit no list signals. The previously
    // selected name is selected again only if it is still listed.
    FileListBox1_->blockSignals(true);
    FileListBox1_->clear();
    for (const std::string& name : listFiles(browseDirectory_, fileMask_))
        FileListBox1_->addItem(QString::fromStdString(name));
    const auto again = FileListBox1_->findItems(selected, Qt::MatchExactly);
    if (!selected.isEmpty() && !again.isEmpty())
        FileListBox1_->setCurrentItem(again.front());
    FileListBox1_->blockSignals(false);
}

void TForm34::Pokaplikidanychdan1Click() {
    fileMask_ = kDanFilesMask;
    Update1Click();
}

void TForm34::Pokaplikitxtxls1Click() {
    fileMask_ = kTextFilesMask;
    Update1Click();
}

void TForm34::Pokawszystkiepliki1Click() {
    fileMask_ = kAllFilesMask;
    Update1Click();
}

// std::filesystem operator/ replaces the left side when the right side is absolute, so a full path
// in Edit1 is used as it stands.
std::filesystem::path TForm34::selectedFile() const {
    // A bare name lies in the browser's directory; "Open" may leave a whole path.
    return browseDirectory_ / std::filesystem::path(Edit1_->text().toStdString());
}

// Loading.

bool TForm34::loadViewerFile(const std::filesystem::path& file, ViewerLoadKind kind, bool toChart,
                             bool toMemo) {
    // processEvents during a step can deliver another load command; loading_ turns that command
    // away. The function returns false when busy or cancelled. It returns true otherwise, even
    // when the loader reports a failure, which is shown only when loading to the memo.
    if (loading_)
        return false;
    loading_ = true;
    ViewerFileLoader loader(file, *options_, kind);
    bool cancelled = false;
    // A load that already finished, or a file below kProgressFromBytes, is read in one call
    // without a box.
    if (!loader.finished() && loader.progress().totalBytes >= kProgressFromBytes) {
        // The window goes on drawing and answering between the steps; the box keeps the user
        // from starting anything else meanwhile.
        QProgressDialog progress(fromPath(file.filename()), QProgressDialog::tr("Cancel"), 0, 100,
                                 this);
        progress.setObjectName("ProgressDialog1");
        progress.setWindowTitle(windowTitle());
        progress.setWindowModality(Qt::ApplicationModal);
        // A minimum duration of 0 shows the box at once. With auto-close and auto-reset off,
        // reaching 100 percent neither hides nor resets it before the loop ends.
        progress.setMinimumDuration(0);
        progress.setAutoClose(false);
        progress.setAutoReset(false);
        progress.setValue(0);
        while (!loader.finished()) {
            progress.setValue(loader.step(kLinesPerStep).percent());
            QCoreApplication::processEvents();
            if (progress.wasCanceled()) {
                cancelled = true;
                break;
            }
        }
    } else {
        loader.finish();
    }
    loading_ = false;
    if (cancelled)
        return false; // the chart and the memo keep what they showed

    if (toChart)
        showLoadedChart(loader);
    if (toMemo) {
        Memo1_->clear();
        if (loader.failure())
            prompts_.message(loader.failure()->text, loader.failure()->caption);
        else
            Memo1_->setPlainText(QString::fromStdString([&] {
                std::string all;
                for (const std::string& line : loader.memoLines()) {
                    all += line;
                    all += '\n';
                }
                if (!all.empty())
                    all.pop_back();
                return all;
            }()));
    }
    return true;
}

// Replaces the live series with the file's. A series without a title is skipped and stays cleared.
// nextKey_ is set to the label count, so keys keep matching the label and time entries.
void TForm34::showLoadedChart(ViewerFileLoader& loader) {
    clearLineSeries();
    Chart1_->clearBar();
    Chart1_->setBarActive(false);

    ViewerChart& loaded = loader.chart();
    pointLabels_.clear();
    pointLabels_.reserve(loaded.labels.size());
    pointSeconds_.clear();
    pointSeconds_.reserve(loaded.labels.size());
    for (const std::string& label : loaded.labels) {
        pointLabels_.push_back(QString::fromStdString(label));
        pointSeconds_.push_back(pointSeconds(label));
    }
    nextKey_ = static_cast<double>(loaded.labels.size());
    for (int s = 0; s < kChartLineSeries; ++s) {
        const ViewerSeries& series = loaded.series[static_cast<std::size_t>(s)];
        if (!series.title)
            continue;
        Chart1_->setSeriesValues(s, series.y);
        Chart1_->setSeriesTitle(s, QString::fromStdString(*series.title));
        Chart1_->setSeriesColour(s, series.color);
        Chart1_->setSeriesActive(s, series.active);
    }
    if (const auto& bar = loader.barView()) {
        showBarFrame(bar->frame);
        // TrackBar signals are blocked so that setting its range and position does not trigger its
        // change handler.
        TrackBar1_->blockSignals(true);
        TrackBar1_->setRange(bar->trackMinimum, bar->trackMaximum);
        TrackBar1_->setValue(bar->position);
        TrackBar1_->blockSignals(false);
    }
    // Moves the chart out of the loader, so the loader's chart must not be read after this point.
    viewerChart_ = std::make_unique<ViewerChart>(std::move(loaded));
    chartHoldsFile_ = true;
}

void TForm34::wczytajWykresExecute() {
    loadViewerFile(selectedFile(), ViewerLoadKind::WholeFile, true, false);
}

void TForm34::wczytajWykresDoMemoExecute() {
    loadViewerFile(selectedFile(), ViewerLoadKind::WholeFile, false, true);
}

void TForm34::FileListBox1DblClick() {
    // Syncs Edit1 with the list first, so selectedFile names the clicked file. The file and its
    // kind are recorded, and limits applied, only after a successful load.
    FileListBox1Change();
    const std::filesystem::path file = selectedFile();
    if (!loadViewerFile(file, ViewerLoadKind::WholeFile, true, true))
        return;
    loadedFile_ = file;
    loadedKind_ = ViewerLoadKind::WholeFile;
    const LimitsAfterLoad after =
        limitsAfterLoad(chartSource(), *options_, loop_, RadioButton4_->isChecked());
    if (after.scalingPressed)
        ToolButton22_->setChecked(*after.scalingPressed);
    if (after.refusal)
        prompts_.message(after.refusal->text, after.refusal->caption);
    applyAxisLimits(after.limits);
}

void TForm34::Openaccordingwithsets1Click() {
    const std::filesystem::path file = selectedFile();
    if (!loadViewerFile(file, ViewerLoadKind::AccordingToSets, true, false))
        return;
    loadedFile_ = file;
    loadedKind_ = ViewerLoadKind::AccordingToSets;
}

void TForm34::Open1Click() {
    const auto chosen = prompts_.openFile(
        dialogRequest(viewerOpenDialog(*options_, context_.startDir), Open1_->text()));
    if (!chosen)
        return;
    Edit1_->setText(QString::fromStdString(*chosen));
    const std::filesystem::path file(*chosen);
    if (loadViewerFile(file, ViewerLoadKind::WholeFile, true, true)) {
        loadedFile_ = file;
        loadedKind_ = ViewerLoadKind::WholeFile;
    }
    // The browser moves to the chosen file's directory even when the load failed or was cancelled.
    // Edit1 then takes the name that viewerFileOpened gives.
    const OpenedFile opened = viewerFileOpened(*options_, file);
    showBrowseDirectory(fromPath(opened.directory));
    Update1Click();
    Edit1_->setText(QString::fromStdString(opened.edit1));
}

void TForm34::Saveas1Click() {
    const auto chosen = prompts_.saveFile(
        dialogRequest(viewerSaveDialog(*options_, context_.startDir), Saveas1_->text()));
    if (!chosen)
        return;
    // Writes the memo's current lines. A failed write is reported on the status bar, and the file
    // list is refreshed either way.
    const FileStatus saved =
        saveMemoAs(std::filesystem::path(*chosen), memoLines(*Memo1_), *options_);
    if (!saved)
        showStatus(saved.error);
    Update1Click();
}

void TForm34::ToolButton8Click() {
    zapiszJakoPlikTekstowy2Execute();
}

void TForm34::zapiszJakoPlikTekstowy2Execute() {
    const auto chosen = prompts_.saveFile(
        dialogRequest(viewerSaveDialog(*options_, context_.startDir), ToolButton8_->toolTip()));
    if (!chosen)
        return;
    // Writes the chart as text with the signature from LabeledEdit7. A failed write is reported on
    // the status bar.
    const FileStatus saved =
        saveChartAsText(std::filesystem::path(*chosen), chartSource(), *options_,
                        LabeledEdit7_->edit()->text().toStdString());
    if (!saved)
        showStatus(saved.error);
    Update1Click();
}

// Printing.

bool TForm34::choosePrinter(QPrinter& printer) {
    // A printer chooser set in the context replaces the print dialog.
    if (context_.choosePrinter)
        return context_.choosePrinter(printer);
    QPrintDialog dialog(&printer, this);
    return dialog.exec() == QDialog::Accepted;
}

void TForm34::Printchart1Click() {
    QPrinter printer(QPrinter::HighResolution);
    if (choosePrinter(printer))
        Chart1_->print(printer);
}

// Export.

ProcessLauncher& TForm34::launcher() {
    // A launcher set in the context takes precedence. Otherwise the form creates its own on first
    // use and keeps it in ownLauncher_.
    if (context_.launcher)
        return *context_.launcher;
    if (!ownLauncher_)
        ownLauncher_ = std::make_unique<PosixProcessLauncher>();
    return *ownLauncher_;
}

std::string TForm34::searchPath() const {
    // An empty context search path falls back to the PATH environment variable, or to an empty
    // string when PATH is unset.
    if (!context_.searchPath.empty())
        return context_.searchPath;
    const char* path = std::getenv("PATH");
    return path ? path : "";
}

void TForm34::insertIntoSpreadsheet(SpreadsheetItem item) {
    // The qualified name calls the free function, not this member, so there is no recursion.
    const InsertResult result = zr90::insertIntoSpreadsheet(
        item, browseDirectory_, Edit1_->text().toStdString(), searchPath(), launcher());
    if (result.message)
        prompts_.message(result.message->text, result.message->caption);
    Update1Click();
}

void TForm34::WstawdoMSExcel1Click() {
    insertIntoSpreadsheet(SpreadsheetItem::Excel);
}

void TForm34::WstawdoOpenOffice1Click() {
    insertIntoSpreadsheet(SpreadsheetItem::OpenOffice);
}

void TForm34::MSExplorer1Click() {
    // Only messages are shown; the file list is not refreshed here.
    const InsertResult result =
        openSaveDirectory(*options_, context_.startDir, searchPath(), launcher());
    if (result.message)
        prompts_.message(result.message->text, result.message->caption);
}

} // namespace zr90
