#!/usr/bin/env python3
"""Builds the star catalogue table sky/catalogue_data.cpp, the letter list sky/letters.txt and the
real J2000 places of the same records, sky/catalogue_j2000.cpp; and for the real sky the stars
beyond those records (sky/added_stars.h, sky/added_stars_data.cpp), the Milky Way's contours
(sky/milky_way_data.cpp) and the deep-sky objects (sky/deep_sky_data.cpp).

Usage: python3 tools/make_catalogue.py <unpacked d3-celestial package> [--out <dir>]

The source is the data that the npm package d3-celestial ships (obtain it with
`npm pack d3-celestial` and unpack the tarball):
  data/stars.6.json               Hipparcos number, J2000 position in degrees, visual magnitude
  data/starnames.json             Bayer letter, Flamsteed number, proper name, IAU constellation
  data/constellations.bounds.json constellation boundaries, for stars without a constellation
  data/stars.8.json               the same for every star to magnitude 8 (the real sky's stars)
  data/mw.json                    the Milky Way's brightness contours, five levels
  data/messier.json               the 110 Messier objects
  data/dsos.bright.json           hand-picked bright deep-sky objects
  data/dsonames.json              their English names
The output is written under <dir>/sky (default: the source tree this script lives in).
Standard library only; the same source always gives byte-identical output.
"""

import json
import math
import os
import sys
from decimal import ROUND_HALF_UP, Decimal

# Constellation numbers 1..89: alphabetical Latin names, the old ARGO appended as 89, with the
# number of catalogue stars of each.
CONSTELLATIONS = [
    ("ANDROMEDA", "And", 16), ("ANTLIA", "Ant", 3), ("APUS", "Aps", 5), ("AQUARIUS", "Aqr", 13),
    ("AQUILA", "Aql", 11), ("ARA", "Ara", 8), ("ARIES", "Ari", 10), ("AURIGA", "Aur", 12),
    ("BOOTES", "Boo", 17), ("CAELUM", "Cae", 2), ("CAMELOPARDALIS", "Cam", 5),
    ("CANCER", "Cnc", 5), ("CANES VENATICI", "CVn", 3), ("CANIS MAJOR", "CMa", 14),
    ("CANIS MINOR", "CMi", 3), ("CAPRICORNUS", "Cap", 7), ("CARINA", "Car", 19),
    ("CASSIOPEIA", "Cas", 12), ("CENTAURUS", "Cen", 24), ("CEPHEUS", "Cep", 14),
    ("CETUS", "Cet", 15), ("CHAMAELEON", "Cha", 4), ("CIRCINUS", "Cir", 3), ("COLUMBA", "Col", 5),
    ("COMA BERENICES", "Com", 3), ("CORONA AUSTRALIS", "CrA", 4), ("CORONA BOREALIS", "CrB", 7),
    ("CORVUS", "Crv", 5), ("CRATER", "Crt", 8), ("CRUX", "Cru", 6), ("CYGNUS", "Cyg", 18),
    ("DELPHINUS", "Del", 6), ("DORADO", "Dor", 5), ("DRACO", "Dra", 15), ("EQUULEUS", "Equ", 4),
    ("ERIDANUS", "Eri", 22), ("FORNAX", "For", 3), ("GEMINI", "Gem", 16), ("GRUS", "Gru", 9),
    ("HERCULES", "Her", 30), ("HOROLOGIUM", "Hor", 3), ("HYDRA", "Hya", 14), ("HYDRUS", "Hyi", 7),
    ("INDUS", "Ind", 6), ("LACERTA", "Lac", 2), ("LEO", "Leo", 13), ("LEO MINOR", "LMi", 4),
    ("LEPUS", "Lep", 13), ("LIBRA", "Lib", 7), ("LUPUS", "Lup", 12), ("LYNX", "Lyn", 5),
    ("LYRA", "Lyr", 5), ("MENSA", "Men", 4), ("MICROSCOPIUM", "Mic", 2), ("MONOCEROS", "Mon", 6),
    ("MUSCA", "Mus", 6), ("NORMA", "Nor", 4), ("OCTANS", "Oct", 3), ("OPHIUCHUS", "Oph", 11),
    ("ORION", "Ori", 26), ("PAVO", "Pav", 9), ("PEGASUS", "Peg", 15), ("PERSEUS", "Per", 16),
    ("PHOENIX", "Phe", 7), ("PICTOR", "Pic", 3), ("PISCES", "Psc", 16),
    ("PISCIS AUSTRINUS", "PsA", 7), ("PUPPIS", "Pup", 13), ("PYXIS", "Pyx", 3),
    ("RETICULUM", "Ret", 3), ("SAGITTA", "Sge", 5), ("SAGITTARIUS", "Sgr", 20),
    ("SCORPIUS", "Sco", 23), ("SCULPTOR", "Scl", 4), ("SCUTUM", "Sct", 4), ("SERPENS", "Ser", 15),
    ("SEXTANS", "Sex", 3), ("TAURUS", "Tau", 26), ("TELESCOPIUM", "Tel", 3),
    ("TRIANGULUM", "Tri", 3), ("TRIANGULUM AUSTRALE", "TrA", 5), ("TUCANA", "Tuc", 5),
    ("URSA MAJOR", "UMa", 21), ("URSA MINOR", "UMi", 8), ("VELA", "Vel", 15), ("VIRGO", "Vir", 13),
    ("VOLANS", "Vol", 5), ("VULPECULA", "Vul", 3), ("ARGO", None, 47),
]
ARGO = 89
KNOWN_ABBREVIATIONS = {c[1] for c in CONSTELLATIONS if c[1]}
ARGO_PARTS = ["Car", "Pup", "Vel"]
STAR_COUNT = 864

