#!/usr/bin/env bash
# Makes a release of the current commit, in dist/:
#   Norvane-<version>-win32.zip      Norvane.exe (32-bit), norvane-cli.exe, README.txt
#   norvane-cli_<version>_amd64.deb  the Linux command-line front end and its manual page
#   BUILD-INFO.txt                   the commit and the toolchain's package versions
#   SHA256SUMS                       checksums of the three files above
#
# The build is reproducible: the same commit, built with the same package
# versions, gives the same bytes in another folder, at another time, in
# another time zone, with another umask or locale. The sources are taken from
# git (the commit, plus uncommitted changes to tracked files if there are
# any, which BUILD-INFO.txt then says), into a folder of their own, so that
# nothing else lying in the checkout can slip in. Times inside the archives
# come from the commit (SOURCE_DATE_EPOCH).
#
# The release uses the product's default web site host, never the test one.
#
# Usage: release.sh [--out DIR] [--work DIR] [--win64]
#   --out DIR   where the release files go (default: dist/)
#   --work DIR  the build folder, emptied first (default: build/release/)
#   --win64     also build the same release configuration for 64-bit Windows
#               into WORK/win64 (not shipped; the test command runs it on
#               machines that lack 32-bit support)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out="$root/dist"
work="$root/build/release"
win64=0
while [ $# -gt 0 ]; do
  case "$1" in
    --out) out=$2; shift 2 ;;
    --work) work=$2; shift 2 ;;
    --win64) win64=1; shift ;;
    *) echo "usage: release.sh [--out DIR] [--work DIR] [--win64]" >&2; exit 2 ;;
  esac
done

"$root/scripts/setup.sh"

# Whatever the caller's settings, the tools see the same ones.
export LC_ALL=C TZ=UTC
unset LANG LANGUAGE
umask 022

cd "$root"
commit=$(git rev-parse HEAD)
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct HEAD)}
# A commit of the working tree's tracked files when they differ from HEAD.
tree=$(git stash create 2>/dev/null || true)
changes=""
if [ -n "$tree" ]; then
  changes=" with uncommitted changes"
  echo "release: the working tree has uncommitted changes; they are built too" >&2
fi

# The work folder is emptied: only one that a release made, or an empty one.
mkdir -p "$work"
work=$(cd "$work" && pwd)
if [ -n "$(ls -A "$work")" ] && [ ! -f "$work/.norvane-release" ]; then
  echo "release: $work is not empty and was not made by a release; not emptying it" >&2
  exit 1
fi
find "$work" -mindepth 1 -delete
touch "$work/.norvane-release"
mkdir -p "$work/src"
# Extracted files get the time of extraction (-m): a commit made just now
# under a faked clock would otherwise date them in the future for the build.
git archive --format=tar "${tree:-HEAD}" | tar -x -m -C "$work/src"
src="$work/src"

build_windows() { # ARCH DIR
  cmake -S "$src" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$src/cmake/mingw-$1.cmake" -DCMAKE_EXE_LINKER_FLAGS_RELEASE=-s >/dev/null
  cmake --build "$2" -j2 --target Norvane norvane-cli
}

echo "release: 32-bit Windows program"
build_windows i686 "$work/win32"
generated="$work/win32/res/generated/SiteHost.h"
site=$(sed -n 's/^#define NORVANE_SITE_HOST "\(.*\)"$/\1/p' "$generated")
if [ -z "$site" ] || [ "$site" = 127.0.0.1 ]; then
  echo "release: the web site host is '$site', not the product's own" >&2
  exit 1
fi
version=$(sed -n 's/^#define NORVANE_VERSION "\(.*\)"$/\1/p' "$work/win32/generated/NorvaneVersion.h")

echo "release: Linux package"
cmake -S "$src" -B "$work/linux" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_EXE_LINKER_FLAGS_RELEASE=-s -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
cmake --build "$work/linux" -j2 --target norvane-cli norvane-cli-man
(cd "$work/linux" && cpack -G DEB -B "$work/linux/package" >/dev/null)
deb=$(cd "$work/linux/package" && ls -- *.deb)

if [ $win64 -eq 1 ]; then
  echo "release: 64-bit Windows program (for the tests only)"
  build_windows x86_64 "$work/win64"
fi

# The zip: one folder, files in a fixed order, fixed times and modes, no
# extra fields (owners, Unix times). Zip keeps local time, hence TZ=UTC.
name="Norvane-$version-win32"
stage="$work/zip/$name"
mkdir -p "$stage"
cp "$work/win32/app/Norvane.exe" "$work/win32/cli/norvane-cli.exe" "$stage/"
sed -e "s/@NORVANE_VERSION@/$version/g" -e 's/$/\r/' "$src/release/README.txt" >"$stage/README.txt"
chmod 0755 "$stage"
chmod 0644 "$stage"/*
touch -d "@$SOURCE_DATE_EPOCH" "$stage"/* "$stage"
(cd "$work/zip" && zip -X -D -9 -q "$work/$name.zip" "$name/Norvane.exe" "$name/norvane-cli.exe" "$name/README.txt")

# What the release was built from and with.
packages=(
  g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix gcc-mingw-w64-base binutils-mingw-w64-i686
  mingw-w64-i686-dev mingw-w64-common
  g++-12 gcc-12 binutils libc6-dev libstdc++-12-dev
  cmake ninja-build dpkg-dev xz-utils gzip zip
)
{
  echo "Norvane $version"
  echo "commit: $commit$changes"
  echo "SOURCE_DATE_EPOCH: $SOURCE_DATE_EPOCH"
  echo "web site host: $site"
  echo "built on: Debian $(cat /etc/debian_version 2>/dev/null || echo unknown), $(dpkg --print-architecture)"
  echo "toolchain packages:"
  for p in "${packages[@]}"; do
    v=$(dpkg-query -W -f='${Version}' "$p" 2>/dev/null || true)
    echo "  $p ${v:-not installed}"
  done
  echo "To rebuild: check out the commit, install these package versions, run scripts/release.sh."
} >"$work/BUILD-INFO.txt"

mkdir -p "$out"
out=$(cd "$out" && pwd)
rm -f "$out"/Norvane-*-win32.zip "$out"/norvane-cli_*.deb "$out/BUILD-INFO.txt" "$out/SHA256SUMS"
cp "$work/$name.zip" "$work/linux/package/$deb" "$work/BUILD-INFO.txt" "$out/"
(cd "$out" && sha256sum BUILD-INFO.txt "$name.zip" "$deb" >SHA256SUMS)
echo "release: Norvane $version in $out:"
(cd "$out" && cat SHA256SUMS)
