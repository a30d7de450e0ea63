/*
 * Carries out the spreadsheet and file manager actions. insertIntoSpreadsheet checks the selected
 * file, converts a .dan file through convertForSpreadsheet and then builds and launches a command;
 * openSaveDirectory does the same for the save directory. A conversion reads the whole source,
 * rewrites it with tabSeparatedText and writes the copy beside it. Every failure is returned as a
 * message rather than shown. The command is kept in the result, so the window can see what was
 * tried.
 */
#include "presenter/SpreadsheetExport.h"

#include "core/RawRecordFile.h"
#include "presenter/ConfigurationView.h"

#include <system_error>
#include <unistd.h>

namespace zr90 {

namespace {

// Every export error shares the caption kExportErrorCaption.
PresenterMessage exportError(const char* text) {
    return {text, kExportErrorCaption};
}

// The whole file, or nullopt when it is not a regular file that can be read to its end.
std::optional<std::string> readWholeFile(const std::filesystem::path& file) {
    const int fd = openRegularFileForReading(file);
    if (fd < 0)
        return std::nullopt;
    std::optional<std::string> bytes;
    // A negative length means the size could not be read, and the file then counts as unreadable.
    const std::int64_t length = fileLength(fd);
    if (length >= 0) {
        std::string data(static_cast<std::size_t>(length), '\0');
        // A read that returns fewer bytes than the length leaves bytes empty, so only a completely
        // read file is converted.
        if (preadFull(fd, data.data(), data.size(), 0) == data.size())
            bytes = std::move(data);
    }
    ::close(fd);
    return bytes;
}

} // namespace

std::string convertedFileName(std::string_view selected) {
    return std::string(selected) + ".txt";
}

std::string tabSeparatedText(std::string_view bytes) {
    std::string out;
    // Each input byte gives at most one output byte, so the output is never longer than the input.
    out.reserve(bytes.size() + bytes.size() / 16);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        // A run of spaces becomes one tab: "1.5   2.0" gives "1,5\t2,0".
        if (c == ' ') {
            out += '\t';
            while (i + 1 < bytes.size() && bytes[i + 1] == ' ')
                ++i;
        } else if (c == '.') {
            out += ',';
        } else if (c == '\r' || c == '\n') {
            out += '\n'; // the spreadsheet copy ends its lines with a single line feed
            // CR LF counts as one line end, and a lone CR or LF each becomes one LF: "a\r\n\rb"
            // gives "a\n\nb".
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

Conversion convertForSpreadsheet(const std::filesystem::path& source) {
    Conversion result;
    // The copy's path is the source path with ".txt" appended, the same rule as convertedFileName.
    result.target = source;
    result.target += ".txt";
    std::optional<std::string> bytes = readWholeFile(source);
    if (!bytes) {
        result.failure = exportError(kCannotOpenSelectedText);
        return result;
    }
    const std::string text = tabSeparatedText(*bytes);
    // When the write fails, target is still set, so the caller knows which file was tried.
    if (!saveRawRecord(result.target, text.data(), text.size()))
        result.failure = exportError(kConversionFailedText);
    return result;
}

InsertResult insertIntoSpreadsheet(SpreadsheetItem, const std::filesystem::path& browserDir,
                                   std::string_view selected, std::string_view pathVariable,
                                   ProcessLauncher& launcher) {
    InsertResult result;
    // An absolute selected path replaces browserDir under std::filesystem's operator/, so both
    // kinds of name work.
    const std::filesystem::path file = browserDir / std::filesystem::path(std::string(selected));
    std::error_code ec;
    // The error_code overload does not throw; a failed status check counts as "not a regular
    // file".
    if (selected.empty() || !std::filesystem::is_regular_file(file, ec)) {
        result.message = exportError(kCannotOpenSelectedText);
        return result;
    }
    std::filesystem::path opened = file;
    const bool converted = file.filename().string().ends_with(".dan");
    if (converted) {
        // A failed conversion returns before any launch, with no command set.
        Conversion conversion = convertForSpreadsheet(file);
        if (conversion.failure) {
            result.message = conversion.failure;
            return result;
        }
        opened = conversion.target;
    }
    result.command = spreadsheetCommand(opened, pathVariable, converted);
    // The message passed here is the one reported when the program cannot be started.
    result.message = launch(result.command, launcher, exportError(kSpreadsheetStartFailedText));
    return result;
}

InsertResult openSaveDirectory(const MojPresenterOptions& o, const std::filesystem::path& startDir,
                               std::string_view pathVariable, ProcessLauncher& launcher) {
    InsertResult result;
    // The same denied message covers a missing directory and a file manager that does not start.
    const PresenterMessage denied{kAccessDeniedText, kAccessDeniedCaption};
    const std::filesystem::path dir = storedDirectory(o.getSaveDir(), startDir);
    std::error_code ec;
    // A path that exists but is not a directory, or whose status cannot be read, is refused as
    // well.
    if (!std::filesystem::is_directory(dir, ec)) {
        result.message = denied;
        return result;
    }
    result.command = fileManagerCommand(dir, pathVariable);
    result.message = launch(result.command, launcher, denied);
    return result;
}

} // namespace zr90
