#pragma once
// One sample instant of up to 32 channels: the element of the shared data table, of a
// recording file after its header, and of the acquisition ring.
// Binary records are laid out with natural alignment (every field of the file formats sits at
// an offset that suits its type) and pinned by static_asserts, so that their fields can be
// bound to references and accessed atomically in shared memory.

#include <cstddef>
#include <cstdint>

namespace zr90 {

constexpr int kChannelsPerRecord = 32;

struct Tabela {
    double time = 0.0;                        // days since the start of the measurement
    float values[kChannelsPerRecord] = {};    // channel k at index k
    std::uint32_t next = 0;                   // a link in the original layout; always written 0
    std::uint32_t padding = 0;
};

static_assert(sizeof(Tabela) == 144);
static_assert(offsetof(Tabela, time) == 0);
static_assert(offsetof(Tabela, values) == 8);
static_assert(offsetof(Tabela, next) == 136);
static_assert(offsetof(Tabela, padding) == 140);

constexpr std::size_t kTabelaSize = sizeof(Tabela);

} // namespace zr90
