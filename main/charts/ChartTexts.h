/*
 * Fixed user-visible strings kept as constexpr string views, so they need no storage set-up;
 * callers wrap them in std::string where text is joined, as in kNoFrequencyText used as a whole
 * label.
 */
#pragma once
// The fixed texts of the chart, the statistics list, the recording browser and the exports.

#include <string_view>

namespace zr90 {

inline constexpr std::string_view kRecordingNotFoundText = "Fie no exist: ";
inline constexpr std::string_view kNoDataToReadText = "No data to read..";
inline constexpr std::string_view kSaveErrorText = "Save error ";
inline constexpr std::string_view kSaveErrorCaption = "Error";
inline constexpr std::string_view kReplaceQuestionText =
    "File already exists, Do you want to replace it? ";
inline constexpr std::string_view kReplaceQuestionCaption = "Waring";
inline constexpr std::string_view kSaveAsTextTitle = "Save as text..";
// A dialog filter that alternates a shown name and its file pattern, every part separated by '|':
// two entries here, text files and any file.
inline constexpr std::string_view kSaveAsTextFilter = "Text(*.txt)|*.txt|Any file(*.*)|*.*";
inline constexpr std::string_view kChartTextProposedName = "txtFile.txt";
inline constexpr std::string_view kNoFrequencyText = " ----Hz";
inline constexpr std::string_view kBufferEmptyText = "Buffor empty!";

} // namespace zr90
