#pragma once
// This process's entry in the settings block's progress slots: claimed at start, kept up to date
// through every measurement (state, frames filled, frames lost), freed when the process ends. The
// main program reads the slots to show each system's health; the master reads them to know how
// far every system has filled the table before it records a record.

#include "core/SharedSettings.h"

#include <cstdint>

namespace zr90 {

constexpr int kProgressSlots = 16;

// Whether a process with this id still exists (a crashed process leaves its slot behind).
bool processAlive(std::int32_t pid);

class ProgressSlot {
public:
    // Takes the first slot that is free or was left by a process that no longer exists.
    // channels 0 for a process that fills no channels of the table (meter, idle transports).
    ProgressSlot(SharedSettings& settings, int firstChannel, int channels);
    ~ProgressSlot();
    ProgressSlot(const ProgressSlot&) = delete;
    ProgressSlot& operator=(const ProgressSlot&) = delete;

    // -1 when all slots were taken by live processes: the process runs without one.
    int index() const { return index_; }

    // A new measurement: its serial, no frames yet, measuring.
    void begin();
    void filled(std::int64_t frames, std::int64_t lost);
    void setState(AcquisitionState state);

    // Frees the slot now (also done by the destructor).
    void release();

private:
    void claim();

    SharedSettings& settings_;
    int firstChannel_;
    int channels_;
    int index_ = -1;
};

} // namespace zr90
