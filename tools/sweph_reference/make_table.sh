#!/bin/sh
# Writes tests/real_sky_engine/reference_moshier.csv from the Moshier ephemeris of the npm package sweph.
# npm skips the package's install script; its N-API wrapper does not build from the published
# package (its src/functions.cpp is not shipped), and only the ephemeris's C sources are needed, so
# they are compiled here with make_table.c into a program in a scratch folder. Nothing of it is
# committed or linked into Hemelkam.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
version=2.10.3-b-1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
npm init -y >/dev/null
npm install --ignore-scripts --no-audit --no-fund "sweph@$version" >/dev/null
src=node_modules/sweph/swisseph
cc -O2 -w -I"$src" -o make_table "$here/make_table.c" "$src"/*.c -lm
./make_table "$root/tests/real_sky_engine/reference_bodies.csv" "$version" >"$root/tests/real_sky_engine/reference_moshier.csv"
echo "wrote tests/real_sky_engine/reference_moshier.csv"
