/*
 * Counts and cuts UTF-8 text by code point by skipping continuation bytes, and trims blanks,
 * treating every byte up to 0x20 (control bytes included) as one.
 */
#include "main/project/Utf8Text.h"

namespace zr90 {

namespace {

bool continuation(char c) {
    // Continuation bytes match 10xxxxxx; every other byte starts a code point.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Byte offset of character `n`, or the text's size when it has fewer characters.
std::size_t offsetOf(std::string_view text, std::size_t n) {
    std::size_t i = 0;
    while (n > 0 && i < text.size()) {
        // Steps over the lead byte, then over its continuation bytes: in "żab" character 1 starts
        // at byte offset 2.
        ++i;
        while (i < text.size() && continuation(text[i]))
            ++i;
        --n;
    }
    return i;
}

bool blank(char c) {
    return static_cast<unsigned char>(c) <= 0x20;
}

} // namespace

std::size_t utf8Length(std::string_view text) {
    std::size_t n = 0;
    for (char c : text)
        if (!continuation(c))
            ++n;
    return n;
}

std::string utf8Substr(std::string_view text, std::size_t first, std::size_t count) {
    std::size_t begin = offsetOf(text, first);
    std::string_view rest = text.substr(begin);
    if (count == std::string_view::npos)
        return std::string(rest);
    // The count is measured inside rest, so its offset is relative to begin, not to the whole
    // text.
    return std::string(rest.substr(0, offsetOf(rest, count)));
}

std::string_view trimLeftBlanks(std::string_view text) {
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    return text;
}

std::string_view trimBlanks(std::string_view text) {
    text = trimLeftBlanks(text);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace zr90
