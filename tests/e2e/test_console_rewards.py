"""End-to-end tests of the rewards in the headless game: time away is paid once, whatever the clock does."""
import argparse
import sys
import unittest

from console import Console

CLI = None


class ClockGames(unittest.TestCase):
    def away(self, c, seconds):
        """The app goes to the background, the clock moves, the app comes back; True when an offer came."""
        c.send("pause")
        c.send(f"clock {seconds:+d}")
        c.send("resume")
        c.send("seconds 4.5")
        if c.send("view RewardPanel.Offline/panelAnimator")["states"].get("IsOpen"):
            self.assertTrue(c.send("click RewardPanel.Offline/closePanelButton")["handled"])
            return True
        return False

    def test_moving_the_clock_back_and_forth_pays_no_time_away(self):
        with Console(CLI, "--seed", "5", "--clock", "1767225600000") as c:
            c.send("tap 30")
            c.send("frames 1")
            self.assertTrue(c.send("click PersonUpgradesUI/upgradeButtons/0")["handled"])
            c.send("seconds 3")
            self.assertGreater(c.send("state")["ips"], 0)
            offers = 0
            for _ in range(10):
                offers += self.away(c, -3600)
                offers += self.away(c, +3600)
            self.assertEqual(offers, 0, "90 s of play are no time away")
            self.assertTrue(self.away(c, +7200), "a real absence still pays")
            self.assertFalse(self.away(c, -7200))
            self.assertFalse(self.away(c, +7200), "and is not paid again")
            self.assertFalse(c.send("state")["panelIsOpen"])


def main():
    global CLI
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    args, rest = parser.parse_known_args()
    CLI = args.cli
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
