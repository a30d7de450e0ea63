/*
 * Checks the file browser helpers against a scratch directory: semicolon-separated masks matched
 * case-insensitively, sorted lists of matching files and of directories, and the places offered
 * for browsing, built from the home directory and a mount table.
 */
#include "presenter/FileBrowser.h"

#include "support/ScratchDir.h"

using namespace zr90;
using namespace zr90::test;

namespace {

// A mask must match the whole name, so "wyniki.dan.txt" fails the .dan mask; "?" stands for
// exactly one character, and the empty piece after the trailing ";" matches nothing extra.
TEST(FileMasks, matchNamesWithoutRegardToCase) {
    struct Case {
        const char* name;
        const char* mask;
        bool matches;
    } cases[] = {
        {"wyniki.dan", kDefaultFileMask, true},
        {"wyniki.DAN", kDanFilesMask, true},
        {"notes.txt", kDefaultFileMask, true},
        {"notes.txt", kDanFilesMask, false},
        {"table.xls", kTextFilesMask, true},
        {"table.xls", kDefaultFileMask, false},
        {"wyniki.dan.txt", kDanFilesMask, false},
        {"wyniki.dan.txt", kTextFilesMask, true},
        {"Makefile", kAllFilesMask, true},
        {"a.b", "*.?;", true},
        {"a.bc", "*.?;", false},
        {"dan", kDanFilesMask, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(matchesMask(c.name, c.mask), c.matches) << c.name << " " << c.mask;
    // Empty pieces between semicolons are dropped and the order of the rest is kept.
    EXPECT_EQ(maskPatterns(";*.txt;;*.xls;"), (std::vector<std::string>{"*.txt", "*.xls"}));
}

class FileList : public ScratchDir {};

TEST_F(FileList, listsMatchingFilesSortedWithoutCase) {
    for (const char* name : {"b.dan", "A.txt", "c.DAN", "d.xls", ".hidden.dan", "e.dan.txt"})
        writeBytes(file(name), {'x'});
    std::filesystem::create_directory(file("folder.dan"));
    std::filesystem::create_directory(file("Alpha"));
    std::filesystem::create_directory(file(".cache"));
    std::filesystem::create_symlink(file("b.dan"), file("link.dan"));
    std::filesystem::create_symlink(file("gone"), file("broken.dan"));

    // Directories are left out even when their name matches, as is the hidden ".hidden.dan"; the
    // link to a file is listed but the broken link is not, and sorting ignores case so "A.txt"
    // comes before "b.dan".
    EXPECT_EQ(listFiles(dir_, kDefaultFileMask),
              (std::vector<std::string>{"A.txt", "b.dan", "c.DAN", "e.dan.txt", "link.dan"}));
    EXPECT_EQ(listFiles(dir_, kTextFilesMask),
              (std::vector<std::string>{"A.txt", "d.xls", "e.dan.txt"}));
    // The six are A.txt, b.dan, c.DAN, d.xls, e.dan.txt and link.dan.
    EXPECT_EQ(listFiles(dir_, kAllFilesMask).size(), 6u);
    // A directory that does not exist gives an empty list rather than an error.
    EXPECT_TRUE(listFiles(file("missing"), kAllFilesMask).empty());
    // The hidden ".cache" directory is left out, like hidden files.
    EXPECT_EQ(listDirectories(dir_), (std::vector<std::string>{"Alpha", "folder.dan"}));
}

TEST_F(FileList, placesAreHomeAndTheMountedMedia) {
    const auto home = file("home");
    const auto stick = file("media") / "user" / "USB STICK";
    const auto card = file("mnt") / "card";
    std::filesystem::create_directories(home);
    std::filesystem::create_directories(stick);
    std::filesystem::create_directories(card);
    // Mount tables write a space as the octal escape \040, so the stick's path is escaped the same
    // way here.
    auto escaped = [](std::string p) {
        std::string out;
        for (char c : p)
            out += c == ' ' ? std::string("\\040") : std::string(1, c);
        return out;
    };
    const std::string table = "/dev/sda1 / ext4 rw 0 0\n"
                              "proc /proc proc rw 0 0\n"
                              "/dev/sdb1 " +
                              escaped(stick.string()) +
                              " vfat rw 0 0\n"
                              "/dev/sdc1 " +
                              (file("media") / "user" / "unplugged").string() +
                              " vfat rw 0 0\n"
                              "/dev/mmc " +
                              card.string() +
                              " vfat rw 0 0\n"
                              "/dev/sdd1 " +
                              file("media").string() + " ext4 rw 0 0\n";

    // Only existing mount points under the given roots become places: "/" and /proc lie outside
    // them, "unplugged" does not exist, and the mount on the media root itself is not listed; a
    // place's name is the unescaped last path component.
    std::vector<BrowserPlace> places = browserPlaces(home, table, {file("media"), file("mnt")});
    ASSERT_EQ(places.size(), 3u);
    EXPECT_EQ(places[0].path, home);
    EXPECT_EQ(places[1].path, stick);
    EXPECT_EQ(places[1].name, "USB STICK");
    EXPECT_EQ(places[2].path, card);

    // A home directory that does not exist is not offered, so with no mounts the list is empty.
    EXPECT_TRUE(browserPlaces(file("nohome"), "", {}).empty());
}

} // namespace
