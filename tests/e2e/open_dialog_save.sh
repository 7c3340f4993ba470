#!/usr/bin/env bash
# Started without a file the program shows "Untitled - Byteloom"; Ctrl+O
# brings the "Open" dialog, and the file typed there opens; hex digits typed
# over its first bytes mark it changed, Ctrl+S writes exactly those changes
# to it, and the window closes through File > Exit without asking.
source "$(dirname "$0")/lib/session.bash"
BYTELOOM=$(realpath "${1:?usage: open_dialog_save.sh /path/to/byteloom}")
StartSession

file="$SESSION_DIR/picked.bin"
head -c 5000 /dev/urandom >"$file"
# What the file must hold after the edit: its first two bytes typed over.
expected="$SESSION_DIR/expected.bin"
{ printf '\xab\xcd'; tail -c +3 "$file"; } >"$expected"

# The dialog starts in the program's working folder, and the name is typed
# as a user types it there. A whole path typed key by key races with the
# dialog's own completion: each folder named on the way is looked up and
# selected in its list while the listing is still being read, and a
# selection left over from that wins over the typed text on Return.
cd "$SESSION_DIR"
StartEditor '^Untitled - Byteloom$'

xdotool key ctrl+o
dialog=$(WaitForWindow '^Open$') || true
[[ -n "$dialog" ]] || Fail "Ctrl+O showed no dialog titled 'Open'"
FocusWindow "$dialog"
xdotool type --delay 10 "picked.bin"
xdotool key Return
opened=$(WaitForWindow '^picked\.bin - Byteloom$') || true
if [[ -z "$opened" ]]; then
  WindowShown '^Open$' && still="the dialog is still open" || still="the dialog is closed"
  Fail "the picked file did not open ($still): $(xdotool getwindowname "$window"); $(cat "$SESSION_DIR/app.log")"
fi

FocusWindow "$window"
xdotool type --delay 50 "abcd"
WaitUntil "$PATIENCE" WindowNamed "$window" '*picked.bin - Byteloom' ||
  Fail "typing did not mark the document changed: $(xdotool getwindowname "$window")"
SameBytes "$file" "$expected" && Fail "the file changed before it was saved"
xdotool key ctrl+s
WaitUntil "$PATIENCE" SameBytes "$file" "$expected" ||
  Fail "Ctrl+S did not write the typed bytes: $(head -c 4 "$file" | od -An -tx1)"
WaitUntil "$PATIENCE" WindowNamed "$window" 'picked.bin - Byteloom' ||
  Fail "the title still shows changes after the save: $(xdotool getwindowname "$window")"

xdotool key --delay 150 alt+f x
WaitForExit
[[ "$EXIT_STATUS" == "0" ]] || Fail "exit status after File > Exit: $EXIT_STATUS"
echo "PASS"
