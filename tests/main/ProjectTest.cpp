/*
 * Checks `Project`, which edits the project tree and keeps it in step with files in the systems
 * folder and with the folder and file names stored in `MojOptions`. Adding, saving, save as,
 * removing, opening, starting a new project, clicking a node and building the properties all run
 * in a scratch directory. Every question or file dialog is answered from a `ScriptedDialogs`
 * script. Each expected question lists its text, caption and buttons, and these must match the
 * code's strings exactly as written. Scripted answers are consumed in order.
 */
#include "main/project/Project.h"
#include "main/project/ProjectPaths.h"

#include "ProjectTestFiles.h"
#include "support/ScratchDir.h"

#include <memory>

using namespace zr90;
using namespace zr90::test;

namespace {

namespace fs = std::filesystem;

// The separator line as a string, so it can sit in expected line vectors.
const std::string kSep(kSystemSeparator);

// Builds an expected question with the "Waring" caption and OK/Cancel buttons unless others are
// given.
ProjectQuestion waring(std::string text, ProjectButtons buttons = ProjectButtons::OkCancel) {
    return {std::move(text), "Waring", buttons};
}

// Each test starts with a project holding Zeta1 and "Zeta 2", added from their .sys files.
// Zeta1.cs has two channel rows and "Zeta 2.cs" one.
class ProjectFiles : public ScratchDir {
protected:
    void SetUp() override {
        ScratchDir::SetUp();
        systemsDir = dir_ / "systems";
        fs::create_directory(systemsDir);
        // The folder is stored with a trailing slash, and later checks expect folders stored in
        // that same form.
        options->setSystemsDir(systemsDir.string() + "/");
        options->setProjectFileName("p.prjs");
        project = std::make_unique<Project>(dir_, *options);
        writeText(systemsDir / "Zeta1.sys", {"Zeta1 USB 133:6", "\t01 Force", "\t<M_S 3>"});
        writeText(systemsDir / "Zeta 2.sys", {"Zeta 2 IP 10.0.0.5:4001", "\t01 Force"});
        writeText(systemsDir / "Zeta1.cs", {"01  f.s01\tone", "02  f.s01\ttwo"});
        writeText(systemsDir / "Zeta 2.cs", {"01  f.s01\tthree"});
        // `addSystemFromList` works only after `requestAddSystem`.
        project->requestAddSystem();
        ASSERT_TRUE(project->addSystemFromList("Zeta1.sys"));
        project->requestAddSystem();
        ASSERT_TRUE(project->addSystemFromList("Zeta 2.sys"));
    }
    std::vector<std::string> lines() const { return project->tree.toLines(); }

