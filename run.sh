#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
# Any arguments are passed to the game (see README: developer options).
#
# The game's default server address is the loopback stand-in server
# (tools/standin): when none answers on 127.0.0.1:47613, one is started here
# with its database under the user's data folder, and stopped again when the
# game ends. FRIMPO_STANDIN=0 leaves it out.
source "$(dirname "$0")/scripts/common.sh"
frimpo_install_packages
frimpo_build "$FRIMPO_ROOT/build/run" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFRIMPO_TESTS=OFF -DFRIMPO_BENCH=ON

standin_pid=""
if [ "${FRIMPO_STANDIN:-1}" != "0" ]; then
  standin_port=47613
  standin_dir="$FRIMPO_ROOT/build/run/tools/standin"
  standin_ca="$standin_dir/certs/standin-ca.pem"
  standin_data="${XDG_DATA_HOME:-$HOME/.local/share}/frimpo2/standin"
  standin_ping() {
    curl -sf --max-time 2 --cacert "$standin_ca" "https://127.0.0.1:$standin_port/standin/ping" >/dev/null 2>&1
  }
  if standin_ping; then
    echo "Using the stand-in server already running on 127.0.0.1:$standin_port"
  else
    mkdir -p "$standin_data"
    "$standin_dir/frimpo_standin" --port "$standin_port" --db "$standin_data/standin.db" \
      >>"$standin_data/standin.log" 2>&1 &
    standin_pid=$!
    trap 'kill "$standin_pid" 2>/dev/null; wait "$standin_pid" 2>/dev/null' EXIT
    for _ in $(seq 1 100); do
      standin_ping && break
      if ! kill -0 "$standin_pid" 2>/dev/null; then
        echo "The stand-in server did not start (log: $standin_data/standin.log):"
        tail -n 5 "$standin_data/standin.log"
        standin_pid=""
        break
      fi
      sleep 0.1
    done
    if [ -n "$standin_pid" ]; then
      echo "Stand-in server on 127.0.0.1:$standin_port (database $standin_data/standin.db)"
    fi
  fi
fi

"$FRIMPO_ROOT/build/run/game/frimpo2" "$@"