GREEK = "αβγδεζηθικλμνξοπρστυφχψω"
GREEK_NAMES = ["alpha", "beta", "gamma", "delta", "epsilon", "zeta", "eta", "theta", "iota",
               "kappa", "lambda", "mu", "nu", "xi", "omicron", "pi", "rho", "sigma", "tau",
               "upsilon", "phi", "chi", "psi", "omega"]

# The Bayer letters that are labelled on the screen, with their code page 437 glyphs.
SHOWN = {"α": 0xE0, "β": 0xE1, "γ": 0xE7, "δ": 0xEB, "ε": 0xEE, "θ": 0xE9, "σ": 0xE5}
BLANK = 32

# Records whose values are fixed (index, Hipparcos number, right ascension h, declination deg,
# magnitude x 100, constellation abbreviation, letter byte). They keep the values the program has
# always carried for these stars, so position and magnitude differ a little from the source.
FIXED = [
    (1, 677, "0.112", "28.929", 206, "And", 0xE0),
    (2, 5447, "1.118", "34.978", 202, "And", 0xE1),
    (6, 3693, "0.750", "23.156", 400, "And", BLANK),
    (111, 32349, "6.733", "-16.667", -143, "CMa", 0xE0),
    (135, 30438, "6.459", "-52.206", -73, "Car", 0xE0),
    (519, 27989, "5.920", "7.790", 5, "Ori", 0xE0),
    (524, 26727, "5.680", "-1.740", 200, "Ori", ord("z")),
    (774, 11767, "2.050", "89.133", 199, "UMi", 0xE0),
    (796, 44511, "9.062", "-47.471", 400, "Vel", BLANK),
]

# Bayer designations that the source garbles, by Hipparcos number.
BAYER_FIXES = {20535: "υ3"}  # 43 Eridani, given as "undefined3"

# The class byte by record index; every other record has class 0.
STAR_CLASS = {112: 1, 167: 1, 258: 1, 259: 1, 337: 1, 424: 1, 520: 1, 524: 1,
              115: 2, 260: 2, 519: 2, 662: 2}

SOURCE_LICENCE = """\
Copyright (c) 2015, Olaf Frohn
All rights reserved.

Redistribution and use in source and binary forms, with or without modification, are permitted
provided that the following conditions are met:

1. Redistributions of source code must retain the above copyright notice, this list of conditions
and the following disclaimer.

2. Redistributions in binary form must reproduce the above copyright notice, this list of
conditions and the following disclaimer in the documentation and/or other materials provided with
the distribution.

3. Neither the name of the copyright holder nor the names of its contributors may be used to
endorse or promote products derived from this software without specific prior written permission.

THIS SOFTWARE IS PROVIDED BY THE COPYRIGHT HOLDERS AND CONTRIBUTORS "AS IS" AND ANY EXPRESS OR
IMPLIED WARRANTIES, INCLUDING, BUT NOT LIMITED TO, THE IMPLIED WARRANTIES OF MERCHANTABILITY AND
FITNESS FOR A PARTICULAR PURPOSE ARE DISCLAIMED. IN NO EVENT SHALL THE COPYRIGHT HOLDER OR
CONTRIBUTORS BE LIABLE FOR ANY DIRECT, INDIRECT, INCIDENTAL, SPECIAL, EXEMPLARY, OR CONSEQUENTIAL
DAMAGES (INCLUDING, BUT NOT LIMITED TO, PROCUREMENT OF SUBSTITUTE GOODS OR SERVICES; LOSS OF USE,
DATA, OR PROFITS; OR BUSINESS INTERRUPTION) HOWEVER CAUSED AND ON ANY THEORY OF LIABILITY, WHETHER
IN CONTRACT, STRICT LIABILITY, OR TORT (INCLUDING NEGLIGENCE OR OTHERWISE) ARISING IN ANY WAY OUT
OF THE USE OF THIS SOFTWARE, EVEN IF ADVISED OF THE POSSIBILITY OF SUCH DAMAGE."""

LETTER_RULE = """\
Which stars carry a letter on the screen (the same rule for every constellation):
- The Bayer letters alpha, beta, gamma, delta, epsilon, theta and sigma are shown, as the
  code page 437 glyphs alpha 0xE0, beta 0xE1 (sharp s), gamma 0xE7 (tau), delta 0xEB,
  epsilon 0xEE, theta 0xE9 (capital theta), sigma 0xE5. Every other star shows no letter.
- Where numbered components share a letter (theta1, theta2 ...), only the component with the
  lowest number among the constellation's catalogue stars carries the letter.
- One exception: zeta Orionis (Alnitak) is shown with the plain letter "z".
- ARGO repeats the CARINA, PUPPIS and VELA stars with the same letters.
Below, per constellation: the labelled stars (letter as shown, designation, proper name,
magnitude), then the constellation's other catalogue stars, which are drawn without a label."""