    fs::path systemsDir;
    std::unique_ptr<MojOptions> options = std::make_unique<MojOptions>();
    std::unique_ptr<Project> project;
    // The tree after SetUp: each added description sits below its own separator, in the order
    // added.
    const std::vector<std::string> twoSystems = {
        kSep, "Zeta1 USB 133:6",         "\t01 Force", "\t<M_S 3>",
        kSep, "Zeta 2 IP 10.0.0.5:4001", "\t01 Force"};
};

// A request is used up even when the named file is missing, and the last file added is remembered
// in the options.
TEST_F(ProjectFiles, addingNeedsTheRequestAndAppendsTheDescriptionBelowASeparator) {
    EXPECT_EQ(lines(), twoSystems);
    EXPECT_EQ(options->getLastSystemFile(), "Zeta 2.sys");
    EXPECT_FALSE(project->addSystemRequested());
    EXPECT_FALSE(project->addSystemFromList("Zeta1.sys")); // no request
    project->requestAddSystem();
    EXPECT_FALSE(project->addSystemFromList("missing.sys"));
    EXPECT_FALSE(project->addSystemRequested());
    EXPECT_EQ(lines(), twoSystems);
}

// Saving writes the tree lines to the project file in the systems folder. With no file name it
// writes nothing and returns one message.
TEST_F(ProjectFiles, saveProjectWritesTheTreeToTheProjectFileInTheSystemsDirectory) {
    EXPECT_TRUE(project->saveProject().empty());
    EXPECT_EQ(readText(systemsDir / "p.prjs"), twoSystems);

    options->setProjectFileName("");
    EXPECT_EQ(project->saveProject(),
              (std::vector<ProjectMessage>{
                  {"The project has no file yet: use \"Save project as..\".", "Waring"}}));
}

// A relative folder is taken from the start directory, and an empty one means the start directory.
// A folder that does not exist falls back to "zr90systems" there.
TEST_F(ProjectFiles, aRelativeSystemsDirectoryIsTakenInTheStartDirectory) {
    options->setSystemsDir("systems");
    EXPECT_EQ(project->systemsDir(), systemsDir);
    options->setSystemsDir("");
    EXPECT_EQ(project->systemsDir(), dir_);
    fs::create_directory(dir_ / "zr90systems");
    options->setSystemsDir("gone/");
    EXPECT_EQ(project->systemsDir(), dir_ / "zr90systems");
}

// Node 1 is the Zeta1 header, and after its removal node 1 is the "Zeta 2" header. Cancelling the
// first question changes nothing. Confirming it removes the system from the tree, and the second
// answer decides whether the file is written: after removing the last system it is saved empty.
TEST_F(ProjectFiles, removingASystemAsksAndThenOffersToSave) {
    ScriptedDialogs cancel;
    cancel.question(waring("Remove system from ptoject?: Zeta1 USB 133:6"), ProjectAnswer::Cancel);
    EXPECT_TRUE(project->removeSystem(1, cancel).empty());
    EXPECT_EQ(lines(), twoSystems);

    ScriptedDialogs notSaved;
    notSaved.question(waring("Remove system from ptoject?: Zeta1 USB 133:6"), ProjectAnswer::Ok)
        .question(waring("Save change to project: p.prjs"), ProjectAnswer::Cancel);
    project->removeSystem(1, notSaved);
    EXPECT_EQ(lines(), (std::vector<std::string>{kSep, "Zeta 2 IP 10.0.0.5:4001", "\t01 Force"}));
    EXPECT_FALSE(fs::exists(systemsDir / "p.prjs"));

    ScriptedDialogs saved;
    saved
        .question(waring("Remove system from ptoject?: Zeta 2 IP 10.0.0.5:4001"), ProjectAnswer::Ok)
        .question(waring("Save change to project: p.prjs"), ProjectAnswer::Ok);
    EXPECT_TRUE(project->removeSystem(1, saved).empty());
    EXPECT_TRUE(project->tree.empty());
    EXPECT_TRUE(readText(systemsDir / "p.prjs").empty());
}

// Save as writes the tree to the chosen file and makes its folder the systems folder. It copies
// every setup file, asking once for each file already there. Cancel keeps the old Zeta1.cs, while
// "Zeta 2.cs" did not exist and is copied without a question.
TEST_F(ProjectFiles, saveAsMovesTheProjectAndCopiesTheSetupFiles) {
    const fs::path target = dir_ / "elsewhere";
    fs::create_directory(target);
    writeText(target / "Zeta1.cs", {"old target content"});

    ScriptedDialogs dialogs;
    dialogs.save((target / "q.prjs").string())
        .question(waring("Zeta1.cs already exist. Do you want to replace them?"),
                  ProjectAnswer::Cancel);
    EXPECT_TRUE(project->saveProjectAs(dialogs).empty());
    ASSERT_EQ(dialogs.dialogs.size(), 1u);
    EXPECT_EQ(dialogs.dialogs[0],
              (ProjectFileDialog{"Save project as..", systemsDir.string(), "p.prjs",
                                 "*.prjs project files|*.prjs|All file *.*|*.*", "prjs"}));

    EXPECT_EQ(readText(target / "q.prjs"), twoSystems);
    EXPECT_EQ(options->getSystemsDir(), target.string() + "/");
    EXPECT_EQ(options->getProjectFileName(), "q.prjs");
    EXPECT_EQ(readText(target / "Zeta1.cs"), std::vector<std::string>{"old target content"});
    EXPECT_EQ(rawText(target / "Zeta 2.cs"), rawText(systemsDir / "Zeta 2.cs"));

    // Back to the first folder, this time replacing.
    writeText(systemsDir / "Zeta1.cs", {"01  f.s01\tchanged"});
    options->setSystemsDir(systemsDir.string() + "/");
    ScriptedDialogs replace;
    replace.save((target / "q.prjs").string())
        .question(waring("Zeta1.cs already exist. Do you want to replace them?"), ProjectAnswer::Ok)
        .question(waring("Zeta 2.cs already exist. Do you want to replace them?"),
                  ProjectAnswer::Ok);
    project->saveProjectAs(replace);
    EXPECT_EQ(readText(target / "Zeta1.cs"), std::vector<std::string>{"01  f.s01\tchanged"});
}

// One failed copy gives a single "Error" message naming that file, and the remaining setup files
// are still copied.
TEST_F(ProjectFiles, aSetupThatCannotBeCopiedIsToldAndTheOthersAreStillCopied) {
    const fs::path target = dir_ / "elsewhere";
    fs::create_directories(target / "Zeta 2.cs"); // the name is taken by a folder
    ScriptedDialogs dialogs;
    dialogs.save((target / "q.prjs").string());
    const auto messages = project->saveProjectAs(dialogs);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Error");
    EXPECT_NE(messages[0].text.find("Zeta 2.cs"), std::string::npos) << messages[0].text;
    EXPECT_EQ(rawText(target / "Zeta1.cs"), rawText(systemsDir / "Zeta1.cs"));
}

// Saving into the same folder still asks for each file, and answering OK leaves the contents
// unchanged.
TEST_F(ProjectFiles, saveAsIntoTheSameFolderAsksAndLeavesTheSetupFilesIntact) {
    const std::string before = rawText(systemsDir / "Zeta1.cs");
    ScriptedDialogs dialogs;
    dialogs.save((systemsDir / "p.prjs").string())
        .question(waring("Zeta1.cs already exist. Do you want to replace them?"), ProjectAnswer::Ok)
        .question(waring("Zeta 2.cs already exist. Do you want to replace them?"),
                  ProjectAnswer::Ok);
    EXPECT_TRUE(project->saveProjectAs(dialogs).empty());
    EXPECT_EQ(rawText(systemsDir / "Zeta1.cs"), before);
}

// A dismissed save dialog leaves the folder and file name as they were.
TEST_F(ProjectFiles, aCancelledSaveAsChangesNothing) {
    ScriptedDialogs dialogs;
    dialogs.save(std::nullopt);
    project->saveProjectAs(dialogs);
    EXPECT_EQ(options->getSystemsDir(), systemsDir.string() + "/");
    EXPECT_EQ(options->getProjectFileName(), "p.prjs");
}

// Opening replaces the tree with the file's lines and collapses it, and moves the folder and file
// name to the opened file. A missing file gives an "Error" message and keeps the tree and names
// unchanged.
TEST_F(ProjectFiles, openingAProjectMakesItsFolderTheSystemsDirectory) {
    const fs::path other = dir_ / "other";
    fs::create_directory(other);
    writeText(other / "o.prjs", {kSep, "Zamp7", "\t01 Force"});
    project->tree.setExpanded(1, true);

    ScriptedDialogs dialogs;
    dialogs.open((other / "o.prjs").string());
    EXPECT_TRUE(project->openProject(dialogs).empty());
    EXPECT_EQ(dialogs.dialogs[0].title, "Open project..");
    EXPECT_EQ(lines(), (std::vector<std::string>{kSep, "Zamp7", "\t01 Force"}));
    EXPECT_FALSE(project->tree.isExpanded(1));
    EXPECT_EQ(options->getSystemsDir(), other.string() + "/");
    EXPECT_EQ(options->getProjectFileName(), "o.prjs");

    ScriptedDialogs missing;
    missing.open((other / "none.prjs").string());
    std::vector<ProjectMessage> messages = project->openProject(missing);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "Error");
    EXPECT_EQ(options->getProjectFileName(), "o.prjs");
    EXPECT_EQ(lines().size(), 3u);
}

