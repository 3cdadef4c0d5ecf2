#!/bin/sh
# Runs hemelkam-main (the installed one unless a path is given) in a window on a private Xvfb
# screen, from the driver choice to End and the closing screen, and checks that it ends with exit
# code 0 and that the drawn sky is not black. Needs Xvfb, xdotool and ImageMagick's import.
# With SMOKE_SHOT=FILE the screenshot taken after F1 is kept there.
set -eu
PROGRAM="${1:-/usr/bin/hemelkam-main}"
case "$PROGRAM" in /*) ;; *) PROGRAM="$(pwd)/$PROGRAM" ;; esac
WORK="$(mktemp -d)"
XVFB_PID=""
PROGRAM_PID=""

cleanup() {
  [ -n "$PROGRAM_PID" ] && kill "$PROGRAM_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "window smoke test: $*" >&2
  [ -s "$WORK/program.log" ] && sed 's/^/  program: /' "$WORK/program.log" >&2
  exit 1
}

# A free display number.
N=90
while [ -e "/tmp/.X$N-lock" ] || [ -e "/tmp/.X11-unix/X$N" ]; do N=$((N + 1)); done
Xvfb ":$N" -screen 0 1024x768x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
i=0
while [ ! -e "/tmp/.X11-unix/X$N" ]; do
  i=$((i + 1))
  [ "$i" -le 100 ] || fail "Xvfb :$N did not start"
  sleep 0.1
done
export DISPLAY=":$N"

# The screenshots that Ctrl+F5 would write go to the work folder, not here.
(cd "$WORK" && SDL_AUDIODRIVER=dummy exec "$PROGRAM") >"$WORK/program.log" 2>&1 &
PROGRAM_PID=$!

WINDOW="$(timeout 20 xdotool search --sync --onlyvisible --name '^Hemelkam$' | head -n 1)" ||
  fail "no Hemelkam window appeared"
xdotool mousemove --sync 512 384
xdotool windowfocus --sync "$WINDOW" 2>/dev/null || true
sleep 1

key() {
  kill -0 "$PROGRAM_PID" 2>/dev/null || fail "the program ended before the key $*"
  xdotool "$@"
  sleep 1
}

key type 2       # the driver choice: VGA
key key space    # the intro screen
key key F1       # one drawing
sleep 2
import -window root "$WORK/after-f1.png" || fail "no screenshot"
[ -z "${SMOKE_SHOT:-}" ] || cp "$WORK/after-f1.png" "$SMOKE_SHOT"
LIT="$(convert "$WORK/after-f1.png" -fill white +opaque black -format '%[fx:mean]' info:)"
echo "window smoke test: share of lit pixels after F1: $LIT"
awk -v lit="$LIT" 'BEGIN { exit !(lit > 0.001) }' || fail "the screen is black after F1"
key key End      # ends the latitude field and the main loop
key key space    # the last picture
key key space    # the closing screen

i=0
while kill -0 "$PROGRAM_PID" 2>/dev/null; do
  i=$((i + 1))
  [ "$i" -le 100 ] || fail "the program did not end after the closing screen"
  sleep 0.1
done
set +e
wait "$PROGRAM_PID"
CODE=$?
set -e
PROGRAM_PID=""
[ "$CODE" -eq 0 ] || { cat "$WORK/program.log" >&2; fail "exit code $CODE"; }
echo "window smoke test: passed ($PROGRAM)"
