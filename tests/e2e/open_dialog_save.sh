#!/usr/bin/env bash
# Started without a file the program shows "Untitled - Byteloom"; Ctrl+O
# brings the "Open" dialog, and the file typed there opens; Ctrl+S then
# writes the same bytes back, and the window closes through File > Exit.
source "$(dirname "$0")/lib/session.bash"
BYTELOOM=${1:?usage: open_dialog_save.sh /path/to/byteloom}
StartSession

file="$SESSION_DIR/picked.bin"
head -c 5000 /dev/urandom >"$file"
before=$(sha256sum "$file" | cut -d' ' -f1)

"$BYTELOOM" >"$SESSION_DIR/app.log" 2>&1 &
APP_PID=$!
window=$(WaitForWindow '^Untitled - Byteloom$') || true
[[ -n "$window" ]] || Fail "no window titled 'Untitled - Byteloom'"
FocusWindow "$window"

xdotool key ctrl+o
dialog=$(WaitForWindow '^Open$' 10) || true
[[ -n "$dialog" ]] || Fail "Ctrl+O showed no dialog titled 'Open'"
FocusWindow "$dialog"
xdotool type --delay 10 "$file"
xdotool key Return
opened=$(WaitForWindow '^picked\.bin - Byteloom$' 10) || true
[[ -n "$opened" ]] || Fail "the picked file did not open: $(xdotool getwindowname "$window")"

FocusWindow "$window"
xdotool key ctrl+s
sleep 0.5
after=$(sha256sum "$file" | cut -d' ' -f1)
[[ "$before" == "$after" ]] || Fail "saving an unchanged document changed the file"

xdotool key --delay 150 alt+f x
status=$(WaitForExit 10)
[[ "$status" == "0" ]] || Fail "exit status after File > Exit: $status"
echo "PASS"
