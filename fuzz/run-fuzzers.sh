#!/usr/bin/env bash
# make fuzz: runs each fuzz target for a while and keeps in its corpus what it found new.
#
#   FUZZ_SECONDS  how long each target runs (default 300)
#   FUZZ_TARGETS  which targets, in this order (default "number file")
#   FUZZ_BUILD    the clang build folder (default build-fuzz)
#   FUZZ_JOBS     build jobs (default 2)
#
# A target starts from its corpus, fuzz/corpus/<target>/, and writes what it finds into a scratch
# folder of the build; afterwards only the inputs that reach code the corpus does not are merged
# into it (libFuzzer's -merge=1, counting edges only), so that the corpus kept in the repository
# stays small.
# The tests replay it (fuzz_replay_number, fuzz_replay_file). An input that breaks a check is
# left as <build>/crash-<target>-<hash>, and the script ends with status 1; to see it again:
#   <build>/fuzz/norvan-fuzz-<target> <build>/crash-<target>-<hash>
# libFuzzer's whole output is in <build>/fuzz-<target>.log.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-300}
read -r -a targets <<<"${FUZZ_TARGETS:-number file}"
build=${FUZZ_BUILD:-build-fuzz}
jobs=${FUZZ_JOBS:-2}

# Configured every time: cheap once it is, and a folder made from another source tree stops here.
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=fuzz/toolchain.cmake >/dev/null
programs=()
for target in "${targets[@]}"; do programs+=("norvan-fuzz-$target"); done
cmake --build "$build" -j "$jobs" --target "${programs[@]}"

status=0
for target in "${targets[@]}"; do
  program=$build/fuzz/norvan-fuzz-$target
  corpus=fuzz/corpus/$target
  found=$build/fuzz-found/$target
  log=$build/fuzz-$target.log
  rm -rf "$found"
  mkdir -p "$found"
  before=$(find "$corpus" -type f | wc -l)
  artifacts=$(find "$build" -maxdepth 1 -name "crash-$target-*" | wc -l)
  echo "fuzz: $target for ${seconds}s (log: $log)"
  # New inputs go to the first folder; the corpus is only read.
  "$program" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -dict="fuzz/$target.dict" -artifact_prefix="$build/crash-$target-" \
    "$found" "$corpus" >"$log" 2>&1 || true
  if (($(find "$build" -maxdepth 1 -name "crash-$target-*" | wc -l) > artifacts)); then
    echo "fuzz: $target broke a check:"
    grep -E -A3 "norvan fuzz check failed|ERROR: (AddressSanitizer|libFuzzer|LeakSanitizer)|runtime error|Test unit written" "$log" | head -40 || true
    status=1
  fi
  grep -E "^#[0-9]+[[:space:]]+DONE|^stat::(number_of_executed_units|average_exec_per_sec|new_units_added)" "$log" || true
  "$program" -merge=1 -use_counters=0 "$corpus" "$found" >>"$log" 2>&1
  rm -rf "$found"
  after=$(find "$corpus" -type f | wc -l)
  echo "fuzz: $target: $((after - before)) new inputs kept in $corpus ($after in all)"
done
exit $status
