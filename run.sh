#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
# Any arguments are passed to the game (see README: developer options).
source "$(dirname "$0")/scripts/common.sh"
frimpo_install_packages
frimpo_build "$FRIMPO_ROOT/build/run" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFRIMPO_TESTS=OFF -DFRIMPO_BENCH=ON
exec "$FRIMPO_ROOT/build/run/game/frimpo2" "$@"
