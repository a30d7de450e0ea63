/*
 * Tests handing a selected file to a spreadsheet program or a file manager through a recording
 * launcher, so no program really runs. A .dan file is first converted into a tab-separated copy
 * with decimal commas beside it, and other files are passed as they are. The program is picked
 * from the executables found in the given PATH string. Failures come back as a PresenterMessage
 * with nothing started. The fixture writes files into a scratch directory and puts empty
 * executable scripts into its bin subdirectory, which serves as PATH.
 */
#include "presenter/SpreadsheetExport.h"

#include "PresenterTestData.h"
#include "support/RecordingLauncher.h"
#include "support/ScratchDir.h"

#include <sys/stat.h>

using namespace zr90;
using namespace zr90::test;

namespace {

// Copies the characters of s into Bytes unchanged, so code page bytes above 0x7F survive.
Bytes bytes(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

// A run of spaces collapses to one tab, including a leading run, and '.' becomes ','. CR LF, a
// lone CR and LF each become one LF. The converted name appends '.txt' to the whole name.
TEST(TabSeparatedText, spacesBecomeTabsAndPointsCommas) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"00:00:01.000 229.8 4.71\r\n", "00:00:01,000\t229,8\t4,71\n"},
        {"opis_pliku U [V] k2 \r\n", "opis_pliku\tU\t[V]\tk2\t\n"},
        {"a    b\n\nc\rd", "a\tb\n\nc\nd"},
        {"  -1.5\t2", "\t-1,5\t2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tabSeparatedText(c.in), c.out) << c.in;
    EXPECT_EQ(convertedFileName("wyniki.dan"), "wyniki.dan.txt");
}

class SpreadsheetExport : public ScratchDir {
  protected:
    void SetUp() override {
        ScratchDir::SetUp();
        std::filesystem::create_directory(file("bin"));
        // The PATH given to the functions under test is the bin directory alone, so only programs
        // installed by the test can be found.
        path = file("bin").string();
    }
    // An executable stand-in for a program on PATH.
    void install(const char* name) {
        // Mode 0755 makes the script executable, which the PATH search requires.
        const auto p = file("bin") / name;
        writeBytes(p, bytes("#!/bin/sh\n"));
        ::chmod(p.c_str(), 0755);
    }
    void write(std::string_view name, std::string_view text) {
        writeBytes(file(name), bytes(text));
    }

