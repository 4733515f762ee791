#!/usr/bin/env bash
# Installs the Debian packages Kivo builds and tests against, when any is missing.
# Safe to run repeatedly: it does nothing once everything is present.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  liblua5.1-0-dev
  libsdl1.2-dev libsdl-image1.2-dev libsdl-gfx1.2-dev libsdl-mixer1.2-dev
  libphysfs-dev libfreetype-dev zlib1g-dev
  libvorbis-dev libmodplug-dev
  libbox2d-dev
  lua-socket-dev lua-socket
  ttf-bitstream-vera
  libgtest-dev
  xvfb zip
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
