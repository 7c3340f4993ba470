#!/usr/bin/env bash
# Installs what is missing, builds Byteloom (Release) and starts it on FILE.
# It builds in a folder of its own (build/run), so that it and ./test.sh
# never undo each other's build options.
# Usage: ./run.sh [FILE]
set -euo pipefail
cd "$(dirname "$0")"
source=$(pwd)

scripts/install-deps.sh
cmake -S "$source" -B build/run -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DBYTELOOM_BENCHMARKS=OFF >/dev/null
cmake --build build/run --target byteloom

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  echo "No display found: start Byteloom under Xvfb with: xvfb-run -a ./run.sh${1:+ $1}" >&2
  exit 1
fi

# Paths are resolved before the change of folder above took effect.
args=()
if [[ $# -gt 0 ]]; then
  case "$1" in
    /*) args=("$1") ;;
    *) args=("$OLDPWD/$1") ;;
  esac
fi
exec build/run/byteloom "${args[@]}"
