#!/usr/bin/env python3
"""numpy.savetxt of the records of a recording, for comparison with the program's text export.

Usage: savetxt_bench.py RECORDING CHANNELS OUTPUT [--cpu]

Reads the 144-byte records behind the 13800-byte header (time as a double in days, 32 float
channels, 8 spare bytes) and writes one line per record: the time in seconds ("%9.3f", numpy
has no minutes:seconds form) and CHANNELS values " %6.4f", CR LF line ends. Prints the seconds
the read and the write took, nothing else: wall-clock seconds, or with --cpu the processor
seconds of this process (for a comparison with a program measured by its processor time on a
busy machine).
"""
import sys
import time

import numpy as np

HEADER = 13800
RECORD = np.dtype([("time", "<f8"), ("values", "<f4", (32,)), ("spare", "V8")])


def main():
    recording, channels, output = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    clock = time.process_time if "--cpu" in sys.argv[4:] else time.perf_counter
    start = clock()
    records = np.fromfile(recording, dtype=RECORD, offset=HEADER)
    table = np.empty((records.size, channels + 1), dtype=np.float64)
    table[:, 0] = records["time"] * 86400.0
    table[:, 1:] = records["values"][:, :channels]
    np.savetxt(output, table, fmt="%9.3f" + " %6.4f" * channels, newline="\r\n")
    print(clock() - start)


if __name__ == "__main__":
    main()
