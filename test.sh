#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the optimised build with the windows,
# the sanitizer build of the toolkit-free core, and the Windows build of the core under Wine
# when MinGW-w64 and Wine are installed.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
jobs=$(nproc)
presets=(default asan)
if command -v x86_64-w64-mingw32-g++-posix >/dev/null &&
    { command -v wine64 >/dev/null || [ -x /usr/lib/wine/wine64 ]; }; then
    presets+=(windows)
fi
for preset in "${presets[@]}"; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    ctest --preset "$preset" -j "$jobs"
done
