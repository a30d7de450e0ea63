/*
 * Builds, reads and patches the fixed-layout recording header as raw bytes. fillFromSettings
 * resets the object and copies settings and start data into it, writeHeader dumps the whole
 * struct, and readHeader loads it back only when a full header was read. The two static patch
 * functions rewrite single fields in place through patchHeader, which first checks that the file
 * already holds a full-size "?8" header. Text fields go through setFixedText and fixedText.
 */
#include "core/MojPliNaglowkowyPomiarow.h"

#include "core/FixedText.h"
#include "core/SharedAccess.h"

#include <algorithm>
#include <cstring>

namespace zr90 {

namespace {

template <typename T>
T entry(std::span<const T> values, std::size_t k) {
    // Channels beyond a span's length read as zero, so a short or empty span leaves the rest of
    // those per-channel fields at 0.
    return k < values.size() ? values[k] : T{};
}

HeaderPatchResult patchFailed(HeaderPatchStatus status) {
    return {status, kHeaderSaveErrorText, kHeaderSaveErrorCaption};
}

// Writes `size` bytes at `offset` of a file that holds a whole header of a "?8" type.
HeaderPatchResult patchHeader(const std::filesystem::path& path, std::uint64_t offset,
                              const void* data, std::size_t size) {
    char type[2] = {};
    // Only the two type bytes are probed; a failed open counts as notFound when the file does not
    // exist and as a write failure otherwise.
    RawLoadResult probe = loadRawRecordPrefix(path, type, sizeof type);
    if (!probe.opened) {
        std::error_code ec;
        if (!std::filesystem::exists(path, ec))
            return {HeaderPatchStatus::notFound, {}, {}};
        return patchFailed(HeaderPatchStatus::writeFailed);
    }
    std::int64_t length = rawFileLength(path);
    // A file under 13800 bytes or whose second type byte is not '8' is refused before anything is
    // written; a 100-byte file gives notARecording.
    if (probe.bytesRead < sizeof type || type[1] != '8' || length < 0 ||
        static_cast<std::uint64_t>(length) < kHeaderSize)
        return patchFailed(HeaderPatchStatus::notARecording);
    // The patch result is mapped again, so a file that vanished or shrank between the check and
    // the write still yields notFound or notARecording.
    switch (patchRawRecord(path, offset, data, size)) {
    case PatchStatus::ok:
        return {};
    case PatchStatus::notFound:
        return {HeaderPatchStatus::notFound, {}, {}};
    case PatchStatus::tooShort:
        return patchFailed(HeaderPatchStatus::notARecording);
    default:
        return patchFailed(HeaderPatchStatus::writeFailed);
    }
}

} // namespace

MojPliNaglowkowyPomiarow::MojPliNaglowkowyPomiarow() {
    // Every byte is zeroed first, so the reserved areas and all unset fields go to disk as 0; only
    // then are type and signature set.
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    setFixedText(_typNaglowka, kHeaderType);
    setFixedText(_head, kHeaderSignature);
}

void MojPliNaglowkowyPomiarow::fillFromSettings(const SharedSettings& settings,
                                                const RecordingStart& start) {
    *this = MojPliNaglowkowyPomiarow();

    czestoscPomiarow = start.frequencyHz;
    deltaT = settings.deltaT;
    iloscKanalow = settings.iloscKanalow;
    iloscPomiarow = settings.iloscPomiarow;
    // The acquisition processes may still be storing their status at this point.
    measure_errors = sharedLoad(settings.measure_errors);
    USB_errors = sharedLoad(settings.USB_errors);
    tabSize = settings.tabSize;
    dlugoscRekordu = kWrittenRecordLength;
    startTime = start.startTimeDays;

    setFixedText(usbString, fixedText(settings.usbString));
    setNote(start.note);

    // iloscKanalow comes from the settings and may be negative or above 32; clamping keeps k
    // inside the 32-entry arrays, so 40 channels fill 32 entries.
    const std::size_t channels =
        static_cast<std::size_t>(std::clamp<std::int32_t>(iloscKanalow, 0, kHeaderChannels));
    for (std::size_t k = 0; k < channels; ++k) {
        calibA[k] = settings.calibA[k];
        calibB[k] = settings.calibB[k];
        calibC[k] = settings.calibC[k];
        channelDecimals[k] = entry(start.channelDecimals, k);
        filterWindow[k] = entry(start.filterWindow, k);
        peakReducerA[k] = entry(start.peakReducerA, k);
        peakReducerB[k] = entry(start.peakReducerB, k);
    }

    setFixedText(systemsText, start.systemsText);
}

std::string MojPliNaglowkowyPomiarow::typeText() const {
    return fixedText(_typNaglowka);
}

std::string MojPliNaglowkowyPomiarow::note() const {
    return fixedText(komentarz);
}

void MojPliNaglowkowyPomiarow::setNote(std::string_view text) {
    setFixedText(komentarz, text.substr(0, kNoteMaxLength));
}

std::string MojPliNaglowkowyPomiarow::systems() const {
    return fixedText(systemsText);
}

SaveResult MojPliNaglowkowyPomiarow::writeHeader(const std::filesystem::path& path) const {
    if (saveRawRecord(path, this, sizeof *this))
        return {true, {}, {}};
    return {false, kHeaderSaveErrorText, kHeaderSaveErrorCaption};
}

HeaderReadResult MojPliNaglowkowyPomiarow::readHeader(const std::filesystem::path& path) {
    HeaderReadResult result;
    MojPliNaglowkowyPomiarow read;
    // Reading into a temporary leaves this header unchanged when the file cannot be opened or is
    // too short.
    RawLoadResult load = loadRawRecordPrefix(path, &read, sizeof read);
    if (!load.opened) {
        result.status = HeaderStatus::cannotOpen;
        result.lines.push_back(std::string(kFileNoExistText) + path.string());
        return result;
    }
    if (load.bytesRead < sizeof read) {
        result.status = HeaderStatus::tooShort;
        return result;
    }
    *this = read;
    if (_typNaglowka[1] != '8') {
        result.status = HeaderStatus::wrongType;
        result.lines.push_back(std::string(kHeadingTypeText) + typeText());
        result.lines.push_back(std::string(kWrongHeadingText));
        return result;
    }
    result.status = HeaderStatus::ok;
    return result;
}

HeaderPatchResult MojPliNaglowkowyPomiarow::writeNote(const std::filesystem::path& path,
                                                      std::string_view note) {
    char field[sizeof(komentarz)];
    setFixedText(field, note.substr(0, kNoteMaxLength));
    // offsetof gives the field's byte position in the file because writeHeader writes the struct
    // to disk byte for byte.
    return patchHeader(path, offsetof(MojPliNaglowkowyPomiarow, komentarz), field, sizeof field);
}

HeaderPatchResult MojPliNaglowkowyPomiarow::writeErrorCounts(const std::filesystem::path& path,
                                                             std::int32_t usbErrors,
                                                             std::int32_t measureErrors) {
    // The assert keeps the two counts adjacent, so one 8-byte write covers both, USB errors first.
    static_assert(offsetof(MojPliNaglowkowyPomiarow, measure_errors) ==
                  offsetof(MojPliNaglowkowyPomiarow, USB_errors) + sizeof(std::int32_t));
    std::int32_t fields[2] = {usbErrors, measureErrors};
    return patchHeader(path, offsetof(MojPliNaglowkowyPomiarow, USB_errors), fields,
                       sizeof fields);
}

} // namespace zr90
