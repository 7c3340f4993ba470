#!/usr/bin/env bash
# The real program shows the Byte Statistics pane from the View menu by its
# mnemonics and measures the file by itself; a click on the entropy strip
# puts the caret on the first byte of the block clicked, which a typed digit
# then changes and Ctrl+S writes to disk. The file is random bytes then
# zeros; the strip is found on the window's picture by the colour of no
# entropy, which nothing else of the window has (but the legend's left end,
# which lies below the strip), so the check does not depend on the layout.
source "$(dirname "$0")/lib/session.bash"
BYTELOOM=${1:?usage: byte_statistics.sh /path/to/byteloom}
StartSession

half=32768
file="$SESSION_DIR/mixed.bin"
original="$SESSION_DIR/original.bin"
head -c "$half" /dev/urandom >"$file"
head -c "$half" /dev/zero >>"$file"
cp "$file" "$original"
shot="$SESSION_DIR/window.png"

StartEditor '^mixed\.bin - Byteloom$' "$file"
xdotool key --delay 150 alt+v b

# The topmost row of the no-entropy colour is the strip's; its leftmost
# pixel there is the first block drawn all of zeros.
StripPoint() {
  import -window "$window" "$shot" 2>/dev/null || return 1
  point=$(convert "$shot" txt:- 2>/dev/null | awk -F'[,: ]+' '/#0A1A5C/ {
      if (top == "" || $2 < top) { top = $2; left = $1 } else if ($2 == top && $1 < left) { left = $1 } }
      END { if (top != "") print left, top }')
  [[ -n "$point" ]]
}
WaitUntil "$PATIENCE" StripPoint || Fail "no entropy strip showed after View > Byte Statistics"
read -r left top <<<"$point"

# A little right of where the zeros start, and a little down into the strip.
xdotool mousemove --window "$window" $((left + 12)) $((top + 4)) click 1
sleep 0.3
xdotool type --delay 40 "7"
WaitUntil "$PATIENCE" WindowNamed "$window" "*mixed.bin - Byteloom" ||
  Fail "the typed digit did not change the document: $(xdotool getwindowname "$window")"
xdotool key ctrl+s
WaitUntil "$PATIENCE" WindowNamed "$window" "mixed.bin - Byteloom" ||
  Fail "Ctrl+S did not save: $(xdotool getwindowname "$window")"

# Exactly one byte changed, to 0x70, in the zeros: cmp -l prints its 1-based
# offset and the old and new values in octal.
changes=$(cmp -l "$original" "$file" || true)
[[ $(wc -l <<<"$changes") -eq 1 && -n "$changes" ]] || Fail "not one byte changed: $changes"
read -r position old new <<<"$changes"
[[ "$old" == "0" && "$new" == "160" ]] || Fail "the changed byte went from octal $old to $new, not 0 to 160"
((position - 1 >= half)) || Fail "the caret was not put in the zeros: byte $((position - 1)) changed"

xdotool key --delay 150 alt+f x
WaitForExit
[[ "$EXIT_STATUS" == "0" ]] || Fail "exit status after File > Exit: $EXIT_STATUS"
echo "PASS: byte $((position - 1)) of $((2 * half)) changed from the strip"
