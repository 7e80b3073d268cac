#!/usr/bin/env bash
# Creates a 32-bit Wine prefix once, before anything runs in it in parallel
# (two first starts at once collide), with the crash dialog switched off so a
# crashing test fails at once instead of waiting for its timeout.
# Usage: wine-prefix.sh PREFIX
set -euo pipefail
prefix=$(realpath -m "$1")
export WINEPREFIX="$prefix" WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$prefix/system.reg" ] || [ ! -f "$prefix/.norvane-ready" ]; then
  mkdir -p "$prefix"
  wineboot -i >/dev/null 2>&1 </dev/null || true
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1 </dev/null
  wineserver -w
  touch "$prefix/.norvane-ready"
fi
