/*
 * Copies START's parameters into the settings block and builds one system's part of the recording
 * header's systems text.
 */
#include "main/measurement/MeasurementStart.h"

#include "core/FixedText.h"
#include "core/SharedAccess.h"

namespace zr90 {

void writeStartParameters(SharedSettings& s, const StartParameters& p) {
    sharedStore(s.tabSize, std::int32_t{p.tabSize});
    setFixedText(s.usbString, p.setupRecord);
    sharedStore(s.iloscKanalow, std::int32_t{p.channels});
    // A counter of 0, meaning continuous running, is stored as -1.
    sharedStore(s.iloscPomiarow, std::int32_t{p.counter == 0 ? -1 : p.counter});
    // deltaT is assigned directly, not through sharedStore like the other fields.
    s.deltaT = deltaTFor(p.frequencyHz);
    setFixedText(s.fileName, p.fileName);
    sharedStore(s.readTimeoutMs, readTimeoutFor(p.channels, p.frequencyHz));
}

std::string systemsTextBlock(const std::string& systemName,
                             const std::vector<SystemsTextRow>& rows) {
    // The block opens with CR LF, so that blocks placed one after another are separated.
    std::string text = "\r\n" + systemName + "\r\n" + "Sensors:\r\n" +
                       " k_W:__Sensors:_______________Note:_______________Date_of_calibration:_"
                       "____\r\n";
    int row = 1;
    for (const auto& r : rows)
        text += " k" + std::to_string(row++) + " " + r.input + "  " + r.sensor + " \t" + r.note +
                " \t" + r.calibrationDate + "\r\n";
    return text;
}

} // namespace zr90
