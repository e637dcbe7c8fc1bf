#!/usr/bin/env python3
"""Prints the table of bench/suite.sh: each part's median for Orvex and its baseline with the
interquartile range of their runs, the ratio, the target and whether it is met (a floor, which no
program on the stack can go below, has no target); then the time and memory of each document of the
series.

usage: suite_table.py RESULTS
RESULTS has one line a measurement, PART PROGRAM key=value..., where PART is `empty` (start-up with
no file), a bitmap size WIDTHxHEIGHT (first frame, memory and wheel frame; the line's first two
words are then PROGRAM BITMAP), `print`, or `series` (documents opened one after another, with feh's cold starts beside them).
"""
import collections
import os
import re
import statistics
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from medians import Median  # noqa: E402

FRAME_TARGET = 1.10
WHEEL_TARGET = 1.15
START_TARGET = 1.5
PRINT_TARGET = 1.0
GROWTH_TARGET = 1.15
HANDOVER_TARGET = 1.5


def is_bitmap(word):
    return re.fullmatch(r"\d+x\d+", word) is not None


def read_results(path):
    samples = collections.defaultdict(list)
    with open(path) as results:
        for line in results:
            first, second, *pairs = line.split()
            part, program = (second, first) if is_bitmap(second) else (first, second)
            samples[part, program].append(dict(pair.split("=") for pair in pairs))
    return samples


def median(samples, key, scale=1.0):
    return Median(float(values[key]) / scale for values in samples)


def megapixels(bitmap):
    width, height = bitmap.split("x")
    return int(width) * int(height) / 1e6


def comparison_rows(samples):
    rows = [("start-up, no file (ms)", "Qt main window", median(samples["empty", "orvex"], "first_frame_ms"),
             median(samples["empty", "bare"], "first_frame_ms"), START_TARGET)]
    bitmaps = sorted({part for part, _ in samples if is_bitmap(part)}, key=megapixels)
    # First frame and memory against the Qt baseline, each followed by the bare pipeline as the floor.
    measures = [("first frame", "first_frame_ms", "ms", 1.0, [("qt", "VTK in Qt main window", FRAME_TARGET),
                                                              ("bare", "bare VTK pipeline", None)]),
                ("peak memory", "vmhwm_kib", "MiB", 1024.0, [("qt", "VTK in Qt main window", FRAME_TARGET),
                                                             ("bare", "bare VTK pipeline", None)]),
                ("wheel frame", "wheel_frame_ms", "ms", 1.0, [("bare", "bare VTK pipeline", WHEEL_TARGET)])]
    for name, key, unit, scale, baselines in measures:
        for baseline, baseline_name, target in baselines:
            for bitmap in bitmaps:
                rows.append((f"{name} {megapixels(bitmap):.1f} MP ({unit})", baseline_name,
                             median(samples[bitmap, "orvex"], key, scale),
                             median(samples[bitmap, baseline], key, scale), target))
    rows.append(("print to PDF, 16 MP (ms)", "ImageMagick convert", median(samples["print", "orvex"], "ms"),
                 median(samples["print", "convert"], "ms"), PRINT_TARGET))
    return rows


def series_rows(series):
    documents = [values for values in series if "document" in values]
    half = len(documents) // 2
    times = [float(values["open_ms"]) for values in documents]
    rss = [int(values["rss_kib"]) / 1024 for values in documents]
    growth = [later - earlier for earlier, later in zip(rss, rss[1:])]
    # The first document also pays for what any first document loads, so growth starts at the second.
    first_growth, last_growth = growth[:half - 1], growth[half - 1:]
    count = len(documents)
    return [(f"{count} documents: open time, last {count - half} (ms)", f"first {half}",
             statistics.median(times[half:]), statistics.median(times[:half]), GROWTH_TARGET),
            (f"{count} documents: memory a document, last {len(last_growth)} (MiB)",
             f"documents 2-{half}", statistics.mean(last_growth), statistics.mean(first_growth), GROWTH_TARGET)]


def handover_times(series):
    opens = [float(values["open_ms"]) for values in series if "document" in values]
    colds = [float(values["start_ms"]) for values in series if "cold" in values]
    return opens, colds


def handover_row(series):
    opens, colds = handover_times(series)
    return [("open into a running instance, 1 MP (ms)", "feh, started cold", Median(opens), Median(colds),
             HANDOVER_TARGET)]


def spread(figure):
    """The interquartile range of a median of runs; a single figure has none."""
    text = figure.spread(1) if isinstance(figure, Median) else ""
    return f"({text})" if text else ""


def print_table(rows):
    print(f"{'part':<44}{'orvex':>9} {'(IQR)':<16}{'baseline':>9} {'(IQR)':<16}{'baseline is':<22}{'ratio':>6}"
          f"{'target':>8}  met")
    for part, baseline_name, orvex, baseline, target in rows:
        ratio = orvex / baseline
        goal, met = ("floor", "-") if target is None else (f"<={target:.2f}", "yes" if ratio <= target else "NO")
        print(f"{part:<44}{orvex:>9.1f} {spread(orvex):<16}{baseline:>9.1f} {spread(baseline):<16}"
              f"{baseline_name:<22}{ratio:>6.2f}{goal:>8}  {met}")


def print_series(series):
    ready = next(values for values in series if "ready_rss_kib" in values)
    print(f"\ndocuments opened one after another; resident memory with none open: "
          f"{int(ready['ready_rss_kib']) / 1024:.0f} MiB")
    print(f"{'document':>8}{'open ms':>9}{'MiB':>7}")
    for values in series:
        if "document" in values:
            print(f"{values['document']:>8}{float(values['open_ms']):>9.1f}{int(values['rss_kib']) / 1024:>7.0f}")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    samples = read_results(sys.argv[1])
    series = samples["series", "orvex"]
    print_table(comparison_rows(samples) + series_rows(series) + handover_row(series))
    print_series(series)


if __name__ == "__main__":
    main()
