#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The two set-up commands of the README, for a fresh Debian 12 machine.
#   bash tools/dev.sh run   installs what is missing, builds and starts Vantelo
#   bash tools/dev.sh test  installs what is missing, builds and runs every test
#   bash tools/dev.sh test-sanitize
#                           the unit tests (not the end-to-end suite) built with
#                           AddressSanitizer and UndefinedBehaviorSanitizer, in
#                           build-asan
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VANTELO_BUILD_DIR:-$here/build}"

# Debian packages: to build, to run, and to run the tests (the end-to-end
# suite drives the real program on an X server inside a private sandbox, and
# builds, checks, installs and removes the Debian package).
build_packages=(cmake g++ make qt6-base-dev qt6-base-dev-tools qt6-l10n-tools qt6-charts-dev libqt6opengl6-dev libqt6sql6-sqlite libgmp-dev python3)
run_packages=(iputils-ping fonts-dejavu-core ca-certificates qt6-translations-l10n)
test_packages=(xvfb xauth xdotool xclip x11-utils x11-xkb-utils imagemagick sqlite3 libsqlite3-dev python3 python3-pyatspi
               python3-xlib
               at-spi2-core dbus-daemon dbus-bin openssl curl iproute2 util-linux bc strace
               desktop-file-utils appstream dpkg-dev file
               debhelper help2man locales lintian man-db
               qt6ct weston qt6-wayland libreoffice-calc-nogui poppler-utils)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$package")
    done
    if [ "${#missing[@]}" -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        as_root apt-get update
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
    fi
}

configure_and_build() {
    cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE="${1:-RelWithDebInfo}" "${@:2}"
    cmake --build "$build" -j"$(nproc)"
}

case "${1:-}" in
run)
    install_missing "${build_packages[@]}" "${run_packages[@]}"
    configure_and_build RelWithDebInfo -DVANTELO_BUILD_TESTS=OFF
    exec "$build/stage/bin/vantelo"
    ;;
test)
    install_missing "${build_packages[@]}" "${run_packages[@]}" "${test_packages[@]}"
    configure_and_build RelWithDebInfo -DVANTELO_BUILD_TESTS=ON
    cd "$build"
    ctest --output-on-failure -j"$(nproc)"
    ;;
test-sanitize)
    install_missing "${build_packages[@]}" "${run_packages[@]}" "${test_packages[@]}"
    build="${VANTELO_SANITIZE_BUILD_DIR:-$here/build-asan}"
    configure_and_build Debug -DVANTELO_BUILD_TESTS=ON -DVANTELO_SANITIZE=ON
    cd "$build"
    ctest --output-on-failure -LE e2e -j"$(nproc)"
    ;;
packages)
    echo "${build_packages[@]}" "${run_packages[@]}" "${test_packages[@]}"
    ;;
*)
    echo "usage: bash tools/dev.sh run|test|test-sanitize|packages" >&2
    exit 2
    ;;
esac
