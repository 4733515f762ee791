#!/usr/bin/env bash
# Builds Kivo and its Debian package: build/kivo_<version>_<architecture>.deb
# (the executable as /usr/games/kivo, the manual page kivo(6), docs/ and
# examples/ under /usr/share/doc/kivo).
#   tools/package.sh
# Install it with: sudo dpkg -i build/kivo_*.deb (or apt install ./build/kivo_*.deb)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
cpack --config build/CPackConfig.cmake -B build
ls build/kivo_*.deb
