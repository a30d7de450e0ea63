/*
 * Tests parseSetupLine, writeSetupFile and readSetupFile. A written line is the input, two blanks,
 * the sensor, a TAB and the note, in code page 1250 with CRLF, so written rows read back cell for
 * cell even when cells are empty. Hand-made lines that lack that layout are split into words
 * instead. Notes are cut to 250 characters.
 */
#include "main/project/SetupFile.h"

#include "ProjectTestFiles.h"
#include "support/ScratchDir.h"

using namespace zr90;
using namespace zr90::test;

namespace {

TEST(SetupLine, readsInputSensorAndNote) {
    struct Case {
        std::string line;
        SetupLine expected;
    } cases[] = {
        // as written: input, two blanks, sensor, TAB, note
        {"3  test.s001,X\tFront left", {"3", "test.s001,X", "Front left"}},
        {"12  czujnik.s01\t  Notatka łódź", {"12", "czujnik.s01", "Notatka łódź"}},
        // written rows with an empty cell keep their columns
        {"  test.s001,X\tFront left", {"", "test.s001,X", "Front left"}},
        {"3  \tnote", {"3", "", "note"}},
        {"  \t", {"", "", ""}},
        // lines made by hand are read by words, the note after both words and two separators
        {"3 test.s001 Front", {"3", "test.s001", "Front"}},
        {"3\ttest.s001\tFront left", {"3", "test.s001", "Front left"}},
        {"3  test.s001", {"3", "test.s001", ""}},
        {"", {"", "", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseSetupLine(c.line), c.expected) << c.line;

    std::string longNote(300, 'n');
    // A 300-character note is cut to its first 250.
    EXPECT_EQ(parseSetupLine("1  s.s01\t" + longNote).note, std::string(250, 'n'));
}

using SetupFileDir = ScratchDir;

TEST_F(SetupFileDir, writtenRowsReadBackCellForCellEvenWithEmptyCells) {
    const std::vector<SetupLine> rows = {
        {"3", "test.s001,X", "Front left"},
        {"", "test.s001,Y", "Bez wejścia"},
        {"5", "", "no sensor yet"},
        {"", "", ""},
    };
    ASSERT_TRUE(writeSetupFile(file("Zeta1.cs"), rows));
    // ś is byte 0x9C. The literal is split after \x9C because the following "c" would otherwise be
    // read as another hex digit.
    EXPECT_EQ(rawText(file("Zeta1.cs")), "3  test.s001,X\tFront left\r\n"
                                         "  test.s001,Y\tBez wej\x9C"
                                         "cia\r\n"
                                         "5  \tno sensor yet\r\n"
                                         "  \t\r\n");
    SetupFileRead read = readSetupFile(file("Zeta1.cs"));
    ASSERT_TRUE(read.status);
    EXPECT_EQ(read.lines, rows);
}

TEST_F(SetupFileDir, aMissingFileIsAFailureWithoutLines) {
    SetupFileRead read = readSetupFile(file("none.cs"));
    // A missing file returns a false status and no lines.
    EXPECT_FALSE(read.status);
    EXPECT_TRUE(read.lines.empty());
}

} // namespace
