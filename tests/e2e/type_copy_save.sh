#!/usr/bin/env bash
# The real program edits a file from the keyboard: hex digits and text typed,
# Ctrl+Z and Ctrl+Y, a selection copied with Ctrl+Shift+C as seen by another
# program (xclip), text that program put on the clipboard pasted with Ctrl+V,
# a run added through Edit > Insert Bytes, and Ctrl+S writing exactly the
# edited bytes over the file.
source "$(dirname "$0")/lib/session.bash"
BYTELOOM=${1:?usage: type_copy_save.sh /path/to/byteloom}
StartSession

file="$SESSION_DIR/data.bin"
expected="$SESSION_DIR/expected.bin"
printf '\x00\x01\x02\x03\x04\x05\x06\x07' >"$file"

StartEditor '^data\.bin - Byteloom$' "$file"

# Two bytes typed as hex, then three as text: 41 42 78 79 7A 05 06 07.
xdotool type --delay 40 "4142"
xdotool key Tab
xdotool type --delay 40 "xyz"
# Each text byte is its own step: two undos take "z" and "y" back, one redo
# brings "y" again, and the caret stands just after it, on offset 4.
xdotool key --delay 80 ctrl+z ctrl+z ctrl+y
# Offsets 4..6 selected and copied as a hex string.
xdotool key --delay 80 shift+Right shift+Right ctrl+shift+c
WaitUntil "$PATIENCE" ClipboardHolds "04 05 06" ||
  Fail "Ctrl+Shift+C put '$(xclip -o -selection clipboard 2>/dev/null)' on the clipboard, not '04 05 06'"

# Another program's hex text replaces the selection, pasted in the hex column
# once that program holds the clipboard.
xdotool key Tab
printf 'aa:bb' | xclip -i -selection clipboard
WaitUntil "$PATIENCE" ClipboardHolds "aa:bb" || Fail "xclip did not take the clipboard"
xdotool key ctrl+v

# Edit > Insert Bytes by its mnemonics: two bytes EE at the caret (offset 6),
# after a refused count.
xdotool key --delay 150 alt+e b
dialog=$(WaitForWindow '^Insert Bytes$') || true
[[ -n "$dialog" ]] || Fail "Edit > Insert Bytes showed no dialog titled 'Insert Bytes'"
FocusWindow "$dialog"
# A count of 0 is refused with a message box, and the dialog stays.
xdotool type --delay 40 "0"
xdotool key Return
message=$(WaitForWindow '^Byteloom$') || true
[[ -n "$message" ]] || Fail "a count of 0 showed no message box titled 'Byteloom'"
FocusWindow "$message"
xdotool key Return
WaitUntil "$PATIENCE" WindowGone '^Byteloom$' || Fail "the message box did not close"
WindowShown '^Insert Bytes$' || Fail "the Insert Bytes dialog closed on a refused count"
FocusWindow "$dialog"
xdotool key ctrl+a
xdotool type --delay 40 "2"
xdotool key Tab
xdotool type --delay 40 "ee"
xdotool key Return
WaitUntil "$PATIENCE" WindowGone '^Insert Bytes$' || Fail "the Insert Bytes dialog stayed open"

FocusWindow "$window"
[[ "$(xdotool getwindowname "$window")" == "*data.bin - Byteloom" ]] ||
  Fail "the edited document is not marked modified: $(xdotool getwindowname "$window")"
xdotool key ctrl+s
printf '\x41\x42\x78\x79\xaa\xbb\xee\xee\x07' >"$expected"
WaitUntil "$PATIENCE" SameBytes "$file" "$expected" ||
  Fail "the saved file is not the edited bytes: $(od -An -tx1 "$file")"
# The title changes after the file is written: wait for it too.
WaitUntil "$PATIENCE" WindowNamed "$window" "data.bin - Byteloom" ||
  Fail "the title still marks the document modified after Ctrl+S: $(xdotool getwindowname "$window")"

xdotool key --delay 150 alt+f x
WaitForExit
[[ "$EXIT_STATUS" == "0" ]] || Fail "exit status after File > Exit: $EXIT_STATUS"
echo "PASS"
