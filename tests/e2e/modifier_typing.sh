#!/usr/bin/env bash
# Keys held with Alt or Super type nothing into the document: Alt+A, Alt+B and
# Super+A in the hex column leave the bytes alone, and the hex digits typed
# after them land on the first byte. On a German layout AltGr+Q types "@" in
# the text column, as a character of the layout. Ctrl+S then writes exactly
# those two changed bytes.
source "$(dirname "$0")/lib/session.bash"
BYTELOOM=${1:?usage: modifier_typing.sh /path/to/byteloom}
StartSession
command -v setxkbmap >/dev/null || Fail "setxkbmap is missing (package x11-xkb-utils, see scripts/install-deps.sh)"

file="$SESSION_DIR/data.bin"
expected="$SESSION_DIR/expected.bin"
printf '\x00\x01\x02\x03\x04\x05' >"$file"

StartEditor '^data\.bin - Byteloom$' "$file"

xdotool key --delay 80 alt+a alt+b super+a alt+shift+a super+shift+b
sleep 0.3
WindowNamed "$window" "data.bin - Byteloom" ||
  Fail "Alt or Super with a letter changed the document: $(xdotool getwindowname "$window")"
xdotool type --delay 40 "cd"
WaitUntil 5 WindowNamed "$window" "*data.bin - Byteloom" || Fail "plain hex digits typed nothing"

# AltGr is the German layout's third level, as the keyboard sends it.
setxkbmap -display "$DISPLAY" de || Fail "setxkbmap could not set the German layout"
sleep 0.5
xdotool key Tab
xdotool key --delay 80 ISO_Level3_Shift+q

xdotool key ctrl+s
printf '\xcd\x40\x02\x03\x04\x05' >"$expected"
WaitUntil 5 SameBytes "$file" "$expected" ||
  Fail "the saved file is not CD 40 02 03 04 05: $(od -An -tx1 "$file")"

xdotool key --delay 150 alt+f x
WaitForExit 10
[[ "$EXIT_STATUS" == "0" ]] || Fail "exit status after File > Exit: $EXIT_STATUS"
echo "PASS"
