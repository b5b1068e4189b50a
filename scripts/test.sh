#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite headless, then the same suite under
# AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/), then a short run of every fuzzer
# (build-fuzz/). CALVENOR_ASAN=0 skips the sanitizer build, CALVENOR_FUZZ_SECONDS=0 the fuzzing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "${BUILD_DIR:-$root/build}" --output-on-failure --no-tests=error -j "$(nproc)"
if [ "${CALVENOR_ASAN:-1}" != 0 ]; then
  "$root/scripts/test-asan.sh"
fi
if [ "${CALVENOR_FUZZ_SECONDS:-60}" != 0 ]; then
  "$root/scripts/fuzz.sh"
fi
