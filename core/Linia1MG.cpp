/*
 * Parses one line of a logged text file into a date text, a time text, up to 32 float values and
 * series names. The line is cut to 999 UTF-8 characters and split at white space. Its first two
 * tokens are then classified by where '-' and ':' fall, counted in characters. A header line sets
 * names only while no data line has been read. A data line replaces date, time and values together
 * and increments the data line count.
 */
#include "core/Linia1MG.h"

#include "core/NumberFormat.h"

#include <cfloat>
#include <cmath>
#include <vector>

namespace zr90 {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The front of `text` up to `chars` characters, never splitting a UTF-8 sequence.
std::string_view firstChars(std::string_view text, std::size_t chars) {
    std::size_t i = 0;
    // Each character counts as one lead byte plus any continuation bytes. Example: "é" is two
    // bytes but one character.
    for (std::size_t n = 0; i < text.size() && n < chars; ++n) {
        ++i;
        while (i < text.size() && isContinuation(text[i]))
            ++i;
    }
    return text.substr(0, i);
}

// Character `index` (0-based) of a token when it is an ASCII character, else 0.
char charAt(std::string_view token, std::size_t index) {
    std::string_view before = firstChars(token, index);
    // Returns the first byte of the character at that index, or 0 past the end. Callers compare
    // only with ASCII, so a multi-byte character never matches.
    return before.size() < token.size() ? token[before.size()] : '\0';
}

std::vector<std::string_view> tokens(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isSpace(line[i]))
            ++i;
        std::size_t start = i;
        while (i < line.size() && !isSpace(line[i]))
            ++i;
        if (i > start)
            out.push_back(line.substr(start, i - start));
    }
    return out;
}

bool looksLikeDate(std::string_view t) {
    return (charAt(t, 2) == '-' && charAt(t, 5) == '-') ||
           (charAt(t, 4) == '-' && charAt(t, 7) == '-');
}

bool looksLikeTime(std::string_view t) {
    return charAt(t, 2) == ':';
}

} // namespace

Linia1MG::Linia1MG() {
    reset();
}

void Linia1MG::reset() {
    date_.clear();
    time_.clear();
    values_.fill(0.0f);
    for (int i = 0; i < kMaxValues; ++i)
        names_[static_cast<std::size_t>(i)] = "k" + std::to_string(i + 1);
    valueCount_ = 0;
    dataLineCount_ = 0;
}

bool Linia1MG::parse(std::string_view line) {
    const std::vector<std::string_view> tok = tokens(firstChars(line, kMaxLineLength));
    if (tok.empty())
        return false;

    std::string_view date;
    std::size_t first = 0; // index of the time or label token
    if (looksLikeDate(tok[0])) {
        // Rejected here, before any member changes, so a date without a time leaves the whole
        // state untouched.
        if (tok.size() < 2 || !looksLikeTime(tok[1]))
            return false;
        date = tok[0];
        first = 1;
    } else if (!looksLikeTime(tok[0]) && !isDigit(tok[0][0])) {
        if (dataLineCount_ == 0) {
            // Token i names series i-1 and stops at 32 names; later header lines only return
            // false.
            for (std::size_t i = 1; i < tok.size() && i <= std::size_t{kMaxValues}; ++i)
                names_[i - 1] = firstChars(tok[i], kSeriesNameLength);
        }
        return false;
    }

    date_ = firstChars(date, kDateTimeTextLength);
    time_ = firstChars(tok[first], kDateTimeTextLength);
    // Values are cleared first, so slots past valueCount hold 0 rather than the previous line's
    // numbers.
    values_.fill(0.0f);
    valueCount_ = 0;
    for (std::size_t i = first + 1; i < tok.size() && valueCount_ < kMaxValues; ++i) {
        const std::string_view t = tok[i];
        if (t[0] != '-' && !isDigit(t[0]))
            break;
        const std::optional<double> v = parseDouble(t);
        // FLT_MAX rejects values too large for float, such as 1e40, and infinities; the value and
        // every token after it are dropped.
        if (!v || std::fabs(*v) > FLT_MAX)
            break;
        values_[static_cast<std::size_t>(valueCount_++)] = static_cast<float>(*v);
    }
    // A data line is counted even when it carries no values.
    ++dataLineCount_;
    return true;
}

float Linia1MG::value(int v) const {
    return v >= 0 && v < valueCount_ ? values_[static_cast<std::size_t>(v)] : 0.0f;
}

const std::string& Linia1MG::seriesName(int v) const {
    static const std::string none;
    return v >= 0 && v < kMaxValues ? names_[static_cast<std::size_t>(v)] : none;
}

} // namespace zr90
