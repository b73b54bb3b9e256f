"""End-to-end tests of the statistics through the headless game: `stats` splits the income per second into
its sources, the parts add up to the income the game pays, and the lifetime figures count what the player
did, across a restart."""
import argparse
import os
import sys
import tempfile
import unittest

from console import Console

CLI = None
CLOCK = "1766664000000"
PARTS = ("upgrades", "groupBonus", "generalUpgrades", "decor", "boosters")


class Stats(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.save = os.path.join(self.dir.name, "save.db")

    def tearDown(self):
        self.dir.cleanup()

    def console(self):
        return Console(CLI, "--save", self.save, "--clock", CLOCK, "--seed", "3")

    def assertParts(self, income):
        self.assertAlmostEqual(sum(income[p] for p in PARTS), income["total"],
                               delta=1e-9 * max(1.0, income["total"]))
        self.assertAlmostEqual(sum(p["earned"] for p in income["byPerson"]) + income["decor"],
                               income["passive"], delta=1e-9 * max(1.0, income["passive"]))

    def test_parts_add_up_and_lifetime_figures_count_across_a_restart(self):
        with self.console() as c:
            c.close_self_opened()
            fresh = c.send("stats")
            self.assertEqual(fresh["income"]["total"], 0)
            self.assertEqual(fresh["lifetime"]["taps"], 0)
            c.send("tap 30")
            c.send("frames 2")
            self.assertTrue(c.send("click PersonUpgradesUI/upgradeButtons/0")["handled"])
            c.send("seconds 3")
            stats = c.send("stats")
            self.assertParts(stats["income"])
            self.assertGreater(stats["income"]["upgrades"], 0)
            self.assertEqual(stats["income"]["passive"], c.send("state")["ips"])
            rows = stats["income"]["byUpgrade"]
            self.assertEqual([(r["person"], r["index"]) for r in rows], [(0, 0)])
            self.assertEqual(stats["lifetime"]["taps"], 30)
            # Every gain counts: the taps and the income ticks, never the purchase.
            before = c.send("state")["energy"]
            c.send("seconds 10")
            gained = c.send("state")["energy"] - before
            later = c.send("stats")["lifetime"]
            self.assertAlmostEqual(later["energyEarned"] - stats["lifetime"]["energyEarned"], gained,
                                   delta=1e-6 * max(1.0, gained))
            self.assertGreaterEqual(later["playSeconds"], 13)
            c.send("quit")
        with self.console() as c:
            c.close_self_opened()
            again = c.send("stats")["lifetime"]
            self.assertEqual(again["taps"], 30)
            # Kept, and grown only by what the new run has paid since its start.
            self.assertGreaterEqual(again["energyEarned"], later["energyEarned"])
            self.assertLess(again["energyEarned"], later["energyEarned"] + 100 * stats["income"]["total"])
            self.assertGreaterEqual(again["playSeconds"], 13)
            self.assertIn("error", c.send("stats now"))


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    args, rest = parser.parse_known_args()
    CLI = args.cli
    unittest.main(argv=[sys.argv[0]] + rest)
