#!/usr/bin/env bash
# The real program on a block device (a loop device over a 16 MiB file): it
# opens with the device's size, Ctrl+End and typed digits overwrite the last
# bytes, Ctrl+F finds a pattern in the middle and typing replaces its first
# byte, and Ctrl+S writes those bytes into the device itself, every other
# byte as it was.
source "$(dirname "$0")/lib/session.bash"
BYTELOOM=${1:?usage: block_device.sh /path/to/byteloom}

size=$((16 * 1024 * 1024))
backing="$SESSION_DIR/disk.img"
truncate -s "$size" "$backing"
WriteAt() {
  printf "$2" | dd of="$backing" bs=1 seek="$1" conv=notrunc status=none
}
WriteAt 510 '\x55\xaa'
WriteAt $((size / 2)) 'NEEDLE'
WriteAt $((size - 4)) '\x01\x02\x03\x04'
# Attaching a loop device needs the right to; without it there is nothing to test.
device=$(losetup -f --show "$backing" 2>/dev/null) || device=""
if [[ -z "$device" ]]; then
  echo "SKIP: losetup is not allowed here: no loop device to open"
  exit 0
fi
trap 'losetup -d "$device" 2>/dev/null; EndSession' EXIT
BytesAt() {
  dd if="$backing" bs=1 skip="$1" count="$2" status=none | od -A n -t x1 | tr -d ' \n'
}
StartSession

name=$(basename "$device")
StartEditor "^${name} - Byteloom\$" "$device"

xdotool key ctrl+End
xdotool key --delay 40 Left Left Left Left
xdotool type --delay 40 "C0FFEE11"
WaitUntil "$PATIENCE" WindowNamed "$window" "*${name} - Byteloom" ||
  Fail "typing did not change the document: $(xdotool getwindowname "$window")"

# From the start the search forward must select NEEDLE in the middle, so
# that the digits typed next replace its N.
xdotool key ctrl+Home
xdotool key ctrl+f
dialog=$(WaitForWindow '^Find / Replace$') || true
[[ -n "$dialog" ]] || Fail "Ctrl+F showed no dialog titled 'Find / Replace'"
FocusWindow "$dialog"
xdotool type --delay 20 "4E 45 45 44 4C 45"
xdotool key Return
WaitUntil "$PATIENCE" WindowGone '^Find / Replace$' || Fail "Enter did not close the Find / Replace dialog"
FocusWindow "$window"
xdotool type --delay 40 "AB"

xdotool key ctrl+s
WaitUntil "$PATIENCE" WindowNamed "$window" "${name} - Byteloom" ||
  Fail "Ctrl+S did not save the device: the title is '$(xdotool getwindowname "$window")'; $(cat "$SESSION_DIR/app.log")"
sync
[[ $(stat -c %s "$backing") == "$size" ]] || Fail "the device's file is $(stat -c %s "$backing") bytes, not $size"
[[ $(BytesAt $((size - 4)) 4) == "c0ffee11" ]] || Fail "the last four bytes of the device are $(BytesAt $((size - 4)) 4)"
[[ $(BytesAt $((size / 2)) 6) == "ab4545444c45" ]] ||
  Fail "the match reads $(BytesAt $((size / 2)) 6) on the device, not ab4545444c45 (NEEDLE with AB over its N)"
[[ $(BytesAt 510 2) == "55aa" ]] || Fail "the boot signature changed: $(BytesAt 510 2)"

FocusWindow "$window"
xdotool key --delay 150 alt+f x
WaitForExit
[[ "$EXIT_STATUS" == "0" ]] || Fail "exit status after File > Exit: $EXIT_STATUS"
echo "PASS"
