#pragma once
// Texts inside binary records are fixed char arrays. Every read and write goes through these
// two functions so that a text never runs past its field and always keeps a terminating zero,
// whatever another process or an old file left in it.

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace zr90 {

// Reads the text of a field: up to the first zero byte, never past the field.
inline std::string fixedText(const char* field, std::size_t size) {
    const void* end = std::memchr(field, 0, size);
    std::size_t n = end ? static_cast<std::size_t>(static_cast<const char*>(end) - field) : size;
    return std::string(field, n);
}

template <std::size_t N>
std::string fixedText(const char (&field)[N]) {
    return fixedText(field, N);
}

// Writes a text into a field: cut to size - 1 bytes, the rest of the field set to zero.
// Returns false when the text had to be cut.
inline bool setFixedText(char* field, std::size_t size, std::string_view text) {
    if (size == 0)
        return text.empty();
    std::size_t n = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(field, text.data(), n);
    std::memset(field + n, 0, size - n);
    return n == text.size();
}

template <std::size_t N>
bool setFixedText(char (&field)[N], std::string_view text) {
    return setFixedText(field, N, text);
}

} // namespace zr90
