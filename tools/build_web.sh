#!/bin/sh
# Builds Hemelkam for the browser into build-web/ (index.html, help.html and their JavaScript and
# WebAssembly), with ERFA from its Debian source package; "test" also builds the native replay
# tool (build-webnat/) and runs the browser tests (tests/web/) in Debian's chromium.
# Installs what is missing first: emscripten, node-acorn, chromium, and the puppeteer-core of
# tests/web/package-lock.json (without a browser download).
set -eu
cd "$(dirname "$0")/.."
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
JOBS="${HEMELKAM_JOBS:-$(nproc)}"

PACKAGES="emscripten node-acorn nodejs npm dpkg-dev cmake"
# The tests also build the native replay tool and drive a browser.
[ "${1:-build}" = test ] && PACKAGES="$PACKAGES chromium build-essential pkg-config libpng-dev liberfa-dev"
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

emcmake cmake -S web -B build-web -DCMAKE_BUILD_TYPE=Release -DHK_ERFA_SOURCE="$PWD/$ERFA_DIR/src"
cmake --build build-web -j"$JOBS"
echo "Hemelkam for the browser: build-web/index.html (serve it: python3 -m http.server --directory build-web)"

case "${1:-build}" in
  build) ;;
  test)
    cmake -S . -B build-webnat -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHEMELKAM_WINDOW=OFF \
      -DHEMELKAM_BENCHMARKS=OFF
    cmake --build build-webnat -j"$JOBS" --target hemelkam-replay
    (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund)
    node tests/web/run.js build-web build-webnat/hemelkam-replay
    ;;
  *) echo "usage: $0 [build|test]" >&2; exit 2 ;;
esac
