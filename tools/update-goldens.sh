#!/bin/sh
# Rewrites every PNG golden under tests/golden/ from the current build. Look at the pictures
# (and the git diff) before committing them.
set -eu
cd "$(dirname "$0")/.."
cmake --build build -j"$(nproc)"
cd build && HEMELKAM_UPDATE_GOLDENS=1 ctest -j"$(nproc)" -R "${1:-.}"
