#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Starts one program on the current X display and times its first window.

Usage: xprobe.py --name NAME [options] -- PROGRAM [ARGS...]

Before the program is started, the probe asks the X server for the events it
needs: the creation and mapping of every top-level window (SubstructureNotify
on the root window) and every change of the screen's pixels (a DAMAGE object on
the root window, reporting raw rectangles). The clock starts just before the
program is executed (CLOCK_MONOTONIC, the clock of time.monotonic_ns):

- "map": the MapNotify of the program's own top-level window named NAME that is
  not transient for another (a dialog is);
- "drawn": the first moment when the rectangles the program has drawn since
  that window was mapped cover the whole window, i.e. its content is on the
  screen. Nothing else draws on this display (no window manager) and the X
  server paints no background for a Qt window, so every rectangle is the
  program's own. Events are read as they arrive; the delay between the X
  server and this probe is well under a millisecond on an idle display;
- "hwm_kib", "rss_kib": VmHWM (peak resident size) and VmRSS of the program from
  /proc/PID/status, read every 20 ms until --hold seconds after "drawn";
- "anon_kib": of the resident size at that moment, the anonymous memory (heap,
  stacks, copied-on-write pages; /proc/PID/smaps_rollup), the rest being pages
  of mapped files (libraries, fonts), mostly shared with other programs;
  with --smaps, the whole /proc/PID/smaps is copied to a file then.

Then the window is checked to be not of one colour (a screenshot of its area),
and the probe waits for --wait-file when asked: menu_probe.py writes there when
it heard that the currency menu shows a currency, with the menu's place on the
screen. "menu_ms" is then the last time before that event when the program
drew over that place (the filled menu reached the screen; the event comes 13 to
21 ms after the fill, the drawing within a few ms of it); a menu filled before
the window was drawn counts as filled when the window was drawn.
"menu_heard_ms" is when the accessibility event arrived.
At last the probe asks the window to close as its title bar's close button
would (WM_DELETE_WINDOW).
A program still running 10 s later is killed.

With --answer-dialogs, a dialog of the program shown before its window
is answered with Return through xdotool; times are
then meaningless, which is what a warm-up run wants.

Prints one JSON object on standard output: start_ns, map_ms, drawn_ms,
hwm_kib, rss_kib, anon_kib, uniform, and with --wait-file waited, menu_heard_ms and
menu_ms; then exit, and error when something went wrong.
"""

import argparse
import json
import os
import select
import signal
import subprocess
import sys
import struct
import time
import zlib

from Xlib import X, Xatom, display
from Xlib.error import XError
from Xlib.ext import damage
from Xlib.protocol import event as xevent


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--name", required=True, help="title of the window to time")
    parser.add_argument("--hold", type=float, default=1.0, help="seconds after drawn to sample memory")
    parser.add_argument("--timeout", type=float, default=30.0, help="bound for the window to be drawn")
    parser.add_argument("--wait-file", help="before closing, wait until this file exists")
    parser.add_argument("--wait-timeout", type=float, default=15.0)
    parser.add_argument("--answer-dialogs", action="store_true")
    parser.add_argument("--log", default=os.devnull, help="the program's output")
    parser.add_argument("--shot", help="PNG of the window's area as it was when found drawn")
    parser.add_argument("--smaps", help="copy of /proc/PID/smaps at the end of --hold")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    options = parser.parse_args()
    if options.command and options.command[0] == "--":
        options.command = options.command[1:]
    if not options.command:
        parser.error("no program to run")
    return options


def now_ns():
    return time.monotonic_ns()


def memory_of(pid):
    """(VmHWM, VmRSS) in KiB, or None once the process is gone."""
    try:
        with open("/proc/%d/status" % pid, encoding="ascii") as status:
            fields = dict(line.split(":", 1) for line in status if ":" in line)
        return int(fields["VmHWM"].split()[0]), int(fields["VmRSS"].split()[0])
    except (OSError, KeyError, ValueError):
        return None


def anonymous_of(pid):
    """Anonymous resident memory in KiB (smaps_rollup), or None."""
    try:
        with open("/proc/%d/smaps_rollup" % pid, encoding="ascii") as rollup:
            for line in rollup:
                if line.startswith("Anonymous:"):
                    return int(line.split()[1])
    except (OSError, ValueError):
        pass
    return None


class Coverage:
    """Which pixels of a w × h window have been drawn."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.rows = [bytearray(width) for _ in range(height)]
        self.missing = width * height

    def add(self, x, y, w, h):
        x0, y0 = max(0, x), max(0, y)
        x1, y1 = min(self.width, x + w), min(self.height, y + h)
        if x0 >= x1 or y0 >= y1:
            return
        drawn = b"\x01" * (x1 - x0)
        for row in self.rows[y0:y1]:
            self.missing -= row.count(0, x0, x1)
            row[x0:x1] = drawn

    def complete(self):
        return self.missing <= 0


