#!/usr/bin/env bash
# Soak run of the real program under Xvfb: for SECONDS (default 180) it takes
# random keys, typed hex digits and text, clicks, drags, wheel turns and
# menu shortcuts on a copy of a real file. Then the journal must agree with
# the saves: save (file A); undo until nothing changes any more and save:
# the original file; redo until nothing changes and save: file A again. The
# program must not crash, and its resident memory must not keep growing.
# Not part of ./test.sh: it runs for minutes.
#
# Usage: scripts/soak.sh [SECONDS]
#   BYTELOOM=/path/to/byteloom  use that binary instead of building build/release
#   SOAK_SEED=N                 repeat a run: the seed is printed at the start
#   SOAK_RSS_LIMIT_KIB=N        allowed growth of resident memory (default 32768)
#   SOAK_KEEP=DIR               where a failed run leaves its files and actions (default /tmp)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
duration=${1:-180}
seed=${SOAK_SEED:-$(( $(date +%s) % 32768 ))}
rss_limit=${SOAK_RSS_LIMIT_KIB:-32768}

if [[ -z "${BYTELOOM:-}" ]]; then
  [[ -f "$root/build/release/CMakeCache.txt" ]] ||
    cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBYTELOOM_BENCHMARKS=OFF >/dev/null
  cmake --build "$root/build/release" --target byteloom >/dev/null
  BYTELOOM=$root/build/release/byteloom
fi

source "$root/tests/e2e/lib/session.bash"
StartSession
RANDOM=$seed

original="$SESSION_DIR/original.bin"
file="$SESSION_DIR/soak.bin"
head -c 65536 /dev/urandom >"$original"
cp "$original" "$file"

"$BYTELOOM" "$file" >"$SESSION_DIR/app.log" 2>&1 &
APP_PID=$!
window=$(WaitForWindow '^soak\.bin - Byteloom$') || Fail "no window titled 'soak.bin - Byteloom'"
FocusWindow "$window"
eval "$(xdotool getwindowgeometry --shell "$window")"
# The hex view: left of the inspector, below the menu bar, above the status bar.
view_left=10 view_right=$((WIDTH * 55 / 100)) view_top=60 view_bottom=$((HEIGHT - 40))

Rss() { awk '/^VmRSS:/ { print $2 }' "/proc/$APP_PID/status"; }
Alive() {
  kill -0 "$APP_PID" 2>/dev/null && [[ "$(ps -o stat= -p "$APP_PID")" != Z* ]]
}
Crashed() {
  echo "--- program output" >&2
  tail -n 30 "$SESSION_DIR/app.log" >&2 || true
  Fail "the program ended during $1 (seed $seed)"
}

# Closes whatever an action left open (a message box, a menu): every other
# window of the program is given the keyboard and Escape, and the main
# window gets the keyboard back. There is no window manager to do it.
strays_closed=0
CloseStrayWindows() {
  local id found=no
  for id in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null); do
    [[ "$id" == "$window" ]] && continue
    echo "$(xdotool getwindowname "$id" 2>/dev/null || true)" >>"$SESSION_DIR/strays.log"
    xdotool windowfocus "$id" key Escape 2>/dev/null || true
    strays_closed=$((strays_closed + 1))
    found=yes
  done
  [[ "$found" == no ]] || FocusWindow "$window"
}

keys=(Left Right Up Down Page_Up Page_Down Home End ctrl+Home ctrl+End shift+Left shift+Right shift+Down
      shift+Page_Down shift+End Tab shift+Tab Insert Delete BackSpace)
shortcuts=(ctrl+z ctrl+z ctrl+y ctrl+shift+z ctrl+c ctrl+shift+c ctrl+x ctrl+v ctrl+equal ctrl+minus ctrl+0
           F3 shift+F3 ctrl+s)
hex_digits=(0 1 2 3 4 5 6 7 8 9 a b c d e f)
letters=(a b c x y z A B Q Z 0 5 9 space period comma)
row_widths=(8 1 3)
key_events=0 typed=0 clicks=0 wheels=0 drags=0 commands=0 menus=0 batches=0

