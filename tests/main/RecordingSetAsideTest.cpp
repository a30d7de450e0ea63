/*
 * Tests setAsideName, which stamps a recording's start time into a file name, and
 * setAsideRecording, which moves an existing recording to such a name. recording() builds a
 * minimal file whose start time the mover reads, and ScratchDir holds the files. The cases cover
 * the name forms, numbered candidates when names are taken, a missing file and a file without a
 * readable start.
 */
#include "main/measurement/RecordingSetAside.h"

#include "core/DateTime.h"
#include "support/ScratchDir.h"

#include <gmock/gmock.h>

#include <regex>

using namespace zr90;
using namespace zr90::test;
namespace fs = std::filesystem;

namespace {

double days(int y, int mo, int d, int h, int mi, int s) {
    // Dates are in days, as toDays gives them, with zero milliseconds.
    return *toDays({y, mo, d, h, mi, s, 0});
}

// A recording whose header says it started at `start`, followed by two records.
Bytes recording(double start) {
    // A 13800-byte header and two 144-byte records, with the type text, start time and record
    // length at the offsets written below.
    Bytes b(13800 + 2 * 144, 0);
    putText(b, 0, "P8");
    putF64(b, 1008, start);
    putI32(b, 1032, 144);
    // A nonzero byte in the first record lets the byte comparison notice lost record data.
    b[13800 + 7] = 0x5a;
    return b;
}

TEST(RecordingSetAsideName, stampOfTheStartBeforeTheExtension) {
    const double start = days(2026, 12, 13, 10, 15, 2);
    struct Case {
        std::string stem, extension;
        int candidate;
        std::string expected;
    };
    // Candidate 1 adds no suffix and later ones add _n; dots in the stem stay, and no extension
    // gives none.
    for (const Case& c : std::vector<Case>{
             {"measure", ".buf", 1, "measure_2026-12-13_10-15-02.buf"},
             {"measure", ".buf", 2, "measure_2026-12-13_10-15-02_2.buf"},
             {"run.3", ".buf", 12, "run.3_2026-12-13_10-15-02_12.buf"},
             {"plain", "", 1, "plain_2026-12-13_10-15-02"},
         })
        EXPECT_EQ(setAsideName(c.stem, c.extension, start, c.candidate), c.expected) << c.stem;
    // Seconds are not rounded up into the next minute's name.
    EXPECT_EQ(setAsideName("m", ".buf", days(2026, 1, 2, 3, 4, 59) + 0.4 / 86400.0, 1),
              "m_2026-01-02_03-04-59.buf");
}

using RecordingSetAside = ScratchDir;

TEST_F(RecordingSetAside, recordingMovesToItsStartNameWithEveryByte) {
    const Bytes old = recording(days(2026, 12, 13, 10, 15, 2));
    writeBytes(file("measure.buf"), old);
    const SetAsideResult r = setAsideRecording(file("measure.buf"));
    EXPECT_TRUE(r.ok);
    ASSERT_TRUE(r.movedTo);
    EXPECT_EQ(*r.movedTo, file("measure_2026-12-13_10-15-02.buf"));
    EXPECT_FALSE(fs::exists(file("measure.buf")));
    EXPECT_EQ(readBytes(*r.movedTo), old);
}

TEST_F(RecordingSetAside, takenNamesAreNeverReplaced) {
    const double start = days(2026, 12, 13, 10, 15, 2);
    writeBytes(file("measure.buf"), recording(start));
    const Bytes first = {'o', 'n', 'e'};
    const Bytes second = {'t', 'w', 'o'};
    writeBytes(file("measure_2026-12-13_10-15-02.buf"), first);
    writeBytes(file("measure_2026-12-13_10-15-02_2.buf"), second);

    const SetAsideResult r = setAsideRecording(file("measure.buf"));
    ASSERT_TRUE(r.ok);
    // Both taken names keep their contents, and the move takes the first free candidate, _3.
    EXPECT_EQ(*r.movedTo, file("measure_2026-12-13_10-15-02_3.buf"));
    EXPECT_EQ(readBytes(file("measure_2026-12-13_10-15-02.buf")), first);
    EXPECT_EQ(readBytes(file("measure_2026-12-13_10-15-02_2.buf")), second);
    EXPECT_EQ(readBytes(*r.movedTo), recording(start));
}

TEST_F(RecordingSetAside, nothingToMoveWithoutARecording) {
    const SetAsideResult r = setAsideRecording(file("measure.buf"));
    EXPECT_TRUE(r.ok);
    EXPECT_FALSE(r.movedTo);
    // No file means success, with nothing moved and nothing created.
    EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(RecordingSetAside, fileWithoutAReadableStartIsNamedAfterItsLastChange) {
    // Too short for a header, and a header whose start was never written.
    writeBytes(file("short.buf"), Bytes(100, 1));
    writeBytes(file("zero.buf"), recording(0.0));
    // Only the stamp's shape is checked, because the last-change time depends on when the test
    // runs.
    const std::regex stamped{R"((short|zero)_20\d\d-[01]\d-[0-3]\d_[0-2]\d-[0-5]\d-[0-5]\d\.buf)"};
    for (const char* name : {"short.buf", "zero.buf"}) {
        const SetAsideResult r = setAsideRecording(file(name));
        ASSERT_TRUE(r.ok && r.movedTo) << name;
        EXPECT_TRUE(std::regex_match(r.movedTo->filename().string(), stamped))
            << r.movedTo->filename();
        EXPECT_FALSE(fs::exists(file(name)));
    }
}

} // namespace
