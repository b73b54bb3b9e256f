"""End-to-end tests of the roulette in the headless game: reached by play at its week, spun until the stock
is empty, the wait of the timed spin kept across a restart and never lengthened by a clock set back, and the
one spin it gives."""
import argparse
import os
import sys
import tempfile
import unittest

from console import Console

CLI = None

START_MS = 1767225600000
REWARD_PANELS = ("RewardPanel.NextWeek", "RewardPanel.DiamondsReward", "RewardPanel.Offline")
ROULETTE = "RouletteManager"


def close_other_panels(c):
    """Takes a week reward that shows, or closes another feature's panel that opened by itself; True if it
    did something."""
    for panel in REWARD_PANELS:
        if c.send(f"view {panel}/panelAnimator")["states"].get("IsOpen"):
            c.send(f"click {panel}/closePanelButton")
            return True
    for view in c.send("views")["views"]:
        path = view["path"]
        owner = path.split("/")[0]
        if owner.startswith(ROULETTE) or not view.get("states", {}).get("IsOpen"):
            continue
        for button in ("closeButton", "closePanelButton"):
            if c.send(f"click {owner}/{button}").get("handled"):
                return True
    return False


def reach_week(c, week):
    """Taps and buys the upgrades until the shown week is `week`, taking each week's reward."""
    for _ in range(900):
        c.send("frames 2")
        if close_other_panels(c) or c.close_self_opened():
            continue
        state = c.send("state")
        if state["hackWeek"] >= week and not state["panelIsOpen"]:
            return state
        c.send("tap 40")
        c.send("frames 1")
        for t in range(12):
            c.send(f"click PersonUpgradesUI/upgradeButtons/{t}")
        c.send("frames 2")
    raise AssertionError("the week was not reached")


def roulette(c):
    return c.send("state")["roulette"]


class Roulette(unittest.TestCase):
    def spin_and_take(self, c):
        """Spins with the spin button, lets the arrow come to rest and takes the prize once."""
        before = roulette(c)
        self.assertTrue(c.send(f"click {ROULETTE}/rouletteSpinButton")["handled"])
        turning = roulette(c)
        self.assertTrue(turning["spinning"])
        self.assertEqual(turning["spins"], before["spins"] - 1)
        c.send("seconds 12")
        won = roulette(c)
        self.assertFalse(won["spinning"])
        self.assertTrue(won["winOpen"])
        slot = won["lastSlot"]
        self.assertTrue(0 <= slot < won["slots"])
        # The arrow rests on the slot the game picked.
        self.assertAlmostEqual(won["arrowAngle"], -360.0 / won["slots"] * slot, places=3)
        self.assertEqual(won["prize"]["slot"], slot)
        c.send("seconds 3")  # the take-once button comes after its delay
        self.assertTrue(c.send(f"click {ROULETTE}/rouletteTakeRewardButton")["handled"])
        after = roulette(c)
        self.assertFalse(after["winOpen"])
        self.assertTrue(after["panelOpen"], "back to the wheel")
        self.assertFalse(c.send(f"click {ROULETTE}/rouletteTakeRewardButton")["handled"], "taken once")
        return won

    def test_spins_at_its_week_keeps_stock_and_wait_across_a_restart_and_gives_one_timed_spin(self):
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "save.db")
            with Console(CLI, "--save", path, "--seed", "4", "--clock", str(START_MS)) as c:
                first = roulette(c)
                self.assertFalse(first["unlocked"])
                self.assertFalse(first["iconShown"])
                self.assertEqual(first["spins"], 3)
                self.assertLessEqual(first["nextFreeSpinSeconds"], 3 * 3600, "the first wait is 3 hours")
                self.assertFalse(c.send(f"click {ROULETTE}/rouletteOpenButton")["handled"], "hidden before its week")

                reach_week(c, 8)
                c.send("frames 2")
                close_other_panels(c)
                state = roulette(c)
                self.assertTrue(state["unlocked"])
                self.assertTrue(state["iconShown"])
                self.assertTrue(c.send(f"click {ROULETTE}/rouletteOpenButton")["handled"])
                c.send("frames 2")
                self.assertTrue(roulette(c)["panelOpen"])
                self.assertTrue(c.send("state")["panelIsOpen"])

                for _ in range(12):
                    if roulette(c)["spins"] == 0:
                        break
                    self.spin_and_take(c)
                state = roulette(c)
                self.assertEqual(state["spins"], 0)
                self.assertFalse(c.send(f"view {ROULETTE}/rouletteSpinButton")["active"])
                self.assertTrue(c.send(f"view {ROULETTE}/rouletteNoSpinsButton")["active"])
                # The last spin, spun with the button, set the wait to the timer's length.
                self.assertGreater(state["nextFreeSpinSeconds"], 3 * 3600 - 120)
                self.assertLessEqual(state["nextFreeSpinSeconds"], 3 * 3600)

                # A clock set back ten hours does not lengthen the wait.
                c.send("clock -36000")
                c.send("frames 2")
                back = roulette(c)
                self.assertLessEqual(back["nextFreeSpinSeconds"], 3 * 3600)
                self.assertEqual(back["spins"], 0)
                self.assertTrue(c.send(f"click {ROULETTE}/rouletteCloseButton")["handled"])
                c.send("frames 2")
                self.assertFalse(roulette(c)["panelOpen"])
                left = roulette(c)["nextFreeSpinSeconds"]
                quit_ms = c.send("state")["wallClockMs"]

            # Twenty minutes later: the stock and the wait as they were left.
            with Console(CLI, "--save", path, "--seed", "5", "--clock", str(quit_ms + 20 * 60 * 1000)) as c:
                c.send("frames 2")
                close_other_panels(c)
                state = roulette(c)
                self.assertEqual(state["spins"], 0)
                self.assertTrue(state["iconShown"])
                self.assertAlmostEqual(state["nextFreeSpinSeconds"], left - 20 * 60, delta=5)
                # Three days away: one spin, and the next wait starts over.
                c.send(f"clock +{3 * 24 * 3600}")
                c.send("frames 3")
                state = roulette(c)
                self.assertEqual(state["spins"], 1)
                self.assertGreater(state["nextFreeSpinSeconds"], 3 * 3600 - 10)

    def test_a_damaged_stock_is_read_as_none_and_left_in_the_save(self):
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "save.db")
            with Console(CLI, "--save", path, "--clock", str(START_MS)) as c:
                c.send("frames 2")
                c.send("store set FreeSpinsCount int -7")
            with Console(CLI, "--save", path, "--clock", str(START_MS + 60000)) as c:
                c.send("frames 2")
                self.assertEqual(roulette(c)["spins"], 0)
                self.assertIn("fewer than none", " ".join(c.send("log")["lines"]))
                self.assertEqual(c.send("store get FreeSpinsCount")["value"], -7)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    args, rest = parser.parse_known_args()
    CLI = args.cli
    unittest.main(argv=[sys.argv[0], *rest])
