#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installation and packaging check:
#   1. `cmake --install` into a scratch prefix gives bin/vantelo, the
#      resources in share/vantelo, the desktop entry, the AppStream metadata,
#      the icons and the manual pages (English and French, shown without a
#      troff warning under LANG=C); the prefix, moved elsewhere, still
#      passes the first-start scenario;
#   2. the Debian package is built the Debian way (dpkg-buildpackage -b from a
#      copy of the source tree), lintian finds no error and no warning, the
#      program is linked with full RELRO and immediate binding;
#   3. `apt-get install` installs it with its dependencies; its files are
#      checked with their validators; an ordinary user gets --help and
#      --version without a display, and `man vantelo`; the installed
#      /usr/bin/vantelo passes the first-start scenarios (without and with the
#      feed) in the sandbox;
#   4. the package is purged and leaves nothing behind.
#
# Usage: package-test.sh [--build-dir DIR] [--artifacts DIR]
# Exit status: 0 passed, 1 failed, 77 skipped (not root, no apt-get,
# dpkg-buildpackage or lintian, or a vantelo package already installed, which
# it leaves alone).

set -u
E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
SOURCE_DIR=$(cd "$E2E_DIR/../.." && pwd)
BUILD_DIR=$SOURCE_DIR/build
ARTIFACTS=
while [ $# -gt 0 ]; do
    case $1 in
    --build-dir) BUILD_DIR=$2; shift 2 ;;
    --artifacts) ARTIFACTS=$2; shift 2 ;;
    *) echo "usage: package-test.sh [--build-dir DIR] [--artifacts DIR]" >&2; exit 2 ;;
    esac
done
BUILD_DIR=$(cd "$BUILD_DIR" && pwd -P) || exit 2
ARTIFACTS=${ARTIFACTS:-$BUILD_DIR/package-artifacts}

note() { printf '    %s\n' "$*"; }
skip() { printf '    skipped: %s\n' "$*"; exit 77; }
fail() { printf '    failed: %s\n' "$*"; exit 1; }

[ "$(id -u)" = 0 ] || skip "installing a package needs root"
for tool in apt-get dpkg dpkg-query dpkg-deb dpkg-buildpackage lintian cmake readelf runuser; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not available"
done
[ -f "$BUILD_DIR/CMakeCache.txt" ] || fail "no CMake build in $BUILD_DIR"

rm -rf "$ARTIFACTS"
mkdir -p "$ARTIFACTS"
ARTIFACTS=$(cd "$ARTIFACTS" && pwd -P)
VERSION=$(dpkg-parsechangelog -l "$SOURCE_DIR/debian/changelog" -S Version)
APP_ID=$(sed -n 's/^set(VANTELO_APP_ID "\(.*\)")$/\1/p' "$SOURCE_DIR/cmake/VanteloTargets.cmake")
[ -n "$APP_ID" ] || fail "no VANTELO_APP_ID in cmake/VanteloTargets.cmake"

cmake --build "$BUILD_DIR" -j2 --target vantelo vantelo_resources vantelo_manpage >"$ARTIFACTS/build.log" 2>&1 ||
    fail "the build failed (see $ARTIFACTS/build.log)"

