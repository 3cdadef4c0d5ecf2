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
]


class CheckTexts(unittest.TestCase):
    def run_tool(self, lines):
        with tempfile.TemporaryDirectory() as folder:
            path = pathlib.Path(folder) / "fixture.txt"
            path.write_text("\n".join([HEADER] + lines) + "\n", encoding="utf-8")
            result = subprocess.run([sys.executable, str(TOOL), "--root", str(ROOT), str(path)],
                                    capture_output=True, text=True, check=False)
            return result.returncode, result.stdout.replace(str(path), "fixture.txt")

    def test_cases(self):
        for name, lines, expected in CASES:
            with self.subTest(name):
                code, output = self.run_tool(lines)
                reports = output.splitlines()
                self.assertEqual(code, 1 if expected else 0, output)
                self.assertEqual(len(reports), len(expected), output)
                for report, (line, text) in zip(reports, expected):
                    self.assertTrue(report.startswith(f"fixture.txt:{line}: "), report)
                    self.assertIn(text, report)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