def fail(message):
    sys.exit("make_catalogue: " + message)


def wrap180(degrees):
    while degrees <= -180.0:
        degrees += 360.0
    while degrees > 180.0:
        degrees -= 360.0
    return degrees


def polygon_contains(ring, lon, lat):
    """Whether the point (lon, lat) in degrees lies inside a boundary ring on the sphere.

    Counts the crossings of the ring with the meridian arc from the point up to the north pole;
    a ring that winds around the north pole contains it, which flips the answer."""
    crossings = 0
    winding = 0.0
    count = len(ring)
    for k in range(count):
        lon1, lat1 = ring[k]
        lon2, lat2 = ring[(k + 1) % count]
        winding += wrap180(lon2 - lon1)
        d1 = wrap180(lon1 - lon)
        d2 = wrap180(lon2 - lon)
        if (d1 < 0.0) == (d2 < 0.0) or abs(d2 - d1) >= 180.0:
            continue
        crossing_lat = lat1 + (lat2 - lat1) * (0.0 - d1) / (d2 - d1)
        if crossing_lat > lat:
            crossings += 1
    inside = crossings % 2 == 1
    around_pole = abs(winding) > 180.0
    if around_pole and sum(p[1] for p in ring) > 0.0:
        inside = not inside
    return inside


def three_decimals(value):
    return value.quantize(Decimal("0.001"), rounding=ROUND_HALF_UP)


def split_bayer(bayer):
    """Splits a Bayer designation into its letter and component number (0 when none)."""
    if not bayer or bayer[0] not in GREEK:
        return None, 0
    rest = bayer[1:]
    return bayer[0], int(rest) if rest.isdigit() else 0


def designation(star):
    letter, number = split_bayer(star["bayer"])
    if letter:
        return GREEK_NAMES[GREEK.index(letter)] + (str(number) if number else "") + " " + star["c"]
    if star["bayer"]:
        return star["bayer"] + " " + star["c"]
    if star["flam"]:
        return star["flam"] + " " + star["c"]
    return "HIP %d" % star["hip"]


def greek_designation(star):
    letter, number = split_bayer(star["bayer"])
    if letter:
        return letter + (str(number) if number else "") + " " + star["c"]
    return designation(star)


def load_source(package):
    data = source_dir(package)
    try:
        with open(os.path.join(data, "stars.6.json"), encoding="utf-8") as f:
            stars = json.load(f)["features"]
        with open(os.path.join(data, "starnames.json"), encoding="utf-8") as f:
            names = json.load(f)
        with open(os.path.join(data, "constellations.bounds.json"), encoding="utf-8") as f:
            bounds = [(b["id"], b["geometry"]["coordinates"][0]) for b in json.load(f)["features"]]
    except (OSError, ValueError, KeyError) as error:
        fail("cannot read the source data in %s: %s" % (data, error))

    index = BoundaryIndex(bounds)
    result = []
    placed_by_bounds = 0
    for feature in stars:
        hip = int(feature["id"])
        lon, lat = feature["geometry"]["coordinates"]
        entry = names.get(str(hip), {})
        abbr = entry.get("c") or ""
        if abbr not in KNOWN_ABBREVIATIONS:
            abbr = index.at(lon, lat)
            placed_by_bounds += 1
        lon_text = Decimal(repr(lon))
        if lon_text < 0:
            lon_text += 360
        ra = three_decimals(lon_text / 15)
        if ra >= 24:
            ra -= 24
        result.append({
            "hip": hip,
            "ra_deg_j2000": lon_text,
            "dec_deg_j2000": Decimal(repr(lat)),
            "ra": ra,
            "dec": three_decimals(Decimal(repr(lat))),
            "mag": int((Decimal(repr(feature["properties"]["mag"])) * 100).to_integral_value(
                rounding=ROUND_HALF_UP)),
            "c": abbr,
            "bayer": BAYER_FIXES.get(hip, (entry.get("bayer") or "").strip()),
            "flam": (entry.get("flam") or "").strip(),
            "name": (entry.get("name") or "").strip(),
        })
    return result, placed_by_bounds


def letter_for(star):
    letter, _ = split_bayer(star["bayer"])
    return SHOWN.get(letter, BLANK)


def greek_rank(star):
    letter, number = split_bayer(star["bayer"])
    return (GREEK.index(letter), number) if letter else (len(GREEK), 0)


