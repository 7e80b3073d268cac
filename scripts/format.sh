#!/usr/bin/env bash
# Formats every C++ file the repository tracks with the tree's .clang-format.
# With --check it changes nothing and fails on any file that is not formatted,
# or when it finds no file to check.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
mapfile -t files < <(git ls-files -- '*.cpp' '*.h' '*.cc' '*.hpp')
if [ ${#files[@]} -eq 0 ]; then
  echo "format: no C++ files found to check" >&2
  exit 1
fi
if [ "${1:-}" = --check ]; then
  if ! clang-format --dry-run -Werror "${files[@]}" 2>/tmp/norvane-format.$$; then
    grep -E '^[^ ].*: error:' /tmp/norvane-format.$$ | sed "s/:[0-9]*:[0-9]*: error:.*//" | sort -u | head -20 >&2
    rm -f /tmp/norvane-format.$$
    echo "format: the files above are not formatted; fix with: scripts/format.sh" >&2
    exit 1
  fi
  rm -f /tmp/norvane-format.$$
  echo "format: ${#files[@]} files checked, all formatted"
  exit 0
fi
clang-format -i "${files[@]}"
