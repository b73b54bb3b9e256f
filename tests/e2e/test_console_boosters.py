"""End-to-end tests of the boosters in the headless game: reached by play, taken through a video, and
continued after a restart."""
import argparse
import os
import shutil
import sys
import tempfile
import unittest

from console import Console

CLI = None


REWARD_PANELS = ("RewardPanel.NextWeek", "RewardPanel.DiamondsReward")


def reach_week(c, week):
    """Taps and buys the first upgrades until the shown week is `week`, taking each week's reward (energy or,
    from the week the rooms open, diamonds)."""
    for _ in range(600):
        c.send("frames 2")
        panel = next((p for p in REWARD_PANELS if c.send(f"view {p}/panelAnimator")["states"].get("IsOpen")), None)
        if panel:
            c.send(f"click {panel}/closePanelButton")
            continue
        if c.close_self_opened():
            continue
        state = c.send("state")
        if state["hackWeek"] >= week and not state["panelIsOpen"]:
            return state
        c.send("tap 20")
        c.send("frames 1")
        for t in range(12):
            c.send(f"click PersonUpgradesUI/upgradeButtons/{t}")
        c.send("frames 2")
    raise AssertionError("the week was not reached")


class Boosters(unittest.TestCase):
    def test_autoclick_is_taken_through_a_video_and_resumes_after_a_restart(self):
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "save.db")
            with Console(CLI, "--save", path, "--seed", "4", "--clock", "1767225600000") as c:
                self.assertFalse(c.send("state")["boosters"]["autoClick"]["offered"], "not before week 2")
                reach_week(c, 2)
                c.send("seconds 1")
                booster = c.send("state")["boosters"]["autoClick"]
                self.assertTrue(booster["offered"])
                self.assertFalse(booster["tried"])
                # The free first try, then the run ends and the icon comes back after its wait.
                self.assertTrue(c.send("click BonusUI.AutoClick/openBonusPanelButton")["handled"])
                self.assertTrue(c.send("click BonusUI.AutoClick/claimButton")["handled"])
                self.assertTrue(c.send("state")["boosters"]["autoClick"]["running"])
                c.send("seconds 400")
                booster = c.send("state")["boosters"]["autoClick"]
                self.assertFalse(booster["running"])
                self.assertTrue(booster["offered"])
                self.assertTrue(booster["tried"])

                # Now a video is needed.
                c.send("ad watch")
                c.send("seconds 3")
                self.assertTrue(c.send("click BonusUI.AutoClick/openBonusPanelButton")["handled"])
                self.assertFalse(c.send("view BonusUI.AutoClick/claimButton")["active"])
                self.assertTrue(c.send("click BonusUI.AutoClick/watchButton")["handled"])
                self.assertFalse(c.send("state")["boosters"]["autoClick"]["running"], "the video plays first")
                c.send("seconds 30")
                booster = c.send("state")["boosters"]["autoClick"]
                self.assertTrue(booster["running"])
                taps = c.send("view UIManager/energyEarnButton")["triggers"]["IsPlay"]
                c.send("seconds 3")
                self.assertEqual(c.send("view UIManager/energyEarnButton")["triggers"]["IsPlay"] - taps, 10)
                left = c.send("state")["boosters"]["autoClick"]["remainingSeconds"]
                self.assertGreater(left, 30)
            with Console(CLI, "--save", path, "--seed", "5", "--clock", "1767229200000") as c:
                c.send("frames 2")
                booster = c.send("state")["boosters"]["autoClick"]
                self.assertTrue(booster["running"], "the run goes on after the restart")
                # The game scene already runs while the loading bar fills: a few seconds of the run go by.
                self.assertLessEqual(booster["remainingSeconds"], left)
                self.assertGreater(booster["remainingSeconds"], left - 4.0, "the hour away does not count")
                taps = c.send("view UIManager/energyEarnButton")["triggers"]["IsPlay"]
                c.send("seconds 3")
                self.assertEqual(c.send("view UIManager/energyEarnButton")["triggers"]["IsPlay"] - taps, 10)


def tap_energy(c, taps=5):
    """The energy `taps` taps bring, once no video or interstitial covers the game."""
    for _ in range(60):
        if not c.send("state")["ads"]["playing"]:
            break
        c.send("seconds 1")
    before = c.send("state")["energy"]
    c.send(f"tap {taps}")
    return c.send("state")["energy"] - before


