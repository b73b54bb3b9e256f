"""End-to-end tests of the daily calendar and the gift chain in the headless game: reached by play, claimed
along the wall clock the console moves, and found as left after each restart."""
import argparse
import os
import sys
import tempfile
import unittest

from console import Console

CLI = None

REWARD_PANELS = ("RewardPanel.NextWeek", "RewardPanel.DiamondsReward")
START = 1767225600000  # 2026-01-01 00:00 UTC
DAY = 24 * 3600


def reach_week(c, week):
    """Taps and buys the first upgrades until the shown week is `week`, taking each week's reward."""
    for _ in range(900):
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


def take_reward_panels(c):
    """Takes whatever reward panel shows: the week's, or the energy earned while the clock moved on."""
    for _ in range(5):
        c.send("frames 2")
        panel = next((p for p in (*REWARD_PANELS, "RewardPanel.Offline")
                      if c.send(f"view {p}/panelAnimator")["states"].get("IsOpen")), None)
        if not panel:
            return
        c.send(f"click {panel}/closePanelButton")


class DailyAndGifts(unittest.TestCase):
    def open_and_take(self, c, owner, icon):
        take_reward_panels(c)
        self.assertTrue(c.send(f"click UIManager/{icon}")["handled"], icon)
        c.send("frames 2")
        self.assertTrue(c.send(f"view {owner}/panelAnimator")["states"].get("IsOpen"), owner)
        c.send("seconds 3")  # the take-once button shows after the no-thanks delay
        self.assertTrue(c.send(f"click {owner}/getRewardButton")["handled"], owner)
        c.send("frames 2")

    def restart(self, path, clock):
        return Console(CLI, "--save", path, "--seed", "3", "--clock", str(clock))

    def test_calendar_and_chain_follow_the_wall_clock_across_restarts(self):
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "save.db")
            with self.restart(path, START) as c:
                self.assertFalse(c.send("state")["daily"]["unlocked"])
                reach_week(c, 7)
                c.send("frames 5")
                state = c.send("state")
                daily, gifts = state["daily"], state["gifts"]
                self.assertTrue(daily["unlocked"])
                self.assertTrue(daily["claimable"])
                self.assertEqual(daily["day"], 0)
                self.assertTrue(gifts["unlocked"])
                self.assertEqual(gifts["index"], 0)
                self.assertFalse(gifts["available"], "the first gift waits its own minutes from the unlock")
                self.assertGreater(gifts["nextGiftSeconds"], 0)

                self.open_and_take(c, "DailyRewardPanel", "openDailyRewardPanelButton")
                daily = c.send("state")["daily"]
                self.assertEqual(daily["day"], 1)
                self.assertFalse(daily["claimable"])
                self.assertAlmostEqual(daily["nextClaimSeconds"], DAY, delta=60)
                wall = c.send("state")["wallClockMs"]

            # A restart finds the claimed day and its deadline; the clock set back changes neither.
            with self.restart(path, wall + 3600 * 1000) as c:
                c.send("frames 5")
                daily = c.send("state")["daily"]
                self.assertEqual(daily["day"], 1)
                self.assertFalse(daily["claimable"])
                self.assertAlmostEqual(daily["nextClaimSeconds"], DAY - 3600, delta=60)
                self.assertIn("wallClockMs", c.send(f"clock -{10 * DAY}"))
                c.send("frames 2")
                daily = c.send("state")["daily"]
                self.assertFalse(daily["claimable"], "a clock set back brings no day early")
                self.assertLessEqual(daily["nextClaimSeconds"], DAY)
                c.send(f"clock +{DAY}")
                c.send("frames 2")
                self.assertTrue(c.send("state")["daily"]["claimable"])
                self.open_and_take(c, "DailyRewardPanel", "openDailyRewardPanelButton")
                self.assertEqual(c.send("state")["daily"]["day"], 2)
                c.send(f"clock +{3 * DAY}")
                c.send("frames 2")
                self.assertEqual(c.send("state")["daily"]["nextDay"], 3, "three days away still give one day")

                # The gifts along their waits.
                taken = 0
                for _ in range(3):
                    gifts = c.send("state")["gifts"]
                    if not gifts["available"]:
                        c.send(f"clock +{int(gifts['nextGiftSeconds']) + 1}")
                        c.send("frames 2")
                    diamonds = c.send("state")["diamonds"]
                    self.open_and_take(c, "GiftRewardPanel", "openGiftRewardPanelButton")
                    taken += 1
                    gifts = c.send("state")["gifts"]
                    self.assertEqual(gifts["index"], taken)
                    self.assertFalse(gifts["available"])
                    self.assertGreaterEqual(c.send("state")["diamonds"], diamonds)
                gifts = c.send("state")["gifts"]
                wall = c.send("state")["wallClockMs"]

            with self.restart(path, wall) as c:
                c.send("frames 5")
                again = c.send("state")["gifts"]
                self.assertEqual(again["index"], gifts["index"])
                self.assertAlmostEqual(again["nextGiftSeconds"], gifts["nextGiftSeconds"], delta=2)
                self.assertAlmostEqual(again["cycleResetSeconds"], gifts["cycleResetSeconds"], delta=2)
                self.assertEqual(c.send("state")["daily"]["day"], 2)
                # A day after the cycle's first take the chain starts over at the first gift, at once.
                c.send(f"clock +{int(again['cycleResetSeconds']) + 1}")
                c.send("frames 2")
                gifts = c.send("state")["gifts"]
                self.assertEqual(gifts["index"], 0)
                self.assertTrue(gifts["available"])


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    args, rest = parser.parse_known_args()
    CLI = args.cli
    unittest.main(argv=[sys.argv[0], *rest])
