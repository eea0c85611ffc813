#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test. Arguments go to ctest
# (for example: ./test.sh -L board).
source "$(dirname "$0")/scripts/common.sh"
frimpo_install_packages "${FRIMPO_TEST_PACKAGES[@]}"
frimpo_build "$FRIMPO_ROOT/build/test" -DCMAKE_BUILD_TYPE=Debug -DFRIMPO_SANITIZE=ON -DFRIMPO_DEVELOPER_TOOLS=ON
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
cd "$FRIMPO_ROOT/build/test"
ctest --output-on-failure -j "${FRIMPO_JOBS:-$(nproc)}" "$@"
# Then every fuzz target for a few seconds on its seed corpus (clang build
# under build/fuzz; skipped without clang). Only on a full run: not when
# ctest arguments pick some tests. FRIMPO_FUZZ_SECONDS sets the seconds per
# target (0 leaves them out); scripts/fuzz.sh runs them longer.
if [ "$#" -eq 0 ] && [ "${FRIMPO_FUZZ_SECONDS:-5}" != 0 ]; then
  "$FRIMPO_ROOT/scripts/fuzz.sh" "${FRIMPO_FUZZ_SECONDS:-5}"
fi
