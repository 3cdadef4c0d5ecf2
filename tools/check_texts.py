#!/usr/bin/env python3
"""Checks the constellation texts (texts/constellations_*.txt) against the rules of the text and
against the star catalogue (sky/catalogue_data.cpp):

- every line holds at most 40 characters;
- a word broken at a line end ("hemel-" / "equator") is broken at a point named in
  ALLOWED_BREAKS below, a compound or syllable boundary checked by an editor, and both halves
  hold a vowel;
- every Greek letter in a constellation's text is one that is drawn beside one of that
  constellation's stars;
- a letter followed by a star name names the star the catalogue gives that letter;
- a magnitude in parentheses after a star, "(2,1)" or "(0,0 tot 1,6)", agrees with the
  catalogue's magnitude at the precision written;
- the house style: one word for each thing (see the STYLE lists below);
- every claim that a star or a figure never sets, never rises, or can be seen with binoculars,
  holds at 52 degrees North by the catalogue's declinations.

The Dutch texts are texts/constellations_*.txt, the English ones texts/en/constellations_*.txt;
the folder tells the language, which sets the decimal mark, the checked word breaks, the house
style and the phrases of the claims.

Every fault is printed as "file:line: message"; the exit code is 1 when there was one, else 0.

  check_texts.py [--root DIR] [FILE ...]

DIR is the source tree (default: the folder above this script); without FILEs the text files of
both languages are read.
"""
import argparse
import pathlib
import re
import sys

TEXT_WIDTH = 40

# Where a star never sets and never rises for the texts' observer, 52 degrees North.
HOME_LATITUDE = 52.0

VOWELS = set("aeiouyáéíóúàèëïöüâêîôû")


def greek_bytes(converter):
    """The Greek letters the text converter takes, by their code page 437 byte: its table's lines
    "case U'\\u03B1': return 0xE0; // alpha". The star labels use the same bytes."""
    table = {}
    for match in re.finditer(r"case U'\\u(03[0-9A-Fa-f]{2})': return (0x[0-9A-Fa-f]{2});",
                             converter.read_text(encoding="utf-8")):
        table[int(match.group(2), 16)] = chr(int(match.group(1), 16))
    if not table:
        sys.exit(f"{converter}: no Greek letters found in the converter's table")
    return table


# The Greek letters a text may use (code page 437 has these glyphs) by their byte, which is also
# the catalogue's label byte of a letter drawn on the screen.
LABEL_LETTERS = greek_bytes(pathlib.Path(__file__).resolve().parent / "textconv.cpp")
TEXT_LETTERS = "".join(sorted(LABEL_LETTERS.values()))
LETTER_NAMES = {"alpha": "α", "beta": "β", "gamma": "γ", "delta": "δ", "epsilon": "ε",
                "theta": "θ", "sigma": "σ"}

# A star without a letter on the screen is named in full, "R Coronae Borealis", never
# abbreviated; these are the genitives the texts use, with the catalogue's abbreviation, so that
# a magnitude after such a name is checked too.
GENITIVES = {"Leonis Minoris": "LMi", "Coronae Borealis": "CrB", "Ceti": "Cet", "Eridani": "Eri",
             "Pegasi": "Peg", "Cancri": "Cnc", "Leporis": "Lep"}
ABBREVIATED_STAR = (r"\b(?:\d+|[A-Z]{1,2}) (?:And|Ant|Aps|Aqr|Aql|Ara|Ari|Aur|Boo|Cae|Cam|Cnc|CVn|"
                    r"CMa|CMi|Cap|Car|Cas|Cen|Cep|Cet|Cha|Cir|Col|Com|CrA|CrB|Crv|Crt|Cru|Cyg|Del|"
                    r"Dor|Dra|Equ|Eri|For|Gem|Gru|Her|Hor|Hya|Hyi|Ind|Lac|Leo|LMi|Lep|Lib|Lup|Lyn|"
                    r"Lyr|Men|Mic|Mon|Mus|Nor|Oct|Oph|Ori|Pav|Peg|Per|Phe|Pic|Psc|PsA|Pup|Pyx|Ret|"
                    r"Sge|Sgr|Sco|Scl|Sct|Ser|Sex|Tau|Tel|Tri|TrA|Tuc|UMa|UMi|Vel|Vir|Vol|Vul)\b")