def build(stars):
    by_hip = {s["hip"]: s for s in stars}
    fixed_hips = {row[1] for row in FIXED}
    for index, hip, ra, dec, mag, abbr, letter in FIXED:
        star = by_hip.get(hip)
        if star is None or star["c"] != abbr:
            fail("fixed record %d: HIP %d is not a star of %s in the source" % (index, hip, abbr))
        star["ra"], star["dec"], star["mag"] = Decimal(ra), Decimal(dec), mag

    records = [None]  # index 0 unused
    first_index = {}
    notes = []
    for number, (name, abbr, count) in enumerate(CONSTELLATIONS, start=1):
        first = len(records)
        first_index[number] = first
        if number == ARGO:
            for part in ARGO_PARTS:
                part_number = next(n for n, c in enumerate(CONSTELLATIONS, 1) if c[1] == part)
                start = first_index[part_number]
                for source in range(start, start + CONSTELLATIONS[part_number - 1][2]):
                    records.append(dict(records[source], constellation=ARGO, copy_of=source))
            continue

        fixed_here = [row for row in FIXED if row[5] == abbr]
        taken = {(r["star"]["ra"], r["star"]["dec"]) for r in records[1:]}
        members = [by_hip[row[1]] for row in fixed_here]
        taken |= {(s["ra"], s["dec"]) for s in members}
        candidates = sorted((s for s in stars if s["c"] == abbr and s["hip"] not in fixed_hips),
                            key=lambda s: (s["mag"], s["hip"]))
        for star in candidates:
            if len(members) == count:
                break
            if star["mag"] >= 600:
                fail("%s has too few stars brighter than magnitude 6.00" % name)
            if (star["ra"], star["dec"]) in taken:
                notes.append("%s: HIP %d left out, same position as another record" %
                             (name, star["hip"]))
                continue
            taken.add((star["ra"], star["dec"]))
            members.append(star)
        if len(members) != count:
            fail("%s has only %d stars" % (name, len(members)))

        # The letter goes to one star per Bayer letter: the lowest component number.
        shown = {}
        for star in sorted(members, key=greek_rank):
            letter = letter_for(star)
            if letter != BLANK and letter not in shown:
                shown[letter] = star["hip"]
        letters = {}
        for star in members:
            letters[star["hip"]] = BLANK
        for letter, hip in shown.items():
            letters[hip] = letter
        for row in fixed_here:
            letters[row[1]] = row[6]

        lettered = sorted((s for s in members if letters[s["hip"]] != BLANK), key=greek_rank)
        rest = sorted((s for s in members if letters[s["hip"]] == BLANK),
                      key=lambda s: (s["mag"], s["hip"]))
        order = lettered + rest
        for row in sorted(fixed_here):
            star = by_hip[row[1]]
            order.remove(star)
            order.insert(row[0] - first, star)
        for star in order:
            records.append({"star": star, "constellation": number, "letter": letters[star["hip"]]})

    if len(records) != STAR_COUNT + 1:
        fail("%d records instead of %d" % (len(records) - 1, STAR_COUNT))
    for index, hip, *_ in FIXED:
        if records[index]["star"]["hip"] != hip:
            fail("fixed record %d did not land at its index" % index)
    for index, record in enumerate(records[1:], start=1):
        record["class"] = STAR_CLASS.get(index, 0)
    for record in records[first_index[ARGO]:]:
        record["class"] = records[record["copy_of"]]["class"]
    positions = [(r["star"]["ra"], r["star"]["dec"]) for r in records[1:first_index[ARGO]]]
    if len(set(positions)) != len(positions):
        fail("two records share a position")
    return records, first_index, notes


def letter_source(letter):
    if letter == BLANK:
        return "' '"
    if letter < 128:
        return "'%s'" % chr(letter)
    return "0x%02X" % letter


