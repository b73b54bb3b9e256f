"""Window test of the tutorial under a (virtual) X display: a new player's first minute is the tutorial, step
by step, pressed by synthesized clicks on the one control each step lets through; a click elsewhere does
nothing. Screenshots go to docs/ when asked (--docs)."""
import argparse
import json
import os
import shutil
import sys
import tempfile
import unittest

import test_desktop as td

DOCS = None

TAP = "UIManager/energyEarnButton"
FIRST_UPGRADE = "PersonUpgradesUI/upgradeButtons/0"
GENERAL = "UIManager/openGeneralUpgradesPanelButton"
TAP_UPGRADE = "GeneralUpgradesUI/tapUprgadeButton"
BACK = "TutorialManager/backToPesonButton"


class TutorialWindow(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = self.tmp.name

    def tearDown(self):
        self.tmp.cleanup()

    def path(self, name):
        return os.path.join(self.dir, name)

    def window(self, *args, frames, clicks=()):
        state = self.path("state.json")
        if os.path.exists(state):
            os.remove(state)
        env = {"QUIVANTA_SELFTEST_CLICKS": ",".join(f"{t}@{f}" for t, f in clicks)} if clicks else None
        proc = td.run("--save", self.path("save.db"), "--fixed-dt", "--screenshot", self.path("frame.png"),
                      "--frames", str(frames), "--dump-state", state, *args, env=env, tutorial=True)
        self.assertEqual(proc.returncode, 0, proc.stderr)
        self.assertNotIn("self-test", proc.stderr, "every clicked target was on screen")
        self.assertNotIn("TutorialOverlayPanel", proc.stderr)
        with open(state, encoding="utf-8") as f:
            return json.load(f)

    def keep(self, name):
        if DOCS:
            shutil.copyfile(self.path("frame.png"), os.path.join(DOCS, name))

    def test_a_new_players_first_minute_is_the_tutorial_step_by_step(self):
        # The first screen: the tap pad let through, the rest dark.
        state = self.window(frames=30)
        tutorial = state["tutorial"]
        self.assertEqual((tutorial["showing"], tutorial["control"]), ("step", TAP))
        self.assertTrue(tutorial["background"])
        self.assertTrue(state["panelIsOpen"])
        width, height, bpp, rows = td.read_png(self.path("frame.png"))
        self.assertGreater(len(td.distinct_colours(rows, bpp)), 20, "the game under the dark, not a flat screen")
        self.keep("tutorial.png")

        # A click on another button does nothing; taps on the pad until the first upgrade can be paid, then it.
        clicks = [("UIManager/openSettingsPanelButton", 10), (TAP, 20), (TAP, 35), (TAP, 50), (TAP, 65),
                  (FIRST_UPGRADE, 100)]
        state = self.window(frames=130, clicks=clicks)
        self.assertFalse(state["settings"]["open"], "the settings button under the dark took no click")
        self.assertEqual(state["tutorial"]["keys"]["isTutorDone"], 1)
        self.assertEqual(state["upgrades"][0]["level"], 1)
        self.assertTrue(state["tutorial"]["waitsForTrigger"])
        self.assertFalse(state["tutorial"]["background"], "the general-upgrades step waits off screen")

        # Enough energy for the tap upgrade (a minute of play, put in the save): the general upgrades, the tap
        # upgrade, the way back; then the game is the player's.
        with open(self.path("energy.txt"), "w", encoding="utf-8") as f:
            f.write("store set energy string 5000\n")
        state = self.window("--script", self.path("energy.txt"), frames=40)
        self.assertEqual(state["tutorial"]["control"], GENERAL)
        self.keep("tutorial-general.png")
        state = self.window(frames=120, clicks=[(GENERAL, 20), (TAP_UPGRADE, 50), (BACK, 80)])
        tutorial = state["tutorial"]
        self.assertEqual(tutorial["keys"]["isTutorDone"], 2)
        self.assertEqual(tutorial["showing"], "none")
        self.assertFalse(tutorial["background"])
        self.assertFalse(state["panelIsOpen"])
        self.assertLess(state["energy"], 5000, "the tap upgrade was bought")


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--docs", help="folder to write the screenshots into")
    args, rest = parser.parse_known_args()
    td.GAME = args.game
    DOCS = args.docs
    unittest.main(argv=[sys.argv[0], *rest])
