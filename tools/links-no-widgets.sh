#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Each executable named links neither Qt's graphical module nor its widgets:
# the libraries its ELF header needs (readelf -d) include no libQt6Gui and no
# libQt6Widgets. Lists each executable that does (exit 1), or whose header
# cannot be read.
status=0
for executable in "$@"; do
    if ! dynamic=$(readelf -d "$executable" 2>&1); then
        echo "$executable: readelf could not read it: $dynamic"
        status=1
        continue
    fi
    needed=$(printf '%s\n' "$dynamic" | sed -n 's/.*(NEEDED).*\[\(.*\)\].*/\1/p')
    # Every test links Qt Core: an empty list means the header was misread.
    if ! printf '%s\n' "$needed" | grep -q '^libQt6Core\.so'; then
        echo "$executable: no libQt6Core among the libraries it needs, its header was misread"
        status=1
        continue
    fi
    graphical=$(printf '%s\n' "$needed" | grep -E '^libQt6(Gui|Widgets)\.so')
    if [ -n "$graphical" ]; then
        echo "$executable needs" $graphical
        status=1
    fi
done
[ "$#" -gt 0 ] || { echo "no executable named"; status=1; }
exit $status
