#pragma once
// The 13800-byte header at the front of every recording file (".buf"). VastelMP writes it once
// when recording starts; the master acquisition process then appends 144-byte records behind
// it. Readers check the type, then take the record length and channel count from it.

#include "core/RawRecordFile.h"
#include "core/SharedSettings.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zr90 {

constexpr std::size_t kHeaderSize = 13800;
constexpr std::int32_t kWrittenRecordLength = 144;
constexpr std::size_t kHeaderChannels = 32; // per-channel entries that carry data
constexpr std::size_t kNoteMaxLength = 1999;

inline constexpr std::string_view kHeaderType = "P8";
inline constexpr std::string_view kHeaderSignature = "KOVA system ZR90M ";

// Texts the program shows about recording files.
inline constexpr std::string_view kHeaderSaveErrorText = "Save error ";
inline constexpr std::string_view kHeaderSaveErrorCaption = "Vizor vastel";
inline constexpr std::string_view kFileNoExistText = "File no exist: ";
inline constexpr std::string_view kHeadingTypeText = "Heading type = ";
inline constexpr std::string_view kWrongHeadingText = "Stop, wrong type of heading";

// What VastelMP knows at START besides the settings block. Entry k of each span belongs to
// channel k; entries the span does not hold count as 0.
struct RecordingStart {
    std::int32_t frequencyHz = 0;
    double startTimeDays = 0.0; // days since 30 December 1899, fraction = time of day
    std::string_view note;      // 8-bit text in the file's code page
    std::span<const std::int32_t> channelDecimals;
    std::span<const std::int32_t> filterWindow;
    std::span<const float> peakReducerA;
    std::span<const float> peakReducerB;
    std::string_view systemsText;
};

enum class HeaderStatus {
    ok,
    cannotOpen,       // "File no exist: " + name
    tooShort,         // fewer than 13800 bytes
    wrongType,        // second byte of the type is not '8'
    badRecordLength,  // negative dlugoscRekordu (refused by the record reader only)
};

struct HeaderReadResult {
    HeaderStatus status = HeaderStatus::cannotOpen;
    std::vector<std::string> lines; // the lines the file browser lists instead of the header

    bool ok() const { return status == HeaderStatus::ok; }
};

enum class HeaderPatchStatus {
    ok,
    notFound,      // nothing written, nothing to report
    notARecording, // shorter than a header or not a "?8" header: nothing written
    writeFailed,   // cannot be opened for writing or the write failed
};

struct HeaderPatchResult {
    HeaderPatchStatus status = HeaderPatchStatus::ok;
    std::string_view text;    // "Save error " when the user is told, else empty
    std::string_view caption; // "Vizor vastel"

    bool ok() const { return status == HeaderPatchStatus::ok; }
};

struct MojPliNaglowkowyPomiarow {
    char _typNaglowka[4];
    char _head[1004];
    double startTime;               // days since 30 December 1899
    char reserved1016[8];
    std::int32_t iloscKanalow;      // channels per record that carry data
    std::int32_t czestoscPomiarow;  // sampling frequency in Hz
    std::int32_t dlugoscRekordu;    // record length in bytes
    std::int32_t iloscPomiarow;     // device reads of the measurement; -1 continuous
    std::int32_t USB_errors;
    std::int32_t measure_errors;
    std::int32_t tabSize;
    char reserved1052[28];
    float calibA[128];
    float calibB[128];
    float calibC[128];
    float peakReducerA[32];
    float peakReducerB[32];
    char reserved2872[128];
    std::int32_t filterWindow[32];
    double deltaT;                  // sample period in days
    char reserved3136[160];
    char usbString[500];            // set-up record sent to the device
    char komentarz[2000];           // user note
    std::int32_t channelDecimals[32];
    char systemsText[7876];         // systems and sensors of the measurement

    // Type "P8", the signature, everything else 0.
    MojPliNaglowkowyPomiarow();

    // Fills the header for a new recording: starts again from a fresh header, then takes the
    // measurement parameters from the settings block and the rest from `start`. The per-channel
    // entries are filled for k < min(iloscKanalow, 32) only; the others stay 0.
    void fillFromSettings(const SharedSettings& settings, const RecordingStart& start);

    std::string typeText() const;
    std::string note() const;
    void setNote(std::string_view note); // cut to 1999 characters
    std::string systems() const;

    // Creates or truncates `path` and writes the 13800 bytes.
    SaveResult writeHeader(const std::filesystem::path& path) const;

    // Reads the first 13800 bytes of `path`. The header is replaced only when all 13800
    // bytes were read (also for a wrong type, so that the caller may show more of it).
    HeaderReadResult readHeader(const std::filesystem::path& path);

    // The note edited after the recording: the 2000-byte field at 3796, cut to 1999 characters
    // and zero-filled; no other byte of the file changes.
    static HeaderPatchResult writeNote(const std::filesystem::path& path, std::string_view note);

    // The error counts known only after STOP, written into their fields (1040, 1044) in place.
    static HeaderPatchResult writeErrorCounts(const std::filesystem::path& path,
                                              std::int32_t usbErrors, std::int32_t measureErrors);
};

static_assert(sizeof(MojPliNaglowkowyPomiarow) == kHeaderSize);
static_assert(offsetof(MojPliNaglowkowyPomiarow, _typNaglowka) == 0);
static_assert(offsetof(MojPliNaglowkowyPomiarow, _head) == 4);
static_assert(offsetof(MojPliNaglowkowyPomiarow, startTime) == 1008);
static_assert(offsetof(MojPliNaglowkowyPomiarow, reserved1016) == 1016);
static_assert(offsetof(MojPliNaglowkowyPomiarow, iloscKanalow) == 1024);
static_assert(offsetof(MojPliNaglowkowyPomiarow, czestoscPomiarow) == 1028);
static_assert(offsetof(MojPliNaglowkowyPomiarow, dlugoscRekordu) == 1032);
static_assert(offsetof(MojPliNaglowkowyPomiarow, iloscPomiarow) == 1036);
static_assert(offsetof(MojPliNaglowkowyPomiarow, USB_errors) == 1040);
static_assert(offsetof(MojPliNaglowkowyPomiarow, measure_errors) == 1044);
static_assert(offsetof(MojPliNaglowkowyPomiarow, tabSize) == 1048);
static_assert(offsetof(MojPliNaglowkowyPomiarow, reserved1052) == 1052);
static_assert(offsetof(MojPliNaglowkowyPomiarow, calibA) == 1080);
static_assert(offsetof(MojPliNaglowkowyPomiarow, calibB) == 1592);
static_assert(offsetof(MojPliNaglowkowyPomiarow, calibC) == 2104);
static_assert(offsetof(MojPliNaglowkowyPomiarow, peakReducerA) == 2616);
static_assert(offsetof(MojPliNaglowkowyPomiarow, peakReducerB) == 2744);
static_assert(offsetof(MojPliNaglowkowyPomiarow, reserved2872) == 2872);
static_assert(offsetof(MojPliNaglowkowyPomiarow, filterWindow) == 3000);
static_assert(offsetof(MojPliNaglowkowyPomiarow, deltaT) == 3128);
static_assert(offsetof(MojPliNaglowkowyPomiarow, reserved3136) == 3136);
static_assert(offsetof(MojPliNaglowkowyPomiarow, usbString) == 3296);
static_assert(offsetof(MojPliNaglowkowyPomiarow, komentarz) == 3796);
static_assert(offsetof(MojPliNaglowkowyPomiarow, channelDecimals) == 5796);
static_assert(offsetof(MojPliNaglowkowyPomiarow, systemsText) == 5924);

} // namespace zr90
