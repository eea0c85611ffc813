#!/usr/bin/env bash
# What the game costs a machine without a GPU: the game in a real window on a
# virtual screen (Xvfb), measured as process CPU (every thread, from
# /proc/<pid>/stat utime + stime) per second over a 20 s window after a 10 s
# warm-up, on every screen a player can leave the game standing on:
#   title        the title, untouched;
#   map          the world map at its bottom, where a new player starts;
#   map_popup    the world map with a popup open over it (the back key's
#                quit popup);
#   level        level 9 open and untouched (the first levels show their
#                first-play tutorials);
#   level_popup  level 9 with a popup open over it (the back key's quit
#                popup);
#   tutorial     level 1 with its first-play tutorial showing;
#   shooting     level 1 with a scripted player clicking to fire a shot
#                every 0.8 s (after closing the tutorial).
# Targets: every idle screen at most 0.05 of a core, shooting at most 0.5.
#
# In the same run, when it is installed, a desktop peer is measured the same
# way for comparison: the Debian package frozen-bubble (an open-source bubble
# shooter), its menu and a level of its solo game (PEER=0 leaves it out).
#
# Usage: idle_cpu.sh <frimpo2> [work-folder]
#   WARMUP=10 MEASURE=20      seconds (defaults shown)
#   CASES="title map ..."     the cases to run (default: all above)
#   SCREEN=1200x1100x24       the virtual screen (big enough for 640 x 960 at 1:1)
#   FRIMPO_RENDER_ROAD=...    passed on to the game (auto, hardware, software)
#   CHECK=1                   exit 1 when a target is missed
# The screen at the end of each case is saved in the work folder (<case>.png).
# Exit 77 (skipped) when Xvfb or xdotool is missing. Build the game in
# Release first, e.g. `FRIMPO_JOBS=4 ./run.sh --headless --frames 1`, then
#   bench/window/idle_cpu.sh build/run/game/frimpo2
set -euo pipefail

game="$(readlink -f "$1")"
work="${2:-$(mktemp -d)}"
mkdir -p "$work"
work="$(readlink -f "$work")"
warmup="${WARMUP:-10}"
measure="${MEASURE:-20}"
screen="${SCREEN:-1200x1100x24}"
cases="${CASES:-title map map_popup level level_popup tutorial shooting}"
peer=""
if [ "${PEER:-1}" != 0 ]; then
  for p in /usr/games/frozen-bubble /usr/bin/frozen-bubble; do [ -x "$p" ] && { peer="$p"; break; }; done
fi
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

# Waits for the visible window of $game_pid; sets window, wx, wy, ww, wh.
find_window() {
  window=""
  for _ in $(seq 1 300); do
    window=$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | tail -n 1 || true)
    [ -n "$window" ] && break
    kill -0 "$game_pid" 2>/dev/null || { echo "$1 ended before it showed a window:"; tail -n 20 "$work/game-$1.log"; exit 1; }
    sleep 0.1
  done
  [ -n "$window" ] || { echo "no window for $1"; exit 1; }
  eval "$(xdotool getwindowgeometry --shell "$window")"
  wx=$X; wy=$Y; ww=$WIDTH; wh=$HEIGHT
}

start_game() {  # <case> <game options...>; KEEP_DATA=1 keeps the case's data folder
  local name="$1"; shift
  [ "${KEEP_DATA:-0}" = 1 ] || rm -rf "$work/data-$name"
  env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 FRIMPO_STANDIN=0 \
    "$game" --data-dir "$work/data-$name" "$@" >"$work/game-$name.log" 2>&1 &
  game_pid=$!
  find_window "$name"
}

