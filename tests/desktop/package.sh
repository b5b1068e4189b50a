#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package and checks its dependencies and contents, that lintian has nothing to say
# about it and that its manual pages render without a warning.
# With CI set (or CALVENOR_DPKG_TEST=1), as root, and with no calvenor package or /etc/xdg/calvenor on the
# machine, it also installs the package, runs what it installed, and removes and purges it again: purge
# (and only purge) takes the accounts file away, and nothing is left behind in /usr or /etc.
# Usage: package.sh BUILD_DIR
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "$*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log" >&2; exit 1; }
deb=$(ls "$out"/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libsodium23 libfontconfig1 libc6 libstdc++6 fonts-arphic-uming; do
  grep -q "\b$lib\b" <<<"$depends" || fail "missing dependency: $lib"
done
contents=$(dpkg-deb -c "$deb")
for f in ./usr/bin/calvenor ./usr/bin/calvenor-accounts ./usr/share/applications/org.calvenor.Calvenor.desktop \
         ./usr/share/metainfo/org.calvenor.Calvenor.metainfo.xml \
         ./usr/share/icons/hicolor/scalable/apps/org.calvenor.Calvenor.svg \
         ./usr/share/man/man1/calvenor.1.gz ./usr/share/man/man8/calvenor-accounts.8.gz \
         ./usr/share/doc/calvenor/copyright ./usr/share/doc/calvenor/changelog.gz; do
  grep -q " $f\$" <<<"$contents" || fail "not packaged: $f"
done
dpkg-deb -I "$deb" postrm >/dev/null || fail "no postrm in the package"

# Every tag counts, down to the informational and pedantic ones; the package has no overrides.
# lintian says on standard error that it should not run as root; that line is all it may print.
lintian --info --pedantic --display-experimental --fail-on none "$deb" >"$out/lintian.log" 2>&1 || true
if grep -v '^running with root privileges is not recommended!$' "$out/lintian.log" | grep -q .; then
  cat "$out/lintian.log" >&2
  fail "lintian has complaints about the package"
fi
echo "lintian: nothing to report"

# The manual pages as man shows them: no groff or man warning.
dpkg-deb -x "$deb" "$out/root"
for page in "$out"/root/usr/share/man/man1/calvenor.1.gz "$out"/root/usr/share/man/man8/calvenor-accounts.8.gz; do
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>"$out/man.err" >"$out/man.txt"
  [ ! -s "$out/man.err" ] || { cat "$out/man.err" >&2; fail "warnings from man for ${page##*/}"; }
  grep -q '^EXIT STATUS' "$out/man.txt" || fail "${page##*/} renders without its EXIT STATUS section"
done

# Installing on this machine is for throw-away machines (CI) only.
case "${CI:-}${CALVENOR_DPKG_TEST:-}" in '' | false | 0) exit 0 ;; esac
[ "$(id -u)" -eq 0 ] || { echo "not root: install and purge not tried"; exit 0; }
if dpkg-query -W calvenor >/dev/null 2>&1 || [ -e /etc/xdg/calvenor ]; then
  echo "calvenor is installed or configured on this machine: install and purge not tried"
  exit 0
fi

# Paths in /usr and /etc, less the caches that the desktop, icon and manual triggers keep up to date.
snapshot() {
  find /usr /etc -xdev 2>/dev/null | grep -v -e '/mimeinfo\.cache$' -e '/icon-theme\.cache$' | sort
}
snapshot >"$out/before"
export DEBIAN_FRONTEND=noninteractive
purge() { dpkg -P calvenor >>"$out/dpkg.log" 2>&1 || true; }
trap 'purge; rm -rf "$out"' EXIT

install_it() {
  dpkg -i "$deb" >>"$out/dpkg.log" 2>&1 || { cat "$out/dpkg.log" >&2; fail "dpkg -i failed"; }
}
set_customer() {
  printf 'abc\n' | calvenor-accounts set customer --password-stdin 2>>"$out/dpkg.log" ||
    { cat "$out/dpkg.log" >&2; fail "the installed calvenor-accounts cannot set the customer password"; }
}

install_it
# Slim machine images tell dpkg to leave manual pages out.
if grep -qs '^path-exclude.*/usr/share/man' /etc/dpkg/dpkg.cfg /etc/dpkg/dpkg.cfg.d/*; then
  echo "dpkg leaves manual pages out on this machine: man calvenor not tried"
else
  [ "$(man -w calvenor)" = /usr/share/man/man1/calvenor.1.gz ] || fail "man does not find calvenor(1)"
  [ "$(man -w 8 calvenor-accounts)" = /usr/share/man/man8/calvenor-accounts.8.gz ] ||
    fail "man does not find calvenor-accounts(8)"
  for page in calvenor calvenor-accounts; do
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings "$page" 2>"$out/man.err" >/dev/null
    [ ! -s "$out/man.err" ] || { cat "$out/man.err" >&2; fail "warnings from man $page"; }
  done
fi

status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM calvenor 2>"$out/nodisplay.err" || status=$?
[ "$status" -eq 1 ] && [ "$(wc -l <"$out/nodisplay.err")" -eq 1 ] ||
  { cat "$out/nodisplay.err" >&2; fail "the installed calvenor without a display: status $status"; }
home=$(mktemp -d)
status=0
HOME=$home XDG_RUNTIME_DIR=$home QT_QPA_PLATFORM=offscreen timeout 3 calvenor 2>/dev/null || status=$?
rm -rf "$home"
[ "$status" -eq 124 ] || fail "the installed calvenor ended on its own (status $status)"

set_customer
[ -f /etc/xdg/calvenor/accounts.conf ] || fail "calvenor-accounts wrote no system accounts file"
dpkg -r calvenor >>"$out/dpkg.log" 2>&1 || fail "dpkg -r failed"
[ -f /etc/xdg/calvenor/accounts.conf ] || fail "dpkg -r took the accounts file away; only purge may"
dpkg -P calvenor >>"$out/dpkg.log" 2>&1 || fail "dpkg -P failed"
[ ! -e /etc/xdg/calvenor ] || fail "purge left /etc/xdg/calvenor behind"
snapshot >"$out/after"
diff "$out/before" "$out/after" >&2 || fail "install, run and purge left the paths above behind"

# Purge keeps what else someone put in the folder.
install_it
set_customer
touch /etc/xdg/calvenor/keep
dpkg -P calvenor >>"$out/dpkg.log" 2>&1 || fail "dpkg -P failed"
left=$(ls -A /etc/xdg/calvenor)
rm -rf /etc/xdg/calvenor
[ "$left" = keep ] || fail "purge left '$left' in /etc/xdg/calvenor instead of only 'keep'"
echo "installed, ran, removed and purged: nothing left behind"
