#!/bin/sh
# Runs a test program as an unprivileged user (nobody), since root ignores
# permission bits. The program is copied to a private folder under /tmp first:
# the build tree may lie where nobody cannot reach it (a home of mode 700).
# Usage: run-unprivileged.sh PROGRAM
set -eu
if [ "$(id -u)" -ne 0 ]; then
  exec "$1"  # already unprivileged
fi
dir=$(mktemp -d /tmp/norvane-unprivileged-XXXXXX)
trap 'rm -rf "$dir"' EXIT
cp "$1" "$dir/test"
chmod 755 "$dir" "$dir/test"
cd "$dir"
TMPDIR=/tmp setpriv --reuid=65534 --regid=65534 --clear-groups "$dir/test"
