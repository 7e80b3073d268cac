#!/usr/bin/env bash
# Start-up benchmark: how long Norvane.exe takes, as a whole process under
# 64-bit Wine at 96 DPI, from its start to a visible main window, against a
# bare dialog of the same size, template font and manifest (bench/startup/),
# so that the ratio measures Norvane's own work. The two are started in turn,
# RUNS times each, so that a change in the machine's load hits both alike.
#
#   bench/startup.sh [RUNS]        (default 21)
#
# A third program shows where the time goes: the bare dialog's code on
# Norvane's own template and resources ("template alone": every control and
# the banner, none of Norvane's set-up).
#
# Prints every start, then for each program the median, the quartiles and
# the spread, to a visible window and to the first paint done (the window's
# thread waiting for input), and the ratios of the medians. Exits 1 when
# Norvane's median time to a visible window is more than 1.2 times the bare
# dialog's.
#
# Builds in build/startup64, with its own Wine prefix there; the default site
# host, as shipped. Run as root it runs in a network namespace of its own, so
# the update check's request never leaves the machine.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
runs=${1:-21}
target_ratio=1.2

if [ "$(id -u)" = 0 ] && [ -z "${NORVANE_BENCH_NETNS:-}" ] && command -v unshare >/dev/null; then
  exec env NORVANE_BENCH_NETNS=1 unshare -n bash -c 'ip link set lo up; exec "$0" "$@"' "$0" "$@"
fi

build="$root/build/startup64"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" >/dev/null
cmake --build "$build" --target Norvane bare-dialog template-dialog startup-timer >/dev/null

# A prefix with Windows' dialog metrics (Tahoma) at 96 DPI.
prefix="$build/wineprefix"
"$root/scripts/wine-prefix.sh" "$prefix" win64 96
export WINEPREFIX="$prefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset http_proxy HTTP_PROXY https_proxy HTTPS_PROXY
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true

. "$root/scripts/xvfb.sh"
cleanup() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  stop_xvfb
}
trap cleanup EXIT
start_xvfb
# One wineserver for the whole run, started before the first timed start.
wineserver -p >/dev/null 2>&1 </dev/null

winpath() { echo "Z:${1//\//\\}"; }
norvane=$(winpath "$build/app/Norvane.exe")
bare=$(winpath "$build/bench/startup/bare-dialog.exe")
template=$(winpath "$build/bench/startup/template-dialog.exe")
timer="$build/bench/startup/startup-timer.exe"

echo "== start-up, 64-bit Wine $(wine --version 2>/dev/null), 96 DPI, display $DISPLAY, $runs runs each, in turn"
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
# One start of each first, not counted: files into the page cache.
wine "$timer" 1 "$norvane" "$bare" "$template" >/dev/null </dev/null
samples=$(wine "$timer" "$runs" "$norvane" "$bare" "$template" </dev/null)
echo "load after:  $(cut -d' ' -f1-3 /proc/loadavg)"

python3 - "$target_ratio" <<EOF
import statistics, sys
target = float(sys.argv[1])
names = ["Norvane.exe", "bare dialog", "template alone"]
visible = {0: [], 1: [], 2: []}
idle = {0: [], 1: [], 2: []}
print("start  program         visible ms  first paint ms")
lines = [line.split() for line in """$samples""".splitlines() if line.strip()]
for n, (index, shown, painted) in enumerate(lines):
    visible[int(index)].append(float(shown))
    idle[int(index)].append(float(painted))
    print("%5d  %-14s  %10s  %14s" % (n // 3 + 1, names[int(index)], shown, painted))

def summary(values):
    q = statistics.quantiles(values, n=4)
    return "median %6.1f  quartiles %6.1f .. %6.1f  spread %6.1f .. %6.1f" % (
        statistics.median(values), q[0], q[2], min(values), max(values))

for kind, data in (("to a visible window", visible), ("to the first paint done", idle)):
    print("time %s (ms):" % kind)
    for i in (0, 1, 2):
        print("  %-14s %s" % (names[i], summary(data[i])))

def ratio_of(data, a, b):
    return statistics.median(data[a]) / statistics.median(data[b])

ratio = ratio_of(visible, 0, 1)
for label, a, b in (("Norvane / bare dialog", 0, 1), ("template alone / bare dialog", 2, 1),
                    ("Norvane / template alone", 0, 2)):
    print("ratio of medians, %s: %.2f to a visible window, %.2f to the first paint"
          % (label, ratio_of(visible, a, b), ratio_of(idle, a, b)))
if ratio > target:
    print("MISSED: more than %.1f times the bare dialog to a visible window" % target)
    sys.exit(1)
print("met: at most %.1f times the bare dialog to a visible window" % target)
EOF
