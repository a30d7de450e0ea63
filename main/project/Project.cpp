/*
 * Runs the project menu's operations on the tree and the systems table, reading and writing files
 * in the systems directory. That directory is worked out from the shared options on each call, so
 * an operation that stores a new folder or file name in the options moves every later file access
 * there. Operations that must ask the user go through ProjectDialogs and return the messages to
 * show, where an empty list means nothing to tell. A cancelled dialog ends an operation without a
 * message, leaving whatever the operation had already changed.
 */
#include "main/project/Project.h"

#include "main/project/ProjectPaths.h"
#include "main/project/ReplaceFile.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace zr90 {

namespace fs = std::filesystem;

namespace {

// Shown by saveProject when the options hold no project file name, as after a cancelled "New
// project".
constexpr std::string_view kNoProjectFileText =
    "The project has no file yet: use \"Save project as..\".";

// Copies a set-up file into the new project folder. The target is replaced in one step, and a
// file is never copied onto itself (that would empty it). A copy that fails is told: the project
// in its new folder would otherwise go on without that set-up.
std::optional<ProjectMessage> copySetupFile(const fs::path& from, const fs::path& to) {
    // Errors from exists or equivalent read as false, so the copy is still tried. Testing `to`
    // first keeps equivalent from being asked about a target that is not there.
    std::error_code ec;
    if (fs::exists(to, ec) && fs::equivalent(from, to, ec))
        return std::nullopt;
    // A source that is missing is skipped without a message.
    if (!isExistingFile(from))
        return std::nullopt;
    std::ifstream in(from, std::ios::binary);
    // The whole file is read before the target is touched. A stream that did not open gives empty
    // bytes, and the check below keeps those from replacing the target.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad())
        return fileReadFailed({false, from.string() + ": cannot be read"});
    if (FileStatus status = replaceFile(to, bytes); !status)
        return fileWriteFailed(status);
    return std::nullopt;
}

} // namespace

ProjectMessage tooManySystemsMessage() {
    return {"The project holds more than 50 systems: the systems after the 50th are not used.",
            "Warning"};
}

// options_ is a reference, so the caller's MojOptions must outlive the Project, and the changes
// made here show in the caller's options.
Project::Project(fs::path startDir, MojOptions& options)
    : startDir_(std::move(startDir)), options_(options) {}

// Uses the stored systemsDir when that folder exists, else "zr90systems" in the start directory
// when it exists, else the start directory.
fs::path Project::systemsDir() const {
    return systemsDirectory(options_, startDir_);
}

std::string Project::selectedHeader(std::optional<std::size_t> selected) const {
    // Empty when nothing is selected, the index is past the tree's end, or the line does not start
    // with 'Z'.
    if (!selected || *selected >= tree.size() || !isSystemHeader(tree.text(*selected)))
        return {};
    return tree.text(*selected);
}

MojSystems::Numbering Project::numberChannels(std::optional<std::size_t> selected) {
    return systems.numberChannels(tree, selected, systemsDir());
}

bool Project::appendSystemFile(const fs::path& file) {
    if (!isExistingFile(file))
        return false;
    FileLines read = readLines1250(file);
    if (!read.status)
        return false;
    tree.appendSystem(read.lines);
    return true;
}

bool Project::addSystemFromList(std::string_view item) {
    if (!addRequested_ || item.empty())
        return false;
    // The request is used up even when the append then fails, and the item is remembered as
    // lastSystemFile in either case.
    addRequested_ = false;
    const bool appended = appendSystemFile(systemsDir() / std::string(item));
    options_.setLastSystemFile(item);
    return appended;
}

std::vector<ProjectMessage> Project::removeSystem(std::optional<std::size_t> selected,
                                                  ProjectDialogs& dialogs) {
    // With no header selected the text is empty, and tree.removeSystem removes nothing, since an
    // empty line is not a header.
    const std::string header = selectedHeader(selected);
    const ProjectQuestion remove{"Remove system from ptoject?: " + header,
                                 std::string(kWaringCaption), ProjectButtons::OkCancel};
    if (dialogs.ask(remove) != ProjectAnswer::Ok)
        return {};
    tree.removeSystem(header);
    const ProjectQuestion save{"Save change to project: " + options_.getProjectFileName(),
                               std::string(kWaringCaption), ProjectButtons::OkCancel};
    // Any answer other than Ok keeps the removal in the tree but leaves the file as it was.
    if (dialogs.ask(save) != ProjectAnswer::Ok)
        return {};
    return saveProject();
}

std::vector<ProjectMessage> Project::saveProject() {
    const std::string name = options_.getProjectFileName();
    if (name.empty())
        return {{std::string(kNoProjectFileText), std::string(kWaringCaption)}};
    // The file is replaced only when the whole text could be written; on failure the old file
    // stays.
    FileStatus status = tree.save(systemsDir() / name);
    if (!status)
        return {fileWriteFailed(status)};
    return {};
}

ProjectFileDialog Project::projectDialog(std::string_view title, std::string_view fileName,
                                         bool suffix) const {
    return {std::string(title), systemsDir().string(), std::string(fileName),
            std::string(kProjectFilter), suffix ? std::string(kProjectSuffix) : std::string()};
}

