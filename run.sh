#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing for the program alone (no test tools), builds it with its documents,
# and starts KELD-2. The tests and benchmarks are left out of the build; ./test.sh switches them
# on again in the same build folder.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps run
cmake --preset default -DKELD_BUILD_TESTS=OFF -DKELD_BUILD_BENCH=OFF >/dev/null
cmake --build --preset default -j "$(nproc)"
exec build/default/keld-2 "$@"
