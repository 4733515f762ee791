#!/usr/bin/env bash
# Makes the damaged files afresh and loads each every way a game can with
# the given executable; fails on a crash, an abort, a sanitizer report, a
# hang or an unclear error, and prints the outcomes by kind.
#   tests/damaged/run.sh [--seed N] [--every K] [--jobs J] [--kinds a,b] <kivo> [emulator command...]
# For example, after tools/test.sh --sanitize, with the sanitizer options it
# sets:  tests/damaged/run.sh --seed 7 build-sanitize/kivo
exec python3 "$(dirname "$0")/run_damaged.py" "$@"
