/*
 * Puts the settings block into its reset state, and derives the device read timeout and the sample
 * period in days from a sampling frequency.
 */
#include "core/SharedSettings.h"

#include "core/FixedText.h"

namespace zr90 {

void resetSharedSettings(SharedSettings& s) {
    s.iloscKanalow = 16;
    s.ringSize = 2000;
    s.tabSize = 6000;
    s.iloscPomiarow = -1;
    setFixedText(s.usbString, kDefaultUsbString);
    s.writeIndex = 0;
    s.measure_errors = 0;
    s.USB_errors = 0;
    s.readTimeoutMs = 1000;
    s.reserved132 = 0;
    s.measurementEnded = 0;
    s.saveRecords = 1;
    s.reserved135 = 0;
    s.measureOn = 0;
    s.reserved137 = 0;
    s.reserved139 = 0;
    s.quitRequest = 0;
    s.newFileRequest = 0;
    // Default calibration for each channel: A at 0 makes it linear, with B at 1 and C at -1.
    for (int k = 0; k < 32; ++k) {
        s.calibA[k] = 0.0f;
        s.calibB[k] = 1.0f;
        s.calibC[k] = -1.0f;
    }
    s.deltaT = kDefaultDeltaT;
    setFixedText(s.fileName, "binarny.buf");
    setFixedText(s.textFileName, "tekst.txt");
    setFixedText(s.usbFileName, "daneUSB.txt");
    // The counts of a measurement start from 0; the serial and the acquisition processes' slots
    // outlive a START, as the processes do.
    s.progress.recordsPublished = 0;
    s.progress.recordsSaved = 0;
}

std::int32_t readTimeoutFor(std::int32_t channels, std::int32_t frequencyHz) {
    if (frequencyHz <= 0)
        return 1000;
    // A frame is 4 bytes per channel plus 3, and only whole frames count. With 8 channels a frame
    // is 35 bytes, so one fits a transfer, and 100 Hz gives 2 x 1 x 10 = 20, raised to 1000. With
    // 16 channels a frame is 67 bytes, so none fits and the result is 1000.
    const std::int64_t frameLength = 4 * static_cast<std::int64_t>(channels) + 3;
    const std::int64_t framesPerTransfer = frameLength > 0 ? 64 / frameLength : 0;
    const std::int64_t timeout = 2 * framesPerTransfer * (1000 / frequencyHz);
    return timeout < 1000 ? 1000 : static_cast<std::int32_t>(timeout);
}

double deltaTFor(double frequencyHz) {
    // The negated test also sends NaN to 0.
    if (!(frequencyHz > 0))
        return 0.0;
    return (1.0 / frequencyHz) / 86400.0;
}

} // namespace zr90
