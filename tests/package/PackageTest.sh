#!/usr/bin/env bash
# The Debian package as a user gets it: unpacked into a fresh root with dpkg-deb, its files
# checked where Debian puts them, its programs run from that root with a fresh home folder.
# Usage: PackageTest.sh DEB DESKTOP_ID BUILD_FOLDER
set -euo pipefail

deb=$1
id=$2
build=$3

failures=0
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}
# expect DESCRIPTION ACTUAL EXPECTED
expect() {
    [ "$2" == "$3" ] || fail "$1: got '$2', expected '$3'"
}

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
[ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "no Maintainer field"

# ---- the files, where Debian puts them ---------------------------------------------------
root=$work/root
dpkg-deb -x "$deb" "$root"
usr=$root/usr
for file in bin/keld-2 bin/keld-calc share/keld-2/config.txt \
    share/doc/keld-2/KELD_Manual.PDF share/doc/keld-2/KELD_Manual_en.PDF \
    share/doc/keld-2/物性値.PDF \
    share/doc/keld-2/copyright share/doc/keld-2/changelog.gz \
    "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
    "share/icons/hicolor/scalable/apps/$id.svg" \
    "share/icons/hicolor/48x48/apps/$id.png" "share/icons/hicolor/256x256/apps/$id.png" \
    share/man/man1/keld-2.1.gz share/man/man1/keld-calc.1.gz; do
    [ -f "$usr/$file" ] || fail "the package lacks /usr/$file"
done
# A PNG's width and height are the big-endian words at bytes 16 and 20.
for size in 48 256; do
    png=$usr/share/icons/hicolor/${size}x$size/apps/$id.png
    [ -f "$png" ] || continue
    read -r w1 w2 w3 w4 h1 h2 h3 h4 < <(od -An -tu1 -j16 -N8 "$png")
    expect "icon size" "$(((w1 << 24) | (w2 << 16) | (w3 << 8) | w4))x$(((h1 << 24) | (h2 << 16) | (h3 << 8) | h4))" "${size}x$size"
done
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$usr/share/applications/$id.desktop" || fail "desktop-file-validate"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$usr/share/metainfo/$id.metainfo.xml" ||
        fail "appstreamcli validate"
fi

# ---- the manual pages say every option that --help says ----------------------------------
for program in keld-2 keld-calc; do
    page=$(zcat "$usr/share/man/man1/$program.1.gz" | sed 's/\\-/-/g')
    options=$("$usr/bin/$program" --help | grep -o -- '--[a-z][a-z-]*' | sort -u)
    [ -n "$options" ] || fail "$program --help names no option"
    for option in $options; do
        [[ $page == *"$option"* ]] || fail "the manual page of $program lacks $option"
    done
    [[ $page == *"$version"* ]] || fail "the manual page of $program lacks the version $version"
    # and every installed file they name is in the package, under its own name
    for file in $(grep -o '/usr/[^ ]*' <<<"$page" | sort -u); do
        [ -f "$root$file" ] || fail "the manual page of $program names $file, which is not installed"
    done
done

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
    "User manual:       $usr/share/doc/keld-2/KELD_Manual_en.PDF" \
    "Technical report:  $usr/share/doc/keld-2/物性値.PDF"; do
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
