/*
 * Tests RecordingReader against recordings assembled byte by byte rather than by the writer. Each
 * is a header with known values at fixed offsets, followed by records whose every value follows
 * from the record index. The tests cover counting whole records behind the header and reading
 * fields back. They also cover record lengths that other writers use, refusing unusable files with
 * a status, and picking up appended records once they are complete.
 */
#include "core/RecordingReader.h"

#include "support/ScratchDir.h"

#include <vector>

using namespace zr90;
using namespace zr90::test;

namespace {

// A header put together byte by byte from the offset table.
Bytes handHeader(std::int32_t channels, std::int32_t recordLength) {
    // The header is 13800 bytes; the reads in the field test show that the values at 1024, 1028,
    // 1048, 1008 and 3128 come back as iloscKanalow, czestoscPomiarow, tabSize, startTime and
    // deltaT, and the text at 3796 as the note, while 1032 holds the record length.
    Bytes b(13800, 0);
    putText(b, 0, "P8");
    putText(b, 4, "KOVA system ZR90M ");
    putF64(b, 1008, 45123.25);
    putI32(b, 1024, channels);
    putI32(b, 1028, 500);
    putI32(b, 1032, recordLength);
    putI32(b, 1048, 6000);
    putF64(b, 3128, 2.3148148148148148e-08);
    putText(b, 3796, "hand made");
    return b;
}

// Record i of `length` bytes: time i * 0.001, channel k = i + k / 10 (as far as it reaches),
// and 0xEE in every byte past the 144 of a record.
Bytes handRecord(int i, std::size_t length) {
    // The record is built at least 144 bytes long so the time and all 32 channels fit, then cut to
    // length; 80 bytes keep the time and 18 channels, since 8 + 18 × 4 = 80.
    Bytes r(std::max<std::size_t>(length, 144), 0);
    putF64(r, 0, i * 0.001);
    for (int k = 0; k < 32; ++k)
        putF32(r, 8 + 4 * k, static_cast<float>(i) + k / 10.0f);
    for (std::size_t j = 144; j < r.size(); ++j)
        r[j] = 0xEE;
    r.resize(length);
    return r;
}

// field goes into the header as the record length, while length sets the bytes each record really
// takes, so the two can be made to disagree.
Bytes handFile(std::int32_t channels, std::int32_t field, std::size_t length, int records) {
    Bytes b = handHeader(channels, field);
    for (int i = 0; i < records; ++i) {
        Bytes r = handRecord(i, length);
        b.insert(b.end(), r.begin(), r.end());
    }
    return b;
}

class RecordingReading : public ScratchDir {};

// The count is the bytes past the header divided by the record length, rounded down: 1490 extra
// bytes at 144 give 10. A file shorter than the header gives 0, a zero field counts as 80 bytes so
// 160 give 2, and a negative field gives 0.
TEST(RecordCount, countsWholeRecordsBehindTheHeaderOnly) {
    struct Case {
        std::int64_t fileLength;
        std::int32_t field;
        std::int64_t count;
    } cases[] = {
        {13800, 144, 0},
        {13800 + 144 * 10 + 50, 144, 10},
        {13800 + 143, 144, 0},
        {13000, 144, 0},
        {13800 + 160, 0, 2},       // an empty field means 80-byte records
        {13800 + 1000, 100, 10},
        {13800 + 1000, -144, 0},   // refused
        {13800 + 500 * 144, 144, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileLength);
        EXPECT_EQ(recordCountFor(c.fileLength, c.field), c.count);
    }
}

TEST_F(RecordingReading, handWrittenFileReadsBackFieldByField) {
    writeBytes(file("h.buf"), handFile(3, 144, 144, 4));
    RecordingReader reader;
    ASSERT_TRUE(reader.open(file("h.buf")).ok());
    EXPECT_EQ(reader.header().iloscKanalow, 3);
    EXPECT_EQ(reader.header().czestoscPomiarow, 500);
    EXPECT_EQ(reader.header().tabSize, 6000);
    EXPECT_EQ(reader.header().startTime, 45123.25);
    EXPECT_EQ(reader.header().deltaT, 2.3148148148148148e-08);
    EXPECT_EQ(reader.header().note(), "hand made");
    EXPECT_EQ(reader.recordLength(), 144);
    ASSERT_EQ(reader.recordCount(), 4);

    std::vector<Tabela> records(10);
    // Ten slots from index 1 of four records get three; records[0] holds record 1, so its time is
    // 0.001.
    ASSERT_EQ(reader.readRecords(1, records), 3u); // only what the file holds
    EXPECT_EQ(records[0].time, 0.001);
    EXPECT_EQ(records[2].time, 0.003);
    EXPECT_EQ(records[2].values[0], 3.0f);
    EXPECT_EQ(records[2].values[31], 3.0f + 31 / 10.0f);
    Tabela beyond;
    // Index 4 is one past the last record; a negative index is refused as well.
    EXPECT_FALSE(reader.readRecord(4, beyond));
    EXPECT_FALSE(reader.readRecord(-1, beyond));
}

TEST_F(RecordingReading, recordLengthRulesForFilesOfOtherWriters) {
    struct Case {
        std::int32_t field;     // dlugoscRekordu in the header
        std::size_t onDisk;     // bytes per record in the file
        int valuesRead;         // channels that come from the file, the rest are 0
    } cases[] = {
        {0, 80, 18},     // empty field: 80 bytes, time and 18 channels
        {100, 100, 23},  // shorter: the front of the record
        {144, 144, 32},
        {200, 200, 32},  // longer: the first 144 bytes, stepping by 200
    };
    // A 100-byte record holds the time and 23 channels (8 + 23 × 4). Only the first 144 bytes of a
    // 200-byte record are read, so the 0xEE filler never reaches a value. The half record appended
    // at the end is never counted.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        Bytes b = handFile(32, c.field, c.onDisk, 5);
        b.resize(b.size() + c.onDisk / 2); // a partial record at the end
        writeBytes(file("l.buf"), b);

        RecordingReader reader;
        ASSERT_TRUE(reader.open(file("l.buf")).ok());
        EXPECT_EQ(reader.recordLength(), static_cast<std::int32_t>(c.onDisk));
        ASSERT_EQ(reader.recordCount(), 5);
        std::vector<Tabela> records(5);
        ASSERT_EQ(reader.readRecords(0, records), 5u);
        const Tabela& r = records[4];
        EXPECT_EQ(r.time, 0.004);
        for (int k = 0; k < 32; ++k)
            EXPECT_EQ(r.values[k], k < c.valuesRead ? 4.0f + k / 10.0f : 0.0f) << "k " << k;
        EXPECT_EQ(r.next, 0u);
    }
}

