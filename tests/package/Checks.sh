# SPDX-License-Identifier: GPL-3.0-or-later
# The checks of the package tests, sourced by them: each failed check is reported and counted,
# and the test goes on, so that one run shows every fault.

failures=0
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}
# expect DESCRIPTION ACTUAL EXPECTED
expect() {
    [ "$2" == "$3" ] || fail "$1: got '$2', expected '$3'"
}
