#!/usr/bin/env bash
# Mutation check: puts each deliberate bug kept in tests/mutations/ back into
# a scratch copy of the tree, one at a time, runs the tests there and expects
# them to fail. Prints one line per patch: caught (with the failing tests) or
# NOT caught. Exits non-zero when any patch is not caught or does not apply.
#
# Usage: scripts/mutations.sh [PATCH...]   (default: every tests/mutations/*.patch)
#
# A patch is a git diff against the tree. The text before its first
# "diff --git" line says what the bug is and which test should catch it; a
# line "Run: COMMAND" there names a narrower command to run in the copy than
# the whole test command (scripts/test.sh), where the whole suite is slower
# than the bug needs. A patch counts as caught only when the command fails
# and names at least one failing test (a build that breaks proves nothing).
# The copies are made under build/mutations/ (on the disk, beside the other
# builds); each run's log stays there as <patch>.log.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
if [ $# -gt 0 ]; then
  patches=("$@")
else
  patches=(tests/mutations/*.patch)
fi
[ -e "${patches[0]}" ] || { echo "mutations: no patches found" >&2; exit 1; }

work="$root/build/mutations"
mkdir -p "$work"
status=0
rows=()
for patch in "${patches[@]}"; do
  patch=$(realpath "$patch")
  name=$(basename "$patch" .patch)
  copy="$work/$name"
  log="$work/$name.log"
  rm -rf "$copy"
  mkdir -p "$copy"
  # The tree as it is now, tracked files only (no builds).
  git ls-files -z | xargs -0 cp --parents -t "$copy"
  # Data the benchmarks and tests find beside the checkout.
  [ -d "$root/../shared" ] && ln -sfn "$(realpath "$root/../shared")" "$work/shared"
  # The copy lies inside this checkout: keep git from finding the checkout's
  # repository there, or it would skip every path as outside the folder.
  if ! (cd "$copy" && GIT_CEILING_DIRECTORIES="$work" git apply -v "$patch") >"$log" 2>&1 ||
    ! grep -q '^Applied patch .* cleanly' "$log"; then
    rows+=("$name|does not apply|")
    status=1
    rm -rf "$copy"
    continue
  fi
  command=$(sed -n '/^diff --git/q; s/^Run: //p' "$patch" | head -n 1)
  command=${command:-scripts/test.sh}
  echo "mutations: $name: $command" >&2
  if (cd "$copy" && bash -c "$command") >>"$log" 2>&1; then
    rows+=("$name|NOT caught|")
    status=1
  else
    # ctest lists failures as "  12 - suite.name (Failed)".
    failed=$(sed -n 's/^[[:space:]]*[0-9]\{1,\} - \([^ ]*\) (.*/\1/p' "$log" | sort -u | tr '\n' ' ')
    if [ -n "$failed" ]; then
      rows+=("$name|caught|$failed")
    else
      rows+=("$name|NOT caught (failed without a failing test, see $log)|")
      status=1
    fi
  fi
  rm -rf "$copy"
done

printf '\n%-32s %-10s %s\n' patch result "failing tests"
for row in "${rows[@]}"; do
  IFS='|' read -r name result failed <<<"$row"
  printf '%-32s %-10s %s\n' "$name" "$result" "$failed"
done
exit $status
