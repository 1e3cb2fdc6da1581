#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The help pages' program that rebuilds a publication's digest from an ECB
file gives the digest the program computes (tst_PublicationDigest holds the
program to the same value for the same feed).

    help-digest-recipe.py RESOURCES FIXTURES
"""

import hashlib
import html
import pathlib
import re
import subprocess
import sys
import tempfile

# The ECB's daily feed of 23 February 2024 and its 90-day feed, which holds
# the same day; PublicationDigest::sha256 of that day.
DAY = "2024-02-23"
DIGEST = "088a6da9258e8ca5fd7239840298898518e48bcc30d5196e8e5bf6b8f06fc669"
FEEDS = ["ecb/feed-2024-02-23.xml", "ecb/hist-90d-2024-02-27.xml"]
# A feed written with trailing zeros, in the reverse order: its canonical text
# is the one tst_PublicationDigest holds the program to.
ZEROS = """<?xml version="1.0" encoding="UTF-8"?>
<gesmes:Envelope xmlns:gesmes="http://www.gesmes.org/xml/2002-08-01"
 xmlns="http://www.ecb.int/vocabulary/2002-08-01/eurofxref">
<Cube><Cube time="2020-10-30"><Cube currency="USD" rate="1.16980"/>
<Cube currency="JPY" rate="122.360"/></Cube></Cube></gesmes:Envelope>
"""
ZEROS_DIGEST = hashlib.sha256(b"2020-10-30\nJPY 122.36\nUSD 1.1698\n").hexdigest()


def main():
    resources, fixtures = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    work = tempfile.TemporaryDirectory()
    zeros = pathlib.Path(work.name) / "zeros.xml"
    zeros.write_text(ZEROS, encoding="utf-8")
    cases = [(fixtures / feed, DAY, DIGEST) for feed in FEEDS]
    cases.append((zeros, "2020-10-30", ZEROS_DIGEST))
    failures = []
    for page in ("AideBase.html", "AideBase_en.html"):
        blocks = re.findall(r"<pre>(.*?)</pre>", (resources / page).read_text(encoding="utf-8"),
                            re.S)
        programs = [html.unescape(b) for b in blocks if "hashlib" in b]
        if len(programs) != 1:
            failures.append(f"{page}: {len(programs)} digest programs, not one")
            continue
        for feed, day, digest in cases:
            run = subprocess.run([sys.executable, "-c", programs[0], str(feed), day],
                                 capture_output=True, text=True, timeout=60)
            got = run.stdout.strip()
            if got != digest:
                failures.append(f"{page} over {feed}: {got or run.stderr.strip()}")
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
