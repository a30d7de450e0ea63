// The main window's sensor list, channel grid and project tree: every handler reads its widgets,
// hands them to one piece of the project logic and shows what comes back.

#include "main/project/CalibrationLoad.h"
#include "main/project/DirectoryChoosers.h"
#include "main/project/ProjectPaths.h"
#include "main/project/SensorAssignment.h"
#include "main/ui/FileList.h"
#include "main/ui/PromptDialogs.h"
#include "main/ui/StringGrid.h"
#include "main/ui/TForm1.h"
#include "main/ui/TForm6.h"
#include "gui/UpDown.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <span>

namespace zr90 {

namespace fs = std::filesystem;

namespace {

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

std::string text(const QString& s) {
    return s.toStdString();
}

// Each tree item stores its node's index in project_->tree.nodes() under this role. showTree sets
// it; selectedNode, nodeExpansionChanged and selectTreeNode read it back. The index is only right
// until the model changes, so each model change is followed by showTree.
constexpr int kNodeRole = Qt::UserRole;
const QColor kSkyBlue(0xA6, 0xCA, 0xF0);

// The sky-blue background marks the list that is waiting to be used: fileListBox1_ while settings
// are editable, and fileListBox4_ while a system add is pending. Passing false clears the style
// sheet and brings back the default look.
void setListColour(QWidget* list, bool highlighted) {
    list->setStyleSheet(
        highlighted ? QString("QListWidget { background: %1; }").arg(kSkyBlue.name()) : QString());
}

} // namespace

// The window's "Label2" names the sensor shown; the dialogs it owns have labels of that name too.
QLabel* TForm1::sensorLabel() const {
    return findChild<QTabWidget*>("TabbedNotebook1")->findChild<QLabel*>("Label2");
}

fs::path TForm1::sensorsDir() const {
    return sensorsDirectory(*options_, context_.startDir);
}

void TForm1::showProjectMessages(const std::vector<ProjectMessage>& messages) {
    PromptDialogs(*context_.prompts).show(messages);
}

// ---- Sensors ----

void TForm1::showSheet(const SensorSheet& sheet) {
    // When no sheet is found, StringGrid1 and Memo4 keep showing the previous sensor.
    if (!sheet.found)
        return;
    auto* grid = findChild<StringGrid*>("StringGrid1");
    grid->clearContents();
    // The grid gets one row per sheet row, and only the first three entries of each row are
    // copied.
    grid->setRows(static_cast<int>(sheet.rows.size()));
    for (std::size_t r = 0; r < sheet.rows.size(); ++r)
        for (int c = 0; c < 3; ++c)
            grid->setCell(c, static_cast<int>(r), qs(sheet.rows[r][static_cast<std::size_t>(c)]));
    QStringList care;
    for (const auto& line : sheet.care)
        care << qs(line);
    findChild<QPlainTextEdit*>("Memo4")->setPlainText(care.join('\n'));
}

// The return value is the sheet's chanelRow when the sheet is found and has one. Otherwise it is
// the position of the last comma in the trimmed reference, or 0 when there is no comma. For
// example, "A1,2" returns 2.
int TForm1::ShowSensorFile(const QString& sensorRef) {
    const std::string ref = text(sensorRef.trimmed());
    const SensorSheet sheet = readSensorSheet(ref, sensorsDir());
    showSheet(sheet);
    if (sheet.found && sheet.chanelRow)
        return static_cast<int>(*sheet.chanelRow);
    const auto comma = ref.rfind(',');
    return comma == std::string::npos ? 0 : static_cast<int>(comma);
}

void TForm1::FileListBox1Click() {
    const QString name = fileListBox1_->fileName();
    sensorLabel()->setText(name);
    assigningSensor_ = false;
    ShowSensorFile(name);
}

void TForm1::FileListBox1DblClick() {
    const QString name = fileListBox1_->fileName();
    if (name.isEmpty())
        return;
    // A grid with only its header row gets one channel row, so the assignment has a row to go
    // into.
    if (stringGrid2_->rowCount() < 2)
        stringGrid2_->setRows(2);
    sensorLabel()->setText(name);
    // gridRow_ is the last cell picked in StringGrid2SelectCell, kept inside the channel rows. A
    // header pick (0) becomes 1, and 9 in a 5-row grid becomes 4.
    const int row = std::clamp(gridRow_, 1, stringGrid2_->rowCount() - 1);
    assigningSensor_ = true;
    // assignSensor gets the input from column 1 of the target row and the project tree. It returns
    // the dialogs and cell values, which are shown below.
    const SensorAssignment a = assignSensor(text(name), sensorsDir(), settingsEditable_,
                                            text(stringGrid2_->cell(1, row)), project_->tree);
    PromptDialogs dialogs(*context_.prompts);
    dialogs.show(a.messages);
    showSheet(a.sheet);
    if (a.noteCell)
        stringGrid2_->setCell(3, row, qs(*a.noteCell));
    if (a.memo3)
        findChild<QPlainTextEdit*>("Memo3")->setPlainText(qs(*a.memo3));
    // A direct sensor value wins. Otherwise the answer to the output question chooses the text.
    // With neither, column 2 stays as it was.
    if (a.sensorCell)
        stringGrid2_->setCell(2, row, qs(*a.sensorCell));
    else if (a.outputQuestion)
        stringGrid2_->setCell(2, row, qs(a.cellFor(dialogs.ask(*a.outputQuestion))));
    fileListBox1_->refresh();
    findChild<QTabWidget*>("TabbedNotebook1")->setCurrentIndex(0);
}

void TForm1::StringGrid2Click() {
    assigningSensor_ = false;
    const int row = stringGrid2_->currentRow();
    // A click on the header row, or with no current row, shows nothing.
    if (row < 1)
        return;
    const SensorSheet sheet =
        readSensorSheet(text(stringGrid2_->cell(2, row).trimmed()), sensorsDir());
    showSheet(sheet);
    if (!sheet.found)
        return;
    // carePage can pick a notebook page from the care lines. With no page, the current page stays.
    if (const auto page = carePage(sheet.care))
        findChild<QTabWidget*>("TabbedNotebook1")->setCurrentIndex(*page);
}

void TForm1::TabSheet3Show() {
    assigningSensor_ = false;
    // This is the sensor cell of the first channel row, or empty when the grid has only its
    // header.
    const QString first = stringGrid2_->rowCount() > 1 ? stringGrid2_->cell(2, 1) : QString();
    sensorLabel()->setText(first);
    ShowSensorFile(first);
}

void TForm1::ToolButton39Click() {
    const auto chosen = context_.prompts->openFile(
        fileDialogRequest(sensorsDirDialog(*options_, context_.startDir)));
    if (!chosen)
        return;
    chooseSensorsDir(*chosen, *options_);
    fileListBox1_->setDirectory(sensorsDir());
}

void TForm1::ustawParKalibracyjneExecute() {
    std::vector<std::string> cells;
    // The trimmed sensor column of each channel row is collected in row order. Row 1 is matched
    // with channelOffset_, which startMeasurement sets to each system's firstChannel before
    // calling this.
    for (int r = 1; r < stringGrid2_->rowCount(); ++r)
        cells.push_back(text(stringGrid2_->cell(2, r).trimmed()));
    const CalibrationLoadResult result =
        loadCalibration(cells, channelOffset_, sensorsDir(), settings(),
                        std::span<std::int32_t, 33>(options_->channelDecimals));
    showProjectMessages(result.messages);
    auto* log = findChild<QPlainTextEdit*>("Memo6");
    // Lines are appended rather than replaced, so Memo6 collects the log of every calibration
    // load.
    for (const auto& line : result.logLines)
        log->appendPlainText(qs(line));
}

// ---- Channel grid and set-up files ----

std::vector<ChannelRow> TForm1::channelRows() const {
    // Row 0 is the header and column 0 holds the labels from relabelChannels, so columns 1 to 3 of
    // rows 1 and up give input, sensor and note.
    std::vector<ChannelRow> rows;
    for (int r = 1; r < stringGrid2_->rowCount(); ++r)
        rows.push_back({text(stringGrid2_->cell(1, r)), text(stringGrid2_->cell(2, r)),
                        text(stringGrid2_->cell(3, r))});
    return rows;
}

// Only rows the grid already has are written; extra entries are dropped. A shorter list leaves the
// later grid rows untouched.
void TForm1::setChannelRows(const std::vector<ChannelRow>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        if (r >= stringGrid2_->rowCount())
            break;
        stringGrid2_->setCell(1, r, qs(rows[i].input));
        stringGrid2_->setCell(2, r, qs(rows[i].sensor));
        stringGrid2_->setCell(3, r, qs(rows[i].note));
    }
}

