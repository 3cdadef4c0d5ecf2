#!/bin/sh
# Installs the Debian packages that are missing, builds, then starts hemelkam-main ("run") or runs
# the whole test suite ("test": one line per failing test, then the summary); "web" builds the
# browser version into build-web/site/, "web-test" builds it and runs its tests in chromium.
set -eu
cd "$(dirname "$0")/.."
# The browser version has its own script (build-web/; "web-test" also runs its browser tests).
case "${1:-run}" in
  web) exec sh tools/build_web.sh build ;;
  web-test) exec sh tools/build_web.sh test ;;
esac
PACKAGES="build-essential cmake pkg-config libsdl2-dev libpng-dev libgtest-dev libgmock-dev
libbenchmark-dev liberfa-dev xvfb xdotool x11-utils imagemagick openbox tmux clang libclang-rt-14-dev
python3 appstream desktop-file-utils"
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
# CI chooses another build through the environment: CMAKE_BUILD_TYPE, and HEMELKAM_CMAKE_ARGS for
# further settings (CFLAGS, CXXFLAGS and LDFLAGS count when build/ is first configured).
cmake -S . -B build -DCMAKE_BUILD_TYPE="${CMAKE_BUILD_TYPE:-RelWithDebInfo}" ${HEMELKAM_CMAKE_ARGS:-}
cmake --build build -j"$(nproc)"
case "${1:-run}" in
  run) exec build/hemelkam-main ;;
  test) exec sh tools/run-tests.sh build ;;
  *) echo "usage: $0 run|test|web|web-test" >&2; exit 2 ;;
esac
