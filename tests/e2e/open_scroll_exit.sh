#!/usr/bin/env bash
# The real program started on a file: it shows the file in its title, takes
# keys, clicks and wheel turns, ends through File > Exit from the keyboard,
# leaves the file as it was and remembers it among the recent files.
source "$(dirname "$0")/lib/session.bash"
BYTELOOM=${1:?usage: open_scroll_exit.sh /path/to/byteloom}
StartSession

file="$SESSION_DIR/data.bin"
head -c 200000 /dev/urandom >"$file"
before=$(sha256sum "$file" | cut -d' ' -f1)

"$BYTELOOM" "$file" >"$SESSION_DIR/app.log" 2>&1 &
APP_PID=$!
window=$(WaitForWindow '^data\.bin - Byteloom$') || true
[[ -n "$window" ]] || Fail "no window titled 'data.bin - Byteloom'"
FocusWindow "$window"

eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT / 2))
xdotool click 1
# A drag selection across rows, with the button held over several moves.
xdotool mousedown 1
xdotool mousemove_relative --sync 40 0 mousemove_relative --sync 60 50
xdotool mouseup 1
xdotool click --repeat 5 --delay 30 5
xdotool click --repeat 2 --delay 30 4
xdotool key --delay 40 Page_Down Page_Down Down Down Right Page_Up
sleep 0.3
kill -0 "$APP_PID" 2>/dev/null || Fail "the program ended while scrolling"
[[ "$(xdotool getwindowname "$window")" == "data.bin - Byteloom" ]] || Fail "title changed: $(xdotool getwindowname "$window")"

# File > Exit by its mnemonics.
xdotool key --delay 150 alt+f x
status=$(WaitForExit 10)
[[ "$status" == "0" ]] || Fail "exit status after File > Exit: $status"

after=$(sha256sum "$file" | cut -d' ' -f1)
[[ "$before" == "$after" ]] || Fail "the file changed on disk"
grep -q "File1=$file" "$XDG_CONFIG_HOME/Quorvane/Byteloom.conf" || Fail "the file is not in the recent-file list"
echo "PASS"
