"""Window tests of the consent screen and the settings panel under a (virtual) X display: the first start's
screen passed by synthesized clicks before the game loads, and the settings opened from the main button with
the language stepped by its arrow. Screenshots of both go to docs/ when asked (--docs)."""
import argparse
import json
import os
import shutil
import sys
import tempfile
import unittest

import test_desktop as td

DOCS = None


class ConsentAndSettingsWindow(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = self.tmp.name

    def tearDown(self):
        self.tmp.cleanup()

    def path(self, name):
        return os.path.join(self.dir, name)

    def window(self, *args, frames, clicks=(), lookup=True, save="save.db"):
        state = self.path("state.json")
        if os.path.exists(state):
            os.remove(state)
        env = {"QUIVANTA_SELFTEST_CLICKS": ",".join(f"{t}@{f}" for t, f in clicks)} if clicks else None
        proc = td.run("--save", self.path(save), "--fixed-dt", "--screenshot", self.path("frame.png"), "--frames",
                      str(frames), "--dump-state", state, *args, env=env, lookup=lookup)
        self.assertEqual(proc.returncode, 0, proc.stderr)
        self.assertNotIn("self-test", proc.stderr, "every clicked target was on screen")
        self.assertNotIn("ConsentPanel", proc.stderr)
        self.assertNotIn("SettingsPopupPanel", proc.stderr)
        with open(state, encoding="utf-8") as f:
            return json.load(f)

    def keep(self, name):
        if DOCS:
            shutil.copyfile(self.path("frame.png"), os.path.join(DOCS, name))

    def test_a_first_start_without_a_country_shows_the_consent_screen_and_ok_needs_the_toggle(self):
        state = self.window(frames=20, lookup=False)
        self.assertEqual(state["scene"], "Loading")
        self.assertTrue(state["settings"]["consent"]["screen"])
        width, height, bpp, rows = td.read_png(self.path("frame.png"))
        self.assertGreater(len(td.distinct_colours(rows, bpp)), 20, "a drawn card, not an empty screen")
        self.keep("consent.png")

        # OK pressed before the toggle does nothing; the toggle and then OK let the game load.
        state = self.window(frames=40, lookup=False, clicks=[("GDPRManager/okButton", 4)])
        self.assertEqual(state["scene"], "Loading")
        self.assertFalse(state["settings"]["consent"]["accepted"])
        state = self.window(frames=240, lookup=False,
                            clicks=[("GDPRManager/acceptButton", 4), ("GDPRManager/okButton", 12)])
        self.assertEqual(state["scene"], "Game")
        self.assertTrue(state["settings"]["consent"]["accepted"])
        state = self.window(frames=5, lookup=False)
        self.assertEqual(state["scene"], "Game", "a later start skips the screen")

    def test_the_settings_open_from_their_button_and_the_arrow_steps_the_language(self):
        state = self.window("--language", "de", frames=40,
                            clicks=[("UIManager/openSettingsPanelButton", 6), ("SettingsPanel/nextLanguageButton", 20)])
        self.assertTrue(state["settings"]["open"])
        self.assertEqual(state["settings"]["languageLabel"], "РУССКИЙ", "from German the next is Russian")
        self.keep("settings.png")


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--docs", help="folder to write the screenshots into")
    args, rest = parser.parse_known_args()
    td.GAME = args.game
    DOCS = args.docs
    unittest.main(argv=[sys.argv[0], *rest])