# check_installed PREFIX: the files an install puts under PREFIX, checked
# with the desktop's own validators.
check_installed() {
    local prefix=$1 share=$1/share size file log
    [ -x "$prefix/bin/vantelo" ] || fail "no $prefix/bin/vantelo"
    for file in Noms_monnaies.txt AideBase.html eurofxref-daily.xml Vantel128.png "Tri 20x20.png"; do
        [ -f "$share/vantelo/$file" ] || fail "no $share/vantelo/$file"
    done
    [ -f "$share/applications/$APP_ID.desktop" ] || fail "no $share/applications/$APP_ID.desktop"
    log=$ARTIFACTS/desktop-file-validate.log
    desktop-file-validate "$share/applications/$APP_ID.desktop" >"$log" 2>&1 ||
        fail "desktop-file-validate: $(cat "$log")"
    grep -q '^Categories=Utility;Calculator;Finance;$' "$share/applications/$APP_ID.desktop" ||
        fail "the desktop entry's categories"
    [ -f "$share/metainfo/$APP_ID.metainfo.xml" ] || fail "no $share/metainfo/$APP_ID.metainfo.xml"
    log=$ARTIFACTS/appstream-validate.log
    appstreamcli validate --no-net --explain "$share/metainfo/$APP_ID.metainfo.xml" >"$log" 2>&1 ||
        fail "appstreamcli validate: $(cat "$log")"
    grep -q "<id>$APP_ID</id>" "$share/metainfo/$APP_ID.metainfo.xml" || fail "the metadata's id"
    grep -q "<launchable type=\"desktop-id\">$APP_ID.desktop</launchable>" \
        "$share/metainfo/$APP_ID.metainfo.xml" || fail "the metadata's desktop id"
    grep -q '<project_license>GPL-3.0-or-later</project_license>' "$share/metainfo/$APP_ID.metainfo.xml" ||
        fail "the metadata's licence"
    for size in 16 24 32 48 64 128 256 512; do
        file=$share/icons/hicolor/${size}x${size}/apps/vantelo.png
        [ -f "$file" ] || fail "no ${size}x${size} icon"
        [ "$(file -b "$file" | sed -n 's/^PNG image data, \([0-9]*\) x \([0-9]*\),.*/\1x\2/p')" = "${size}x${size}" ] ||
            fail "$file is not ${size}x${size}: $(file -b "$file")"
    done
    [ -f "$share/icons/hicolor/scalable/apps/vantelo.svg" ] || fail "no scalable icon"
    # The manual page in English, and in French for a French locale; each
    # shown without a warning, on a terminal without Unicode (LANG=C) too.
    local page language words warnings
    for page in "en|$share/man/man1/vantelo.1" "fr|$share/man/fr/man1/vantelo.1"; do
        language=${page%%|*}
        page=$(ls "${page#*|}"* 2>/dev/null | head -1)
        [ -n "$page" ] || fail "no $language manual page under $share/man"
        warnings=$(LANG=C MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "LANG=C man --warnings -l $page: $warnings"
        words=$(LANG=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null)
        case $language in
        en) grep -q 'show this help and exit' <<<"$words" || fail "$page is not in English: $words" ;;
        fr) grep -q 'affiche cette aide et quitte' <<<"$words" || fail "$page is not in French: $words" ;;
        esac
    done
}

# first_start PROGRAM NAME [SCENARIOS]: the suite's first-start scenarios
# (by default the one without rates) on PROGRAM; each must pass.
first_start() {
    local scenarios=${3:-first_start} name
    "$E2E_DIR/run-e2e.sh" --no-package --only "$scenarios" --artifacts "$ARTIFACTS/$2" "$1" \
        >"$ARTIFACTS/$2.log" 2>&1
    local status=$?
    sed 's/^/      /' "$ARTIFACTS/$2.log"
    grep -q '^SKIPPED:' "$ARTIFACTS/$2.log" && skip "the sandbox is not available"
    [ $status = 0 ] || fail "first start of $1"
    for name in ${scenarios//,/ }; do
        grep -q "^PASS $name " "$ARTIFACTS/$2.log" || fail "$name did not pass with $1"
    done
}

# ---------------------------------------------------------------- 1. prefix

PREFIX=$ARTIFACTS/prefix
cmake --install "$BUILD_DIR" --prefix "$PREFIX" >"$ARTIFACTS/install.log" 2>&1 || fail "cmake --install failed"
check_installed "$PREFIX"
# Relocatable: the installed tree works from wherever it is moved.
mv "$PREFIX" "$ARTIFACTS/moved"
note "cmake --install: bin/vantelo, share/vantelo/, desktop entry, metadata, icons, manual pages"
first_start "$ARTIFACTS/moved/bin/vantelo" prefix-e2e

# ---------------------------------------------------------------- 2. build

if dpkg-query -W -f='${Status}' vantelo 2>/dev/null | grep -q 'install ok installed'; then
    skip "a vantelo package is already installed here; it is left alone"
fi

# A copy of the source tree (what git tracks, or would), so that the package
# and its by-products land in the artifacts and not beside the sources.
SOURCE_COPY=$ARTIFACTS/source/vantelo-$VERSION
mkdir -p "$SOURCE_COPY"
if git -C "$SOURCE_DIR" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$SOURCE_DIR" && git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' path; do [ -e "$path" ] && printf '%s\0' "$path"; done |
        tar --null -T - -cf - | tar -C "$SOURCE_COPY" -xf -) || fail "could not copy the sources"
