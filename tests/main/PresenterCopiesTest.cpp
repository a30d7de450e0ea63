/*
 * Checks `PresenterCopies`, which makes numbered copies of the TarsilVizor program, such as
 * TarsilVizor2, and removes them again. Each copy goes either beside the program or, when the
 * program folder is not writable, into a per-user folder with a desktop menu entry that starts the
 * copy by its path. Every create and remove reports whether the copy is present afterwards plus a
 * message, empty on success. `userCopiesDir` is derived from XDG_DATA_HOME and HOME.
 */
#include "main/project/PresenterCopies.h"

#include "support/ScratchDir.h"

#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

using namespace zr90;
using namespace zr90::test;
namespace fs = std::filesystem;

namespace {

// The program is given owner read, write and execute rights, so the test can check that the copy
// is executable too.
class PresenterCopiesTest : public ScratchDir {
  protected:
    void presenter(const Bytes& content) {
        writeBytes(file("TarsilVizor"), content);
        fs::permissions(file("TarsilVizor"), fs::perms::owner_all | fs::perms::group_read);
    }
};

// Removing a copy that is already gone still returns an empty message.
TEST_F(PresenterCopiesTest, copyIsAByteCopyThatCanBeStartedAndIsRemovedAgain) {
    presenter({'E', 'L', 'F', 0, 7});
    PresenterCopies copies(dir_);
    EXPECT_FALSE(copies.exists(2));

    const auto made = copies.create(2);
    EXPECT_TRUE(made.present);
    EXPECT_EQ(made.message, "");
    EXPECT_EQ(readBytes(file("TarsilVizor2")), (Bytes{'E', 'L', 'F', 0, 7}));
    EXPECT_EQ(::access(file("TarsilVizor2").c_str(), X_OK), 0);
    EXPECT_TRUE(copies.exists(2));
    EXPECT_FALSE(copies.exists(3));

    const auto removed = copies.remove(2);
    EXPECT_FALSE(removed.present);
    EXPECT_EQ(removed.message, "");
    EXPECT_FALSE(fs::exists(file("TarsilVizor2")));
    EXPECT_EQ(copies.remove(2).message, "") << "a copy already gone counts as removed";
}

// An existing TarsilVizor3 counts as present, and its byte 9 is kept rather than replaced by the
// program's bytes.
TEST_F(PresenterCopiesTest, anExistingCopyIsLeftAsItIs) {
    presenter({1, 2, 3});
    writeBytes(file("TarsilVizor3"), {9});
    const auto made = PresenterCopies(dir_).create(3);
    EXPECT_TRUE(made.present);
    EXPECT_EQ(made.message, "");
    EXPECT_EQ(readBytes(file("TarsilVizor3")), Bytes{9});
}

// Without the program the message names the missing source and no file is left behind. A directory
// holding the copy's name makes creation fail but is not removed.
TEST_F(PresenterCopiesTest, aCopyThatCannotBeMadeIsReportedAndLeavesNothing) {
    PresenterCopies copies(dir_);
    auto made = copies.create(2);
    EXPECT_FALSE(made.present);
    EXPECT_EQ(made.message, "Cannot create TarsilVizor2: TarsilVizor not found");
    EXPECT_FALSE(fs::exists(file("TarsilVizor2")));

    presenter({1});
    fs::create_directory(file("TarsilVizor2"));
    made = copies.create(2);
    EXPECT_FALSE(made.present);
    EXPECT_NE(made.message, "");
    EXPECT_TRUE(fs::is_directory(file("TarsilVizor2"))) << "what holds the name is not touched";
}

// A non-empty directory under the copy's name cannot be deleted, so the copy is still reported
// present and the message starts with the fixed prefix.
TEST_F(PresenterCopiesTest, aDeletionThatFailsIsReportedAndTheCopyStaysPresent) {
    fs::create_directories(file("TarsilVizor3") / "inside");
    const auto removed = PresenterCopies(dir_).remove(3);
    EXPECT_TRUE(removed.present);
    EXPECT_EQ(removed.message.rfind("Cannot delete TarsilVizor3: ", 0), 0u) << removed.message;
}

// With `programDirWritable` false the copy goes into the user folder only, and a desktop entry for
// it is written into the menu folder. `programPath` finds a copy by name or number, and number 1
// is the program itself. Removing deletes both the copy and its entry.
TEST_F(PresenterCopiesTest, copiesOfAReadOnlyInstallationLiveInTheUsersFolder) {
    presenter({'E', 'L', 'F', 1});
    const fs::path mine = file("user") / "zr90" / "presenters";
    const fs::path menu = file("user") / "applications";
    const PresenterCopies copies(dir_, mine, /*programDirWritable=*/false, menu);

    const auto made = copies.create(2);
    EXPECT_TRUE(made.present);
    EXPECT_EQ(made.message, "");
    EXPECT_EQ(readBytes(mine / "TarsilVizor2"), (Bytes{'E', 'L', 'F', 1}));
    EXPECT_EQ(::access((mine / "TarsilVizor2").c_str(), X_OK), 0);
    EXPECT_FALSE(fs::exists(file("TarsilVizor2")));
    EXPECT_TRUE(copies.exists(2));
    EXPECT_EQ(copies.programPath("TarsilVizor2"), mine / "TarsilVizor2") << "where it is started";
    EXPECT_EQ(copies.programPath(1), file("TarsilVizor")) << "the presenter stays beside";
    // The desktop's menu starts the copy from where it is.
    const Bytes bytes = readBytes(menu / "com.kova.TarsilVizor2.desktop");
    const std::string entry(bytes.begin(), bytes.end());
    EXPECT_NE(entry.find("\nExec=\"" + (mine / "TarsilVizor2").string() + "\"\n"), std::string::npos)
        << entry;

    EXPECT_EQ(copies.remove(2).message, "");
    EXPECT_FALSE(fs::exists(mine / "TarsilVizor2"));
    EXPECT_FALSE(fs::exists(menu / "com.kova.TarsilVizor2.desktop"));
    EXPECT_FALSE(copies.exists(2));
}

// A copy beside the program is preferred when it exists; otherwise the user folder's copy is used.
TEST_F(PresenterCopiesTest, aCopyIsFoundBesideTheProgramsFirstThenInTheUsersFolder) {
    presenter({1});
    const fs::path mine = file("mine");
    fs::create_directory(mine);
    writeBytes(mine / "TarsilVizor3", {3});
    // Found in the user's folder even when the programs' folder could take it.
    EXPECT_EQ(PresenterCopies(dir_, mine, true).programPath(3), mine / "TarsilVizor3");
    writeBytes(file("TarsilVizor3"), {4});
    EXPECT_EQ(PresenterCopies(dir_, mine, false).programPath(3), file("TarsilVizor3"));
}

// An absolute XDG_DATA_HOME is used directly. A relative one is ignored, as if unset, so
// HOME/.local/share is used. Without either the result is an empty path.
TEST(PresenterCopiesFolder, followsTheUsersDataFolder) {
    struct Case {
        const char* dataHome; // nullptr: unset
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/data/me", "/home/me", "/data/me/zr90/presenters"},
        {nullptr, "/home/me", "/home/me/.local/share/zr90/presenters"},
        {"relative/data", "/home/me", "/home/me/.local/share/zr90/presenters"},
        {nullptr, nullptr, ""},
    };
    // The environment is saved first because the cases overwrite it for the whole process.
    const std::string savedData = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    const bool hadData = std::getenv("XDG_DATA_HOME") != nullptr;
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    for (const Case& c : cases) {
        c.dataHome ? ::setenv("XDG_DATA_HOME", c.dataHome, 1) : ::unsetenv("XDG_DATA_HOME");
        c.home ? ::setenv("HOME", c.home, 1) : ::unsetenv("HOME");
        EXPECT_EQ(PresenterCopies::userCopiesDir(), fs::path(c.expected))
            << (c.dataHome ? c.dataHome : "-") << " " << (c.home ? c.home : "-");
    }
    hadData ? ::setenv("XDG_DATA_HOME", savedData.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", savedHome.c_str(), 1);
}

} // namespace
