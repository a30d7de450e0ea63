#pragma once
// What the static "Connected" puts into the settings block after its reset: the static options
// instead of the dynamic ones, and no recording (the static page only averages the table).
// `measureOn` is left alone: every "Measure.." raises it.

#include "core/SharedSettings.h"
#include "main/project/MojOptions.h"

#include <string_view>

namespace zr90 {

void fillStaticSettings(SharedSettings& settings, const MojOptions& options,
                        std::string_view setupRecord);

} // namespace zr90
