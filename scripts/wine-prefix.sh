#!/usr/bin/env bash
# Creates a Wine prefix once, before anything runs in it in parallel (two
# first starts at once collide), and gives it Windows' dialog metrics.
# Usage: wine-prefix.sh PREFIX [win32|win64] [DPI [BASE]]
# Without the second argument: win32 where this machine runs 32-bit code,
# else win64 (see arch.sh). DPI is the screen's pixels per inch (default 96).
# BASE: a ready prefix of the same kind to copy instead of creating one, which
# is how a prefix per DPI is made quickly (its program files are hard links).
#
# Every prefix gets:
# - the crash dialog switched off, so a crashing test fails at once instead
#   of waiting for its timeout;
# - unmanaged windows (no window manager runs on Xvfb);
# - Wine's own Tahoma and Marlett, which this Wine does not load from its data
#   folder: without Tahoma, "MS Shell Dlg" falls back to whatever fontconfig
#   offers and every dialog gets another size than on Windows;
# - a truly bold "Tahoma" (make-bold-tahoma.py), since Wine's own is not;
# - LogPixels set explicitly. A running wineserver keeps the old value: a
#   prefix's DPI changes only after its server has restarted.
# A prefix that has all of this for the asked DPI is left alone at once.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/arch.sh"
prefix=$(realpath -m "$1")
arch=${2:-}
dpi=${3:-96}
base=${4:+$(realpath -m "$4")}
if [ -z "$arch" ]; then
  choose_windows_arch
  arch=$NORVANE_WINEARCH
fi
case "$dpi" in
  '' | *[!0-9]*) echo "wine-prefix: DPI must be a number, got '$dpi'" >&2; exit 2 ;;
esac
export WINEPREFIX="$prefix" WINEARCH="$arch" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
marker="$prefix/.norvane-ready"
settings="metrics 1, LogPixels $dpi"
[ -f "$marker" ] && [ "$(cat "$marker")" = "$settings" ] && exit 0

wine_fonts=/usr/share/wine/fonts
bold_source=/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf
for f in "$wine_fonts/tahoma.ttf" "$wine_fonts/tahomabd.ttf" "$wine_fonts/marlett.ttf" "$bold_source"; do
  [ -f "$f" ] || { echo "wine-prefix: $f is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done

copy_prefix() { # BASE PREFIX
  # Program files are never written: hard links. Everything else (the
  # registry, the hosts file, settings) is a copy of its own.
  rm -rf "$2"
  mkdir -p "$2"
  cp -a --link "$1/." "$2/"
  find "$2" -type f ! \( -iname '*.dll' -o -iname '*.exe' -o -iname '*.sys' -o -iname '*.drv' \
    -o -iname '*.ocx' -o -iname '*.cpl' -o -iname '*.acm' -o -iname '*.ax' -o -iname '*.tlb' \
    -o -iname '*.nls' -o -iname '*.ds' -o -iname '*.msstyles' -o -iname '*.vxd' \) -print0 |
    while IFS= read -r -d '' f; do
      cp -p "$f" "$f.copy" && mv -f "$f.copy" "$f"
    done
  rm -f "$2/.norvane-ready"
}

if [ ! -f "$marker" ]; then
  if [ -n "$base" ] && [ -f "$base/.norvane-ready" ]; then
    copy_prefix "$base" "$prefix"
  else
    mkdir -p "$prefix"
    wineboot -i >/dev/null 2>&1 </dev/null || true
  fi
fi

fonts="$prefix/drive_c/windows/Fonts"
mkdir -p "$fonts"
cp "$wine_fonts/tahoma.ttf" "$wine_fonts/marlett.ttf" "$fonts/"
/usr/bin/python3 "$here/make-bold-tahoma.py" "$bold_source" "$wine_fonts/tahomabd.ttf" "$fonts/tahomabd.ttf"

settings_file=$(mktemp --suffix=.reg)
trap 'rm -f "$settings_file"' EXIT
dword=$(printf 'dword:%08x' "$dpi")
cat >"$settings_file" <<REG
REGEDIT4

[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]
"ShowCrashDialog"=dword:00000000

; No window manager runs on Xvfb: unmanaged windows spare the 2 s that Wine
; waits for one each time a top-level window (every dialog) is hidden.
[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]
"Managed"="N"

[HKEY_CURRENT_USER\\Control Panel\\Desktop]
"LogPixels"=$dword

[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\Fonts]
"LogPixels"=$dword
REG
wineserver -k >/dev/null 2>&1 </dev/null || true
wineserver -w
wine reg import "$(winepath -w "$settings_file" 2>/dev/null)" >/dev/null 2>&1 </dev/null
wineserver -w
echo "$settings" >"$marker"
