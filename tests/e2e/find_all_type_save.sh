#!/usr/bin/env bash
# The real program started on a file: Ctrl+F, a hex pattern and the dialog's
# Find All button (Alt+L) list the matches in the Find Results pane, which
# takes the keyboard; Down and Enter select the second match and give the
# keyboard back to the view, where a hex digit types over the match's first
# byte; Ctrl+S writes exactly that change.
source "$(dirname "$0")/lib/session.bash"
BYTELOOM=${1:?usage: find_all_type_save.sh /path/to/byteloom}
StartSession

# 0x11 bytes with DE AD at 100, 200 and 300.
file="$SESSION_DIR/data.bin"
expected="$SESSION_DIR/expected.bin"
Build() {  # $1: the byte at 200
  head -c 100 /dev/zero | tr '\0' '\021'
  printf '\xde\xad'
  head -c 98 /dev/zero | tr '\0' '\021'
  printf "$1"'\xad'
  head -c 98 /dev/zero | tr '\0' '\021'
  printf '\xde\xad'
  head -c 98 /dev/zero | tr '\0' '\021'
}
Build '\xde' >"$file"
Build '\x7e' >"$expected"
[[ $(stat -c %s "$file") == 400 ]] || Fail "could not build the test file"

StartEditor '^data\.bin - Byteloom$' "$file"
xdotool key ctrl+f
dialog=$(WaitForWindow '^Find / Replace$') || true
[[ -n "$dialog" ]] || Fail "Ctrl+F showed no dialog titled 'Find / Replace'"
FocusWindow "$dialog"
xdotool type --delay 20 "DE AD"
xdotool key alt+l
WaitUntil "$PATIENCE" WindowGone '^Find / Replace$' || Fail "Alt+L (Find All) did not close the Find / Replace dialog"

FocusWindow "$window"
sleep 0.5
xdotool key --delay 100 Down Return
# Typing over the high digit of the selected match's first byte.
xdotool key --delay 100 7
WaitUntil "$PATIENCE" WindowNamed "$window" '*data.bin - Byteloom' ||
  Fail "typing after the Find Results row changed nothing: $(xdotool getwindowname "$window")"
xdotool key ctrl+s
WaitUntil "$PATIENCE" SameBytes "$file" "$expected" ||
  Fail "the saved file is not the original with 0x7E at 200: $(cmp -l "$file" "$expected" | head -5)"

xdotool key --delay 150 alt+f x
WaitForExit
[[ "$EXIT_STATUS" == "0" ]] || Fail "exit status after File > Exit: $EXIT_STATUS"
echo "PASS"
