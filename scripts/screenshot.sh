#!/usr/bin/env bash
# Regenerates docs/norvane.png, the picture of the main window that the
# README shows. The run command, given no display, runs Norvane on a private
# one and saves a screenshot; this keeps the window itself (the run command's
# picture shows the whole virtual desktop) and drops the PNG's time stamps,
# so that an unchanged window gives an unchanged file.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
target="$root/docs/norvane.png"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
env -u DISPLAY "$root/scripts/run.sh" | tee "$log"
shot=$(sed -n "s/^Screenshot of Norvane's window: //p" "$log" | tail -1)
if [ -z "$shot" ] || [ ! -f "$shot" ]; then
  echo "screenshot: the run command saved no screenshot" >&2
  exit 1
fi
mkdir -p "$(dirname "$target")"
convert "$shot" -trim +repage -strip -define png:exclude-chunks=date,time "$target"
echo "screenshot: $target ($(identify -format '%wx%h' "$target"))"
