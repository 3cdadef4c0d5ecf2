#!/bin/sh
# Builds Hemelkam for the browser: the deployable files alone in build-web/site/ (index.html,
# help.html, their JavaScript and WebAssembly, the web app's manifest and icons, the licences),
# with ERFA from its Debian source package; the native icon tool that draws the icons is built in
# build-webnat/ (or in the native build folder HEMELKAM_NATIVE_BUILD names). "test" also builds
# the native replay tool there and runs the browser tests (tests/web/) in Debian's chromium.
# Installs what is missing first: emscripten, node-acorn, a native compiler with libpng and ERFA,
# chromium, and the puppeteer-core of tests/web/package-lock.json (without a browser download).
set -eu
cd "$(dirname "$0")/.."
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
JOBS="${HEMELKAM_JOBS:-$(nproc)}"

PACKAGES="emscripten node-acorn nodejs npm dpkg-dev cmake build-essential pkg-config libpng-dev liberfa-dev"
# The tests also drive a browser.
[ "${1:-build}" = test ] && PACKAGES="$PACKAGES chromium"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing="$missing $p"
done
# A node from elsewhere may bring its own npm.
if command -v npm >/dev/null 2>&1; then missing="$(echo "$missing" | sed 's/ npm\b//')"; fi
if command -v node >/dev/null 2>&1; then missing="$(echo "$missing" | sed 's/ nodejs\b//')"; fi
if [ -n "$missing" ]; then
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
fi

# Emscripten's JavaScript helpers (acorn) are where Debian's node packages go.
NODE_PATH="$(dpkg -L node-acorn | grep -m 1 -E '/node_modules$|/nodejs$' || echo /usr/share/nodejs)"
export NODE_PATH

# ERFA's source from the Debian archive the system already uses (a deb-src entry is added once).
ERFA_DIR="build-web-erfa"
if [ ! -d "$ERFA_DIR/src" ]; then
  if ! apt-get source --print-uris erfa >/dev/null 2>&1; then
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
      sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
        $SUDO tee /etc/apt/sources.list.d/hemelkam-deb-src.sources >/dev/null
    else
      sed -n 's/^deb /deb-src /p' /etc/apt/sources.list |
        $SUDO tee /etc/apt/sources.list.d/hemelkam-deb-src.list >/dev/null
    fi
    $SUDO apt-get update
  fi
  rm -rf "$ERFA_DIR.tmp"
  mkdir -p "$ERFA_DIR.tmp"
  (cd "$ERFA_DIR.tmp" && apt-get source --download-only erfa && dpkg-source -x ./*.dsc erfa)
  rm -rf "$ERFA_DIR"
  mv "$ERFA_DIR.tmp/erfa" "$ERFA_DIR"
  rm -rf "$ERFA_DIR.tmp"
fi

# The native tools: the icon tool for the build, the replay tool for the tests. They come from
# build-webnat/, configured here, or from the native build folder that HEMELKAM_NATIVE_BUILD names
# (configured already, such as CI's build/, which then builds only what it lacks of them).
NATIVE_TARGETS=hk-make-icon
[ "${1:-build}" = test ] && NATIVE_TARGETS="$NATIVE_TARGETS hemelkam-replay"
NATIVE="${HEMELKAM_NATIVE_BUILD:-build-webnat}"
if [ -z "${HEMELKAM_NATIVE_BUILD:-}" ]; then
  cmake -S . -B build-webnat -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHEMELKAM_WINDOW=OFF \
    -DHEMELKAM_BENCHMARKS=OFF -DBUILD_TESTING=OFF >/dev/null
fi
cmake --build "$NATIVE" -j"$JOBS" --target $NATIVE_TARGETS
NATIVE="$(cd "$NATIVE" && pwd)"

emcmake cmake -S web -B build-web -DCMAKE_BUILD_TYPE=Release -DHK_ERFA_SOURCE="$PWD/$ERFA_DIR/src" \
  -DHK_ICON_TOOL="$NATIVE/hk-make-icon"
cmake --build build-web -j"$JOBS"
echo "Hemelkam for the browser: build-web/site/ (serve it: python3 -m http.server --bind 127.0.0.1 --directory build-web/site)"

case "${1:-build}" in
  build) ;;
  test)
    (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund)
    node tests/web/run.js build-web/site "$NATIVE/hemelkam-replay"
    ;;
  *) echo "usage: $0 [build|test]" >&2; exit 2 ;;
esac
