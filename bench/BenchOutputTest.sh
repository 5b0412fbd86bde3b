#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# keld-bench --benchmark_out=FILE writes FILE as the program writes its own files: a link that
# another user planted in a shared folder (sticky, writable by all, as /tmp), at the file's name
# or at a folder's on its path, is not followed; a plain file is written.
# Usage: BenchOutputTest.sh KELD_BENCH   (exit 77: skipped, links of another user need root)
set -eu
bench=$1
[ "$(id -u)" = 0 ] || exit 77
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
run() {
    "$bench" --benchmark_filter=BM_LeanReference --benchmark_min_time=0.001 \
        --benchmark_out="$1" >/dev/null 2>"$dir/err"
}
mkdir -m 1777 "$dir/shared"
mkdir "$dir/victim"
printf 'precious\n' >"$dir/victim/out.json"
ln -s "$dir/victim/out.json" "$dir/shared/out.json"
ln -s "$dir/victim" "$dir/shared/d"
chown -h nobody "$dir/shared/out.json" "$dir/shared/d"
for planted in "$dir/shared/out.json" "$dir/shared/d/out.json"; do
    if run "$planted"; then
        echo "keld-bench followed another user's link: $planted" >&2
        exit 1
    fi
    grep -q "belongs to another user and is not followed" "$dir/err" || {
        cat "$dir/err" >&2
        exit 1
    }
    [ "$(cat "$dir/victim/out.json")" = precious ] || {
        echo "the link's target was written: $planted" >&2
        exit 1
    }
done
[ "$(ls -A "$dir/victim")" = out.json ] || { ls -A "$dir/victim" >&2; exit 1; }
run "$dir/out.json" || { cat "$dir/err" >&2; exit 1; }
grep -q '"BM_LeanReference"' "$dir/out.json"