// With node 1 selected the question quotes that header. Answering Yes and then dismissing the save
// dialog leaves the old project in place.
TEST_F(ProjectFiles, newProjectAnsweredYesThenCancelledLeavesTheTree) {
    ScriptedDialogs dialogs;
    dialogs
        .question(waring("Save changes to project Zeta1 USB 133:6 ?", ProjectButtons::YesNoCancel),
                  ProjectAnswer::Yes)
        .save(std::nullopt);
    project->newProject(1, dialogs);
    EXPECT_EQ(lines(), twoSystems);
    EXPECT_EQ(options->getProjectFileName(), "p.prjs");
}

// With no node selected the question has an empty gap between "project" and "?". The first save
// dialog stores the old project, and the second names the new one with the default
// "ProjectFileName". The new file is written empty.
TEST_F(ProjectFiles, newProjectSavesTheOldOneWhenAskedAndStartsAnEmptyOne) {
    ScriptedDialogs dialogs;
    dialogs
        .question(waring("Save changes to project  ?", ProjectButtons::YesNoCancel),
                  ProjectAnswer::Yes)
        .save((systemsDir / "kept.prjs").string())
        .save((systemsDir / "fresh.prjs").string());
    EXPECT_TRUE(project->newProject(std::nullopt, dialogs).empty());
    EXPECT_EQ(dialogs.dialogs[1].fileName, "ProjectFileName");
    EXPECT_EQ(readText(systemsDir / "kept.prjs"), twoSystems);
    EXPECT_TRUE(readText(systemsDir / "fresh.prjs").empty());
    EXPECT_TRUE(project->tree.empty());
    EXPECT_EQ(options->getProjectFileName(), "fresh.prjs");
}

