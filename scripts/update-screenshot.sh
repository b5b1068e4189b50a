#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the on-screen test on the default build and copies its screenshot of the quadratic window with a
# drawn parabola to docs/quadratic-graph.png, the picture the README shows.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" default
(cd "$root" && ctest --preset default -R '^tst_onscreen$')
mkdir -p "$root/docs"
cp "$root/build/screenshots/quadratic-graph.png" "$root/docs/quadratic-graph.png"
echo "docs/quadratic-graph.png updated"
