#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Instructions each program executes, all its threads together, up to its first frame: the first image it
# puts to the X server. Counted by callgrind, each program on a private Xvfb of its own, in the start-up
# benchmark's environment (no display or runtime folder of the caller's).
# Usage: bench/startup-instructions.sh [--keep DIR] PROGRAM...   (--keep leaves the callgrind files in DIR)
set -euo pipefail

keep=
if [ "${1:-}" = --keep ]; then keep=$2; shift 2; fi
[ $# -gt 0 ] || { echo "usage: $0 [--keep DIR] PROGRAM..." >&2; exit 2; }
for tool in valgrind xvfb-run; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is needed (scripts/install-deps.sh)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
n=0
for program in "$@"; do
  n=$((n + 1))
  out=$work/$n
  mkdir -p "$out/runtime"
  chmod 700 "$out/runtime"
  # The first dump is taken on entering the first put-image call; the program is stopped once it is written.
  env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$out/runtime" QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
      valgrind --tool=callgrind --dump-before=xcb_shm_put_image --dump-before=xcb_put_image \
               --callgrind-out-file="$1/callgrind.out" "$2" 2>"$1/valgrind.log" &
      pid=$!
      for _ in $(seq 1200); do
        [ -s "$1/callgrind.out.1" ] && grep -q "^totals:" "$1/callgrind.out.1" && break
        sleep 0.1
      done
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true' _ "$out" "$program"
  if [ -f "$out/callgrind.out.1" ]; then
    printf '%s %s\n' "$(sed -n 's/^totals: //p' "$out/callgrind.out.1")" "$program"
  else
    echo "no first frame from $program (see valgrind's log)" >&2
    cat "$out/valgrind.log" >&2
  fi
  if [ -n "$keep" ] && [ -f "$out/callgrind.out.1" ]; then
    mkdir -p "$keep"
    cp "$out/callgrind.out.1" "$keep/$n.callgrind.out"
  fi
done
