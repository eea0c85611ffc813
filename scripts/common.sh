# Shared by run.sh and test.sh: install missing Debian packages, then
# configure and build one build tree incrementally.
set -euo pipefail

FRIMPO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

FRIMPO_PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  libssl-dev libprotobuf-dev nlohmann-json3-dev zlib1g-dev
  libcurl4-openssl-dev libpugixml-dev libcpp-httplib-dev libsqlite3-dev openssl curl
  libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
)

# Packages only the tests need: the window smoke test runs the game on a
# virtual screen (Xvfb), clicks with xdotool and reads screenshots with
# ImageMagick.
FRIMPO_TEST_PACKAGES=(xvfb xdotool imagemagick)

# frimpo_install_packages [extra packages...]
frimpo_install_packages() {
  local missing=()
  for pkg in "${FRIMPO_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "These packages are missing. Install them with:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
}

# frimpo_build <build-dir> <cmake args...>
frimpo_build() {
  local dir="$1"; shift
  local launcher=()
  if command -v ccache >/dev/null 2>&1; then
    export CCACHE_BASEDIR="$FRIMPO_ROOT"
    export CCACHE_NOHASHDIR=1
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$FRIMPO_ROOT" -B "$dir" -G Ninja "${launcher[@]}" "$@"
  else
    # The same options again, so a tree made before an option existed gets it.
    cmake -S "$FRIMPO_ROOT" -B "$dir" "$@" >/dev/null
  fi
  cmake --build "$dir" -j "${FRIMPO_JOBS:-$(nproc)}"
}
