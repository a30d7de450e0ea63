// The file browser's export items: a .dan file converted and handed to the spreadsheet program,
// other files handed over as they are, the save directory to the file manager; always as an
// argument list, and a program that cannot be started is reported.
#include "PresenterWindowFixture.h"

#include "presenter/SpreadsheetExport.h"

#include <QLineEdit>
#include <QListWidget>

#include <sys/stat.h>

using namespace zr90;
using namespace zr90::test;

namespace {

class SpreadsheetWindow : public PresenterWindowFixture {
  protected:
    void SetUp() override {
        PresenterWindowFixture::SetUp();
        std::filesystem::create_directory(file("bin"));
        searchPath = file("bin").string();
    }

    // An executable of that name on the search path (never run: the launcher records).
    void install(const char* program) {
        const auto path = file("bin") / program;
        writeBytes(path, {'#', '!', '/', 'b', 'i', 'n', '/', 's', 'h', '\n'});
        ::chmod(path.c_str(), 0755);
    }

    void select(const char* name) {
        click("Update1");
        auto* list = in<QListWidget>("FileListBox1");
        const auto found = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name;
        list->setCurrentItem(found.front());
    }
};

TEST_F(SpreadsheetWindow, danFileIsConvertedAndOpenedInCalcByBothItems) {
    install("localc");
    const std::string dan = "opis U I \r\n00:00:01.000   229.8 4.71\r\n";
    writeBytes(file("wyniki.dan"), Bytes(dan.begin(), dan.end()));
    openReadOnly();
    select("wyniki.dan");

    for (const char* item : {"WstawdoMSExcel1", "WstawdoOpenOffice1"}) {
        launcher.starts.clear();
        click(item);
        const Bytes copy = readBytes(file("wyniki.dan.txt"));
        EXPECT_EQ(std::string(copy.begin(), copy.end()),
                  "opis\tU\tI\t\n00:00:01,000\t229,8\t4,71\n")
            << item;
        ASSERT_EQ(launcher.starts.size(), 1u) << item;
        EXPECT_EQ(launcher.starts[0].program, (file("bin") / "localc").string());
        EXPECT_EQ(launcher.starts[0].argv(),
                  (std::vector<std::string>{"localc", std::string(kCalcTabTextImport),
                                            file("wyniki.dan.txt").string()}));
    }
    EXPECT_FALSE(
        in<QListWidget>("FileListBox1")->findItems("wyniki.dan.txt", Qt::MatchExactly).isEmpty())
        << "the file list is refreshed";
}

TEST_F(SpreadsheetWindow, otherFilesAreHandedOverAsTheyAre) {
    install("xdg-open"); // no Calc: the desktop's application for the file
    writeBytes(file("wyniki.DAN"), {'1', '.', '5'});
    openReadOnly();
    select("wyniki.DAN");
    click("WstawdoOpenOffice1");
    EXPECT_FALSE(std::filesystem::exists(file("wyniki.DAN.txt")));
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(launcher.starts[0].argv(),
              (std::vector<std::string>{"xdg-open", file("wyniki.DAN").string()}));
}

TEST_F(SpreadsheetWindow, failuresAreReported) {
    writeBytes(file("a.dan"), {'1', '.', '5'});
    openReadOnly();

    // No spreadsheet program at all.
    select("a.dan");
    prompts.expectMessage(kSpreadsheetStartFailedText, kExportErrorCaption);
    click("WstawdoOpenOffice1");
    EXPECT_TRUE(launcher.starts.empty());

    // One that cannot be started.
    install("localc");
    launcher.refuseAll = true;
    prompts.expectMessage(kSpreadsheetStartFailedText, kExportErrorCaption);
    click("WstawdoMSExcel1");
    EXPECT_EQ(launcher.starts.size(), 1u);
    launcher.refuseAll = false;

    // The copy cannot be written.
    std::filesystem::remove(file("a.dan.txt"));
    std::filesystem::create_directory(file("a.dan.txt"));
    prompts.expectMessage(kConversionFailedText, kExportErrorCaption);
    click("WstawdoMSExcel1");

    // Nothing selected: Edit1 holds the mask.
    in<QLineEdit>("Edit1")->setText("*.dan;*.txt;");
    prompts.expectMessage(kCannotOpenSelectedText, kExportErrorCaption);
    click("WstawdoOpenOffice1");
    EXPECT_EQ(launcher.starts.size(), 1u);
}

TEST_F(SpreadsheetWindow, fileManagerOpensTheSaveDirectory) {
    openReadOnly();
    prompts.expectMessage(kAccessDeniedText, kAccessDeniedCaption);
    click("MSExplorer1");

    install("xdg-open");
    click("MSExplorer1");
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(launcher.starts[0].argv(), (std::vector<std::string>{"xdg-open", dir_.string()}));

    form->options().setSaveDir((file("gone")).string());
    prompts.expectMessage(kAccessDeniedText, kAccessDeniedCaption);
    click("MSExplorer1");
}

} // namespace
