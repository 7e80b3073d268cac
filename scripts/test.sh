#!/usr/bin/env bash
# Builds every flavour and runs every test, one stage after another (the
# Windows stages share port 80 and the display, so never two at once):
#   format   the tree's code format
#   native   the portable tests, natively
#   win64    the Windows tests on the 64-bit build (build/win64) under 64-bit
#            Wine, one process per test
#   win32    the Windows tests on the shipped 32-bit build (build/win32) under
#            32-bit Wine, one process per test program (tests that need a
#            process of their own keep it), end-to-end tests included
#   release  the release built twice and compared, and checked (release-check.sh)
# Wine runs on a private Xvfb display, in a prefix inside each build tree.
# Fails if any build or stage fails, or if a stage ran no test.
#
# The 32-bit Wine is this machine's own where the kernel runs 32-bit code,
# else the emulated one (scripts/i386-chroot.sh, needs root); see arch.sh.
# NORVANE_EMULATE_I386=1 takes the emulated one in any case.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build"
"$root/scripts/setup.sh" || exit 1
. "$root/scripts/arch.sh"
. "$root/scripts/xvfb.sh"
choose_i386_wine

configure_windows() { # DIR ARCH [CMAKE-ARGS...]
  # The test builds point the site host at 127.0.0.1, where the update-check
  # tests run their own HTTP server.
  cmake -S "$root" -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-$2.cmake" -DNORVANE_SITE_HOST=127.0.0.1 "${@:3}" >/dev/null
}

build_all() {
  cmake -S "$root" -B "$build/native" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null &&
    cmake --build "$build/native" || { echo "test: native build failed" >&2; return 1; }
  configure_windows "$build/win64" x86_64 -DNORVANE_TEST_WHOLE_PROGRAMS=OFF &&
    cmake --build "$build/win64" || { echo "test: 64-bit Windows build failed" >&2; return 1; }
  configure_windows "$build/win32" i686 -DNORVANE_TEST_WHOLE_PROGRAMS=ON &&
    cmake --build "$build/win32" || { echo "test: 32-bit Windows build failed" >&2; return 1; }
}

# Runs one build's Windows tests in a Wine prefix, with one wineserver for
# the whole stage: left to itself it exits a few seconds after its last
# client, and a test starting just then can lose its connection to the server
# that is going away. Uses whichever wine is first on PATH.
# NORVANE_EXPECT_POINTER_BYTES tells every test program the size it must have.
run_wine_tests() { # BUILD PREFIX WINEARCH CTEST-ARGS...
  local prefix="$2" rc
  "$root/scripts/wine-prefix.sh" "$prefix" "$3" ||
    { echo "test: Wine prefix $prefix could not be created" >&2; return 1; }
  WINEPREFIX="$prefix" wineserver -p >/dev/null 2>&1 </dev/null
  NORVANE_WINEPREFIX="$prefix" ctest --test-dir "$1" --output-on-failure --no-tests=error "${@:4}"
  rc=$?
  WINEPREFIX="$prefix" wineserver -k 2>/dev/null
  WINEPREFIX="$prefix" wineserver -w 2>/dev/null
  return $rc
}

stage_format() {
  "$root/scripts/format.sh" --check
}

stage_native() {
  ctest --test-dir "$build/native" --output-on-failure --no-tests=error -j2
}

stage_win64() {
  NORVANE_EXPECT_POINTER_BYTES=8 run_wine_tests "$build/win64" "$build/win64/wineprefix" win64 -j2
}

stage_win32() {
  case $NORVANE_I386_WINE in
    native)
      NORVANE_EXPECT_POINTER_BYTES=4 run_wine_tests "$build/win32" "$build/win32/wineprefix" win32 -j2
      ;;
    emulated)
      "$root/scripts/i386-chroot.sh" setup || return 1
      # Inside, wine is the chroot's. Its prefix is kept apart from the one
      # that this machine's own 32-bit Wine would make.
      export -f run_wine_tests
      export root
      NORVANE_EXPECT_POINTER_BYTES=4 "$root/scripts/i386-chroot.sh" run bash -c 'run_wine_tests "$@"' \
        - "$build/win32" "$build/win32/wineprefix-emulated" win32 -j2
      ;;
    *)
      echo "test: the 32-bit Windows tests cannot run: $NORVANE_I386_WHY" >&2
      return 1
      ;;
  esac
}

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

run_stage() { # NAME TITLE
  local start=$SECONDS rc
  echo "== $2"
  "stage_$1"
  rc=$?
  echo "== $2: $([ $rc -eq 0 ] && echo passed || echo FAILED) in $((SECONDS - start)) s"
  return $rc
}

cleanup() {
  local prefix
  for prefix in "$build"/win64/wineprefix "$build"/win32/wineprefix; do
    [ -d "$prefix" ] || continue
    WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
    WINEPREFIX="$prefix" wineserver -w 2>/dev/null || true
  done
  stop_xvfb
}

build_all || exit 1
trap cleanup EXIT
start_xvfb
unset http_proxy HTTP_PROXY https_proxy HTTPS_PROXY

status=0
run_stage format "code format" || status=1
run_stage native "native tests" || status=1
run_stage win64 "Windows tests, 64-bit build (Wine)" || status=1
run_stage win32 "Windows tests, 32-bit build ($NORVANE_I386_WINE 32-bit Wine)" || status=1
run_stage release "release" || status=1
exit $status