# One random action, appended to the xdotool command line in `batch`.
AddAction() {
  local roll=$((RANDOM % 100)) x=$((view_left + RANDOM % (view_right - view_left)))
  local y=$((view_top + RANDOM % (view_bottom - view_top))) count index
  if ((roll < 35)); then
    batch+=(key --delay 3 "${keys[RANDOM % ${#keys[@]}]}")
    key_events=$((key_events + 1))
  elif ((roll < 60)); then
    count=$((1 + RANDOM % 6))
    for ((index = 0; index < count; index++)); do
      if ((RANDOM % 3)); then batch+=(key --delay 3 "${hex_digits[RANDOM % 16]}"); else batch+=(key --delay 3 "${letters[RANDOM % ${#letters[@]}]}"); fi
    done
    typed=$((typed + count))
  elif ((roll < 70)); then
    batch+=(mousemove --window "$window" "$x" "$y")
    case $((RANDOM % 4)) in
      0) batch+=(keydown shift click 1 keyup shift) ;;
      1) batch+=(click --repeat 2 --delay 40 1) ;;
      *) batch+=(click 1) ;;
    esac
    clicks=$((clicks + 1))
  elif ((roll < 76)); then
    batch+=(mousemove --window "$window" "$x" "$y" click --repeat $((1 + RANDOM % 4)) --delay 20 $((4 + RANDOM % 2)))
    wheels=$((wheels + 1))
  elif ((roll < 80)); then
    batch+=(mousemove --window "$window" "$x" "$y" mousedown 1
            mousemove --window "$window" $((view_left + RANDOM % (view_right - view_left))) "$y" mouseup 1)
    drags=$((drags + 1))
  elif ((roll < 96)); then
    batch+=(key --delay 3 "${shortcuts[RANDOM % ${#shortcuts[@]}]}")
    commands=$((commands + 1))
  elif ((roll < 98)); then
    # The row width from the View menu by its mnemonics: 8, 16 or 32 bytes.
    batch+=(key alt+v sleep 0.15 key "${row_widths[RANDOM % 3]}")
    menus=$((menus + 1))
  else
    batch+=(mousemove --window "$window" "$x" "$y" click 3 sleep 0.1 key Escape)
    menus=$((menus + 1))
  fi
}

rss_start=$(Rss)
echo "soak: ${duration}s on a 64 KiB file, seed $seed, RSS at start ${rss_start} KiB"
start=$(date +%s)
warmup_end=$((start + duration / 5))
rss_warm=""
rss_samples=()
next_sample=$start
while (( $(date +%s) < start + duration )); do
  batch=()
  for ((action = 0; action < 15; action++)); do
    AddAction
  done
  echo "${batch[*]}" >>"$SESSION_DIR/actions.log"
  xdotool "${batch[@]}" 2>/dev/null || true
  batches=$((batches + 1))
  Alive || Crashed "the random input"
  CloseStrayWindows
  now=$(date +%s)
  if [[ -z "$rss_warm" ]] && ((now >= warmup_end)); then rss_warm=$(Rss); fi
  if ((now >= next_sample)); then
    rss_samples+=("$(Rss)")
    next_sample=$((now + duration / 10 + 1))
  fi
done
xdotool key Escape Escape
sleep 1
CloseStrayWindows
Alive || Crashed "the random input"
rss_end=$(Rss)
[[ -n "$rss_warm" ]] || rss_warm=$rss_start
events=$((key_events + typed + clicks + wheels + drags + commands + menus))
echo "soak: $events actions in $batches batches: $key_events keys, $typed typed characters, $clicks clicks," \
     "$wheels wheel turns, $drags drags, $commands shortcuts, $menus menus; $strays_closed other windows closed"
