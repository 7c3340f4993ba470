# Shared by the end-to-end scripts: a private X server, a throwaway settings
# folder and helpers to drive the real binary with xdotool.
# Usage: source lib/session.bash; StartSession; ... (cleanup runs on exit)

set -euo pipefail

SESSION_DIR=$(mktemp -d)
export XDG_CONFIG_HOME="$SESSION_DIR/config"
export XDG_RUNTIME_DIR="$SESSION_DIR/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
XVFB_PID=""
APP_PID=""

EndSession() {
  [[ -n "$APP_PID" ]] && kill "$APP_PID" 2>/dev/null || true
  [[ -n "$XVFB_PID" ]] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$SESSION_DIR"
}
trap EndSession EXIT

Fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# How long a script waits for the program or the X server to do what it was
# asked (start, show or close a window, take the focus, write a file, end)
# before calling it a failure. On a machine busy with other builds, or right
# after another program's I/O pushed the program's libraries and fonts out of
# the page cache, starting and the first paint take many times their usual
# second. Every wait polls for its condition and ends as soon as it holds, so
# a long limit costs a passing run nothing. A check never follows a fixed
# sleep: a sleep long enough on one machine is too short on another.
PATIENCE=60

# Starts Xvfb on a display number it picks itself: choosing one here could
# race with another session starting at the same moment, and the program
# would then talk to that session's server. Without -noreset the server
# resets when the readiness probe disconnects, and a program connecting
# during that reset is turned away.
StartSession() {
  Xvfb -displayfd 3 -noreset -screen 0 1600x1000x24 -nolisten tcp 3>"$SESSION_DIR/display" >"$SESSION_DIR/xvfb.log" 2>&1 &
  XVFB_PID=$!
  local deadline=$((SECONDS + PATIENCE))
  while ((SECONDS < deadline)); do
    if [[ -s "$SESSION_DIR/display" ]]; then
      export DISPLAY=":$(head -n 1 "$SESSION_DIR/display")"
      if xdpyinfo >/dev/null 2>&1; then return 0; fi
    fi
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  Fail "could not start Xvfb: $(cat "$SESSION_DIR/xvfb.log")"
}

# Prints the id of the first shown window whose name matches the pattern,
# waiting up to $2 seconds. Shown only: the toolkit also makes windows that
# are never mapped (such as its client leader), which may carry the same name.
# A window that goes away while xdotool looks at it (a dialog closing) makes
# that search fail, so the search is repeated rather than left to --sync.
WaitForWindow() {
  local pattern=$1 deadline=$((SECONDS + ${2:-$PATIENCE})) found=""
  while true; do
    found=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n 1) || true
    if [[ -n "$found" ]]; then
      echo "$found"
      return 0
    fi
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# Starts the editor ($BYTELOOM) with the given arguments, its output in
# app.log, waits for its main window titled by the pattern and gives it the
# keyboard. Sets APP_PID and window.
StartEditor() {
  local title=$1
  shift
  "$BYTELOOM" "$@" >"$SESSION_DIR/app.log" 2>&1 &
  APP_PID=$!
  window=$(WaitForWindow "$title") || true
  [[ -n "$window" ]] || Fail "no window titled '$title'; $(cat "$SESSION_DIR/app.log")"
  FocusWindow "$window"
}

# True when the window's name is exactly the text.
WindowNamed() {
  [[ "$(xdotool getwindowname "$1" 2>/dev/null)" == "$2" ]]
}

# True when a window whose name matches the pattern is mapped now.
WindowShown() {
  [[ -n "$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)" ]]
}

# True when no window whose name matches the pattern is mapped now.
WindowGone() {
  ! WindowShown "$1"
}

# True when the clipboard, as another program reads it, holds exactly the text.
ClipboardHolds() {
  [[ "$(xclip -o -selection clipboard 2>/dev/null)" == "$1" ]]
}

# Waits up to $1 seconds (default: PATIENCE) for the program to end and
# leaves its exit status, or "timeout", in EXIT_STATUS. Call it as it is, not
# in $(...): only this shell, the program's parent, can learn the status.
WaitForExit() {
  local deadline=$((SECONDS + ${1:-$PATIENCE}))
  EXIT_STATUS=timeout
  while true; do
    if ! kill -0 "$APP_PID" 2>/dev/null; then
      EXIT_STATUS=0
      wait "$APP_PID" || EXIT_STATUS=$?
      APP_PID=""
      return 0
    fi
    ((SECONDS < deadline)) || return 0
    sleep 0.1
  done
}

# Runs the command every tenth of a second until it succeeds, for up to $1
# seconds; fails when it never does.
WaitUntil() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# Gives the keyboard to a window: there is no window manager to do it. A
# window found by its name may not be mapped yet, and the X server refuses to
# focus it until it is, so this tries again until the focus is there. The
# keys sent after it reach the window, since the program reads its focus and
# key events in order.
FocusWindow() {
  local deadline=$((SECONDS + PATIENCE))
  while true; do
    xdotool windowfocus "$1" 2>/dev/null || true
    HasFocus "$1" && return 0
    ((SECONDS < deadline)) || Fail "window $1 did not take the focus"
    sleep 0.1
  done
}

HasFocus() {
  [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$1" ]]
}

# True when the file's bytes are those of the other file.
SameBytes() {
  cmp -s "$1" "$2"
}
