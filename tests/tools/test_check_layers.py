#!/usr/bin/env python3
"""The include order of src/, and the checker itself on a small tree that breaks it."""

import pathlib
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
CHECKER = ROOT / "tools" / "check_layers.py"


def run(src):
    return subprocess.run([sys.executable, str(CHECKER), str(src)], capture_output=True, text=True)


class CheckLayers(unittest.TestCase):
    def test_source_tree_runs_one_way(self):
        result = run(ROOT / "src")
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_reports_each_wrong_include(self):
        cases = {
            "format/a.h": '#include "dict/dictionary.h"\n',  # upwards
            "format/b.cpp": "#include <QString>\n",  # Qt in a standard-C++ folder
            "lookup/c.h": '#include "search/d.h"\n',  # sideways within a layer
            "dict/e.h": '#include "format/f.h"\n#include <QString>\n',  # allowed
            "misc/g.h": "",  # a folder without a layer
        }
        with tempfile.TemporaryDirectory() as tmp:
            src = pathlib.Path(tmp) / "src"
            for name in ("format", "dict", "lookup", "search", "misc"):
                (src / name).mkdir(parents=True)
            for name, text in cases.items():
                (src / name).write_text(text, encoding="utf-8")
            (src / "layers.txt").write_text("format qt-free\ndict\nlookup search\n",
                                            encoding="utf-8")
            result = run(src)
        self.assertEqual(result.returncode, 1)
        reported = sorted(line.split(":")[0] for line in result.stdout.splitlines())
        self.assertEqual(reported, ["src/format/a.h", "src/format/b.cpp", "src/lookup/c.h", "src/misc/g.h"])

    def test_cmake_adds_the_folders_in_layer_order(self):
        with tempfile.TemporaryDirectory() as tmp:
            src = pathlib.Path(tmp) / "src"
            for name in ("format", "dict"):
                (src / name).mkdir(parents=True)
            (src / "layers.txt").write_text("# lowest first\nformat qt-free\ndict\n",
                                            encoding="utf-8")
            (src / "CMakeLists.txt").write_text("add_subdirectory(dict)\nadd_subdirectory(format)\n",
                                                encoding="utf-8")
            result = run(src)
        self.assertEqual(result.returncode, 1)
        self.assertIn("adds 'format' after a folder of a higher layer", result.stdout)


if __name__ == "__main__":
    unittest.main()
