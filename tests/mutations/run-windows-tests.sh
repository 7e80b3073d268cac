#!/usr/bin/env bash
# For the "Run:" line of a mutation patch whose bug only the Windows tests
# see: builds the named test programs (64-bit, the quicker flavour to build
# and run here) and runs the CTest tests matching REGEX under Wine, on a
# private display and in a network namespace of its own, since the update
# check's tests bind 127.0.0.1:80. Needs root (unshare).
#
# Usage: tests/mutations/run-windows-tests.sh REGEX TARGET...
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
regex=$1
shift
build="$root/build/win64"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" -DNORVANE_SITE_HOST=127.0.0.1 >/dev/null
cmake --build "$build" -j2 --target "$@"
prefix="$build/wineprefix"
"$root/scripts/wine-prefix.sh" "$prefix" win64
exec unshare -n bash -c '
  ip link set lo up
  . "$0/scripts/xvfb.sh"
  trap "WINEPREFIX=\"$1\" wineserver -k 2>/dev/null; stop_xvfb" EXIT
  start_xvfb
  unset http_proxy HTTP_PROXY https_proxy HTTPS_PROXY
  WINEPREFIX="$1" wineserver -p >/dev/null 2>&1 </dev/null
  ctest --test-dir "$2" -R "$3" --output-on-failure
' "$root" "$prefix" "$build" "$regex"
