#!/usr/bin/env bash
# Installs what is missing, builds Byteloom and runs every test: once in a
# Release build with g++ and once with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer (with LeakSanitizer), both with warnings as
# errors, so that both compilers keep the code clean. Timing is left to
# scripts/bench.sh; the arm64 build to scripts/arm64-check.sh.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
jobs=$(nproc)

echo "== Release build"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBYTELOOM_WERROR=ON >/dev/null
cmake --build build/release -j "$jobs"
ctest --test-dir build/release --output-on-failure -j "$jobs"

echo "== Sanitizer build with clang (ASan + UBSan)"
# A folder configured with another compiler starts afresh.
if [[ -f build/asan/CMakeCache.txt ]] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' build/asan/CMakeCache.txt; then
  rm -rf build/asan
fi
CC=clang CXX=clang++ cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBYTELOOM_SANITIZE=ON \
  -DBYTELOOM_BENCHMARKS=OFF -DBYTELOOM_WERROR=ON >/dev/null
cmake --build build/asan -j "$jobs"
ctest --test-dir build/asan --output-on-failure -j "$jobs"

echo "== Fuzz targets (clang + libFuzzer, 30 s each)"
scripts/fuzz.sh 30