    std::string path;
    RecordingLauncher launcher;
};

// With Calc, LibreOffice and xdg-open all present, localc is chosen and started by its absolute
// path, with the tab-text import option and the converted copy. Code page 1250 bytes pass through
// the conversion unchanged.
TEST_F(SpreadsheetExport, danFileIsConvertedInItsCodePageAndOpenedInCalc) {
    install("localc");
    install("libreoffice");
    install("xdg-open");
    // "Prąd" and "Ł" in code page 1250 pass through byte for byte.
    write("wyniki.dan", "opis Pr\xB9"
                        "d \r\n00:00:01.000 \xA3 229.8\r\n");
    InsertResult r =
        insertIntoSpreadsheet(SpreadsheetItem::Excel, dir_, "wyniki.dan", path, launcher);
    EXPECT_FALSE(r.message);
    EXPECT_EQ(readBytes(file("wyniki.dan.txt")), bytes("opis\tPr\xB9"
                                                       "d\t\n00:00:01,000\t\xA3\t229,8\n"));
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(launcher.starts[0].program, (file("bin") / "localc").string());
    EXPECT_EQ(launcher.starts[0].argv(),
              (std::vector<std::string>{"localc", std::string(kCalcTabTextImport),
                                        file("wyniki.dan.txt").string()}));

    // The copy is replaced the next time.
    write("wyniki.dan", "1.5\n");
    // The OpenOffice item also starts localc, and this second conversion overwrites the earlier
    // .txt copy.
    insertIntoSpreadsheet(SpreadsheetItem::OpenOffice, dir_, "wyniki.dan", path, launcher);
    EXPECT_EQ(readBytes(file("wyniki.dan.txt")), bytes("1,5\n"));
    EXPECT_EQ(launcher.starts.at(1).argv(), launcher.starts.at(0).argv()) << "both items: Calc";
}

// Without localc, 'libreoffice --calc' comes next, then xdg-open. A file name starting with '-' is
// passed as an absolute path, so it cannot be read as an option, and a .txt file is not converted.
TEST_F(SpreadsheetExport, programChoiceFollowsWhatIsInstalled) {
    write("-wyniki.txt", "x");
    const std::string name = file("-wyniki.txt").string();
    struct Case {
        std::vector<const char*> installed;
        std::vector<std::string> argv;
    } cases[] = {
        {{"libreoffice", "xdg-open"}, {"libreoffice", "--calc", name}},
        {{"xdg-open"}, {"xdg-open", name}},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(file("bin"));
        std::filesystem::create_directory(file("bin"));
        for (const char* program : c.installed)
            install(program);
        launcher.starts.clear();
        InsertResult r = insertIntoSpreadsheet(SpreadsheetItem::OpenOffice, dir_, "-wyniki.txt",
                                               "relative:" + path, launcher);
        EXPECT_FALSE(r.message);
        ASSERT_EQ(launcher.starts.size(), 1u);
        EXPECT_EQ(launcher.starts[0].argv(), c.argv) << "an absolute name, never an option";
        EXPECT_FALSE(std::filesystem::exists(file("-wyniki.txt.txt"))) << "not converted";
    }
}

// The extension check is case-sensitive, so '.DAN' is passed on unconverted.
TEST_F(SpreadsheetExport, onlyExactlyDanIsConverted) {
    install("localc");
    write("wyniki.DAN", "1.5 2\n");
    insertIntoSpreadsheet(SpreadsheetItem::Excel, dir_, "wyniki.DAN", path, launcher);
    EXPECT_FALSE(std::filesystem::exists(file("wyniki.DAN.txt")));
    EXPECT_EQ(launcher.starts.at(0).argv().back(), file("wyniki.DAN").string());
}

// Missing, directory or empty selections give the open error. A copy that cannot be written gives
// the conversion error. All of them use the 'Błąd...' caption and start no program.
TEST_F(SpreadsheetExport, failuresAreReportedAndNothingStarts) {
    install("localc");
    write("held.dan", "1.5\n");
    // A directory in place of the copy cannot be replaced, as a file held open elsewhere.
    std::filesystem::create_directory(file("held.dan.txt"));
    std::filesystem::create_directory(file("folder.dan"));
    struct Case {
        const char* selected;
        const char* text;
    } cases[] = {
        {"missing.dan", "Błąd otwarcia pliku.."},
        {"missing.txt", "Błąd otwarcia pliku.."},
        {"folder.dan", "Błąd otwarcia pliku.."},
        {"", "Błąd otwarcia pliku.."},
        {"held.dan", "Błąd konwersji, Zmiń nazwę lub zamknij plik w Excelu"},
    };
    for (const Case& c : cases) {
        InsertResult r =
            insertIntoSpreadsheet(SpreadsheetItem::Excel, dir_, c.selected, path, launcher);
        ASSERT_TRUE(r.message) << c.selected;
        EXPECT_EQ(*r.message, (PresenterMessage{c.text, "Błąd..."})) << c.selected;
    }
    EXPECT_TRUE(launcher.starts.empty());

    // convertForSpreadsheet reports the same open error by itself when the source's directory is
    // missing.
    Conversion missingDir = convertForSpreadsheet(file("nowhere") / "x.dan");
    EXPECT_EQ(missingDir.failure->text, "Błąd otwarcia pliku..");
}

// With no spreadsheet program on PATH, no command is built. When one is found but the launcher
// refuses it, the command exists, one start was attempted and the same failure text is reported.
TEST_F(SpreadsheetExport, aProgramThatDoesNotStartIsReported) {
    write("notes.txt", "x");
    InsertResult none =
        insertIntoSpreadsheet(SpreadsheetItem::Excel, dir_, "notes.txt", path, launcher);
    EXPECT_FALSE(none.command);
    EXPECT_EQ(*none.message, (PresenterMessage{kSpreadsheetStartFailedText, "Błąd..."}));

    install("localc");
    launcher.refuseAll = true;
    InsertResult failed =
        insertIntoSpreadsheet(SpreadsheetItem::Excel, dir_, "notes.txt", path, launcher);
    EXPECT_TRUE(failed.command);
    EXPECT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(failed.message->text, kSpreadsheetStartFailedText);
}

// The save directory is opened with xdg-open, whether it is stored as an absolute path or relative
// to the start directory. A missing directory, a refused start or an empty PATH each give the
// 'Dostęp zabroniony!' warning.
TEST_F(SpreadsheetExport, fileManagerOpensTheSaveDirectory) {
    auto o = freshOptions();
    std::filesystem::create_directory(file("logs"));
    o->setSaveDir(file("logs").string());
    install("xdg-open");
    InsertResult r = openSaveDirectory(*o, dir_, path, launcher);
    EXPECT_FALSE(r.message);
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(launcher.starts[0].argv(),
              (std::vector<std::string>{"xdg-open", file("logs").string()}));

    const PresenterMessage denied{"Dostęp zabroniony!", "Uwaga!"};
    o->setSaveDir("logs"); // relative: below the start directory
    EXPECT_FALSE(openSaveDirectory(*o, dir_, path, launcher).message);
    EXPECT_EQ(launcher.starts.at(1).argv().back(), file("logs").string());
    o->setSaveDir(file("gone").string());
    EXPECT_EQ(openSaveDirectory(*o, dir_, path, launcher).message, denied);
    o->setSaveDir(file("logs").string());
    launcher.refuseAll = true;
    EXPECT_EQ(openSaveDirectory(*o, dir_, path, launcher).message, denied);
    EXPECT_EQ(openSaveDirectory(*o, dir_, "", launcher).message, denied) << "no file manager";
}

// Only absolute PATH entries are searched, and empty entries are skipped. Names containing a slash
// and empty names are never found.
TEST(FindOnPath, firstExecutableInAbsoluteDirectories) {
    EXPECT_TRUE(findOnPath("sh", "/nonexistent::/bin:/usr/bin"));
    EXPECT_FALSE(findOnPath("sh", "bin:."));
    EXPECT_FALSE(findOnPath("bin/sh", "/"));
    EXPECT_FALSE(findOnPath("", "/bin"));
}

} // namespace
