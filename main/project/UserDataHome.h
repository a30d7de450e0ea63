#pragma once
// The user's own data folder: $XDG_DATA_HOME when it is an absolute path, otherwise
// ~/.local/share; empty when neither says where it is.

#include <filesystem>

namespace zr90 {

std::filesystem::path userDataHome();

} // namespace zr90
