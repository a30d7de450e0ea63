/*
 * Tests setup saving, opening and directory choosing, all through a MojOptions whose systems
 * directory is dir_/systems. saveSetupAs writes to the chosen path and records its directory (with
 * a trailing slash) and file name. saveSetup then writes that name under the systems directory
 * instead. The dialog functions return the start directory, proposed name, filter and extension to
 * show. Each chooser stores a directory taken from a picked file path.
 */
#include "main/project/SetupEditing.h"
#include "main/project/DirectoryChoosers.h"

#include "ProjectTestFiles.h"
#include "support/ScratchDir.h"

#include <memory>

using namespace zr90;
using namespace zr90::test;

namespace {

namespace fs = std::filesystem;

class SetupEditing : public ScratchDir {
protected:
    void SetUp() override {
        ScratchDir::SetUp();
        fs::create_directory(dir_ / "systems");
        fs::create_directory(dir_ / "other");
        options->setSystemsDir((dir_ / "systems").string());
    }
    std::unique_ptr<MojOptions> options = std::make_unique<MojOptions>();
    const std::vector<ChannelRow> rows = {{"1", "a.s01,X", "Przód"}, {"", "a.s01,Y", ""}};
};

TEST_F(SetupEditing, saveAsMovesTheSetupDirectoryButSaveStillWritesInTheSystemsDirectory) {
    const std::string chosen = (dir_ / "other" / "a.cs").string();
    // An empty result means success; a ProjectMessage is returned only on failure.
    EXPECT_FALSE(saveSetupAs(chosen, rows, *options));
    EXPECT_EQ(options->getSetupDir(), (dir_ / "other").string() + "/");
    EXPECT_EQ(options->getSetupFileName(), "a.cs");
    EXPECT_EQ(readSetupFile(chosen).lines, rows);

    const std::vector<ChannelRow> changed = {{"2", "b.s01", "Tył"}};
    // The file under "other" keeps the first rows, so saveSetup ignored the setup directory.
    EXPECT_FALSE(saveSetup(changed, *options, dir_));
    EXPECT_EQ(readSetupFile(dir_ / "systems" / "a.cs").lines, changed);
    EXPECT_EQ(readSetupFile(chosen).lines, rows);
}

TEST_F(SetupEditing, saveWithoutAFileNameIsRefused) {
    // Without a setup file name nothing is written, and the refusal has the caption "Error".
    std::optional<ProjectMessage> m = saveSetup(rows, *options, dir_);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->caption, "Error");
    EXPECT_TRUE(fs::is_empty(dir_ / "systems"));
}

TEST_F(SetupEditing, dialogsStartInTheSetupDirectoryAndProposeAnExistingSetup) {
    options->setSetupDir((dir_ / "other").string() + "/");
    options->setSetupFileName("a.cs");
    EXPECT_EQ(saveSetupAsDialog(*options, dir_),
              (ProjectFileDialog{"", (dir_ / "other").string(), "",
                                 "*.cs file|*.cs*|All file *.*|*.*", "cs"}));
    writeText(dir_ / "other" / "a.cs", {"1  a.s01\t"});
    // A file name is proposed only once that file exists in the setup directory.
    EXPECT_EQ(saveSetupAsDialog(*options, dir_).fileName, "a.cs");
    EXPECT_EQ(openSetupDialog(*options, dir_).fileName, "a.cs");

    options->setSetupDir((dir_ / "gone").string());
    // A setup directory that does not exist makes the dialog start in dir_.
    EXPECT_EQ(openSetupDialog(*options, dir_).directory, dir_.string());
}

TEST_F(SetupEditing, openingASetupFillsRowsFromRowOneAndSetsTheChannelCount) {
    writeText(dir_ / "other" / "b.cs", {"3  test.s001,X\tFront left", "4  test.s001,Y\t"});
    options->setSetupFileName("keep.cs");
    // Opening records the file's directory but keeps the stored setup file name.
    SetupLoad load = openSetup((dir_ / "other" / "b.cs").string(), *options);
    EXPECT_FALSE(load.message);
    EXPECT_EQ(load.rows, (std::vector<ChannelRow>{{"3", "test.s001,X", "Front left"},
                                                  {"4", "test.s001,Y", ""}}));
    EXPECT_EQ(load.channelCountPosition, 3);
    EXPECT_EQ(options->getSetupDir(), (dir_ / "other").string() + "/");
    EXPECT_EQ(options->getSetupFileName(), "keep.cs");

    EXPECT_TRUE(openSetup((dir_ / "none.cs").string(), *options).message);
}

TEST_F(SetupEditing, choosingAFileSetsTheSensorOrSystemsDirectory) {
    writeText(dir_ / "other" / "Zeta1.sys", {"Zeta1"});
    chooseSystemsDir((dir_ / "other" / "Zeta1.sys").string(), *options);
    EXPECT_EQ(options->getSystemsDir(), (dir_ / "other").string() + "/");
    EXPECT_EQ(options->getLastSystemFile(), "Zeta1.sys");
    // A wildcard path still sets the directory but leaves the last system file name as it was.
    chooseSystemsDir((dir_ / "systems" / "*.s*").string(), *options);
    EXPECT_EQ(options->getLastSystemFile(), "Zeta1.sys");

    // Before any sensors directory is chosen, the dialog starts in dir_ with a "*.s*" pattern.
    EXPECT_EQ(sensorsDirDialog(*options, dir_),
              (ProjectFileDialog{"", dir_.string(), "*.s*", "*.s file|*.s*|All file *.*|*.*", ""}));
    chooseSensorsDir((dir_ / "other" / "x.s01").string(), *options);
    EXPECT_EQ(options->getSensorsDir(), (dir_ / "other").string() + "/");
    EXPECT_EQ(sensorsDirDialog(*options, dir_).directory, (dir_ / "other").string());
}

} // namespace
