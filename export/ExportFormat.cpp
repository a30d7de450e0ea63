/*
 * Maps a user's format name or a file extension to an ExportFormat, and a format back to its name;
 * matching ignores case.
 */
#include "export/ExportFormat.h"

#include <cctype>
#include <string>

namespace zr90 {

std::optional<ExportFormat> exportFormatNamed(std::string_view name) {
    std::string lower;
    for (char c : name)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "csv")
        return ExportFormat::csv;
    if (lower == "hdf5" || lower == "h5")
        return ExportFormat::hdf5;
    if (lower == "mat")
        return ExportFormat::mat;
    return std::nullopt;
}

std::optional<ExportFormat> exportFormatOf(const std::filesystem::path& path) {
    const std::string ext = path.extension().string();
    // extension() keeps the dot, so "data.H5" gives ".H5", then "H5", then hdf5; none or a lone
    // "." is rejected.
    if (ext.size() < 2)
        return std::nullopt;
    return exportFormatNamed(std::string_view(ext).substr(1));
}

std::string_view exportFormatName(ExportFormat format) {
    switch (format) {
    case ExportFormat::csv: return "csv";
    case ExportFormat::hdf5: return "hdf5";
    case ExportFormat::mat: return "mat";
    }
    // Reached only for a value outside the three enumerators.
    return "";
}

} // namespace zr90
