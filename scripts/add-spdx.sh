#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Puts the line "SPDX-License-Identifier: GPL-3.0-or-later" at the top of every tracked file that can carry
# it, in that file's comment syntax; files that have it already are left alone, so it can run again at any
# time. With --check it changes nothing and lists the files that lack the line (exit status 1 if any).
#
# Covered, by kind:
#   C++ sources and headers (*.cpp, *.hpp, *.h)         // on the first line
#   CMake files (CMakeLists.txt, *.cmake)               #  on the first line
#   scripts with a #! line (*.sh, .ci/run, the postrm)  #  right after the #! line
#   .clang-format, .gitignore, *.supp                   #  on the first line
#   manual pages (data/man/*.[1-8])                     .\" on the first line
# Not covered: files that cannot carry a comment or have a licence of their own: JSON (CMakePresets.json),
# the Debian changelog and DEP-5 copyright file (their formats are fixed; copyright states the licence),
# the AppStream metainfo (CC0-1.0, stated in its metadata_license), the desktop entry, pictures, the
# README, LICENSE, and test and fuzzing data.
# Usage: add-spdx.sh [--check]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
check=0
[ "${1:-}" = --check ] && check=1
tag='SPDX-License-Identifier: GPL-3.0-or-later'

# The comment leader for a file, or nothing when the file is not covered.
leader() {
  case $1 in
    *.cpp | *.hpp | *.h) echo '//' ;;
    CMakeLists.txt | */CMakeLists.txt | *.cmake) echo '#' ;;
    .clang-format | .gitignore | */.gitignore | *.supp) echo '#' ;;
    data/man/*.[1-8]) echo '.\"' ;;
    *) if [ "$(head -c2 "$1" | tr -d '\0')" = '#!' ]; then echo '#'; fi ;;
  esac
}

missing=0
while IFS= read -r -d '' file; do
  [ -f "$file" ] || continue
  lead=$(leader "$file")
  [ -n "$lead" ] || continue
  head -n 3 "$file" | grep -qF "$tag" && continue
  if [ $check -eq 1 ]; then
    echo "no SPDX line: $file"
    missing=1
    continue
  fi
  line="$lead $tag"
  tmp=$(mktemp "$file.XXXXXX")
  if [ "$(head -c2 "$file")" = '#!' ]; then
    { head -n 1 "$file"; printf '%s\n' "$line"; tail -n +2 "$file"; } >"$tmp"
  else
    { printf '%s\n' "$line"; cat "$file"; } >"$tmp"
  fi
  chmod --reference="$file" "$tmp"
  mv "$tmp" "$file"
  echo "added: $file"
done < <(git ls-files -z)
exit $missing
