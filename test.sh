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

echo "== Thread sanitizer build with clang (the core's background work)"
if [[ -f build/tsan/CMakeCache.txt ]] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' build/tsan/CMakeCache.txt; then
  rm -rf build/tsan
fi
CC=clang CXX=clang++ cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBYTELOOM_CORE_ONLY=ON \
  -DBYTELOOM_THREAD_SANITIZE=ON -DBYTELOOM_WERROR=ON >/dev/null
cmake --build build/tsan -j "$jobs" --target core_tests
# The tests of whatever runs on a thread of its own: the copy of a file into
# memory, the page prefaulter of a load, and the documents that use them;
# the worker run of the checksums, reading a document the starting thread reads too.
TSAN_OPTIONS=halt_on_error=1 build/tsan/tests/core_tests \
  --gtest_filter='FileSource*:DocumentFile.*:HugePage*:WorkerRun.*:RunWithProgress.*:ByteStatistics*'

echo "== Fuzz targets (clang + libFuzzer, 30 s each)"
scripts/fuzz.sh 30
