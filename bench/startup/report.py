#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Summary of a start-up benchmark run (runs.jsonl of startup-bench.sh).

For the program and the baseline: the median, the smallest and largest value
and the interquartile range of each figure over the measured starts, then the
program / baseline ratio of each pair (a pair is one start of each, one after
the other) with its median and range. Figures that could not be measured
show "n/a".
"""

import json
import statistics
import sys


def quartiles(values):
    if len(values) < 2:
        return values[0], values[0]
    q = statistics.quantiles(values, n=4, method="inclusive")
    return q[0], q[2]


def summary(values, digits=1):
    if not values:
        return "n/a"
    low, high = quartiles(values)
    f = "%%.%df" % digits
    return ("median " + f + "  [min " + f + ", max " + f + "; IQR " + f + "]") % (
        statistics.median(values), min(values), max(values), high - low)


def main(path):
    runs = [json.loads(line) for line in open(path, encoding="utf-8") if line.strip()]
    starts = {"vantelo": {}, "baseline": {}, "before": {}, "floor": {}}
    menu_starts, notes, instructions = {}, [], {}
    for run in runs:
        probe = run.get("probe", {})
        if "error" in probe:
            notes.append("%s %s %s: %s" % (run["program"], run["round"], run["run"], probe["error"]))
        if probe.get("uniform"):
            notes.append("%s %s %s: the window was of one colour after 1 s" % (run["program"], run["round"], run["run"]))
        if run.get("round") == "startup" and "error" not in probe:
            starts[run["program"]][run["run"]] = probe
        elif run.get("round") == "menu" and run.get("run", 0) > 0 and "error" not in probe:
            menu_starts[run["run"]] = probe
            if not probe.get("waited"):
                notes.append("vantelo menu %s: the currency menu was not heard of" % run["run"])
        if run.get("round") == "instructions" and "instructions" in run:
            instructions[run["program"]] = run["instructions"]

    def column(program, key, scale=1.0):
        return [p[key] * scale for p in starts[program].values() if key in p]

    def ratio(upper, lower, key):
        """upper / lower start by start, over the rounds where both were measured."""
        return [starts[upper][i][key] / starts[lower][i][key]
                for i in sorted(set(starts[upper]) & set(starts[lower]))
                if key in starts[upper][i] and starts[lower][i].get(key)]

    kib = 1.0 / 1024
    rows = [
        ("window mapped (ms)", "map_ms", 1.0, 1),
        ("window drawn (ms)", "drawn_ms", 1.0, 1),
        ("peak RSS, VmHWM (MiB)", "hwm_kib", kib, 1),
        ("RSS at drawn + 1 s (MiB)", "rss_kib", kib, 1),
        ("  of it anonymous (MiB)", "anon_kib", kib, 1),
    ]
    pairs = sorted(set(starts["vantelo"]) & set(starts["baseline"]))
    print("Start-up, %d pairs (exec to window; Xvfb, no window manager, accessibility off)" % len(pairs))
    for title, key, scale, digits in rows:
        print("  %s" % title)
        print("    vantelo   %s" % summary(column("vantelo", key, scale), digits))
        print("    baseline  %s" % summary(column("baseline", key, scale), digits))
        ratios = ratio("vantelo", "baseline", key)
        print("    ratio     %s" % summary(ratios, 2))
        if ratios:
            print("              pair by pair: %s" % " ".join("%.2f" % r for r in ratios))
        # An earlier build and the floor, started in the same rounds.
        for extra in ("before", "floor"):
            if not starts[extra]:
                continue
            print("    %-9s %s" % (extra, summary(column(extra, key, scale), digits)))
            print("    ratio     %s  (%s / baseline)" % (summary(ratio(extra, "baseline", key), 2), extra))
        if starts["floor"]:
            print("    ratio     %s  (vantelo / floor)" % summary(ratio("vantelo", "floor", key), 2))

    if "vantelo" in instructions and "baseline" in instructions:
        print("Instructions from exec to the window first drawn (callgrind, one start each)")
        print("    vantelo   %.1f M" % (instructions["vantelo"] / 1e6))
        print("    baseline  %.1f M" % (instructions["baseline"] / 1e6))
        print("    ratio     %.2f" % (instructions["vantelo"] / instructions["baseline"]))
        for extra in ("before", "floor"):
            if extra in instructions:
                print("    %-9s %.1f M (ratio %.2f)" % (extra, instructions[extra] / 1e6,
                                                      instructions[extra] / instructions["baseline"]))
    else:
        print("Instructions from exec to the window first drawn: n/a")

    def menu_column(key):
        return [p[key] for p in menu_starts.values() if key in p]

    if not menu_starts:
        print("Currency menu filled: n/a")
        for note in notes:
            print("  note: " + note)
        return
    print("Currency menu, %d starts (accessibility on; the database exists; feed on the loopback)"
          % len(menu_column("menu_ms")))
    for title, key in (("window drawn (ms)", "drawn_ms"),
                       ("menu filled and drawn (ms)", "menu_ms"),
                       ("menu heard on the accessibility bus (ms)", "menu_heard_ms")):
        print("  %s" % title)
        print("    vantelo   %s" % summary(menu_column(key)))
    refresh = [p["menu_ms"] - p["drawn_ms"] for p in menu_starts.values() if "menu_ms" in p]
    print("  from window drawn to menu drawn (ms)")
    print("    vantelo   %s" % summary(refresh))
    print("    baseline  n/a (no currency menu)")
    for note in notes:
        print("  note: " + note)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "runs.jsonl")
