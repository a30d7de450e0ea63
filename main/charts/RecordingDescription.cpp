/*
 * Builds the text lines the recording browser shows for a recording header. describeRecording
 * opens the file, reads one header from offset 0 into a zeroed struct and closes the file before
 * formatting anything. Header texts go through cp1250ToUtf8 before they are joined into lines. The
 * other functions only format an already read header or a given size.
 */
#include "main/charts/RecordingDescription.h"

#include "core/DateTime.h"
#include "core/FixedText.h"
#include "core/NumberFormat.h"
#include "core/RawRecordFile.h"
#include "core/RecordingReader.h"
#include "core/TextFile1250.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <unistd.h>

namespace zr90 {

namespace {

std::string text1250(const std::string& raw) {
    return cp1250ToUtf8(raw);
}

// A text that may hold line ends, as the lines a memo shows for it (one line at least).
void appendLines(std::vector<std::string>& lines, const std::string& text) {
    // A "\r\n" pair counts as one break, a lone '\r' or '\n' as one. Empty text yields one empty
    // line, "a\n\nb" yields "a", "", "b", and a text ending in a break adds no empty line after
    // it.
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            return;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        if (start == text.size())
            return;
    }
}

// A double as a general floating-point text: 15 significant digits, "E" and a plain exponent.
std::string generalText(double value) {
    char buf[64];
    // Precision 15 in general form, as with printf's %.15g: 0.001 stays "0.001", 1e-20 becomes
    // "1e-20" before the rewrite below.
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    std::string text(buf, res.ptr);
    const std::size_t e = text.find('e');
    if (e != std::string::npos) {
        std::string mantissa = text.substr(0, e);
        std::string exponent = text.substr(e + 1);
        const bool negative = !exponent.empty() && exponent[0] == '-';
        if (!exponent.empty() && (exponent[0] == '-' || exponent[0] == '+'))
            exponent.erase(0, 1);
        // Leading zeros of the exponent go, but one digit always stays: "05" becomes "5", "00"
        // becomes "0", so 1e+20 ends as "1E20" and 1e-05 as "1E-5".
        exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size() - 1));
        text = mantissa + "E" + (negative ? "-" : "") + exponent;
    }
    return text;
}

} // namespace

RecordingDescription describeRecording(const std::filesystem::path& dataDir,
                                       std::string_view fileName, bool addService) {
    RecordingDescription result;
    const int fd = openRegularFileForReading(dataDir / fileName);
    // A negative descriptor means the file could not be opened; only the message is set and opened
    // stays false.
    if (fd < 0) {
        result.message = std::string(kFileNoExistText) + std::string(fileName);
        return result;
    }
    result.opened = true;
    // A negative length is shown as 0.
    result.fileSize = std::max<std::int64_t>(fileLength(fd), 0);
    MojPliNaglowkowyPomiarow header;
    // Zeroing first means any part of the header that preadFull did not fill reads as zero.
    std::memset(static_cast<void*>(&header), 0, sizeof header);
    preadFull(fd, &header, sizeof header, 0);
    ::close(fd);

    auto& lines = result.lines;
    lines.push_back("File name: " + std::string(fileName));
    // Decimal kilobytes by integer division, e.g. 2047 bytes show as "2kB".
    lines.push_back("File length: " + std::to_string(result.fileSize / 1000) + "kB");
    // Only a header whose type text has '8' as its second character is described in full; any
    // other gets its type and the wrong-heading text.
    if (header._typNaglowka[1] != '8') {
        lines.push_back(std::string(kHeadingTypeText) + text1250(header.typeText()));
        lines.push_back(std::string(kWrongHeadingText));
        return result;
    }
    lines.push_back("Start of measurement = " +
                    formatDays(header.startTime, DateTimeForm::DateTimeDmy));
    lines.push_back("Note:");
    appendLines(lines, text1250(header.note()));
    lines.push_back("Sample rate = " + std::to_string(header.czestoscPomiarow) + "Hz");
    lines.push_back("Chanels counter= " + std::to_string(header.iloscKanalow));
    // The count is derived from the file size and the header's record length by recordCountFor.
    lines.push_back("Measure counter= " +
                    std::to_string(recordCountFor(result.fileSize, header.dlugoscRekordu)));
    lines.push_back("Systems:");
    appendLines(lines, text1250(header.systems()));
    if (addService) {
        lines.push_back("");
        lines.push_back("Service properties:");
        lines.push_back(std::string(kHeadingTypeText) + text1250(header.typeText()));
        lines.push_back("Heading = " + text1250(fixedText(header._head)));
        lines.push_back("Tab Size= " + std::to_string(header.tabSize));
        // Clamping to 0..128 bounds the calibration array indexes; a negative channel count gives
        // no calibration lines.
        const int channels = std::clamp(header.iloscKanalow, 0, 128);
        for (int k = 1; k <= channels; ++k) {
            const auto e = static_cast<std::size_t>(k - 1);
            // One line per channel numbered from 1, e.g. "k1  S_A = 1.0000  S_B = 0.0000  S_C =
            // 0.0000".
            lines.push_back("k" + std::to_string(k) +
                            "  S_A = " + formatPattern(header.calibA[e], "#0.0000") +
                            "  S_B = " + formatPattern(header.calibB[e], "#0.0000") +
                            "  S_C = " + formatPattern(header.calibC[e], "#0.0000"));
        }
        lines.push_back("Set up string= " + text1250(fixedText(header.usbString)));
        lines.push_back("Measure errors= " + std::to_string(header.measure_errors));
        lines.push_back("Comunication errors = " + std::to_string(header.USB_errors));
    }
    return result;
}

std::string startTimeText(const MojPliNaglowkowyPomiarow& header) {
    // A start time of 0 or below, or one that formats to empty text, gives the fallback text.
    if (header.startTime > 0) {
        std::string text = formatDays(header.startTime, DateTimeForm::DateTimeDmy);
        if (!text.empty())
            return text;
    }
    return "Incorrect value..";
}

std::vector<std::string> recordingServiceLines(const MojPliNaglowkowyPomiarow& header,
                                               TrackBarState bufferLength,
                                               TrackBarState filePointer) {
    // The note is converted once and appears twice: as the first line and after "komentarz= ".
    const std::string note = text1250(header.note());
    return {
        note,
        "czestoscPomiarow= " + std::to_string(header.czestoscPomiarow),
        "deltaT= " + generalText(header.deltaT),
        "dlugoscRekordu= " + std::to_string(header.dlugoscRekordu),
        "iloscKanalow= " + std::to_string(header.iloscKanalow),
        "iloscPomiarow= " + std::to_string(header.iloscPomiarow),
        "komentarz= " + note,
        "measure_errors= " + std::to_string(header.measure_errors),
        "tabSize= " + std::to_string(header.tabSize),
        "usbString= " + text1250(fixedText(header.usbString)),
        "USB_errors = " + std::to_string(header.USB_errors),
        "_head = " + text1250(fixedText(header._head)),
        "_typNaglowka = " + text1250(header.typeText()),
        "TB2->max = " + std::to_string(bufferLength.maximum),
        "TB2->min = " + std::to_string(bufferLength.minimum),
        "TB2->pos = " + std::to_string(bufferLength.position),
        "TB1->max = " + std::to_string(filePointer.maximum),
        "TB1->min = " + std::to_string(filePointer.minimum),
        "TB1->pos = " + std::to_string(filePointer.position),
    };
}

std::string recordingSizeText(std::int64_t size) {
    if (size < 0)
        return " ----- ";
    return std::to_string(size / 1000) + "kB";
}

} // namespace zr90
