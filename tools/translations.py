#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program's translations (translations/vantelo_<language>.ts), kept with Qt Linguist.

    translations.py update [--lupdate PATH]
        Brings every .ts file up to date with the keys the sources look up
        through Texts::get("Class.kName", "default text"): a new key arrives
        unfinished, with its default text as the source a translator sees; a
        key no longer used leaves. The translations already made stay.
    translations.py check [--lupdate PATH]
        Does the same on copies and fails, naming them, when a key used in the
        sources has no finished translation in a language, or when a
        translation drops or adds a %1-style marker of its default text.

A translator opens translations/vantelo_<language>.ts in Qt Linguist
(linguist-qt6), translates, marks each message finished and saves; the build
compiles the .qm files.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCES = os.path.join(ROOT, "src")
TRANSLATIONS = os.path.join(ROOT, "translations")
LUPDATE_PLACES = ["/usr/lib/qt6/bin/lupdate", "/usr/lib/qt6/libexec/lupdate"]

CALL = re.compile(r"\bTexts::get\s*\(")
LITERAL = re.compile(r'\s*"((?:[^"\\\n]|\\.)*)"')
ESCAPES = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "'": "'"}


def unescape(text):
    return re.sub(r"\\(.)", lambda m: ESCAPES.get(m.group(1), m.group(1)), text)


def literals(text, position):
    """The adjacent string literals at `position`, joined, and where they end."""
    parts = []
    while True:
        match = LITERAL.match(text, position)
        if not match:
            return ("".join(parts) if parts else None), position
        parts.append(unescape(match.group(1)))
        position = match.end()


def keys_in_sources():
    """{key: default text} of every Texts::get call with literal arguments."""
    found, problems = {}, []
    for folder, _, files in os.walk(SOURCES):
        for name in sorted(files):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8") as source:
                text = source.read()
            for call in CALL.finditer(text):
                where = "%s:%d" % (os.path.relpath(path, ROOT), text.count("\n", 0, call.start()) + 1)
                key, after = literals(text, call.end())
                comma = re.match(r"\s*,", text[after:])
                default = literals(text, after + comma.end())[0] if comma else None
                if key is None or default is None:
                    if not text.startswith("QString get(", call.start() + len("Texts::")):
                        problems.append(where + ": Texts::get without a literal key and default text")
                    continue
                if key in found and found[key] != default:
                    problems.append(where + ": key %s has two default texts" % key)
                found[key] = default
    return found, problems


def c_literal(text):
    escaped = text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n").replace("\t", "\\t")
    return '"%s"' % escaped


def run_lupdate(lupdate, keys, ts_files):
    """lupdate reads the keys, each with its default text as the source text."""
    with tempfile.TemporaryDirectory() as scratch:
        listing = os.path.join(scratch, "texts.cpp")
        with open(listing, "w", encoding="utf-8") as out:
            for key in sorted(keys):
                out.write("//%% %s\nQT_TRID_NOOP(%s);\n" % (c_literal(keys[key]), c_literal(key)))
        subprocess.run([lupdate, "-silent", "-no-obsolete", "-locations", "none", listing, "-ts"] + ts_files,
                       check=True)


def ts_files_in(folder):
    return sorted(os.path.join(folder, n) for n in os.listdir(folder) if re.match(r"vantelo_\w+\.ts$", n))


MARKER = re.compile(r"%L?\d+")


def untranslated(ts_file, keys):
    """The messages of `ts_file` a user would see in their default text or with a wrong marker."""
    faults = []
    seen = set()
    for message in ElementTree.parse(ts_file).getroot().iter("message"):
        key = message.get("id")
        seen.add(key)
        translation = message.find("translation")
        text = translation.text if translation is not None else None
        if key not in keys:
            continue
        if translation is None or translation.get("type") in ("unfinished", "vanished", "obsolete") or not text:
            faults.append("%s: no finished translation" % key)
        elif sorted(MARKER.findall(text)) != sorted(MARKER.findall(keys[key])):
            faults.append("%s: the markers %s of the default text differ in %r"
                          % (key, " ".join(MARKER.findall(keys[key])) or "(none)", text))
    faults += ["%s: missing" % key for key in sorted(set(keys) - seen)]
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("command", choices=["update", "check"])
    parser.add_argument("--lupdate", help="Qt 6's lupdate (default: Debian's place)")
    args = parser.parse_args()
    lupdate = args.lupdate or next((p for p in LUPDATE_PLACES if os.access(p, os.X_OK)), None)
    if not lupdate:
        sys.exit("lupdate not found: install qt6-l10n-tools or give --lupdate")

    keys, problems = keys_in_sources()
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        sys.exit(1)

    if args.command == "update":
        run_lupdate(lupdate, keys, ts_files_in(TRANSLATIONS))
        return

    with tempfile.TemporaryDirectory() as scratch:
        copies = []
        for ts_file in ts_files_in(TRANSLATIONS):
            copies.append(shutil.copy(ts_file, scratch))
        run_lupdate(lupdate, keys, copies)
        failed = False
        for copy in copies:
            for fault in untranslated(copy, keys):
                print("%s: %s" % (os.path.basename(copy), fault))
                failed = True
    if failed:
        print("Add the translations in translations/ (tools/translations.py update, then Qt Linguist).")
        sys.exit(1)
    print("%d keys, each translated in %s" % (len(keys), ", ".join(os.path.basename(c) for c in copies)))


if __name__ == "__main__":
    main()