// A set-up longer than the grid grows the grid: rows the grid cannot hold would be lost at
// the next save.
void TForm1::loadSetupIntoGrid(const SetupLoad& load) {
    if (load.message)
        return; // told by the caller
    // The header row counts too, so a set-up with 8 rows needs 9 grid rows.
    const int needed = static_cast<int>(load.rows.size()) + 1;
    if (stringGrid2_->rowCount() < needed) {
        stringGrid2_->setRows(needed);
        // New rows need their channel labels in column 0.
        relabelChannels();
    }
    setChannelRows(load.rows);
    upDown2_->setPosition(load.channelCountPosition);
}

void TForm1::relabelChannels() {
    // Both grids get the same header and labels, because stringGrid4_ is kept at stringGrid2_'s
    // row count.
    for (StringGrid* grid : {stringGrid2_, stringGrid4_}) {
        grid->setCell(0, 0, qs(std::string(kChannelHeader)));
        for (int r = 1; r < grid->rowCount(); ++r)
            grid->setCell(0, r, qs(channelLabel(static_cast<std::size_t>(r))));
    }
}

void TForm1::ToolButton47Click() {
    // Edit mode toggles here. The clear and open buttons, the row counter and the grid are usable
    // only while it is on, and the cursor and list colour show the mode.
    settingsEditable_ = !settingsEditable_;
    findChild<QToolButton*>("ToolButton47")->setChecked(settingsEditable_);
    findChild<QToolButton*>("ToolButton54")->setEnabled(settingsEditable_);
    findChild<QToolButton*>("ToolButton50")->setEnabled(settingsEditable_);
    upDown2_->setEnabled(settingsEditable_);
    stringGrid2_->setCursor(settingsEditable_ ? Qt::SizeAllCursor : Qt::ForbiddenCursor);
    setListColour(fileListBox1_, settingsEditable_);
    if (settingsEditable_) {
        pageControl2_->setCurrentIndex(1);
        stringGrid2_->setEnabled(true);
    }
}

