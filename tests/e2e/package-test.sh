#!/bin/bash
# Installation and packaging check:
#   1. `cmake --install` into a scratch prefix gives bin/vantelo with
#      Resources/ beside bin/, the desktop entry, the AppStream metadata and
#      the icons; the program installed there passes the first-start scenario;
#   2. `cpack -G DEB` makes vantelo_<version>_amd64.deb; `apt-get install`
#      installs it with its dependencies; its files are checked; the installed
#      /usr/bin/vantelo passes the first-start scenarios (without and with the
#      feed) in the sandbox; the package is removed again.
#
# Usage: package-test.sh [--build-dir DIR] [--artifacts DIR]
# Exit status: 0 passed, 1 failed, 77 skipped (not root, no apt-get or dpkg,
# or a vantelo package already installed, which it leaves alone).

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
for tool in apt-get dpkg dpkg-query dpkg-deb cpack cmake; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not available"
done
[ -f "$BUILD_DIR/CPackConfig.cmake" ] || fail "no CPack configuration in $BUILD_DIR"

rm -rf "$ARTIFACTS"
mkdir -p "$ARTIFACTS"
ARTIFACTS=$(cd "$ARTIFACTS" && pwd -P)
VERSION=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$BUILD_DIR/CPackConfig.cmake")

cmake --build "$BUILD_DIR" -j2 --target vantelo vantelo_resources vantelo_icons >"$ARTIFACTS/build.log" 2>&1 ||
    fail "the build failed (see $ARTIFACTS/build.log)"

# check_desktop_files SHARE: the desktop entry, metadata and icons under SHARE.
check_desktop_files() {
    local share=$1 size
    [ -f "$share/applications/vantelo.desktop" ] || fail "no $share/applications/vantelo.desktop"
    if command -v desktop-file-validate >/dev/null 2>&1; then
        desktop-file-validate "$share/applications/vantelo.desktop" >"$ARTIFACTS/desktop-file-validate.log" 2>&1 ||
            fail "desktop-file-validate: $(cat "$ARTIFACTS/desktop-file-validate.log")"
    else
        note "desktop-file-validate not available (desktop-file-utils)"
    fi
    local metainfo
    metainfo=$(ls "$share"/metainfo/*.metainfo.xml 2>/dev/null | head -1)
    [ -n "$metainfo" ] || fail "no AppStream metadata under $share/metainfo"
    if command -v appstreamcli >/dev/null 2>&1; then
        appstreamcli validate --no-net "$metainfo" >"$ARTIFACTS/appstream-validate.log" 2>&1 ||
            fail "appstreamcli validate: $(cat "$ARTIFACTS/appstream-validate.log")"
    else
        note "appstreamcli not available (appstream)"
    fi
    for size in 16 32 48 64 128; do
        [ -f "$share/icons/hicolor/${size}x${size}/apps/vantelo.png" ] || fail "no ${size}x${size} icon"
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
[ -x "$PREFIX/bin/vantelo" ] || fail "no bin/vantelo under the prefix"
for file in Noms_monnaies.txt AideBase.html eurofxref-daily.xml Vantel128.png "Tri 20x20.png"; do
    [ -f "$PREFIX/Resources/$file" ] || fail "no Resources/$file beside bin/"
done
check_desktop_files "$PREFIX/share"
note "cmake --install: bin/vantelo, Resources/, desktop entry, metadata and icons"
first_start "$PREFIX/bin/vantelo" prefix-e2e

# ---------------------------------------------------------------- 2. package

if dpkg-query -W -f='${Status}' vantelo 2>/dev/null | grep -q 'install ok installed'; then
    skip "a vantelo package is already installed here; it is left alone"
fi

(cd "$ARTIFACTS" && cpack -G DEB --config "$BUILD_DIR/CPackConfig.cmake" -B "$ARTIFACTS/deb") \
    >"$ARTIFACTS/cpack.log" 2>&1 || fail "cpack failed (see $ARTIFACTS/cpack.log)"
DEB=$ARTIFACTS/deb/vantelo_${VERSION}_amd64.deb
[ -f "$DEB" ] || fail "no $(basename "$DEB") (see $ARTIFACTS/cpack.log)"
note "built $(basename "$DEB")"
note "Depends: $(dpkg-deb -f "$DEB" Depends)"
for needed in libqt6widgets6 libqt6network6 libqt6sql6 libqt6sql6-sqlite libqt6gui6 libqt6core6 iputils-ping fonts-dejavu-core; do
    dpkg-deb -f "$DEB" Depends | tr ',' '\n' | grep -q "^ *$needed\( \|$\)" || fail "Depends lacks $needed"
done

remove_package() {
    apt-get purge -y -o DPkg::Lock::Timeout=300 vantelo >>"$ARTIFACTS/apt.log" 2>&1 ||
        echo "    warning: could not remove the vantelo package (see $ARTIFACTS/apt.log)"
}
trap remove_package EXIT
(cd "$(dirname "$DEB")" && DEBIAN_FRONTEND=noninteractive apt-get install -y -o DPkg::Lock::Timeout=300 \
    "./$(basename "$DEB")") >"$ARTIFACTS/apt.log" 2>&1 || fail "apt-get install failed (see $ARTIFACTS/apt.log)"

[ -x /opt/vantelo/bin/vantelo ] || fail "no /opt/vantelo/bin/vantelo"
[ -f /opt/vantelo/Resources/Noms_monnaies.txt ] || fail "no /opt/vantelo/Resources beside bin/"
[ "$(readlink -f /usr/bin/vantelo)" = /opt/vantelo/bin/vantelo ] || fail "/usr/bin/vantelo does not lead to /opt/vantelo/bin/vantelo"
check_desktop_files /usr/share
ldd /opt/vantelo/bin/vantelo | grep -q 'not found' && fail "libraries missing: $(ldd /opt/vantelo/bin/vantelo | grep 'not found')"
dpkg -L vantelo >"$ARTIFACTS/files.txt"
note "installed: $(grep -c . "$ARTIFACTS/files.txt") paths; /usr/bin/vantelo -> /opt/vantelo/bin/vantelo"
first_start /usr/bin/vantelo package-e2e first_start,first_start_online
note "the installed program passed the first start, without and with the feed"