class Language:
    """What differs between the editions: the decimal mark, the word of a magnitude range, the
    checked word breaks, the house style, the Dutch or English forms of star names, and the
    phrases that claim a star never sets, never rises, or can be seen from here at all."""

    def __init__(self, name, decimal, range_word, breaks, style, name_forms, claims, part, groups,
                 article):
        self.name = name
        # An article before a quoted meaning, also across a line end: it goes inside the quotes.
        self.article = re.compile(article)
        self.decimal = decimal
        self.range_word = range_word
        self.breaks = breaks
        self.style = style
        self.name_forms = name_forms
        # (pattern, kind): kind "never sets", "never rises" or "rises".
        self.claims = [(re.compile(pattern), kind) for pattern, kind in claims]
        # A clause naming a part of the figure ("the northern part") claims it of some stars.
        self.part = re.compile(part)
        # Groups of stars a clause may name, by designation: {word: [designation]}.
        self.groups = groups


# Word breaks at a line end that an editor has checked: the word with a hyphen at the break.
# A break that is not here fails the check; add it only when it is at a break point of the
# language, between the parts of a compound where the word has them.
DUTCH_BREAKS = {
    "aard-godin",
    "achterste-voren",
    "Adelaars-nevel",
    "bedekkings-veranderlijke",
    "dieren-riembeeld",
    "dierenriem-beeld",
    "dubbel-ster",
    "Fornax-cluster",
    "ge-rechtigheid",
    "groen-blauw",
    "hemel-equator",
    "lente-punt",
    "licht-sterker",
    "na-zomer",
    "negentiende-eeuwse",
    "ont-hoofdde",
    "ont-hoofde",
    "sterren-beeld",
    "sterren-hoop",
    "twee-duizend",
    "voor-helft",
    "Water-slang",
    "Weeg-schaal",
    "winter-avonden",
    "zee-monster",
    "zee-vaarders",
    "zomer-avonden",
    "Zomer-driehoek",
}

# English breaks, at the points English dictionaries hyphenate.
ENGLISH_BREAKS = {
    "con-stellation",
    "constel-lation",
    "equa-tor",
    "eclip-tic",
    "bino-culars",
    "tele-scope",
    "super-giant",
    "nine-teenth",
    "nineteenth-century",
    "south-ern",
    "north-ern",
    "hori-zon",
    "bright-est",
    "Argo-nauts",
}

# The rules of both languages, checked after each language's own.
SHARED_STYLE = [
    (ABBREVIATED_STAR, "name the star in full: 'R Coronae Borealis'"),
    (r"  ", "two blanks in a row"),
    (r" $", "a blank at the end of the line"),
]

DUTCH_STYLE = [
    (r"\bhemelevenaar", "write 'hemelequator'"),
    (r"\b[Ee]kliptica", "write 'ecliptica'"),
    (r"Altaïr", "write 'Altair'"),
    (r"[a-z,;] Zon\b", "write 'zon' (lower case)"),
    (r"[a-z,;] Maan\b", "write 'maan' (lower case)"),
    (r"\bTweelingen\b", "write 'Tweeling', as the header does"),
    (r"[Gg]ulden vlies", "write 'Gulden Vlies'"),
    (r"steel van de Grote Beer", "write 'steel van de Grote Wagen'"),
    (r"(?<![Vv]erre)(?<![a-z])kijker", "write 'verrekijker' (binoculars) or 'telescoop'"),
    (r"\b[Ww]e\b|\bons(?= [a-z]+ (?:zien|ziet)\b)", "address the reader as 'u'"),
    (r"\bmagnitude\b|\bmag\.|\d+e grootte", "give a magnitude as a number: '(2,1)'"),
    (r"(?:^|[\s(])'(?!s\b|t\b)", "quote with double quotes"),
    (r"\bPC\b", "write 'pc'"),
    (r"onzichtbaar|nooit te zien|nooit boven de|(?<=\S )nooit op\b(?<!ons nooit op)",
     "say 'komt bij ons nooit op'"),
    (r"symbolische uitleg(?! van de hemel)(?!$)", "write 'symbolische uitleg van de hemel'"),
    (r"Driekoningen", "write 'Drie Koningen'"),
    (r"\bhier (?:nooit|amper|nauwelijks)\b", "say 'bij ons' for the view from 52 degrees North"),
] + SHARED_STYLE

