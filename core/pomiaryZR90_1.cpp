#include "core/pomiaryZR90_1.h"

#include "core/NibbleHex.h"

#include <algorithm>

namespace zr90 {

namespace {

// The multiplier is the extended-precision value nearest to 1/32767, and the calibration runs
// in extended precision and is rounded to float once: with it the mid-scale raw 32767 gives
// exactly 1.0, so the default calibration maps it to exactly 0.0.
constexpr long double kRawScale = 1.0L / 32767.0L;

// Place value of the k-th character of a field, most significant first.
constexpr int kPlace[pomiaryZR90_1::kFieldLength] = {4096, 256, 16, 1};

} // namespace

void pomiaryZR90_1::reset() {
    std::fill(std::begin(values), std::end(values), 0.0f);
    std::fill(std::begin(calibA), std::end(calibA), 0.0f);
    std::fill(std::begin(calibB), std::end(calibB), 1.0f);
    std::fill(std::begin(calibC), std::end(calibC), -1.0f);
    record = Tabela{};
}

void pomiaryZR90_1::setCalibration(std::span<const float, kChannelsPerRecord> a,
                                   std::span<const float, kChannelsPerRecord> b,
                                   std::span<const float, kChannelsPerRecord> c) {
    std::copy(a.begin(), a.end(), calibA);
    std::copy(b.begin(), b.end(), calibB);
    std::copy(c.begin(), c.end(), calibC);
}

int pomiaryZR90_1::decode(const char* text, int first, int count) {
    if (text == nullptr)
        return 0;
    return decodeFields<false>(text, nullptr, first, count);
}

int pomiaryZR90_1::decode(std::string_view text, int first, int count) {
    return decodeFields<true>(text.data(), text.data() + text.size(), first, count);
}

template <bool Bounded>
int pomiaryZR90_1::decodeFields(const char* p, const char* end, int first, int count) {
    // 64-bit so that first + count cannot overflow.
    const long long stop =
        std::min<long long>(kChannelsPerRecord, static_cast<long long>(first) + count);
    int stored = 0;
    for (long long i = first; i < stop; ++i) {
        int raw = 0;
        for (int k = 0; k < kFieldLength; ++k, ++p) {
            if ((Bounded && p == end) || *p == '\0') {
                // A field cut after its first character keeps the sum so far; one cut before
                // its first character leaves the channel alone.
                if (k > 0 && i >= 0)
                    record.values[i] = static_cast<float>(raw);
                return stored;
            }
            raw += nibbleValue(*p) * kPlace[k];
        }
        if (i < 0)
            continue;
        const long double x = raw * kRawScale;
        const long double a = calibA[i];
        const long double b = calibB[i];
        const long double c = calibC[i];
        const long double v = (a == 0.0L) ? b * x + c : a * (x * x) + b * x + c;
        const float value = static_cast<float>(v);
        record.values[i] = value;
        values[i] = value;
        ++stored;
    }
    return stored;
}

} // namespace zr90
