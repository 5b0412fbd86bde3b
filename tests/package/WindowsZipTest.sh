#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows download as a user gets it: the ZIP's contents and names, the programs' version
# resources and icons read back from the files, the source archive of the commit, and the
# programs run under Wine from the unpacked folder.
# Usage: WindowsZipTest.sh ZIP BUILD_FOLDER VERSION SOURCE_FOLDER WINDOW(0|1) [NATIVE_KELD_CALC]
set -euo pipefail

zip=$(realpath "$1")
build=$(realpath "$2")
version=$3
source=$(realpath "$4")
window=$5
native=${6:-}

# shellcheck source=Checks.sh
. "$(dirname "$0")/Checks.sh"

folder=keld-2-$version-windows-x86_64
expect "file name" "$(basename "$zip")" "$folder.zip"

# ---- the contents: one folder, names in UTF-8 so that Windows shows 物性値.PDF as such -------
listing=$(python3 - "$zip" <<'EOF'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as archive:
    for entry in archive.infolist():
        if entry.is_dir():
            continue
        # Bit 11: the name is UTF-8; without it Windows reads the name in its old code page.
        utf8 = bool(entry.flag_bits & 0x800) or entry.filename.isascii()
        print(f"{entry.filename}{'' if utf8 else ' (not marked UTF-8)'}")
EOF
)
files=(COPYING.MinGW-w64.txt COPYRIGHT.txt KELD_Manual.PDF KELD_Manual_en.PDF KELD_Report_en.PDF
    LICENSE.txt README.txt config.txt keld-calc.exe 物性値.PDF "keld-2-$version-source.tar.gz")
[ "$window" = 1 ] && files+=(keld-2.exe COPYING.LGPL-3.txt)
expected=$(printf '%s\n' "${files[@]}" | sed "s:^:$folder/:" | sort)
expect "the ZIP's files" "$(sort <<<"$listing")" "$expected"

unpacked=$build/zip-test
rm -rf "$unpacked"
mkdir -p "$unpacked"
python3 -m zipfile -e "$zip" "$unpacked"
exe=$unpacked/$folder/keld-calc.exe
cmp -s "$unpacked/$folder/config.txt" "$source/main/config.txt" ||
    fail "config.txt is not the template"
cmp -s <(tr -d '\r' <"$unpacked/$folder/LICENSE.txt") "$source/LICENSE" ||
    fail "LICENSE.txt is not the licence"
grep -q $'\r$' "$unpacked/$folder/README.txt" || fail "README.txt has no Windows line ends"
grep -qF "KELD-2 $version" "$unpacked/$folder/README.txt" || fail "README.txt lacks the version"
# The source of the commit built, named in README.txt: the tree as git has it.
archive=$unpacked/$folder/keld-2-$version-source.tar.gz
grep -qF "keld-2-$version-source.tar.gz" "$unpacked/$folder/README.txt" ||
    fail "README.txt does not name the source archive"
grep -q 'invalid' "$unpacked/$folder/README.txt" && fail "README.txt names an address that reaches nobody"
expect "the source archive's files" "$(tar -tzf "$archive" | grep -v '/$' | sed "s:^keld-2-$version-source/::" | sort)" \
    "$(git -C "$source" ls-tree -r --name-only HEAD | sort)"
for document in KELD_Manual.PDF KELD_Manual_en.PDF 物性値.PDF KELD_Report_en.PDF; do
    [ "$(head -c 5 "$unpacked/$folder/$document")" == "%PDF-" ] || fail "$document is no PDF"
done

# ---- the programs: stripped, each with its version and icon --------------------------------
programs=(keld-calc)
[ "$window" = 1 ] && programs+=(keld-2)
for program in "${programs[@]}"; do
    exe=$unpacked/$folder/$program.exe
    objdump=x86_64-w64-mingw32-objdump
    if command -v "$objdump" >/dev/null; then
        "$objdump" -h "$exe" | grep -q '\.debug_' && fail "$program.exe keeps debugging sections"
        "$objdump" -t "$exe" | grep -q 'no symbols' || fail "$program.exe keeps its symbol table"
        # One file: no DLL but Windows' own beside it.
        dlls=$("$objdump" -p "$exe" | sed -n 's/^\s*DLL Name: //p' | tr '[:upper:]' '[:lower:]' |
            grep -Ev '^(kernel32|user32|gdi32|advapi32|shell32|ole32|oleaut32|uuid|comdlg32|winspool\.drv|ws2_32|winmm|imm32|dwmapi|uxtheme|version|netapi32|userenv|wtsapi32|shlwapi|shcore|iphlpapi|dnsapi|crypt32|secur32|bcrypt|d3d9|d3d11|dxgi|dwrite|setupapi|authz|mpr|api-ms-win-.*|msvcrt|comctl32|rpcrt4|ntdll|ucrtbase)\.dll$|^winspool\.drv$' || true)
        [ -z "$dlls" ] || fail "$program.exe needs DLLs that are not Windows' own: $dlls"
    fi
    size=$(stat -c %s "$exe")
    limit=4000000
    [ "$program" = keld-2 ] && limit=40000000
    [ "$size" -lt "$limit" ] || fail "$program.exe is $size bytes"
    resources=$(python3 "$source/tests/package/ReadVersionResource.py" "$exe") ||
        fail "$program.exe has no version resource"
    echo "$resources"
    field() { sed -n "s/^$1=//p" <<<"$resources"; }
    expect "ProductName" "$(field ProductName)" KELD-2
    expect "ProductVersion" "$(field ProductVersion)" "$version"
    expect "FileVersion" "$(field FileVersion)" "$version"
    expect "the binary file version" "$(field FixedFileVersion)" "$version"
    expect "the binary product version" "$(field FixedProductVersion)" "$version"
    expect "OriginalFilename" "$(field OriginalFilename)" "$program.exe"
    [[ $(field LegalCopyright) == *GPL-3.0-or-later* ]] ||
        fail "LegalCopyright names no licence: $(field LegalCopyright)"
    for size in 16 32 48 256; do
        [[ ,$(field IconSizes), == *",$size,"* ]] || fail "the icon lacks $size px: $(field IconSizes)"
    done
done
exe=$unpacked/$folder/keld-calc.exe

# ---- run from the unpacked folder under Wine ---------------------------------------------
# wine-run finds the build's Wine prefix above the program.
run() { "$source/scripts/wine-run" "$exe" "$@" | tr -d '\r'; }
expect "keld-calc.exe --version" "$(run --version)" "keld-calc (KELD-2) $version"
calculation=(--defaults --json --temperature 100 O2=21 N2=79 H2O=5)
unpackedResult=$(run "${calculation[@]}") || fail "keld-calc.exe's status $?"
[[ $unpackedResult == '{"code":0,'*'"density":0.92536'* ]] || fail "keld-calc.exe's result: $unpackedResult"
if [ -x "$native" ]; then
    expect "keld-calc.exe and the native keld-calc" "$unpackedResult" \
        "$(LC_ALL=C.UTF-8 "$native" "${calculation[@]}")"
fi

rm -rf "$unpacked"
[ "$failures" -eq 0 ] && echo "$(basename "$zip"): all checks passed"
exit $((failures > 0))
