#!/bin/sh
# A hosts file bind-mounted over another (as in a container) cannot be renamed
# over: block and unblock must fall back to writing it in place, completely.
# Usage: bind-mount-test.sh NORVANE_CLI. Exit 77 (skipped) without mount rights.
set -eu
cli=$1
dir=$(mktemp -d /tmp/norvane-bind-XXXXXX)
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/etc" "$dir/real"
printf '127.0.0.1 localhost\n' >"$dir/real/hosts"
: >"$dir/etc/hosts"
unshare -m true 2>/dev/null || exit 77

unshare -m sh -c '
  set -eu
  mount --bind "$1/real/hosts" "$1/etc/hosts"
  "$2" block --hosts "$1/etc/hosts" >/dev/null          # appends in place
  "$2" block --hosts "$1/etc/hosts" >/dev/null          # must replace: rename refused
  [ "$("$2" status --hosts "$1/etc/hosts")" = BLOCKED ]
  "$2" unblock --hosts "$1/etc/hosts" >/dev/null
  [ "$("$2" status --hosts "$1/etc/hosts")" = UNBLOCKED ]
' sh "$dir" "$cli"

expected=$(printf '127.0.0.1 localhost\n\n\nx')
actual=$(cat "$dir/real/hosts"; printf x)
[ "$actual" = "$expected" ] || { echo "unexpected contents:"; od -c "$dir/real/hosts" | head; exit 1; }
leftovers=$(ls -A "$dir/etc" "$dir/real" | grep -v -e '^hosts$' -e '^$' -e ':$' || true)
[ -z "$leftovers" ] || { echo "left behind: $leftovers"; exit 1; }
echo "bind-mounted hosts file rewritten in place"
