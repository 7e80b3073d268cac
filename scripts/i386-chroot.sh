#!/usr/bin/env bash
# 32-bit Wine for machines whose kernel cannot execute 32-bit code: Debian's
# 32-bit Wine in a chroot, its i386 Linux programs run by qemu-i386-static
# through binfmt_misc. Needs root.
#
#   i386-chroot.sh setup        builds the chroot once; quick when it is there
#   i386-chroot.sh run CMD...   runs CMD here, with wine, wineserver, wineboot
#                               and winepath taken from the chroot (first on PATH)
#
# The chroot lives at a fixed place outside any checkout ($NORVANE_I386_CHROOT,
# default /var/lib/norvane/i386-bookworm): a clean of a build tree must never
# recurse into a /dev bind-mounted inside it.
#
# "run" makes its mounts, and the binfmt_misc entry, inside namespaces of its
# own (user, mount and network), so they vanish when CMD ends. The user
# namespace gives a binfmt_misc instance of its own (Linux 6.7 and later):
# the qemu entry is seen by CMD's processes only, never by the rest of the
# machine. Its network namespace has a loopback of its own, where tests may
# listen on port 80. Without private instances the entry is registered for
# the whole machine during the run and removed after it.
#
# In the chroot the current checkout and the shared folder beside it appear
# at the same paths as outside, so build trees and Wine prefixes inside them
# can be named as usual.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
. "$here/arch.sh"
chroot_dir=${NORVANE_I386_CHROOT:-/var/lib/norvane/i386-bookworm}
suite=bookworm
entry=qemu-i386
# The i386 ELF magic and mask of qemu's own binfmt configuration.
magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
qemu=/usr/bin/qemu-i386-static

# The preloader is essential: without it every 32-bit process start takes
# about a minute under qemu. mmdebstrap installs no Recommends, so Wine's
# fonts and the X libraries that 32-bit Wine draws with are named here.
chroot_packages=(
  wine wine64 wine64-preloader wine32-preloader:i386 fonts-wine procps
)
# shellcheck disable=SC2206 # a list of words
chroot_packages+=($norvane_wine32_packages)

fail() {
  echo "i386-chroot: $*" >&2
  exit 1
}

binfmt_mount() {
  [ -f /proc/sys/fs/binfmt_misc/register ] ||
    mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
}

binfmt_register() {
  [ -e "/proc/sys/fs/binfmt_misc/$entry" ] ||
    echo ":$entry:M::$magic:$mask:$qemu:F" >/proc/sys/fs/binfmt_misc/register
}

binfmt_remove() {
  [ -e "/proc/sys/fs/binfmt_misc/$entry" ] && echo -1 >"/proc/sys/fs/binfmt_misc/$entry" || true
}

setup() {
  [ "$(id -u)" -eq 0 ] || fail "building the chroot needs root"
  local want stamp="$chroot_dir/.norvane-ready"
  want="$suite ${chroot_packages[*]}"
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ]; then
    return 0
  fi
  command -v mmdebstrap >/dev/null && [ -x "$qemu" ] ||
    fail "needs the packages mmdebstrap and qemu-user-static (scripts/setup.sh installs them)"
  echo "i386-chroot: building 32-bit Wine in $chroot_dir (a few minutes, about 2 GB)"
  # Nothing is ever mounted in the chroot outside a private namespace, so a
  # half-built one can simply be removed.
  rm -rf --one-file-system "$chroot_dir.new"
  mkdir -p "$(dirname "$chroot_dir")"
  local registered=0
  if ! kernel_runs_32bit && [ ! -e "/proc/sys/fs/binfmt_misc/$entry" ]; then
    # Package scripts may run i386 programs. Nothing on this machine runs
    # them natively, so the entry fools no one but probes, which check for it.
    binfmt_mount
    binfmt_register
    registered=1
    trap binfmt_remove EXIT
  fi
  local include
  include=$(
    IFS=,
    echo "${chroot_packages[*]}"
  )
  # In a mount namespace of its own: whatever it mounts in the new tree goes
  # away with it, even if it is stopped half-way.
  unshare --mount --propagation private \
    mmdebstrap --variant=apt --architectures=amd64,i386 --include="$include" \
    "$suite" "$chroot_dir.new" || fail "mmdebstrap failed"
  [ $registered -eq 0 ] || binfmt_remove
  rm -rf --one-file-system "$chroot_dir"
  mv "$chroot_dir.new" "$chroot_dir"
  echo "$want" >"$stamp"
}

