#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads a picture of one text as raw 8-bit RGB on standard input (ImageMagick's
"rgb:-") and prints "RATIO TEXT BACKGROUND": the background is the commonest
colour, the text the pixel that stands furthest from it, and RATIO their
contrast as WCAG reckons it (4.5 is what small text needs)."""

import collections
import sys


def luminance(rgb):
    def channel(value):
        value /= 255
        return value / 12.92 if value <= 0.04045 else ((value + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(v) for v in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def main():
    data = sys.stdin.buffer.read()
    counts = collections.Counter(tuple(data[i:i + 3]) for i in range(0, len(data) - 2, 3))
    if not counts:
        sys.exit(1)
    background = counts.most_common(1)[0][0]
    text = max(counts, key=lambda colour: contrast(colour, background))
    print("%.2f #%02x%02x%02x #%02x%02x%02x" % ((contrast(text, background),) + text + background))


if __name__ == "__main__":
    main()