ENGLISH_STYLE = [
    (r"\bcolor\b|\bgray\b|\bcenter\b", "British spelling: 'colour', 'grey', 'centre'"),
    (r"\bmagnitude\b|\bmag\.", "give a magnitude as a number: '(2.1)'"),
    (r"(?:^|[\s(])'(?!s\b)", "quote with double quotes"),
    (r"\binvisible\b|never seen\b|never visible|never above the|\bnot visible|never rises? here",
     "say 'never rises at 52° N'"),
    (r"never sets? here", "say 'never sets at 52° N'"),
    (r"\(-?\d+,\d", "a decimal point, not a comma: '(2.1)'"),
    (r"\b(?:the|a) (?:sun|moon)\b", "write 'the Sun' and 'the Moon'"),
] + SHARED_STYLE

# The seven bright stars of the Plough, which the texts name as a group.
PLOUGH = ["alpha UMa", "beta UMa", "gamma UMa", "delta UMa", "epsilon UMa", "zeta UMa", "eta UMa"]

DUTCH = Language(
    "nl", ",", "tot", DUTCH_BREAKS, DUTCH_STYLE,
    {"Betelgeuze": "Betelgeuse", "Wega": "Vega", "Labrum": "Labr"},
    [(r"gaat (?:bij ons |hier )?nooit onder", "never sets"),
     (r"komt (?:bij ons |hier )?(?:nooit|net niet) op", "never rises"),
     (r"met een verrekijker te (?:zien|vinden)", "rises")],
    r"\b(?:deel|eind|noordrand|zuidrand|kop|staart)\b",
    {"Wagen": PLOUGH},
    r"\b(?:[Dd]e|[Hh]et|[Ee]en) \"")

ENGLISH = Language(
    "en", ".", "to", ENGLISH_BREAKS, ENGLISH_STYLE,
    {"Labrum": "Labr"},
    [(r"never sets? at 52° N", "never sets"),
     (r"never rises? at 52° N|just fails to rise at 52° N", "never rises"),
     (r"(?:visible|seen|found) (?:in|with) binoculars", "rises")],
    r"\b(?:part|edge|end|head|tail)\b",
    {"Dipper": PLOUGH},
    r"\b(?:[Tt]he|[Aa]n?) \"")


def language_of(path):
    """The English texts live in texts/en/, the Dutch ones beside them."""
    return ENGLISH if path.resolve().parent.name == "en" else DUTCH


LINE_RE = re.compile(r"^\[(\d\d)\] (.*)$")
STAR_RE = re.compile(
    r"\{\s*(-?[\d.]+),\s*(-?[\d.]+),\s*(-?\d+),\s*(\d+),\s*(\d+),\s*(0x[0-9A-Fa-f]{2}|'.')\},"
    r"\s*/\*\s*(\d+)\s+([^,*]+?)(?:,\s*([^*]+?))?\s*\*/")


class Star:
    def __init__(self, declination, magnitude, constellation, label, designation, name):
        self.declination = declination  # degrees
        self.magnitude = magnitude  # hundredths
        self.constellation = constellation
        self.label = label  # the letter drawn beside it, or None
        self.designation = designation
        self.name = name


def read_catalogue(path):
    stars = []
    for match in STAR_RE.finditer(path.read_text(encoding="utf-8")):
        if match.group(7) == "0":
            continue
        code = match.group(6)
        byte = int(code, 16) if code.startswith("0x") else ord(code[1])
        stars.append(Star(float(match.group(2)), int(match.group(3)), int(match.group(5)),
                          LABEL_LETTERS.get(byte),
                          match.group(8).strip(), (match.group(9) or "").strip()))
    return stars


class Line:
    def __init__(self, path, number, text):
        self.path, self.number, self.text = path, number, text

    def where(self):
        return f"{self.path}:{self.number}"


def read_texts(path, shown):
    """The lines of each constellation's text, headers left out: {number: [Line]}."""
    texts = {}
    current = None
    for number, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if raw.startswith("#") or raw.strip() == "":
            continue
        header = LINE_RE.match(raw)
        if header:
            current = int(header.group(1))
            texts.setdefault(current, [])
            if len(header.group(2)) > TEXT_WIDTH:
                yield Line(shown(path), number, header.group(2)), "the header is longer than 40"
            continue
        text = raw[:-1] if raw.endswith("|") else raw
        if text == ".":
            text = ""
        if current is None:
            yield Line(shown(path), number, text), "text before the first header"
            continue
        texts[current].append(Line(shown(path), number, text))
    yield texts, None


def is_word_break(text, following):
    return (len(text) >= 2 and text.endswith("-") and text[-2].isalpha() and following != ""
            and following[0].islower())


