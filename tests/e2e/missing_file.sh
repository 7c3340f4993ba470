#!/usr/bin/env bash
# Started on a file that does not exist, the program says so in a message
# box, never shows its main window, and ends with a non-zero status.
source "$(dirname "$0")/lib/session.bash"
BYTELOOM=${1:?usage: missing_file.sh /path/to/byteloom}
StartSession

"$BYTELOOM" "$SESSION_DIR/no-such-file.bin" >"$SESSION_DIR/app.log" 2>&1 &
APP_PID=$!
box=$(WaitForWindow '^Byteloom$') || true
[[ -n "$box" ]] || Fail "no message box titled 'Byteloom'"
WindowShown ' - Byteloom$' && Fail "the main window was shown"

FocusWindow "$box"
xdotool key Return
WaitForExit
[[ "$EXIT_STATUS" != "timeout" ]] || Fail "the program did not end"
[[ "$EXIT_STATUS" != "0" ]] || Fail "the program ended with status 0"
echo "PASS"