[[ -s "$SESSION_DIR/strays.log" ]] && echo "soak: other windows: $(sort "$SESSION_DIR/strays.log" | uniq -c | tr -s ' \n' ' ')"
echo "soak: RSS samples (KiB): ${rss_samples[*]}"
echo "soak: RSS start ${rss_start} KiB, after warm-up ${rss_warm} KiB, end ${rss_end} KiB"

# Saves with Ctrl+S and waits until the file on disk is the new one: every
# save replaces the file, so its inode changes.
Save() {
  local before after tries
  before=$(stat -c %i "$file")
  xdotool key ctrl+s
  for tries in $(seq 200); do
    after=$(stat -c %i "$file" 2>/dev/null || echo "$before")
    [[ "$after" != "$before" ]] && { sleep 0.2; return 0; }
    Alive || Crashed "a save"
    sleep 0.1
  done
  Fail "Ctrl+S did not save the file within 20 s (seed $seed)"
}

# Presses `key` in rounds of many until a save shows that a round changed
# nothing: then Undo (or Redo) has nothing left to do.
RepeatUntilStable() {
  local key=$1 round previous current
  Save
  previous=$(sha256sum <"$file")
  for round in $(seq 60); do
    xdotool key --delay 2 $(printf "$key %.0s" $(seq 2000))
    Alive || Crashed "the $key rounds"
    [[ -z "$(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | grep -vx "$window")" ]] ||
      Fail "a window opened during the $key rounds (seed $seed)"
    Save
    current=$(sha256sum <"$file")
    [[ "$current" == "$previous" ]] && { echo "$round"; return 0; }
    previous=$current
  done
  Fail "$key still changed the file after 60 rounds (seed $seed)"
}

# Default text size, 16 bytes a row, and a click on a byte of the hex
# column: there a Ctrl+Z or Ctrl+Y that loses its Ctrl under load is a
# refused letter, while in the text column it would type a byte and end
# the redo history.
FocusWindow "$window"
xdotool key ctrl+0 key --delay 150 alt+v 1 sleep 0.3
xdotool mousemove --window "$window" 216 102 click 1 sleep 0.3
CloseStrayWindows
Save
cp "$file" "$SESSION_DIR/a.bin"
echo "soak: file A has $(stat -c %s "$file") bytes (the original $(stat -c %s "$original"))"

rounds=$(RepeatUntilStable ctrl+z)
undo_ok=yes
cmp -s "$file" "$original" || undo_ok=no
echo "soak: undo until stable took $rounds rounds; equals the original file: $undo_ok"

rounds=$(RepeatUntilStable ctrl+y)
redo_ok=yes
cmp -s "$file" "$SESSION_DIR/a.bin" || redo_ok=no
echo "soak: redo until stable took $rounds rounds; equals file A: $redo_ok"

xdotool key --delay 150 alt+f x
WaitForExit 10
status=$EXIT_STATUS
echo "soak: exit status $status"

growth=$((rss_end - rss_warm))
result=PASS
[[ "$undo_ok" == yes ]] || { echo "FAIL: undoing everything did not give the original file back (seed $seed)" >&2; result=FAIL; }
[[ "$redo_ok" == yes ]] || { echo "FAIL: redoing everything did not give file A back (seed $seed)" >&2; result=FAIL; }
[[ "$status" == 0 ]] || { echo "FAIL: exit status $status" >&2; result=FAIL; }
((growth <= rss_limit)) || { echo "FAIL: resident memory grew by $growth KiB after the warm-up (limit $rss_limit)" >&2; result=FAIL; }
echo "soak: $result"
if [[ "$result" != PASS ]]; then
  kept="${SOAK_KEEP:-/tmp}/soak-$seed-$$"
  mkdir -p "$kept"
  cp "$original" "$SESSION_DIR/a.bin" "$SESSION_DIR/actions.log" "$SESSION_DIR/app.log" "$kept/"
  cp "$file" "$kept/last-save.bin"
  echo "soak: the files and the actions are in $kept" >&2
  exit 1
fi
