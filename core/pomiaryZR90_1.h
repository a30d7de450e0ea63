#pragma once
// Turns the channel fields of one device frame into calibrated channel values. Each field is a
// 16-bit raw sample in four nibble characters; value = A*x*x + B*x + C with x = raw / 32767 and
// A, B, C the channel's coefficients (linear when A is 0). One decoder per acquisition process;
// its coefficients are loaded between measurements only.

#include "core/Tabela.h"

#include <span>
#include <string_view>

namespace zr90 {

class pomiaryZR90_1 {
  public:
    static constexpr int kFieldLength = 4;

    pomiaryZR90_1() { reset(); }

    // values 0.0, calibA 0.0, calibB 1.0, calibC -1.0 (raw 0..65535 onto -1.0..+1.00003),
    // record all zero.
    void reset();

    // Copies the 32 coefficients of each array (the layout of the settings block's arrays).
    void setCalibration(std::span<const float, kChannelsPerRecord> a,
                        std::span<const float, kChannelsPerRecord> b,
                        std::span<const float, kChannelsPerRecord> c);

    // Decodes consecutive fields of `text` into channels first, first + 1, ... up to
    // first + count - 1 and never past channel 31; text starts with the field of channel first.
    // A NUL ends the text. A field cut short leaves its partial raw sum in record.values[i] and
    // values[i] as it was; later channels are not touched. Characters are not checked (a
    // character outside "0".."?" contributes its signed code - 48).
    // Fields that belong to channels below 0 are read over and stored nowhere, so a negative
    // first still puts field k on channel first + k. A null text decodes nothing.
    // Returns the number of channels whose calibrated value was stored.
    // Allocates nothing and reads each character once.
    int decode(const char* text, int first, int count);

    // The same for a text that need not be NUL-terminated: its end acts as a NUL, so a frame can
    // be decoded in place inside a receive buffer.
    int decode(std::string_view text, int first, int count);

    Tabela toRecord() const { return record; }

    float values[kChannelsPerRecord];
    float calibA[kChannelsPerRecord];
    float calibB[kChannelsPerRecord];
    float calibC[kChannelsPerRecord];
    // The raw sum while a field is decoded, then the calibrated value, per channel.
    Tabela record;

  private:
    template <bool Bounded> int decodeFields(const char* p, const char* end, int first, int count);
};

} // namespace zr90
