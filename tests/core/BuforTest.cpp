/*
 * Tests Bufor, a ring of Tabela nodes. It covers how the ring size is clamped, where the ring
 * starts, and how push copies a table record into the current node. It also covers how the current
 * node is appended to a file at once, or queued and written later by flush() or openFile().
 * BuforFile gives each file test a scratch directory and reads files back as raw bytes. tableOf
 * builds records whose time and values encode their index, so every value read back shows which
 * record it came from.
 */
#include "core/Bufor.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <vector>

using namespace zr90;
namespace fs = std::filesystem;

namespace {

class BuforFile : public test::ScratchDir {
protected:
    // Copies into a vector<char> so byte offsets can be taken with memcpy.
    std::vector<char> bytes(const fs::path& p) {
        const auto b = test::readBytes(p);
        return {b.begin(), b.end()};
    }
};

// Record i has time i * 0.5 and value k equal to i * 100 + k; for example record 2 holds 231 in
// value 31.
std::vector<Tabela> tableOf(int n) {
    std::vector<Tabela> t(n);
    for (int i = 0; i < n; ++i) {
        t[i].time = i * 0.5;
        for (int k = 0; k < 32; ++k)
            t[i].values[k] = static_cast<float>(i * 100 + k);
    }
    return t;
}

} // namespace

TEST(Bufor, tooSmallRequestsGiveTwoNodes) {
    // Any request below 2 gives a ring of exactly 2 nodes.
    EXPECT_EQ(Bufor(0).size(), 2);
    EXPECT_EQ(Bufor(1).size(), 2);
    EXPECT_EQ(Bufor(-5).size(), 2);
    EXPECT_EQ(Bufor(2000).size(), 2000);
}

TEST(Bufor, startsElevenStepsIntoTheRing) {
    EXPECT_EQ(Bufor(2000).currentIndex(), 11);
    EXPECT_EQ(Bufor(5).currentIndex(), 1); // 16 mod 5
    EXPECT_EQ(Bufor(2).currentIndex(), 1);
}

// With 3 nodes, the fourth push returns to the node the first push wrote, and that node now holds
// record 3.
TEST(Bufor, pushAfterAFullLapOverwritesTheNodeWrittenSizePushesEarlier) {
    const auto table = tableOf(10);
    Bufor ring(3);
    ring.push(table, 0, 16);
    const int first = ring.currentIndex();
    ring.push(table, 1, 16);
    ring.push(table, 2, 16);
    ring.push(table, 3, 16);
    EXPECT_EQ(ring.currentIndex(), first);
    EXPECT_EQ(ring.current().time, table[3].time);
}

// Only the first count values are copied; the rest of the node keeps what an earlier push left. In
// a ring of 2 the third push reuses the first push's node, so values 16 to 31 still hold record 1.
TEST(Bufor, pushCopiesOnlyCountValuesAndKeepsTheRest) {
    auto table = tableOf(4);
    Bufor ring(2);
    ring.push(table, 1, 32); // node A gets all 32 values of record 1
    ring.push(table, 2, 16);
    ring.push(table, 3, 16); // node A again: 16..31 stay those of record 1
    EXPECT_EQ(ring.current().values[15], table[3].values[15]);
    EXPECT_EQ(ring.current().values[16], table[1].values[16]);
    EXPECT_EQ(ring.current().values[31], table[1].values[31]);

    Bufor fresh(4);
    fresh.push(table, 2, 16);
    // Values a push never wrote read as zero in a new ring.
    EXPECT_EQ(fresh.current().values[16], 0.0f);
}

TEST(Bufor, pushOutsideTheTableCopiesNothing) {
    const auto table = tableOf(2);
    Bufor ring(4);
    const int before = ring.currentIndex();
    // Index 2 is one past a 2-record table and -1 is before it. Both return false, and the ring
    // does not advance.
    EXPECT_FALSE(ring.push(table, 2, 16));
    EXPECT_FALSE(ring.push(table, -1, 16));
    EXPECT_EQ(ring.currentIndex(), before);
}

// Each record takes 144 bytes: an 8-byte time, 32 floats of 4 bytes (ending at byte 136), then 8
// zero bytes, even though next and padding were set to non-zero values. Records go after the 6
// bytes of text the file already held.
TEST_F(BuforFile, appendsWholeRecordsWithZerosAfterTheValues) {
    const fs::path file = dir_ / "100%d_%s.buf"; // taken literally, never as a format
    {
        std::ofstream(file, std::ios::binary) << "HEADER";
    }
    auto table = tableOf(3);
    table[2].next = 0xDEADBEEF;
    table[2].padding = 0xFFFFFFFF;
    Bufor ring(8);
    ASSERT_TRUE(ring.openFile(file.string()));
    EXPECT_EQ(fs::file_size(file), 6u) << "openFile never truncates";
    ring.push(table, 2, 32);
    ASSERT_TRUE(ring.appendCurrent());
    ring.push(table, 1, 32);
    ASSERT_TRUE(ring.appendCurrent());

    const auto data = bytes(file);
    ASSERT_EQ(data.size(), 6u + 2 * 144);
    double time;
    std::memcpy(&time, &data[6], 8);
    EXPECT_EQ(time, table[2].time);
    float v31;
    // Value 31 sits at 6 + 8 + 31 * 4 = 138.
    std::memcpy(&v31, &data[6 + 8 + 31 * 4], 4);
    EXPECT_EQ(v31, table[2].values[31]);
    for (int i = 136; i < 144; ++i)
        EXPECT_EQ(data[6 + i], 0) << "byte " << i;
    EXPECT_EQ(ring.fileName(), file.string());
}

TEST_F(BuforFile, openFileCreatesAMissingFileAndFailsQuietlyOnABadPath) {
    Bufor ring(2);
    // A missing file is created empty.
    EXPECT_TRUE(ring.openFile((dir_ / "new.buf").string()));
    EXPECT_TRUE(fs::exists(dir_ / "new.buf"));
    EXPECT_EQ(fs::file_size(dir_ / "new.buf"), 0u);

    // A directory that does not exist makes openFile fail without throwing, and appendCurrent then
    // fails as well.
    EXPECT_FALSE(ring.openFile((dir_ / "missing-dir" / "x.buf").string()));
    EXPECT_FALSE(ring.appendCurrent());
}

// Queued records stay in memory until flush() or until openFile switches to another file. A switch
// first writes the queued records to the old file. If the file has been deleted in between, flush
// creates it again holding only the newer record.
TEST_F(BuforFile, queuedRecordsReachTheirOwnFileAndARemovedFileIsCreatedAfresh) {
    const auto table = tableOf(4);
    const fs::path a = dir_ / "a.buf", b = dir_ / "b.buf";
    Bufor ring(8);
    ring.openFile(a.string());
    ring.push(table, 0, 32);
    ring.queueCurrent();
    ring.push(table, 1, 32);
    ring.queueCurrent();
    EXPECT_EQ(fs::file_size(a), 0u) << "held back until the read is done";
    ring.openFile(b.string()); // switching files writes what belongs to the old one first
    EXPECT_EQ(fs::file_size(a), 2 * 144u);

    ring.push(table, 2, 32);
    ring.queueCurrent();
    ASSERT_TRUE(ring.flush());
    fs::remove(b); // another program merged and deleted the recording
    ring.push(table, 3, 32);
    ring.queueCurrent();
    ASSERT_TRUE(ring.flush());
    ASSERT_EQ(fs::file_size(b), 144u);
    const auto data = bytes(b);
    double time;
    std::memcpy(&time, &data[0], 8);
    EXPECT_EQ(time, table[3].time);
}
