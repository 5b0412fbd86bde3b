#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and runs every test: the core and keld-calc built with CMake's
# default generator and installed, as a build without the presets would be; the optimised build
# with the windows; the sanitizer build of the toolkit-free core; and the Windows build of the
# core under Wine when MinGW-w64 and Wine are installed.
#
# Every step runs even when an earlier one failed; the run ends with a line per step (passed,
# failed or skipped, and its time) and exits 1 when any step failed.
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc)

step_install() {
    scripts/install-deps test
}

# The default generator, without Qt: the build makes its own output folders, and the install
# holds keld-calc with its template settings file.
step_makefiles() {
    cmake --preset makefiles >/dev/null
    cmake --build --preset makefiles -j "$jobs"
    prefix=$(mktemp -d) # the step's subshell removes it when it ends
    trap 'rm -rf "$prefix"' EXIT
    cmake --install build/makefiles --prefix "$prefix" >/dev/null
    for f in bin/keld-calc share/keld-2/config.txt; do
        [ -f "$prefix/$f" ] || { echo "test.sh: the install without Qt lacks $f" >&2; return 1; }
    done
    "$prefix/bin/keld-calc" --defaults --json N2=1 >/dev/null
    echo "default generator: built and installed"
}

# A preset configured, built and tested. ./run.sh builds build/default without the tests and
# benchmarks; here they are switched on again.
run_preset() {
    local preset=$1
    cmake --preset "$preset" -DKELD_BUILD_TESTS=ON "${@:2}" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    ctest --preset "$preset" -j "$jobs"
}
step_default() { run_preset default -DKELD_BUILD_BENCH=ON; }
step_asan() { run_preset asan; }
step_windows() {
    if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null ||
        ! { command -v wine64 >/dev/null || [ -x /usr/lib/wine/wine64 ]; }; then
        echo "test.sh: no MinGW-w64 or no Wine: the Windows build is skipped"
        return 77
    fi
    run_preset windows
}
# keld-2.exe: the window for Windows, built against the static Qt for Windows that
# scripts/qt-windows provides (its cache, the shared prebuilt copy after its checksum is checked,
# or a build from Debian's sources of about 40 minutes), its window tests and installer run under
# Wine. Without that Qt the summary says so in capitals: the window was neither built nor tested.
step_windows_gui() {
    if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null ||
        ! { command -v wine64 >/dev/null || [ -x /usr/lib/wine/wine64 ]; }; then
        echo "test.sh: no MinGW-w64 or no Wine: the Windows window is skipped"
        return 77
    fi
    if ! KELD_QT_WINDOWS=$(scripts/qt-windows); then
        echo "test.sh: NO QT FOR WINDOWS: keld-2.exe was neither built nor tested" >&2
        return 78
    fi
    export KELD_QT_WINDOWS
    run_preset windows-gui
}

steps=(install makefiles default asan windows windows_gui)

summary=()
failed=0
for step in "${steps[@]}"; do
    echo "==== test.sh: $step"
    start=$SECONDS
    # A subshell of its own, so that a failing command ends the step (set -e) but not the run.
    set +e
    (
        set -e
        "step_$step"
    )
    status=$?
    set -e
    took=$((SECONDS - start))
    case $status in
    0) result=passed ;;
    77) result=skipped ;;
    78) result="NOT RUN: no Qt" ;;
    *)
        result="FAILED (status $status)"
        failed=1
        ;;
    esac
    summary+=("$(printf '%-11s %-20s %d:%02d' "$step" "$result" $((took / 60)) $((took % 60)))")
done

echo "==== test.sh: summary"
printf '%s\n' "${summary[@]}"
exit $failed
