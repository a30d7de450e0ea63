/*
 * Turns a recording header and a file length into a RecordingInfo with UTF-8 texts, and explains
 * in one line why a file is refused. readRecordingInfo opens the file with RecordingReader, which
 * checks the header; only on success is the header described with the file's current length.
 * Record count and length rules come from recordCountFor and effectiveRecordLength, so this
 * description agrees with what the reader steps through.
 */
#include "core/RecordingInfo.h"

#include "core/DateTime.h"
#include "core/FixedText.h"
#include "core/RawRecordFile.h"
#include "core/RecordingReader.h"
#include "core/SystemsText.h"
#include "core/TextFile1250.h"

#include <algorithm>
#include <cmath>

namespace zr90 {

std::string isoDateTime(double days) {
    std::string text = formatDays(days, DateTimeForm::DateTimeYmdMs);
    // A text of 10 characters or fewer, the empty one included, is returned unchanged.
    if (text.size() > 10)
        text[10] = 'T';
    return text;
}

int recordedChannels(const MojPliNaglowkowyPomiarow& header) {
    // A negative count gives 0 and a count above kChannelsPerRecord gives that limit, so the loop
    // below never indexes past the header's per-channel arrays.
    return std::clamp<std::int32_t>(header.iloscKanalow, 0, kChannelsPerRecord);
}

RecordingInfo describeHeader(const MojPliNaglowkowyPomiarow& h, std::int64_t fileLength) {
    RecordingInfo info;
    info.fileSize = fileLength;
    info.headerType = cp1250ToUtf8(h.typeText());
    info.startTimeDays = h.startTime;
    info.startTimeIso = isoDateTime(h.startTime);
    info.frequencyHz = h.czestoscPomiarow;
    info.channelCount = h.iloscKanalow;
    info.recordLength = h.dlugoscRekordu;
    info.readRecordLength = effectiveRecordLength(h.dlugoscRekordu);
    info.recordCount = recordCountFor(fileLength, h.dlugoscRekordu);
    // Example: with a record length of 144 and 1000 bytes after the header, recordCount is 6 and
    // trailingBytes is 1000 - 864 = 136.
    const std::int64_t data = fileLength - static_cast<std::int64_t>(kHeaderSize);
    if (info.readRecordLength > 0 && data > 0)
        info.trailingBytes = data % info.readRecordLength;
    // deltaT is in days and wins when usable; otherwise 50 Hz gives 0.02 s, and with neither the
    // period stays 0.
    if (std::isfinite(h.deltaT) && h.deltaT > 0)
        info.samplePeriodSeconds = h.deltaT * kSecondsPerDay;
    else if (h.czestoscPomiarow > 0)
        info.samplePeriodSeconds = 1.0 / h.czestoscPomiarow;
    info.durationSeconds = static_cast<double>(info.recordCount) * info.samplePeriodSeconds;
    info.deviceReads = h.iloscPomiarow;
    info.tabSize = h.tabSize;
    info.usbErrors = h.USB_errors;
    info.measureErrors = h.measure_errors;
    info.deltaTDays = h.deltaT;
    info.setupRecord = cp1250ToUtf8(fixedText(h.usbString));
    info.note = cp1250ToUtf8(h.note());
    info.systems = cp1250ToUtf8(h.systems());

    // Rows of the systems text are matched to channels by position; channels beyond the rows keep
    // only the header's values.
    const auto rows = parseSystemsText(info.systems);
    const int channels = recordedChannels(h);
    for (int k = 0; k < channels; ++k) {
        ChannelInfo c;
        c.index = k;
        c.name = "k" + std::to_string(k + 1);
        if (static_cast<std::size_t>(k) < rows.size()) {
            const auto& row = rows[static_cast<std::size_t>(k)];
            c.system = row.system;
            c.input = row.input;
            c.sensor = row.sensor;
            c.calibrationDate = row.calibrationDate;
            if (!row.sensor.empty())
                c.name = row.sensor;
        }
        c.calibA = h.calibA[k];
        c.calibB = h.calibB[k];
        c.calibC = h.calibC[k];
        c.decimals = h.channelDecimals[k];
        info.channels.push_back(std::move(c));
    }
    return info;
}

std::string headerProblemText(HeaderStatus status, const std::filesystem::path& path,
                              const MojPliNaglowkowyPomiarow& header) {
    const std::string name = path.string();
    switch (status) {
    case HeaderStatus::ok:
        return {};
    case HeaderStatus::cannotOpen:
        return name + ": cannot be opened as a file";
    case HeaderStatus::tooShort:
        return name + ": not a recording (shorter than the " + std::to_string(kHeaderSize) +
               "-byte header)";
    case HeaderStatus::wrongType:
        return name + ": not a recording (header type \"" + cp1250ToUtf8(header.typeText()) +
               "\", a recording has \"P8\")";
    case HeaderStatus::badRecordLength:
        return name + ": not readable (record length " + std::to_string(header.dlugoscRekordu) +
               ")";
    }
    // Reached only for a status value outside the listed cases.
    return name;
}

RecordingInfoResult readRecordingInfo(const std::filesystem::path& path) {
    RecordingInfoResult result;
    RecordingReader reader;
    result.status = reader.open(path).status;
    if (!result.ok()) {
        // For wrongType the reader has already stored the header, so the message can show the type
        // found.
        result.error = headerProblemText(result.status, path, reader.header());
        return result;
    }
    // The length is taken again by path; -1 makes the record count 0.
    result.info = describeHeader(reader.header(), rawFileLength(path));
    return result;
}

} // namespace zr90