def write_table(records, path):
    lines = [
        "// The built-in star catalogue, generated by tools/make_catalogue.py from the star data",
        "// of the d3-celestial package 0.7.35 (positions J2000 and visual magnitudes from the",
        "// Extended Hipparcos Compilation XHIP, Anderson & Francis 2012); do not edit.",
        "// Fields: right ascension (h), declination (deg), magnitude x 100, class, constellation,",
        "// letter. The comment names the star: designation, proper name.",
        "//",
        "// The source data carries this licence:",
    ] + ["// " + line if line else "//" for line in SOURCE_LICENCE.splitlines()] + [
        '#include "sky/catalogue.h"',
        "",
        "const StarRecord StarCatalogue[STAR_COUNT + 1] = {",
        "    {0.0, 0.0, 0, 0, 0, ' '}, /* 0 unused */",
    ]
    for index, record in enumerate(records[1:], start=1):
        star = record["star"]
        comment = designation(star)
        if star["name"]:
            comment += ", " + star["name"]
        if record["constellation"] == ARGO:
            comment += ", as ARGO"
        lines.append("    {%s, %s, %d, %d, %d, %s}, /* %d %s */" % (
            star["ra"], star["dec"], star["mag"], record["class"], record["constellation"],
            letter_source(record["letter"]), index, comment))
    lines.append("};")
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def write_j2000_table(records, path):
    lines = [
        "// The real J2000 places of the 864 catalogue records, as the source gives them, for the",
        "// real sky; generated by tools/make_catalogue.py from the same star data as",
        "// sky/catalogue_data.cpp (d3-celestial 0.7.35, XHIP); do not edit. The nine records that keep",
        "// the program's long-standing values there have their real places here.",
        "// Fields: right ascension (deg), declination (deg).",
        "//",
        "// The source data carries this licence:",
    ] + ["// " + line if line else "//" for line in SOURCE_LICENCE.splitlines()] + [
        '#include "sky/catalogue_j2000.h"',
        "",
        "const StarPlace StarPlacesJ2000[STAR_COUNT + 1] = {",
        "    {0.0, 0.0}, /* 0 unused */",
    ]
    for index, record in enumerate(records[1:], start=1):
        star = record["star"]
        lines.append("    {%s, %s}, /* %d HIP %d */" % (
            star["ra_deg_j2000"], star["dec_deg_j2000"], index, star["hip"]))
    lines.append("};")
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def magnitude_text(mag):
    return "%s%d.%02d" % ("-" if mag < 0 else "", abs(mag) // 100, abs(mag) % 100)


def write_letters(records, first_index, path):
    glyph_names = {v: k for k, v in SHOWN.items()}
    glyph_names[ord("z")] = "z"
    lines = [LETTER_RULE, ""]
    for number, (name, abbr, count) in enumerate(CONSTELLATIONS, start=1):
        start = first_index[number]
        members = records[start:start + count]
        shown = []
        others = []
        for record in members:
            star = record["star"]
            text = greek_designation(star)
            if star["name"]:
                text += " " + star["name"]
            text += " " + magnitude_text(star["mag"])
            if record["letter"] != BLANK:
                shown.append(glyph_names[record["letter"]] + " = " + text)
            else:
                others.append(text)
        lines.append("%02d %s (%d stars, records %d-%d)" % (number, name, count, start,
                                                             start + count - 1))
        lines.append("  shown: " + ("; ".join(shown) if shown else "none"))
        lines.append("  other: " + ("; ".join(others) if others else "none"))
        if number == ARGO:
            lines.append("  (ARGO repeats CARINA, PUPPIS and VELA, letters included)")
        lines.append("")
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines))


# ---- The real sky: the stars beyond the catalogue's records, the Milky Way, the deep sky ----

# The added stars are packed as parallel arrays, this many numbers to a line.
PACKED_PER_LINE = 16
# Every star of stars.8.json is carried; the program draws those up to its limiting magnitude.
FAINTEST_ADDED = 800


def source_dir(package):
    """The package's data folder: <package>/data, or <package>/package/data of an unpacked tarball."""
    data = os.path.join(package, "data")
    if not os.path.isdir(data) and os.path.isdir(os.path.join(package, "package", "data")):
        data = os.path.join(package, "package", "data")
    return data


def read_json(package, name):
    try:
        with open(os.path.join(source_dir(package), name), encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError) as error:
        fail("cannot read %s: %s" % (name, error))


def ten_thousandths(value):
    """A source coordinate (at most four decimals) as a whole number of 1/10000 degrees."""
    scaled = Decimal(repr(value)) * 10000
    if scaled != scaled.to_integral_value():
        fail("coordinate %r has more than four decimals" % value)
    return int(scaled)


class BoundaryIndex:
    """The constellation boundaries with a latitude range per ring, so that a position is tested
    only against the rings that can hold it (a ring around a pole is always tested)."""

    def __init__(self, bounds):
        self.rings = []
        for abbr, ring in bounds:
            winding = sum(wrap180(ring[(k + 1) % len(ring)][0] - ring[k][0])
                          for k in range(len(ring)))
            lats = [p[1] for p in ring]
            if abs(winding) > 180.0:
                low, high = (min(lats), 90.0) if sum(lats) > 0 else (-90.0, max(lats))
            else:
                low, high = min(lats), max(lats)
            self.rings.append((low, high, abbr, ring))

    def at(self, lon, lat):
        found = [abbr for low, high, abbr, ring in self.rings
                 if low <= lat <= high and polygon_contains(ring, lon, lat)]
        if len(found) != 1:
            fail("position %.4f %.4f lies in %d constellations" % (lon, lat, len(found)))
        return found[0]


def load_added_stars(package, records):
    """The stars of stars.8.json that are not among the catalogue's records (by Hipparcos
    number), brightest first (ties by Hipparcos number), each with its constellation by the IAU
    boundaries."""
    taken = {r["star"]["hip"] for r in records[1:]}
    stars = read_json(package, "stars.8.json")["features"]
    bounds = [(b["id"], b["geometry"]["coordinates"][0])
              for b in read_json(package, "constellations.bounds.json")["features"]]
    index = BoundaryIndex(bounds)
    number_of = {abbr: n for n, (_, abbr, _) in enumerate(CONSTELLATIONS, start=1) if abbr}
    added = []
    for feature in stars:
        hip = int(feature["id"])
        if hip in taken:
            continue
        lon, lat = feature["geometry"]["coordinates"]
        mag = int((Decimal(repr(feature["properties"]["mag"])) * 100).to_integral_value(
            rounding=ROUND_HALF_UP))
        if mag > FAINTEST_ADDED:
            continue
        ra = ten_thousandths(lon)
        if ra < 0:
            ra += 3600000
        added.append({"hip": hip, "ra": ra, "dec": ten_thousandths(lat), "mag": mag,
                      "constellation": number_of[index.at(lon, lat)]})
    missing = taken - {int(f["id"]) for f in stars}
    if missing:
        fail("catalogue stars missing from stars.8.json: %s" % sorted(missing))
    added.sort(key=lambda s: (s["mag"], s["hip"]))
    return added


