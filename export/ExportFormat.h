#pragma once
// The formats a recording is exported to, and how a user names them.

#include <filesystem>
#include <optional>
#include <string_view>

namespace zr90 {

enum class ExportFormat { csv, hdf5, mat };

// "csv", "hdf5" (or "h5"), "mat"; nullopt for anything else.
std::optional<ExportFormat> exportFormatNamed(std::string_view name);

// From the extension, case-insensitive: .csv, .h5 / .hdf5, .mat.
std::optional<ExportFormat> exportFormatOf(const std::filesystem::path& path);

std::string_view exportFormatName(ExportFormat format);

} // namespace zr90
