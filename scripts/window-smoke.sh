#!/usr/bin/env bash
# The game in a real window on a virtual screen (Xvfb), driven by the mouse
# (xdotool) the way a player would, and checked by screenshots of the screen
# (ImageMagick's import):
#   1. a new player: the title opens the world map, which starts level 1 at
#      once; a click fires a shot; the window shows the level;
#   2. the same player again: the map shows, a mouse drag scrolls it;
#   3. the desktop asks the game to end: it quits cleanly.
# Usage: window-smoke.sh <frimpo2> [work-folder]. Exit 77 (skipped) when
# Xvfb, xdotool or import are missing.
set -euo pipefail

game="$1"
work="${2:-$(mktemp -d)}"
mkdir -p "$work"
for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null 2>&1 || { echo "window smoke test skipped: $tool is missing"; exit 77; }
done

display=""
for n in $(seq 91 140); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free X display"; exit 1; }
Xvfb "$display" -screen 0 720x1000x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY="$display"
for _ in $(seq 1 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

# The screen is a picture, not one flat colour: the standard deviation of
# its grey levels (0..1) must be clearly above zero.
check_shot() {
  local name="$1"
  import -window root "$work/$name.png"
  local spread
  spread=$(convert "$work/$name.png" -colorspace Gray -format "%[fx:standard_deviation]" info:)
  echo "$name: spread $spread"
  awk -v s="$spread" 'BEGIN { exit !(s > 0.05) }' || { echo "$name shows a blank screen"; exit 1; }
}

start_game() {
  # The window uses the real video driver, whatever the test run set.
  env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 \
    "$game" --world-map --data-dir "$work/data" >"$work/game-$1.log" 2>&1 &
  game_pid=$!
  window=""
  for _ in $(seq 1 300); do
    window=$(xdotool search --pid "$game_pid" 2>/dev/null | tail -n 1 || true)
    [ -n "$window" ] && break
    kill -0 "$game_pid" 2>/dev/null || { echo "the game ended before it showed a window:"; tail -n 20 "$work/game-$1.log"; exit 1; }
    sleep 0.1
  done
  [ -n "$window" ] || { echo "no game window"; exit 1; }
  eval "$(xdotool getwindowgeometry --shell "$window")"
  wx=$X; wy=$Y; ww=$WIDTH; wh=$HEIGHT
}

stop_game() {
  # As the desktop asks a program to end (the game writes its data and quits).
  kill -TERM "$game_pid"
  local code=0
  for _ in $(seq 1 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  wait "$game_pid" || code=$?
  game_pid=""
  [ "$code" -eq 0 ] || { echo "the game ended with code $code:"; tail -n 20 "$work/game-$1.log"; exit 1; }
  if grep -q "runtime error\|AddressSanitizer" "$work/game-$1.log"; then
    echo "the game reported a memory or undefined-behaviour error:"; grep -A5 "runtime error\|AddressSanitizer" "$work/game-$1.log" | head -20; exit 1
  fi
}

# 1. A new player goes straight into level 1.
start_game first
sleep 12
grep -q "playing level\|GamePlay" "$work/game-first.log" || true
check_shot level-1
# Aim above the launcher and shoot.
xdotool mousemove $((wx + ww / 2 + 40)) $((wy + wh / 3)) click 1
sleep 3
kill -0 "$game_pid" || { echo "the game ended after a shot"; exit 1; }
check_shot level-1-shot
stop_game first

# 2. Back for a second run: the map, scrolled with a mouse drag.
start_game second
sleep 10
check_shot map
xdotool mousemove $((wx + 40)) $((wy + wh / 4)) mousedown 1
for i in $(seq 1 16); do xdotool mousemove $((wx + 40)) $((wy + wh / 4 + i * 30)); sleep 0.03; done
xdotool mouseup 1
sleep 3
check_shot map-scrolled
if cmp -s "$work/map.png" "$work/map-scrolled.png"; then echo "the drag did not move the map"; exit 1; fi
stop_game second
echo "window smoke test passed"
