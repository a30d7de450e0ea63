/*
 * Builds sound recordings with the test support and spoils each in one way, through a header field
 * or by editing the file after it is written. It then checks that verifyRecording lists the
 * matching problem lines in order. It also checks that time faults past a limit are summed up in
 * one counting line. Files that are no recording at all must come back unreadable with a single
 * reason.
 */
#include "core/RecordingVerify.h"

#include "support/RecordingMaker.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace zr90::test {
namespace {

class RecordingVerify : public ScratchDir {};

// A flaw applied to a sound recording of 100 records, and the words its problem line holds.
struct Flaw {
    const char* what;
    std::function<void(MojPliNaglowkowyPomiarow&)> header;
    std::function<void(const std::filesystem::path&)> file;
    std::vector<std::string> expectedProblems; // a fragment of each problem line, in order
};

// Adds n bytes after the last whole record, leaving a partial record at the end.
void appendBytes(const std::filesystem::path& p, std::size_t n) {
    std::ofstream(p, std::ios::binary | std::ios::app) << std::string(n, '\x7f');
}

// Overwrites only the time double at the start of the given record, located by record size after
// the header.
void setRecordTime(const std::filesystem::path& p, std::int64_t index, double days) {
    std::fstream f(p, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(static_cast<std::streamoff>(kHeaderSize + index * kTabelaSize));
    f.write(reinterpret_cast<const char*>(&days), sizeof days);
}

TEST_F(RecordingVerify, eachFlawIsListedAndASoundFileHasNone) {
    const double period = periodDays(500);
    // Shifting records 40 to 99 one period later puts record 40 at 41 periods, 0.082 s at 0.002 s
    // each, two periods after record 39; problem lines count records from 1, hence record 41.
    // Setting record 10 to zero gives two faults, listed as records 11 and 12: it steps back from
    // the one before, and the next one jumps forward from it.
    const std::vector<Flaw> flaws = {
        {"sound", {}, {}, {}},
        {"partial last record", {}, [](auto& p) { appendBytes(p, 50); },
         {"partial last record: 50 bytes after record 100"}},
        {"a lost sample", {}, [&](auto& p) { for (int r = 40; r < 100; ++r) setRecordTime(p, r, (r + 1) * period); },
         {"record 41: time 0.082 s is 0.004 s after the one before, not 0.002 s"}},
        {"time going back", {}, [&](auto& p) { setRecordTime(p, 10, 0.0); },
         {"record 11:", "record 12:"}},
        {"channels out of range", [](auto& h) { h.iloscKanalow = 40; }, {},
         {"channel count 40 outside 1..32"}},
        {"no frequency", [](auto& h) { h.czestoscPomiarow = 0; }, {},
         {"sampling frequency 0 Hz is not positive"}},
        {"period against frequency", [](auto& h) { h.czestoscPomiarow = 1000; }, {},
         {"does not match the frequency 1000 Hz"}},
        {"record length", [](auto& h) { h.dlugoscRekordu = 80; }, {},
         {"record length 80 bytes", "time"}},
        {"start time", [](auto& h) { h.startTime = 0; }, {}, {"start time"}},
        {"negative counts", [](auto& h) { h.measure_errors = -3; }, {}, {"negative error counts"}},
    };
    for (const auto& flaw : flaws) {
        RecordingShape shape;
        auto header = headerFor(shape);
        if (flaw.header)
            flaw.header(header);
        const auto path = file("flawed.buf");
        writeRecording(path, shape, header);
        if (flaw.file)
            flaw.file(path);
        const VerifyResult result = verifyRecording(path);
        EXPECT_TRUE(result.readable) << flaw.what;
        ASSERT_GE(result.problems.size(), flaw.expectedProblems.size()) << flaw.what;
        for (std::size_t k = 0; k < flaw.expectedProblems.size(); ++k)
            EXPECT_NE(result.problems[k].find(flaw.expectedProblems[k]), std::string::npos)
                << flaw.what << ": " << result.problems[k];
        // The text after << is built only when the check fails, so front() is read only when
        // problems exist.
        if (flaw.expectedProblems.empty())
            EXPECT_TRUE(result.sound()) << flaw.what << ": " << result.problems.front();
        else
            EXPECT_FALSE(result.sound()) << flaw.what;
    }
}

TEST_F(RecordingVerify, manyTimeFaultsAreListedUpToALimitThenCounted) {
    RecordingShape shape;
    shape.records = 100;
    auto header = headerFor(shape);
    // Doubling deltaT and lowering the frequency to 250 keeps the header consistent, so the only
    // faults are the 99 steps between 100 records, each half the stated period.
    header.deltaT *= 2; // every step is half the stated period
    header.czestoscPomiarow = 250;
    writeRecording(file("r.buf"), shape, header);
    const auto result = verifyRecording(file("r.buf"));
    // The first kListedTimeProblems steps get a line each, and one final line counts the remaining
    // 99 minus that number.
    ASSERT_EQ(result.problems.size(), kListedTimeProblems + 1);
    EXPECT_EQ(result.problems.back(),
              "... and " + std::to_string(99 - kListedTimeProblems) +
                  " more records whose time does not step by the sample period");
}

TEST_F(RecordingVerify, filesThatAreNoRecordingAreRefusedWithTheReason) {
    const struct {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"empty", "", "shorter than the 13800-byte header"},
        {"text", std::string(20000, 'x'), "header type \"xxxx\""},
    };
    for (const auto& c : cases) {
        // For the text file, the reason quotes its first four bytes as the header type.
        std::ofstream(file("x.buf"), std::ios::binary) << c.bytes;
        const auto result = verifyRecording(file("x.buf"));
        EXPECT_FALSE(result.readable) << c.what;
        ASSERT_EQ(result.problems.size(), 1u) << c.what;
        EXPECT_NE(result.problems[0].find(c.reason), std::string::npos) << result.problems[0];
    }
    // A directory and a missing path are both reported as unreadable.
    EXPECT_FALSE(verifyRecording(dir_).readable);
    EXPECT_FALSE(verifyRecording(file("missing.buf")).readable);
}

} // namespace
} // namespace zr90::test
