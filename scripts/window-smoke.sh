#!/usr/bin/env bash
# The game in a real window on a virtual screen (Xvfb), driven by the mouse
# (xdotool) the way a player would, and checked by screenshots of the screen
# (ImageMagick's import):
#   1. a new player: a click on the title's Play opens the world map, which
#      starts level 1 at once; a click fires a shot; the window shows the level;
#   2. the same player again: Play on the title, the map shows, a mouse drag
#      scrolls it;
#   3. the desktop asks the game to end: it quits cleanly.
# The game plays against its own stand-in game server (tools/standin, built
# beside the game) on a free loopback port, as ./run.sh does.
# Usage: window-smoke.sh <frimpo2> [work-folder]. Exit 77 (skipped) when
# Xvfb, xdotool or import are missing.
set -euo pipefail

game="$1"
work="${2:-$(mktemp -d)}"
mkdir -p "$work"
# A new player every run: no data folder or server state from an earlier run.
rm -rf "$work/data" "$work/standin.db" "$work"/*.png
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
standin_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$standin_pid" ] && kill "$standin_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY="$display"

# The stand-in game server, and the game pointed at it by its settings.
standin="$(dirname "$game")/../tools/standin/frimpo_standin"
[ -x "$standin" ] || { echo "no stand-in server beside the game ($standin)"; exit 1; }
rm -f "$work/standin.port"
"$standin" --port 0 --port-file "$work/standin.port" --db "$work/standin.db" >"$work/standin.log" 2>&1 &
standin_pid=$!
for _ in $(seq 1 100); do [ -s "$work/standin.port" ] && break; sleep 0.1; done
[ -s "$work/standin.port" ] || { echo "the stand-in server did not start:"; tail -n 5 "$work/standin.log"; exit 1; }
mkdir -p "$work/assets/settings"
printf '{"ServerURL": "https://127.0.0.1:%s/frimpo2_m/"}\n' "$(cat "$work/standin.port")" >"$work/assets/settings/BuildSet.json"
for _ in $(seq 1 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

# The screen is a picture, not one flat colour: the standard deviation of
# its grey levels (0..1) must be clearly above zero.
# A second argument gives a boot that many more seconds to draw its first
# picture (a sanitizer build on a loaded machine boots slowly).
check_shot() {
  local name="$1" patience="${2:-0}"
  local spread
  while :; do
    import -window root "$work/$name.png"
    spread=$(convert "$work/$name.png" -colorspace Gray -format "%[fx:standard_deviation]" info:)
    awk -v s="$spread" 'BEGIN { exit !(s > 0.05) }' && break
    [ "$patience" -gt 0 ] || { echo "$name: spread $spread"; echo "$name shows a blank screen"; exit 1; }
    patience=$((patience - 1))
    sleep 1
  done
  echo "$name: spread $spread"
}

start_game() {
  # The window uses the real video driver, whatever the test run set.
  env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 \
    "$game" --data-dir "$work/data" --assets-dir "$work/assets" >"$work/game-$1.log" 2>&1 &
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

# The title's Play button: a little below four fifths of the window's
# height, in the middle (the frame fills the window's height).
click_play() {
  sleep 10
  check_shot "title-$1" 60
  sleep 2  # the title's buttons come in after its first picture
  xdotool mousemove $((wx + ww / 2)) $((wy + wh * 80 / 100)) click 1
}

# The chooser's Guest button: two thirds down the window, in the middle.
click_guest() {
  sleep 2
  check_shot "chooser-$1"
  xdotool mousemove $((wx + ww / 2)) $((wy + wh * 667 / 1000)) click 1
}

# 1. A new player: Start, Guest, then straight into level 1.
start_game first
click_play first
click_guest first
if cmp -s "$work/title-first.png" "$work/chooser-first.png"; then echo "Start did not open the chooser"; exit 1; fi
sleep 10
check_shot level-1
# Aim above the launcher and shoot.
xdotool mousemove $((wx + ww / 2 + 40)) $((wy + wh / 3)) click 1
sleep 3
kill -0 "$game_pid" || { echo "the game ended after a shot"; exit 1; }
check_shot level-1-shot
stop_game first

# 2. Back for a second run: the map, scrolled with a mouse drag.
start_game second
click_play second
sleep 6
check_shot map
xdotool mousemove $((wx + 40)) $((wy + wh / 4)) mousedown 1
for i in $(seq 1 16); do xdotool mousemove $((wx + 40)) $((wy + wh / 4 + i * 30)); sleep 0.03; done
xdotool mouseup 1
sleep 3
check_shot map-scrolled
if cmp -s "$work/map.png" "$work/map-scrolled.png"; then echo "the drag did not move the map"; exit 1; fi
if cmp -s "$work/title-second.png" "$work/map.png"; then echo "Play did not leave the title"; exit 1; fi
stop_game second
echo "window smoke test passed"
