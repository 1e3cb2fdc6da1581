#!/bin/bash
# Installs, from Debian's packages, what the end-to-end suite and the package
# test use. Run as root once per machine (CI runs it before the suite).
set -eu
DEBIAN_FRONTEND=noninteractive
export DEBIAN_FRONTEND
apt-get update -qq
apt-get install -y -qq --no-install-recommends \
    python3 python3-pyatspi python3-xlib at-spi2-core dbus-daemon dbus-bin \
    xvfb xdotool xclip x11-utils imagemagick sqlite3 openssl curl ca-certificates \
    iputils-ping iproute2 util-linux strace \
    desktop-file-utils appstream dpkg-dev \
    libqt6sql6-sqlite fonts-dejavu-core
