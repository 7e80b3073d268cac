# Sourced by the scripts (bash, and sh in the test wrapper): which Windows
# programs this machine can run.
#
# The product is 32-bit. Some virtual machines have kernels that cannot
# execute 32-bit code at all, so 32-bit Wine cannot start there natively. It
# can still run emulated: Debian's 32-bit Wine in a chroot, its i386 Linux
# programs run by qemu (scripts/i386-chroot.sh). That needs root.

# A 232-byte 32-bit Linux program that only exits with status 0.
_norvane_exit0_i386='f0VMRgEBAQAAAAAAAAAAAAIAAwABAAAAVIAECDQAAABwAAAAAAAAADQAIAABACgAAwACAAEAAABUAAAAVIAECFSABAgJAAAACQAAAAUAAAABAAAAuAEAAAAx282AAC5zaHN0cnRhYgAudGV4dAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAALAAAAAQAAAAYAAABUgAQIVAAAAAkAAAAAAAAAAAAAAAEAAAAAAAAAAQAAAAMAAAAAAAAAAAAAAF0AAAARAAAAAAAAAAAAAAABAAAAAAAAAA=='

# True when a binfmt_misc entry that is switched on claims 32-bit x86 ELF
# programs (an emulator such as qemu-i386 answering for them).
i386_emulator_registered() {
  local dir=/proc/sys/fs/binfmt_misc entry
  [ -f "$dir/status" ] && [ "$(cat "$dir/status" 2>/dev/null)" = enabled ] || return 1
  for entry in "$dir"/*; do
    case ${entry##*/} in register | status) continue ;; esac
    # magic: ELF, 32-bit, little-endian ... e_machine 3 (i386) or 6 (i486).
    awk '$1 == "enabled" { on = 1 }
         $1 == "magic" && substr($2, 1, 10) == "7f454c4601" &&
           (substr($2, 37, 4) == "0300" || substr($2, 37, 4) == "0600") { i386 = 1 }
         END { exit !(on && i386) }' "$entry" 2>/dev/null && return 0
  done
  return 1
}

# True when the kernel itself executes 32-bit x86 programs. An emulator
# registered through binfmt_misc would run the probe too, so the probe runs
# in a user namespace of its own with an empty binfmt_misc instance (Linux
# 6.7 and later), where only the kernel can run it. Without such instances a
# plain run counts only while no emulator claims i386 programs.
kernel_runs_32bit() {
  local probe out rc=1
  probe=$(mktemp) || return 1
  printf '%s' "$_norvane_exit0_i386" | base64 -d >"$probe" && chmod +x "$probe"
  out=$(unshare --user --map-root-user --mount sh -c \
    'mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc 2>/dev/null || exit 0
     echo private; "$1" >/dev/null 2>&1 && echo ran' sh "$probe" 2>/dev/null)
  case $out in
    *private*ran*) rc=0 ;;
    *private*) rc=1 ;;
    *) if "$probe" >/dev/null 2>&1 && ! i386_emulator_registered; then rc=0; fi ;;
  esac
  rm -f "$probe"
  return $rc
}

# The older name, kept for the scripts that ask it.
can_run_32bit() { kernel_runs_32bit; }

# Sets NORVANE_I386_WINE to how 32-bit Windows programs run here:
#   native    32-bit Wine on this machine (the kernel runs 32-bit code)
#   emulated  32-bit Wine in the emulated chroot (needs root)
#   none      not at all; NORVANE_I386_WHY says why
# NORVANE_EMULATE_I386=1 asks for the emulated way even where the kernel runs
# 32-bit code (to test that way on such a machine).
choose_i386_wine() {
  NORVANE_I386_WHY=""
  if [ "${NORVANE_EMULATE_I386:-0}" != 1 ] && kernel_runs_32bit; then
    NORVANE_I386_WINE=native
  elif [ "$(id -u)" -eq 0 ]; then
    NORVANE_I386_WINE=emulated
  else
    NORVANE_I386_WINE=none
    if [ "${NORVANE_EMULATE_I386:-0}" = 1 ]; then
      NORVANE_I386_WHY="the emulated 32-bit Wine needs root"
    else
      NORVANE_I386_WHY="this machine's kernel cannot execute 32-bit code, and emulating it needs root"
    fi
  fi
}

# Sets NORVANE_WIN_ARCH (i686 or x86_64) and NORVANE_WINEARCH (win32 or
# win64): the flavour that this machine's own Wine runs.
choose_windows_arch() {
  if kernel_runs_32bit; then
    NORVANE_WIN_ARCH=i686 NORVANE_WINEARCH=win32
  else
    NORVANE_WIN_ARCH=x86_64 NORVANE_WINEARCH=win64
  fi
}

# The 32-bit half of Wine and the X libraries that it recommends (apt here
# installs no Recommends; without them 32-bit Wine draws without XRender,
# XRandR and the other extensions that 64-bit Wine uses).
norvane_wine32_packages="wine32:i386 libxrender1:i386 libxrandr2:i386 libxcursor1:i386 libxi6:i386
  libxinerama1:i386 libxcomposite1:i386 libxfixes3:i386 libxxf86vm1:i386"
