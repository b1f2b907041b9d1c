#!/usr/bin/env python3
"""The scipy yardstick of the curve benchmarks (tav_bench_curves runs it).

Reads one page's sections and the plot's column frequencies as JSON on
standard input, times scipy.signal.sosfreqz plus the conversion to dB in two
ways, and writes the medians (processor seconds per call) as JSON:
  rows:  one sosfreqz per point and its dB row, then their sum (what a page
         recompute produces);
  total: one sosfreqz of the whole cascade and its dB (the sum alone).
max_diff_db is the largest difference between scipy's total and the
project's, which the input carries. Exits with status 3 when scipy is absent.
"""
import json
import sys
import time

try:
    import numpy as np
    from scipy.signal import sosfreqz
except ImportError:
    sys.exit(3)

FS = 48000.0


def median_seconds(fn, min_seconds=0.3, rounds=7):
    # Calls per round chosen so that a round takes about min_seconds / rounds.
    fn()
    start = time.process_time()
    fn()
    once = max(time.process_time() - start, 1e-6)
    per_round = max(1, int(min_seconds / rounds / once))
    samples = []
    for _ in range(rounds):
        start = time.process_time()
        for _ in range(per_round):
            fn()
        samples.append((time.process_time() - start) / per_round)
    samples.sort()
    return samples[len(samples) // 2]


def main():
    data = json.load(sys.stdin)
    freqs = np.asarray(data["freqs"], dtype=float)
    points = []
    for b0, b1, b2, a1, a2, count in data["sections"]:
        points.append(np.array([[b0, b1, b2, 1.0, a1, a2]] * int(count)))
    cascade = np.vstack([p for p in points if len(p)])

    def rows():
        out = [20 * np.log10(np.abs(sosfreqz(p, worN=freqs, fs=FS)[1])) for p in points if len(p)]
        return np.sum(out, axis=0)

    def total():
        return 20 * np.log10(np.abs(sosfreqz(cascade, worN=freqs, fs=FS)[1]))

    diff = float(np.max(np.abs(total() - np.asarray(data["total"], dtype=float))))
    json.dump({"rows": median_seconds(rows), "total": median_seconds(total), "max_diff_db": diff},
              sys.stdout)


if __name__ == "__main__":
    main()
