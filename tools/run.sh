#!/usr/bin/env bash
# Installs what is missing, builds Kivo if needed and runs it.
#   tools/run.sh [game folder or .zip] [options]
# With no game it shows the default screen.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

bash "$root/tools/setup.sh"
log=$(mktemp)
if ! { cmake -S "$root" -B "$root/build" && cmake --build "$root/build" -j"$(nproc)"; } > "$log" 2>&1; then
	cat "$log"
	rm -f "$log"
	echo "Building Kivo failed." >&2
	exit 1
fi
rm -f "$log"
exec "$root/build/kivo" "$@"