else
    tar -C "$SOURCE_DIR" --exclude='./build*' -cf - . | tar -C "$SOURCE_COPY" -xf - || fail "could not copy the sources"
fi
# Compiled objects are shared with the other builds of this machine when ccache is there.
command -v ccache >/dev/null 2>&1 && export CMAKE_CXX_COMPILER_LAUNCHER=ccache
(cd "$SOURCE_COPY" && DEB_BUILD_OPTIONS="parallel=$(nproc)" dpkg-buildpackage -b -us -uc) \
    >"$ARTIFACTS/dpkg-buildpackage.log" 2>&1 || fail "dpkg-buildpackage failed (see $ARTIFACTS/dpkg-buildpackage.log)"
DEB=$ARTIFACTS/source/vantelo_${VERSION}_$(dpkg --print-architecture).deb
CHANGES=$ARTIFACTS/source/vantelo_${VERSION}_$(dpkg --print-architecture).changes
[ -f "$DEB" ] || fail "no $(basename "$DEB") (see $ARTIFACTS/dpkg-buildpackage.log)"
note "built $(basename "$DEB") with dpkg-buildpackage"

# Errors and warnings fail; what lintian says at the lower levels is kept.
# It runs as an ordinary user, as it asks (as root it checks nothing), on a
# copy of the upload that user can read wherever the tree is.
LINTIAN_DIR=$(mktemp -d /tmp/vantelo-lintian.XXXXXX)
find "$(dirname "$CHANGES")" -maxdepth 1 -type f -exec cp {} "$LINTIAN_DIR/" \;
chmod -R a+rX "$LINTIAN_DIR"
runuser -u nobody -- env -i PATH=/usr/bin:/bin HOME=/nonexistent \
    lintian --display-info --display-experimental --pedantic --fail-on error,warning \
    "$LINTIAN_DIR/$(basename "$CHANGES")" >"$ARTIFACTS/lintian.log" 2>&1
lintian_status=$?
rm -rf "$LINTIAN_DIR"
[ $lintian_status = 0 ] ||
    fail "lintian: $(grep -E '^[EW]:' "$ARTIFACTS/lintian.log" || cat "$ARTIFACTS/lintian.log")"
note "lintian: no error, no warning; the lower levels (lintian.log):"
grep -E '^[IPX]:' "$ARTIFACTS/lintian.log" | sed 's/^/      /'

dpkg-deb -x "$DEB" "$ARTIFACTS/unpacked"
readelf -d "$ARTIFACTS/unpacked/usr/bin/vantelo" | grep -q 'BIND_NOW' || fail "the program is not linked with immediate binding"
readelf -l "$ARTIFACTS/unpacked/usr/bin/vantelo" | grep -q 'GNU_RELRO' || fail "the program has no RELRO segment"
readelf -h "$ARTIFACTS/unpacked/usr/bin/vantelo" | grep -q 'Type: *DYN' || fail "the program is not position-independent"
# The network library (and TLS behind it) comes with the first download, from
# the program's own module, not with every start.
readelf -d "$ARTIFACTS/unpacked/usr/bin/vantelo" | grep -q 'libQt6Network' &&
    fail "the program links Qt's network library at start-up"
