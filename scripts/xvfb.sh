# Sourced by the scripts: starts a private Xvfb display and exports DISPLAY.
# The caller's EXIT trap calls stop_xvfb. NORVANE_XVFB_FIRST (default 90)
# is the first display number tried, so that several checkouts on one machine
# can keep apart.
start_xvfb() {
  local n first=${NORVANE_XVFB_FIRST:-90}
  for n in $(seq "$first" $((first + 50))); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
  done
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 1 100); do
    [ -e "/tmp/.X11-unix/X$n" ] && break
    sleep 0.05
  done
  export DISPLAY=":$n"
}

stop_xvfb() {
  if [ -n "${XVFB_PID:-}" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
  fi
}
