#!/usr/bin/env bash
# Installs, with apt, whatever the build and the tests need and is missing.
# Idempotent: when everything is there it only checks and returns.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/arch.sh"

packages=(
  cmake ninja-build g++ make python3 clang-format
  googletest libgtest-dev libbenchmark-dev
  g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix binutils-mingw-w64-i686 mingw-w64-i686-dev
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
  wine wine64 fonts-wine
  # The bold "Tahoma" of our Wine prefixes is made from DejaVu (wine-prefix.sh).
  python3-fonttools fonts-dejavu-extra
  xvfb xauth x11-utils imagemagick
  zip unzip dpkg-dev faketime
)
# Wine's 32-bit half where this machine runs 32-bit code itself; elsewhere,
# as root, what builds and runs the emulated 32-bit Wine (i386-chroot.sh).
need_i386=0
if kernel_runs_32bit; then
  # shellcheck disable=SC2206 # a list of words
  packages+=($norvane_wine32_packages)
  need_i386=1
fi
choose_i386_wine
if [ "$NORVANE_I386_WINE" = emulated ]; then
  packages+=(qemu-user-static mmdebstrap)
fi

installed() {
  [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" = "install ok installed" ]
}

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if [ $need_i386 -eq 1 ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  $sudo dpkg --add-architecture i386
fi
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
