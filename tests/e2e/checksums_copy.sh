#!/usr/bin/env bash
# The real program started on a file: a selection of the first 16 bytes made
# with Shift+Right, Ctrl+Shift+K shows the Checksums dialog; from its first
# value the keyboard reaches the Copy buttons (Tab, Space), and the clipboard
# then holds the CRC-32 and the SHA-256 of exactly those bytes, as other
# tools compute them.
source "$(dirname "$0")/lib/session.bash"
BYTELOOM=${1:?usage: checksums_copy.sh /path/to/byteloom}
StartSession

file="$SESSION_DIR/data.bin"
head -c 4096 /dev/urandom >"$file"
head -c 16 "$file" >"$SESSION_DIR/selected.bin"
sha256=$(sha256sum "$SESSION_DIR/selected.bin" | cut -d' ' -f1)
crc32=$(python3 -c 'import sys, zlib; print("%08x" % zlib.crc32(open(sys.argv[1], "rb").read()))' \
  "$SESSION_DIR/selected.bin")

StartEditor '^data\.bin - Byteloom$' "$file"
xdotool key --repeat 15 --delay 30 shift+Right
xdotool key ctrl+shift+k
dialog=$(WaitForWindow '^Checksums$') || true
[[ -n "$dialog" ]] || Fail "Ctrl+Shift+K showed no dialog titled 'Checksums'"
FocusWindow "$dialog"

# The dialog opens on the first value, CRC-32; its Copy button is next.
xdotool key Tab space
WaitUntil "$PATIENCE" ClipboardHolds "$crc32" ||
  Fail "the first Copy did not put the CRC-32 $crc32 on the clipboard: '$(xclip -o -selection clipboard 2>/dev/null)'"
# Then Adler-32, MD5, SHA-1 (a value and a button each) and SHA-256's value.
xdotool key --delay 30 Tab Tab Tab Tab Tab Tab Tab Tab space
WaitUntil "$PATIENCE" ClipboardHolds "$sha256" ||
  Fail "the fifth Copy did not put the SHA-256 $sha256 on the clipboard: '$(xclip -o -selection clipboard 2>/dev/null)'"

xdotool key Escape
WaitUntil "$PATIENCE" WindowGone '^Checksums$' || Fail "Escape did not close the Checksums dialog"
FocusWindow "$window"
xdotool key --delay 150 alt+f x
WaitForExit
[[ "$EXIT_STATUS" == "0" ]] || Fail "exit status after File > Exit: $EXIT_STATUS"
echo "PASS"
