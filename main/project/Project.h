#pragma once
// The current project of the main window: the project tree, the systems table parsed from it,
// and the operations of the project menu (`ProjectMenu4`), of the system list and of a click in
// the tree. Files are taken in the systems directory (`systemsDir`, or the folder "zr90systems"
// of the start directory, or the start directory itself, as the system list shows them).
//
// The tree's selection belongs to the window; operations that look at it take the selected node
// index. An operation that removes nodes leaves the window to clear its selection.

#include "main/project/ChannelRows.h"
#include "main/project/MojOptions.h"
#include "main/project/MojSystems.h"
#include "main/project/ProjectMessage.h"
#include "main/project/ProjectTree.h"
#include "main/project/SetupEditing.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zr90 {

inline constexpr std::string_view kProjectFilter = "*.prjs project files|*.prjs|All file *.*|*.*";
inline constexpr std::string_view kProjectSuffix = "prjs";
inline constexpr std::string_view kSaveProjectAsTitle = "Save project as..";
inline constexpr std::string_view kOpenProjectTitle = "Open project..";
inline constexpr std::string_view kNewProjectFileName = "ProjectFileName";
inline constexpr std::string_view kProjectSaveValueFile = "projectSaveValue.txt";

// What the click on a project tree line (`TreeView2Click`) does to the window.
struct TreeClick {
    bool removeEnabled = false; // "Remove system from project"
    // A system header was clicked: the new `setupFileName` (also shown in `Label28`) and its
    // set-up. When the set-up file is missing, `setupMissing` asks the grid to shrink to one
    // channel row (up-down at 2) with empty sensor and note cells.
    std::optional<std::string> setupFileName;
    std::optional<SetupLoad> setup;
    bool setupMissing = false;
    std::vector<ProjectMessage> messages;
};

// The text window of "Project properties" (`TForm6` used for text).
struct ProjectProperties {
    std::string caption;   // "Project properties"
    std::string nameLabel; // `Label2`: "Project name:"
    std::string name;      // `Label1`: the project file name
    std::vector<std::string> lines;
};

class Project {
public:
    Project(std::filesystem::path startDir, MojOptions& options);

    ProjectTree tree;
    MojSystems systems;

    // Where the system descriptions, set-up files and project files are.
    std::filesystem::path systemsDir() const;

    // "UstawProjekt": the project parse and the channel numbering of the active systems.
    MojSystems::Numbering numberChannels(std::optional<std::size_t> selected);

    // "Add new system to project" sets the request; a double click on `item` in the system list
    // while it is set appends that description file to the tree (below a separator line) and
    // remembers it as `lastSystemFile`. Returns whether a system was appended.
    void requestAddSystem() { addRequested_ = true; }
    bool addSystemRequested() const { return addRequested_; }
    void cancelAddSystem() { addRequested_ = false; }
    bool addSystemFromList(std::string_view item);
    // Appends a system description file; false (and nothing changes) when it cannot be read.
    bool appendSystemFile(const std::filesystem::path& file);

    // "Remove system from project" for the selected header: asks, removes every equal header with
    // its lines and separator, then asks whether to save the project.
    std::vector<ProjectMessage> removeSystem(std::optional<std::size_t> selected,
                                             ProjectDialogs& dialogs);

    // "All active..." / "All not active...".
    int activateAll() { return tree.setAllExpanded(true); }
    int deactivateAll() { return tree.setAllExpanded(false); }

    // "Save project": the tree to `projectFileName` in the systems directory.
    std::vector<ProjectMessage> saveProject();
    // "Save project as..": the tree to a chosen file, whose folder becomes the systems directory;
    // the set-up files of the project's systems are copied there from the old one (asking before
    // one that exists in both is replaced).
    std::vector<ProjectMessage> saveProjectAs(ProjectDialogs& dialogs);
    // "Open project...": the tree from a chosen file (every system inactive); its folder becomes
    // the systems directory and its name `projectFileName`.
    std::vector<ProjectMessage> openProject(ProjectDialogs& dialogs);
    // "New project": offers to save the present tree, clears it and asks where the new project
    // goes. The new project's file becomes `projectFileName`; when that dialog is cancelled the
    // project has no file yet, so that "Save project" cannot overwrite the previous one.
    std::vector<ProjectMessage> newProject(std::optional<std::size_t> selected,
                                           ProjectDialogs& dialogs);

    // A click on a tree line.
    TreeClick clickNode(std::optional<std::size_t> selected);

    // "Project properties": the channel numbering, then the text of the properties window.
    ProjectProperties properties(std::optional<std::size_t> selected);

    // The text of the selected node when it is a system header, else "".
    std::string selectedHeader(std::optional<std::size_t> selected) const;

private:
    std::filesystem::path startDir_;
    MojOptions& options_;
    bool addRequested_ = false;

    ProjectFileDialog projectDialog(std::string_view title, std::string_view fileName,
                                    bool suffix) const;
};

// Told when a project holds more than 50 systems and the later ones are not used.
ProjectMessage tooManySystemsMessage();

} // namespace zr90
