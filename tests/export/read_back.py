#!/usr/bin/python3
"""Reads an exported recording back with independent readers and compares every value with
the recording itself.

Usage: read_back.py FORMAT OUTPUT RECORDING EXPECT_JSON

FORMAT is csv, hdf5 or mat (MATLAB 7.3, an HDF5 file). EXPECT_JSON holds "channels" (0-based,
in export order), "from" and "to" (seconds or null), "names" and "units". The recording is read
with numpy from its own layout: a 13800-byte header, then 144-byte records (time as a double in
days, 32 float channels, 8 spare bytes). Prints "ok N" (N records compared) and exits 0, or
prints what differs and exits 1.
"""
import csv
import datetime
import io
import json
import struct
import sys

import numpy as np

HEADER = 13800
RECORD = np.dtype([("time", "<f8"), ("values", "<f4", (32,)), ("spare", "V8")])
EPOCH = datetime.datetime(1899, 12, 30)


def text(raw):
    return raw.split(b"\0", 1)[0].decode("cp1250")


def recording(path, expect):
    with open(path, "rb") as f:
        head = f.read(HEADER)
    start, = struct.unpack_from("<d", head, 1008)
    frequency, = struct.unpack_from("<i", head, 1028)
    measure_errors, = struct.unpack_from("<i", head, 1044)
    records = np.fromfile(path, dtype=RECORD, offset=HEADER)
    seconds = records["time"] * 86400.0
    keep = np.ones(records.size, dtype=bool)
    if expect["from"] is not None:
        keep &= seconds >= expect["from"]
    if expect["to"] is not None:
        keep &= seconds <= expect["to"]
    records = records[keep]
    meta = {
        "start_time": iso(start),
        "frequency_hz": frequency,
        "measure_errors": measure_errors,
        "note": text(head[3796:5796]),
        "systems": text(head[5924:13800]),
        "channel_names": expect["names"],
        "channel_units": expect["units"],
    }
    return start, records["time"], records["values"][:, expect["channels"]], meta


def iso(days):
    ms = round(days * 86400000.0)
    moment = EPOCH + datetime.timedelta(milliseconds=ms)
    return moment.strftime("%Y-%m-%dT%H:%M:%S.") + "%03d" % (moment.microsecond // 1000)


def check(problems, what, ok):
    if not ok:
        problems.append(what)


def compare_csv(output, start, times, values, meta, problems):
    with open(output, "rb") as f:
        raw = f.read()
    check(problems, "rows do not all end with CR LF",
          raw.endswith(b"\r\n") and raw.count(b"\n") == raw.count(b"\r\n"))
    rows = list(csv.reader(io.StringIO(raw.decode("utf-8"), newline="")))
    check(problems, "header row %r" % (rows[0],),
          rows[0] == ["time_s", "abs_time"] + meta["channel_names"])
    body = rows[1:]
    check(problems, "%d rows, expected %d" % (len(body), times.size), len(body) == times.size)
    if len(body) != times.size:
        return
    got_seconds = np.array([float(r[0]) for r in body], dtype=np.float64)
    check(problems, "time_s differs", np.array_equal(got_seconds, times * 86400.0))
    wrong = [k for k, r in enumerate(body) if r[1] != iso(start + times[k])]
    check(problems, "abs_time differs first at row %s" % (wrong[:1],), not wrong)
    got = np.array([[np.float32(x) for x in r[2:]] for r in body], dtype=np.float32)
    got = got.reshape(values.shape)
    check(problems, "values differ", np.array_equal(got, values, equal_nan=True))
    # The sign of zero survives too.
    check(problems, "signs differ", np.array_equal(np.signbit(got), np.signbit(values)))


def compare_hdf5(output, start, times, values, meta, problems):
    import h5py
    with h5py.File(output, "r") as f:
        for key, want in meta.items():
            got = f.attrs[key]
            if isinstance(want, list):
                got = [str(x) for x in got]
            elif isinstance(want, int):
                got = int(got)
            check(problems, "attribute %s = %r, expected %r" % (key, got, want), got == want)
        check(problems, "/time differs", np.array_equal(f["time"][...], times * 86400.0))
        check(problems, "/time is %s" % f["time"].dtype, f["time"].dtype == np.float64)
        data = f["values"]
        check(problems, "/values is %s" % data.dtype, data.dtype == np.float32)
        check(problems, "/values is not chunked and compressed",
              data.chunks is not None and data.compression is not None)
        check(problems, "/values differs", np.array_equal(data[...], values, equal_nan=True))


def mat_text(f, node):
    if node.attrs.get("MATLAB_empty", 0):
        return ""
    return "".join(chr(c) for c in node[...].ravel())


def compare_mat(output, start, times, values, meta, problems):
    import h5py
    with h5py.File(output, "r") as f:
        info = f["info"]
        got = {
            "start_time": mat_text(f, info["start_time"]),
            "frequency_hz": int(info["frequency_hz"][0, 0]),
            "measure_errors": int(info["measure_errors"][0, 0]),
            "note": mat_text(f, info["note"]),
            "systems": mat_text(f, info["systems"]),
            "channel_names": [mat_text(f, f[r]) for r in info["channel_names"][...].ravel()],
            "channel_units": [mat_text(f, f[r]) for r in info["channel_units"][...].ravel()],
        }
        for key, want in meta.items():
            check(problems, "info.%s = %r, expected %r" % (key, got[key], want),
                  got[key] == want)
        # MATLAB keeps matrices column by column: HDF5 shows them transposed.
        t = f["time"]
        v = f["values"]
        if t.attrs.get("MATLAB_empty", 0):
            check(problems, "time is empty", times.size == 0)
            return
        check(problems, "time differs", np.array_equal(t[...].T.ravel(), times * 86400.0))
        check(problems, "values differ", np.array_equal(v[...].T, values, equal_nan=True))


def main():
    fmt, output, path, expect = sys.argv[1], sys.argv[2], sys.argv[3], json.loads(sys.argv[4])
    start, times, values, meta = recording(path, expect)
    problems = []
    {"csv": compare_csv, "hdf5": compare_hdf5, "mat": compare_mat}[fmt](
        output, start, times, values, meta, problems)
    if problems:
        print("\n".join(problems))
        return 1
    print("ok %d" % times.size)
    return 0


if __name__ == "__main__":
    sys.exit(main())
