#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/) with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer under build/fuzz, writes their seed corpora
# from the build's real files, and runs every target on its corpus:
#
#   scripts/fuzz.sh [seconds per target]     (default 300)
#
# FRIMPO_JOBS targets run at once. New inputs stay in build/fuzz/corpus/<target>
# (kept between runs); a crash leaves its input in build/fuzz/crashes/ and
# makes the script fail. Without clang the script says so and does nothing.
source "$(dirname "$0")/common.sh"

seconds="${1:-300}"
CLANG_CXX="${FRIMPO_CLANG_CXX:-/usr/bin/clang++}"
CLANG_C="${FRIMPO_CLANG_C:-${CLANG_CXX%++}}"
if [ ! -x "$CLANG_CXX" ] || [ ! -x "$CLANG_C" ]; then
  echo "fuzz: no clang at $CLANG_CXX; the fuzz targets are skipped"
  exit 0
fi

dir="$FRIMPO_ROOT/build/fuzz"
if [ ! -f "$dir/build.ninja" ]; then
  launcher=()
  if command -v ccache >/dev/null 2>&1; then
    export CCACHE_BASEDIR="$FRIMPO_ROOT" CCACHE_NOHASHDIR=1
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S "$FRIMPO_ROOT" -B "$dir" -G Ninja "${launcher[@]}" \
    -DCMAKE_C_COMPILER="$CLANG_C" -DCMAKE_CXX_COMPILER="$CLANG_CXX" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g" -DFRIMPO_SANITIZE=ON -DFRIMPO_FUZZ=ON \
    -DFRIMPO_TESTS=OFF -DFRIMPO_BENCH=OFF >/dev/null
fi
cmake --build "$dir" -j "${FRIMPO_JOBS:-$(nproc)}" --target fuzz_all

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

rm -rf "$dir/seeds"
"$dir/fuzz/fuzz_seeds" "$dir/assets" "$dir/seeds" >/dev/null
mkdir -p "$dir/corpus" "$dir/crashes" "$dir/logs"

targets=(envelope keyvalue records json_tables map_text field_builder picture_header legacy_replies server_answers)
jobs="${FRIMPO_JOBS:-$(nproc)}"
pids=()
names=()
run_one() {
  local t="$1"
  mkdir -p "$dir/corpus/$t" "$dir/seeds/$t"
  local extra=()
  [ -d "$FRIMPO_ROOT/fuzz/corpus/$t" ] && extra+=("$FRIMPO_ROOT/fuzz/corpus/$t")
  "$dir/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=3072 -max_len=65536 \
    -artifact_prefix="$dir/crashes/$t-" -print_final_stats=1 \
    "$dir/corpus/$t" "$dir/seeds/$t" "${extra[@]}" >"$dir/logs/$t.log" 2>&1
}
failed=0
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 0.2; done
  run_one "$t" &
  pids+=($!)
  names+=("$t")
done
for i in "${!pids[@]}"; do
  t="${names[$i]}"
  if wait "${pids[$i]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$dir/logs/$t.log" | grep -o '[0-9]*$' || echo "?")
    echo "fuzz: $t: ${runs} runs in ${seconds} s, no crash"
  else
    failed=1
    echo "fuzz: $t FAILED (log: $dir/logs/$t.log)"
    tail -n 40 "$dir/logs/$t.log"
  fi
done
exit "$failed"
