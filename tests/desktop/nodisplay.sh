#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Started with no display and no Qt platform, the program says so in one line on standard error and exits
# with status 1 before Qt can abort; with a platform chosen on the command line it starts as usual.
# Usage: nodisplay.sh PROGRAM
set -euo pipefail
program=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "$*" >&2; exit 1; }
bare=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)

for display in unset empty; do
  extra=()
  [ "$display" = empty ] && extra=(DISPLAY= WAYLAND_DISPLAY=)
  status=0
  "${bare[@]}" "${extra[@]}" "$program" >"$out/stdout" 2>"$out/stderr" || status=$?
  [ "$status" -eq 1 ] || { cat "$out/stderr" >&2; fail "display $display: exit status $status, not 1"; }
  [ "$(wc -l <"$out/stderr")" -eq 1 ] || { cat "$out/stderr" >&2; fail "display $display: not one line"; }
  grep -q '^calvenor: no display.*DISPLAY.*xvfb-run calvenor$' "$out/stderr" ||
    { cat "$out/stderr" >&2; fail "display $display: the line does not say what is missing and how to run it"; }
  [ ! -s "$out/stdout" ] || fail "display $display: output on standard output"
done
echo "no display: $(cat "$out/stderr")"

# -platform is a choice of where to show the windows: the program starts and keeps running.
status=0
"${bare[@]}" XDG_RUNTIME_DIR="$out" timeout 3 "$program" -platform offscreen 2>"$out/stderr" || status=$?
[ "$status" -eq 124 ] || { cat "$out/stderr" >&2; fail "with -platform offscreen it ended with status $status"; }
! grep -q 'no display' "$out/stderr" || fail "with -platform offscreen it still says there is no display"
