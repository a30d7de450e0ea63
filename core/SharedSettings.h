#pragma once
// The settings block "Ustawienia": measurement parameters, calibration, control flags and
// status, shared by every program of the suite. Each field has one writer at a time; flags and
// indices are polled by the other processes (see SharedAccess.h for the accessors).

#include <cstddef>
#include <cstdint>

namespace zr90 {

// One acquisition process's progress in the running measurement (32 bytes).
struct AcquisitionSlot {
    std::int32_t pid;              // 0: slot free
    std::int32_t firstChannel;     // first channel of the table the process fills
    std::int32_t channels;         // channels it fills
    std::int32_t state;            // AcquisitionState
    std::int64_t framesFilled;     // frames of this measurement written into the table
    std::int64_t framesLost;       // frame-counter gaps seen in this measurement
};
static_assert(sizeof(AcquisitionSlot) == 32);

enum AcquisitionState : std::int32_t {
    kAcquisitionIdle = 0,
    kAcquisitionMeasuring = 1,
    kAcquisitionEnded = 2,
    kAcquisitionFailed = 3,
};

// Live state of the running measurement. It sits in the tail of usbFileName's 700 bytes, which
// only ever held a short name that no operation uses; a peer that rewrites the whole name field
// only zeroes it, which reads as "nothing measured yet". Packed to 4 so that it fills the 636
// bytes exactly; every 8-byte field still sits at an 8-byte boundary of the block (asserted
// below), so it is read and written atomically like the other shared fields.
#pragma pack(push, 4)
struct MeasurementProgress {
    std::int64_t recordsPublished; // master: records of this measurement in the table, from 0
    std::int64_t recordsSaved;     // master: records of this measurement appended to the file
    std::int32_t measurementSerial; // main program: one more at every START
    std::int32_t reserved20;
    AcquisitionSlot systems[16];   // one per acquisition process, by start order
    // Each slot's process: the measurementSerial it read when it began its current (or last)
    // measurement, so that the master tells a process of this measurement from one that has
    // not begun it yet.
    std::int32_t slotSerial[16];
    std::uint8_t spare[36];
};
#pragma pack(pop)
static_assert(sizeof(MeasurementProgress) == 636);
static_assert(offsetof(MeasurementProgress, systems) == 24);
static_assert(offsetof(MeasurementProgress, slotSerial) == 536);

struct SharedSettings {
    std::int32_t iloscKanalow;     // channels in one device frame
    std::int32_t ringSize;         // length of the acquisition ring
    std::int32_t tabSize;          // records in the data table
    std::int32_t iloscPomiarow;    // device reads a measurement lasts; <= 0 continuous
    char usbString[100];           // set-up record sent to the device
    std::int32_t writeIndex;       // next record the master writes; also the oldest one
    std::int32_t measure_errors;   // frame-counter gaps of the last measurement
    std::int32_t USB_errors;       // status of the last device connection
    std::int32_t readTimeoutMs;    // device read timeout
    std::uint8_t reserved132;
    // 1 once the master acquisition has ended its measurement (its last records written and
    // measure_errors stored); 0 while one runs. An unused byte of the layout: peers that do
    // not know it leave it 0.
    std::uint8_t measurementEnded;
    std::uint8_t saveRecords;      // 1: the master appends every record to the file
    std::uint8_t reserved135;
    std::uint8_t measureOn;        // a measurement is running
    std::uint8_t reserved137;
    std::uint8_t reserved138;      // never touched by reset
    std::uint8_t reserved139;
    std::uint8_t quitRequest;      // 1: every acquisition process must end
    std::uint8_t newFileRequest;   // 1: the master reopens fileName before its next append
    std::uint8_t padding142[2];
    float calibB[32];
    float calibC[32];
    double deltaT;                 // sample period in days
    char fileName[700];            // recording file the master appends to
    char textFileName[700];
    char usbFileName[64];          // 700 bytes in the layout; the name uses the head only
    MeasurementProgress progress;  // the remaining 636 bytes of the name field
    float calibA[32];
    std::int32_t lastFirstChannel; // firstChannel of the acquisition process started last
    float meterValues[64];         // serial meter readings in reply order
    std::int32_t meterCount;       // valid entries in meterValues
    std::uint8_t reserved2900[4];
};

static_assert(sizeof(SharedSettings) == 2904);
static_assert(offsetof(SharedSettings, iloscKanalow) == 0);
static_assert(offsetof(SharedSettings, ringSize) == 4);
static_assert(offsetof(SharedSettings, tabSize) == 8);
static_assert(offsetof(SharedSettings, iloscPomiarow) == 12);
static_assert(offsetof(SharedSettings, usbString) == 16);
static_assert(offsetof(SharedSettings, writeIndex) == 116);
static_assert(offsetof(SharedSettings, measure_errors) == 120);
static_assert(offsetof(SharedSettings, USB_errors) == 124);
static_assert(offsetof(SharedSettings, readTimeoutMs) == 128);
static_assert(offsetof(SharedSettings, reserved132) == 132);
static_assert(offsetof(SharedSettings, measurementEnded) == 133);
static_assert(offsetof(SharedSettings, saveRecords) == 134);
static_assert(offsetof(SharedSettings, measureOn) == 136);
static_assert(offsetof(SharedSettings, reserved138) == 138);
static_assert(offsetof(SharedSettings, quitRequest) == 140);
static_assert(offsetof(SharedSettings, newFileRequest) == 141);
static_assert(offsetof(SharedSettings, calibB) == 144);
static_assert(offsetof(SharedSettings, calibC) == 272);
static_assert(offsetof(SharedSettings, deltaT) == 400);
static_assert(offsetof(SharedSettings, fileName) == 408);
static_assert(offsetof(SharedSettings, textFileName) == 1108);
static_assert(offsetof(SharedSettings, usbFileName) == 1808);
static_assert(offsetof(SharedSettings, progress) == 1872);
static_assert((offsetof(SharedSettings, progress) + offsetof(MeasurementProgress, systems)) % 8 == 0);
static_assert(offsetof(SharedSettings, progress) + offsetof(MeasurementProgress, slotSerial) == 2408);
static_assert(offsetof(SharedSettings, calibA) == 2508);
static_assert(offsetof(SharedSettings, lastFirstChannel) == 2636);
static_assert(offsetof(SharedSettings, meterValues) == 2640);
static_assert(offsetof(SharedSettings, meterCount) == 2896);
static_assert(offsetof(SharedSettings, reserved2900) == 2900);

constexpr std::size_t kSharedSettingsSize = sizeof(SharedSettings);

// Device status codes stored in USB_errors.
enum UsbStatus : std::int32_t {
    kUsbOk = 0,
    kUsbConfigurationFailed = 1,
    kUsbClaimFailed = 2,
    kUsbSetupNotSent = 3,
    kUsbReadFailed = 4,
    kUsbInitFailed = 5,
};

constexpr const char* kDefaultUsbString = "R801;40010000000010203043320212226000102030405";
constexpr double kDefaultDeltaT = 2.3148148148148148e-08; // 2 ms in days

// Sets every field that has a reset value; byte 138, the two padding bytes after
// newFileRequest, the progress block except its two record counts, and everything from
// lastFirstChannel on keep their contents.
void resetSharedSettings(SharedSettings& s);

// 2 x (whole frames in one 64-byte transfer) x (1000 div f), never below 1000 ms.
// A frequency of 0 or less gives 1000.
std::int32_t readTimeoutFor(std::int32_t channels, std::int32_t frequencyHz);

// Sample period in days: (1 / f) / 86400. A frequency of 0 or less gives 0 ("no period"),
// which the displays show as unknown instead of dividing by zero.
double deltaTFor(double frequencyHz);

} // namespace zr90