start_peer() {  # <case> <peer options...>
  local name="$1"; shift
  rm -rf "$work/home-$name"
  mkdir -p "$work/home-$name"
  env -u SDL_VIDEODRIVER HOME="$work/home-$name" SDL_AUDIODRIVER=dummy \
    "$peer" --no-sound --no-fullscreen "$@" >"$work/game-$name.log" 2>&1 &
  game_pid=$!
  find_window "$name"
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

# A key to the game's window (it has the focus first).
key() {
  xdotool windowfocus --sync "$window" >/dev/null 2>&1 || xdotool windowfocus "$window" >/dev/null 2>&1 || true
  xdotool key --clearmodifiers "$1" >/dev/null 2>&1 || true
}
# A click at a point of the design frame (640 x 960, top-left origin),
# scaled into the window as the game letterboxes it.
click_design() {
  local x y
  read -r x y < <(awk -v px="$1" -v py="$2" -v w="$ww" -v h="$wh" 'BEGIN {
    s = w / 640; if (h / 960 < s) s = h / 960;
    ox = (w - 640 * s) / 2; oy = (h - 960 * s) / 2;
    printf "%d %d\n", ox + px * s, oy + py * s }')
  xdotool mousemove $((wx + x)) $((wy + y)) click 1 >/dev/null 2>&1 || true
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

# Prints "<cores> <threads>" for the running game, after the warm-up.
measure_game() {
  local a b
  a=$(cpu_ticks "$game_pid")
  sleep "$measure"
  kill -0 "$game_pid" 2>/dev/null || { echo "the game ended during the measurement:" >&2; tail -n 20 "$work/game-$1.log" >&2; exit 1; }
  b=$(cpu_ticks "$game_pid")
  local threads
  threads=$(ls "/proc/$game_pid/task" | wc -l)
  awk -v d=$((b - a)) -v t="$ticks" -v s="$measure" -v n="$threads" 'BEGIN { printf "%.3f %d\n", d / t / s, n }'
}

# The world map of a player who has started the game once: a new player's
# first visit goes straight into level 1, so the map is opened once, left
# when level 1 starts, and opened again on the same data.
start_map() {
  start_game "$1" --world-map
  for _ in $(seq 1 200); do grep -q "tracking_start_scene_GamePlay" "$work/game-$1.log" && break; sleep 0.1; done
  sleep 1
  stop_game
  KEEP_DATA=1 start_game "$1" --world-map
}

# Sets up a case up to its measurement (the warm-up included).
prepare() {
  case "$1" in
    title) start_game "$1"; sleep "$warmup" ;;
    map) start_map "$1"; sleep "$warmup" ;;
    map_popup) start_map "$1"; sleep "$warmup"; key Escape; sleep 3 ;;
    level) start_game "$1" --play-level 9; sleep "$warmup" ;;
    level_popup) start_game "$1" --play-level 9; sleep "$warmup"; key Escape; sleep 3 ;;
    tutorial) start_game "$1" --play-level 1; sleep "$warmup" ;;
    shooting)
      start_game "$1" --play-level 1
      sleep 8
      # The first-play tutorial's OK button (the box's button, low on the box).
      click_design 320 500; sleep 1.5
      click_design 320 500; sleep 1
      clicker &
      clicker_pid=$!
      sleep "$warmup" ;;
    peer_menu) start_peer "$1"; sleep "$warmup" ;;
    peer_level) start_peer "$1" --level 1; sleep "$warmup" ;;
    *) echo "unknown case $1"; exit 1 ;;
  esac
}

declare -A result
all="$cases"
[ -n "$peer" ] && all="$all peer_menu peer_level"
for case in $all; do
  prepare "$case"
  read -r cores threads < <(measure_game "$case")
  # The screen at the end, to see what was measured (ImageMagick's import).
  if command -v import >/dev/null 2>&1; then import -window root "$work/$case.png" 2>/dev/null || true; fi
  if [[ "$case" == peer_* ]]; then
    road="the peer, frozen-bubble"
  else
    road=$(grep -m1 -o "Window drawing:.*" "$work/game-$case.log" || echo "Window drawing: (not logged)")
  fi
  echo "$case: $cores cores (window ${ww}x${wh}, $threads threads; $road)"
  result[$case]=$cores
  stop_game
done
[ -z "$peer" ] && [ "${PEER:-1}" != 0 ] && echo "the peer (frozen-bubble) is not installed: not measured"

ok=1
for case in $cases; do
  limit=0.05
  [ "$case" = shooting ] && limit=0.5
  awk -v c="${result[$case]}" -v l="$limit" 'BEGIN { exit !(c <= l) }' || { echo "$case is above $limit of a core"; ok=0; }
done
[ "$ok" = 1 ] && echo "every case within its target"
echo "screens in $work"
if [ "${CHECK:-0}" = 1 ] && [ "$ok" != 1 ]; then exit 1; fi
exit 0