MODULE=$(find "$ARTIFACTS/unpacked/usr/lib" -path '*/vantelo/libvantelo-network.so' | head -n 1)
[ -n "$MODULE" ] || fail "the network module is not in the package"
readelf -d "$MODULE" | grep -q 'BIND_NOW' || fail "the network module is not linked with immediate binding"
note "Depends: $(dpkg-deb -f "$DEB" Depends)"
for needed in libqt6widgets6 libqt6network6 libqt6sql6 libqt6sql6-sqlite libqt6gui6 libqt6core6 iputils-ping fonts-dejavu-core; do
    dpkg-deb -f "$DEB" Depends | tr ',' '\n' | grep -q "^ *$needed\( \|$\)" || fail "Depends lacks $needed"
done

# ---------------------------------------------------------------- 3. install

remove_package() {
    dpkg-query -W -f='${Status}' vantelo 2>/dev/null | grep -q 'install ok installed' || return 0
    apt-get purge -y -o DPkg::Lock::Timeout=300 vantelo >>"$ARTIFACTS/apt.log" 2>&1 ||
        echo "    warning: could not remove the vantelo package (see $ARTIFACTS/apt.log)"
}
trap remove_package EXIT
(cd "$(dirname "$DEB")" && DEBIAN_FRONTEND=noninteractive apt-get install -y -o DPkg::Lock::Timeout=300 \
    "./$(basename "$DEB")") >"$ARTIFACTS/apt.log" 2>&1 || fail "apt-get install failed (see $ARTIFACTS/apt.log)"
dpkg -L vantelo >"$ARTIFACTS/files.txt"

check_installed /usr
ldd /usr/bin/vantelo | grep -q 'not found' && fail "libraries missing: $(ldd /usr/bin/vantelo | grep 'not found')"
for module in /usr/lib/*/vantelo/libvantelo-network.so /usr/lib/vantelo/libvantelo-network.so; do
    [ -f "$module" ] || continue
    ldd "$module" | grep -q 'not found' && fail "libraries missing for $module: $(ldd "$module" | grep 'not found')"
done
grep -q '^/opt' "$ARTIFACTS/files.txt" && fail "the package installs under /opt"
note "installed: $(grep -c . "$ARTIFACTS/files.txt") paths, /usr/bin/vantelo, /usr/share/vantelo/ and the network module"

# as_user COMMAND...: COMMAND as an ordinary user, without a display or a
# session: only a path and a French locale.
as_user() {
    runuser -u nobody -- env -i PATH=/usr/bin:/bin HOME=/nonexistent LANG=fr_FR.UTF-8 "$@"
}
out=$(as_user vantelo --help 2>&1) || fail "vantelo --help as an ordinary user: $out"
grep -q '^Usage : vantelo \[OPTION\]' <<<"$out" || fail "vantelo --help printed: $out"
out=$(as_user vantelo --version 2>&1) || fail "vantelo --version as an ordinary user: $out"
grep -q "^Vantelo ${VERSION//./\\.} " <<<"$out" || fail "vantelo --version printed: $out"
as_user vantelo --inconnue >/dev/null 2>&1
[ $? = 2 ] || fail "an unknown option does not end with status 2"
out=$(as_user env MANPAGER=cat MANWIDTH=80 man vantelo 2>&1) || fail "man vantelo: $out"
grep -q -- '--version' <<<"$out" && grep -q 'vantelo' <<<"$out" || fail "man vantelo printed: $out"
note "as user nobody, without a display: --help, --version, an unknown option (status 2), man vantelo"

first_start /usr/bin/vantelo package-e2e first_start,first_start_online
note "the installed program passed the first start, without and with the feed"

# ---------------------------------------------------------------- 4. remove

apt-get purge -y -o DPkg::Lock::Timeout=300 vantelo >>"$ARTIFACTS/apt.log" 2>&1 || fail "apt-get purge failed (see $ARTIFACTS/apt.log)"
left=()
while IFS= read -r path; do
    # Its files go; a folder stays only while it holds others' files or
    # another package owns it.
    [ -e "$path" ] || continue
    if [ -d "$path" ] && { [ -n "$(ls -A "$path")" ] || dpkg -S "$path" >/dev/null 2>&1; }; then
        continue
    fi
    left+=("$path")
done <"$ARTIFACTS/files.txt"
[ ${#left[@]} = 0 ] || fail "left after the purge: ${left[*]}"
note "purged: nothing of the package is left"
