#!/usr/bin/env bash
# Installs the Debian packages Kivo builds and tests against, when any is missing.
#   tools/setup.sh           for the build on this machine
#   tools/setup.sh --armel   also for the handheld's build: Debian armel
#                            (ARMv5TE, soft float) with a cross compiler and
#                            qemu, a sysroot in build-armel-sysroot/, and
#                            Debian's source of Box2D in build-armel-box2d/
# Safe to run repeatedly: it does nothing once everything is present.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

# What the build reads and links: installed on this machine for the native
# build and into the sysroot for the armel one. Ogg Vorbis decodes with
# libvorbisfile or with the integer-only libvorbisidec (KIVO_VORBIS).
# libpng writes PNG pictures (ImageData:encode, screenshots); giflib writes
# the GIF recordings.
libraries=(
  liblua5.1-0-dev
  libsdl1.2-dev libsdl-image1.2-dev libsdl-gfx1.2-dev libsdl-mixer1.2-dev
  libphysfs-dev libfreetype-dev zlib1g-dev
  libvorbis-dev libvorbisidec-dev libmodplug-dev
  libbox2d-dev
  libpng-dev libgif-dev
  lua-socket-dev lua-socket
  ttf-bitstream-vera
  libgtest-dev
)
# The damaged-file tests damage an OpenType font of fonts-freefont-otf;
# SDL_ttf draws the whole-frame benchmark's hand-written frame, built here
# only; clang-format checks the sources' layout (tools/check-format.sh).
# The window tests run under Xvfb, find the window with xwininfo (x11-utils)
# and press keys and buttons through XTEST (libxtst6); the recording tests
# press keys and move the mouse there with xdotool; Pillow decodes the
# pictures and recordings the capture tests make.
packages=(build-essential cmake pkg-config clang-format xvfb x11-utils libxtst6 xdotool zip file fonts-freefont-otf libsdl-ttf2.0-dev python3-pil "${libraries[@]}")
armel=false
if [ "${1:-}" = "--armel" ]; then
  armel=true
  # mmdebstrap picks the keyring that signs the mirrors with gpg; dpkg-dev
  # unpacks Box2D's source package.
  packages+=(gcc-arm-linux-gnueabi g++-arm-linux-gnueabi qemu-user-static mmdebstrap gpg dpkg-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -ne 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
  fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if $armel; then
  # The cross compiler brings the C and C++ runtimes' headers and libraries
  # to build with; the sysroot's own copies (the same versions) are the ones
  # the tests run with.
  bash "$root/tools/armel-sysroot.sh" "$root/build-armel-sysroot" "${libraries[@]}"
  # The armel build compiles Box2D itself, for the ARM926 (cmake/box2d.cmake).
  bash "$root/tools/box2d-source.sh" "$root/build-armel-box2d"
fi
