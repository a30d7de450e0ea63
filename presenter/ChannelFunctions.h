#pragma once
// The measurement functions of the presenter channels over the private copies of one pass.
//
// Data window: the newest records of the table copy, walking backwards from the newest record
// (the one before writeIndex) round the ring, bufferLength records or the whole table for a
// buffer length of 0. A window longer than the table goes round it again. The table copy holds
// only the records of the running measurement (see MeasurementCopies).
//
// Inputs: input K is value K - 1 of a record. A record holds 32 values, while the page lets
// the user choose up to 64, so inputs outside 1..32 (and the current input 33 of a power
// channel on input 32) read 0 in every record: the channel shows 0.

#include "presenter/ChannelValues.h"
#include "presenter/MeasurementCopies.h"
#include "presenter/Moc1fazy.h"
#include "presenter/MojPresenterOptions.h"

namespace zr90 {

// The longest buffer length the channel settings page offers.
constexpr int kMaxBufferLength = 60000;

// The window length a buffer length asks for: the buffer length, or the whole table for 0.
// Only an edited configuration file holds a buffer length outside 0..60000: a negative one
// counts as 0, a larger one as 60000, so that no pass walks the table for minutes.
int dataWindowLength(int bufferLength, int recordCount);

// Mean of input K over the data window, summed in double precision; 0 for an empty table.
double windowMean(const MeasurementCopies& copies, int input, int bufferLength);

// Root of the mean squared deviation from the window's mean (the alternating part); 0 for an
// empty table or a constant signal.
double windowRms(const MeasurementCopies& copies, int input, int bufferLength);

class ChannelFunctions {
public:
    // The value of channel ch (1..64) for this pass. A channel whose function does not run
    // (SUM2, DIFF, SUM3 and P with a buffer length other than 0, a function index outside
    // 0..11, or no table copy) returns its previous value from `values`. Operands are channel
    // numbers: those of lower-numbered channels hold this pass's values already.
    double computeChannel(int ch, const MojPresenterOptions& options,
                          const MeasurementCopies& copies, const ChannelValues& values);

    const Moc1fazy& power() const { return power_; }

private:
    Moc1fazy power_;
};

} // namespace zr90