std::vector<ProjectMessage> Project::saveProjectAs(ProjectDialogs& dialogs) {
    auto chosen =
        dialogs.saveFile(projectDialog(kSaveProjectAsTitle, options_.getProjectFileName(), true));
    if (!chosen)
        return {};
    // The tree is saved before any option changes, so a failed write leaves the systems directory
    // and project name as they were.
    if (FileStatus status = tree.save(*chosen); !status)
        return {fileWriteFailed(status)};

    // The old folder has to be read before the options change, because systemsDir() then answers
    // with the chosen file's folder.
    const fs::path oldDir = systemsDir();
    options_.setSystemsDir(directoryTextOf(*chosen));
    options_.setProjectFileName(fileNameOf(*chosen));
    const fs::path newDir = systemsDir();

    // Parses with no selection only to fill entries() with each system's set-up file name.
    systems.parseProject(tree, std::nullopt);
    std::vector<ProjectMessage> messages;
    for (const MojSystems::CalyProjektSys& s : systems.entries()) {
        const fs::path from = oldDir / s.setupFile;
        const fs::path to = newDir / s.setupFile;
        // The question is put only when both copies exist. A file present only in the new folder
        // is left alone by copySetupFile, whose source is missing.
        if (isExistingFile(to) && isExistingFile(from)) {
            const ProjectQuestion replace{s.setupFile +
                                              " already exist. Do you want to replace them?",
                                          std::string(kWaringCaption), ProjectButtons::OkCancel};
            // Cancel skips only this file; the loop goes on with the other systems.
            if (dialogs.ask(replace) != ProjectAnswer::Ok)
                continue;
        }
        // When the new folder is the old one, each source is its own target, and copySetupFile
        // skips it.
        if (auto failed = copySetupFile(from, to))
            messages.push_back(std::move(*failed));
    }
    return messages;
}

std::vector<ProjectMessage> Project::openProject(ProjectDialogs& dialogs) {
    auto chosen =
        dialogs.openFile(projectDialog(kOpenProjectTitle, options_.getProjectFileName(), true));
    if (!chosen)
        return {};
    // A failed read leaves both the tree and the options unchanged. A tree that did load has every
    // node collapsed.
    if (FileStatus status = tree.load(*chosen); !status)
        return {fileReadFailed(status)};
    options_.setSystemsDir(directoryTextOf(*chosen));
    options_.setProjectFileName(fileNameOf(*chosen));
    return {};
}

std::vector<ProjectMessage> Project::newProject(std::optional<std::size_t> selected,
                                                ProjectDialogs& dialogs) {
    const ProjectQuestion save{"Save changes to project " + selectedHeader(selected) + " ?",
                               std::string(kWaringCaption), ProjectButtons::YesNoCancel};
    // Cancel leaves the tree untouched; No goes straight on to clearing it without saving.
    const ProjectAnswer answer = dialogs.ask(save);
    if (answer == ProjectAnswer::Cancel)
        return {};
    if (answer == ProjectAnswer::Yes) {
        // No default suffix is given here, unlike "Save project as..".
        auto chosen = dialogs.saveFile(
            projectDialog(kSaveProjectAsTitle, options_.getProjectFileName(), false));
        if (!chosen)
            return {};
        if (FileStatus status = tree.save(*chosen); !status)
            return {fileWriteFailed(status)};
    }
    // The tree is emptied before the second dialog, so cancelling that dialog still leaves an
    // empty project.
    tree.clear();
    auto chosen = dialogs.saveFile(projectDialog(kSaveProjectAsTitle, kNewProjectFileName, false));
    if (!chosen) {
        // The name is cleared so that "Save project" warns instead of writing the empty tree over
        // the previous project's file.
        options_.setProjectFileName("");
        return {};
    }
    if (FileStatus status = tree.save(*chosen); !status) {
        options_.setProjectFileName("");
        return {fileWriteFailed(status)};
    }
    options_.setSystemsDir(directoryTextOf(*chosen));
    options_.setProjectFileName(fileNameOf(*chosen));
    return {};
}

TreeClick Project::clickNode(std::optional<std::size_t> selected) {
    TreeClick click;
    const std::string result = systems.parseProject(tree, selected);
    // Too many systems: only the warning is returned, and neither the set-up nor the options
    // change.
    if (result == kTooManySystems) {
        click.messages.push_back(tooManySystemsMessage());
        return click;
    }
    if (result.empty())
        return click;
    click.removeEnabled = true;
    click.setupFileName = result;
    // The set-up file name is stored in the options even when the file turns out to be missing.
    options_.setSetupFileName(result);
    const fs::path file = systemsDir() / result;
    if (isExistingFile(file)) {
        click.setup = loadSetup(file);
        // A set-up that loaded with a problem still comes back, with its message shown.
        if (click.setup->message)
            click.messages.push_back(*click.setup->message);
    } else {
        click.setupMissing = true;
        click.messages.push_back({std::string(kSetupMissingText), std::string(kWaringCaption)});
    }
    return click;
}

ProjectProperties Project::properties(std::optional<std::size_t> selected) {
    // Called first so that the count and entries read below come from the current tree; its
    // numbering result is not used here.
    numberChannels(selected);
    ProjectProperties p{"Project properties", "Project name:", options_.getProjectFileName(), {}};
    p.lines.push_back("System count " + std::to_string(systems.count));
    p.lines.emplace_back();
    int i = 0;
    for (const MojSystems::CalyProjektSys& s : systems.entries()) {
        // Systems are numbered from 1 through the pre-increment.
        p.lines.push_back("System " + std::to_string(++i) + ": " + s.name);
        p.lines.push_back("  Comunication: " + s.communication + "  " + s.address);
        // Only ZX770 systems show their own sample setting. Every other system shows the same
        // frequency and buffer sizes taken from the options.
        if (s.communication == "ZX770") {
            p.lines.push_back("  Measure  sample:   " + s.sampleSetting);
        } else {
            p.lines.push_back("  Measure frequence: " + std::to_string(options_.dynamicFrequency));
            p.lines.push_back("  Dynamic bufer size: " +
                              std::to_string(options_.dynamicBufferSize));
            p.lines.push_back("  Static bufer size: " + std::to_string(options_.staticBufferSize));
        }
        p.lines.emplace_back();
    }
    return p;
}

} // namespace zr90