// A position at or below the minimum leaves stringGrid2_ as it is. stringGrid4_ still follows its
// row count, all its value cells are reset, and channelRows stores the count including the header.
void TForm1::UpDown2ChangingEx(int position) {
    if (position > upDown2_->minimum())
        stringGrid2_->setRows(position);
    stringGrid4_->setRows(stringGrid2_->rowCount());
    relabelChannels();
    for (int r = 1; r < stringGrid4_->rowCount(); ++r)
        stringGrid4_->setCell(2, r, qs(std::string(kNoValueCell)));
    options_->channelRows = stringGrid2_->rowCount();
}

void TForm1::StringGrid2SelectCell(int row, int column) {
    gridRow_ = row;
    gridColumn_ = column;
}

void TForm1::StringGrid2DblClick() {
    // A double click outside edit mode disables the grid, but it still switches the grid to cell
    // selection and editing.
    if (!settingsEditable_)
        stringGrid2_->setEnabled(false);
    stringGrid2_->setSelectionBehavior(QAbstractItemView::SelectItems);
    stringGrid2_->setEditTriggers(QAbstractItemView::AllEditTriggers);
}

void TForm1::StringGrid2MouseLeave() {
    // This restores the whole-row selection that the double click switched off.
    stringGrid2_->setSelectionBehavior(QAbstractItemView::SelectRows);
}

void TForm1::StringGrid2RowMoved() {
    relabelChannels();
}

void TForm1::ToolButton54Click() {
    PromptDialogs dialogs(*context_.prompts);
    if (dialogs.ask(clearSetupQuestion()) != ProjectAnswer::Yes)
        return;
    // Columns 1 to 3 of every channel row are cleared, but the column 0 labels stay.
    // setGridHeaders then rewrites the header.
    for (int c = 1; c <= 3; ++c)
        for (int r = 1; r < stringGrid2_->rowCount(); ++r)
            stringGrid2_->setCell(c, r, QString());
    setGridHeaders();
}

void TForm1::ToolButton50Click() {
    const auto chosen = context_.prompts->openFile(
        fileDialogRequest(openSetupDialog(*options_, context_.startDir)));
    if (!chosen)
        return;
    const SetupLoad load = openSetup(*chosen, *options_);
    // The message is shown here. loadSetupIntoGrid then returns without changing the grid whenever
    // load.message is set.
    if (load.message)
        showProjectMessages({*load.message});
    loadSetupIntoGrid(load);
}

void TForm1::ToolButton52Click() {
    if (const auto m = saveSetup(channelRows(), *options_, context_.startDir))
        showProjectMessages({*m});
}

