#!/bin/sh
# install_test.sh BUILD SOURCE DEB-VERSION OVERRIDES: installs BUILD into a scratch folder, once
# as `cmake --install` does and once the package's own component, and checks what arrives: the
# exact file lists, the compressed pages, the copyright file against the licences, the changelog
# and the AppStream release against the version. OVERRIDES is 1 when the package carries lintian
# overrides (a maintainer on localhost), else 0.
set -eu
BUILD="$1"
SOURCE="$2"
DEB_VERSION="$3"
OVERRIDES="$4"
VERSION="${DEB_VERSION%-*}"
ROOT="$(mktemp -d)"
trap 'rm -rf "$ROOT"' EXIT
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

DESTDIR="$ROOT/default" cmake --install "$BUILD" --prefix /usr >/dev/null
DESTDIR="$ROOT/debian" cmake --install "$BUILD" --prefix /usr --component debian >/dev/null

expected_default="usr/bin/hemelkam-help
usr/bin/hemelkam-main
usr/share/applications/hemelkam.desktop
usr/share/doc/hemelkam/copyright
usr/share/icons/hicolor/48x48/apps/hemelkam.png
usr/share/man/man1/hemelkam-help.1.gz
usr/share/man/man1/hemelkam-main.1.gz
usr/share/man/nl/man1/hemelkam-help.1.gz
usr/share/man/nl/man1/hemelkam-main.1.gz
usr/share/metainfo/io.github.hemelkam.metainfo.xml"
actual="$(cd "$ROOT/default" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)"
[ "$actual" = "$expected_default" ] || fail "cmake --install puts in place:
$actual
instead of:
$expected_default"

expected_debian="usr/share/doc/hemelkam/changelog.Debian.gz"
[ "$OVERRIDES" = 0 ] || expected_debian="$expected_debian
usr/share/lintian/overrides/hemelkam"
actual="$(cd "$ROOT/debian" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)"
[ "$actual" = "$expected_debian" ] || fail "the package's own component puts in place:
$actual
instead of:
$expected_debian"

D="$ROOT/default/usr/share"
# Manual pages and changelog: gzip without a name or a time stamp (bytes 4 to 7 zero, flag byte
# without FNAME), and the page itself inside.
for gz in "$D/man/man1/hemelkam-main.1.gz" "$D/man/man1/hemelkam-help.1.gz" \
    "$D/man/nl/man1/hemelkam-main.1.gz" "$D/man/nl/man1/hemelkam-help.1.gz" \
    "$ROOT/debian/usr/share/doc/hemelkam/changelog.Debian.gz"; do
  gzip -t "$gz" || fail "$gz is no gzip file"
  header="$(od -An -tu1 -N8 "$gz" | tr -s ' ')"
  [ "$header" = " 31 139 8 0 0 0 0 0" ] || fail "$gz keeps a name or time: $header"
done
for page in hemelkam-main hemelkam-help; do
  gzip -dc "$D/man/man1/$page.1.gz" | cmp -s - "$SOURCE/install/$page.1" ||
    fail "$page.1.gz is not install/$page.1"
  gzip -dc "$D/man/nl/man1/$page.1.gz" | cmp -s - "$SOURCE/install/nl/$page.1" ||
    fail "nl/man1/$page.1.gz is not install/nl/$page.1"
  # The English page in English, the Dutch one in Dutch.
  gzip -dc "$D/man/man1/$page.1.gz" | grep -q "^\.SH DESCRIPTION" || fail "man1/$page.1 is not English"
  gzip -dc "$D/man/nl/man1/$page.1.gz" | grep -q "^\.SH BESCHRIJVING" || fail "nl/man1/$page.1 is not Dutch"
done
# Both languages in the desktop entry and the metainfo.
grep -q "^Comment\[nl\]=" "$D/applications/hemelkam.desktop" || fail "the desktop entry has no Dutch comment"
grep -q '<summary xml:lang="nl">' "$D/metainfo/io.github.hemelkam.metainfo.xml" ||
  fail "the metainfo has no Dutch summary"

first="$(gzip -dc "$ROOT/debian/usr/share/doc/hemelkam/changelog.Debian.gz" | head -n 1)"
[ "$first" = "hemelkam ($DEB_VERSION) unstable; urgency=medium" ] ||
  fail "changelog begins: $first"

grep -q "<release version=\"$VERSION\" date=\"[0-9]\{4\}-[0-9][0-9]-[0-9][0-9]\"/>" \
  "$D/metainfo/io.github.hemelkam.metainfo.xml" || fail "the metainfo has no release $VERSION"

# Every line of both licences in the copyright file, as its paragraph's indented body.
C="$D/doc/hemelkam/copyright"
head -n 1 "$C" | grep -q "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
  fail "the copyright file is not machine-readable"
for licence in "MIT|$SOURCE/LICENSE|Permission is hereby granted" \
    "BSD-3-Clause|$SOURCE/LICENSE.stars|Redistribution and use"; do
  name="${licence%%|*}"
  rest="${licence#*|}"
  file="${rest%%|*}"
  start="${rest#*|}"
  grep -qx "License: $name" "$C" || fail "no licence paragraph $name"
  sed -n "/^$start/,\$p" "$file" | while IFS= read -r line; do
    if [ -n "$line" ]; then
      grep -qxF " $line" "$C" || { echo "FAILED: $name line not in the copyright file: $line"; exit 1; }
    fi
  done || failures=$((failures + 1))
done

if command -v appstreamcli >/dev/null 2>&1; then
  appstreamcli validate-tree --no-net "$ROOT/default" >"$ROOT/appstream.log" 2>&1 ||
    fail "appstreamcli: $(cat "$ROOT/appstream.log")"
fi
if command -v desktop-file-validate >/dev/null 2>&1; then
  out="$(desktop-file-validate "$D/applications/hemelkam.desktop" 2>&1)" ||
    fail "desktop-file-validate: $out"
  [ -z "$out" ] || fail "desktop-file-validate: $out"
fi

[ "$failures" -eq 0 ] || exit 1
echo "install tree as expected"
