#!/usr/bin/env bash
# Builds Norvane.exe and runs it under Wine, in a Wine prefix of its own, so
# it works on that prefix's hosts file and never on this machine's.
#
# With a display ($DISPLAY set) Norvane opens there and the script waits until
# you close its window. Without one it runs on a private Xvfb display inside
# Wine's virtual desktop (which draws the window frame), saves a screenshot as
# build/run/norvane.png (build/run64/ for the 64-bit build), and closes Norvane again.
#
# Norvane is a 32-bit program, and this runs the 32-bit build: with this
# machine's 32-bit Wine where the kernel runs 32-bit code, else (as root) with
# the emulated one (scripts/i386-chroot.sh; NORVANE_EMULATE_I386=1 takes it
# in any case). Where neither can be had, it runs the 64-bit build of the same
# sources and says why.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$root/scripts/arch.sh"

if [ "${1:-}" != --inside ]; then
  "$root/scripts/setup.sh"
  choose_i386_wine
  arch=i686
  build="$root/build/run"
  prefix="$build/wineprefix"
  if [ "$NORVANE_I386_WINE" = emulated ]; then
    "$root/scripts/i386-chroot.sh" setup || NORVANE_I386_WINE=none NORVANE_I386_WHY="the emulated 32-bit Wine could not be set up"
    prefix="$build/wineprefix-emulated"
  fi
  if [ "$NORVANE_I386_WINE" = none ]; then
    echo "run: $NORVANE_I386_WHY; running the 64-bit build of Norvane"
    arch=x86_64
    build="$root/build/run64"
    prefix="$build/wineprefix"
  fi
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-$arch.cmake" >/dev/null
  cmake --build "$build" --target Norvane norvane-cli norvane-window
  if [ "$NORVANE_I386_WINE" = emulated ]; then
    echo "run: running the 32-bit build under emulated 32-bit Wine"
    exec "$root/scripts/i386-chroot.sh" run "$0" --inside "$build" "$prefix" win32
  fi
  [ "$arch" = i686 ] && winearch=win32 || winearch=win64
  exec "$0" --inside "$build" "$prefix" "$winearch"
fi

# From here on: run the build in $2 with the prefix $3, whatever wine is on PATH.
build=$2
prefix=$3
"$root/scripts/wine-prefix.sh" "$prefix" "$4"
export WINEPREFIX="$prefix" WINEARCH="$4" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine draws the caption buttons with the Marlett font, which this Wine does
# not pick up from its own data folder: give the prefix a copy.
marlett=/usr/share/wine/fonts/marlett.ttf
if [ -f "$marlett" ] && [ ! -f "$prefix/drive_c/windows/Fonts/marlett.ttf" ]; then
  mkdir -p "$prefix/drive_c/windows/Fonts" && cp "$marlett" "$prefix/drive_c/windows/Fonts/"
fi

exe="$build/app/Norvane.exe"
helper="$build/tests/e2e/norvane-window.exe"
caption=$(sed -n 's/^#define NORVANE_MAIN_CAPTION "\(.*\)"$/\1/p' "$build/res/generated/SiteHost.h")
log="$build/norvane-wine.log"
echo "Hosts file: $prefix/drive_c/windows/system32/drivers/etc/hosts"
wine "$build/cli/norvane-cli.exe" status </dev/null 2>>"$log" || true

# on: Wine's virtual desktop, 800x600; off: one X window per Wine window.
# Wine reads the setting when its desktop process starts, which the first
# program of a session does, so the session is restarted afterwards.
desktop() {
  if [ "$1" = on ]; then
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 800x600 /f
  else
    wine reg delete 'HKCU\Software\Wine\Explorer' /v Desktop /f
  fi
  wineserver -k
  wineserver -w
} >/dev/null 2>&1 </dev/null

if [ -n "${DISPLAY:-}" ]; then
  trap 'wineserver -k 2>/dev/null || true' EXIT
  desktop off || true
  echo "Norvane is running on display $DISPLAY; close its window to end."
  wine "$exe" </dev/null >>"$log" 2>&1 || true
  wineserver -w
  exit 0
fi

. "$root/scripts/xvfb.sh"
norvane=""
cleanup() {
  [ -n "$norvane" ] && kill "$norvane" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  stop_xvfb
}
trap cleanup EXIT
start_xvfb
desktop on

wine "$exe" </dev/null >>"$log" 2>&1 &
norvane=$!
if ! wine "$helper" wait "$caption" 60 </dev/null 2>>"$log"; then
  echo "run: Norvane's window did not appear (see $log)" >&2
  exit 1
fi
sleep 1  # let it finish painting
shot="$build/norvane.png"
window=$(xwininfo -display "$DISPLAY" -root -tree 2>/dev/null | awk '/Wine desktop/ { print $1; exit }' || true)
import -display "$DISPLAY" -window "${window:-root}" "$shot"
echo "Screenshot of Norvane's window: $shot"

wine "$helper" close "$caption" 20 </dev/null 2>>"$log" || echo "run: Norvane did not close by itself" >&2
wait "$norvane" 2>/dev/null || true
norvane=""
