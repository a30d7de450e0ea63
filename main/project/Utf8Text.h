#pragma once
// The files count characters of code page 1250, one byte each; inside the program the same texts
// are UTF-8. Cuts "at character n" therefore count code points, never bytes, so that a Polish
// letter is neither split nor counted twice.

#include <cstddef>
#include <string>
#include <string_view>

namespace zr90 {

// Number of characters (code points) of a valid UTF-8 text, as every text read from a file is.
std::size_t utf8Length(std::string_view text);

// Up to `count` characters starting at character `first` (0-based); empty when `first` lies
// beyond the text.
std::string utf8Substr(std::string_view text, std::size_t first,
                       std::size_t count = std::string_view::npos);

// The text without the characters up to and including blank (code 32) at either end, as the
// texts of cells and references are compared.
std::string_view trimBlanks(std::string_view text);
std::string_view trimLeftBlanks(std::string_view text);

} // namespace zr90
