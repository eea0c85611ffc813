#!/usr/bin/env bash
# What the game costs a machine without a GPU: the game in a real window on a
# virtual screen (Xvfb), level 1 open, measured as process CPU (every thread,
# from /proc/<pid>/stat utime + stime) per second of play over a 20 s window
# after a 10 s warm-up, in two cases:
#   idle      the level open and untouched;
#   shooting  a scripted player clicking to fire a shot every 0.8 s.
# Targets: idle at most 0.2 of a core, shooting at most 0.5.
#
# Usage: idle_cpu.sh <frimpo2> [work-folder]
#   WARMUP=10 MEASURE=20      seconds (defaults shown)
#   SCREEN=1200x1100x24       the virtual screen (big enough for 640 x 960 at 1:1)
#   FRIMPO_RENDER_ROAD=...    passed on to the game (auto, hardware, software)
#   CHECK=1                   exit 1 when a target is missed
# The screen at the end of each case is saved in the work folder.
# Exit 77 (skipped) when Xvfb or xdotool is missing. Build the game in
# Release first, e.g. `FRIMPO_JOBS=4 ./run.sh --headless --frames 1`, then
#   bench/window/idle_cpu.sh build/run/game/frimpo2
set -euo pipefail

game="$(readlink -f "$1")"
work="${2:-$(mktemp -d)}"
mkdir -p "$work"
warmup="${WARMUP:-10}"
measure="${MEASURE:-20}"
screen="${SCREEN:-1200x1100x24}"
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null 2>&1 || { echo "window cost bench skipped: $tool is missing"; exit 77; }
done
[ -x "$game" ] || { echo "no game at $1"; exit 1; }

display=""
for n in $(seq 141 190); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free X display"; exit 1; }
Xvfb "$display" -screen 0 "$screen" -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
game_pid=""
clicker_pid=""
cleanup() {
  [ -n "$clicker_pid" ] && kill "$clicker_pid" 2>/dev/null || true
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY="$display"
for _ in $(seq 1 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

ticks=$(getconf CLK_TCK)
cpu_ticks() {  # utime + stime of the whole process (fields 14 and 15)
  local stat
  stat=$(cat "/proc/$1/stat")
  stat="${stat##*) }"   # the command name may hold spaces
  set -- $stat
  echo $(( ${12} + ${13} ))
}

start_game() {
  rm -rf "$work/data-$1"
  env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 FRIMPO_STANDIN=0 \
    "$game" --play-level 1 --data-dir "$work/data-$1" >"$work/game-$1.log" 2>&1 &
  game_pid=$!
  window=""
  for _ in $(seq 1 300); do
    window=$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | tail -n 1 || true)
    [ -n "$window" ] && break
    kill -0 "$game_pid" 2>/dev/null || { echo "the game ended before it showed a window:"; tail -n 20 "$work/game-$1.log"; exit 1; }
    sleep 0.1
  done
  [ -n "$window" ] || { echo "no game window"; exit 1; }
  eval "$(xdotool getwindowgeometry --shell "$window")"
  wx=$X; wy=$Y; ww=$WIDTH; wh=$HEIGHT
}

stop_game() {
  [ -n "$clicker_pid" ] && { kill "$clicker_pid" 2>/dev/null || true; wait "$clicker_pid" 2>/dev/null || true; }
  clicker_pid=""
  kill -TERM "$game_pid" 2>/dev/null || true
  for _ in $(seq 1 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
}

# Clicks above the launcher, sweeping the aim a little, until killed.
clicker() {
  local i=0
  while true; do
    local dx=$(( (i % 7 - 3) * 50 ))
    xdotool mousemove $((wx + ww / 2 + dx)) $((wy + wh / 3)) click 1 >/dev/null 2>&1 || true
    i=$((i + 1))
    sleep 0.8
  done
}

# Prints "<cores> <threads>" for the running game.
measure_game() {
  sleep "$warmup"
  local a b
  a=$(cpu_ticks "$game_pid")
  sleep "$measure"
  kill -0 "$game_pid" 2>/dev/null || { echo "the game ended during the measurement:"; tail -n 20 "$work/game-$1.log"; exit 1; }
  b=$(cpu_ticks "$game_pid")
  local threads
  threads=$(ls "/proc/$game_pid/task" | wc -l)
  awk -v d=$((b - a)) -v t="$ticks" -v s="$measure" -v n="$threads" 'BEGIN { printf "%.3f %d\n", d / t / s, n }'
}

declare -A result
for case in idle shooting; do
  start_game "$case"
  if [ "$case" = shooting ]; then
    sleep 2
    clicker &
    clicker_pid=$!
  fi
  read -r cores threads < <(measure_game "$case")
  # The screen at the end, to see what was measured (ImageMagick's import).
  if command -v import >/dev/null 2>&1; then import -window root "$work/$case.png" 2>/dev/null || true; fi
  road=$(grep -m1 -o "Window drawing:.*" "$work/game-$case.log" || echo "Window drawing: (not logged)")
  echo "$case: $cores cores (window ${ww}x${wh}, $threads threads; $road)"
  result[$case]=$cores
  stop_game
done

if command -v compare >/dev/null 2>&1 && [ -f "$work/idle.png" ] && [ -f "$work/shooting.png" ]; then
  changed=$(compare -metric AE "$work/idle.png" "$work/shooting.png" null: 2>&1 || true)
  echo "pixels the shots changed on the screen: $changed (screens in $work)"
fi
ok=1
awk -v c="${result[idle]}" 'BEGIN { exit !(c <= 0.2) }' || { echo "idle is above 0.2 of a core"; ok=0; }
awk -v c="${result[shooting]}" 'BEGIN { exit !(c <= 0.5) }' || { echo "shooting is above 0.5 of a core"; ok=0; }
[ "$ok" = 1 ] && echo "both within their targets"
if [ "${CHECK:-0}" = 1 ] && [ "$ok" != 1 ]; then exit 1; fi
exit 0
