#!/usr/bin/env bash
# Builds the Debian package and checks its dependencies and contents.
# Usage: package.sh BUILD_DIR
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log" >&2; exit 1; }
deb=$(ls "$out"/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libsodium23 libfontconfig1 libc6 libstdc++6 fonts-arphic-uming; do
  grep -q "\b$lib\b" <<<"$depends" || { echo "missing dependency: $lib" >&2; exit 1; }
done
contents=$(dpkg-deb -c "$deb")
for f in ./usr/bin/calvenor ./usr/bin/calvenor-accounts ./usr/share/applications/org.calvenor.Calvenor.desktop \
         ./usr/share/metainfo/org.calvenor.Calvenor.metainfo.xml \
         ./usr/share/icons/hicolor/scalable/apps/org.calvenor.Calvenor.svg; do
  grep -q " $f\$" <<<"$contents" || { echo "not packaged: $f" >&2; exit 1; }
done