class Joined:
    """A constellation's text as one string, with the line each character came from."""

    def __init__(self, lines):
        self.text = ""
        self.origin = []
        for i, line in enumerate(lines):
            text = line.text
            following = lines[i + 1].text if i + 1 < len(lines) else ""
            if is_word_break(text, following):
                text = text[:-1]
            elif i + 1 < len(lines):
                text += " "
            self.text += text
            self.origin += [line] * len(text)

    def line_at(self, index):
        return self.origin[min(index, len(self.origin) - 1)]


NAME_WORD = r"(?:[A-Z][a-zäëïöüé]+(?:[A-Z][a-z]+)?(?:-[A-Z]?[a-z]+)?)"
NAME = rf"{NAME_WORD}(?: (?:al |el )?{NAME_WORD})*"


class References:
    """The patterns of a language that find stars in a text: a letter with its name and
    magnitude, "α Altair (0,8)", and a name with its magnitude, "Alshain (3,7)"."""

    def __init__(self, language):
        number = rf"-?\d+(?:{re.escape(language.decimal)}\d+)?"
        magnitude = rf"\(({number})(?: {language.range_word} ({number}))?[),;]"
        genitive = "|".join(GENITIVES)
        self.letter = re.compile(
            rf"(?<![\w])([{TEXT_LETTERS}])(\d?)(?![\w])(?: ({NAME}))?(?: {magnitude})?")
        self.name = re.compile(rf"(?<![{TEXT_LETTERS}] )(?<![\w])"
                               rf"((?:\d+|[A-Z]{{1,2}}) (?:{genitive})|{NAME}) {magnitude}")
        self.decimal = language.decimal


def value(number, decimal):
    return round(float(number.replace(decimal, ".")) * 100)


def decimals(number, decimal):
    return len(number.split(decimal)[1]) if decimal in number else 0


def magnitude_fault(star, low, high, language):
    """Why the magnitude written does not fit the star, or None."""
    m = star.magnitude
    d = language.decimal
    if high is not None:
        if value(low, d) <= m <= value(high, d):
            return None
        return (f"{star.designation} has magnitude {m / 100:.2f}, outside {low} "
                f"{language.range_word} {high}")
    half = {0: 50, 1: 5, 2: 0}[min(decimals(low, d), 2)]
    if abs(m - value(low, d)) <= half:
        return None
    return f"{star.designation} has magnitude {m / 100:.2f}, the text says {low}"


def catalogue_name(written):
    """The designation a full genitive name stands for: "46 Leonis Minoris" is "46 LMi"."""
    for genitive, abbreviation in GENITIVES.items():
        if written.endswith(" " + genitive):
            return written[: -len(genitive)] + abbreviation
    return written


def never_sets(star):
    return star.declination > 90.0 - HOME_LATITUDE


def never_rises(star):
    return star.declination < HOME_LATITUDE - 90.0


CLAIM_TESTS = {"never sets": never_sets, "never rises": never_rises,
               "rises": lambda star: not never_rises(star)}


def check_claims(number, joined, own, referred, language, faults):
    """Each claim that something never sets, never rises or can be seen here, against the
    declinations: the stars the clause names before the claim, or the group it names, or, for a
    part of the figure, at least one of its stars, or else every star of the constellation."""
    for pattern, kind in language.claims:
        for claim in pattern.finditer(joined.text):
            begin = max(joined.text.rfind(mark, 0, claim.start()) for mark in (". ", "; ", ": "))
            begin = begin + 2 if begin >= 0 else 0
            clause = joined.text[begin:claim.start()]
            named = [star for first, star in referred if begin <= first < claim.start()]
            test = CLAIM_TESTS[kind]
            line = joined.line_at(claim.start())
            group = [word for word in language.groups if re.search(rf"\b{word}\b", clause)]
            if named:
                wrong = [s for s in named if not test(s)]
            elif group:
                members = language.groups[group[0]]
                wrong = [s for s in own if s.designation in members and not test(s)]
            elif language.part.search(clause) or kind == "rises":
                wrong = [] if any(test(s) for s in own) else own[:1]
            else:
                wrong = [s for s in own if not test(s)]
            if wrong:
                star = wrong[0]
                faults.append((line, f"'{claim.group(0)}' at {HOME_LATITUDE:g} N, but "
                                     f"{star.designation} of {number:02d} is at declination "
                                     f"{star.declination:+.1f}"))


