#!/usr/bin/env bash
# The real program on a 64 GiB sparse file: it opens at once, Ctrl+End goes
# to the end and hex digits typed there overwrite the last bytes, Ctrl+F
# finds a pattern that lies only near the end and typing over the match
# changes its first byte, and Ctrl+S writes those bytes in place: the file
# keeps its size and stays sparse, every other byte as it was.
source "$(dirname "$0")/lib/session.bash"
BYTELOOM=${1:?usage: huge_sparse_file.sh /path/to/byteloom}

size=$((64 * 1024 * 1024 * 1024))
file="$SESSION_DIR/huge.bin"
# A file system without sparse files, or with a smaller largest file, cannot
# run this at all; that is no fault of the program.
if ! truncate -s "$size" "$file" 2>/dev/null; then
  echo "SKIP: the file system of $SESSION_DIR cannot hold a 64 GiB file"
  exit 0
fi
# Bytes placed with dd: a mark at the start, a pattern 64 bytes before the
# end (NEEDLE) and known bytes under the last four.
WriteAt() {
  printf "$2" | dd of="$file" bs=1 seek="$1" conv=notrunc status=none
}
WriteAt 256 'Byteloom'
WriteAt $((size - 64)) 'NEEDLE'
WriteAt $((size - 4)) '\x01\x02\x03\x04'
# Less than 1 MiB on disk: the file system kept the holes.
SparseOnDisk() {
  (($(stat -c '%b * %B' "$1") < 1024 * 1024))
}
if ! SparseOnDisk "$file"; then
  echo "SKIP: the file system of $SESSION_DIR does not keep a 64 GiB file sparse"
  exit 0
fi
# Reads `count` bytes at `offset` as hex without spaces.
BytesAt() {
  dd if="$file" bs=1 skip="$1" count="$2" status=none | od -A n -t x1 | tr -d ' \n'
}
StartSession

StartEditor '^huge\.bin - Byteloom$' "$file"

# The last four bytes, overwritten from the keyboard: the end position, four
# bytes back, eight digits.
xdotool key ctrl+End
xdotool key --delay 40 Left Left Left Left
xdotool type --delay 40 "C0FFEE11"
WaitUntil "$PATIENCE" WindowNamed "$window" '*huge.bin - Byteloom' ||
  Fail "typing did not change the document: $(xdotool getwindowname "$window")"

# Eight rows up from the end, the search forward has 64 bytes to go: it must
# select NEEDLE, so that the digits typed next replace its N. Were nothing
# found, they would land 128 bytes before the end.
xdotool key --delay 40 Up Up Up Up Up Up Up Up
xdotool key ctrl+f
dialog=$(WaitForWindow '^Find / Replace$') || true
[[ -n "$dialog" ]] || Fail "Ctrl+F showed no dialog titled 'Find / Replace'"
FocusWindow "$dialog"
xdotool type --delay 20 "4E 45 45 44 4C 45"
xdotool key Return
WaitUntil "$PATIENCE" WindowGone '^Find / Replace$' || Fail "Enter did not close the Find / Replace dialog"
FocusWindow "$window"
xdotool type --delay 40 "AB"

# A save that writes the whole file would put 64 GiB on the disk, for
# minutes: it fails the test as soon as another file the program has open in
# this folder (its new copy is nameless until renamed) holds more than a
# journal of a few changed bytes needs.
WholeRewriteSeen() {
  local descriptor target
  for descriptor in /proc/"$APP_PID"/fd/*; do
    target=$(readlink "$descriptor" 2>/dev/null) || continue
    [[ "$target" == "$SESSION_DIR/"* && "$target" != "$file" ]] || continue
    (($(stat -L -c '%b * %B' "$descriptor" 2>/dev/null || echo 0) > 64 * 1024 * 1024)) && return 0
  done
  return 1
}
SavedOrRewriting() {
  WindowNamed "$window" 'huge.bin - Byteloom' || WholeRewriteSeen
}
xdotool key ctrl+s
WaitUntil "$PATIENCE" SavedOrRewriting ||
  Fail "Ctrl+S did not save: the title is '$(xdotool getwindowname "$window")'; $(cat "$SESSION_DIR/app.log")"
WindowNamed "$window" 'huge.bin - Byteloom' ||
  Fail "Ctrl+S writes the whole 64 GiB file (a new copy grows beside it) instead of the changed bytes in place"

[[ $(stat -c %s "$file") == "$size" ]] || Fail "the saved file is $(stat -c %s "$file") bytes, not $size"
SparseOnDisk "$file" || Fail "the saved file is no longer sparse: $(stat -c %b "$file") blocks of $(stat -c %B "$file") bytes"
[[ $(BytesAt $((size - 4)) 4) == "c0ffee11" ]] || Fail "the last four bytes on disk are $(BytesAt $((size - 4)) 4), not c0ffee11"
[[ $(BytesAt $((size - 64)) 6) == "ab4545444c45" ]] ||
  Fail "the match near the end reads $(BytesAt $((size - 64)) 6) on disk, not ab4545444c45 (NEEDLE with AB over its N)"
[[ $(BytesAt $((size - 128)) 1) == "00" ]] || Fail "a byte before the match changed: $(BytesAt $((size - 128)) 1)"
[[ $(BytesAt 256 8) == "427974656c6f6f6d" ]] || Fail "the mark at the start changed: $(BytesAt 256 8)"

FocusWindow "$window"
xdotool key --delay 150 alt+f x
WaitForExit
[[ "$EXIT_STATUS" == "0" ]] || Fail "exit status after File > Exit: $EXIT_STATUS"
echo "PASS"
