#pragma once
// What START hands the acquisition processes through the settings block, and the systems text
// of the recording header that tells later readers which sensor fed which channel.

#include "core/SharedSettings.h"

#include <string>
#include <vector>

namespace zr90 {

struct StartParameters {
    int tabSize = 0;         // records of the data table
    std::string setupRecord; // sent to the devices
    int channels = 0;        // channels of one frame
    int counter = 0;         // samples of the measurement; 0 runs continuously
    int frequencyHz = 0;
    std::string fileName; // the recording file the master appends to
};

// tabSize, usbString, iloscKanalow, iloscPomiarow (-1 for a counter of 0), deltaT, fileName and
// readTimeoutMs. measureOn and the other control flags are left to the caller, which raises them
// last.
void writeStartParameters(SharedSettings& settings, const StartParameters& parameters);

struct SystemsTextRow {
    std::string input;
    std::string sensor;
    std::string note;
    std::string calibrationDate; // the sensor's "CalibDate"
};

// One system's part of the systems text: its name, the title lines and a line per channel row
// (" k<row> <input>  <sensor> \t<note> \t<date>"), every line ending in CR LF.
std::string systemsTextBlock(const std::string& systemName,
                             const std::vector<SystemsTextRow>& rows);

} // namespace zr90
