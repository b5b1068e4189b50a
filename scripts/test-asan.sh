#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the whole suite with AddressSanitizer and UndefinedBehaviorSanitizer (preset "asan", build-asan/,
# or $ASAN_BUILD_DIR) and runs it; any sanitizer report fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
if [ -n "${ASAN_BUILD_DIR:-}" ]; then
  cmake --preset asan -B "$ASAN_BUILD_DIR" >/dev/null
  cmake --build "$ASAN_BUILD_DIR"
  ctest --preset asan --test-dir "$ASAN_BUILD_DIR" -j "$(nproc)"
else
  cmake --preset asan >/dev/null
  cmake --build --preset asan
  ctest --preset asan -j "$(nproc)"
fi
