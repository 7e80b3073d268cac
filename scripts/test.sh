#!/usr/bin/env bash
# Builds every flavour and runs every test: the native suite directly, the
# Windows suite under Wine on a private Xvfb display, in a Wine prefix inside
# the build tree. Fails if any build or test fails, or if no test ran.
#
# The 32-bit product is always built (build/win32). Its tests run under
# 32-bit Wine where this machine can execute 32-bit code; elsewhere the same
# sources are built for 64-bit Windows (build/win64) and tested there.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build"
"$root/scripts/setup.sh" || exit 1
. "$root/scripts/arch.sh"
choose_windows_arch

configure_windows() { # DIR ARCH
  cmake -S "$root" -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-$2.cmake" -DNORVANE_SITE_HOST=127.0.0.1 >/dev/null
}

cmake -S "$root" -B "$build/native" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null &&
  cmake --build "$build/native" || { echo "test: native build failed" >&2; exit 1; }

# The test builds point the site host at 127.0.0.1, where the update-check
# tests run their own HTTP server.
configure_windows "$build/win32" i686 && cmake --build "$build/win32" ||
  { echo "test: 32-bit Windows build failed" >&2; exit 1; }
wintest="$build/win32"
if [ "$NORVANE_WIN_ARCH" = x86_64 ]; then
  echo "test: this machine cannot execute 32-bit code; the Windows tests run on the 64-bit build"
  configure_windows "$build/win64" x86_64 && cmake --build "$build/win64" ||
    { echo "test: 64-bit Windows build failed" >&2; exit 1; }
  wintest="$build/win64"
fi

prefix="$wintest/wineprefix"
. "$root/scripts/xvfb.sh"
cleanup() {
  WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
  WINEPREFIX="$prefix" wineserver -w 2>/dev/null || true
  stop_xvfb
}
trap cleanup EXIT
"$root/scripts/wine-prefix.sh" "$prefix" "$NORVANE_WINEARCH" ||
  { echo "test: Wine prefix could not be created" >&2; exit 1; }
# One wineserver for the whole run: left to itself it exits a few seconds
# after its last client, and a test starting just then can lose its
# connection to the server that is going away.
WINEPREFIX="$prefix" wineserver -p >/dev/null 2>&1 </dev/null
start_xvfb
unset http_proxy HTTP_PROXY https_proxy HTTPS_PROXY

# The release, built twice and compared, its shipped programs driven through
# a short pass by the test builds' end-to-end drivers, its package installed
# into a scratch root: see scripts/release-check.sh.
stage_release() {
  local drivers=()
  # The 32-bit program's pass needs this machine's own 32-bit Wine.
  if [ "${NORVANE_WIN_ARCH:-}" = i686 ] || [ "${NORVANE_I386_WINE:-}" = native ]; then
    drivers+=(--driver32 "$build/win32")
  else
    echo "release: no 32-bit Wine of this machine's own; the 32-bit program's pass is left out"
  fi
  if [ ! -f "$build/win64/build.ninja" ]; then
    configure_windows "$build/win64" x86_64 || return 1
  fi
  drivers+=(--driver64 "$build/win64")
  "$root/scripts/release-check.sh" "${drivers[@]}"
}

status=0
echo "== code format"
"$root/scripts/format.sh" --check || status=1
echo "== native tests"
ctest --test-dir "$build/native" --output-on-failure --no-tests=error -j2 || status=1
echo "== Windows tests (Wine, $NORVANE_WIN_ARCH)"
ctest --test-dir "$wintest" --output-on-failure --no-tests=error -j2 || status=1
echo "== release"
stage_release || status=1
exit $status