void TForm1::Savesystemsetingas1Click() {
    const auto chosen = context_.prompts->saveFile(
        fileDialogRequest(saveSetupAsDialog(*options_, context_.startDir)));
    if (!chosen)
        return;
    if (const auto m = saveSetupAs(*chosen, channelRows(), *options_))
        showProjectMessages({*m});
}

void TForm1::ToolButton59Click() {
    const auto chosen = context_.prompts->openFile(
        fileDialogRequest(systemsDirDialog(*options_, context_.startDir)));
    if (!chosen)
        return;
    chooseSystemsDir(*chosen, *options_);
    fileListBox4_->setDirectory(project_->systemsDir());
}

void TForm1::TreeView2Change() {
    // showingTree_ blocks the change signals raised by showTree and selectTreeNode. Inputs are
    // assigned only in edit mode.
    if (showingTree_ || !settingsEditable_)
        return;
    const auto node = selectedNode();
    // The current row is used when it is a channel row. Otherwise the last picked cell is used.
    const int row = stringGrid2_->currentRow() >= 1 ? stringGrid2_->currentRow() : gridRow_;
    if (!node || row < 1 || row >= stringGrid2_->rowCount())
        return;
    // selectInput works on a copy of every row, and the whole copy is written back, so it may
    // change rows other than the selected one.
    std::vector<ChannelRow> rows = channelRows();
    const auto messages =
        selectInput(rows, static_cast<std::size_t>(row), project_->tree, *node, sensorsDir());
    setChannelRows(rows);
    showProjectMessages(messages);
}

// ---- Project tree ----

// The widget shows the model: node i is the i-th item in tree order, expanded as its node.
void TForm1::showTree() {
    // While the widget is rebuilt, the flag keeps expansion and selection signals from writing
    // back into the model.
    showingTree_ = true;
    treeView2_->clear();
    std::vector<QTreeWidgetItem*> parents;
    std::vector<QTreeWidgetItem*> items;
    const auto& nodes = project_->tree.nodes();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const ProjectNode& node = nodes[i];
        // parents[d] holds the latest item at depth d. Depths 0,1,1,2 give: item 0 at top level,
        // items 1 and 2 under item 0, and item 3 under item 2.
        QTreeWidgetItem* item =
            node.depth == 0 || parents.empty()
                ? new QTreeWidgetItem(treeView2_)
                : new QTreeWidgetItem(parents[static_cast<std::size_t>(node.depth - 1)]);
        item->setText(0, qs(node.text));
        item->setData(0, kNodeRole, static_cast<qulonglong>(i));
        // Cutting parents back to this node's depth drops deeper entries left by an earlier
        // branch, so later nodes find the right parent.
        parents.resize(static_cast<std::size_t>(node.depth));
        parents.push_back(item);
        items.push_back(item);
    }
    // Expansion is set in a second pass, once every item has its children.
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i]->setExpanded(nodes[i].expanded);
    showingTree_ = false;
}

std::optional<std::size_t> TForm1::selectedNode() const {
    const QTreeWidgetItem* item = treeView2_->currentItem();
    if (!item)
        return std::nullopt;
    // This index is not checked against the tree size, unlike in nodeExpansionChanged.
    return static_cast<std::size_t>(item->data(0, kNodeRole).toULongLong());
}

void TForm1::nodeExpansionChanged(QTreeWidgetItem* item, bool expanded) {
    if (showingTree_)
        return;
    const auto index = static_cast<std::size_t>(item->data(0, kNodeRole).toULongLong());
    // Indexes beyond the model's nodes are ignored.
    if (index < project_->tree.size())
        project_->tree.setExpanded(index, expanded);
}

void TForm1::showProjectLabels() {
    const std::string name = options_->getProjectFileName();
    // A project with no file name yet shows kNewProjectFileName.
    label27_->setText(qs(name.empty() ? std::string(kNewProjectFileName) : name));
    fileListBox4_->setDirectory(project_->systemsDir());
}

void TForm1::Rename1Click() {
    showProjectMessages(project_->saveProject());
}

void TForm1::Saveasproject1Click() {
    PromptDialogs dialogs(*context_.prompts);
    dialogs.show(project_->saveProjectAs(dialogs));
    showProjectLabels();
}

void TForm1::Openexistingproject1Click() {
    PromptDialogs dialogs(*context_.prompts);
    dialogs.show(project_->openProject(dialogs));
    showTree();
    showProjectLabels();
}

