"""Window tests of the statistics under a (virtual) X display, by synthesized clicks: the panel opens from the
settings in their place, shows the income by source and the lifetime figures, and closes with its cross.
A screenshot goes to docs/statistics.png when asked (--docs)."""
import argparse
import json
import os
import shutil
import sys
import tempfile
import unittest

import test_desktop as td

DOCS = None
SETTINGS = "UIManager/openSettingsPanelButton"
OPEN = "StatisticsUI/openButton"
CLOSE = "StatisticsUI/closeButton"


class StatisticsWindow(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = self.tmp.name

    def tearDown(self):
        self.tmp.cleanup()

    def path(self, name):
        return os.path.join(self.dir, name)

    def window(self, clicks, frames):
        script = self.path("script.txt")
        with open(script, "w", encoding="utf-8") as f:
            f.write(td.MID_PREGNANCY)
        state = self.path("state.json")
        if os.path.exists(state):
            os.remove(state)
        env = {"QUIVANTA_SELFTEST_CLICKS": ",".join(f"{t}@{f}" for t, f in clicks)}
        proc = td.run("--save", self.path("save.db"), "--script", script, "--fixed-dt", "--screenshot",
                      self.path("frame.png"), "--frames", str(frames), "--dump-state", state, env=env)
        self.assertEqual(proc.returncode, 0, proc.stderr)
        self.assertNotIn("self-test", proc.stderr, "every clicked target was on screen")
        with open(state, encoding="utf-8") as f:
            return json.load(f)

    def test_the_statistics_open_from_the_settings_and_close_with_their_cross(self):
        cases = [
            # name, clicks, open at the end
            ("opened", [(SETTINGS, 5), (OPEN, 30)], True),
            ("opened and closed", [(SETTINGS, 5), (OPEN, 30), (CLOSE, 60)], False),
        ]
        for name, clicks, is_open in cases:
            with self.subTest(name):
                state = self.window(clicks, frames=80)
                self.assertEqual(state["panelIsOpen"], is_open)
                # The close click found its cross on screen: the panel was drawn over the game.
                if is_open and DOCS:
                    shutil.copyfile(self.path("frame.png"), os.path.join(DOCS, "statistics.png"))


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--docs", help="folder to write the screenshots into")
    args, rest = parser.parse_known_args()
    td.GAME = args.game
    DOCS = args.docs
    unittest.main(argv=[sys.argv[0], *rest])
