#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and runs every test: the optimised build with the windows,
# the sanitizer build of the toolkit-free core, and the Windows build of the core under Wine
# when MinGW-w64 and Wine are installed; and builds the core and keld-calc with CMake's default
# generator and installs them, as a build without the presets would.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
jobs=$(nproc)
# The default generator, without Qt: the build makes its own output folders, and the install
# holds keld-calc with its template settings file.
cmake --preset makefiles >/dev/null
cmake --build --preset makefiles -j "$jobs"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install build/makefiles --prefix "$prefix" >/dev/null
for f in bin/keld-calc share/keld-2/config.txt; do
    [ -f "$prefix/$f" ] || { echo "test.sh: the install without Qt lacks $f" >&2; exit 1; }
done
"$prefix/bin/keld-calc" --defaults --json N2=1 >/dev/null
echo "default generator: built and installed"

presets=(default asan)
if command -v x86_64-w64-mingw32-g++-posix >/dev/null &&
    { command -v wine64 >/dev/null || [ -x /usr/lib/wine/wine64 ]; }; then
    presets+=(windows)
    # keld-2.exe: the static Qt for Windows, unpacked from the shared copy (checksum checked) or
    # built from Debian's sources the first time (about 40 minutes).
    KELD_QT_WINDOWS=$(scripts/qt-windows)
    export KELD_QT_WINDOWS
    presets+=(windows-gui)
fi
for preset in "${presets[@]}"; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    ctest --preset "$preset" -j "$jobs"
done

