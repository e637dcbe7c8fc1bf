"""The median of a benchmark's runs, with their spread, for the tables of bench/run.sh and
bench/suite.sh."""
import statistics


class Median(float):
    """The median of some runs; a float, so that ratios and comparisons take it as it is, which also
    keeps the runs' interquartile range (low, high) for the tables."""

    def __new__(cls, values):
        values = list(values)
        median = super().__new__(cls, statistics.median(values))
        median.runs = len(values)
        if median.runs > 1:
            median.low, _, median.high = statistics.quantiles(values, n=4, method="inclusive")
        else:
            median.low = median.high = values[0]
        return median

    def spread(self, digits=0):
        """The interquartile range as text; empty for a single run, which has none."""
        return f"{self.low:.{digits}f}-{self.high:.{digits}f}" if self.runs > 1 else ""
