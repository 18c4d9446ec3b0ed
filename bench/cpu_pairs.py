#!/usr/bin/env python3
"""CPU time of two whole commands, run in turn (A B A B ...), one process each.

The machine is shared, so its speed drifts: taking the two in pairs keeps their ratio
meaningful. Each run's CPU time (user + system) is what the kernel counts for the finished
child, which is precise to well under a millisecond. Prints the median CPU milliseconds of
each, the ratio of the medians and the median of the pair ratios.

Usage: cpu_pairs.py PAIRS 'COMMAND A' 'COMMAND B'   (each split as a shell splits words)
"""
import resource
import shlex
import statistics
import subprocess
import sys


def cpu_ms(command):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return 1000 * ((after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime))


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    pairs = int(sys.argv[1])
    a, b = shlex.split(sys.argv[2]), shlex.split(sys.argv[3])
    cpu_ms(a), cpu_ms(b)  # warm the file cache
    times = [(cpu_ms(a), cpu_ms(b)) for _ in range(pairs)]
    a_ms = statistics.median(t[0] for t in times)
    b_ms = statistics.median(t[1] for t in times)
    ratio = statistics.median(t[0] / t[1] for t in times if t[1] > 0)
    print(f"{a_ms:.2f} ms CPU against {b_ms:.2f} ms -> x{a_ms / b_ms:.2f} "
          f"(median of {pairs} pair ratios x{ratio:.2f})")


if __name__ == "__main__":
    main()
