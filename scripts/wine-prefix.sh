#!/usr/bin/env bash
# Creates a Wine prefix once, before anything runs in it in parallel (two
# first starts at once collide), with the crash dialog switched off so a
# crashing test fails at once instead of waiting for its timeout.
# Usage: wine-prefix.sh PREFIX [win32|win64]
# Without the second argument: win32 where this machine runs 32-bit code,
# else win64 (see arch.sh).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/arch.sh"
prefix=$(realpath -m "$1")
arch=${2:-}
if [ -z "$arch" ]; then
  choose_windows_arch
  arch=$NORVANE_WINEARCH
fi
export WINEPREFIX="$prefix" WINEARCH="$arch" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$prefix/.norvane-ready" ]; then
  mkdir -p "$prefix"
  wineboot -i >/dev/null 2>&1 </dev/null || true
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1 </dev/null
  # No window manager runs on Xvfb: unmanaged windows spare the 2 s that Wine waits for one
  # each time a top-level window (every dialog) is hidden or destroyed.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 </dev/null
  wineserver -w
  touch "$prefix/.norvane-ready"
fi
