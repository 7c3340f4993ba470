#!/usr/bin/env bash
# An empty command-line argument names no file: the program starts with an
# untitled document instead of failing.
source "$(dirname "$0")/lib/session.bash"
BYTELOOM=${1:?usage: empty_argument.sh /path/to/byteloom}
StartSession

StartEditor '^Untitled - Byteloom$' ""
xdotool key --delay 150 alt+f x
WaitForExit
[[ "$EXIT_STATUS" == "0" ]] || Fail "exit status after File > Exit: $EXIT_STATUS"
echo "PASS"