def check_constellation(number, lines, stars, language, faults):
    refs = References(language)
    own = [s for s in stars if s.constellation == number]
    labelled = {s.label: s for s in own if s.label}
    by_name = {}
    for s in stars:
        if s.name:
            by_name.setdefault(s.name, []).append(s)

    for i, line in enumerate(lines):
        text = line.text
        if len(text) > TEXT_WIDTH:
            faults.append((line, f"{len(text)} characters, at most {TEXT_WIDTH}"))
        for pattern, advice in language.style:
            if re.search(pattern, text):
                faults.append((line, advice))
        following = lines[i + 1].text if i + 1 < len(lines) else ""
        if is_word_break(text, following):
            head = re.search(r"[\w-]*$", text[:-1]).group(0)
            tail = re.match(r"[\w-]*", following).group(0)
            word = f"{head}-{tail}"
            if word not in language.breaks:
                faults.append((line, f"word break '{word}' is not among the checked breaks"))
            elif not (VOWELS & set(head.lower()) and VOWELS & set(tail.lower())):
                faults.append((line, f"word break '{word}' leaves a part without a vowel"))
        elif text.endswith("-") and following == "" and len(text) > 1 and text[-2].isalpha():
            faults.append((line, "a word broken at the last line of the text"))

    joined = Joined(lines)
    example = "\"de scheen\"" if language.name == "nl" else "\"the shin\""
    for found in language.article.finditer(joined.text):
        faults.append((joined.line_at(found.start()),
                       f"the article goes inside the quotes: '{example}'"))
    covered = []  # the spans of letter references, whose names are checked with the letter
    referred = []  # (where, star) of every star the text names, for the claims
    for ref in refs.letter.finditer(joined.text):
        covered.append(ref.span())
        line = joined.line_at(ref.start())
        letter, name, low, high = ref.group(1), ref.group(3), ref.group(4), ref.group(5)
        star = labelled.get(letter)
        if star is None:
            faults.append((line, f"{letter} is drawn on none of the stars of {number:02d}"))
            continue
        referred.append((ref.start(), star))
        if name and star.name:
            written = language.name_forms.get(name.split(" ")[0], name)
            if not (written + " ").startswith(star.name.split(" ")[0] + " "):
                faults.append((line, f"{letter} is {star.designation}, named {star.name} in "
                                     f"the catalogue, not {name}"))
        if low is not None:
            fault = magnitude_fault(star, low, high, language)
            if fault:
                faults.append((line, fault))

    # Each named star of the constellation by its catalogue name and by the texts' forms of it.
    own_names = {}
    for s in own:
        if s.name:
            own_names.setdefault(s.name, s)
    for s in own:
        if s.name:
            for form, catalogue in language.name_forms.items():
                if catalogue == s.name:
                    own_names.setdefault(form, s)
    for name, star in own_names.items():
        for found in re.finditer(rf"(?<![\w{TEXT_LETTERS}] )(?<!\w){re.escape(name)}\b",
                                 joined.text):
            if not any(first <= found.start() < last for first, last in covered):
                referred.append((found.start(), star))

    for ref in refs.name.finditer(joined.text):
        if any(first <= ref.start() < last for first, last in covered):
            continue
        name = catalogue_name(ref.group(1))
        candidates = by_name.get(language.name_forms.get(name, name), [])
        if not candidates:
            candidates = [s for s in stars if s.designation == name]
        if not candidates:
            continue
        nearby = [s for s in candidates if s.constellation == number] or candidates
        found = [magnitude_fault(s, ref.group(2), ref.group(3), language) for s in nearby]
        if all(found):
            faults.append((joined.line_at(ref.start()), found[0]))

    check_claims(number, joined, own, referred, language, faults)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--root", type=pathlib.Path,
                        default=pathlib.Path(__file__).resolve().parent.parent)
    parser.add_argument("files", nargs="*", type=pathlib.Path)
    args = parser.parse_args(argv)
    root = args.root
    files = args.files or (sorted((root / "texts").glob("constellations_*.txt")) +
                           sorted((root / "texts" / "en").glob("constellations_*.txt")))
    if not files:
        print(f"{root}: no constellation texts found", file=sys.stderr)
        return 2

    def shown(path):
        try:
            return str(path.resolve().relative_to(root.resolve()))
        except ValueError:
            return str(path)

    stars = read_catalogue(root / "sky" / "catalogue_data.cpp")
    faults = []
    for path in files:
        for item, message in read_texts(path, shown):
            if message:
                faults.append((item, message))
                continue
            for number, lines in sorted(item.items()):
                check_constellation(number, lines, stars, language_of(path), faults)
    for line, message in faults:
        print(f"{line.where()}: {message}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
