/*
 * Tests sensor references of the form file,designator and the sensor files they name.
 * splitSensorRef and outputOf pick the file and which of the sensor's two outputs the designator
 * selects. MojSensors::GetSensorParam reads a keyword's value for that output, and
 * SensorFileExists checks that the file is there. SetSensorParam rewrites one word of a line and
 * returns the old one. The last tests run the rewrite in a child process under a file size limit,
 * to check that a failed or interrupted write leaves either the old or the new file whole.
 */
#include "main/project/MojSensors.h"
#include "main/project/SensorRef.h"

#include "ProjectTestFiles.h"
#include "support/ScratchDir.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zr90;
using namespace zr90::test;

namespace {

TEST(SensorRef, splitsAtTheLastCommaAfterTrimmingBlanks) {
    struct Case {
        const char* ref;
        SensorRef expected;
    } cases[] = {
        {"test.s001,X", {"test.s001", "X"}},
        {"  test.s001,Y  ", {"test.s001", "Y"}},
        {"test.s001", {"test.s001", ""}},
        {"a,b.s01,U", {"a,b.s01", "U"}}, // the last comma
        {"test.s001,", {"test.s001", ""}},
        {"", {"", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitSensorRef(c.ref), c.expected) << c.ref;

    // A designator longer than 200 characters is cut to its first 200.
    const std::string longRef = "f.s01," + std::string(250, 'D');
    EXPECT_EQ(splitSensorRef(longRef).designator, std::string(200, 'D'));
}

TEST(SensorRef, designatorsSelectTheFirstOrSecondOutput) {
    EXPECT_EQ(outputOf(""), SensorOutput::None);
    EXPECT_EQ(outputOf("X"), SensorOutput::First);
    EXPECT_EQ(outputOf("U"), SensorOutput::First);
    EXPECT_EQ(outputOf("Y"), SensorOutput::Second);
    EXPECT_EQ(outputOf("I"), SensorOutput::Second);
    EXPECT_EQ(outputOf("x"), SensorOutput::Unknown);
    EXPECT_EQ(outputOf("XY"), SensorOutput::Unknown);
}

class SensorFile : public ScratchDir {
protected:
    void SetUp() override {
        ScratchDir::SetUp();
        // A two-valued S_B line comes before the Chanel line that names X and Y; the reads below
        // show that only lines after Chanel give per-output values.
        writeText(file("acc.s002"), {
                                        "Type Accelerometer",
                                        "S_B 9.5 9.6",
                                        "Chanel X Y",
                                        "S_B 1.5 2.5",
                                        "TareTime 12:00",
                                        "Tare 0.25 0.75",
                                        "Name Czujnik_ściany",
                                        "UseNo 7",
                                        "Note: abc",
                                        "Care",
                                    });
    }
    SensorParam get(const char* key, const char* ref) {
        return MojSensors::GetSensorParam(key, ref, dir_);
    }
};

TEST_F(SensorFile, readsTheValueOfTheOutputTheDesignatorNames) {
    struct Case {
        const char* key;
        const char* ref;
        const char* expected;
    } cases[] = {
        {"Type", "acc.s002", "Accelerometer"}, // single-valued: answers before any "Chanel" line
        {"S_B", "acc.s002,Y", "2.5"},          // the two-valued line before "Chanel" is skipped
        {"S_B", "acc.s002,X", "1.5"},
        {"S_B", "acc.s002,I", ""},  // "I" is not named by the "Chanel" line
        {"S_B", "acc.s002", "1.5"}, // no designator: the first output
        {"S_B", " acc.s002,Y ", "2.5"},
        {"Tare", "acc.s002,Y", "12:00"}, // prefix match: "TareTime" comes first
        {"Name", "acc.s002", "Czujnik_ściany"},
        {"Missing", "acc.s002", ""},
    };
    for (const Case& c : cases) {
        SensorParam p = get(c.key, c.ref);
        EXPECT_EQ(p.value, c.expected) << c.key << " " << c.ref;
        EXPECT_FALSE(p.message) << c.key;
    }
}

TEST_F(SensorFile, aMissingFileIsReportedWithItsNameAndReadsEmpty) {
    // A directory named sub makes a name that exists but is not a regular file.
    std::filesystem::create_directory(file("sub"));
    struct Case {
        const char* ref;
        const char* text;
    } cases[] = {
        {"nope.s01,X", "nope.s01 -Sensor not found !"},
        {"", " -Sensor not found !"},
        {"sub", "sub -Sensor not found !"},
    };
    // The message is the file name followed by the fixed text, so an empty reference leaves a
    // leading space.
    for (const Case& c : cases) {
        SensorParam p = get("S_B", c.ref);
        EXPECT_EQ(p.value, "");
        ASSERT_TRUE(p.message) << c.ref;
        EXPECT_EQ(*p.message, (ProjectMessage{c.text, "Error"}));
    }
}

TEST_F(SensorFile, existsOnlyForARegularFileWhateverTheDesignator) {
    std::filesystem::create_directory(file("sub"));
    EXPECT_TRUE(MojSensors::SensorFileExists("acc.s002", dir_));
    EXPECT_TRUE(MojSensors::SensorFileExists("acc.s002,Y", dir_));
    EXPECT_FALSE(MojSensors::SensorFileExists("nope.s01", dir_));
    EXPECT_FALSE(MojSensors::SensorFileExists("", dir_));
    EXPECT_FALSE(MojSensors::SensorFileExists("sub", dir_));
}

class SensorRewrite : public ScratchDir {
protected:
    // The keys overlap by prefix (TareTime before Tare), Name has extra words, and Name and Note
    // hold non-ASCII letters.
    const std::vector<std::string> base = {
        "Chanel X Y",     "S_B 1.5 2.5", "TareTime 12:00",
        "Tare 0.25 0.75", "UseNo 7",     "Name Siłomierz extra words",
        "Note Ł",         "Care",
    };
    void SetUp() override {
        ScratchDir::SetUp();
        writeText(file("f.s01"), base);
    }
    // The expected file is base with one line replaced.
    std::vector<std::string> with(std::size_t line, std::string text) {
        std::vector<std::string> lines = base;
        lines[line] = std::move(text);
        return lines;
    }
};

TEST_F(SensorRewrite, replacesTheWordTheDesignatorSelectsAndReturnsTheOldOne) {
    struct Case {
        const char* key;
        const char* value;
        const char* ref;
        const char* previous;
        std::size_t line;
        const char* newLine;
    } cases[] = {
        {"S_B", "3", "f.s01,X", "1.5", 1, "S_B 3 2.5"},
        {"S_B", "3", "f.s01,U", "1.5", 1, "S_B 3 2.5"},
        {"S_B", "3", "f.s01,Y", "2.5", 1, "S_B 1.5 3"},
        {"S_B", "3", "f.s01,I", "2.5", 1, "S_B 1.5 3"},
        {"S_B", "3", "f.s01", "1.5", 1, "S_B 3"},           // third word dropped
        {"UseNo", "8", "f.s01,X", "7", 4, "UseNo 8 "},      // blank where the third word was
        {"Tare", "1", "f.s01,Y", "0.75", 3, "Tare 0.25 1"}, // "TareTime" is not "Tare"
        {"Name", "Wagą", "f.s01", "Siłomierz", 5, "Name Wagą"},
    };
    // Each case starts from the same file. Without a designator, S_B and Name are rebuilt as the
    // key and the new value only, dropping the rest of the line.
    for (const Case& c : cases) {
        writeText(file("f.s01"), base);
        SensorParamWrite w = MojSensors::SetSensorParam(c.key, c.value, c.ref, dir_);
        EXPECT_TRUE(w.written) << c.ref;
        EXPECT_FALSE(w.message);
        EXPECT_EQ(w.previous, c.previous) << c.key << " " << c.ref;
        EXPECT_EQ(readText(file("f.s01")), with(c.line, c.newLine)) << c.key << " " << c.ref;
        // The temporary file used during the rewrite must be gone after every successful write.
        EXPECT_FALSE(std::filesystem::exists(file("newparametercreate.tmp")));
    }
    // The new value is written in code page 1250 ("ą" is 0xB9), every line with CR LF.
    const std::string raw = rawText(file("f.s01"));
    EXPECT_NE(raw.find("Name Wag\xB9\r\n"), std::string::npos);
    // Even the last line ends with CR LF after the rewrite.
    EXPECT_EQ(raw.substr(raw.size() - 6), "Care\r\n");
}

TEST_F(SensorRewrite, otherLinesKeepTheirBytesEvenOnesTheCodePageLeavesUnassigned) {
    // The input mixes LF and CR LF endings, has no final newline, and holds bytes 0x81 and 0xB3 in
    // the Note line.
    writeBytes(file("f.s01"), {'S', '_', 'B', ' ', '1', '\n', 'N', 'o', 't', 'e', ' ', 0x81, 0xB3,
                               '\r', '\n', 'C', 'a', 'r', 'e'});
    ASSERT_TRUE(MojSensors::SetSensorParam("S_B", "2", "f.s01", dir_).written);
    // Every line is rewritten with CR LF, and the Note line's bytes come back exactly as they
    // were.
    EXPECT_EQ(rawText(file("f.s01")), "S_B 2\r\nNote \x81\xB3\r\nCare\r\n");
}

TEST_F(SensorRewrite, anUnknownDesignatorOrKeyLeavesTheFileUntouched) {
    const std::string before = rawText(file("f.s01"));
    // outputOf gives Unknown for both of these designators, so nothing is written and no message
    // is given.
    for (const char* ref : {"f.s01,Q", "f.s01,x"}) {
        SensorParamWrite w = MojSensors::SetSensorParam("S_B", "3", ref, dir_);
        EXPECT_EQ(w.previous, "");
        EXPECT_FALSE(w.written);
        EXPECT_FALSE(w.message);
    }
    // A key that is absent from the file writes nothing either; the raw bytes are compared once
    // both checks are done.
    EXPECT_FALSE(MojSensors::SetSensorParam("Missing", "3", "f.s01", dir_).written);
    EXPECT_EQ(rawText(file("f.s01")), before);
}

TEST_F(SensorRewrite, aMissingFileIsNotCreated) {
    SensorParamWrite w = MojSensors::SetSensorParam("S_B", "3", "nope.s01,X", dir_);
    // A missing file gives "-" as the previous value, as the full-disk failure below does, while
    // an unknown designator gives an empty string.
    EXPECT_EQ(w.previous, "-");
    EXPECT_FALSE(w.written);
    ASSERT_TRUE(w.message);
    EXPECT_EQ(*w.message, (ProjectMessage{"nope.s01 -Sensor not found !", "Error"}));
    EXPECT_FALSE(std::filesystem::exists(file("nope.s01")));
}

// Runs `body` in a child process and returns its exit status (-1 when it did not exit).
template <typename Body> int inChild(Body body) {
    // The child runs body and leaves through _exit, so exit handlers it inherited from the test
    // process do not run.
    pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child killed by a signal gives -1, so a crash never counts as a passing exit code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(SensorRewrite, aFullDiskKeepsTheOldFileAndSaysSaveError) {
    const std::string before = rawText(file("f.s01"));
    const int result = inChild([&] {
        // Every file may grow to 16 bytes only: writing the new sensor file fails part-way, as on
        // a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        // 16 bytes is less than the rewritten file needs, so writing the new content fails
        // part-way.
        rlimit limit{16, 16};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        SensorParamWrite w = MojSensors::SetSensorParam("S_B", "3", "f.s01,X", dir_);
        const bool reported = w.previous == "-" && !w.written && w.message &&
                              *w.message == ProjectMessage{"Save error...", "Error"};
        // The verdict returns as the exit status, since failures recorded inside the child would
        // not reach the parent's report.
        return reported ? 0 : 1;
    });
    EXPECT_EQ(result, 0);
    // The original file is unchanged and no temporary file is left behind.
    EXPECT_EQ(rawText(file("f.s01")), before);
    EXPECT_FALSE(std::filesystem::exists(file("newparametercreate.tmp")));
}

TEST_F(SensorRewrite, aCrashWhileWritingLeavesTheOldOrTheNewFileComplete) {
    std::vector<std::string> lines = {"S_B 1.5", "UseNo 0", "Note x", "Care"};
    // The 2000 extra lines, with non-ASCII letters, make the file larger than 40000 bytes, as the
    // kill expected at that limit requires.
    for (int i = 0; i < 2000; ++i)
        lines.push_back("Care line " + std::to_string(i) + " ąęłńóśźż");
    std::vector<std::string> updated = lines;
    updated[1] = "UseNo 1";

    // The process is killed (SIGXFSZ) by the write that would take a file past the limit: at the
    // first byte, part-way, or not at all when the limit is larger than the file.
    for (rlim_t limit :
         {rlim_t{0}, rlim_t{1}, rlim_t{100}, rlim_t{4096}, rlim_t{40000}, rlim_t{1} << 30}) {
        writeText(file("f.s01"), lines);
        pid_t pid = ::fork();
        if (pid == 0) {
            // A zero core limit keeps the deliberate kill from writing a core file.
            rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            // With SIGXFSZ at its default action, the child dies at the first write past the
            // limit, as a crash at that point would.
            std::signal(SIGXFSZ, SIG_DFL);
            rlimit size{limit, limit};
            ::setrlimit(RLIMIT_FSIZE, &size);
            MojSensors::SetSensorParam("UseNo", "1", "f.s01", dir_);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
        // Only the 1 << 30 limit lets the write finish; every smaller limit must kill the child.
        EXPECT_EQ(killed, limit < (rlim_t{1} << 30)) << limit;
        // After a kill the file must read as the old lines, and otherwise as the updated ones; a
        // half-written file fails both checks.
        EXPECT_EQ(readText(file("f.s01")), killed ? lines : updated) << "limit " << limit;
    }
}

} // namespace
