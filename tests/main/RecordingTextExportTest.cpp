/*
 * Tests the text export of chart recordings. Each test builds a recording in a scratch directory
 * from a chart header and fixed-length records, then converts it with either the one-call
 * exportRecordingText or a RecordingTextExport object. The object is driven in a fixed order:
 * open, then begin, then step until it returns false, then finish or cancel. Counts can be read
 * between those calls. The output is compared byte for byte: one CRLF-terminated line per whole
 * record, holding an mm:ss.mmm time and each channel with four decimals.
 */
#include "main/charts/RecordingTextExport.h"

#include "ChartRecordings.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

using namespace zr90;
using namespace zr90::test;

namespace {

// Copies the raw bytes into a std::string so that output files can be compared as text.
std::string text(const Bytes& b) {
    return std::string(b.begin(), b.end());
}

class RecordingTextExportTest : public ScratchDir {
  protected:
    // Writes probe.buf with a header that declares `field` as the record length and `channels` as
    // the channel count, followed by two records. Each record is padded with zeros or cut to
    // `length` bytes. Times are fractions of a day: 62003 ms / 86400000 prints as 01:02.003, and
    // 0.5 / 86400 prints as 00:00.500.
    void writeProbe(std::int32_t channels, std::int32_t field = 144, std::size_t length = 144) {
        MojPliNaglowkowyPomiarow h = chartHeader(field, channels);
        Bytes bytes = bytesOf(h);
        Tabela r0;
        r0.time = (62 * 1000 + 3) / 86400000.0; // 01:02.003
        r0.values[0] = 1.23456f;
        r0.values[1] = -0.5f;
        r0.values[2] = 12.0f;
        r0.values[3] = 99.0f;
        Tabela r1;
        r1.time = 0.5 / 86400.0;
        r1.values[0] = -1234.5f;
        r1.values[1] = 0.00004f;
        r1.values[2] = 1e6f;
        for (const Tabela& r : {r0, r1}) {
            Bytes rb = bytesOf(r);
            // With length 80 only the leading 80 bytes of each record are kept; with 144 the
            // record is unchanged or padded.
            rb.resize(length, 0);
            bytes.insert(bytes.end(), rb.begin(), rb.end());
        }
        writeBytes(file("probe.buf"), bytes);
    }
};

// The name is taken from the last path component up to its first dot, so "data/run.2.buf" gives
// "run". A name with no dot, or one that starts with a dot, gives an empty string.
TEST(ProposedExportName, isTheFileNameUpToItsFirstDot) {
    EXPECT_EQ(proposedExportName("probe.buf"), "probe");
    EXPECT_EQ(proposedExportName("data/run.2.buf"), "run");
    EXPECT_EQ(proposedExportName("probe"), "");
    EXPECT_EQ(proposedExportName(".buf"), "");
}

// Values are rounded to four decimals: 1.23456 prints as 1.2346 and 0.00004 as 0.0000. Only as
// many channels as the header declares are printed.
TEST_F(RecordingTextExportTest, oneLinePerRecordWithTheTimeAndEveryChannel) {
    writeProbe(3);
    ASSERT_EQ(exportRecordingText(dir_, "probe.buf", file("probe.txt")), ExportStatus::ok);
    EXPECT_EQ(text(readBytes(file("probe.txt"))), "01:02.003 1.2346 -0.5000 12.0000\r\n"
                                                  "00:00.500 -1234.5000 0.0000 1000000.0000\r\n");
}

// "0.0000" already fills six characters, so no padding shows. A default Tabela prints its time as
// 00:00.000.
TEST_F(RecordingTextExportTest, shortValuesAreRightAlignedInSixCharacters) {
    MojPliNaglowkowyPomiarow h = chartHeader(144, 1);
    Bytes bytes = bytesOf(h);
    Tabela r;
    r.values[0] = 0.0f;
    Bytes rb = bytesOf(r);
    bytes.insert(bytes.end(), rb.begin(), rb.end());
    writeBytes(file("probe.buf"), bytes);
    ASSERT_EQ(exportRecordingText(dir_, "probe.buf", file("out.txt")), ExportStatus::ok);
    EXPECT_EQ(text(readBytes(file("out.txt"))), "00:00.000 0.0000\r\n");
}

// The 100 trailing bytes are fewer than one 144-byte record, so fileRecordCount stays 2. step(1)
// writes one record per call until it returns false.
TEST_F(RecordingTextExportTest, aPartialRecordAtTheEndIsNotExported) {
    writeProbe(2);
    appendBytes(file("probe.buf"), Bytes(100, 0x11));
    RecordingTextExport exporter;
    ASSERT_EQ(exporter.open(dir_, "probe.buf"), ExportStatus::ok);
    ASSERT_EQ(exporter.begin(file("out.txt")), ExportStatus::ok);
    EXPECT_EQ(exporter.fileRecordCount(), 2u);
    while (exporter.step(1)) {
    }
    EXPECT_EQ(exporter.recordsWritten(), 2u);
    EXPECT_EQ(exporter.finish(), ExportStatus::ok);
    EXPECT_EQ(text(readBytes(file("out.txt"))),
              "01:02.003 1.2346 -0.5000\r\n00:00.500 -1234.5000 0.0000\r\n");
}

// A record-length field of 0 makes the exporter read 80-byte records. These hold only 18 channels,
// so channels() is 18 even though the header declares 32.
TEST_F(RecordingTextExportTest, emptyRecordLengthFieldExports80ByteRecordsWithTheChannelsTheyHold) {
    writeProbe(32, 0, 80);
    RecordingTextExport exporter;
    ASSERT_EQ(exporter.open(dir_, "probe.buf"), ExportStatus::ok);
    ASSERT_EQ(exporter.begin(file("out.txt")), ExportStatus::ok);
    EXPECT_EQ(exporter.recordLength(), 80);
    EXPECT_EQ(exporter.channels(), 18);
    while (exporter.step(100)) {
    }
    EXPECT_EQ(exporter.finish(), ExportStatus::ok);
    const std::string out = text(readBytes(file("out.txt")));
    std::string expected = "01:02.003 1.2346 -0.5000 12.0000 99.0000";
    for (int c = 5; c <= 18; ++c)
        expected += " 0.0000";
    // Only the first line, up to its CRLF, is compared.
    EXPECT_EQ(out.substr(0, out.find("\r\n")), expected);
    EXPECT_EQ(exporter.recordsWritten(), 2u);
}

// message() for notFound names the requested file. A file of 5000 zero bytes is too short for a
// header and gives noHeader, whose message is empty.
TEST_F(RecordingTextExportTest, messagesForAMissingRecordingAndAnOutputThatCannotBeCreated) {
    RecordingTextExport exporter;
    EXPECT_EQ(exporter.open(dir_, "none.buf"), ExportStatus::notFound);
    EXPECT_EQ(exporter.message(ExportStatus::notFound), "Fie no exist: none.buf");

    writeBytes(file("short.buf"), Bytes(5000, 0));
    EXPECT_EQ(exporter.open(dir_, "short.buf"), ExportStatus::noHeader);
    EXPECT_EQ(exporter.message(ExportStatus::noHeader), "");

    writeProbe(3);
    ASSERT_EQ(exporter.open(dir_, "probe.buf"), ExportStatus::ok);
    // begin reports cannotCreate when the output's directory does not exist. caption is static and
    // needs no opened exporter.
    EXPECT_EQ(exporter.begin(dir_ / "no-such-dir" / "out.txt"), ExportStatus::cannotCreate);
    EXPECT_EQ(exporter.message(ExportStatus::cannotCreate), "Save error ");
    EXPECT_EQ(RecordingTextExport::caption(ExportStatus::cannotCreate), "Error");
}

// Exporting over an existing out.txt replaces its whole content, so none of its 'x' bytes remain.
// Cancelling after a partial step deletes the unfinished output.
TEST_F(RecordingTextExportTest, exportingReplacesAnOldFileAndCancellingRemovesTheUnfinishedOne) {
    writeChartRecording(file("probe.buf"), 1000);
    writeBytes(file("out.txt"), Bytes(100000, 'x'));
    ASSERT_EQ(exportRecordingText(dir_, "probe.buf", file("out.txt")), ExportStatus::ok);
    const std::string out = text(readBytes(file("out.txt")));
    EXPECT_EQ(out.find('x'), std::string::npos);
    EXPECT_EQ(out.substr(0, 36), "00:00.000 0.0000 100000.0000 200000.");

    RecordingTextExport exporter;
    ASSERT_EQ(exporter.open(dir_, "probe.buf"), ExportStatus::ok);
    ASSERT_EQ(exporter.begin(file("cancelled.txt")), ExportStatus::ok);
    // step returns true while records remain; 10 of 1000 records leave work to do.
    EXPECT_TRUE(exporter.step(10));
    EXPECT_EQ(exporter.cancel(), ExportStatus::cancelled);
    EXPECT_FALSE(std::filesystem::exists(file("cancelled.txt")));
}

// Opening /dev/full succeeds but every write to it fails, so the failure shows only at finish, as
// writeFailed. The test is skipped where that device does not exist.
TEST_F(RecordingTextExportTest, aFullDiskIsReportedInsteadOfSuccess) {
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    writeChartRecording(file("probe.buf"), 20000);
    RecordingTextExport exporter;
    ASSERT_EQ(exporter.open(dir_, "probe.buf"), ExportStatus::ok);
    ASSERT_EQ(exporter.begin("/dev/full"), ExportStatus::ok);
    while (exporter.step(1000)) {
    }
    EXPECT_EQ(exporter.finish(), ExportStatus::writeFailed);
    EXPECT_EQ(exporter.message(ExportStatus::writeFailed), "Save error ");
}

} // namespace