TEST_F(RecordingReading, refusesFilesItCannotUse) {
    RecordingReader reader;
    HeaderReadResult missing = reader.open(file("gone.buf"));
    EXPECT_EQ(missing.status, HeaderStatus::cannotOpen);
    // The first message line names the file that could not be opened.
    EXPECT_EQ(missing.lines.at(0), "File no exist: " + file("gone.buf").string());

    Bytes wrongType = handFile(2, 144, 144, 1);
    putText(wrongType, 0, "P7");
    writeBytes(file("w.buf"), wrongType);
    EXPECT_EQ(reader.open(file("w.buf")).status, HeaderStatus::wrongType);

    writeBytes(file("n.buf"), handFile(2, -144, 144, 3));
    EXPECT_EQ(reader.open(file("n.buf")).status, HeaderStatus::badRecordLength);

    writeBytes(file("s.buf"), Bytes(13000, 0));
    EXPECT_EQ(reader.open(file("s.buf")).status, HeaderStatus::tooShort);

    // After the failed opens the reader reports no open file and zero records.
    EXPECT_FALSE(reader.isOpen());
    EXPECT_EQ(reader.recordCount(), 0);
}

TEST_F(RecordingReading, recordsAppendedWhileOpenShowUpWhenWhole) {
    writeBytes(file("g.buf"), handFile(2, 144, 144, 2));
    RecordingReader reader;
    ASSERT_TRUE(reader.open(file("g.buf")).ok());
    ASSERT_EQ(reader.recordCount(), 2);

    Bytes third = handRecord(2, 144);
    // Only 100 of the 144 bytes arrive, so the count stays 2; once the other 44 arrive it becomes
    // 3, so the count follows the file's current length.
    appendBytes(file("g.buf"), Bytes(third.begin(), third.begin() + 100));
    EXPECT_EQ(reader.recordCount(), 2);
    Tabela r;
    EXPECT_FALSE(reader.readRecord(2, r));

    appendBytes(file("g.buf"), Bytes(third.begin() + 100, third.end()));
    EXPECT_EQ(reader.recordCount(), 3);
    ASSERT_TRUE(reader.readRecord(2, r));
    EXPECT_EQ(r.values[1], 2.1f);
}

} // namespace
