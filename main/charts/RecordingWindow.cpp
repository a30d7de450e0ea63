/*
 * Draws one window of a recording file into the chart curves. drawWindow opens the file and reads
 * its header. computeRecordingWindow then places the window by counting back from the end of the
 * last whole record. The window's records after the skipped one are read and fed through
 * SlotPoints, optionally through the slot filters. The two exported entry points differ only in
 * whether filters and their parameters are passed. channelInRecord decides which slots get values
 * for a given record length.
 */
#include "main/charts/RecordingWindow.h"

#include "core/DateTime.h"
#include "core/RawRecordFile.h"
#include "core/RecordingReader.h"
#include "main/charts/ChartTexts.h"
#include "main/charts/SlotPoints.h"

#include <algorithm>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace zr90 {

namespace {

// Closes the descriptor on every way out.
struct FileDescriptor {
    // Owned descriptor, closed by the destructor on every return path of drawWindow.
    int fd = -1;
    ~FileDescriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

// Reads `count` records from index `first` on; returns the number of whole records read.
std::size_t readRecords(int fd, std::int64_t dataStart, std::uint32_t length, std::uint64_t first,
                        std::size_t count, std::vector<Tabela>& out) {
    // After a short read only the first returned-count entries hold records.
    out.resize(count);
    // For example, dataStart 100, length 80 and first 3 give offset 340.
    const std::uint64_t start = static_cast<std::uint64_t>(dataStart) + first * length;
    return readRecordsAt(fd, start, length, out);
}

RecordingDrawing drawWindow(const RecordingDrawRequest& request, const ChartSettings& settings,
                            SlotFilterParameters* params, ChartFilters* filters,
                            ChartCurves& curves) {
    RecordingDrawing result;
    FileDescriptor file;
    file.fd = openRegularFileForReading(request.dataDir / request.fileName);
    if (file.fd < 0) {
        result.status = DrawStatus::cannotOpen;
        result.message = std::string(kRecordingNotFoundText) + request.fileName;
        return result;
    }
    // This returns before SlotPoints is built, so the curves keep their previous content.
    if (preadFull(file.fd, &result.header, sizeof result.header, 0) < sizeof result.header) {
        result.status = DrawStatus::noData;
        result.serviceLine = std::string(kNoDataToReadText);
        return result;
    }

    const std::int32_t length = effectiveRecordLength(result.header.dlugoscRekordu);
    // Building SlotPoints clears the curves, so from here on the old drawing is gone even when the
    // window holds no records.
    SlotPoints points(settings, static_cast<std::uint32_t>(std::max(length, 0)), curves);
    const std::int64_t dataEnd = fileLength(file.fd);
    // With a length of 0 passed to SlotPoints no slot reads a value, and the result stays drawn
    // with no points.
    if (length <= 0 || dataEnd < 0) {
        // A negative record length names no record at all: an empty window.
        result.window.dataStart = static_cast<std::int64_t>(kHeaderSize);
        result.window.dataEnd = std::max<std::int64_t>(dataEnd, 0);
        result.window.windowRecords = request.chartBufferSize;
        return result;
    }
    RecordingWindowState& window = result.window;
    window = computeRecordingWindow(static_cast<std::int64_t>(kHeaderSize), dataEnd,
                                    static_cast<std::uint32_t>(length), request.trackBarPosition,
                                    request.chartBufferSize);

    const bool filtered = filters != nullptr;
    // drawFrom is the 1-based index among the records read at which drawing starts: with a warm-up
    // count of 10 and alwaysFromBeginning off, records 1..10 only feed the filters and record 11
    // is the first point.
    std::int64_t drawFrom = 1; // records counted from 1 after the skipped one
    if (filtered) {
        result.filterSetup = filters->setUp(settings, *params);
        points.useFilters(*filters, *params);
        if (!settings.alwaysFromBeginning)
            drawFrom = static_cast<std::int64_t>(result.filterSetup.warmUpCount) + 1;
    }

    std::size_t wanted = 0;
    // windowRecordCount includes the skipped record, hence the minus 1: a count of 501 with
    // windowRecords 500 reads 500 records.
    if (window.windowRecordCount > 0)
        wanted = static_cast<std::size_t>(
            std::min<std::uint64_t>(static_cast<std::uint64_t>(std::max(window.windowRecords, 0)),
                                    window.windowRecordCount - 1));
    std::vector<Tabela> records;
    // The read starts one past firstPosition(), skipping the record that marks the window's start.
    const std::size_t got = readRecords(file.fd, window.dataStart, window.recordLength,
                                        window.firstPosition() + 1, wanted, records);
    window.recordsRead = got;

    // For example, 500 records read with drawFrom 11 reserve room for 490 points.
    const std::size_t drawn = got >= static_cast<std::size_t>(drawFrom)
                                  ? got - static_cast<std::size_t>(drawFrom) + 1
                                  : 0;
    points.reserve(drawn);
    for (std::size_t i = 0; i < got; ++i)
        points.add(records[i], static_cast<std::int64_t>(i) + 1 >= drawFrom);
    // The first drawn record's file index: the skipped record is at firstPosition(), and the first
    // record read is one past it.
    curves.firstRecord = window.firstPosition() + static_cast<std::uint64_t>(drawFrom);
    // The whole recording decides the form of the time labels, not the window: a window early
    // in a long recording shows hours too.
    std::vector<Tabela> last;
    // The time of the file's last whole record alone can switch on hours, even when the window
    // lies early in the file.
    if (window.fileRecordCount > 0 &&
        readRecords(file.fd, window.dataStart, window.recordLength, window.fileRecordCount - 1, 1,
                    last) == 1)
        curves.hours = last.front().time >= kOneHourDays;
    // Any drawn time of an hour or more also switches on hours.
    for (double t : curves.times)
        curves.hours = curves.hours || t >= kOneHourDays;
    return result;
}

} // namespace

bool channelInRecord(std::int32_t channel, std::uint32_t recordLength) {
    if (channel < 1 || channel > kChannelsPerRecord)
        return false;
    // Channel c ends c floats after the start of values, and it counts only when that end lies
    // within the record.
    const std::uint64_t end = offsetof(Tabela, values) + sizeof(float) * channel;
    return end <= recordLength;
}

RecordingWindowState computeRecordingWindow(std::int64_t dataStart, std::int64_t dataEnd,
                                            std::uint32_t recordLength, int trackBarPosition,
                                            std::int32_t windowRecords) {
    RecordingWindowState w;
    w.recordLength = recordLength;
    w.dataStart = dataStart;
    w.dataEnd = dataEnd;
    w.windowRecords = windowRecords;
    // A zero length leaves every count at 0 instead of dividing by it.
    if (recordLength == 0)
        return w;
    const std::uint64_t data =
        dataEnd > dataStart ? static_cast<std::uint64_t>(dataEnd - dataStart) : 0;
    const std::uint64_t length = recordLength;
    const std::uint64_t position =
        static_cast<std::uint64_t>(std::clamp(trackBarPosition, 0, kFilePointerSteps));
    const std::uint64_t records = static_cast<std::uint64_t>(std::max(windowRecords, 0));

    // For example, 8,000,000 data bytes at 80 bytes per record are 100000 records; divided by 1000
    // steps that gives 100, so each step is 101 records.
    w.recordsPerStep = data / (length * kFilePointerSteps) + 1;
    w.fileRecordCount = data / length;
    // The steps left to the end, times recordsPerStep, plus the window and its skipped record: at
    // position 1000 with 500 records and length 80 this is 501 × 80 = 40080 bytes.
    w.windowBytes = ((kFilePointerSteps - position) * w.recordsPerStep + records + 1) * length;
    // The window never reaches back before the first record.
    if (data < w.windowBytes)
        w.windowBytes = data;
    // Seeking back from the end of the last whole record keeps the window on record bounds
    // while the acquisition is halfway through appending a record.
    w.windowRecordCount = std::min(w.windowBytes / length, w.fileRecordCount);
    return w;
}

RecordingDrawing Rysuj4Execute(const RecordingDrawRequest& request, const ChartSettings& settings,
                               ChartCurves& curves) {
    // No filters or parameters are passed, so SlotPoints never filters a value.
    return drawWindow(request, settings, nullptr, nullptr, curves);
}

RecordingDrawing Rysuj41Execute(const RecordingDrawRequest& request, const ChartSettings& settings,
                                SlotFilterParameters& params, ChartFilters& filters,
                                ChartCurves& curves) {
    // Filters are set up from params before any record is read.
    return drawWindow(request, settings, &params, &filters, curves);
}

} // namespace zr90
