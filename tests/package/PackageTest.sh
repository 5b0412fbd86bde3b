#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package as a user gets it: unpacked into a fresh root with dpkg-deb, its files
# checked where Debian puts them, its programs run from that root with a fresh home folder.
# Usage: PackageTest.sh DEB DESKTOP_ID BUILD_FOLDER
set -euo pipefail

deb=$1
id=$2
build=$3

# shellcheck source=Checks.sh
. "$(dirname "$0")/Checks.sh"

work=$(mktemp -d)
keld2=
cleanup() {
    [ -n "$keld2" ] && kill "$keld2" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# ---- the control fields ------------------------------------------------------------------
version=$(dpkg-deb -f "$deb" Version)
expect "file name" "$(basename "$deb")" "keld-2_${version}_$(dpkg --print-architecture).deb"
expect "section" "$(dpkg-deb -f "$deb" Section)" science
depends=$(dpkg-deb -f "$deb" Depends)
# The libraries come from dpkg-shlibdeps with their versions, the font is named by hand.
for needed in 'fonts-ipafont-gothic' 'libqt6widgets6 (>= ' 'libqt6svg6 (>= ' 'libc6 (>= '; do
    [[ $depends == *"$needed"* ]] || fail "Depends lacks '$needed': $depends"
done
maintainer=$(dpkg-deb -f "$deb" Maintainer)
[ -n "$maintainer" ] || fail "no Maintainer field"
# Documents open in the desktop's PDF viewer through xdg-open.
recommends=$(dpkg-deb -f "$deb" Recommends)
for needed in xdg-utils pdf-viewer qt6-translations-l10n; do
    [[ $recommends == *"$needed"* ]] || fail "Recommends lacks $needed: $recommends"
done

# ---- the files, where Debian puts them ---------------------------------------------------
root=$work/root
dpkg-deb -x "$deb" "$root"
usr=$root/usr
documents=(KELD_Manual.PDF KELD_Manual_en.PDF 物性値.PDF KELD_Report_en.PDF)
sizes=(16 32 48 64 128 256)
for file in bin/keld-2 bin/keld-calc share/keld-2/config.txt "${documents[@]/#/share/keld-2/}" \
    share/doc/keld-2/copyright share/doc/keld-2/changelog.gz \
    "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
    "share/icons/hicolor/scalable/apps/$id.svg" \
    share/man/man1/keld-2.1.gz share/man/man1/keld-calc.1.gz; do
    [ -f "$usr/$file" ] || fail "the package lacks /usr/$file"
done
# The documents the program opens live in its own folder; the documentation folder, which a
# system may leave out, links to them.
for document in "${documents[@]}"; do
    link=$usr/share/doc/keld-2/$document
    [ -L "$link" ] || fail "/usr/share/doc/keld-2/$document is not a link"
    target=$(readlink "$link")
    [[ $target == /* ]] && fail "the link $document is absolute: $target"
    [ "$(realpath "$link")" == "$(realpath "$usr/share/keld-2/$document")" ] ||
        fail "/usr/share/doc/keld-2/$document leads to $target"
done
[ "$(head -1 "$usr/share/doc/keld-2/copyright")" == \
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
    fail "the copyright file is not in the machine-readable format"
# A PNG's width and height are the big-endian words at bytes 16 and 20.
for size in "${sizes[@]}"; do
    png=$usr/share/icons/hicolor/${size}x$size/apps/$id.png
    [ -f "$png" ] || continue
    read -r w1 w2 w3 w4 h1 h2 h3 h4 < <(od -An -tu1 -j16 -N8 "$png")
    expect "icon size" "$(((w1 << 24) | (w2 << 16) | (w3 << 8) | w4))x$(((h1 << 24) | (h2 << 16) | (h3 << 8) | h4))" "${size}x$size"
done
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$usr/share/applications/$id.desktop" || fail "desktop-file-validate"
fi
metainfo=$usr/share/metainfo/$id.metainfo.xml
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
fi
# The addresses follow from the one home page the build was given, or there are none.
homepage=$(dpkg-deb -f "$deb" Homepage)
addresses=$(grep -o -e '<url type="[a-z]*">[^<]*' -e '<image>[^<]*' "$metainfo" | sed 's/.*>//' || true)
if [ -z "$homepage" ]; then
    [ -z "$addresses" ] || fail "the AppStream file names addresses without a home page: $addresses"
else
    [ -n "$addresses" ] || fail "the AppStream file names no address for $homepage"
    for address in $addresses; do
        [[ $address == "${homepage%/}"* ]] || fail "the AppStream address $address is not under $homepage"
    done
fi
# One maintainer for the package, its changelog and the AppStream file; an address under
# .invalid, which reaches nobody, is named as a contact by neither the AppStream file nor the
# copyright file.
contact=$(sed -n 's:.*<update_contact>\(.*\)</update_contact>.*:\1:p' "$metainfo")
if [[ $maintainer == *'.invalid>' ]]; then
    [ -z "$contact" ] || fail "the AppStream file names the address $contact, which reaches nobody"
    zcat -f "$usr/share/doc/keld-2/copyright" | grep -q '\.invalid' &&
        fail "the copyright file names an address under .invalid"
else
    [[ $maintainer == *"<$contact>" ]] || fail "AppStream's contact '$contact' is not the maintainer's ($maintainer)"
fi
zcat "$usr/share/doc/keld-2/changelog.gz" | grep -qF -- " -- $maintainer  " ||
    fail "the changelog's trailer does not name $maintainer"
grep -q 'xml:lang="ja"' "$metainfo" || fail "the AppStream file has no Japanese text"

# ---- the programs: hardened as Debian builds them, without the compilers' notes -----------
for program in keld-2 keld-calc; do
    binary=$usr/bin/$program
    readelf -d "$binary" | grep -qE '\(BIND_NOW\)|\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*\bNOW\b' || fail "$program is not bound at start (BIND_NOW)"
    readelf -lW "$binary" | grep -q GNU_RELRO || fail "$program has no read-only relocations (RELRO)"
    symbols=$(readelf --dyn-syms -W "$binary")
    grep -q '__stack_chk_fail' <<<"$symbols" || fail "$program has no stack protector"
    grep -qE '__[a-z_]+_chk@' <<<"$symbols" || fail "$program calls no fortified function"
    sections=$(readelf -SW "$binary")
    grep -qE '\.comment|\.debug_' <<<"$sections" && fail "$program keeps .comment or debugging sections"
done

# ---- the manual pages say what the programs' help says ------------------------------------
# The subcommands are those that keld-calc --help lists under its "Subcommands" heading.
subcommands=$("$usr/bin/keld-calc" --help |
    awk 'tolower($0) ~ /^subcommands/ { list = 1; next } list && /^$/ { exit }
         list && match($0, /^ +[a-z]/) && RLENGTH <= 5 { print $1 }')
[ -n "$subcommands" ] || fail "keld-calc --help lists no subcommand"
for program in keld-2 keld-calc; do
    page=$(zcat "$usr/share/man/man1/$program.1.gz" | sed 's/\\-/-/g')
    helps=("")
    [ "$program" == keld-calc ] && for subcommand in $subcommands; do helps+=("$subcommand"); done
    for subcommand in "${helps[@]}"; do
        help=$("$usr/bin/$program" $subcommand --help) || fail "$program $subcommand --help: status $?"
        options=$(grep -o -- '--[a-z][a-z-]*' <<<"$help" | sort -u)
        [ -n "$options" ] || fail "$program $subcommand --help names no option"
        # The program's options in OPTIONS, a subcommand's in its own part (not in an example).
        if [ -z "$subcommand" ]; then
            part=$(sed -n '/^\.SH OPTIONS/,/^\.SH /p' <<<"$page")
        else
            part=$(sed -n "/^\\.SS \"$program $subcommand\"/,/^\\.S[SH] /p" <<<"$page")
        fi
        [ -n "$part" ] || fail "the manual page of $program has no part for '$subcommand'"
        for option in $options; do
            [[ $part == *"$option"* ]] ||
                fail "the manual page of $program lacks $option of $program $subcommand --help"
        done
    done
    [[ $page == *"$version"* ]] || fail "the manual page of $program lacks the version $version"
    # and every installed file they name is in the package, under its own name
    for file in $(grep -o '/usr/[^ ]*' <<<"$page" | sort -u); do
        [ -f "$root$file" ] || fail "the manual page of $program names $file, which is not installed"
    done
    for section in ENVIRONMENT FILES; do
        grep -qx "\.SH $section" <<<"$page" || fail "the manual page of $program has no $section"
    done
done
page=$(zcat "$usr/share/man/man1/keld-calc.1.gz" | sed 's/\\-/-/g')
for section in '"EXIT STATUS"' EXAMPLES; do
    grep -qx "\.SH $section" <<<"$page" || fail "the manual page of keld-calc has no $section"
done
# every status that --help names, and each of the variables that choose the language
statuses=$(sed -n '/^\.SH "EXIT STATUS"/,/^\.SH/p' <<<"$page")
for status in $("$usr/bin/keld-calc" --help | sed -n '/^Exit status/,/^$/p' | grep -oE '\b[0-9]+\b' | sort -u); do
    grep -qx "\.B $status" <<<"$statuses" || fail "the manual page of keld-calc does not explain status $status"
done
for variable in LC_ALL LC_MESSAGES LANG; do
    [[ $page == *"$variable"* ]] || fail "the manual page of keld-calc does not name $variable"
done
zcat "$usr/share/man/man1/keld-2.1.gz" | grep -q 'KELD-2/KELD-2\.conf' ||
    fail "the manual page of keld-2 does not name its preferences file"

# ---- keld-calc from the unpacked root ----------------------------------------------------
home=$work/home
mkdir -m 700 "$home" "$work/run"
# A clean environment: a fresh home folder, no display.
run=(env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$work/run" LANG=C.UTF-8)
expect "keld-calc --version" "$("${run[@]}" "$usr/bin/keld-calc" --version)" "keld-calc (KELD-2) $version"
calculation=(--defaults --json --temperature 100 O2=21 N2=79 H2O=5)
packaged=$("${run[@]}" "$usr/bin/keld-calc" "${calculation[@]}") || fail "keld-calc's status $?"
[[ $packaged == '{"code":0,'*'"density":0.92536'* ]] || fail "keld-calc's result: $packaged"
expect "a calculation of the packaged keld-calc and the built one" "$packaged" \
    "$("${run[@]}" "$build/keld-calc" "${calculation[@]}")"
[ -e "$home/Documents" ] && fail "keld-calc made the documents folder"

# ---- keld-2 from the unpacked root -------------------------------------------------------
expect "keld-2 --version" "$("${run[@]}" "$usr/bin/keld-2" --version)" "keld-2 $version"
# C.UTF-8 starts the windows in English: --files names the English manual, as Help opens it.
files=$("${run[@]}" "$usr/bin/keld-2" --files)
for line in "Settings:          $home/Documents/KELD-2/config.txt" \
    "Settings template: $usr/share/keld-2/config.txt" \
    "User manual:       $usr/share/keld-2/KELD_Manual_en.PDF" \
    "Technical report:  $usr/share/keld-2/KELD_Report_en.PDF"; do
    grep -qxF "$line" <<<"$files" || fail "keld-2 --files lacks '$line':"$'\n'"$files"
done
# The same program in the build tree finds the build tree's files.
files=$("${run[@]}" "$build/keld-2" --files)
grep -qxF "Settings template: $build/config.txt" <<<"$files" ||
    fail "keld-2 --files of the build tree:"$'\n'"$files"
[ -e "$home/Documents" ] && fail "--files made the documents folder"

# The first start makes the data folder with a copy of the installed template.
# env replaces itself with keld-2, so that $! is keld-2's process.
"${run[@]}" QT_QPA_PLATFORM=offscreen "$usr/bin/keld-2" &
keld2=$!
config=$home/Documents/KELD-2/config.txt
for _ in $(seq 600); do
    cmp -s "$config" "$usr/share/keld-2/config.txt" && break
    kill -0 "$keld2" 2>/dev/null || break
    sleep 0.1
done
cmp "$config" "$usr/share/keld-2/config.txt" || fail "the data folder did not get the template"
kill -0 "$keld2" 2>/dev/null || fail "keld-2 ended by itself"
kill "$keld2"
wait "$keld2" 2>/dev/null || true
keld2=

[ "$failures" -eq 0 ] && echo "package $(basename "$deb"): all checks passed"
exit $((failures > 0))
