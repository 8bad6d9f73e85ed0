#!/usr/bin/env bash
# Installs every Debian package the build and the tests need, and only what is missing.
set -euo pipefail

PACKAGES=(
  qtbase5-dev qttools5-dev qttools5-dev-tools libqt5serialport5-dev libqt5x11extras5-dev libx11-dev libxtst-dev
  libxdamage-dev libudev-dev libusb-1.0-0-dev ninja-build cmake g++ pkg-config
  umockdev libumockdev-dev dbus-daemon xvfb xauth openbox clang libclang-rt-14-dev libbenchmark-dev
  fonts-liberation2 fonts-noto-cjk fonts-thai-tlwg
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
