#pragma once
// How the device writes samples: one frame per sample instant, "x", a counter character, four
// nibble characters of the raw sample per channel row, "x"; the LAN device sends as many whole
// frames as fit the reader's 1024-character transfer on one line ending in CR LF.
//
// The counter starts at " " (32) with the first frame after a set-up and rises by one per frame
// taken, sent or not, wrapping from "~" (126) back to " ": 95 values per lap. A reader therefore
// sees a lost frame as a step of two.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zr90 {

constexpr char kFrameLead = 'x';
constexpr char kFrameTrail = 'x';
constexpr char kFirstCounter = ' ';
constexpr char kLastCounter = '~';
constexpr int kCounterLap = kLastCounter - kFirstCounter + 1; // 95
constexpr int kLineTransferSize = 1024;
constexpr std::string_view kLineEnd = "\r\n";

constexpr char nextCounter(char c) {
    return c >= kLastCounter ? kFirstCounter : static_cast<char>(c + 1);
}

// The counter character of frame k (0-based) after a set-up.
constexpr char counterOfFrame(std::uint64_t frame) {
    return static_cast<char>(kFirstCounter + static_cast<int>(frame % kCounterLap));
}

constexpr int frameWidth(int channels) {
    return 4 * channels + 3;
}

// Frames on one line: 1024 div (4n + 3); 15 for 16 channels.
constexpr int framesPerLine(int channels) {
    return kLineTransferSize / frameWidth(channels);
}

// Appends one frame: lead, counter, the raw sample of each channel row in row order, trail.
void appendFrame(std::string& out, char counter, std::span<const std::uint16_t> rowRaws);

} // namespace zr90
