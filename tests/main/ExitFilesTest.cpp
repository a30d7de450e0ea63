/*
 * Tests the files written when the program exits. These are three grid column files, the project
 * tree file and a fixed-size options image, all in code page 1250 with CR LF line ends. The tests
 * check that they read back unchanged, that a missing file is skipped, and that a failed write is
 * reported without stopping the others. The options file name and window caption are derived from
 * the executable name.
 */
#include "main/project/ExitFiles.h"

#include "support/ScratchDir.h"

#include <memory>

using namespace zr90;
using namespace zr90::test;
namespace fs = std::filesystem;

namespace {

class ExitFilesTest : public ScratchDir {
  protected:
    std::unique_ptr<MojOptions> options = std::make_unique<MojOptions>();
    // A four-line project tree and three columns of three cells each. The cell "ł.s002" checks the
    // code page 1250 encoding.
    ExitFilesContent content{
        ProjectTree::fromLines({"Zeta1 USB 133:6", "\t01 czujnik", "\t\tX", "-----"}),
        {{{"W:", "3", "5"}, {"Sensors: ", "test.s001,X", "ł.s002"}, {"  Note:", "Front", ""}}}};

    // Reads the raw bytes so that encoding and line ends are compared exactly.
    static std::string bytes(const fs::path& p) {
        const Bytes b = readBytes(p);
        return std::string(b.begin(), b.end());
    }
};

// Only a trailing ".exe" is dropped, so "Vastel.exe.bak" keeps its whole name before ".bupas".
TEST(ExitFileNames, optionsFileIsTheExecutableNameWithoutExeAndBupas) {
    EXPECT_EQ(optionsFileName("VastelMP"), "VastelMP.bupas");
    EXPECT_EQ(optionsFileName("VastelMP.exe"), "VastelMP.bupas");
    EXPECT_EQ(optionsFileName("Vastel.exe.bak"), "Vastel.exe.bak.bupas");
    EXPECT_EQ(mainWindowCaption("VastelMP.exe"), "KOVA VastelMP 2013 - VastelMP");
    EXPECT_EQ(mainWindowCaption("VastelMP"), "KOVA VastelMP 2013 - VastelMP");
}

// Every line, the last included, ends with CR LF, and 'ł' is stored as the byte 0xB3. The options
// image is 13096 bytes and holds the project file name as a zero-ended string at offset 11579.
TEST_F(ExitFilesTest, everyFileIsWrittenInCodePage1250WithCrLfAndReadBack) {
    options->setProjectFileName("demo.prjs");
    EXPECT_TRUE(saveExitFiles(dir_, "VastelMP.bupas", *options, content).empty());

    EXPECT_EQ(bytes(file("col1SaveValue.txt")), "W:\r\n3\r\n5\r\n");
    EXPECT_EQ(bytes(file("col2SaveValue.txt")), "Sensors: \r\ntest.s001,X\r\n\xB3.s002\r\n");
    EXPECT_EQ(bytes(file("col3SaveValue.txt")), "  Note:\r\nFront\r\n\r\n");
    EXPECT_EQ(bytes(file("projectSaveValue.txt")),
              "Zeta1 USB 133:6\r\n\t01 czujnik\r\n\t\tX\r\n-----\r\n");
    const Bytes image = readBytes(file("VastelMP.bupas"));
    ASSERT_EQ(image.size(), 13096u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&image[11579])), "demo.prjs");

    const GridColumns columns = loadGridColumns(dir_);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(columns[i]);
        EXPECT_EQ(*columns[i], content.columns[i]);
    }
    const auto tree = loadSavedTree(dir_);
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->nodes(), content.tree.nodes());
}

// Only the second column file exists, so the other two columns and the tree come back empty.
TEST_F(ExitFilesTest, missingFilesAreSkipped) {
    writeBytes(file("col2SaveValue.txt"), {'a', '\r', '\n'});
    const GridColumns columns = loadGridColumns(dir_);
    EXPECT_FALSE(columns[0]);
    ASSERT_TRUE(columns[1]);
    EXPECT_EQ(*columns[1], std::vector<std::string>{"a"});
    EXPECT_FALSE(columns[2]);
    EXPECT_FALSE(loadSavedTree(dir_));
}

// A directory at a file's path makes that write fail. The column failure names its file, while the
// options image failure gives a fixed text and caption, and the other three files are still
// written.
TEST_F(ExitFilesTest, aFileThatCannotBeWrittenIsReportedAndTheOthersAreStillWritten) {
    fs::create_directory(file("col2SaveValue.txt"));
    fs::create_directory(file("VastelMP.bupas"));
    const auto messages = saveExitFiles(dir_, "VastelMP.bupas", *options, content);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].text.find("col2SaveValue.txt"), std::string::npos) << messages[0].text;
    EXPECT_EQ(messages[1].text, "Save error ");
    EXPECT_EQ(messages[1].caption, "Vizor vastel");
    EXPECT_TRUE(fs::is_regular_file(file("col1SaveValue.txt")));
    EXPECT_TRUE(fs::is_regular_file(file("col3SaveValue.txt")));
    EXPECT_TRUE(fs::is_regular_file(file("projectSaveValue.txt")));
}

} // namespace
