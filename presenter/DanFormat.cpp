/*
 * Builds the text pieces of the .dan files and the memo from the options record and one set of
 * channel values. The column names and measurement lines walk channels 1..64 in ascending order
 * and include only active ones. So the header and the data lines keep matching columns only while
 * the active set stays the same. File names and paths are derived from the name field, the save
 * directory and the start directory.
 */
#include "presenter/DanFormat.h"

#include "core/DateTime.h"
#include "core/NumberFormat.h"
#include "presenter/ChannelFunction.h"

namespace zr90 {

namespace {

bool isActive(const MojPresenterOptions& o, int ch) {
    return o.channelActive[static_cast<std::size_t>(ch - 1)] != 0;
}

} // namespace

// The range check comes first, so formatDecimals only ever sees 0..3. Any other setting yields an
// empty value, and the measurement line still keeps its separating space.
std::string valueText(double value, int decimalPlaces) {
    if (decimalPlaces < 0 || decimalPlaces > 3)
        return {};
    return formatDecimals(value, decimalPlaces);
}

std::string channelValueText(const MojPresenterOptions& o, const ChannelValues& values, int ch) {
    // A null entry yields an empty text instead of a formatted value.
    const int* decimals = MojPresenterOptions::channelEntry(o.decimalPlaces, ch);
    return decimals ? valueText(channelValueOf(values, ch), *decimals) : std::string();
}

std::string timeStamp(bool realTime, double now, double monitoringStart) {
    if (realTime)
        return formatDays(now, DateTimeForm::DateTimeYmdMs);
    // Example: now 1.5 days and start 1.25 days give an elapsed 0.25 day, shown as 06:00:00.000.
    return elapsedLabel(now - monitoringStart);
}

std::string elapsedLabel(double elapsedDays) {
    return formatDays(elapsedDays, DateTimeForm::TimeMs);
}

std::string columnNames(const MojPresenterOptions& o) {
    std::string names;
    for (int ch = 1; ch <= kPresenterChannels; ++ch) {
        if (!isActive(o, ch))
            continue;
        std::string label = o.getChannelLabel(ch);
        // Example: unlabelled channel 3, then channel 5 labelled "T", give " k3  T".
        if (label.empty())
            names += " k" + std::to_string(ch) + " ";
        else
            names += " " + label;
    }
    return names;
}

std::string numberedColumnNames(const MojPresenterOptions& o) {
    std::string names;
    for (int ch = 1; ch <= kPresenterChannels; ++ch)
        if (isActive(o, ch))
            names += " k" + std::to_string(ch) + " ";
    return names;
}

std::string fileHeaderLine(std::string_view signature, const MojPresenterOptions& o) {
    return std::string(signature) + columnNames(o);
}

std::string memoColumnHeader(const MojPresenterOptions& o) {
    return std::string(kMemoHeaderPrefix) + columnNames(o);
}

std::string measurementLine(std::string_view stamp, const MojPresenterOptions& o,
                            const ChannelValues& values) {
    std::string line(stamp);
    for (int ch = 1; ch <= kPresenterChannels; ++ch) {
        if (!isActive(o, ch))
            continue;
        line += ' ';
        line += channelValueText(o, values, ch);
    }
    return line;
}

std::string reportTitleLine(std::string_view stamp) {
    return std::string(kReportTitlePrefix) + std::string(stamp);
}

std::string reportChannelLine(int ch, const MojPresenterOptions& o, const ChannelValues& values) {
    const int* function = MojPresenterOptions::channelEntry(o.functionIndex, ch);
    // Example: channel 2 with no function entry, value text "1.50", label "T" and an empty note
    // gives "k2   1.50  T  ". The separators stay even when their field is empty.
    std::string line = "k" + std::to_string(ch) + " ";
    line += function ? reportFunctionName(*function) : std::string();
    line += "  " + channelValueText(o, values, ch);
    line += "  " + o.getChannelLabel(ch);
    line += "  " + o.getChannelNote(ch);
    return line;
}

std::string danFileName(std::string_view fieldText) {
    std::string name(fieldText);
    if (!name.ends_with(".dan"))
        name += ".dan";
    return name;
}

std::filesystem::path danFilePath(std::string_view fieldText, const std::string& saveDir,
                                  const std::filesystem::path& startDir) {
    std::filesystem::path name(danFileName(fieldText));
    // An absolute name ignores both directories. Example: field "run1", save directory "data" and
    // start directory /app give /app/data/run1.dan.
    if (name.is_absolute())
        return name;
    std::filesystem::path dir = saveDir.empty() ? startDir : startDir / saveDir;
    return dir / name;
}

} // namespace zr90
