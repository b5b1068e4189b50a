#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a temporary prefix, checks the desktop files landed, and starts the installed
# program: on the offscreen platform it must stay up, on a private Xvfb it must also map its window.
# Usage: installed.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
runtime=$(mktemp -d)
chmod 700 "$runtime"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
  rm -rf "$prefix" "$runtime"
}
trap cleanup EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

id=org.calvenor.Calvenor
for f in bin/calvenor bin/calvenor-accounts share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/scalable/apps/$id.svg share/icons/hicolor/48x48/apps/$id.png \
         share/icons/hicolor/256x256/apps/$id.png; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f" >&2; exit 1; }
done
[ -x "$prefix/bin/calvenor" ] || { echo "bin/calvenor is not executable" >&2; exit 1; }
exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/applications/$id.desktop")
[ -x "$prefix/bin/${exec_line%% *}" ] || { echo "Exec=$exec_line names no installed program" >&2; exit 1; }

export XDG_RUNTIME_DIR=$runtime
# waits_for_user PID: true once the program's main thread waits in its event loop (blocked in poll with
# nothing left to do), false when it ends first or has not settled within 10 seconds.
waits_for_user() {
  local deadline=$((SECONDS + 10)) state
  while state=$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null) && [ "$state" != Z ]; do
    case $(cat "/proc/$1/wchan" 2>/dev/null) in *poll*) return 0 ;; esac
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.02
  done
  return 1
}

# Offscreen: it starts, shows its window to nobody and waits for the user.
QT_QPA_PLATFORM=offscreen "$prefix/bin/calvenor" &
pids+=($!)
waits_for_user "${pids[-1]}" || { echo "the installed program did not settle on the offscreen platform" >&2; exit 1; }

# A private X server: the window must be mapped, titled "Calvenor", and the program must keep running.
mkfifo "$runtime/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$runtime/display" 2>/dev/null &
pids+=($!)
read -r -t 10 number <"$runtime/display" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$number
QT_QPA_PLATFORM=xcb "$prefix/bin/calvenor" &
program=$!
pids=("$program" "${pids[@]}")
window=$(timeout 10 xdotool search --sync --onlyvisible --pid "$program" --name '^Calvenor$' | head -n1) || true
[ -n "$window" ] || { echo "the installed program showed no window on $DISPLAY" >&2; exit 1; }
waits_for_user "$program" || { echo "the installed program did not settle after showing its window" >&2; exit 1; }
echo "installed program showed window $window and kept running"
