#!/usr/bin/env bash
# Builds both flavours (native Linux and 32-bit Windows) and runs every test:
# the native suite directly, the Windows suite under Wine on a private Xvfb
# display, in a Wine prefix inside the build tree. Fails if any test fails or
# if no test ran.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build"
"$root/scripts/setup.sh" || exit 1

cmake -S "$root" -B "$build/native" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null &&
  cmake --build "$build/native" || { echo "test: native build failed" >&2; exit 1; }

# The test build points the site host at 127.0.0.1, where the update-check
# tests run their own HTTP server.
cmake -S "$root" -B "$build/win32" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" -DNORVANE_SITE_HOST=127.0.0.1 >/dev/null &&
  cmake --build "$build/win32" || { echo "test: Windows build failed" >&2; exit 1; }

prefix="$build/win32/wineprefix"
. "$root/scripts/xvfb.sh"
cleanup() {
  WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
  WINEPREFIX="$prefix" wineserver -w 2>/dev/null || true
  stop_xvfb
}
trap cleanup EXIT
"$root/scripts/wine-prefix.sh" "$prefix" || { echo "test: Wine prefix could not be created" >&2; exit 1; }
start_xvfb
unset http_proxy HTTP_PROXY https_proxy HTTPS_PROXY

status=0
echo "== native tests"
ctest --test-dir "$build/native" --output-on-failure --no-tests=error -j2 || status=1
echo "== Windows tests (Wine)"
ctest --test-dir "$build/win32" --output-on-failure --no-tests=error -j2 || status=1
exit $status
