#!/usr/bin/env python3
"""tools/check_texts.py refuses each kind of fault in a copy of the shipped catalogue, naming it."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, os.pardir, os.pardir))
TOOL = os.path.join(ROOT, "tools", "check_texts.py")
TEXTS = os.path.join(ROOT, "content", "texts")


def run(texts_dir, sources):
    result = subprocess.run([sys.executable, TOOL, texts_dir, "--sources", sources],
                            capture_output=True, text=True, timeout=60)
    return result.returncode, result.stdout + result.stderr


class CheckTextsTest(unittest.TestCase):
    def setUp(self):
        self.dirs = []
        self.fresh()

    def tearDown(self):
        for folder in self.dirs:
            shutil.rmtree(folder)

    def fresh(self):
        """A new copy of the shipped catalogue and a source folder with one good lookup."""
        folder = tempfile.mkdtemp(prefix="qv-check-texts-")
        self.dirs.append(folder)
        self.texts = os.path.join(folder, "texts")
        shutil.copytree(TEXTS, self.texts)
        self.sources = os.path.join(folder, "src")
        os.makedirs(self.sources)
        self.write_source('std::string s = LLG::Get("global.claim");\n')

    def write_source(self, text):
        with open(os.path.join(self.sources, "Panel.cpp"), "w", encoding="utf-8") as f:
            f.write(text)

    def edit(self, file_name, change):
        path = os.path.join(self.texts, file_name)
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
        change(doc)
        with open(path, "w", encoding="utf-8") as f:
            json.dump(doc, f, ensure_ascii=False, indent=2)

    def test_the_copy_of_the_shipped_catalogue_passes(self):
        code, out = run(self.texts, self.sources)
        self.assertEqual(code, 0, out)
        self.assertIn("OK", out)

    def test_each_fault_fails_and_is_named(self):
        def placeholder(doc):
            doc["entries"]["week"][3] = doc["entries"]["week"][3].replace("%@", "")

        def missing_binding_entry(doc):
            doc["bindings"][0]["entry"] = "global.secs"

        def view_bound_twice(doc):
            doc["bindings"].append({"view": doc["bindings"][0]["view"], "entry": "global.min"})

        cases = [
            ("a language without the placeholder", lambda: self.edit("inPanels.json", placeholder),
             "inPanels.week: %@ count differs"),
            ("a binding to an entry that does not exist", lambda: self.edit("bindings.json", missing_binding_entry),
             "no text entry 'global.secs'"),
            ("a view bound twice", lambda: self.edit("bindings.json", view_bound_twice), "is already bound to"),
            ("the game reading a misspelt entry",
             lambda: self.write_source('a = LLG::Get(boy ? "congratulations.itsaBoy" : "congratulations.itsaGril");\n'),
             "Panel.cpp:1 reads text entry 'congratulations.itsaGril'"),
            ("a panel contract naming a misspelt entry",
             lambda: self.write_source('inline constexpr TextName kClaim{"global.claimm"};\n'),
             "reads text entry 'global.claimm'"),
        ]
        for what, spoil, expected in cases:
            with self.subTest(what):
                self.fresh()
                spoil()
                code, out = run(self.texts, self.sources)
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)


if __name__ == "__main__":
    unittest.main()
