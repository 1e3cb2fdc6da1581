#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The source folders build on one another in one direction:

    domain <- core <- storage <- widgetprefs <- rates, calculator, documents
           <- journal, chart <- ui <- app

A file includes the program's headers only from its own folder or from one
before it (folders of the same rank do not include each other), the domain
includes nothing of Qt but its Core module, and the rates and the storage include
no header of Qt's widgets or of its graphical module: the window shows them
through interfaces of their own. Lists what breaks this (exit 1).
"""
import pathlib
import re
import sys

LEVEL = {"domain": 0, "core": 1, "storage": 2, "widgetprefs": 3,
         "rates": 4, "calculator": 4, "documents": 4,
         "journal": 5, "chart": 5, "ui": 6, "app": 7}
# Headers generated into a folder's build directory.
GENERATED = {"ProductInfo.h": "core"}
QT_NOT_CORE = re.compile(r"^(Qt(Gui|Widgets|Sql|Network|Xml)\b|Q(Widget|Color|Font|Image|Pixmap|"
                         r"Painter|Icon|Palette|Screen|GuiApplication|Application|Sql\w*|"
                         r"Network\w*|Ssl\w*)$)")

# Qt's graphical and widget headers, by module or by class.
QT_GUI = re.compile(r"^(Qt(Gui|Widgets)\b|Q(Widget|Color|Font|Image|Pixmap|Painter|Icon|Palette|"
                    r"Screen|GuiApplication|Application|Window|Action|Shortcut|KeySequence|"
                    r"ComboBox|Label|\w*Button|\w*Box|\w*Dialog|\w*Edit|Menu\w*|ToolBar|"
                    r"StatusBar|Layout|[HVG]BoxLayout|Clipboard|Desktop\w*|Standard\w*Model|"
                    r"Accessible\w*|Style\w*)$)")
WITHOUT_GUI = ("rates", "storage")

root = pathlib.Path(__file__).resolve().parent.parent / "src"
home = dict(GENERATED)
for folder in LEVEL:
    if not (root / folder).is_dir():
        continue
    for path in (root / folder).iterdir():
        home[path.name] = folder

faults = []
for folder, level in LEVEL.items():
    if not (root / folder).is_dir():
        continue
    for path in sorted((root / folder).iterdir()):
        if path.suffix not in (".cpp", ".h"):
            continue
        text = path.read_text(encoding="utf-8")
        for header in re.findall(r'^\s*#\s*include\s*"([^"]+)"', text, re.M):
            other = home.get(pathlib.PurePath(header).name)
            if other is None or other == folder:
                continue
            if LEVEL[other] >= level:
                faults.append(f"src/{folder}/{path.name} includes {header} (src/{other})")
        if folder == "domain":
            for header in re.findall(r"^\s*#\s*include\s*<([^>]+)>", text, re.M):
                name = header.split("/")[-1]
                if QT_NOT_CORE.match(name) or (header.startswith("Qt") and "/" in header
                                                and not header.startswith("QtCore/")):
                    faults.append(f"src/domain/{path.name} includes <{header}>, not Qt Core")
        if folder in WITHOUT_GUI:
            for header in re.findall(r"^\s*#\s*include\s*<([^>]+)>", text, re.M):
                if QT_GUI.match(header.split("/")[-1]) or header.startswith(("QtGui/",
                                                                            "QtWidgets/")):
                    faults.append(f"src/{folder}/{path.name} includes <{header}>, a Qt Gui "
                                  "or Widgets header")

for fault in faults:
    print(fault)
sys.exit(1 if faults else 0)
