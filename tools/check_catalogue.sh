#!/bin/sh
# Checks that tools/make_catalogue.py, run on the d3-celestial data, reproduces the committed
# star tables, the letter list, the Milky Way and the deep sky exactly.
# Usage: sh tools/check_catalogue.sh <unpacked d3-celestial package>
set -eu
if [ $# -ne 1 ]; then
  echo "usage: $0 <unpacked d3-celestial package>" >&2
  exit 2
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
python3 "$root/tools/make_catalogue.py" "$1" --out "$out"
status=0
for f in sky/catalogue_data.cpp sky/letters.txt sky/catalogue_j2000.cpp sky/added_stars.h \
         sky/added_stars_data.cpp sky/milky_way_data.cpp sky/deep_sky_data.cpp; do
  if diff -u "$root/$f" "$out/$f"; then
    echo "$f: reproduced"
  else
    echo "$f: differs from the generator's output" >&2
    status=1
  fi
done
exit $status
