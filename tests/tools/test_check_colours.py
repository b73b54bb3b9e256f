#!/usr/bin/env python3
"""tools/check_colours.py passes the real tree and refuses a colour written as numbers outside the palette:
in a file that holds none, and one more in a picture file that still holds some."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, os.pardir, os.pardir))
TOOL = os.path.join(ROOT, "tools", "check_colours.py")


def run(root):
    result = subprocess.run([sys.executable, TOOL, root], capture_output=True, text=True, timeout=60)
    return result.returncode, result.stdout + result.stderr


class CheckColoursTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="qv-check-colours-")
        shutil.copytree(os.path.join(ROOT, "apps", "desktop"), os.path.join(self.root, "apps", "desktop"))

    def tearDown(self):
        shutil.rmtree(self.root)

    def append(self, path, text):
        with open(os.path.join(self.root, "apps", "desktop", path), "a", encoding="utf-8") as f:
            f.write(text)

    def test_the_real_tree_keeps_the_rule(self):
        code, out = run(ROOT)
        self.assertEqual(code, 0, out)

    def test_a_colour_written_as_numbers_is_refused_where_none_is_left(self):
        cases = [
            ("a panel that holds none", "panels/HudPanel.cpp", "apps/desktop/panels/HudPanel.cpp:"),
            ("a new file", "panels/NewPanel.cpp", "apps/desktop/panels/NewPanel.cpp:1:"),
            ("a picture file whose tones are all named now", "panels/PersonLooks.cpp",
             "apps/desktop/panels/PersonLooks.cpp:"),
        ]
        for what, path, where in cases:
            with self.subTest(what):
                target = os.path.join(self.root, "apps", "desktop", path)
                original = os.path.join(ROOT, "apps", "desktop", path)
                self.append(path, "constexpr ImU32 kOdd = IM_COL32(12, 34, 56, 255);\n")
                code, out = run(self.root)
                self.assertEqual(code, 1, out)
                self.assertIn(where, out)
                # The file as it was, for the next case.
                if os.path.exists(original):
                    shutil.copyfile(original, target)
                else:
                    os.remove(target)

    def test_the_palette_and_colours_made_from_values_are_not_counted(self):
        self.append("Palette.h", "inline constexpr ImU32 kMore = IM_COL32(1, 2, 3, 255);\n")
        self.append("panels/HudPanel.cpp", "ImU32 Of(int r) { return IM_COL32(r, r, r, 255); }\n")
        code, out = run(self.root)
        self.assertEqual(code, 0, out)


if __name__ == "__main__":
    unittest.main()
