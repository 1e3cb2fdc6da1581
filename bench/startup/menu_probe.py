#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Tells when the calculator's currency menu shows a currency, from outside,
through the desktop's accessibility bus (what a screen reader hears).

Usage: menu_probe.py --out FILE [--app Vantelo] [--timeout SECONDS]

Registers, before the program starts, for the accessibility events a combo
box sends when its current row changes. Qt publishes a combo box's new current
text as a change of its accessible name followed by a selection change, and
sends them only while someone listens to value changes, hence the listener on
"object:value-changed" too. The currency menu is the combo box whose name reads like "USD - …" or "… - USD"
(the pattern of the end-to-end suite). The moment is taken on CLOCK_MONOTONIC
(time.monotonic_ns) as the event is received, before anything is asked back
from the program; once the name is checked, FILE receives that moment in
nanoseconds and the menu's place on the screen: "NS X Y WIDTH HEIGHT".

The event reaches this probe 13 to 21 ms after the menu was filled (measured
with a stand-in program that logs the moment it fills its menu): the way
through the accessibility bus is too slow to time a refresh of a few
milliseconds. xprobe.py therefore takes the moment from the screen: the last
time the menu's place was drawn before the event came (--wait-file).

Prints "ready" on standard output once listening; exits 0 after writing FILE,
1 after --timeout seconds without such an event.
"""

import argparse
import os
import re
import sys
import time

import pyatspi
from gi.repository import GLib

CURRENCY_MENU = re.compile(r"^[A-Z]{3} - |- [A-Z]{3}$")
EVENTS = (
    "object:value-changed",
    "object:property-change:accessible-name",
    "object:selection-changed",
)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", required=True)
    parser.add_argument("--app", default="Vantelo")
    parser.add_argument("--timeout", type=float, default=30.0)
    options = parser.parse_args()
    found = []

    def on_event(event):
        when = time.monotonic_ns()
        if found:
            return
        try:
            source = event.source
            if source.getRoleName() != "combo box" or not CURRENCY_MENU.search(source.name or ""):
                return
            if source.getApplication().name != options.app:
                return
        except Exception:  # a control that went away meanwhile
            return
        try:
            box = source.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            place = "%d %d %d %d" % (box.x, box.y, box.width, box.height)
        except Exception:
            place = ""
        found.append(when)
        with open(options.out + ".part", "w", encoding="ascii") as out:
            out.write(("%d %s" % (when, place)).strip() + "\n")
        os.rename(options.out + ".part", options.out)
        pyatspi.Registry.stop()

    for name in EVENTS:
        pyatspi.Registry.registerEventListener(on_event, name)
    GLib.timeout_add(int(options.timeout * 1000), pyatspi.Registry.stop)
    print("ready", flush=True)
    pyatspi.Registry.start()
    return 0 if found else 1


if __name__ == "__main__":
    sys.exit(main())
