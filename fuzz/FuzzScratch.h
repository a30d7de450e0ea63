#pragma once
// A private directory for the harnesses whose parser reads from a path: each input is written to
// a file there and handed to the parser by name. One directory per process, removed at exit.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace zr90::fuzz {

class FuzzScratch {
  public:
    static FuzzScratch& instance() {
        static FuzzScratch scratch;
        return scratch;
    }

    const std::filesystem::path& dir() const { return dir_; }

    // Writes the bytes to dir()/name, replacing what was there, and returns the path.
    std::filesystem::path write(const std::string& name, const std::uint8_t* data,
                                std::size_t size) const {
        const std::filesystem::path file = dir_ / name;
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return file;
    }

    ~FuzzScratch() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

  private:
    FuzzScratch() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zr90-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        dir_ = pattern;
    }

    std::filesystem::path dir_;
};

// Splits the input in two at the first occurrence of `separator`: the head steers the harness
// (a few option bytes), the tail is the text the parser reads.
inline std::size_t splitAt(const std::uint8_t* data, std::size_t size, std::uint8_t separator) {
    for (std::size_t i = 0; i < size; ++i)
        if (data[i] == separator)
            return i;
    return size;
}

} // namespace zr90::fuzz
