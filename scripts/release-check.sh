#!/usr/bin/env bash
# Checks a release of the current commit, as scripts/test.sh's release stage:
#  1. Reproducible: scripts/release.sh runs twice, the second time in a
#     folder with a longer path, a year later (libfaketime), in another time
#     zone, with another umask and locale; the zip, both programs in it and
#     the Debian package must be the same bytes.
#  2. The shipped program works: the end-to-end driver of a Windows test
#     build runs its short release pass (tests/e2e/ReleasePassTest.cpp) on
#     the Norvane.exe from the zip, and on the same release configuration
#     built for 64-bit Windows. The site host is the product's own, which the
#     tests cannot reach, so the update check has to fail silently.
#  3. The package installs: dpkg puts it into a scratch root (never into this
#     machine's own), where norvane-cli --version runs and man finds the page.
#
# Usage: release-check.sh [--driver32 BUILD] [--driver64 BUILD]
#   BUILD: a configured Windows test build (build/win32, build/win64) whose
#   norvane_e2e_test drives the release program in BUILD/wineprefix. Without
#   a driver that pass is left out. Needs DISPLAY (an Xvfb) for the passes;
#   run it inside a network namespace of its own (see scripts/test.sh).
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
check="$root/build/release-check"
driver32="" driver64=""
while [ $# -gt 0 ]; do
  case "$1" in
    --driver32) driver32=$2; shift 2 ;;
    --driver64) driver64=$2; shift 2 ;;
    *) echo "usage: release-check.sh [--driver32 BUILD] [--driver64 BUILD]" >&2; exit 2 ;;
  esac
done
command -v faketime >/dev/null || "$root/scripts/setup.sh" || exit 1

rm -rf "$check"
first="$check/a"
second="$check/second-build-in-a-folder-with-a-longer-path/b"
mkdir -p "$first" "$second"
status=0

echo "release-check: first build"
"$root/scripts/release.sh" --work "$first/work" --out "$first/dist" --win64 >"$first/log" 2>&1 ||
  { tail -30 "$first/log" >&2; echo "release-check: the release build failed ($first/log)" >&2; exit 1; }

echo "release-check: second build (longer path, a year later, TZ=Pacific/Chatham, umask 077, C.UTF-8)"
# cmake and ninja keep the real clock: they compare file times with the
# clock, and time does not go into what they make.
(
  umask 077
  export TZ=Pacific/Chatham LC_ALL=C.UTF-8 LANG=C.UTF-8 FAKETIME_SKIP_CMDS=cmake,ninja
  faketime -f '+365d' "$root/scripts/release.sh" --work "$second/work" --out "$second/dist"
) >"$second/log" 2>&1 ||
  { tail -30 "$second/log" >&2; echo "release-check: the second release build failed ($second/log)" >&2; exit 1; }

# Prints which files differ between the two builds, and where.
compare() { # LABEL FILE-A FILE-B
  if cmp -s "$2" "$3"; then
    echo "  same: $1"
  else
    echo "  DIFFERENT: $1 (first differing bytes: $(cmp -l "$2" "$3" 2>&1 | head -3 | tr '\n' ' '))" >&2
    status=1
  fi
}
echo "release-check: comparing the two builds"
for dir in "$first" "$second"; do
  mkdir -p "$dir/unzipped" && unzip -q -o "$dir"/dist/Norvane-*-win32.zip -d "$dir/unzipped"
done
zip_name=$(cd "$first/dist" && ls Norvane-*-win32.zip)
deb_name=$(cd "$first/dist" && ls norvane-cli_*.deb)
folder=${zip_name%.zip}
compare "$zip_name" "$first/dist/$zip_name" "$second/dist/$zip_name"
compare "Norvane.exe" "$first/unzipped/$folder/Norvane.exe" "$second/unzipped/$folder/Norvane.exe"
compare "norvane-cli.exe" "$first/unzipped/$folder/norvane-cli.exe" "$second/unzipped/$folder/norvane-cli.exe"
compare "$deb_name" "$first/dist/$deb_name" "$second/dist/$deb_name"
compare SHA256SUMS "$first/dist/SHA256SUMS" "$second/dist/SHA256SUMS"
(cd "$first/dist" && sha256sum --quiet -c SHA256SUMS) || { echo "release-check: SHA256SUMS does not match the files" >&2; status=1; }

