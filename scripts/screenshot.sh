#!/usr/bin/env bash
# Refreshes the pictures of the main window in README.md. docs/screenshot.png:
# builds the editor (Release), opens one of its own icon files on a private X
# server, changes one byte, selects a run of bytes and captures the window
# with the Data Inspector beside the bytes. docs/byte-statistics.png: opens
# the editor's own program file (machine code, zero padding, tables and
# strings) and captures the window with the Byte Statistics pane measuring it.
# Usage: scripts/screenshot.sh [OUTPUT.png [STATISTICS.png]]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
output=${1:-$root/docs/screenshot.png}
statisticsOutput=${2:-$root/docs/byte-statistics.png}

scripts/install-deps.sh
cmake -S "$root" -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release --target byteloom byteloom_icons >/dev/null

source "$root/tests/e2e/lib/session.bash"
StartSession

# A small file with a recognisable header; the icon is drawn the same way on
# every build, so the picture only changes when the program does.
sample="$SESSION_DIR/emblem.png"
cp build/release/icons/48x48/apps/byteloom.png "$sample"

build/release/byteloom "$sample" >"$SESSION_DIR/app.log" 2>&1 &
APP_PID=$!
window=$(WaitForWindow '^emblem\.png - Byteloom$') || Fail "no window titled 'emblem.png - Byteloom'"
FocusWindow "$window"

# One changed byte, drawn in the changed-byte colour: the first byte typed
# over with 42 from the keyboard.
xdotool type --delay 50 "42"
sleep 0.2

# A selection of twelve bytes on the third row, made with the mouse: a
# click on byte 0x24 and a Shift+click on byte 0x2F. The points are those
# of the default layout (16 bytes a row, default text size, DejaVu Sans
# Mono on Xvfb's 96 DPI), as every run of this script has it.
xdotool mousemove --window "$window" 216 102 click 1
sleep 0.2
xdotool mousemove --window "$window" 521 102 keydown shift click 1 keyup shift
sleep 0.5

mkdir -p "$(dirname "$output")"
# No time stamps in the file: a refresh with nothing changed changes nothing.
import -window "$window" -strip -define png:exclude-chunks=date,time "$output"
echo "Wrote $output"

kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
sample="$SESSION_DIR/byteloom"
cp build/release/byteloom "$sample"
build/release/byteloom "$sample" >"$SESSION_DIR/app.log" 2>&1 &
APP_PID=$!
window=$(WaitForWindow '^byteloom - Byteloom$') || Fail "no window titled 'byteloom - Byteloom'"
FocusWindow "$window"
# The bottom dock has the window's whole width; View > Byte Statistics by its
# mnemonics shows it, and showing it measures.
xdotool key --delay 150 alt+v b
# The mouse then goes on the histogram's tallest bar, the zeros', for the
# line that tells what it is over. The bars are drawn in the style's
# highlight colour (Fusion's on Xvfb), and the topmost pixel of it is that
# bar's top.
TallestBar() {
  import -window "$window" "$SESSION_DIR/probe.png" 2>/dev/null || return 1
  bar=$(convert "$SESSION_DIR/probe.png" txt:- | awk -F'[,: ]+' '/#308CC6/ {
      if (top == "" || $2 < top) { top = $2; left = $1 } } END { if (top != "") print left + 1, top + 20 }')
  [[ -n "$bar" ]]
}
WaitUntil "$PATIENCE" TallestBar || Fail "no histogram showed after View > Byte Statistics"
read -r barX barY <<<"$bar"
xdotool mousemove --window "$window" "$barX" "$barY"
sleep 0.5
import -window "$window" -strip -define png:exclude-chunks=date,time "$statisticsOutput"
echo "Wrote $statisticsOutput"
