#!/bin/sh
# Rewrites docs/hemelkam.png, the README's picture, with hemelkam-replay from the key script
# docs/hemelkam.keys: VGA, the PC clock at 15 January 2026 22:00, a 24 mm lens looking
# south-south-west, the cursor on Orion, lit, with its description. Look at the picture (and the
# git diff) before committing it. Usage: tools/update-docs-picture.sh [BUILD-FOLDER] (default build).
set -eu
cd "$(dirname "$0")/.."
BUILD="${1:-build}"
[ -f "$BUILD/CMakeCache.txt" ] || cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD" -j"$(nproc)" --target hemelkam-replay
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
"$BUILD/hemelkam-replay" --out "$out" --clock 2026-01-15T22:00 --keys-file docs/hemelkam.keys
mv "$out/hemelkam.png" docs/hemelkam.png
echo "written: docs/hemelkam.png"
