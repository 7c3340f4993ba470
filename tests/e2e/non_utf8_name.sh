#!/usr/bin/env bash
# A file whose name is not UTF-8, named on the command line, opens: the title
# shows its name with replacement characters, Ctrl+S replaces that very file
# (and makes no other), and the recent-file list keeps the name's exact bytes,
# so that the next run reopens it from File > 1.
source "$(dirname "$0")/lib/session.bash"
BYTELOOM=${1:?usage: non_utf8_name.sh /path/to/byteloom}
StartSession

folder="$SESSION_DIR/files"
mkdir "$folder"
file="$folder/"$'\xff\xfe'".bin"
head -c 3000 /dev/urandom >"$file"
before=$(sha256sum "$file" | cut -d' ' -f1)
inode_before=$(stat -c %i "$file")
title=$'\xef\xbf\xbd\xef\xbf\xbd.bin - Byteloom'

"$BYTELOOM" "$file" >"$SESSION_DIR/app.log" 2>&1 &
APP_PID=$!
window=$(WaitForWindow ' - Byteloom$') || true
[[ -n "$window" ]] || Fail "no main window; $(cat "$SESSION_DIR/app.log")"
[[ "$(xdotool getwindowname "$window")" == "$title" ]] || Fail "title: $(xdotool getwindowname "$window")"
FocusWindow "$window"

Replaced() {
  [[ "$(stat -c %i "$file")" != "$inode_before" ]]
}
xdotool key ctrl+s
WaitUntil "$PATIENCE" Replaced || Fail "Ctrl+S did not replace the file"
[[ "$(sha256sum "$file" | cut -d' ' -f1)" == "$before" ]] || Fail "saving an unchanged document changed the bytes"
[[ "$(ls -A "$folder" | wc -l)" == "1" ]] || Fail "other files beside the saved one: $(ls -A "$folder" | od -c | head)"

xdotool key --delay 150 alt+f x
WaitForExit
[[ "$EXIT_STATUS" == "0" ]] || Fail "exit status after File > Exit: $EXIT_STATUS"

# Qt writes the bytes that are not UTF-8 as \x escapes inside @ByteArray(...).
grep -qF 'File1=@ByteArray('"$folder"'/\xff\xfe.bin)' "$XDG_CONFIG_HOME/Quorvane/Byteloom.conf" ||
  Fail "the recent list does not hold the name's bytes: $(grep File1 "$XDG_CONFIG_HOME/Quorvane/Byteloom.conf")"

# The next run reopens it from the recent list.
"$BYTELOOM" >"$SESSION_DIR/app2.log" 2>&1 &
APP_PID=$!
window=$(WaitForWindow '^Untitled - Byteloom$') || true
[[ -n "$window" ]] || Fail "no untitled window on the second run"
FocusWindow "$window"
xdotool key --delay 150 alt+f 1
WaitUntil "$PATIENCE" WindowNamed "$window" "$title" ||
  Fail "File > 1 did not reopen it: $(xdotool getwindowname "$window")"
xdotool key --delay 150 alt+f x
WaitForExit
[[ "$EXIT_STATUS" == "0" ]] || Fail "exit status of the second run: $EXIT_STATUS"
echo "PASS"
