#!/usr/bin/env bash
# `cmake --install` into a throwaway prefix puts the program, its desktop
# entry, its icons, its manual page and its notices where a desktop finds
# them, and the installed program starts.
# Usage: install_prefix.sh BUILD_FOLDER VERSION
set -euo pipefail
build=${1:?usage: install_prefix.sh BUILD_FOLDER VERSION}
version=${2:?usage: install_prefix.sh BUILD_FOLDER VERSION}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

Fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The width and height of a PNG, from its header.
PngSize() {
  local bytes
  bytes=$(od -An -tu1 -j16 -N8 "$1" | tr -s ' \n' ' ')
  read -r w1 w2 w3 w4 h1 h2 h3 h4 <<<"$bytes"
  echo "$(((w1 << 24) | (w2 << 16) | (w3 << 8) | w4))x$(((h1 << 24) | (h2 << 16) | (h3 << 8) | h4))"
}

cmake --install "$build" --prefix "$prefix" >/dev/null

[[ -x "$prefix/bin/byteloom" ]] || Fail "no executable bin/byteloom"
desktop="$prefix/share/applications/byteloom.desktop"
[[ -f "$desktop" ]] || Fail "no desktop entry"
desktop-file-validate "$desktop" || Fail "the desktop entry does not validate"
grep -qx 'Icon=byteloom' "$desktop" || Fail "the desktop entry names another icon"
grep -qx 'Exec=byteloom %f' "$desktop" || Fail "the desktop entry starts another command"

icons="$prefix/share/icons/hicolor"
for size in 16 24 32 48 64 128 256; do
  png="$icons/${size}x${size}/apps/byteloom.png"
  [[ -f "$png" ]] || Fail "no ${size} px icon"
  [[ "$(PngSize "$png")" == "${size}x${size}" ]] || Fail "the ${size} px icon is $(PngSize "$png")"
done
grep -q 'viewBox="0 0 32 32"' "$icons/scalable/apps/byteloom.svg" || Fail "no scalable icon of the emblem"

for file in share/doc/byteloom/copyright share/doc/byteloom/changelog.gz share/man/man1/byteloom.1.gz; do
  [[ -s "$prefix/$file" ]] || Fail "no $file"
done
gzip -t "$prefix/share/man/man1/byteloom.1.gz" || Fail "the manual page is not gzip"

# The installed program runs and knows its version without a display.
shown=$(QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 "$prefix/bin/byteloom" --version)
[[ "$shown" == "Byteloom $version" ]] || Fail "byteloom --version printed: $shown"
echo "PASS"
