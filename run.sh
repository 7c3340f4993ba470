#!/usr/bin/env bash
# Installs what is missing, builds Byteloom (Release) and starts it on FILE.
# Usage: ./run.sh [FILE]
set -euo pipefail
cd "$(dirname "$0")"
source=$(pwd)

scripts/install-deps.sh
cmake -S "$source" -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBYTELOOM_BENCHMARKS=OFF >/dev/null
cmake --build build/release --target byteloom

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
exec build/release/byteloom "${args[@]}"
