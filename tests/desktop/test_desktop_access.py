"""Window tests of the settings that fit the window to the player, under a (virtual) X display: the first
minutes played with key events alone (Space taps, Tab and Enter buy, a number key picks the amount, a panel
opened with Enter and closed with Escape), the window at twice the size with its fonts cut for it, and the
colour-blind palette on screen. Screenshots go to docs/ when asked (--docs)."""
import argparse
import json
import os
import shutil
import sys
import tempfile
import unittest

import test_desktop as td

DOCS = None
BUY = "PersonUpgradesUI/upgradeButtons/0"
SETTINGS = "UIManager/openSettingsPanelButton"


class AccessWindow(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = self.tmp.name

    def tearDown(self):
        self.tmp.cleanup()

    def path(self, name):
        return os.path.join(self.dir, name)

    def fresh(self, **settings):
        if os.path.exists(self.path("save.window.json")):
            os.remove(self.path("save.window.json"))
        if settings:
            with open(self.path("save.window.json"), "w", encoding="utf-8") as f:
                json.dump(settings, f)

    # Every run starts from a new save (the window's settings stay): each plays its keys from the start.
    def window(self, keys=(), frames=200, clicks=()):
        for name in ("save.db", "save.db-wal", "save.db-shm"):
            if os.path.exists(self.path(name)):
                os.remove(self.path(name))
        state = self.path("state.json")
        if os.path.exists(state):
            os.remove(state)
        env = {"QUIVANTA_SELFTEST_KEYS": ",".join(f"{k}@{f}" for k, f in keys)}
        if clicks:
            env["QUIVANTA_SELFTEST_CLICKS"] = ",".join(f"{t}@{f}" for t, f in clicks)
        proc = td.run("--save", self.path("save.db"), "--fixed-dt", "--screenshot", self.path("frame.png"),
                      "--frames", str(frames), "--dump-state", state, env=env)
        self.assertEqual(proc.returncode, 0, proc.stderr)
        self.assertNotIn("self-test", proc.stderr)
        self.assertNotIn("ERROR", proc.stderr)
        with open(state, encoding="utf-8") as f:
            return json.load(f), [line.split("focus: ", 1)[1] for line in proc.stderr.splitlines()
                                  if line.startswith("quivanta: focus: ")]

    def keep(self, name):
        if DOCS:
            shutil.copyfile(self.path("frame.png"), os.path.join(DOCS, name))

    def test_the_first_minutes_play_with_the_keyboard_alone(self):
        taps = [("space", 20 + 2 * i) for i in range(12)]
        # Where the Tab key goes on this screen, as a player sees the ring move: one whole round of it.
        self.fresh()
        _, order = self.window(taps + [("tab", 60 + 2 * i) for i in range(90)], frames=250)
        self.assertIn(BUY, order, "the first upgrade's button is reachable with Tab")
        self.assertIn(SETTINGS, order, "the settings button is reachable with Tab")
        round_length = order.index(order[0], 1)
        to_settings = order.index(SETTINGS) + 1
        settings_to_buy = (order.index(BUY) - order.index(SETTINGS)) % round_length

        # Tab to the settings, Enter opens them, Escape closes them.
        self.fresh()
        keys = taps + [("tab", 60 + 2 * i) for i in range(to_settings)]
        at = 60 + 2 * to_settings
        keys.append(("enter", at))
        state, _ = self.window(keys, frames=at + 40)
        self.assertTrue(state["settings"]["open"], "Enter opened the settings")
        self.keep("keyboard.png")
        keys.append(("escape", at + 40))
        state, _ = self.window(keys, frames=at + 80)
        self.assertFalse(state["settings"]["open"], "Escape closed them")

        # On from there to the first upgrade: Enter buys it, the 2 key picks x10.
        keys += [("tab", at + 80 + 2 * i) for i in range(settings_to_buy)]
        at += 80 + 2 * settings_to_buy
        # Read two frames after the press (the key is played at the start of the next frame), beside the same
        # play without it: the income of two frames is far less than the price.
        unbought, _ = self.window(keys, frames=at + 3)
        keys.append(("enter", at))
        bought, _ = self.window(keys, frames=at + 3)
        self.assertEqual(unbought["upgrades"][0]["level"], 0)
        self.assertEqual(bought["upgrades"][0]["level"], 1, "Enter bought the upgrade in focus")
        self.assertLess(bought["energy"], unbought["energy"], "and it was paid for")
        keys.append(("2", at + 4))
        state, _ = self.window(keys, frames=at + 20)
        self.assertEqual(state["upgrades"][0]["level"], 1)
        self.assertEqual(state["buyAmount"], 10, "the 2 key picked x10")
        self.assertFalse(state["settings"]["open"])

    def test_twice_the_size_opens_a_window_twice_as_large_with_the_settings_readable(self):
        self.fresh(interface_scale=2.0)
        state, _ = self.window(frames=60, clicks=[(SETTINGS, 10)])
        self.assertTrue(state["settings"]["open"])
        width, height, bpp, rows = td.read_png(self.path("frame.png"))
        self.assertEqual((width, height), (1080, 1920))
        self.keep("large-scale.png")

    def test_the_colour_blind_palette_draws_the_buy_button_in_its_orange(self):
        orange = bytes((230, 159, 0))
        standard = bytes((255, 184, 48))
        counts = {}
        for palette in ("standard", "colour_blind"):
            self.fresh(palette=palette)
            self.window(keys=[("space", 10 + 2 * i) for i in range(12)], frames=60)
            width, height, bpp, rows = td.read_png(self.path("frame.png"))
            pixels = td.region(rows, bpp, (0, height // 2, width, height))
            counts[palette] = {c: sum(1 for i in range(0, len(pixels), bpp) if pixels[i:i + 3] == c)
                               for c in (orange, standard)}
            if palette == "colour_blind":
                self.keep("colour-blind.png")
        self.assertGreater(counts["colour_blind"][orange], 200, "the affordable button in the safe orange")
        self.assertEqual(counts["colour_blind"][standard], 0)
        self.assertGreater(counts["standard"][standard], 200)
        self.assertEqual(counts["standard"][orange], 0)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--docs")
    args, rest = parser.parse_known_args()
    td.GAME = args.game
    DOCS = args.docs
    unittest.main(argv=[sys.argv[0], *rest])
