#!/usr/bin/env bash
# The folders of the sources include each other without a cycle, and the
# check that says so does see a cycle when there is one: two rooms that
# include each other, one of them through a third.
set -euo pipefail
checker=${1:?usage: room_cycles.sh CHECKER SOURCE_ROOT}
sources=${2:?usage: room_cycles.sh CHECKER SOURCE_ROOT}

python3 "$checker" "$sources"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/core/a" "$scratch/core/b" "$scratch/ui/c"
printf '#include "core/b/B.h"\n' >"$scratch/core/a/A.cpp"
printf '#include "ui/c/C.h"\n' >"$scratch/core/b/B.h"
printf '#pragma once\n#include "core/a/A.h"\n' >"$scratch/ui/c/C.h"
if output=$(python3 "$checker" "$scratch"); then
  echo "FAIL: a cycle core/a -> core/b -> ui/c -> core/a was not reported"
  exit 1
fi
for edge in "core/a -> core/b" "core/b -> ui/c" "ui/c -> core/a"; do
  grep -qF "$edge" <<<"$output" || { echo "FAIL: the report does not name $edge: $output"; exit 1; }
done
# Without the edge back there is no cycle.
printf '#pragma once\n' >"$scratch/ui/c/C.h"
python3 "$checker" "$scratch" >/dev/null || { echo "FAIL: a chain without a cycle was reported"; exit 1; }
echo PASS
