#!/usr/bin/env bash
# Installs what is missing, builds Kivo if needed and runs it.
#   tools/run.sh [game folder or .zip] [options]
# With no game it shows the default screen.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

bash "$root/tools/setup.sh"
cmake -S "$root" -B "$root/build" > /dev/null
cmake --build "$root/build" -j"$(nproc)" > /dev/null
exec "$root/build/kivo" "$@"