class Probe:
    def __init__(self, options):
        self.options = options
        self.d = display.Display()
        if not self.d.has_extension("DAMAGE"):
            raise SystemExit("xprobe: the X server has no DAMAGE extension")
        self.d.damage_query_version()
        self.root = self.d.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.damage = self.root.damage_create(damage.DamageReportRawRectangles)
        self.damage_event = self.d.extension_event.DamageNotify
        self.atoms = {name: self.d.intern_atom(name) for name in
                      ("_NET_WM_NAME", "_NET_WM_PID", "UTF8_STRING", "WM_PROTOCOLS", "WM_DELETE_WINDOW")}
        self.d.sync()
        self.proc = None
        self.start = 0
        self.window = None
        self.geometry = None
        self.coverage = None
        self.later = []  # (ns, x, y, w, h) of what was drawn after "drawn"
        self.result = {}

    # ------------------------------------------------------------ windows

    def prop(self, window, name, kind):
        try:
            reply = window.get_full_property(self.atoms.get(name) or getattr(Xatom, name), kind)
        except XError:
            return None
        return reply.value if reply else None

    def owned(self, window):
        pid = self.prop(window, "_NET_WM_PID", Xatom.CARDINAL)
        return pid is not None and len(pid) > 0 and pid[0] == self.proc.pid

    def title(self, window):
        value = self.prop(window, "_NET_WM_NAME", self.atoms["UTF8_STRING"])
        if value is None:
            value = self.prop(window, "WM_NAME", Xatom.STRING)
        if isinstance(value, bytes):
            value = value.decode("utf-8", "replace")
        return value or ""

    def transient(self, window):
        return self.prop(window, "WM_TRANSIENT_FOR", Xatom.WINDOW) is not None

    def on_map(self, window, when):
        if self.window is not None or not self.owned(window):
            return
        if self.transient(window):
            if self.options.answer_dialogs:
                subprocess.run(["xdotool", "windowfocus", "--sync", str(window.id)],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=10)
                time.sleep(0.2)
                subprocess.run(["xdotool", "key", "Return"], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, timeout=10)
            return
        if self.title(window) != self.options.name:
            return
        try:
            g = window.get_geometry()
        except XError:
            return
        # Only the part of the window on the screen can be drawn.
        screen = self.d.screen()
        x0, y0 = max(g.x, 0), max(g.y, 0)
        x1, y1 = min(g.x + g.width, screen.width_in_pixels), min(g.y + g.height, screen.height_in_pixels)
        if x1 <= x0 or y1 <= y0:
            return
        self.window = window
        self.geometry = (x0, y0, x1 - x0, y1 - y0)
        self.coverage = Coverage(x1 - x0, y1 - y0)
        self.result["map_ms"] = (when - self.start) / 1e6

    def on_damage(self, area, when):
        if self.coverage is None:
            return
        if "drawn_ms" in self.result:
            if len(self.later) < 100000:
                self.later.append((when, area.x, area.y, area.width, area.height))
            return
        x, y, _, _ = self.geometry
        self.coverage.add(area.x - x, area.y - y, area.width, area.height)
        if self.coverage.complete():
            self.result["drawn_ms"] = (when - self.start) / 1e6
            self.drawn_at = when
            if self.options.shot:
                self.save_shot(self.options.shot)

    # ------------------------------------------------------------ loop

    def pump(self, until_ns, done):
        """Handles X events until `done()` or the deadline; False on timeout."""
        fd = self.d.fileno()
        while not done():
            # pending_events() reads what the socket holds without blocking.
            while self.d.pending_events():
                self.handle(self.d.next_event())
                if done():
                    return True
            left = (until_ns - now_ns()) / 1e9
            if left <= 0 or self.proc.poll() is not None:
                return False
            select.select([fd], [], [], min(left, 0.02))
        return True

    def handle(self, ev):
        when = now_ns()
        if ev.type == X.MapNotify:
            self.on_map(ev.window, when)
        elif ev.type == self.damage_event:
            self.on_damage(ev.area, when)

    def run(self):
        with open(self.options.log, "ab") as log:
            self.start = now_ns()
            self.proc = subprocess.Popen(self.options.command, stdin=subprocess.DEVNULL, stdout=log,
                                         stderr=subprocess.STDOUT)
        self.result["start_ns"] = self.start
        self.result["pid"] = self.proc.pid
        deadline = self.start + int(self.options.timeout * 1e9)
        if not self.pump(deadline, lambda: "drawn_ms" in self.result):
            self.result["error"] = ("the program ended before its window was drawn"
                                    if self.proc.poll() is not None else "the window was not drawn in time")
            return self.finish()

        # Memory until --hold seconds after the window was drawn; events keep
        # being read so that the X server never waits on this client.
        hold_until = self.drawn_at + int(self.options.hold * 1e9)
        sample = memory_of(self.proc.pid)
        while now_ns() < hold_until and self.proc.poll() is None:
            self.pump(min(hold_until, now_ns() + 20_000_000), lambda: False)
            sample = memory_of(self.proc.pid) or sample
        if sample:
            self.result["hwm_kib"], self.result["rss_kib"] = sample
        anonymous = anonymous_of(self.proc.pid)
        if anonymous is not None:
            self.result["anon_kib"] = anonymous
        if self.options.smaps:
            try:
                with open("/proc/%d/smaps" % self.proc.pid, encoding="ascii", errors="replace") as smaps, \
                        open(self.options.smaps, "w", encoding="ascii") as out:
                    out.write(smaps.read())
            except OSError:
                pass
        self.result["uniform"] = self.uniform()

        if self.options.wait_file:
            wait_until = now_ns() + int(self.options.wait_timeout * 1e9)
            while not os.path.exists(self.options.wait_file) and now_ns() < wait_until \
                    and self.proc.poll() is None:
                self.pump(min(wait_until, now_ns() + 20_000_000), lambda: False)
            self.result["waited"] = os.path.exists(self.options.wait_file)
            if self.result["waited"]:
                self.menu_times(self.options.wait_file)
        return self.finish()

    def menu_times(self, path):
        fields = [int(v) for v in open(path, encoding="ascii").read().split()]
        heard = fields[0]
        self.result["menu_heard_ms"] = (heard - self.start) / 1e6
        if heard <= self.drawn_at or len(fields) < 5:
            self.result["menu_ms"] = self.result["drawn_ms"]
            return
        mx, my, mw, mh = fields[1:5]
        over = [when for when, x, y, w, h in self.later
                if when <= heard and x < mx + mw and mx < x + w and y < my + mh and my < y + h]
        if not over:
            self.result["menu_ms"] = self.result["drawn_ms"]
            return
        # The last drawing over the menu before the event came, from the
        # first rectangle of that flush (its rectangles come within 1 ms).
        i = len(over) - 1
        while i > 0 and over[i] - over[i - 1] < 1_000_000:
            i -= 1
        self.result["menu_ms"] = (over[i] - self.start) / 1e6

    def area_pixels(self):
        """The window's area on the screen as 32-bit pixels, or None."""
        x, y, w, h = self.geometry
        try:
            image = self.root.get_image(x, y, w, h, X.ZPixmap, 0xFFFFFFFF)
        except XError:
            return None
        return image.data if len(image.data) >= 4 * w * h else None

    def save_shot(self, path):
        data = self.area_pixels()
        if data is None:
            return
        _, _, w, h = self.geometry
        rows = b"".join(b"\0" + bytes(data[(r * w + c) * 4 + k] for c in range(w) for k in (2, 1, 0))
                        for r in range(h))

        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                      + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))

    def uniform(self):
        """True when the window's area on the screen is of one colour."""
        data = self.area_pixels()
        if data is None:
            return None
        return data == data[:4] * (len(data) // 4)

    def finish(self):
        if self.proc.poll() is None and self.window is not None:
            message = xevent.ClientMessage(window=self.window, client_type=self.atoms["WM_PROTOCOLS"],
                                           data=(32, [self.atoms["WM_DELETE_WINDOW"], X.CurrentTime, 0, 0, 0]))
            try:
                self.window.send_event(message)
                self.d.flush()
            except XError:
                pass
        try:
            self.result["exit"] = self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.send_signal(signal.SIGTERM)
            try:
                self.result["exit"] = self.proc.wait(3)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.result["exit"] = self.proc.wait()
            self.result.setdefault("error", "the program did not end when its window was closed")
        return self.result


def main():
    options = parse_args()
    probe = Probe(options)
    result = probe.run()
    json.dump(result, sys.stdout)
    sys.stdout.write("\n")
    return 0 if "error" not in result else 1


if __name__ == "__main__":
    sys.exit(main())
