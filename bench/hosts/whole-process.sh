#!/usr/bin/env bash
# Whole-process timing of norvane-cli on generated hosts files of about 6, 60
# and 600 MB, beside what a user would compare it with: `cp` + `sync FILE`
# for block and unblock (a copy made lasting), `grep -qi` for status (a read
# that finds nothing). Prints the file system, the commands, medians, ratios
# and peak memory, and exits non-zero when a target is missed:
#   block, unblock <= 1.2 x cp + sync;  status <= grep -qi;
#   peak memory under 8 MB at 60 MB, and within 1 MB from 6 to 600 MB.
#
# Usage: bench/hosts/whole-process.sh [NORVANE_CLI] [FOLDER]
#   (NORVANE_BENCH_RUNS: runs per median, default 5; NORVANE_BENCH_SIZES:
#   sizes in MB, default "6 60 600")
#   NORVANE_CLI defaults to build/native/cli/norvane-cli; the files are made
#   in FOLDER (default build/bench-files, on the disk that holds the tree;
#   a memory file system is refused) and removed at the end.
# Run it on a quiet machine: the medians follow the disk's flush time.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cli=$(realpath "${1:-$root/build/native/cli/norvane-cli}")
folder=${2:-$root/build/bench-files}
source_list="$root/../shared/data/adaway-hosts.txt"
runs=${NORVANE_BENCH_RUNS:-5}

[ -x "$cli" ] || { echo "whole-process: no norvane-cli at $cli (build it first)" >&2; exit 2; }
mkdir -p "$folder" || exit 2
folder=$(realpath "$folder")
fs=$(stat -f -c %T "$folder")
mount=$(findmnt -n -o SOURCE,FSTYPE -T "$folder" 2>/dev/null || true)
case "$fs $mount" in
  *tmpfs* | *ramfs*)
    echo "whole-process: $folder is on a memory file system ($fs); use a folder on the disk" >&2
    exit 2 ;;
esac
work=$(mktemp -d "$folder/norvane-whole-XXXXXX")
trap 'rm -rf "$work"' EXIT

# Lines of a real hosts list, repeated to about the wanted size.
make_hosts() { # SIZE_MB OUT
  if [ -f "$source_list" ]; then
    awk -v want=$(($1 * 1000000)) '{ line[n++] = $0 } END {
      while (size < want) { s = line[i++ % n]; print s; size += length(s) + 1 } }' \
      "$source_list" >"$2"
  else
    awk -v want=$(($1 * 1000000)) 'BEGIN { while (size < want) {
      s = "127.0.0.1 ads" i++ ".tracker-network.example"; print s; size += length(s) + 1 } }' >"$2"
  fi
}

now() { echo "${EPOCHREALTIME/./}"; }  # microseconds

# Lets the disk finish what the commands before left it (written data, and the
# discards of freed blocks where the file system is mounted with discard: a
# freed 600 MB file keeps this machine's disk busy for a while), so that each
# timed command starts on an idle disk, the baselines as well. Idle: the
# disk's counters stay the same for 100 ms (at most 20 s of waiting).
disk_stat=""
device=$(findmnt -n -o SOURCE -T "$folder" 2>/dev/null || true)
[ -n "$device" ] && [ -r "/sys/class/block/$(basename "$device")/stat" ] &&
  disk_stat="/sys/class/block/$(basename "$device")/stat"