class EnergyX2(unittest.TestCase):
    def test_energy_x2_doubles_the_taps_for_its_run_and_resumes_after_a_restart(self):
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "save.db")
            with Console(CLI, "--save", path, "--seed", "6", "--clock", "1767225600000") as c:
                reach_week(c, 5)
                c.send("seconds 1")
                self.assertFalse(c.send("state")["boosters"]["energyX2"]["offered"], "not before week 6")
                state = reach_week(c, 6)
                c.send("seconds 1")
                self.assertTrue(c.send("state")["boosters"]["energyX2"]["offered"])
                tap = state["tapValue"]
                self.assertAlmostEqual(tap_energy(c), 5 * tap)

                # The free first try, then the run ends and the icon comes back after its wait.
                self.assertTrue(c.send("click BonusUI.EnergyX2/openBonusPanelButton")["handled"])
                self.assertTrue(c.send("click BonusUI.EnergyX2/claimButton")["handled"])
                self.assertEqual(c.send("state")["energyMultiplier"], 2)
                c.send("seconds 400")
                state = c.send("state")
                self.assertEqual(state["energyMultiplier"], 1)
                self.assertTrue(state["boosters"]["energyX2"]["offered"])

                # Through a video: nothing until it has played, then three minutes of double energy.
                c.send("ad watch")
                self.assertTrue(c.send("click BonusUI.EnergyX2/openBonusPanelButton")["handled"])
                self.assertFalse(c.send("view BonusUI.EnergyX2/claimButton")["active"])
                self.assertTrue(c.send("click BonusUI.EnergyX2/watchButton")["handled"])
                self.assertEqual(c.send("state")["energyMultiplier"], 1, "the video plays first")
                c.send("seconds 30")
                booster = c.send("state")["boosters"]["energyX2"]
                self.assertTrue(booster["running"])
                self.assertGreater(booster["remainingSeconds"], 150)
                self.assertLessEqual(booster["remainingSeconds"], 180)
                self.assertAlmostEqual(tap_energy(c), 10 * tap)
                c.send("seconds 60")
                left = c.send("state")["boosters"]["energyX2"]["remainingSeconds"]
                self.assertGreater(left, 60)

            with Console(CLI, "--save", path, "--seed", "7", "--clock", "1767232800000") as c:
                c.send("frames 2")
                state = c.send("state")
                booster = state["boosters"]["energyX2"]
                self.assertTrue(booster["running"], "the run goes on after the restart")
                self.assertEqual(state["energyMultiplier"], 2)
                self.assertLessEqual(booster["remainingSeconds"], left)
                self.assertGreater(booster["remainingSeconds"], left - 4.0, "the two hours away do not count")
                self.assertTrue(c.send("view EnergyX2Script/indicator")["active"])
                self.assertAlmostEqual(tap_energy(c), 10 * tap)
                # The run ends on its own: single energy again, the badge gone.
                c.send(f"seconds {booster['remainingSeconds'] + 1:.1f}")
                state = c.send("state")
                self.assertFalse(state["boosters"]["energyX2"]["running"])
                self.assertEqual(state["energyMultiplier"], 1)
                self.assertFalse(c.send("view EnergyX2Script/indicator")["active"])
                self.assertAlmostEqual(tap_energy(c), 5 * tap)


class SavedRuns(unittest.TestCase):
    """A run in the save at the start of the game, past the week that introduces both timed boosters."""

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.base = os.path.join(cls.tmp.name, "base.db")
        with Console(CLI, "--save", cls.base, "--seed", "4", "--clock", "1767225600000") as c:
            reach_week(c, 6)
            c.send("seconds 1")

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def copy(self, name):
        path = os.path.join(self.tmp.name, name + ".db")
        shutil.copy(self.base, path)
        return path

    def start(self, path):
        """The next start, an hour later: its state after the first frames."""
        with Console(CLI, "--save", path, "--seed", "5", "--clock", "1767229200000") as c:
            c.send("frames 2")
            return c.send("state"), c.send("log")

    def test_a_run_written_into_the_closed_save_resumes_only_with_more_than_three_seconds_left(self):
        # The keys are set and the console killed, so nothing of the game is saved over them.
        for left, restored in [(2.5, False), (3.0, False), (3.5, True), (120.0, True)]:
            with self.subTest(left=left):
                path = self.copy(f"left-{left}")
                c = Console(CLI, "--save", path, "--seed", "4", "--clock", "1767225600000")
                for booster in ("EnergyX2", "AutoClick"):
                    c.send(f"store set {booster}_remainingTime float {left}")
                    c.send(f"store set {booster}_step int 2")
                c.kill()
                state, _ = self.start(path)
                for name in ("energyX2", "autoClick"):
                    booster = state["boosters"][name]
                    self.assertEqual(booster["running"], restored, name)
                    self.assertEqual(booster["step"], 2 if restored else 1, name)
                    if restored:
                        # The game scene runs while the loading bar fills: a little of the run goes by.
                        self.assertLessEqual(booster["remainingSeconds"], left)
                        self.assertGreater(booster["remainingSeconds"], left - 4.0)
                    else:
                        self.assertTrue(booster["offered"], "the icon cycle takes over")
                self.assertEqual(state["energyMultiplier"], 2 if restored else 1)

    def test_keys_written_into_a_running_game_give_way_to_its_own_state_at_quit(self):
        # The game saves its boosters when it quits (and when it is paused): a hand-written run it does not
        # have is written over, so the next start has nothing to continue.
        path = self.copy("live")
        with Console(CLI, "--save", path, "--seed", "4", "--clock", "1767225600000") as c:
            c.send("store set EnergyX2_remainingTime float 120")
            c.send("store set EnergyX2_step int 2")
        state, _ = self.start(path)
        self.assertFalse(state["boosters"]["energyX2"]["running"])
        self.assertEqual(state["energyMultiplier"], 1)

    def test_a_run_of_the_wrong_type_is_not_restored_and_says_so(self):
        path = self.copy("int")
        c = Console(CLI, "--save", path, "--seed", "4", "--clock", "1767225600000")
        c.send("store set EnergyX2_remainingTime int 120")
        c.send("store set EnergyX2_step int 2")
        c.kill()
        state, log = self.start(path)
        self.assertFalse(state["boosters"]["energyX2"]["running"])
        self.assertTrue(any('save key "EnergyX2_remainingTime" holds an int, not a float' in line
                            for line in log["lines"]), log)


def main():
    global CLI
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    args, rest = parser.parse_known_args()
    CLI = args.cli
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