# Writes the wine, wineserver, wineboot and winepath commands that enter the chroot.
# wine starts the loader through its preloader straight away, as the loader
# would re-execute itself: under qemu an exec sets signals that were ignored
# back to their default, and a test under a file-size limit ignores SIGXFSZ.
write_shims() { # DIR
  local name command
  for name in wine wineserver wineboot winepath; do
    command=/usr/bin/$name
    [ $name != wine ] || command="/usr/bin/env WINELOADERNOEXEC=1 /usr/lib/wine/wine-preloader /usr/lib/wine/wine"
    cat >"$1/$name" <<EOF
#!/bin/sh
# $name from the emulated 32-bit Wine, run in the current folder.
# An unhandled crash would open winedbg and wait for ever: switched off.
exec chroot "$chroot_dir" /usr/bin/env PATH=/usr/local/bin:/usr/bin:/bin \\
  WINEDLLOVERRIDES="\${WINEDLLOVERRIDES:+\$WINEDLLOVERRIDES;}winedbg.exe=d" \\
  /bin/sh -c 'cd "\$0" 2>/dev/null || cd /; exec "\$@"' "\$PWD" $command "\$@"
EOF
    chmod +x "$1/$name"
  done
}

bind() { # SOURCE: the same path inside the chroot
  mkdir -p "$chroot_dir$1"
  mount --rbind "$1" "$chroot_dir$1"
}

# Runs inside the new namespaces: mounts, registers, runs CMD.
inside() {
  if [ "${NORVANE_I386_PRIVATE:-0}" = 1 ]; then
    # A fresh instance over whatever the machine has mounted there.
    mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
    binfmt_register
    ip link set lo up
  else
    binfmt_mount
    if [ ! -e "/proc/sys/fs/binfmt_misc/$entry" ]; then
      binfmt_register
      trap binfmt_remove EXIT
    fi
  fi
  local dir
  for dir in /proc /sys /dev; do
    mount --rbind "$dir" "$chroot_dir$dir"
  done
  # This machine's /tmp: the X displays' sockets, and files that scripts
  # make with mktemp and hand to Wine. Wine's server sockets there are named
  # after their prefix, so they never meet those of this machine's own Wine.
  bind /tmp
  bind "$root"
  if [ -d "$root/../shared" ]; then
    bind "$(cd "$root/../shared" && pwd)"
  fi
  local shims
  shims=$(mktemp -d)
  write_shims "$shims"
  export PATH="$shims:$PATH" NORVANE_I386_WINE=emulated
  unset XDG_RUNTIME_DIR
  "$@"
}

run() {
  [ "$(id -u)" -eq 0 ] || fail "running the emulated 32-bit Wine needs root"
  [ -f "$chroot_dir/.norvane-ready" ] || fail "no chroot at $chroot_dir; run: $0 setup"
  [ -x "$qemu" ] || fail "needs qemu-user-static"
  # A private binfmt_misc instance needs a user namespace that can mount one.
  if unshare --user --map-root-user --mount sh -c \
    'mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc' 2>/dev/null; then
    NORVANE_I386_PRIVATE=1 exec unshare --user --map-root-user --mount --net \
      "$0" --inside "$@"
  fi
  echo "i386-chroot: no private binfmt_misc here; qemu-i386 is registered for the whole machine during this run" >&2
  NORVANE_I386_PRIVATE=0 exec unshare --mount "$0" --inside "$@"
}

case "${1:-}" in
  setup) setup ;;
  run)
    shift
    [ $# -gt 0 ] || fail "usage: $0 run COMMAND..."
    run "$@"
    ;;
  --inside)
    shift
    inside "$@"
    ;;
  *) fail "usage: $0 setup | run COMMAND..." ;;
esac
