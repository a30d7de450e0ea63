#pragma once
// What the acquisition cycle needs of a device connection. A transport delivers "reads": over
// USB a chunk of the device's byte stream (frames may straddle chunks), over TCP one text line
// that carries whole frames. Every read waits at most the time it is given, so the caller can
// look at measureOn and quitRequest at least once a second whatever the device does.

#include "core/SharedSettings.h"

#include <string>
#include <string_view>

namespace zr90 {

enum class Framing {
    Stream, // frames are cut from the concatenated reads
    Lines,  // each read is a line of whole frames, cut from its start
};

enum class ReadStatus {
    Data,    // `data` holds what arrived
    Timeout, // nothing (complete) arrived within the time given
    Failed,  // the device is gone or the connection closed: the measurement and program end
};

struct ReadResult {
    ReadStatus status = ReadStatus::Timeout;
    std::string_view data; // valid until the next read
};

class Transport {
public:
    virtual ~Transport() = default;

    virtual Framing framing() const = 0;

    // Once, when the acquisition loop is entered. Returns false when the program must end
    // (failureText says why); a transport may store a status into USB_errors.
    virtual bool open(SharedSettings& settings) = 0;

    // At the start of every measurement: prepare the device and send the set-up record
    // (settings.usbString) as the transport does. Returns false when the program must end.
    virtual bool beginMeasurement(SharedSettings& settings, bool firstMeasurement) = 0;

    virtual ReadResult read(int timeoutMs) = 0;

    // At the end of every measurement (the device may be released here).
    virtual void endMeasurement(SharedSettings& settings) = 0;

    // When the program ends.
    virtual void close() = 0;

    // The text to show when open, beginMeasurement or read failed; empty when nothing is shown.
    virtual std::string failureText() const = 0;

    // How long a silent device is waited for before a read counts as failed; 0: for ever
    // (the reads still return every timeoutMs so that STOP is seen).
    virtual int silenceLimitMs(const SharedSettings& settings) const = 0;

    // The device stayed silent for silenceLimitMs: store the status this means and set the
    // failure text. The measurement and the program end afterwards.
    virtual void silenceExceeded(SharedSettings& /*settings*/) {}

    // True when the data-table view and the device stay between measurements (TCP); false when
    // both are released at the end of every measurement (USB).
    virtual bool keepsTableBetweenMeasurements() const { return false; }
};

} // namespace zr90
