#!/usr/bin/env bash
# The real program started on a file: it shows the file in its title, takes
# clicks, a drag, wheel turns and paging keys, and ends through File > Exit
# from the keyboard, remembering the file among the recent files.
# Where the caret, the selection and the first visible row ended up after
# each step is read back from the saved file: the file holds zeros only, and
# every step types a byte of its own where it left the caret, so the offsets
# of the non-zero bytes tell where each step left it.
source "$(dirname "$0")/lib/session.bash"
BYTELOOM=${1:?usage: open_scroll_exit.sh /path/to/byteloom}
StartSession

size=200000
file="$SESSION_DIR/data.bin"
head -c "$size" /dev/zero >"$file"

StartEditor '^data\.bin - Byteloom$' "$file"

# A point inside the hex column, half-way down: the offset band is about ten
# characters wide and the hex column fifty, so 200 pixels from the left is in
# it at any usual font size.
eval "$(xdotool getwindowgeometry --shell "$window")"
x=200
y=$((HEIGHT / 2))

# 1. A click puts the caret on the byte under the pointer: A, with row 0 on top.
xdotool mousemove --window "$window" $x $y click 1
xdotool type --delay 50 "11"
# 2. Five notches down and two up scroll 3 x 3 rows: the same point is now on A + 144.
xdotool click --repeat 5 --delay 30 5
xdotool click --repeat 2 --delay 30 4
xdotool mousemove --window "$window" $x $y click 1
xdotool type --delay 50 "22"
# 3. From A + 145, two pages down, two rows down, one byte right and a page
#    up: the caret ends on A + 146 + 16 (page + 2), the view a page further.
xdotool key --delay 40 Page_Down Page_Down Down Down Right Page_Up
xdotool type --delay 50 "33"
# 4. A drag from the same point, with the button held over several moves,
#    selects from the byte under the point (A + 144 + 16 page) onwards; typed
#    digits then overwrite the selection's first byte.
xdotool mousemove --window "$window" $x $y mousedown 1
xdotool mousemove_relative --sync 40 0 mousemove_relative --sync 60 50
xdotool mouseup 1
xdotool type --delay 50 "55"
# 5. Shift+Down and Shift+Right select from the next byte to the caret's,
#    both included: 18 bytes, which Delete removes, moving the byte typed in
#    step 3 18 closer.
xdotool key --delay 40 shift+Down shift+Right Delete
WaitUntil "$PATIENCE" WindowNamed "$window" '*data.bin - Byteloom' ||
  Fail "the edits did not mark the document changed: $(xdotool getwindowname "$window")"
xdotool key ctrl+s
WaitUntil "$PATIENCE" WindowNamed "$window" 'data.bin - Byteloom' ||
  Fail "Ctrl+S did not save: $(xdotool getwindowname "$window")"
kill -0 "$APP_PID" 2>/dev/null || Fail "the program ended while scrolling"

# File > Exit by its mnemonics.
xdotool key --delay 150 alt+f x
WaitForExit
[[ "$EXIT_STATUS" == "0" ]] || Fail "exit status after File > Exit: $EXIT_STATUS"

# The saved file: offset and value of each non-zero byte, in order.
marks=$(od -An -v -tx1 -w1 "$file" | awk '$1 != "00" { printf "%d:%s ", NR - 1, $1 }')
read -r -a found <<<"$marks"
[[ ${#found[@]} == 4 ]] || Fail "expected four typed bytes, found: $marks"
a=${found[0]%:*}
[[ "${found[0]#*:}" == "11" ]] || Fail "the first click's byte: $marks"
third=${found[3]%:*}
page=$(((third + 18 - a - 146) / 16 - 2))
((page >= 1 && (third + 18 - a - 146) % 16 == 0)) || Fail "step 3 left the caret off its column: $marks (A = $a)"
expected="$a:11 $((a + 144)):22 $((a + 144 + 16 * page)):55 $((a + 146 + 16 * (page + 2) - 18)):33 "
[[ "$marks" == "$expected" ]] || Fail "typed bytes at $marks, expected $expected (page of $page rows)"
[[ "$(stat -c %s "$file")" == "$((size - 18))" ]] || Fail "size after deleting the selection: $(stat -c %s "$file")"
grep -q "File1=$file" "$XDG_CONFIG_HOME/Quorvane/Byteloom.conf" || Fail "the file is not in the recent-file list"
echo "PASS"
