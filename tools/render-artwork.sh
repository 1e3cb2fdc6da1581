#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the program's pictures from their SVG sources in tools/artwork.
# Run by hand after changing a drawing; the PNGs it writes are committed.
#
#   Resources/<name>.png and Resources/<name>@2x.png   the picture set
#   packaging/icons/hicolor/<n>x<n>/apps/vantelo.png   the desktop icons
#   packaging/vantelo.svg                              the scalable icon
#
# Needs rsvg-convert (Debian: apt-get install librsvg2-bin).
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
art="$root/tools/artwork"
resources="$root/Resources"
hicolor="$root/packaging/icons/hicolor"

command -v rsvg-convert >/dev/null 2>&1 || {
    echo "rsvg-convert is missing (apt-get install librsvg2-bin)" >&2
    exit 1
}

# render SOURCE SIZE OUTPUT
render() {
    rsvg-convert --width "$2" --height "$2" --keep-aspect-ratio "$1" --output "$3"
}

# picture NAME SIZE: NAME.png at SIZE pixels and NAME@2x.png at twice that.
picture() {
    render "$art/$1.svg" "$2" "$resources/$1.png"
    render "$art/$1.svg" $(($2 * 2)) "$resources/$1@2x.png"
}

picture Currency 32
picture Euro 32
picture Clipboard 32
picture HelpIcon 32
picture Preferences 32
picture DownLoad 32
picture "Tri 20x20" 20
picture Vantel128 128

for size in 16 24 32 48 64 128 256 512; do
    mkdir -p "$hicolor/${size}x${size}/apps"
    # The badge is lost below 32 pixels: the small sizes show the sign alone.
    if [ "$size" -lt 32 ]; then
        source="$art/vantelo-small.svg"
    else
        source="$art/Vantel128.svg"
    fi
    render "$source" "$size" "$hicolor/${size}x${size}/apps/vantelo.png"
done
cp "$art/Vantel128.svg" "$root/packaging/vantelo.svg"

echo "Pictures written to $resources and $root/packaging"
