#!/usr/bin/env bash
# The real program started on a file: Ctrl+F, a hex pattern and Enter select
# the one match and close the dialog; Ctrl+F and Escape close it again
# without touching the selection; Delete removes the match and Ctrl+S writes
# the file without it.
source "$(dirname "$0")/lib/session.bash"
BYTELOOM=${1:?usage: find_delete_save.sh /path/to/byteloom}
StartSession

# 300 bytes of 0x11, the pattern DE AD BE EF once, then 200 bytes of 0x22:
# the match is away from the caret's start, so a search that does nothing
# makes Delete remove the wrong byte.
file="$SESSION_DIR/data.bin"
expected="$SESSION_DIR/expected.bin"
{ head -c 300 /dev/zero | tr '\0' '\021'; printf '\xde\xad\xbe\xef'; head -c 200 /dev/zero | tr '\0' '\042'; } >"$file"
{ head -c 300 /dev/zero | tr '\0' '\021'; head -c 200 /dev/zero | tr '\0' '\042'; } >"$expected"
[[ $(stat -c %s "$file") == 504 ]] || Fail "could not build the test file"

StartEditor '^data\.bin - Byteloom$' "$file"

xdotool key ctrl+f
dialog=$(WaitForWindow '^Find / Replace$') || true
[[ -n "$dialog" ]] || Fail "Ctrl+F showed no dialog titled 'Find / Replace'"
FocusWindow "$dialog"
xdotool type --delay 20 "DE AD BE EF"
xdotool key Return
WaitUntil "$PATIENCE" WindowGone '^Find / Replace$' || Fail "Enter did not close the Find / Replace dialog"

# Escape closes the dialog and leaves the selection as the search made it.
FocusWindow "$window"
xdotool key ctrl+f
dialog=$(WaitForWindow '^Find / Replace$') || true
[[ -n "$dialog" ]] || Fail "the second Ctrl+F showed no dialog"
FocusWindow "$dialog"
xdotool key Escape
WaitUntil "$PATIENCE" WindowGone '^Find / Replace$' || Fail "Escape did not close the Find / Replace dialog"

FocusWindow "$window"
xdotool key Delete
WaitUntil "$PATIENCE" WindowNamed "$window" '*data.bin - Byteloom' ||
  Fail "Delete did not change the document: $(xdotool getwindowname "$window")"
xdotool key ctrl+s
WaitUntil "$PATIENCE" SameBytes "$file" "$expected" ||
  Fail "the saved file is not the original without the match: $(od -A d -t x1 "$file" | grep -v '^\*' | head -20)"

xdotool key --delay 150 alt+f x
WaitForExit
[[ "$EXIT_STATUS" == "0" ]] || Fail "exit status after File > Exit: $EXIT_STATUS"
echo "PASS"
