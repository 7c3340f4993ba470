#!/usr/bin/env bash
# Cross-builds the core and its tests for 64-bit ARM (aarch64) with
# g++-aarch64-linux-gnu, warnings as errors, and runs the tests under
# qemu-aarch64: the core has to build and pass where none of the x86 search
# kernels exist. GoogleTest is built for arm64 from Debian's sources in
# /usr/src/googletest. Installs what it needs with apt-get. Takes a while, so
# ./test.sh does not run it.
#
#   scripts/arm64-check.sh [extra core_tests arguments, e.g. --gtest_filter=Matcher*]
set -euo pipefail
cd "$(dirname "$0")/.."

# The libraries the core links come as Debian's arm64 packages, installed
# beside the machine's own; apt-get needs the architecture named first.
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  sudo=()
  [[ $(id -u) -eq 0 ]] || sudo=(sudo)
  "${sudo[@]}" dpkg --add-architecture arm64
fi
scripts/install-deps.sh g++-aarch64-linux-gnu qemu-user file libgtest-dev cmake ninja-build \
  libssl-dev:arm64 zlib1g-dev:arm64 libxxhash-dev:arm64

root=$PWD
build=$root/build/arm64
toolchain=$root/cmake/aarch64-linux-gnu.cmake
sysroot=/usr/aarch64-linux-gnu
jobs=$(nproc)

echo "== GoogleTest for arm64"
cmake -S /usr/src/googletest -B "$build/googletest" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF -DCMAKE_INSTALL_PREFIX="$build/googletest-install" >/dev/null
cmake --build "$build/googletest" -j "$jobs"
cmake --install "$build/googletest" >/dev/null

echo "== Core and core tests for arm64"
# ISA-L is optional and this script does not install it for arm64: looked
# for afresh each time, so that a library removed since the last run is not
# linked from the cache.
cmake -S . -B "$build/core" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -UISAL_LIBRARY -UISAL_INCLUDE_DIR \
  -DBYTELOOM_CORE_ONLY=ON -DBYTELOOM_WERROR=ON -DGTest_DIR="$build/googletest-install/lib/cmake/GTest" >/dev/null
cmake --build "$build/core" -j "$jobs" --target core_tests
binary=$build/core/tests/core_tests
file "$binary" | grep -q 'ARM aarch64' || { echo "core_tests is not an arm64 program: $(file "$binary")"; exit 1; }

echo "== core_tests under qemu-aarch64"
log=$build/core_tests.log
status=0
# The loader comes from the cross toolchain's sysroot, so the C library
# must come from there too: without the search path the loader finds the
# machine's own arm64 C library (Debian's libc6:arm64, pulled in by the
# arm64 packages above) through /etc/ld.so.cache. The two are different
# builds whose private structures differ, and a program that starts a
# thread then loops for ever inside pthread_create.
(cd "$build/core/tests" && qemu-aarch64 -L "$sysroot" -E LD_LIBRARY_PATH="$sysroot/lib" ./core_tests "$@") >"$log" 2>&1 || status=$?
# What was skipped and why, then GoogleTest's summary.
grep -A 1 ': Skipped$' "$log" | grep -v -e '^--$' || true
sed -n '/^\[==========\] .* ran\./,$p' "$log"
echo "Full log: $log"
exit "$status"
