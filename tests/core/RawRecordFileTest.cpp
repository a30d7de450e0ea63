/*
 * Exercises the raw record file helpers on real files in a scratch directory: saving a record over
 * a file, loading a record from the file's front or block by block, and patching bytes in place.
 * Each load starts from a buffer filled with a marker byte. The expected string therefore shows
 * exactly which bytes the load wrote and which it left alone.
 */
#include "core/RawRecordFile.h"

#include "support/ScratchDir.h"

#include <string>

using namespace zr90;
using namespace zr90::test;

namespace {

Bytes text(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

std::string asText(const char* data, std::size_t n) {
    return std::string(data, n);
}

class RawRecordFile : public ScratchDir {};

// Saving 10 bytes over a 100-byte file must leave a 10-byte file, so the save cuts off the old
// tail instead of overwriting only the front.
TEST_F(RawRecordFile, saveTruncatesALongerFileToExactlyTheRecord) {
    writeBytes(file("r.bin"), Bytes(100, 'x'));
    ASSERT_TRUE(saveRawRecord(file("r.bin"), "0123456789", 10));
    EXPECT_EQ(readBytes(file("r.bin")), text("0123456789"));
}

TEST_F(RawRecordFile, saveReportsEveryFailure) {
    EXPECT_FALSE(saveRawRecord(file("missing-dir/r.bin"), "abc", 3));
    EXPECT_FALSE(saveRawRecord(dir_, "abc", 3)); // a directory
    if (std::filesystem::exists("/dev/full")) { // opens, then every write fails with ENOSPC
        EXPECT_FALSE(saveRawRecord("/dev/full", "abc", 3));
    }
}

TEST_F(RawRecordFile, prefixLoadFillsOnlyWhatTheFileHolds) {
    struct Case {
        const char* content;
        const char* expected;
        std::size_t bytesRead;
    } cases[] = {
        {"", "........", 0},
        {"abc", "abc.....", 3},
        {"abcdefgh", "abcdefgh", 8},
        {"abcdefghIJKL", "abcdefgh", 8}, // a longer file: its front only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        writeBytes(file("p.bin"), text(c.content));
        char record[8];
        std::memset(record, '.', sizeof record);
        RawLoadResult r = loadRawRecordPrefix(file("p.bin"), record, sizeof record);
        EXPECT_TRUE(r.opened);
        EXPECT_EQ(r.bytesRead, c.bytesRead);
        EXPECT_EQ(asText(record, 8), c.expected);
    }
}

// The file is read in record-sized blocks, each copied to the front of the buffer, so bytes that a
// short final block does not reach keep the previous block's data: "abcdefghIJKLMNOPqr" gives the
// blocks abcdefgh, IJKLMNOP and qr, hence qrKLMNOP. bytesRead counts every byte read, not only the
// last block.
TEST_F(RawRecordFile, blockLoadRereadsEveryBlockIntoTheFrontOfTheRecord) {
    struct Case {
        const char* content;
        const char* expected;
    } cases[] = {
        {"", "........"},
        {"abc", "abc....."},
        {"abcdefgh", "abcdefgh"},                // one record fills it once
        {"abcdefghIJKL", "IJKLefgh"},            // the second block reaches 4 bytes
        {"abcdefghIJKLMNOP", "IJKLMNOP"},        // two whole blocks: the last one wins
        {"abcdefghIJKLMNOPqr", "qrKLMNOP"},      // and a third partial one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        writeBytes(file("b.bin"), text(c.content));
        char record[8];
        std::memset(record, '.', sizeof record);
        RawLoadResult r = loadRawRecordBlocks(file("b.bin"), record, sizeof record);
        EXPECT_TRUE(r.opened);
        EXPECT_EQ(r.bytesRead, std::strlen(c.content));
        EXPECT_EQ(asText(record, 8), c.expected);
    }
}

// A missing path and a directory both report not opened and leave the buffer untouched. /dev/zero
// is refused as well, so the block loop never starts on an endless source.
TEST_F(RawRecordFile, loadsLeaveTheRecordAloneWhenThereIsNoRegularFile) {
    for (const std::filesystem::path& path : {file("none.bin"), dir_}) {
        SCOPED_TRACE(path.string());
        char record[4] = {'k', 'e', 'e', 'p'};
        EXPECT_FALSE(loadRawRecordPrefix(path, record, 4).opened);
        EXPECT_FALSE(loadRawRecordBlocks(path, record, 4).opened);
        EXPECT_EQ(asText(record, 4), "keep");
    }
    if (std::filesystem::exists("/dev/zero")) { // would never end the block-by-block read
        char record[4] = {};
        EXPECT_FALSE(loadRawRecordBlocks("/dev/zero", record, 4).opened);
    }
}

TEST_F(RawRecordFile, patchChangesOnlyItsBytesAndNeverGrowsTheFile) {
    writeBytes(file("f.bin"), text("0123456789"));
    EXPECT_EQ(patchRawRecord(file("f.bin"), 3, "ab", 2), PatchStatus::ok);
    EXPECT_EQ(readBytes(file("f.bin")), text("012ab56789"));

    // Offset 8 plus 3 bytes would end at 11 in a 10-byte file, so the whole patch is refused and
    // the file keeps its content.
    EXPECT_EQ(patchRawRecord(file("f.bin"), 8, "xyz", 3), PatchStatus::tooShort);
    EXPECT_EQ(readBytes(file("f.bin")), text("012ab56789"));

    // A patch to a missing path must not create the file.
    EXPECT_EQ(patchRawRecord(file("none.bin"), 0, "x", 1), PatchStatus::notFound);
    EXPECT_FALSE(std::filesystem::exists(file("none.bin")));
}

} // namespace
