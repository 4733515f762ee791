#!/usr/bin/env bash
# Checks that the C++ sources are as .clang-format lays them out; prints
# what differs and fails otherwise. To lay them out:
#   clang-format -i $(git ls-files 'src/*.cpp' 'src/*.h' 'tests/unit/*.cpp' 'tests/unit/*.h' 'bench/*.cpp' 'bench/*.h')
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t sources < <(find src tests/unit bench -name '*.cpp' -o -name '*.h' | sort)
clang-format --dry-run --Werror "${sources[@]}"
