#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang and libFuzzer in build/fuzz
# and runs each one for a bounded time (default 30 s) from its committed seeds
# (tests/fuzz/corpus/<target>) plus a scratch corpus (build/fuzz-corpus/<target>)
# that grows from run to run. Prints every target's executions and coverage;
# exits non-zero when a target crashed or broke one of its checks (the input
# is then in build/fuzz-artifacts). Without clang or libFuzzer it says so and
# does nothing.
#
#   scripts/fuzz.sh [seconds per target] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
shift || true

compiler=$(command -v clang++ || true)
if [[ -z "$compiler" ]] || [[ ! -e "$("$compiler" -print-file-name=libclang_rt.fuzzer-x86_64.a)" ]]; then
  echo "Fuzzing skipped: clang++ with libFuzzer (libclang-rt-dev) is not installed."
  exit 0
fi

cmake -S tests/fuzz -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/fuzz -j "$(nproc)"

if [[ $# -gt 0 ]]; then
  targets=("$@")
else
  targets=()
  for source in tests/fuzz/*Fuzz.cpp; do
    targets+=("$(basename "$source" .cpp)")
  done
fi

mkdir -p build/fuzz-artifacts build/fuzz-logs
symbolizer=$(command -v llvm-symbolizer || ls /usr/lib/llvm-*/bin/llvm-symbolizer 2>/dev/null | head -n 1 || true)
[[ -n "$symbolizer" ]] && export ASAN_SYMBOLIZER_PATH="$symbolizer"

failed=()
for target in "${targets[@]}"; do
  scratch=build/fuzz-corpus/$target
  log=build/fuzz-logs/$target.log
  mkdir -p "$scratch"
  # A hang is a failure too: no input may take 10 s, and the run is cut off
  # a minute after its time even if libFuzzer itself stops answering.
  status=0
  timeout --kill-after=10 $((seconds + 60)) "build/fuzz/$target" \
    -max_total_time="$seconds" -timeout=10 -print_final_stats=1 -len_control=10 \
    -artifact_prefix="build/fuzz-artifacts/$target-" "$scratch" "tests/fuzz/corpus/$target" >"$log" 2>&1 || status=$?
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  coverage=$(grep -o 'cov: [0-9]* ft: [0-9]* corp: [0-9]*' "$log" | tail -n 1 || true)
  printf '%-20s %10s executions  %s\n' "$target" "${executions:-?}" "${coverage:-(no coverage line)}"
  if [[ $status -ne 0 ]]; then
    failed+=("$target")
    echo "---- $target failed (exit $status):"
    grep -m 10 -A 2 -E 'check failed|ERROR:|SUMMARY:' "$log" || tail -n 40 "$log"
    echo "---- reproduce with: build/fuzz/$target build/fuzz-artifacts/$target-<crash file>"
  fi
done

if [[ ${#failed[@]} -gt 0 ]]; then
  echo "Fuzzing found faults in: ${failed[*]}"
  exit 1
fi
echo "Fuzzing: every target ran ${seconds} s without a fault."