void TForm1::Addsystem1Click() {
    // This only marks a pending add. The system list is highlighted and its page shown, and the
    // add happens on a double click in fileListBox4_.
    project_->requestAddSystem();
    setListColour(fileListBox4_, true);
    pageControl2_->setCurrentIndex(0);
}

void TForm1::FileListBox4DblClick() {
    // A system is added only if an add is pending. The highlight is removed and page 1 shown
    // whether or not anything was added.
    if (project_->addSystemRequested() &&
        project_->addSystemFromList(text(fileListBox4_->fileName())))
        showTree();
    setListColour(fileListBox4_, false);
    findChild<QTabWidget*>("TabbedNotebook1")->setCurrentIndex(1);
}

void TForm1::Remowe1Click() {
    // "Remowe1" stays disabled until a TreeView2Click enables it again from clickNode's result.
    findChild<QAction*>("Remowe1")->setEnabled(false);
    PromptDialogs dialogs(*context_.prompts);
    const auto messages = project_->removeSystem(selectedNode(), dialogs);
    // The tree is rebuilt before the messages appear, so the dialogs show the tree after the
    // removal.
    showTree();
    dialogs.show(messages);
}

void TForm1::Newproject1Click() {
    PromptDialogs dialogs(*context_.prompts);
    const auto messages = project_->newProject(selectedNode(), dialogs);
    showTree();
    showProjectLabels();
    dialogs.show(messages);
}

void TForm1::Allactive1Click() {
    project_->activateAll();
    showTree();
}

void TForm1::Allnotactive1Click() {
    project_->deactivateAll();
    showTree();
}

void TForm1::ProjectPropertiesClick() {
    if (!propertiesWindow_)
        return;
    const ProjectProperties p = project_->properties(selectedNode());
    propertiesWindow_->setWindowTitle(qs(p.caption));
    propertiesWindow_->findChild<QLabel*>("Label2")->setText(qs(p.nameLabel));
    propertiesWindow_->findChild<QLabel*>("Label1")->setText(qs(p.name));
    // The properties window's checkbox is hidden for project properties, and the memo is refilled
    // line by line.
    propertiesWindow_->findChild<QCheckBox*>("CheckBox1")->setVisible(false);
    auto* memo = propertiesWindow_->findChild<QPlainTextEdit*>("Memo1");
    memo->clear();
    for (const auto& line : p.lines)
        memo->appendPlainText(qs(line));
    propertiesWindow_->show();
}

void TForm1::TreeView2Click() {
    const TreeClick click = project_->clickNode(selectedNode());
    findChild<QAction*>("Remowe1")->setEnabled(click.removeEnabled);
    if (click.setupFileName)
        findChild<QLabel*>("Label28")->setText(qs(*click.setupFileName));
    showProjectMessages(click.messages);
    if (click.setup)
        loadSetupIntoGrid(*click.setup);
    // A missing set-up cuts the grid to the header plus one row, with empty sensor and note cells.
    // Column 1 of that row is not cleared.
    if (click.setupMissing) {
        upDown2_->setPosition(2);
        stringGrid2_->setRows(2);
        relabelChannels();
        stringGrid2_->setCell(2, 1, QString());
        stringGrid2_->setCell(3, 1, QString());
    }
}

void TForm1::selectTreeNode(std::size_t index) {
    showingTree_ = true;
    // The item whose stored index matches is found and made current. showingTree_ keeps
    // TreeView2Change from treating this as a user pick.
    for (QTreeWidgetItemIterator it(treeView2_); *it; ++it)
        if ((*it)->data(0, kNodeRole).toULongLong() == index) {
            treeView2_->setCurrentItem(*it);
            break;
        }
    showingTree_ = false;
}

// A click on the system's header line: its set-up in the channel grid. A system whose set-up file
// is missing leaves one empty channel row, never the rows of the system loaded before.
void TForm1::loadSystemIntoGrid(const MojSystems::CalyProjektSys& system) {
    // headerNode is the index of the system's header line in the tree. Selecting it and running
    // the click handler loads that system's set-up as if the user had clicked it.
    const auto node = static_cast<std::size_t>(system.headerNode);
    selectTreeNode(node);
    TreeView2Click();
}

void TForm1::UstawProjektExecute() {
    const MojSystems::Numbering n = project_->numberChannels(selectedNode());
    // Only a parse result of "-1" shows the too-many-systems message. Any other result is accepted
    // silently.
    if (n.parseResult == "-1")
        showProjectMessages({tooManySystemsMessage()});
}

} // namespace zr90
