#pragma once
// The device's text protocol writes every number as nibble characters: a 4-bit value v is the
// character with code 48 + v ("0".."9", then ":" ";" "<" "=" ">" "?" for 10..15), most
// significant nibble first. Both directions use it: the set-up record we send and the channel
// fields of the frames we receive.

#include <string>

namespace zr90 {

// The nibble character of the low four bits of v.
constexpr char nibbleChar(unsigned v) {
    return static_cast<char>('0' + (v & 0xFu));
}

// The value a frame character contributes: its code taken as signed 8-bit, minus 48. Characters
// outside "0".."?" are not rejected; the device never sends them and the decoder does not check.
constexpr int nibbleValue(char c) {
    return static_cast<int>(static_cast<signed char>(c)) - '0';
}

// v as exactly n nibble characters: left-padded with "0", only the last n nibbles kept
// (hexNibbles(0x12345, 4) == "2345"). n <= 0 gives an empty text.
std::string hexNibbles(unsigned long long v, int n);

// Appends hexNibbles(v, n) to out without a temporary.
void appendHexNibbles(std::string& out, unsigned long long v, int n);

} // namespace zr90
