#pragma once
// The records of a file as the acquisition appends them: 144-byte records after `skip` bytes
// (13800 for a recording with its header, 0 for a bare record stream).

#include "core/Tabela.h"

#include <filesystem>
#include <fstream>
#include <vector>

namespace zr90::test {

inline std::vector<Tabela> recordsOf(const std::filesystem::path& path, std::size_t skip = 13800) {
    std::vector<Tabela> out;
    std::ifstream in(path, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(skip));
    Tabela t;
    while (in.read(reinterpret_cast<char*>(&t), sizeof t))
        out.push_back(t);
    return out;
}

} // namespace zr90::test
