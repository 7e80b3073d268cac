#!/usr/bin/env bash
# Checks a prefix made for one DPI as a copy of the test prefix: it asks for
# that DPI, has the dialog fonts, and shares no file that Wine or a test
# writes (registry, hosts file, fonts) with the prefix it was copied from, so
# that nothing done at one DPI reaches another prefix.
# Usage: check-dpi-prefix.sh PREFIX BASE DPI
set -uo pipefail
prefix=$1 base=$2 dpi=$3
status=0
fail() { echo "check-dpi-prefix: $*" >&2; status=1; }

want=$(printf '"LogPixels"=dword:%08x' "$dpi")
grep -qx "$want" "$prefix/user.reg" || fail "$prefix/user.reg does not ask for $dpi DPI"
for font in tahoma.ttf tahomabd.ttf marlett.ttf; do
  [ -s "$prefix/drive_c/windows/Fonts/$font" ] || fail "$font is missing"
done
for file in user.reg system.reg userdef.reg drive_c/windows/system32/drivers/etc/hosts \
  drive_c/windows/Fonts/tahomabd.ttf; do
  [ -e "$base/$file" ] && [ -e "$prefix/$file" ] || continue
  [ "$(stat -c %i "$prefix/$file")" != "$(stat -c %i "$base/$file")" ] ||
    fail "$file is the same file as the test prefix's"
done
[ $status -eq 0 ] && echo "check-dpi-prefix: $prefix is a prefix of its own at $dpi DPI"
exit $status
