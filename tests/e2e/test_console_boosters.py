"""End-to-end tests of the boosters in the headless game: reached by play, taken through a video, and
continued after a restart."""
import argparse
import os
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


def main():
    global CLI
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    args, rest = parser.parse_known_args()
    CLI = args.cli
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
