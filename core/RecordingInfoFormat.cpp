/*
 * Formats a RecordingInfo as aligned text lines for people or as one JSON object for programs.
 * Both use the same numeric helpers: floating values get the shortest round-trip form and
 * non-finite ones become null. line and block build the text form; jsonString quotes every text
 * value of the JSON form, which is assembled key by key with commas placed between fields.
 */
#include "core/RecordingInfoFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <type_traits>

namespace zr90 {
namespace {

// The shortest text that reads back as the same float or double; JSON has no NaN or infinity.
template <typename T>
    requires std::is_floating_point_v<T>
std::string number(T v) {
    if (!std::isfinite(v))
        return "null";
    char buf[32];
    // to_chars with no format gives the shortest form that reads back exactly, so 0.1f prints as
    // 0.1; 32 bytes hold any double this way.
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string number(std::int64_t v) {
    return std::to_string(v);
}

void line(std::string& out, std::string_view label, std::string_view value) {
    out += label;
    out += ':';
    // Pads the label and colon to 18 characters so values line up: "Frequency" gets 8 spaces;
    // labels of 17 or more characters get one space.
    out.append(label.size() < 17 ? 17 - label.size() : 1, ' ');
    out += value;
    out += '\n';
}

// A multi-line text indented under its label, with CR LF made plain line ends.
void block(std::string& out, std::string_view label, std::string_view text) {
    out += label;
    out += ":\n";
    // Each output line starts with a two-space indent; an empty line of the text becomes a line of
    // just that indent.
    std::string current = "  ";
    for (char c : text) {
        if (c == '\r')
            continue;
        if (c == '\n') {
            out += current + "\n";
            current = "  ";
        } else {
            current += c;
        }
    }
    // A last line without a line end is kept only if it has text; an empty text gives only the
    // label line.
    if (current.size() > 2)
        out += current + "\n";
}

} // namespace

std::string jsonString(std::string_view text) {
    std::string out = "\"";
    // Read as unsigned so bytes of 0x80 and above are copied unchanged and UTF-8 sequences pass
    // through whole.
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

std::string recordingInfoText(const RecordingInfo& i) {
    std::string out;
    // Without an ISO date the raw day value is shown, so a broken header is still visible.
    line(out, "Start time", i.startTimeIso.empty() ? "(no date: " + number(i.startTimeDays) + ")"
                                                   : i.startTimeIso);
    line(out, "Frequency", std::to_string(i.frequencyHz) + " Hz (sample period " +
                               number(i.samplePeriodSeconds) + " s)");
    line(out, "Records", number(i.recordCount) + " (duration " + number(i.durationSeconds) +
                             " s)" +
                             (i.trailingBytes ? ", " + number(i.trailingBytes) +
                                                    " bytes of a partial record at the end"
                                              : std::string()));
    line(out, "Record length", std::to_string(i.recordLength) + " bytes");
    line(out, "File size", number(i.fileSize) + " bytes");
    line(out, "Channels", std::to_string(i.channelCount));
    for (const auto& c : i.channels) {
        // Channel labels are 1-based, so index 0 prints as k1, matching the default names.
        std::string text = "  k" + std::to_string(c.index + 1) + "  " + c.name;
        if (!c.system.empty())
            text += "  system " + c.system;
        if (!c.input.empty())
            text += "  input " + c.input;
        text += "  A=" + number(c.calibA) + " B=" + number(c.calibB) + " C=" + number(c.calibC) +
                "  decimals " + std::to_string(c.decimals);
        if (!c.calibrationDate.empty())
            text += "  calibrated " + c.calibrationDate;
        out += text + "\n";
    }
    // A negative device read count is shown with its value and marked continuous.
    line(out, "Device reads", i.deviceReads < 0 ? std::to_string(i.deviceReads) + " (continuous)"
                                                : std::to_string(i.deviceReads));
    line(out, "Table size", std::to_string(i.tabSize));
    line(out, "measure_errors", std::to_string(i.measureErrors));
    line(out, "USB_errors", std::to_string(i.usbErrors));
    line(out, "Set-up record", i.setupRecord);
    block(out, "Note", i.note);
    block(out, "Systems", i.systems);
    return out;
}

std::string recordingInfoJson(const RecordingInfo& i) {
    std::string out = "{";
    // Every key but the first is preceded by a comma; the first is recognised by out still holding
    // only "{".
    auto field = [&](std::string_view key, const std::string& value) {
        if (out.size() > 1)
            out += ",";
        out += "\n  " + jsonString(key) + ": " + value;
    };
    field("file_size", number(i.fileSize));
    field("header_type", jsonString(i.headerType));
    field("start_time", i.startTimeIso.empty() ? "null" : jsonString(i.startTimeIso));
    field("start_time_days", number(i.startTimeDays));
    field("frequency_hz", number(std::int64_t{i.frequencyHz}));
    field("sample_period_s", number(i.samplePeriodSeconds));
    field("channel_count", number(std::int64_t{i.channelCount}));
    field("record_length", number(std::int64_t{i.recordLength}));
    field("record_count", number(i.recordCount));
    field("trailing_bytes", number(i.trailingBytes));
    field("duration_s", number(i.durationSeconds));
    field("device_reads", number(std::int64_t{i.deviceReads}));
    field("tab_size", number(std::int64_t{i.tabSize}));
    field("usb_errors", number(std::int64_t{i.usbErrors}));
    field("measure_errors", number(std::int64_t{i.measureErrors}));
    field("setup_record", jsonString(i.setupRecord));
    field("note", jsonString(i.note));
    field("systems", jsonString(i.systems));
    std::string channels = "[";
    for (const auto& c : i.channels) {
        // Same comma rule as field: nothing has been added yet while channels is just "[".
        if (channels.size() > 1)
            channels += ",";
        // The JSON index is 1-based, unlike ChannelInfo::index.
        channels += "\n    {\"index\": " + std::to_string(c.index + 1) +
                    ", \"name\": " + jsonString(c.name) + ", \"unit\": " + jsonString(c.unit) +
                    ", \"system\": " + jsonString(c.system) + ", \"input\": " +
                    jsonString(c.input) + ", \"sensor\": " + jsonString(c.sensor) +
                    ", \"calibration_date\": " + jsonString(c.calibrationDate) +
                    ", \"calib_a\": " + number(c.calibA) + ", \"calib_b\": " + number(c.calibB) +
                    ", \"calib_c\": " + number(c.calibC) +
                    ", \"decimals\": " + std::to_string(c.decimals) + "}";
    }
    // An empty channel list stays on one line as [].
    channels += i.channels.empty() ? "]" : "\n  ]";
    field("channels", channels);
    return out + "\n}\n";
}

} // namespace zr90
