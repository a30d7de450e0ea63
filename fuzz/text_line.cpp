// Lines of a logged text file, read by one parser object from the first line on as the readers
// do. Every answer the parser gives is asked for, so that texts and values are touched.

#include "core/Linia1MG.h"

#include <cstdlib>
#include <string_view>

using namespace zr90;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Linia1MG line;
    std::size_t start = 0;
    volatile float sink = 0.0f;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        line.parse(text.substr(start, end - start));
        if (line.valueCount() < 0 || line.valueCount() > Linia1MG::kMaxValues)
            std::abort();
        for (int v = 0; v < line.valueCount(); ++v)
            sink = sink + line.value(v);
        for (int v = 0; v < Linia1MG::kMaxValues; ++v)
            sink = sink + static_cast<float>(line.seriesName(v).size());
        sink = sink + static_cast<float>(line.dateText().size() + line.timeText().size());
        start = end + 1;
    }
    return 0;
}
