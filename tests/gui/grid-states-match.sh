#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The grid and mixture texts of GuiTest.GridAndMixtureForATableOfStates, from the window tests
# built for this machine and from those built for Windows (run under Wine), must be the same.
# Usage: grid-states-match.sh NATIVE_GUI_TESTS WINDOWS_GUI_TESTS.exe OUTPUT_FOLDER
# Exit status 77 (skipped) when the native tests are not built.
set -euo pipefail
native=$1
windows=$2
out=$3
here=$(cd "$(dirname "$0")" && pwd)
if [ ! -x "$native" ]; then
    echo "grid-states-match: no window tests built for this machine at $native" \
        "(cmake --preset default && cmake --build --preset default)" >&2
    exit 77
fi
mkdir -p "$out"
rm -f "$out/native.txt" "$out/windows.txt"
test=--gtest_filter=GuiTest.GridAndMixtureForATableOfStates
KELD_GRID_STATES_OUT=$out/native.txt QT_QPA_PLATFORM=offscreen "$native" "$test" >/dev/null
# The Windows program reads the path as Wine's Z: drive, which is this machine's root.
KELD_GRID_STATES_OUT="Z:$out/windows.txt" "$here/../../scripts/wine-run" "$windows" "$test" >/dev/null
lines=$(wc -l <"$out/native.txt")
[ "$lines" -gt 50 ] || { echo "grid-states-match: only $lines lines from the native tests" >&2; exit 1; }
if ! diff -u "$out/native.txt" "$out/windows.txt"; then
    echo "grid-states-match: the Windows window shows other texts than this machine's" >&2
    exit 1
fi
echo "grid-states-match: $lines lines of grid and mixture texts equal"
