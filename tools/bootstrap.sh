#!/bin/sh
# Installs the Debian packages that are missing, builds, then starts hemelkam-main ("run") or runs
# the whole test suite ("test": one line per failing test, then the summary).
set -eu
cd "$(dirname "$0")/.."
PACKAGES="build-essential cmake pkg-config libsdl2-dev libpng-dev libgtest-dev libgmock-dev
libbenchmark-dev liberfa-dev xvfb xdotool x11-utils imagemagick tmux clang libclang-rt-14-dev python3
appstream desktop-file-utils"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
case "${1:-run}" in
  run) exec build/hemelkam-main ;;
  test) exec sh tools/run-tests.sh build ;;
  *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac
