#!/usr/bin/env bash
# Builds Norvane for Windows and runs it under Wine, in a Wine prefix of its
# own, so it works on that prefix's hosts file and never on this machine's.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build/run"
"$root/scripts/setup.sh"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" >/dev/null
cmake --build "$build" --target norvane-cli

prefix="$build/wineprefix"
"$root/scripts/wine-prefix.sh" "$prefix"
export WINEPREFIX="$prefix" WINEARCH=win32 WINEDEBUG=-all
trap 'wineserver -k 2>/dev/null || true' EXIT

echo "Hosts file: $prefix/drive_c/windows/system32/drivers/etc/hosts"
wine "$build/cli/norvane-cli.exe" status
