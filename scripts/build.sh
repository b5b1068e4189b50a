#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds with the presets of CMakePresets.json, where every build setting lives.
# Usage: build.sh [BUILD_PRESET] (default: "default", everything into build/; "app": only the program
# and the accounts tool, also into build/). Extra arguments go to the configure step.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
preset=${1:-default}
shift || true
configure=$preset
[ "$preset" = app ] && configure=default
cd "$root"
cmake --preset "$configure" "$@" >/dev/null
cmake --build --preset "$preset"
