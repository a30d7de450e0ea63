// The zr90 tool as a process: exit codes, one error line, and an interrupted export that
// leaves no file.
#include "support/ChildProcess.h"
#include "support/RecordingMaker.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace zr90::test {
namespace {

using namespace std::chrono_literals;

// The exit code stays -1 when the tool could not be started or did not end within the 30 s wait,
// so no expected code of 0, 1 or 2 can match by accident.
struct CliRun {
    int exit = -1;
    std::string out;
    std::string err;
};

class ZrCli : public ScratchDir {
protected:
    // Runs the tool with the scratch directory as its working directory, so relative names such as
    // "out.csv" land there. Standard output is collected line by line until readLine yields
    // nothing (end of output or 30 s without a line). Only then comes the wait for the exit, and
    // the error text is taken last.
    CliRun run(std::vector<std::string> args) {
        ChildProcess p(ZR90_CLI, std::move(args), {}, dir_.string());
        CliRun r;
        if (!p.started())
            return r;
        while (auto line = p.readLine(30s))
            r.out += *line + "\n";
        r.exit = p.waitForExit(30s).value_or(-1);
        r.err = p.errorText();
        return r;
    }
};

// The first newline must be the last character. "zr90: bad\n" passes; "zr90: bad" fails because
// find gives npos; a second line fails because its first newline comes earlier.
bool oneErrorLine(const std::string& err) {
    return err.starts_with("zr90: ") && err.find('\n') == err.size() - 1;
}

// Four kinds of non-recording (empty file, 20000 identical bytes, a directory, a missing path) go
// through each of the four command forms, 16 runs in all. Each run must exit 1 with one error line
// naming the file.
TEST_F(ZrCli, aFileThatIsNoRecordingIsRefusedInOneLineByEveryCommand) {
    std::ofstream(file("empty.buf"));
    std::ofstream(file("noise.buf")) << std::string(20000, '\x91');
    std::filesystem::create_directory(file("folder.buf"));
    for (const std::string name : {"empty.buf", "noise.buf", "folder.buf", "missing.buf"}) {
        for (const auto& args : std::vector<std::vector<std::string>>{
                 {"info", name}, {"info", name, "--json"}, {"verify", name},
                 {"export", name, "-o", "out.csv"}}) {
            const CliRun r = run(args);
            EXPECT_EQ(r.exit, 1) << args[0] << " " << name << "\n" << r.err;
            EXPECT_TRUE(oneErrorLine(r.err)) << r.err;
            EXPECT_NE(r.err.find(name), std::string::npos) << r.err;
        }
    }
    // None of the refused exports may leave its output behind.
    EXPECT_FALSE(std::filesystem::exists(file("out.csv")));
}

TEST_F(ZrCli, commandsAnswerWithTheirExitCodes) {
    RecordingShape shape;
    shape.records = 300;
    writeRecording(file("good.buf"), shape);
    // Three bytes appended after the 300 records make the partial last record that verify reports.
    writeRecording(file("partial.buf"), shape);
    std::ofstream(file("partial.buf"), std::ios::app | std::ios::binary) << "xyz";
    const struct {
        std::vector<std::string> args;
        int exit;
        const char* output; // a fragment of standard output
        const char* error;  // a fragment of the one error line, or "" for none
    } cases[] = {
        {{"info", "good.buf", "--json"}, 0, "\"record_count\": 300", ""},
        {{"info", "good.buf"}, 0, "Records:          300 (duration 0.6 s)", ""},
        {{"verify", "good.buf"}, 0, "good.buf: sound, 300 records", ""},
        {{"verify", "partial.buf"}, 1, "partial last record: 3 bytes after record 300", ""},
        {{"export", "good.buf", "-o", "x.h5"}, 0, "", ""},
        {{"export", "good.buf", "-o", "x.txt"}, 1, "", "use --format"},
        {{"export", "good.buf", "-o", "x.txt", "--format", "csv"}, 0, "", ""},
        {{"export", "good.buf", "-o", "y.csv", "--channels", "1,9"}, 1, "", "channels 1..3"},
        {{"export", "good.buf", "-o", "y.csv", "--format", "xls"}, 1, "", "csv, hdf5 or mat"},
        {{"export", "good.buf", "-o", "good.buf"}, 1, "", "is the recording itself"},
        {{"export", "good.buf"}, 2, "", "--output is required"},
        {{"frobnicate"}, 2, "", "zr90 --help"},
    };
    for (const auto& c : cases) {
        const CliRun r = run(c.args);
        std::string line;
        for (const auto& a : c.args)
            line += a + " ";
        EXPECT_EQ(r.exit, c.exit) << line << "\n" << r.out << r.err;
        // An empty fragment is found at position 0, so "" leaves standard output unchecked.
        EXPECT_NE(r.out.find(c.output), std::string::npos) << line << "\n" << r.out;
        // An empty error fragment starts with '\0' and requires standard error to be entirely
        // empty.
        if (*c.error) {
            EXPECT_TRUE(oneErrorLine(r.err)) << line << "\n" << r.err;
            EXPECT_NE(r.err.find(c.error), std::string::npos) << line << "\n" << r.err;
        } else {
            EXPECT_EQ(r.err, "") << line;
        }
    }
    // "y.csv" appears only in refused exports, so it must not exist.
    EXPECT_FALSE(std::filesystem::exists(file("y.csv")));
    // With 300 records, x.txt, written with --format csv, must exceed 6000 bytes.
    EXPECT_GT(std::filesystem::file_size(file("x.txt")), 300u * 20);
}

TEST_F(ZrCli, ctrlCDuringAnExportLeavesNoFile) {
    // A long recording without the disk it would take: the records are a hole of zeros.
    RecordingShape shape;
    shape.records = 0;
    // Resizing fills the file with zeros: 20,000,000 records of 144 bytes after the header, about
    // 2.9 GB, so the export is still running when interrupted.
    writeRecording(file("long.buf"), shape);
    std::filesystem::resize_file(file("long.buf"), kHeaderSize + 144ull * 20'000'000);

    ChildProcess p(ZR90_CLI, {"export", "long.buf", "-o", "out.csv"}, {}, dir_.string());
    ASSERT_TRUE(p.started());
    // Interrupt once the export is writing.
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    bool writing = false;
    // The temporary ".out.csv.part-" file shows that writing has begun; the directory is polled
    // every 5 ms for up to 30 s.
    while (!writing && std::chrono::steady_clock::now() < deadline) {
        for (const auto& e : std::filesystem::directory_iterator(dir_))
            writing = writing || e.path().filename().string().starts_with(".out.csv.part-");
        if (!writing)
            std::this_thread::sleep_for(5ms);
    }
    ASSERT_TRUE(writing);
    p.signal(SIGINT);
    // 130 is 128 plus SIGINT's number 2.
    EXPECT_EQ(p.waitForExit(30s), 130) << p.errorText();
    EXPECT_NE(p.errorText().find("out.csv not written"), std::string::npos) << p.errorText();
    // Only the recording may remain: no partial file and no out.csv.
    for (const auto& e : std::filesystem::directory_iterator(dir_))
        EXPECT_EQ(e.path().filename(), "long.buf");
}

} // namespace
} // namespace zr90::test
