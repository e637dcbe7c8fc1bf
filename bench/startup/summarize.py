#!/usr/bin/env python3
"""Prints the start-up table: medians per bitmap and program, and the ratios orvex/bare.

usage: summarize.py RESULTS
RESULTS has one line a measurement:
PROGRAM BITMAP first_frame_ms=MS vmhwm_kib=KIB maxrss_kib=KIB wheel_frame_ms=MS
"""
import collections
import statistics
import sys


def read_results(path):
    samples = collections.defaultdict(list)
    with open(path) as results:
        for line in results:
            program, bitmap, *pairs = line.split()
            values = dict(pair.split("=") for pair in pairs)
            samples[bitmap, program].append(
                (float(values["first_frame_ms"]), int(values["vmhwm_kib"]) / 1024,
                 float(values["wheel_frame_ms"])))
    return samples


def megapixels(bitmap):
    width, height = bitmap.split("x")
    return int(width) * int(height) / 1e6


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    samples = read_results(sys.argv[1])
    bitmaps = sorted({bitmap for bitmap, _ in samples}, key=megapixels)
    print(f"{'bitmap':<22}{'runs':>5}{'orvex ms':>10}{'bare ms':>9}{'ratio':>7}"
          f"{'orvex MiB':>11}{'bare MiB':>10}{'ratio':>7}{'orvex wheel':>12}{'bare wheel':>11}{'ratio':>7}")
    for bitmap in bitmaps:
        orvex, bare = samples[bitmap, "orvex"], samples[bitmap, "bare"]
        orvex_ms, orvex_mib, orvex_wheel = (statistics.median(column) for column in zip(*orvex))
        bare_ms, bare_mib, bare_wheel = (statistics.median(column) for column in zip(*bare))
        label = f"{bitmap} ({megapixels(bitmap):.1f} MP)"
        print(f"{label:<22}{min(len(orvex), len(bare)):>5}{orvex_ms:>10.0f}{bare_ms:>9.0f}"
              f"{orvex_ms / bare_ms:>7.2f}{orvex_mib:>11.0f}{bare_mib:>10.0f}{orvex_mib / bare_mib:>7.2f}"
              f"{orvex_wheel:>12.1f}{bare_wheel:>11.1f}{orvex_wheel / bare_wheel:>7.2f}")


if __name__ == "__main__":
    main()
