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
- the house style: one word for each thing (see STYLE below).

Every fault is printed as "file:line: message"; the exit code is 1 when there was one, else 0.

  check_texts.py [--root DIR] [FILE ...]

DIR is the source tree (default: the folder above this script); without FILEs the four text files
of the tree are read.
"""
import argparse
import pathlib
import re
import sys

TEXT_WIDTH = 40

# Word breaks at a line end that an editor has checked: the word with a hyphen at the break.
# A break that is not here fails the check; add it only when it is at a Dutch break point,
# between the parts of a compound where the word has them.
ALLOWED_BREAKS = {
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

# Names the texts write in their Dutch form, with the catalogue's form.
NAME_FORMS = {"Betelgeuze": "Betelgeuse", "Wega": "Vega", "Labrum": "Labr"}

# The house style: (pattern, what to write instead).
STYLE = [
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
    (r"  ", "two blanks in a row"),
    (r" $", "a blank at the end of the line"),
]

LINE_RE = re.compile(r"^\[(\d\d)\] (.*)$")
STAR_RE = re.compile(
    r"\{\s*(-?[\d.]+),\s*(-?[\d.]+),\s*(-?\d+),\s*(\d+),\s*(\d+),\s*(0x[0-9A-Fa-f]{2}|'.')\},"
    r"\s*/\*\s*(\d+)\s+([^,*]+?)(?:,\s*([^*]+?))?\s*\*/")


class Star:
    def __init__(self, magnitude, constellation, label, designation, name):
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
        stars.append(Star(int(match.group(3)), int(match.group(5)), LABEL_LETTERS.get(byte),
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
NUMBER = r"-?\d+(?:,\d+)?"
MAGNITUDE = rf"\(({NUMBER})(?: tot ({NUMBER}))?[),;]"
LETTER_REF = re.compile(rf"(?<![\w])([{TEXT_LETTERS}])(\d?)(?![\w])(?: ({NAME}))?(?: {MAGNITUDE})?")
NAME_REF = re.compile(rf"(?<![{TEXT_LETTERS}] )(?<![\w])({NAME}|\d+ [A-Z][A-Za-z]{{2}}) {MAGNITUDE}")


def value(number):
    return round(float(number.replace(",", ".")) * 100)


def decimals(number):
    return len(number.split(",")[1]) if "," in number else 0


def magnitude_fault(star, low, high):
    """Why the magnitude written does not fit the star, or None."""
    m = star.magnitude
    if high is not None:
        if value(low) <= m <= value(high):
            return None
        return f"{star.designation} has magnitude {m / 100:.2f}, outside {low} tot {high}"
    half = {0: 50, 1: 5, 2: 0}[min(decimals(low), 2)]
    if abs(m - value(low)) <= half:
        return None
    return f"{star.designation} has magnitude {m / 100:.2f}, the text says {low}"


def check_constellation(number, lines, stars, faults):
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
        for pattern, advice in STYLE:
            if re.search(pattern, text):
                faults.append((line, advice))
        following = lines[i + 1].text if i + 1 < len(lines) else ""
        if is_word_break(text, following):
            head = re.search(r"[\w-]*$", text[:-1]).group(0)
            tail = re.match(r"[\w-]*", following).group(0)
            word = f"{head}-{tail}"
            if word not in ALLOWED_BREAKS:
                faults.append((line, f"word break '{word}' is not among the checked breaks"))
            elif not (VOWELS & set(head.lower()) and VOWELS & set(tail.lower())):
                faults.append((line, f"word break '{word}' leaves a part without a vowel"))
        elif text.endswith("-") and following == "" and len(text) > 1 and text[-2].isalpha():
            faults.append((line, "a word broken at the last line of the text"))

    joined = Joined(lines)
    covered = []  # the spans of letter references, whose names are checked with the letter
    for ref in LETTER_REF.finditer(joined.text):
        covered.append(ref.span())
        line = joined.line_at(ref.start())
        letter, name, low, high = ref.group(1), ref.group(3), ref.group(4), ref.group(5)
        star = labelled.get(letter)
        if star is None:
            faults.append((line, f"{letter} is drawn on none of the stars of {number:02d}"))
            continue
        if name and star.name:
            written = NAME_FORMS.get(name.split(" ")[0], name)
            if not (written + " ").startswith(star.name.split(" ")[0] + " "):
                faults.append((line, f"{letter} is {star.designation}, named {star.name} in "
                                     f"the catalogue, not {name}"))
        if low is not None:
            fault = magnitude_fault(star, low, high)
            if fault:
                faults.append((line, fault))

    for ref in NAME_REF.finditer(joined.text):
        if any(first <= ref.start() < last for first, last in covered):
            continue
        name = ref.group(1)
        candidates = by_name.get(NAME_FORMS.get(name, name), [])
        if not candidates:
            candidates = [s for s in stars if s.designation == name]
        if not candidates:
            continue
        nearby = [s for s in candidates if s.constellation == number] or candidates
        found = [magnitude_fault(s, ref.group(2), ref.group(3)) for s in nearby]
        if all(found):
            faults.append((joined.line_at(ref.start()), found[0]))


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--root", type=pathlib.Path,
                        default=pathlib.Path(__file__).resolve().parent.parent)
    parser.add_argument("files", nargs="*", type=pathlib.Path)
    args = parser.parse_args(argv)
    root = args.root
    files = args.files or sorted((root / "texts").glob("constellations_*.txt"))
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
                check_constellation(number, lines, stars, faults)
    for line, message in faults:
        print(f"{line.where()}: {message}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
