#!/usr/bin/env python3
"""Every subject abbreviation and marker the importers write is one the program reads.

The importers map their sources' labels to the program's comment codes; the codes
themselves are the program's (format/commentvocabulary.h). This asks the command-line
tool, through `check-source --comments`, about a source whose rows carry each code the
importers can write, so that a code renamed or dropped in the program, or mistyped in a
mapping, fails here instead of making comments the entry list cannot read.

Run by CTest with the path of tremvik-cli as the first argument.
"""

import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools"))

import dictionary_import  # noqa: E402
import revo_import  # noqa: E402

CLI = None


def comment_problems(comments):
    """The lines check-source reports for a source with one row per comment."""
    with tempfile.TemporaryDirectory() as folder:
        source = os.path.join(folder, "codes.tsv")
        with open(source, "w", encoding="utf-8") as f:
            for n, comment in enumerate(comments):
                f.write(f"słowo{n}\tvorto{n}\t{comment}\n")
        run = subprocess.run([CLI, "check-source", source, "--comments"],
                             capture_output=True, text=True)
        return run.returncode, run.stdout + run.stderr


class ImporterCodes(unittest.TestCase):
    def test_every_written_code_is_read(self):
        subjects = (set(dictionary_import.DOMAINS.values()) | set(revo_import.SUBJECTS.values())
                    | set(revo_import.STYLE_ABBREVIATIONS.values()) | revo_import.ABBREVIATIONS)
        markers = set(revo_import.TRANSITIVITY.values())
        comments = sorted(subjects) + [f"{m} {s}" for m in sorted(markers)
                                       for s in sorted(subjects)[:1]]
        code, report = comment_problems(comments)
        self.assertEqual((code, report), (0, ""))

    def test_no_field_is_labelled_an_archaism(self):
        # "arch." is the program's mark for an archaism, not for building: a subject field
        # mapped to it would call every building term old.
        fields = {**dictionary_import.DOMAINS, **revo_import.SUBJECTS}
        self.assertEqual([label for label, code in fields.items() if code == "arch."], [])

    def test_a_code_the_program_lacks_is_reported(self):
        # The check above can fail: an abbreviation of the same shape that is not the
        # program's is refused.
        code, report = comment_problems(["zool.", "bzdur."])
        self.assertEqual(code, 1)
        self.assertIn("bzdur.", report)
        self.assertNotIn("zool.", report)


if __name__ == "__main__":
    CLI = sys.argv.pop(1)
    unittest.main()
