#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the program's windows through the desktop's accessibility bus, as a
screen reader would: the texts of dialogs and labels, and where a named
control sits on the screen (so that the suite can click it with xdotool).

Usage:
  a11y.py dump                        the whole tree of the program
  a11y.py texts WINDOW                every name and text in the top-level
                                      window whose name matches WINDOW (an
                                      extended regular expression), one a line
  a11y.py dialog-texts                the same for every dialog shown
                                      (texts and dialog-texts read every running
                                      copy: a second start's dialog is its own)
  a11y.py point ROLE NAME [WINDOW]    centre "X Y" (screen pixels) of the first
                                      showing control whose role matches ROLE
                                      (e.g. "push button", "menu item|label")
                                      and whose name matches NAME
  a11y.py box ROLE NAME [WINDOW]      its rectangle, "WIDTHxHEIGHT+X+Y"
  a11y.py name ROLE NAME [WINDOW]     its name (a combo box's is its shown row)
  a11y.py value ROLE NAME [WINDOW]    its text (what a text field holds)
  a11y.py items ROLE NAME             names of the children of that control
  a11y.py description ROLE NAME [WINDOW]  its description
  a11y.py press ROLE NAME [WINDOW]    does the control's press (or click)
                                      action, shown or not: a menu's item
                                      without opening the menu (where no X
                                      server takes keys, under Wayland)
  a11y.py label ROLE NAME [WINDOW]    the names of the labels it is labelled
                                      by, one a line (what a screen reader
                                      says before a combo box's shown row)
  a11y.py heard SECONDS READY PATTERN the first name a control takes (as a
                                      screen reader hears an announcement)
                                      that matches PATTERN; READY and SECONDS
                                      as for popup
  a11y.py popup SECONDS READY         the items of the next pop-up menu that
                                      opens (a context menu), one a line, as
                                      a screen reader hears it open; READY is
                                      a file made once listening; waits at
                                      most SECONDS

Qt leaves its pop-up windows (a toolbar button's drop-down menu, the open
list of a combo box) out of the tree's top levels, so the rows of a toolbar
button's menu cannot be found here; the suite chooses them with the keyboard.
A pop-up menu does announce itself when it shows; `popup` reads it then.

The amount fields are named for people ("Montant hors taxe en euros", "TVA
en dollars des États-Unis", in English under an English locale); a NAME
pattern written with the program's own names of the controls (EuroValue,
CurrencyTotal..., and "^$" for the VAT-rate editor's entry field, which once
had no name) finds them still: see ALIASES.

Exit status 1 when nothing matches. The program is found by its application
name (--app, default Vantelo).
"""

import argparse
import re
import sys

import pyatspi

MAX_DEPTH = 25

# The program's own name of a control -> (role, the names it is read by, in
# French or English). A NAME pattern that matches the program's name of a
# control matches that control too.
_NOT_EUROS = r"(?!euros$).+"
ALIASES = {
    "EuroValue": ("text", r"(Montant hors taxe en|Amount before tax in) euros"),
    "EuroTVA": ("text", r"(TVA en|VAT in) euros"),
    "EuroTotal": ("text", r"(Total toutes taxes comprises en|Total including tax in) euros"),
    "CurrencyValue": ("text", r"(Montant hors taxe en|Amount before tax in) " + _NOT_EUROS),
    "CurrencyTVA": ("text", r"(TVA en|VAT in) " + _NOT_EUROS),
    "CurrencyTotal": ("text", r"(Total toutes taxes comprises en|Total including tax in) " + _NOT_EUROS),
    "": ("text", r"Nouveau taux de TVA en pour cent|New VAT rate in percent"),
}


def name_matches(role, pattern, node):
    """True when the node's name matches `pattern`, or when the pattern
    matches the program's own name of a control that the node is."""
    name = node.name or ""
    if re.search(pattern, name):
        return True
    for own, (own_role, spoken) in ALIASES.items():
        if (re.fullmatch(role, own_role) and re.search(pattern, own)
                and re.fullmatch(spoken, name)):
            return True
    return False


def applications(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == name:
            yield app


def application(name):
    return next(applications(name), None)


def children(node):
    for i in range(node.childCount):
        try:
            child = node.getChildAtIndex(i)
        except Exception:  # a control that went away while being read
            continue
        if child is not None:
            yield child


def walk(node, depth=0):
    yield node, depth
    if depth < MAX_DEPTH:
        for child in children(node):
            yield from walk(child, depth + 1)


def text_of(node):
    try:
        text = node.queryText()
        return text.getText(0, text.characterCount)
    except Exception:
        return ""


def showing(node):
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def extents(node):
    try:
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return box.x, box.y, box.width, box.height
    except Exception:
        return None


def top_levels(app, pattern):
    for window in children(app):
        if re.search(pattern, window.name or ""):
            yield window


def popup_items(seconds, ready):
    """The item names of the first pop-up menu shown within `seconds`."""
    from gi.repository import GLib

    items = []

    def heard(event):
        try:
            menu = event.source
            if menu.getRoleName() != "popup menu" or not event.detail1 or items:
                return
            items.extend(child.name or "-" for child in children(menu))
            pyatspi.Registry.stop()
        except Exception:  # a menu that closed while being read
            pass

    pyatspi.Registry.registerEventListener(heard, "object:state-changed:showing")
    GLib.timeout_add(int(seconds * 1000), pyatspi.Registry.stop)
    with open(ready, "w"):
        pass
    pyatspi.Registry.start()
    return items


def heard_name(seconds, ready, pattern):
    """The first new name of a control, within `seconds`, that matches."""
    from gi.repository import GLib

    heard = []

    def changed(event):
        try:
            name = event.source.name or ""
            if not heard and re.search(pattern, name):
                heard.append(name)
                pyatspi.Registry.stop()
        except Exception:  # a control that went away
            pass

    pyatspi.Registry.registerEventListener(changed, "object:property-change:accessible-name")
    GLib.timeout_add(int(seconds * 1000), pyatspi.Registry.stop)
    with open(ready, "w"):
        pass
    pyatspi.Registry.start()
    return heard


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--app", default="Vantelo")
    parser.add_argument("command", choices=("dump", "texts", "dialog-texts", "point", "box", "name", "value", "items",
                                            "popup", "heard", "description", "label", "press"))
    parser.add_argument("args", nargs="*")
    options = parser.parse_args()

    if options.command == "popup":
        items = popup_items(float(options.args[0]), options.args[1])
        for item in items:
            print(item)
        sys.exit(0 if items else 1)

    if options.command == "heard":
        heard = heard_name(float(options.args[0]), options.args[1], options.args[2])
        for name in heard:
            print(name)
        sys.exit(0 if heard else 1)

    app = application(options.app)
    if app is None:
        sys.exit(1)

    if options.command == "dump":
        for node, depth in walk(app):
            print("%s[%s] name=%r text=%r at=%s%s" % (
                "  " * depth, node.getRoleName(), node.name, text_of(node), extents(node),
                "" if showing(node) or depth == 0 else " (hidden)"))
        return

    if options.command in ("texts", "dialog-texts"):
        found = False
        # Every running copy's: a second start's dialog is its own.
        windows = [window for each in applications(options.app)
                   for window in top_levels(each, options.args[0] if options.args else "")]
        for window in windows:
            if options.command == "dialog-texts" and (
                    window.getRoleName() not in ("alert", "dialog") or not showing(window)):
                continue
            found = True
            for node, _ in walk(window):
                for value in (node.name, text_of(node)):
                    if value:
                        print(value)
        sys.exit(0 if found else 1)

    role, pattern = options.args[0], options.args[1]
    scope = list(top_levels(app, options.args[2])) if len(options.args) > 2 else [app]
    for window in scope:
        for node, _ in walk(window):
            if not re.fullmatch(role, node.getRoleName()) or not name_matches(role, pattern, node):
                continue
            if options.command == "items":
                for child, _ in walk(node):
                    if child is not node and child.name:
                        print(child.name)
                return
            if options.command == "press":
                action = node.queryAction()
                for i in range(action.nActions):
                    if action.getName(i).lower() in ("press", "click", "activate"):
                        sys.exit(0 if action.doAction(i) else 1)
                continue
            if not showing(node):
                continue
            if options.command == "name":
                print(node.name or "")
                return
            if options.command == "value":
                print(text_of(node))
                return
            if options.command == "description":
                print(node.description or "")
                return
            if options.command == "label":
                labels = [target.name for relation in node.getRelationSet()
                          if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
                          for target in (relation.getTarget(i) for i in range(relation.getNTargets()))
                          if target is not None and target.name]
                for name in labels:
                    print(name)
                sys.exit(0 if labels else 1)
            box = extents(node)
            if box and box[2] > 0 and box[3] > 0:
                if options.command == "box":
                    print("%dx%d+%d+%d" % (box[2], box[3], box[0], box[1]))
                else:
                    print(box[0] + box[2] // 2, box[1] + box[3] // 2)
                return
    sys.exit(1)


if __name__ == "__main__":
    main()
