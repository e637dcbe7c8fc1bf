#!/usr/bin/env python3
"""Prints the start-up table: per bitmap and measure, the medians of Orvex, of the Qt baseline and
of the bare pipeline with their interquartile ranges, and the ratios of Orvex to both.

usage: summarize.py RESULTS
RESULTS has one line a measurement, PROGRAM being orvex, qt or bare:
PROGRAM BITMAP first_frame_ms=MS vmhwm_kib=KIB maxrss_kib=KIB wheel_frame_ms=MS
"""
import collections
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from medians import Median  # noqa: E402

PROGRAMS = ("orvex", "qt", "bare")
MEASURES = (("first frame ms", "first_frame_ms", 1.0, 0), ("peak MiB", "vmhwm_kib", 1024.0, 0),
            ("wheel frame ms", "wheel_frame_ms", 1.0, 1))


def read_results(path):
    samples = collections.defaultdict(list)
    with open(path) as results:
        for line in results:
            program, bitmap, *pairs = line.split()
            samples[bitmap, program].append(dict(pair.split("=") for pair in pairs))
    return samples


def megapixels(bitmap):
    width, height = bitmap.split("x")
    return int(width) * int(height) / 1e6


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    samples = read_results(sys.argv[1])
    bitmaps = sorted({bitmap for bitmap, _ in samples}, key=megapixels)
    columns = "".join(f"{program:>8} {'(IQR)':<13}" for program in PROGRAMS)
    print(f"{'bitmap':<21}{'measure':<16}{'runs':>5}{columns}{'orvex/qt':>9}{'orvex/bare':>11}")
    for bitmap in bitmaps:
        label = f"{bitmap} ({megapixels(bitmap):.1f} MP)"
        runs = min(len(samples[bitmap, program]) for program in PROGRAMS)
        for name, key, scale, digits in MEASURES:
            orvex, qt, bare = (Median(float(values[key]) / scale for values in samples[bitmap, program])
                               for program in PROGRAMS)
            cells = "".join(f"{median:>8.{digits}f} {'(' + median.spread(digits) + ')' if median.runs > 1 else '':<13}"
                            for median in (orvex, qt, bare))
            print(f"{label:<21}{name:<16}{runs:>5}{cells}{orvex / qt:>9.2f}{orvex / bare:>11.2f}")


if __name__ == "__main__":
    main()
