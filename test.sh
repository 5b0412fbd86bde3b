#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the optimised build with the windows,
# then the sanitizer build of the toolkit-free core.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
jobs=$(nproc)
for preset in default asan; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    ctest --preset "$preset" -j "$jobs"
done
