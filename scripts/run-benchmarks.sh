#!/usr/bin/env bash
# Runs every benchmark binary the build produced.
set -euo pipefail
build=${1:-build}
found=0
for b in "$build"/bench/*/norvan-bench-*; do
  [[ -f "$b" && -x "$b" ]] || continue
  found=1
  echo "== $(basename "$b")"
  "$b" --benchmark_counters_tabular=true
done
((found)) || { echo "no benchmarks built"; exit 1; }