settle() {
  sync
  if [ -z "$disk_stat" ]; then
    sleep 0.5
    return
  fi
  local before after waited=0
  before=$(cat "$disk_stat")
  while [ $waited -lt 200 ]; do
    sleep 0.1
    after=$(cat "$disk_stat")
    [ "$after" = "$before" ] && return
    before=$after
    waited=$((waited + 1))
  done
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Peak resident memory of one run, in KB.
peak_kb() { /usr/bin/time -f %M -o "$work/rss" "$@" >/dev/null 2>&1; cat "$work/rss"; }

echo "file system: $folder: $fs ($mount)"
echo "disk counters watched between commands: ${disk_stat:-none (a pause instead)}"
echo "norvane-cli: $cli"
echo "runs per median: $runs (after one warm-up run)"
echo

: >"$work/section"
"$cli" block --hosts "$work/section" >/dev/null || { echo "whole-process: block failed" >&2; exit 2; }

status=0
declare -A rss
printf '%-6s %-34s %12s %12s %8s %s\n' size command "median ms" "baseline ms" ratio target
for mb in ${NORVANE_BENCH_SIZES:-6 60 600}; do
  plain="$work/plain-$mb"
  blocked="$work/blocked-$mb"
  make_hosts "$mb" "$plain"
  half=$(($(wc -l <"$plain") / 2))
  { head -n "$half" "$plain"; cat "$work/section"; tail -n "+$((half + 1))" "$plain"; } >"$blocked"
  file="$work/hosts-$mb"
  copy="$work/copy-$mb"
  sync

  declare -a t_cp=() t_grep=() t_status=() t_block=() t_unblock=()
  for run in $(seq 0 "$runs"); do
    # Over the copy of the run before, as a rewrite replaces an existing file
    # (the warm-up run makes the first one).
    settle
    a=$(now); cp "$plain" "$copy" && sync "$copy"; b=$(now)
    [ "$run" -gt 0 ] && t_cp+=($((b - a)))

    settle
    a=$(now); grep -qi 'norvane start' "$plain"; b=$(now)
    [ "$run" -gt 0 ] && t_grep+=($((b - a)))

    settle
    a=$(now); "$cli" status --hosts "$plain" >/dev/null; b=$(now)
    [ "$run" -gt 0 ] && t_status+=($((b - a)))

    cp "$plain" "$file"
    settle
    a=$(now); "$cli" block --hosts "$file" >/dev/null || status=1; b=$(now)
    [ "$run" -gt 0 ] && t_block+=($((b - a)))

    cp "$blocked" "$file"
    settle
    a=$(now); "$cli" unblock --hosts "$file" >/dev/null || status=1; b=$(now)
    [ "$run" -gt 0 ] && t_unblock+=($((b - a)))
  done
  cp "$blocked" "$file" && sync "$file"
  rss[$mb]=$(peak_kb "$cli" unblock --hosts "$file")

  cp_ms=$(printf '%s\n' "${t_cp[@]}" | median)
  grep_ms=$(printf '%s\n' "${t_grep[@]}" | median)
  row() { # NAME MEDIAN_US BASELINE_US LIMIT
    local ratio
    ratio=$(awk -v a="$2" -v b="$3" 'BEGIN { printf "%.2f", a / b }')
    local verdict=ok
    awk -v r="$ratio" -v l="$4" 'BEGIN { exit !(r > l) }' && { verdict="MISSED (<= $4)"; status=1; }
    printf '%-6s %-34s %12.1f %12.1f %8s %s\n' "${mb}MB" "$1" "$(awk -v a="$2" 'BEGIN{print a/1000}')" \
      "$(awk -v a="$3" 'BEGIN{print a/1000}')" "$ratio" "$verdict"
  }
  row "cp FILE COPY && sync COPY" "$cp_ms" "$cp_ms" 1
  row "grep -qi 'norvane start' FILE" "$grep_ms" "$grep_ms" 1
  row "norvane-cli status (vs grep)" "$(printf '%s\n' "${t_status[@]}" | median)" "$grep_ms" 1.0
  row "norvane-cli block (vs cp+sync)" "$(printf '%s\n' "${t_block[@]}" | median)" "$cp_ms" 1.2
  row "norvane-cli unblock (vs cp+sync)" "$(printf '%s\n' "${t_unblock[@]}" | median)" "$cp_ms" 1.2
  rm -f "$plain" "$blocked" "$file" "$copy"
done

echo
sizes=(${NORVANE_BENCH_SIZES:-6 60 600})
line="peak memory of norvane-cli unblock:"
for mb in "${sizes[@]}"; do line+=" ${mb} MB: ${rss[$mb]} KB;"; done
echo "$line"
spread=$(for mb in "${sizes[@]}"; do echo "${rss[$mb]}"; done | sort -n | awk 'NR == 1 { lo = $1 } { hi = $1 } END { print hi - lo }')
if [ -n "${rss[60]:-}" ] && [ "${rss[60]}" -ge 8192 ]; then
  echo "memory: MISSED: ${rss[60]} KB at 60 MB (target under 8192 KB)"
  status=1
elif [ "$spread" -gt 1024 ]; then
  echo "memory: MISSED: spread of $spread KB over the sizes (target within 1024 KB)"
  status=1
else
  echo "memory: ok (spread $spread KB over the sizes)"
fi
exit $status
