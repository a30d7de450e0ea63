#pragma once
// What the recording browser shows about a recording: the description of its header for the
// "Measure properties" window, the start time and the service lines after it was drawn, and
// the size label of the recording in progress. Texts of the header are code page 1250 in the
// file and UTF-8 here.

#include "core/MojPliNaglowkowyPomiarow.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zr90 {

struct RecordingDescription {
    bool opened = false;
    std::string message;       // "File no exist: " + name when the file cannot be opened
    std::int64_t fileSize = 0; // shownFileSize
    std::vector<std::string> lines;
};

// The description of dataDir / fileName (FileListBox2Change). `fileName` is the text of Edit2.
// A file shorter than a header is described by its type like any other unreadable header. The
// record count uses 80-byte records when dlugoscRekordu is 0 and counts none when it is
// negative.
RecordingDescription describeRecording(const std::filesystem::path& dataDir,
                                       std::string_view fileName, bool addService);

// Label7: the start time "dd-mm-yyyy hh:mm:ss" when it is greater than 0, else "Incorrect value..".
std::string startTimeText(const MojPliNaglowkowyPomiarow& header);

struct TrackBarState {
    int minimum = 0;
    int maximum = 0;
    int position = 0;
};

// The service memo after a recording was drawn: the header's fields one per line, then the two
// track bars ("Bufor length." first).
std::vector<std::string> recordingServiceLines(const MojPliNaglowkowyPomiarow& header,
                                               TrackBarState bufferLength,
                                               TrackBarState filePointer);

// Label25: the size of the recording in progress in kB ("2048kB"), or " ----- " when it does
// not exist (size < 0).
std::string recordingSizeText(std::int64_t size);

} // namespace zr90