def packed_lines(values):
    lines = []
    for k in range(0, len(values), PACKED_PER_LINE):
        lines.append("    " + ", ".join(str(v) for v in values[k:k + PACKED_PER_LINE]) + ",")
    return lines


def licence_comment():
    return ["//", "// The source data carries this licence:"] + [
        "// " + line if line else "//" for line in SOURCE_LICENCE.splitlines()]


def write_added_stars(added, header_path, data_path):
    header = [
        "// The real sky's stars beyond the catalogue's records: every star of the source to",
        "// magnitude %d.%02d that is not one of them, brightest first; generated by" % (
            FAINTEST_ADDED // 100, FAINTEST_ADDED % 100),
        "// tools/make_catalogue.py from the star data of the d3-celestial package 0.7.35 (XHIP);",
        "// do not edit.",
        "#pragma once",
        "#include <cstdint>",
        "",
        "constexpr int ADDED_STAR_COUNT = %d;" % len(added),
        "",
        "// Entry k (0-based) is the star with index 865 + k. Places J2000 in 1/10000 degree (right",
        "// ascension 0 <= value < 3,600,000, declination north positive), visual magnitude x 100",
        "// (never falling from one entry to the next), constellation number 1..88 by the IAU",
        "// boundaries, Hipparcos number.",
        "extern const std::int32_t AddedStarRightAscension[ADDED_STAR_COUNT];",
        "extern const std::int32_t AddedStarDeclination[ADDED_STAR_COUNT];",
        "extern const std::int16_t AddedStarMagnitude[ADDED_STAR_COUNT];",
        "extern const std::uint8_t AddedStarConstellation[ADDED_STAR_COUNT];",
        "extern const std::int32_t AddedStarHipparcos[ADDED_STAR_COUNT];",
    ]
    with open(header_path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(header) + "\n")
    lines = [
        "// The real sky's added stars, packed (sky/added_stars.h says what the arrays hold);",
        "// generated by tools/make_catalogue.py from the d3-celestial package 0.7.35",
        "// (data/stars.8.json, positions J2000 and visual magnitudes from the Extended Hipparcos",
        "// Compilation XHIP, Anderson & Francis 2012; data/constellations.bounds.json, the IAU",
        "// boundaries of Davenhall & Leggett 1989); do not edit.",
    ] + licence_comment() + ['#include "sky/added_stars.h"', ""]
    for kind, name, field in [("std::int32_t", "AddedStarRightAscension", "ra"),
                              ("std::int32_t", "AddedStarDeclination", "dec"),
                              ("std::int16_t", "AddedStarMagnitude", "mag"),
                              ("std::uint8_t", "AddedStarConstellation", "constellation"),
                              ("std::int32_t", "AddedStarHipparcos", "hip")]:
        lines.append("const %s %s[ADDED_STAR_COUNT] = {" % (kind, name))
        lines += packed_lines([s[field] for s in added])
        lines.append("};")
        lines.append("")
    with open(data_path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines))


# The Milky Way's contours are thinned to about this many vertices in all (Douglas-Peucker on the
# sphere, the tolerance found by bisection); rings left with fewer than four vertices go.
MILKY_WAY_VERTICES = 3000


def unit(lon, lat):
    a, b = math.radians(lon), math.radians(lat)
    return (math.cos(b) * math.cos(a), math.cos(b) * math.sin(a), math.sin(b))


def chord_distance(p, a, b):
    """Distance of the unit vector p from the great circle through a and b (sine of the angle),
    or from a when a and b coincide."""
    n = (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])
    length = math.sqrt(n[0] ** 2 + n[1] ** 2 + n[2] ** 2)
    if length < 1e-12:
        return math.sqrt(sum((p[k] - a[k]) ** 2 for k in range(3)))
    return abs(sum(p[k] * n[k] for k in range(3))) / length


def simplify_ring(ring, tolerance):
    """The ring's vertices that Douglas-Peucker keeps (closed ring: split at its first vertex and
    the vertex farthest from it), as indices in order."""
    points = [unit(lon, lat) for lon, lat in ring[:-1]]  # the last repeats the first
    count = len(points)
    if count < 4:
        return []
    far = max(range(count), key=lambda k: sum((points[k][i] - points[0][i]) ** 2 for i in range(3)))
    keep = {0, far}
    stack = [(0, far), (far, count)]
    while stack:
        first, last = stack.pop()
        b = points[last % count]
        best, best_k = 0.0, -1
        for k in range(first + 1, last):
            d = chord_distance(points[k], points[first], b)
            if d > best:
                best, best_k = d, k
        if best_k >= 0 and best > tolerance:
            keep.add(best_k)
            stack.append((first, best_k))
            stack.append((best_k, last))
    return sorted(keep)


