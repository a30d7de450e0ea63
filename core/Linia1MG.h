#pragma once
// One line of a logged text file (the presenter's .dan files, static logs, text exports): the
// main program's text-file chart and the presenter's viewer both read these files through this
// class so that they see the same columns. A reader uses one object per file, from its first
// line on, because series names are taken only from a header line before the first data line.
//
// A line is split at white space into tokens and classified by its first two:
//   date-time line  token 1 has "-" as its 3rd and 6th or its 5th and 8th character and token 2
//                   has ":" as its 3rd: date, time, then values;
//   time line       token 1 has ":" as its 3rd character: time, then values;
//   number line     token 1 begins with a digit: point label (kept as the time text), values;
//   header line     anything else: before the first data line tokens 2..33 name series 1..32
//                   (token 1 is the file's signature); afterwards it changes nothing.
// Date-time, time and number lines are data lines; each one counts.
//
// The limits the readers rely on:
// - Only the first 999 characters of a line are looked at (a token running across the cut is
//   read as cut). Nothing outside the given text is ever read.
// - Values are the consecutive tokens after the time (or label) that begin with "-" or a digit,
//   at most 32; further tokens are ignored. Each is read as a whole decimal number with "."
//   (C locale). A token that begins with "-" or a digit but is not a whole number, or whose
//   value does not fit a 32-bit float ("1,5", "12abc", "-", "1e40"), ends the values just like
//   a token that begins otherwise: it and everything after it are not values.
// - The date and time texts keep at most 15 characters and a series name at most 39; longer
//   tokens are cut. Lengths count characters, not bytes (texts are UTF-8 here).
// - The date, time and values always describe the last data line: a line that is not a data
//   line leaves them as they were.
// - A line whose first token is shaped like a date but whose second token is not a time is
//   ignored entirely: it is not a data line, is not counted, does not name series and leaves
//   every member unchanged. The same holds for an empty or blank line (a header without names).
// - A header line names only as many series as it has tokens after its signature; the other
//   series keep their names. Names are tokens, so a label with a space in it ("U [V]") becomes
//   two names and shifts the names after it against their columns.

#include <array>
#include <string>
#include <string_view>

namespace zr90 {

class Linia1MG {
  public:
    static constexpr int kMaxValues = 32;
    static constexpr std::size_t kMaxLineLength = 999;
    static constexpr std::size_t kDateTimeTextLength = 15;
    static constexpr std::size_t kSeriesNameLength = 39;

    Linia1MG();

    // Back to the fresh state: names "k1".."k32", counts 0, empty texts, values 0.
    void reset();

    // Reads one line (without its line end). Returns true for a data line.
    bool parse(std::string_view line);

    const std::string& dateText() const { return date_; }
    const std::string& timeText() const { return time_; }
    int valueCount() const { return valueCount_; }
    // Value v (0-based) of the last data line; 0 outside 0..valueCount()-1.
    float value(int v) const;
    // Name of series v (0-based); empty outside 0..31.
    const std::string& seriesName(int v) const;
    int dataLineCount() const { return dataLineCount_; }

  private:
    std::string date_;
    std::string time_;
    std::array<float, kMaxValues> values_{};
    std::array<std::string, kMaxValues> names_;
    int valueCount_ = 0;
    int dataLineCount_ = 0;
};

} // namespace zr90
