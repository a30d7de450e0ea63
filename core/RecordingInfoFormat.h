#pragma once
// A recording's description for people (aligned lines) and for programs (one JSON object).

#include "core/RecordingInfo.h"

#include <string>

namespace zr90 {

std::string recordingInfoText(const RecordingInfo& info);

// Keys: file_size, header_type, start_time, start_time_days, frequency_hz, sample_period_s,
// channel_count, record_length, record_count, trailing_bytes, duration_s, device_reads,
// tab_size, usb_errors, measure_errors, setup_record, note, systems, and channels (an array of
// objects: index (1-based), name, unit, system, input, sensor, calibration_date, calib_a,
// calib_b, calib_c, decimals). Numbers that are not finite are null.
std::string recordingInfoJson(const RecordingInfo& info);

// A JSON string literal of a UTF-8 text, with the quotes.
std::string jsonString(std::string_view text);

} // namespace zr90