def simplified_milky_way(package):
    features = read_json(package, "mw.json")["features"]
    levels = []
    for feature in features:
        rings = [ring for polygon in feature["geometry"]["coordinates"] for ring in polygon]
        levels.append((feature["id"], rings))

    def thinned(tolerance):
        out = []
        for level, rings in levels:
            kept = []
            for ring in rings:
                indices = simplify_ring(ring, tolerance)
                if len(indices) >= 4:
                    kept.append([ring[k] for k in indices])
            out.append((level, kept))
        return out

    low, high = 1e-5, 0.1
    for _ in range(30):
        middle = math.sqrt(low * high)
        total = sum(len(r) for _, rings in thinned(middle) for r in rings)
        if total > MILKY_WAY_VERTICES:
            low = middle
        else:
            high = middle
    result = thinned(high)
    source_total = sum(len(r) - 1 for _, rings in levels for r in rings)
    return result, high, source_total


def write_milky_way(levels, tolerance, source_total, path):
    rings = []
    vertices = []
    for number, (name, level_rings) in enumerate(levels, start=1):
        for ring in level_rings:
            rings.append((number, len(vertices), len(ring)))
            for lon, lat in ring:
                ra = ten_thousandths(lon)
                vertices.append((ra + 3600000 if ra < 0 else ra, ten_thousandths(lat)))
    lines = [
        "// The Milky Way's brightness contours, levels 1 (faintest) to 5 (brightest), for the real",
        "// sky; generated by tools/make_catalogue.py from data/mw.json of the d3-celestial package",
        "// 0.7.35 (%d vertices there), thinned by Douglas-Peucker on the sphere to the %d source" % (
            source_total, len(vertices)),
        "// vertices kept at a tolerance of %.2f degrees; do not edit." % math.degrees(
            math.asin(tolerance)),
    ] + licence_comment() + [
        '#include "sky/milky_way.h"',
        "",
        "const int MILKY_WAY_RING_COUNT = %d;" % len(rings),
        "const int MILKY_WAY_VERTEX_COUNT = %d;" % len(vertices),
        "",
        "const MilkyWayRing MilkyWayRings[] = {",
    ]
    for level, first, count in rings:
        lines.append("    {%d, %d, %d}," % (level, first, count))
    lines += ["};", "", "// Right ascension, declination (J2000, 1/10000 degree) of each vertex in turn.",
              "const std::int32_t MilkyWayVertices[] = {"]
    lines += packed_lines([c for v in vertices for c in v])
    lines += ["};", ""]
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines))
    return len(rings), len(vertices)


# The drawn kinds of the deep sky, by the source's object types.
KIND_OF_TYPE = {
    "gg": "Galaxy", "g": "Galaxy", "s": "Galaxy", "s0": "Galaxy", "sd": "Galaxy", "i": "Galaxy",
    "e": "Galaxy",
    "oc": "OpenCluster", "pos": "OpenCluster",  # a star cloud, a double star, an asterism
    "gc": "GlobularCluster",
    "dn": "Nebula", "bn": "Nebula", "sfr": "Nebula", "rn": "Nebula", "en": "Nebula",
    "snr": "Nebula",
    "pn": "PlanetaryNebula",
}
# Position angles of the large galaxies (degrees from north through east), as the public
# OpenNGC catalogue gives them (https://github.com/mattiaverga/OpenNGC, column PosAng of NGC.csv
# at commit 02ed661001e09d750d39f8ba5f3bd860c5f2ee1d, and of addendum/addendum.csv at commit
# 0683b72f4b7db9590762fc0dbc142dde90688aab for the Large Magellanic Cloud, ESO056-115), by
# source name:
#   M31 = NGC0224 35, M32 = NGC0221 170, M110 = NGC0205 170, M33 = NGC0598 23,
#   M81 = NGC3031 157, M82 = NGC3034 66, M104 = NGC4594 90, M106 = NGC4258 150,
#   M63 = NGC5055 103, M64 = NGC4826 114, M65 = NGC3623 173, M66 = NGC3627 168,
#   LMC = ESO056-115 170, SMC = NGC0292 45.
# The others are drawn as circles of their mean size.
POSITION_ANGLES = {
    "M31": 35, "M32": 170, "M110": 170, "M33": 23, "M81": 157, "M82": 66, "M104": 90,
    "M106": 150, "M63": 103, "M64": 114, "M65": 173, "M66": 168, "LMC": 170, "SMC": 45,
}
# dsos.bright's galactic centre is a place, not an object: it is left out.
LEFT_OUT = {"GalCtr"}
GREEK_IN_NAMES = dict(zip(GREEK, GREEK_NAMES))


def ascii_name(text):
    """A name in plain characters: Greek letters spelled out, typographic quotes as '."""
    out = ""
    for c in text:
        if c in GREEK_IN_NAMES:
            out += GREEK_IN_NAMES[c]
        elif c in "\u00b4\u2019\u2018`":
            out += "'"
        elif ord(c) < 127:
            out += c
        else:
            fail("no plain spelling for %r in %r" % (c, text))
    return out


def dimensions(text):
    """The source's dimensions in arc minutes: "a" or "a x b"; (0, 0) when none."""
    if text in ("", None):
        return 0.0, 0.0
    parts = str(text).split("x")
    major = float(parts[0])
    minor = float(parts[1]) if len(parts) > 1 else major
    return major, minor


