/*
 * Reads, rewrites and checks sensor files named by a sensor reference, which is split into a file
 * name and a designator and joined to the given folder on every call. Reading uses the code page
 * 1250 line reader and follows "Chanel" lines to pick a column. Writing reads the raw bytes,
 * rebuilds the text line by line, converts only the key and the new value, and hands the whole
 * text to replaceFile.
 */
#include "main/project/MojSensors.h"

#include "core/TextFile1250.h"
#include "main/project/ProjectPaths.h"
#include "main/project/ReplaceFile.h"
#include "main/project/SensorRef.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace zr90 {

namespace fs = std::filesystem;

namespace {

// The six white-space characters of the C locale; code page 1250 bytes above 127 never count as
// space.
bool space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

ProjectMessage notFound(const SensorRef& ref) {
    return {ref.fileName + std::string(kSensorNotFoundText), std::string(kSensorErrorCaption)};
}

// An empty file name gives an empty path rather than the folder itself, so no later check finds
// the folder.
fs::path sensorPath(const SensorRef& ref, const fs::path& dir) {
    return ref.fileName.empty() ? fs::path() : dir / ref.fileName;
}

// The whole file as raw bytes with no conversion; nullopt when it is not an existing file, cannot
// be opened or fails while being read.
std::optional<std::string> readBytes(const fs::path& file) {
    if (!isExistingFile(file))
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return bytes;
}

// Lines as the text files cut them: at CR LF, a lone LF or a lone CR.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.emplace_back(text, start, i - start);
        // A CR directly followed by LF is one break, so "a\r\nb" gives "a" and "b", not "a", "",
        // "b".
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.emplace_back(text, start, std::string::npos);
    return lines;
}

} // namespace

// Each slot skips leading white space, then takes the run up to the next white space; once the
// line runs out, the remaining slots stay empty. For "Gain  1.5\t2.0 x" the words are "Gain",
// "1.5" and "2.0".
LineWords firstThreeWords(std::string_view line) {
    LineWords words;
    std::string* slots[] = {&words.w1, &words.w2, &words.w3};
    std::size_t i = 0;
    for (std::string* slot : slots) {
        while (i < line.size() && space(line[i]))
            ++i;
        std::size_t start = i;
        while (i < line.size() && !space(line[i]))
            ++i;
        *slot = std::string(line.substr(start, i - start));
    }
    return words;
}

SensorParam MojSensors::GetSensorParam(std::string_view key, std::string_view sensorRef,
                                       const fs::path& dir) {
    const SensorRef ref = splitSensorRef(sensorRef);
    const fs::path file = sensorPath(ref, dir);
    FileLines read;
    if (isExistingFile(file))
        read = readLines1250(file);
    else
        read.status.ok = false;
    if (!read.status)
        return {"", notFound(ref)};

    // The state carries over from line to line. For designator "Y", the line "Chanel X Y" sets
    // Second and a later "Gain 1 2" returns "2". A "Chanel" line naming neither word leaves the
    // state as it was, and a designator that matches both words ends in Second.
    enum class State { Unknown, First, Second } state = State::Unknown;
    for (const std::string& line : read.lines) {
        const LineWords w = firstThreeWords(line);
        if (w.w1 == "Chanel") {
            if (ref.designator.empty()) {
                state = State::First;
            } else {
                if (w.w2 == ref.designator)
                    state = State::First;
                if (w.w3 == ref.designator)
                    state = State::Second;
            }
        }
        // The key is compared with the start of the raw line, so a leading blank defeats it and an
        // empty key matches every line.
        if (line.compare(0, key.size(), key) != 0)
            continue;
        // A two-valued line met before any matching "Chanel" line answers nothing, and the search
        // goes on.
        if (w.w3.empty() || state == State::First)
            return {w.w2, std::nullopt};
        if (state == State::Second)
            return {w.w3, std::nullopt};
    }
    return {};
}

SensorParamWrite MojSensors::SetSensorParam(std::string_view key, std::string_view value,
                                            std::string_view sensorRef, const fs::path& dir) {
    const SensorRef ref = splitSensorRef(sensorRef);
    const fs::path file = sensorPath(ref, dir);
    SensorParamWrite result;
    result.previous = std::string(kSensorWriteFailed);

    const std::optional<std::string> old = readBytes(file);
    if (!old) {
        result.message = notFound(ref);
        return result;
    }

    // The file is rewritten in its own code page, so that every line other than the key's keeps
    // its bytes.
    const std::string match = utf8ToCp1250(key) + ' ';
    const std::string newValue = utf8ToCp1250(value);
    const SensorOutput output = outputOf(ref.designator);

    std::string previous;
    bool changed = false;
    std::string text;
    for (const std::string& line : splitLines(*old)) {
        // With an Unknown output no line matches, so changed stays false and the file is not
        // touched.
        if (line.compare(0, match.size(), match) == 0 && output != SensorOutput::Unknown) {
            const LineWords w = firstThreeWords(line);
            switch (output) {
            case SensorOutput::First:
                previous = w.w2;
                text += w.w1 + ' ' + newValue + ' ' + w.w3;
                break;
            case SensorOutput::Second:
                previous = w.w3;
                text += w.w1 + ' ' + w.w2 + ' ' + newValue;
                break;
            default:
                previous = w.w2;
                text += w.w1 + ' ' + newValue;
                break;
            }
            changed = true;
        } else {
            text += line;
        }
        // Every line ends in CR LF, so a file with LF breaks is converted as soon as any key
        // changes.
        text += "\r\n";
    }
    if (!changed) {
        result.previous.clear();
        return result;
    }

    if (!replaceFile(file, text, kSensorTempFile)) {
        result.message =
            ProjectMessage{std::string(kSensorSaveErrorText), std::string(kSensorErrorCaption)};
        return result;
    }
    result.previous = cp1250ToUtf8(previous);
    result.written = true;
    return result;
}

bool MojSensors::SensorFileExists(std::string_view sensorRef, const fs::path& dir) {
    return isExistingFile(sensorPath(splitSensorRef(sensorRef), dir));
}

} // namespace zr90
