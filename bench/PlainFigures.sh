#!/bin/sh
# Runs the benchmarks of $1 matching $2 with their output going into a pipe, as `./dev bench | tee`
# and CI run them: that output must hold a FIGURE line and no terminal colour code.
set -eu
out=$("$1" --benchmark_filter="$2" --benchmark_min_time=0.001 | cat)
printf '%s\n' "$out" | cat -v
printf '%s\n' "$out" | grep -q '^FIGURE ' || { echo "no FIGURE line"; exit 1; }
if printf '%s' "$out" | grep -q "$(printf '\033')"; then
  echo "terminal colour codes in piped output"
  exit 1
fi
