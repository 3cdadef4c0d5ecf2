#!/usr/bin/env python3
"""tools/check_texts.py on small text files with one fault each, against the real catalogue:
every fault is reported as file:line with its reason, and a sound text passes.

  check_texts_test.py SOURCE_DIR
"""
import pathlib
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
TOOL = ROOT / "tools" / "check_texts.py"
HEADER = "[05] AQUILA  Arend"

# (case name, lines after the header of AQUILA, expected report lines: (line, text in message)).
# The header stands on line 1, so the first text line is line 2.
CASES = [
    ("sound text", ["α Altair (0,8), γ Tarazed (2,7) en", "δ (3,4) op de hemel-", "equator."], []),
    ("two decimals", ["α Altair (0,76)."], []),
    ("a range", ["α Altair (0,7 tot 0,9)."], []),
    ("a name without letter", ["Tarazed (2,7) en Alshain (3,7)."], []),
    ("a line too long", ["x" * 41], [(2, "41 characters")]),
    ("a break not checked", ["de ster-", "renhoop"], [(2, "word break 'ster-renhoop'")]),
    ("a break at the last line", ["de hemel-"], [(2, "broken at the last line")]),
    ("a letter no star carries", ["π ligt hier."], [(2, "π is drawn on none")]),
    ("sigma is not shown here", ["naast σ (4,2)."], [(2, "σ is drawn on none")]),
    ("the wrong name", ["α Deneb (0,8)."], [(2, "named Altair in the catalogue")]),
    ("the wrong magnitude", ["α Altair (1,8)."], [(2, "the text says 1,8")]),
    ("magnitude on the next line", ["staat γ Tarazed", "(3,3), oranje."], [(2, "the text says 3,3")]),
    ("outside the range", ["α Altair (1,0 tot 1,6)."], [(2, "outside 1,0 tot 1,6")]),
    ("a named star too bright", ["Alshain (2,1)."], [(2, "the text says 2,1")]),
    ("a named star after a word", ["zwakker dan Alshain (2,1)."], [(2, "the text says 2,1")]),
    ("a name inside a lettered name", ["ε Deneb el Okab (4,0)."], []),
    ("house style", ["op de hemelevenaar"], [(2, "hemelequator")]),
    ("single quotes", ["de 'vliegende'"], [(2, "double quotes")]),
    ("the reader is u", ["hier zien we Altair"], [(2, "'u'")]),
    ("magnitude as a word", ["van de 3e grootte"], [(2, "as a number")]),
    ("the article outside the quotes", ['γ Tarazed (2,7), de "balk".'], [(2, "inside the quotes")]),
    ("the article outside the quotes across a line end", ["α Altair (0,8), de", '"vliegende".'],
     [(2, "inside the quotes")]),
    ("not visible said another way", ["bij ons onzichtbaar."], [(2, "komt bij ons nooit op")]),
    ("a star abbreviated", ["R Aql (5,5) is veranderlijk."], [(2, "in full")]),
    ("two blanks", ["α Altair  (0,8)."], [(2, "two blanks")]),
    ("a blank at the end", ["α Altair (0,8). "], [(2, "a blank at the end")]),
    ("a second name explained otherwise", ["uit de symbolische uitleg, die"],
     [(2, "van de hemel")]),
    ("a star that sets said never to", ["α Altair (0,8) gaat bij ons nooit",
                                        "onder."], [(2, "alpha Aql of 05 is at declination +8.9")]),
    ("a figure that rises said never to", ["Het beeld komt bij ons nooit op."],
     [(2, "'komt bij ons nooit op' at 52 N")]),
    ("a named star that never rises", ["Dit deel komt bij ons nooit op; Altair", "wel."],
     [(2, "'komt bij ons nooit op' at 52 N")]),
    ("binoculars from here", ["Altair is met een verrekijker te zien."], []),
]

# The same rules for the English texts, which live in texts/en/.
ENGLISH_HEADER = "[05] AQUILA  Eagle"
ENGLISH_CASES = [
    ("sound text", ["α Altair (0.8), γ Tarazed (2.7) and", "δ (3.4) on the celestial equa-", "tor."],
     []),
    ("a range", ["α Altair (0.7 to 0.9)."], []),
    ("the wrong magnitude", ["α Altair (1.8)."], [(2, "the text says 1.8")]),
    ("a decimal comma", ["α Altair (0,8)."], [(2, "decimal point"), (2, "the text says 0")]),
    ("a break not checked", ["the clus-", "ter"], [(2, "word break 'clus-ter'")]),
    ("American spelling", ["a blue color"], [(2, "British spelling")]),
    ("the article outside the quotes", ['γ Tarazed (2.7), the "beam".'], [(2, "inside the quotes")]),
    ("a star that sets said never to", ["α Altair never sets at 52° N."], [(2, "declination +8.9")]),
    ("not visible said another way", ["invisible from here."], [(2, "never rises at 52° N")]),
    ("the Sun in capitals", ["the sun passes"], [(2, "'the Sun'")]),
    ("a star abbreviated", ["R Aql (5.5) is variable."], [(2, "in full")]),
    ("two blanks", ["α Altair  (0.8)."], [(2, "two blanks")]),
    ("a blank at the end", ["α Altair (0.8). "], [(2, "a blank at the end")]),
]


class CheckTexts(unittest.TestCase):
    def run_tool(self, lines, header=HEADER, folder_name="nl"):
        with tempfile.TemporaryDirectory() as folder:
            path = pathlib.Path(folder) / folder_name / "fixture.txt"
            path.parent.mkdir()
            path.write_text("\n".join([header] + lines) + "\n", encoding="utf-8")
            result = subprocess.run([sys.executable, str(TOOL), "--root", str(ROOT), str(path)],
                                    capture_output=True, text=True, check=False)
            return result.returncode, result.stdout.replace(str(path), "fixture.txt")

    def test_cases(self):
        self.check_table(CASES, HEADER, "nl")

    def test_english_cases(self):
        self.check_table(ENGLISH_CASES, ENGLISH_HEADER, "en")

    def check_table(self, cases, header, folder_name):
        for name, lines, expected in cases:
            with self.subTest(f"{folder_name}: {name}"):
                code, output = self.run_tool(lines, header, folder_name)
                reports = output.splitlines()
                self.assertEqual(code, 1 if expected else 0, output)
                self.assertEqual(len(reports), len(expected), output)
                for report, (line, text) in zip(reports, expected):
                    self.assertTrue(report.startswith(f"fixture.txt:{line}: "), report)
                    self.assertIn(text, report)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
