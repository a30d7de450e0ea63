#pragma once
// The files of one recording: base + ".buf" with the header and the records, and the two
// temporary files a service recording writes its records to ("._", then ".__" after a switch)
// until they are appended to the ".buf" file.

#include <filesystem>
#include <optional>
#include <string>

namespace zr90 {

struct RecordingFiles {
    RecordingFiles(const std::filesystem::path& dir, const std::string& base);

    std::string base;
    std::filesystem::path buf;    // base + ".buf"
    std::filesystem::path single; // base + "._"
    std::filesystem::path twin;   // base + ".__"

    // Any of the three is there: START asks before overwriting.
    bool anyExists() const;
};

// The text START shows before overwriting: base + " -file exists, overwrite? ".
std::string overwriteQuestion(const std::string& base);

// Appends the whole of `part` to `target` (created when missing) and removes `part`. When the
// append fails the part is kept, so that nothing is lost, and false is returned.
bool appendAndRemove(const std::filesystem::path& target, const std::filesystem::path& part);

// Service STOP: the temporary file to append to the ".buf" file: base + "._", or else
// base + ".__"; none when neither is there.
std::optional<std::filesystem::path> serviceRecordingPart(const RecordingFiles& files);

struct RecordingSwitch {
    std::filesystem::path part; // the temporary file in use, to be appended to ".buf"
    std::string nextFileName;   // the other one, where the acquisition goes on (relative name)
};

// "Data from file..": which temporary file is in use and which one takes over.
std::optional<RecordingSwitch> planRecordingSwitch(const RecordingFiles& files);

} // namespace zr90
