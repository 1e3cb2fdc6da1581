#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The help pages' program that rebuilds a publication's digest from an ECB
file gives the digest the program computes (tst_PublicationDigest holds the
program to the same value for the same feed).

    help-digest-recipe.py RESOURCES FIXTURES
"""

import html
import pathlib
import re
import subprocess
import sys

# The ECB's daily feed of 23 February 2024 and its 90-day feed, which holds
# the same day; PublicationDigest::sha256 of that day.
DAY = "2024-02-23"
DIGEST = "088a6da9258e8ca5fd7239840298898518e48bcc30d5196e8e5bf6b8f06fc669"
FEEDS = ["ecb/feed-2024-02-23.xml", "ecb/hist-90d-2024-02-27.xml"]


def main():
    resources, fixtures = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    failures = []
    for page in ("AideBase.html", "AideBase_en.html"):
        blocks = re.findall(r"<pre>(.*?)</pre>", (resources / page).read_text(encoding="utf-8"),
                            re.S)
        programs = [html.unescape(b) for b in blocks if "hashlib" in b]
        if len(programs) != 1:
            failures.append(f"{page}: {len(programs)} digest programs, not one")
            continue
        for feed in FEEDS:
            run = subprocess.run([sys.executable, "-c", programs[0], str(fixtures / feed), DAY],
                                 capture_output=True, text=True, timeout=60)
            got = run.stdout.strip()
            if got != DIGEST:
                failures.append(f"{page} over {feed}: {got or run.stderr.strip()}")
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
