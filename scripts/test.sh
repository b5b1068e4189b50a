#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds and runs the whole test suite headless (preset "default", build/), then
# the same suite under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/), then a short run of
# every fuzzer (build-fuzz/). CALVENOR_ASAN=0 skips the sanitizer build, CALVENOR_FUZZ_SECONDS=0 the fuzzing.
# With CI=true compiler warnings are errors.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" default
(cd "$root" && ctest --preset default -j "$(nproc)")
if [ "${CALVENOR_ASAN:-1}" != 0 ]; then
  "$root/scripts/test-asan.sh"
fi
if [ "${CALVENOR_FUZZ_SECONDS:-60}" != 0 ]; then
  "$root/scripts/fuzz.sh"
fi
