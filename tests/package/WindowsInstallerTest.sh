#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installer as a Windows user runs it, under Wine in a fresh prefix: installed silently (/S),
# its files, its Start-menu entry and its entry among the installed apps checked, keld-2.exe
# started from the target of that entry (offscreen) until it has made the user's data folder,
# then the uninstaller run silently and everything checked gone again; the source archive of
# the commit lies beside the installer.
# Usage: WindowsInstallerTest.sh INSTALLER BUILD_FOLDER VERSION SOURCE_FOLDER
set -euo pipefail

installer=$(realpath "$1")
build=$(realpath "$2")
version=$3
source=$(realpath "$4")

# shellcheck source=Checks.sh
. "$(dirname "$0")/Checks.sh"

expect "file name" "$(basename "$installer")" "keld-2-$version-setup.exe"
archive=$(dirname "$installer")/keld-2-$version-source.tar.gz
[ -f "$archive" ] || fail "no source archive beside the installer"
tar -tzf "$archive" | grep -x "keld-2-$version-source/README.md" >/dev/null ||
    fail "the source archive holds no README.md"

work=$build/installer-test
rm -rf "$work"
mkdir -p "$work/home"
# A prefix of its own whose user folders lie in the test's folder, not in the user's home.
export HOME=$work/home
export WINEPREFIX=$work/prefix
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
wine=wine64
command -v wine64 >/dev/null || wine=/usr/lib/wine/wine64
"$wine" wineboot --init >/dev/null 2>&1 || true
wineserver -w
# Wine prints the registry as UTF-16 in some versions, with CR line ends in all.
reg() { "$wine" reg "$@" 2>/dev/null | tr -d '\r\0'; }
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\KELD-2'

# ---- install ---------------------------------------------------------------------------------
"$wine" "$installer" /S >/dev/null 2>&1 || fail "the installer's status $?"
wineserver -w
folder=$WINEPREFIX/drive_c/Program\ Files/KELD-2
data=$WINEPREFIX/drive_c/users/$(id -un)/Documents/KELD-2
for file in keld-2.exe keld-calc.exe Uninstall.exe config.txt KELD_Manual.PDF KELD_Manual_en.PDF \
    物性値.PDF KELD_Report_en.PDF README.txt LICENSE.txt "keld-2-$version-source.tar.gz"; do
    [ -f "$folder/$file" ] || fail "not installed: $file"
done
entry=$(reg query "$uninstall_key" || true)
echo "$entry"
[[ $entry == *DisplayName*KELD-2* ]] || fail "no entry among the installed apps"
[[ $entry == *UninstallString*Uninstall.exe* ]] || fail "the apps entry names no uninstaller"
[[ $entry == *DisplayVersion*$version* ]] || fail "the apps entry has not the version $version"
shortcut=$(find "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs" \
    -iname 'KELD-2.lnk' | head -n 1)
[ -n "$shortcut" ] || fail "no Start-menu entry KELD-2"

# ---- start the program the Start-menu entry names ---------------------------------------------
if [ -n "$shortcut" ]; then
    # The link's target, as its LinkInfo holds it (a local path, in the system's code page).
    target=$(LC_ALL=C grep -aoE '[A-Za-z]:\\[^:*?"<>|]*keld-2\.exe' "$shortcut" | head -n 1)
    expect "the Start-menu entry's target" "$target" 'C:\Program Files\KELD-2\keld-2.exe'
    WINEQT_QPA_PLATFORM=offscreen "$wine" "$target" >"$work/keld-2.log" 2>&1 &
    started=$!
    for _ in $(seq 1 120); do
        [ -f "$data/config.txt" ] && break
        sleep 1
    done
    [ -f "$data/config.txt" ] || fail "keld-2.exe made no KELD-2 folder in Documents"
    kill -0 "$started" 2>/dev/null || fail "keld-2.exe ended by itself: $(cat "$work/keld-2.log")"
    cmp -s "$data/config.txt" "$source/main/config.txt" || fail "the first start copied no template"
    wineserver -k || true
    wait "$started" 2>/dev/null || true
fi

# ---- uninstall -------------------------------------------------------------------------------
"$wine" "C:\\Program Files\\KELD-2\\Uninstall.exe" /S >/dev/null 2>&1 || fail "the uninstaller's status $?"
wineserver -w
# The uninstaller runs a copy of itself and returns at once: wait for the files and, last, the
# apps entry to go.
for _ in $(seq 1 90); do
    [ -e "$folder/keld-2.exe" ] || [[ $(reg query "$uninstall_key" || true) == *DisplayName* ]] || break
    sleep 1
done
[ -e "$folder/keld-2.exe" ] && fail "keld-2.exe is still installed"
[ -e "$folder/keld-calc.exe" ] && fail "keld-calc.exe is still installed"
[[ $(reg query "$uninstall_key" || true) == *DisplayName* ]] && fail "the apps entry is still there"
[ -e "$shortcut" ] && fail "the Start-menu entry is still there"
[ -f "$data/config.txt" ] || fail "uninstalling removed the user's settings"

wineserver -k 2>/dev/null || true
rm -rf "$work"
[ "$failures" -eq 0 ] && echo "$(basename "$installer"): all checks passed"
exit $((failures > 0))
