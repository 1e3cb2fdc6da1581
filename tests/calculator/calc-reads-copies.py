#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program's copies, loaded by LibreOffice Calc as a paste would take them.

    calc-reads-copies.py COPY_TEXTS WORK_FOLDER

COPY_TEXTS writes the copy texts (tab-separated lines, as on the clipboard)
in French and in English; each is opened by a headless Calc with the text
import filter in the copy's language (tab separator, UTF-8, special numbers
detected), saved as flat OpenDocument, and every figure of the copy must be
a cell Calc holds as a number (not text) of exactly the value the copy
shows. The currency names, the headings and the date are left aside."""

import decimal
import pathlib
import shutil
import subprocess
import sys
import time
import xml.etree.ElementTree as ET

TABLE = "urn:oasis:names:tc:opendocument:xmlns:table:1.0"
OFFICE = "urn:oasis:names:tc:opendocument:xmlns:office:1.0"
TEXT = "urn:oasis:names:tc:opendocument:xmlns:text:1.0"
# The language of each copy, as Calc's text import filter names it.
# Its decimal separator and grouping separators, which only tell the value
# the copy shows: whether Calc takes the text as that number is what is checked.
LANGUAGES = {"fr": ("1036", ",", " \u00a0\u202f"), "en": ("1033", ".", ",")}


def cells(fods):
    """The sheet's cells as rows of (value type, value, text)."""
    rows = []
    root = ET.parse(fods).getroot()
    for row in root.iter(f"{{{TABLE}}}table-row"):
        cells_of_row = []
        for cell in row:
            if cell.tag not in (f"{{{TABLE}}}table-cell", f"{{{TABLE}}}covered-table-cell"):
                continue
            kind = cell.get(f"{{{OFFICE}}}value-type", "")
            value = cell.get(f"{{{OFFICE}}}value", "")
            text = "".join(p.text or "" for p in cell.iter(f"{{{TEXT}}}p"))
            repeat = int(cell.get(f"{{{TABLE}}}number-columns-repeated", "1"))
            cells_of_row.extend([(kind, value, text)] * min(repeat, 16))
        repeat = int(row.get(f"{{{TABLE}}}number-rows-repeated", "1"))
        rows.extend([cells_of_row] * min(repeat, 16))
    return rows


def expected_number(text, point, groups):
    """The exact value a copied figure shows, or None for a text that is no figure."""
    percent = text.endswith("%")
    body = text.rstrip("%").rstrip(" \u00a0\u202f") if percent else text
    body = "".join(c for c in body if c not in groups)
    if not body or any(c not in "0123456789-" + point for c in body):
        return None
    value = decimal.Decimal(body.replace(point, "."))
    return value / 100 if percent else value


def figures(copy_text, name):
    """(row, column, text) of each figure of a copy."""
    lines = copy_text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    found = []
    for r, line in enumerate(lines):
        for c, text in enumerate(line.split("\t")):
            # Headings copies: values in columns 1 and 3. Values only: the
            # currency's name (0, 1) and the date (1, 0) are no figures.
            if name.endswith("field"):
                found.append((r, c, text))
            elif "headings" in name:
                if c in (1, 3) and (r, c) not in ((0, 3), (1, 1)):
                    found.append((r, c, text))
            elif (r, c) not in ((0, 1), (1, 0)):
                found.append((r, c, text))
    return found


def main():
    copy_texts, work = sys.argv[1], pathlib.Path(sys.argv[2])
    soffice = shutil.which("soffice")
    if not soffice:
        print("soffice is missing: install libreoffice-calc-nogui (bash tools/dev.sh packages)")
        return 1
    shutil.rmtree(work, ignore_errors=True)
    texts = work / "texts"
    texts.mkdir(parents=True)
    subprocess.run([copy_texts, str(texts)], check=True)
    profile = (work / "profile").resolve().as_uri()
    failures = []
    checked = 0
    for language, (lang_id, point, groups) in LANGUAGES.items():
        sources = sorted(texts.glob(f"{language}-*.csv"))
        if not sources:
            failures.append(f"{copy_texts} wrote no {language} copy")
            continue
        out = work / language
        started = time.monotonic()
        # Tab, no quote, UTF-8, from line 1, standard columns, the language,
        # quoted fields not as text, special numbers detected.
        subprocess.run([soffice, f"-env:UserInstallation={profile}", "--headless",
                        f"--infilter=CSV:9,0,76,1,,{lang_id},false,true",
                        "--convert-to", "fods", "--outdir", str(out)] + [str(s) for s in sources],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=240)
        print(f"{language}: {len(sources)} copies loaded by Calc in {time.monotonic() - started:.1f} s")
        for source in sources:
            copy_text = source.read_text(encoding="utf-8")
            if "\u202f" in copy_text:
                failures.append(f"{source.name}: a thin space (U+202F) in the copy")
            sheet = cells(out / (source.stem + ".fods"))
            for r, c, text in figures(copy_text, source.stem):
                if text == "":
                    continue
                value = expected_number(text, point, groups)
                where = f"{source.name} row {r + 1} column {c + 1} \"{text}\""
                if value is None:
                    failures.append(f"{where}: not a figure of the {language} form")
                    continue
                kind, got, _ = sheet[r][c] if r < len(sheet) and c < len(sheet[r]) else ("", "", "")
                checked += 1
                if kind not in ("float", "percentage", "currency"):
                    failures.append(f"{where}: Calc took it as {kind or 'nothing'}, not a number")
                elif decimal.Decimal(got) != value:
                    failures.append(f"{where}: Calc read {got}, the copy shows {value}")
    for failure in failures:
        print("FAIL:", failure)
    print(f"{checked} figures checked, {len(failures)} wrong")
    return 1 if failures or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