// Declining to save and then dismissing the new-file dialog clears the tree and the file name. The
// next `saveProject` refuses with a message, so the earlier p.prjs keeps its content. Cancelling
// the question later leaves the tree as it is.
TEST_F(ProjectFiles, aNewProjectWithoutFileNeverOverwritesThePreviousProject) {
    ASSERT_TRUE(project->saveProject().empty());
    ScriptedDialogs dialogs;
    dialogs
        .question(waring("Save changes to project  ?", ProjectButtons::YesNoCancel),
                  ProjectAnswer::No)
        .save(std::nullopt);
    project->newProject(std::nullopt, dialogs);
    EXPECT_TRUE(project->tree.empty());
    EXPECT_EQ(options->getProjectFileName(), "");

    project->requestAddSystem();
    project->addSystemFromList("Zeta1.sys");
    EXPECT_EQ(project->saveProject().size(), 1u);
    EXPECT_EQ(readText(systemsDir / "p.prjs"), twoSystems);

    ScriptedDialogs cancel;
    cancel.question(waring("Save changes to project  ?", ProjectButtons::YesNoCancel),
                    ProjectAnswer::Cancel);
    project->newProject(std::nullopt, cancel);
    EXPECT_FALSE(project->tree.empty());
}

// Nodes: 1 Zeta1 header, 2 and 3 its lines, 4 separator, 5 "Zeta 2" header. A header click names
// its setup file, stores that name in the options and loads the rows as number, sensor and
// description.
TEST_F(ProjectFiles, clickingAHeaderLoadsItsSetupIntoTheGrid) {
    TreeClick header = project->clickNode(5); // "Zeta 2 IP 10.0.0.5:4001"
    EXPECT_TRUE(header.removeEnabled);
    EXPECT_EQ(header.setupFileName, "Zeta 2.cs");
    EXPECT_EQ(options->getSetupFileName(), "Zeta 2.cs");
    ASSERT_TRUE(header.setup);
    EXPECT_EQ(header.setup->rows, (std::vector<ChannelRow>{{"01", "f.s01", "three"}}));
    EXPECT_EQ(header.setup->channelCountPosition, 2);
    EXPECT_TRUE(header.messages.empty());

    // A channel line offers no removal and names no setup file.
    TreeClick line = project->clickNode(2);
    EXPECT_FALSE(line.removeEnabled);
    EXPECT_FALSE(line.setupFileName);

    fs::remove(systemsDir / "Zeta1.cs");
    // Without Zeta1.cs the click marks the setup missing and gives one "Waring" message.
    TreeClick missing = project->clickNode(1);
    EXPECT_TRUE(missing.setupMissing);
    EXPECT_FALSE(missing.setup);
    EXPECT_EQ(missing.messages,
              (std::vector<ProjectMessage>{{"Config file of system not found!", "Waring"}}));
}

// After `activateAll` every system is listed. Zmeter has a sample setting, so it shows that
// instead of the frequency and buffer lines. Channel numbering runs first: Zeta1.cs has two rows,
// so "Zeta 2" starts at channel 2.
TEST_F(ProjectFiles, propertiesListEverySystemAfterTheChannelNumbering) {
    writeText(systemsDir / "Zmeter.sys", {"Zmeter ZX770 com1:4800,n,8,2,p", "\t<M_S 00:00:05>"});
    project->requestAddSystem();
    project->addSystemFromList("Zmeter.sys");
    options->dynamicFrequency = 500;
    options->dynamicBufferSize = 6000;
    options->staticBufferSize = 100;
    project->activateAll();

    ProjectProperties p = project->properties(std::nullopt);
    EXPECT_EQ(p.caption, "Project properties");
    EXPECT_EQ(p.nameLabel, "Project name:");
    EXPECT_EQ(p.name, "p.prjs");
    EXPECT_EQ(p.lines, (std::vector<std::string>{
                           "System count 3",
                           "",
                           "System 1: Zeta1",
                           "  Comunication: USB  133:6",
                           "  Measure frequence: 500",
                           "  Dynamic bufer size: 6000",
                           "  Static bufer size: 100",
                           "",
                           "System 2: Zeta 2",
                           "  Comunication: IP  10.0.0.5:4001",
                           "  Measure frequence: 500",
                           "  Dynamic bufer size: 6000",
                           "  Static bufer size: 100",
                           "",
                           "System 3: Zmeter",
                           "  Comunication: ZX770  com1:4800,n,8,2,p",
                           "  Measure  sample:   00:00:05",
                           "",
                       }));
    EXPECT_EQ(project->systems.systems[1].firstChannel, 2);
}

} // namespace
