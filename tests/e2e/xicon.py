#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the icon a window shows in the desktop's task bar and switcher: the
window's _NET_WM_ICON property, where the program puts its icon pictures
(each one as width, height, then width × height ARGB pixels).

Usage:
  xicon.py WINDOW colour FX FY    "rgb(R,G,B)" of the largest picture at the
                                  point (FX × width, FY × height), FX and FY
                                  between 0 and 1; "none" when it is clear
  xicon.py WINDOW save FILE       the largest picture as a PAM image (RGBA)

WINDOW is decimal or 0x hexadecimal. Exit status 1 when the window has no
icon.
"""

import sys

from Xlib import X, display


def pictures(window_id):
    screen = display.Display()
    window = screen.create_resource_object("window", window_id)
    prop = window.get_full_property(screen.intern_atom("_NET_WM_ICON"), X.AnyPropertyType)
    values = list(prop.value) if prop is not None else []
    found, i = [], 0
    while i + 2 <= len(values):
        width, height = values[i], values[i + 1]
        pixels = values[i + 2:i + 2 + width * height]
        if width <= 0 or height <= 0 or len(pixels) < width * height:
            break
        found.append((width, height, pixels))
        i += 2 + width * height
    return found


def argb(value):
    value &= 0xFFFFFFFF
    return (value >> 24) & 0xFF, (value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF


def main():
    if len(sys.argv) < 4 or sys.argv[2] not in ("colour", "save"):
        sys.exit(__doc__)
    found = pictures(int(sys.argv[1], 0))
    if not found:
        sys.exit(1)
    width, height, pixels = max(found, key=lambda picture: picture[0] * picture[1])
    if sys.argv[2] == "colour":
        x = min(width - 1, int(float(sys.argv[3]) * width))
        y = min(height - 1, int(float(sys.argv[4]) * height))
        alpha, red, green, blue = argb(pixels[y * width + x])
        print("none" if alpha == 0 else "rgb(%d,%d,%d)" % (red, green, blue))
        return
    with open(sys.argv[3], "wb") as out:
        out.write(b"P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n" % (width, height))
        data = bytearray()
        for value in pixels:
            alpha, red, green, blue = argb(value)
            data += bytes((red, green, blue, alpha))
        out.write(bytes(data))


if __name__ == "__main__":
    main()
