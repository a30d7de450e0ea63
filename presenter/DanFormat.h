#pragma once
// The texts of the logged .dan files and of the log memo: value texts, time stamps, column
// names, the header line, measurement lines and report blocks, and the file name rule.
// Texts are UTF-8 here; the files are written in code page 1250 (DanFile.h).

#include "presenter/ChannelValues.h"
#include "presenter/MojPresenterOptions.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace zr90 {

// The memo's column header starts with these words above the time stamp.
inline constexpr std::string_view kMemoHeaderPrefix = "Date        time        ";
inline constexpr std::string_view kReportTitlePrefix = "REPORT ";

// A value with 0..3 decimals ("##0", "##0.0", "##0.00", "##0.000"): at least one digit before
// the point, rounded, "-" before negative values, no thousands separator. Any other number of
// decimals gives an empty text.
std::string valueText(double value, int decimalPlaces);

// The value of channel ch formatted by the channel's decimal places.
std::string channelValueText(const MojPresenterOptions& options, const ChannelValues& values,
                             int ch);

// The time stamp of a line. Real time: `now` as "yyyy-mm-dd hh:mm:ss.zzz". Otherwise the time
// elapsed since `monitoringStart` as "hh:mm:ss.zzz", whole days dropped (after 25 hours it
// reads 01:00:00.000). Both in days.
std::string timeStamp(bool realTime, double now, double monitoringStart);

// The elapsed time as the chart's point label and x value use it.
std::string elapsedLabel(double elapsedDays);

// Column names of the active channels in ascending order: " " + label, or " k<ch> " for a
// channel without a label (so a labelled channel after an unlabelled one follows two spaces).
std::string columnNames(const MojPresenterOptions& options);

// The same for "Save as a text": always " k<ch> ", labels are not used.
std::string numberedColumnNames(const MojPresenterOptions& options);

// First line of a .dan file: the file's signature immediately followed by the column names.
std::string fileHeaderLine(std::string_view signature, const MojPresenterOptions& options);

// The memo's column header: kMemoHeaderPrefix + the column names.
std::string memoColumnHeader(const MojPresenterOptions& options);

// One measurement: the time stamp, then " " + value text for every active channel.
std::string measurementLine(std::string_view stamp, const MojPresenterOptions& options,
                            const ChannelValues& values);

// "REPORT " + time stamp.
std::string reportTitleLine(std::string_view stamp);

// "k<ch> <function>  <value>  <label>  <note>" of one channel.
std::string reportChannelLine(int ch, const MojPresenterOptions& options,
                              const ChannelValues& values);

// The file name field's text with ".dan" appended unless its last four characters are exactly
// ".dan" (case-sensitive: "wyniki.DAN" becomes "wyniki.DAN.dan").
std::string danFileName(std::string_view fieldText);

// Where the file goes: a name with an absolute directory as it is; any other name below the
// save directory, which itself, when relative, lies below the start directory; with no save
// directory set, the start directory.
std::filesystem::path danFilePath(std::string_view fieldText, const std::string& saveDir,
                                  const std::filesystem::path& startDir);

} // namespace zr90