# The release pass on one shipped program. The driver is a test program of
# a Windows test build; its Wine prefix is that build's.
release_pass() { # LABEL DRIVER-BUILD EXE
  local site exe="$3" log="$check/pass-$1.log"
  site=$(sed -n 's/^web site host: //p' "$first/dist/BUILD-INFO.txt")
  echo "release-check: release pass, $1: $exe"
  cmake --build "$2" --target norvane_e2e_test >/dev/null || { echo "release-check: driver build failed" >&2; return 1; }
  "$root/scripts/wine-prefix.sh" "$2/wineprefix" "$([ "$1" = 32-bit ] && echo win32 || echo win64)" || return 1
  NORVANE_E2E_EXE="$exe" NORVANE_E2E_SITE_HOST="$site" NORVANE_WINEPREFIX="$2/wineprefix" \
    "$2/wine-run.sh" "$2/tests/e2e/norvane_e2e_test.exe" \
    --gtest_filter='ReleasePass.*:ReleaseVersionBlock.*' >"$log" 2>&1
  local rc=$?
  WINEPREFIX="$2/wineprefix" wineserver -k 2>/dev/null
  grep -E '^\[ +(OK|FAILED|PASSED) +\]' "$log" | sed 's/^/  /'
  # A pass that ran nothing proves nothing.
  if [ $rc -ne 0 ] || ! grep -q '^\[  PASSED  \] 2 tests' "$log"; then
    cat "$log" >&2
    echo "release-check: the release pass failed on the $1 program" >&2
    return 1
  fi
}
if [ -n "$driver32" ]; then
  release_pass 32-bit "$driver32" "$first/unzipped/$folder/Norvane.exe" || status=1
  # The shipped command-line program, in the same prefix.
  cli_version=$(NORVANE_WINEPREFIX="$driver32/wineprefix" "$driver32/wine-run.sh" \
    "$first/unzipped/$folder/norvane-cli.exe" --version | tr -d '\r')
  WINEPREFIX="$driver32/wineprefix" wineserver -k 2>/dev/null
  expected="norvane-cli $(sed -n 's/^Norvane //p' "$first/dist/BUILD-INFO.txt" | head -1)"
  if [ "$cli_version" = "$expected" ]; then
    echo "  norvane-cli.exe --version: $cli_version"
  else
    echo "release-check: norvane-cli.exe --version printed '$cli_version', not '$expected'" >&2
    status=1
  fi
fi
if [ -n "$driver64" ]; then
  release_pass 64-bit "$driver64" "$first/work/win64/app/Norvane.exe" || status=1
fi

echo "release-check: installing $deb_name into a scratch root"
scratch="$check/scratch-root"
mkdir -p "$scratch/var/lib/dpkg/info" "$scratch/var/lib/dpkg/updates"
touch "$scratch/var/lib/dpkg/status"
# The scratch root has no libc package, so its dependencies cannot be met
# there; the program runs with this machine's libraries.
if dpkg --root="$scratch" --force-depends --install "$first/dist/$deb_name" >"$check/dpkg.log" 2>&1 &&
  version=$("$scratch/usr/bin/norvane-cli" --version) &&
  LC_ALL=C man -M "$scratch/usr/share/man" norvane-cli 2>/dev/null | grep -q 'norvane-cli --version'; then
  echo "  $version; man norvane-cli shows the page"
  dpkg --root="$scratch" -L norvane-cli | grep -E 'bin/|man1/' | sed 's/^/  /'
else
  cat "$check/dpkg.log" >&2
  echo "release-check: the package did not install and run in the scratch root" >&2
  status=1
fi

[ $status -eq 0 ] && echo "release-check: passed"
exit $status
