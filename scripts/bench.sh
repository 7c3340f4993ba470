#!/usr/bin/env bash
# Builds the benchmarks in a Release folder of their own (build/bench) and
# runs them one after the other; each compares itself with its reference and
# ends with its ratios and their limits. Exits non-zero when a benchmark
# missed a limit or failed, and names those.
# Usage: scripts/bench.sh [NAME...]   (default: every program of bench/)
# Timing has no place in ./test.sh: run this on a quiet machine.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBYTELOOM_BENCHMARKS=ON -DBUILD_TESTING=OFF >/dev/null

names=("$@")
if [[ ${#names[@]} -eq 0 ]]; then
  for source in bench/*.cpp; do
    names+=("$(basename "$source" .cpp)")
  done
fi
cmake --build build/bench -j "$(nproc)" --target "${names[@]}" StartupReference

failed=()
for name in "${names[@]}"; do
  echo "== $name"
  status=0
  "build/bench/bench/$name" || status=$?
  if [[ $status -ne 0 ]]; then
    echo "== $name: exit status $status"
    failed+=("$name")
  fi
done

echo
if [[ ${#failed[@]} -eq 0 ]]; then
  echo "All ${#names[@]} benchmarks within their limits"
else
  echo "Missed a limit or failed: ${failed[*]}"
  exit 1
fi
