#!/usr/bin/env bash
# Installs the Debian packages the program, its tests and its tools need,
# skipping the step when all are present. Runs apt-get as root or through sudo.
set -euo pipefail

packages=(
    build-essential cmake
    qt6-base-dev qt6-base-dev-tools qt6-serialport-dev libgl-dev
    clang-14 libclang-rt-14-dev
    poppler-utils
    help2man lintian
    desktop-file-utils libxml2-utils
)
if [ "${1:-}" = "--with-display-tools" ]; then
    # The start-up benchmark also needs a window manager and speaks to the X
    # server through xcb's DAMAGE and XTEST.
    packages+=(xvfb xauth openbox libxcb1-dev libxcb-damage0-dev libxcb-xtest0-dev)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
