#pragma once
// Drawing a window of a recording file into the four chart slots. The window is found by
// seeking back from the end of the file, so that a drawing costs the same at any position of
// any recording: the "File pointer" track bar (0..1000) moves the end of the window, 1000 being
// the end of the file, and each step is recordsPerStep records; the "Bufor length." track bar
// gives the number of records drawn. The record just before the window is skipped (it only
// marks the window's start), so a full window reads windowRecords + 1 records.

#include "core/MojPliNaglowkowyPomiarow.h"
#include "main/charts/ChartFilters.h"
#include "main/charts/ChartSlots.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace zr90 {

constexpr int kFilePointerSteps = 1000;

// The file window state: recomputed by every drawing, read afterwards by the statistics list,
// the text export and the frequency estimate.
struct RecordingWindowState {
    std::uint32_t recordLength = 0;      // dlugoscRekordu, 80 when 0
    std::int64_t dataStart = 0;          // offset of the first record
    std::int64_t dataEnd = 0;            // length of the file
    std::int32_t windowRecords = 0;      // records to draw (chartBufferSize)
    std::uint64_t recordsPerStep = 0;    // records per step of the "File pointer" track bar
    std::uint64_t windowBytes = 0;       // from the end of the data back to the window's start
    std::uint64_t fileRecordCount = 0;   // whole records in the file
    std::uint64_t windowRecordCount = 0; // windowBytes / recordLength
    std::uint64_t recordsRead = 0;       // records read after the skipped one

    // Record index (0-based) of the skipped record just before the drawn window.
    std::uint64_t firstPosition() const { return fileRecordCount - windowRecordCount; }
    // Record index of the last record the drawing read.
    std::uint64_t lastPosition() const { return firstPosition() + recordsRead; }
};

// The window arithmetic. The position is taken within 0..1000 and the window length as at
// least 0. A trailing partial record is not part of the data: the window always ends on the
// last whole record.
RecordingWindowState computeRecordingWindow(std::int64_t dataStart, std::int64_t dataEnd,
                                            std::uint32_t recordLength, int trackBarPosition,
                                            std::int32_t windowRecords);

struct RecordingDrawRequest {
    std::filesystem::path dataDir;
    std::string fileName; // the text of Edit2, relative to dataDir (or a full path)
    int trackBarPosition = kFilePointerSteps;
    std::int32_t chartBufferSize = 500;
};

enum class DrawStatus {
    drawn,
    cannotOpen, // message: "Fie no exist: " + name; the chart keeps its content
    noData,     // shorter than a header: "No data to read.." for the service memo
};

struct RecordingDrawing {
    DrawStatus status = DrawStatus::drawn;
    std::string message;     // for a message box
    std::string serviceLine; // for the service memo
    MojPliNaglowkowyPomiarow header;
    RecordingWindowState window;
    FilterSetup filterSetup;

    bool drawn() const { return status == DrawStatus::drawn; }
};

// Rysuj4Execute: the window without filters. `curves` is replaced only when the file was read.
RecordingDrawing Rysuj4Execute(const RecordingDrawRequest& request, const ChartSettings& settings,
                               ChartCurves& curves);

// Rysuj41Execute: the window through the slot filters. The parameters of the slots whose
// filters are checked are read from their texts into `params` first; the first warmUpCount
// records of the window feed the filters without being drawn unless alwaysFromBeginning.
RecordingDrawing Rysuj41Execute(const RecordingDrawRequest& request, const ChartSettings& settings,
                                SlotFilterParameters& params, ChartFilters& filters,
                                ChartCurves& curves);

// Whether a value of channel `channel` (1..32) lies wholly inside records of `recordLength`
// bytes; other slots get no points.
bool channelInRecord(std::int32_t channel, std::uint32_t recordLength);

} // namespace zr90
