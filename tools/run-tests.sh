#!/bin/sh
# Runs the whole test suite of a build folder (default build) with one line per failing test,
# shown in full with its output, then the summary. Further arguments go to ctest. The exit code
# is ctest's.
set -eu
BUILD="${1:-build}"
[ "$#" -eq 0 ] || shift
status="$(mktemp)"
trap 'rm -f "$status"' EXIT
{ if (cd "$BUILD" && ctest --output-on-failure -j"$(nproc)" "$@"); then echo 0 >"$status"
  else echo "$?" >"$status"; fi; } |
  awk '/^ *Start +[0-9]+: / { next }
       /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: .* Passed +[0-9.]+ sec$/ { next }
       { print }'
exit "$(cat "$status")"
