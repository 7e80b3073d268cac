# Sourced by the scripts: decides which Windows flavour this machine can run.
#
# The product is 32-bit. Some virtual machines (this project's build machines
# among them) have kernels that cannot execute 32-bit code at all, so 32-bit
# Wine cannot start there. On such machines the Windows test suite and the
# run command use the 64-bit build of the same sources under 64-bit Wine,
# while the 32-bit product is still built.

# A 232-byte 32-bit Linux program that only exits with status 0.
_norvane_exit0_i386='f0VMRgEBAQAAAAAAAAAAAAIAAwABAAAAVIAECDQAAABwAAAAAAAAADQAIAABACgAAwACAAEAAABUAAAAVIAECFSABAgJAAAACQAAAAUAAAABAAAAuAEAAAAx282AAC5zaHN0cnRhYgAudGV4dAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAALAAAAAQAAAAYAAABUgAQIVAAAAAkAAAAAAAAAAAAAAAEAAAAAAAAAAQAAAAMAAAAAAAAAAAAAAF0AAAARAAAAAAAAAAAAAAABAAAAAAAAAA=='

can_run_32bit() {
  local probe rc
  probe=$(mktemp) || return 1
  printf '%s' "$_norvane_exit0_i386" | base64 -d >"$probe" && chmod +x "$probe"
  "$probe" >/dev/null 2>&1
  rc=$?
  rm -f "$probe"
  return $rc
}

# Sets NORVANE_WIN_ARCH (i686 or x86_64) and NORVANE_WINEARCH (win32 or win64).
choose_windows_arch() {
  if can_run_32bit; then
    NORVANE_WIN_ARCH=i686 NORVANE_WINEARCH=win32
  else
    NORVANE_WIN_ARCH=x86_64 NORVANE_WINEARCH=win64
  fi
}
