/*
 * Exercises the code page 1250 text routines against real files in a scratch folder. UTF-8 lines
 * are written one byte per character with CR LF endings and read back as UTF-8 from any line
 * ending. Failures come back as a status carrying a system reason. Characters with no place in the
 * code page become '?' on writing, and unassigned bytes become U+FFFD on reading.
 */
#include "core/TextFile1250.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <unistd.h>

using namespace zr90;
namespace fs = std::filesystem;

namespace {

class TextFile1250Test : public ::testing::Test {
  protected:
    void SetUp() override {
        // One folder per process and test name, cleared first so leftovers from an earlier run
        // cannot change what a test reads.
        dir_ = fs::temp_directory_path() /
               ("zr90-textfile-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path path(const char* name) const { return dir_ / name; }

    static std::string bytesOf(const fs::path& p) {
        // Binary mode keeps every CR and LF as stored.
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void putBytes(const fs::path& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary) << bytes;
    }

    fs::path dir_;
};

} // namespace

TEST_F(TextFile1250Test, polishLettersAreStoredAsSingleBytesWithCrLf) {
    const std::vector<std::string> lines = {"ąćęłńóśźżĄĆĘŁŃÓŚŹŻ", "", "k1 U [V]"};
    ASSERT_TRUE(writeLines1250(path("pl.txt"), lines));

    const std::string bytes = bytesOf(path("pl.txt"));
    // 18 letters at one byte each, then CR LF after each of the three lines, the empty one and the
    // last included: 18 + 2 + 2 + 8 + 2 = 32.
    ASSERT_EQ(bytes.size(), 18u + 2 + 2 + 8 + 2);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xB9);  // ą
    EXPECT_EQ(static_cast<unsigned char>(bytes[3]), 0xB3);  // ł
    EXPECT_EQ(static_cast<unsigned char>(bytes[17]), 0xAF); // Ż
    EXPECT_EQ(bytes.substr(18, 4), "\r\n\r\n");
    EXPECT_EQ(bytes.substr(30), "\r\n");

    const FileLines read = readLines1250(path("pl.txt"));
    ASSERT_TRUE(read.status) << read.status.error;
    EXPECT_EQ(read.lines, lines);
}

TEST_F(TextFile1250Test, linesEndAtCrLfLoneLfOrLoneCr) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    // A final terminator adds no empty line and an empty file has no lines. CR followed by LF
    // counts as one ending, while CR CR LF or LF CR end two lines.
    const Case cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"\r\n", {""}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\nb\rc", {"a", "b", "c"}},
        {"a\r\r\n", {"a", ""}},
        {"a\n\r", {"a", ""}},
    };
    for (const Case& c : cases) {
        putBytes(path("in.txt"), c.bytes);
        const FileLines read = readLines1250(path("in.txt"));
        ASSERT_TRUE(read.status) << read.status.error;
        EXPECT_EQ(read.lines, c.lines) << testing::PrintToString(c.bytes);
    }
}

TEST_F(TextFile1250Test, charactersOutsideTheCodePageBecomeQuestionMarks) {
    // "€" and "ß" exist in code page 1250; the CJK letter, the emoji and the broken UTF-8 do not.
    ASSERT_TRUE(writeLines1250(path("out.txt"), {"€ß中x\xF0\x9F\x98\x80y\xFFz\xE4\xB8"}));
    // Each unmapped character or broken sequence gives one '?', including the cut two-byte
    // sequence at the end.
    EXPECT_EQ(bytesOf(path("out.txt")), "\x80\xDF?x?y?z?\r\n");
    EXPECT_EQ(utf8ToCp1250("Łódź"), "\xA3\xF3\x64\x9F");
}

TEST_F(TextFile1250Test, unassignedBytesAreReadAsReplacementCharacters) {
    putBytes(path("in.txt"), "\x81\x83\x88\x90\x98|\xB9\r\n");
    const FileLines read = readLines1250(path("in.txt"));
    ASSERT_TRUE(read.status) << read.status.error;
    ASSERT_EQ(read.lines.size(), 1u);
    EXPECT_EQ(read.lines[0], "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD|ą");
    EXPECT_EQ(cp1250ToUtf8("\x8A\x9A\x80"), "Šš€");
}

TEST_F(TextFile1250Test, writeTruncatesAndAppendAddsOneLine) {
    // Appending creates the missing file and adds one line ended by CR LF on each call.
    ASSERT_TRUE(appendLine1250(path("log.dan"), "pierwsza"));
    ASSERT_TRUE(appendLine1250(path("log.dan"), "żółw 1.5"));
    EXPECT_EQ(bytesOf(path("log.dan")), "pierwsza\r\n\xBF\xF3\xB3w 1.5\r\n");

    ASSERT_TRUE(writeLines1250(path("log.dan"), {"nowa"}));
    EXPECT_EQ(bytesOf(path("log.dan")), "nowa\r\n");
    // An empty list truncates the file to nothing.
    ASSERT_TRUE(writeLines1250(path("log.dan"), {}));
    EXPECT_EQ(bytesOf(path("log.dan")), "");
}

TEST_F(TextFile1250Test, failuresAreReportedWithTheSystemReason) {
    const FileLines missing = readLines1250(path("missing.txt"));
    EXPECT_FALSE(missing.status);
    // The error names the file and carries the system's own message.
    EXPECT_NE(missing.status.error.find("missing.txt"), std::string::npos);
    EXPECT_NE(missing.status.error.find("No such file"), std::string::npos);
    EXPECT_TRUE(missing.lines.empty());

    EXPECT_FALSE(readLines1250(dir_).status); // a directory
    const FileStatus noDir = writeLines1250(path("no/such/dir.txt"), {"x"});
    EXPECT_FALSE(noDir);
    EXPECT_FALSE(noDir.error.empty());
    EXPECT_FALSE(appendLine1250(dir_, "x"));
}
