#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Table of the in-process benchmarks' figures, from their outputs (one
NAME.txt per benchmark executable in the folder given).

Reads QBENCHMARK results ("RESULT : Class::function():"case":" followed by
"N msecs per iteration ...") and lines of benchmarks that print their own
figures ("what ... median N us ...").
"""

import os
import re
import sys

QTEST_RESULT = re.compile(r'^RESULT : \w+::(\w+)\(\):(?:"(.*)":)?\s*$')
QTEST_FIGURE = re.compile(r"^\s*([\d.]+) (\S+) per iteration")
OWN_FIGURE = re.compile(r"^(\S.*?)\s+median\s+([\d.]+)\s*(\S+)(.*)$")
UNITS = {"msecs": 1.0, "usecs": 1e-3, "nsecs": 1e-6, "us": 1e-3, "ms": 1.0, "ns": 1e-6, "s": 1e3}


def rows_of(path):
    rows, pending = [], None
    with open(path, encoding="utf-8", errors="replace") as output:
        for line in output:
            line = line.rstrip("\n")
            result = QTEST_RESULT.match(line)
            if result:
                pending = (result.group(1), result.group(2) or "")
                continue
            figure = QTEST_FIGURE.match(line)
            if pending and figure:
                value, unit = float(figure.group(1)), figure.group(2)
                if unit in UNITS:
                    rows.append((pending[0], pending[1], value * UNITS[unit], ""))
                else:
                    rows.append((pending[0], pending[1], None, "%s %s" % (value, unit)))
                pending = None
                continue
            own = OWN_FIGURE.match(line)
            if own and own.group(3) in UNITS:
                rows.append((own.group(1), "", float(own.group(2)) * UNITS[own.group(3)],
                             " ".join(own.group(4).split())))
    return rows


def shown(ms):
    if ms is None:
        return "n/a"
    if ms < 1:
        return "%.1f us" % (ms * 1000)
    return "%.2f ms" % ms


def main(folder):
    status = {}
    if os.path.exists(os.path.join(folder, "status")):
        for line in open(os.path.join(folder, "status"), encoding="ascii"):
            code, name = line.split()
            status[name] = int(code)
    names = sorted(n[:-4] for n in os.listdir(folder) if n.endswith(".txt"))
    print("In-process benchmarks (wall time per iteration; QBENCHMARK: median of its runs)")
    print("  %-18s %-24s %-22s %12s" % ("executable", "benchmark", "case", "time"))
    for name in names:
        rows = rows_of(os.path.join(folder, name + ".txt"))
        if status.get(name, 0) != 0:
            print("  %-18s exited with status %d (see %s.txt)" % (name, status[name], os.path.join(folder, name)))
        for function, case, ms, extra in rows:
            print("  %-18s %-24s %-22s %12s  %s" % (name, function[:24], case[:22], shown(ms), extra))


if __name__ == "__main__":
    main(sys.argv[1])