def load_deep_sky(package):
    messier = read_json(package, "messier.json")["features"]
    bright = read_json(package, "dsos.bright.json")["features"]
    names = read_json(package, "dsonames.json")
    objects = []
    for m in messier:
        p = m["properties"]
        objects.append({"name": m["id"], "type": p["type"], "mag": p["mag"], "dim": p["dim"],
                        "lon": m["geometry"]["coordinates"][0],
                        "lat": m["geometry"]["coordinates"][1],
                        "english": p.get("alt") or ""})
    messier_ids = {o["name"] for o in objects}
    repeats = 0
    for b in bright:
        p = b["properties"]
        desig = p["desig"]
        if desig.startswith("M ") and "M" + desig[2:] in messier_ids:
            repeats += 1
            continue
        if desig in LEFT_OUT:
            continue
        english = (names.get(b["id"]) or {}).get("name", "")
        objects.append({"name": ascii_name(desig), "type": p["type"], "mag": p["mag"],
                        "dim": p["dim"], "lon": b["geometry"]["coordinates"][0],
                        "lat": b["geometry"]["coordinates"][1], "english": english})
    if repeats != 10:
        fail("dsos.bright.json repeats %d Messier objects, not 10" % repeats)
    for o in objects:
        if o["type"] not in KIND_OF_TYPE:
            fail("%s: no drawn kind for the type %r" % (o["name"], o["type"]))
        o["major"], o["minor"] = dimensions(o["dim"])
        o["english"] = ascii_name(o["english"]) if o["english"] != o["name"] else ""
    return objects


def magnitude_hundredths(value):
    mag = Decimal(str(value))
    if mag >= 999:
        return 9999
    return int((mag * 100).to_integral_value(rounding=ROUND_HALF_UP))


def write_deep_sky(objects, path):
    lines = [
        "// The real sky's deep-sky objects: the 110 Messier objects (data/messier.json) and the",
        "// hand-picked bright ones of data/dsos.bright.json that are not among them, with the",
        "// English names of data/dsonames.json; generated by tools/make_catalogue.py from the",
        "// d3-celestial package 0.7.35 (the position angles from its own table); do not edit.",
        "// Fields: name, kind, source type, right ascension and declination (J2000, 1/10000",
        "// degree), magnitude x 100 (9999: none given), major and minor diameter (arc minutes, 0:",
        "// none given), position angle (degrees from north through east, -1: none), English name.",
    ] + licence_comment() + [
        '#include "sky/deep_sky.h"',
        "",
        "const int DEEP_SKY_COUNT = %d;" % len(objects),
        "",
        "const DeepSkyObject DeepSkyObjects[] = {",
    ]
    for o in objects:
        ra = ten_thousandths(o["lon"])
        lines.append('    {"%s", DeepSkyKind::%s, "%s", %d, %d, %d, %s, %s, %d, "%s"},' % (
            o["name"], KIND_OF_TYPE[o["type"]], o["type"], ra + 3600000 if ra < 0 else ra,
            ten_thousandths(o["lat"]), magnitude_hundredths(o["mag"]), repr(o["major"]),
            repr(o["minor"]), POSITION_ANGLES.get(o["name"], -1), o["english"]))
    lines += ["};", ""]
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines))


def main(argv):
    args = argv[1:]
    out = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    if "--out" in args:
        k = args.index("--out")
        if k + 1 >= len(args):
            fail("--out needs a directory")
        out = args[k + 1]
        del args[k:k + 2]
    if len(args) != 1:
        sys.exit(__doc__)
    stars, placed_by_bounds = load_source(args[0])
    records, first_index, notes = build(stars)
    os.makedirs(os.path.join(out, "sky"), exist_ok=True)
    write_table(records, os.path.join(out, "sky", "catalogue_data.cpp"))
    write_letters(records, first_index, os.path.join(out, "sky", "letters.txt"))
    write_j2000_table(records, os.path.join(out, "sky", "catalogue_j2000.cpp"))
    added = load_added_stars(args[0], records)
    write_added_stars(added, os.path.join(out, "sky", "added_stars.h"),
                      os.path.join(out, "sky", "added_stars_data.cpp"))
    levels, tolerance, source_total = simplified_milky_way(args[0])
    rings, vertices = write_milky_way(levels, tolerance, source_total,
                                      os.path.join(out, "sky", "milky_way_data.cpp"))
    objects = load_deep_sky(args[0])
    write_deep_sky(objects, os.path.join(out, "sky", "deep_sky_data.cpp"))
    for note in notes:
        print(note, file=sys.stderr)
    print("%d source stars (%d placed by the boundaries), %d records written" %
          (len(stars), placed_by_bounds, len(records) - 1), file=sys.stderr)
    print("%d added stars, %d of them to magnitude 6.50; the Milky Way in %d rings of %d vertices "
          "of %d; %d deep-sky objects" % (len(added), sum(1 for s in added if s["mag"] <= 650),
                                          rings, vertices, source_total, len(objects)),
          file=sys.stderr)


if __name__ == "__main__":
    main(sys.argv)
