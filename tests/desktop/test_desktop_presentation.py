"""Window tests of the presentation under a (virtual) X display: the sound a tap makes, rendered to a file by
SDL's disk audio driver (and none while muted), and the welcome back with the time away, the rate and the
cap. Screenshots go to docs/ when asked (--docs)."""
import argparse
import json
import os
import shutil
import sys
import tempfile
import unittest

import test_desktop as td

DOCS = None


class PresentationWindow(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = self.tmp.name

    def tearDown(self):
        self.tmp.cleanup()

    def path(self, name):
        return os.path.join(self.dir, name)

    def window(self, script, frames, clicks=(), env=None, save="save.db"):
        state = self.path("state.json")
        if os.path.exists(state):
            os.remove(state)
        env = dict(env or {})
        if clicks:
            env["QUIVANTA_SELFTEST_CLICKS"] = ",".join(f"{t}@{f}" for t, f in clicks)
        with open(self.path("script.txt"), "w", encoding="utf-8") as f:
            f.write(script)
        proc = td.run("--save", self.path(save), "--fixed-dt", "--screenshot", self.path("frame.png"), "--frames",
                      str(frames), "--dump-state", state, "--script", self.path("script.txt"), env=env)
        self.assertEqual(proc.returncode, 0, proc.stderr)
        self.assertNotIn("self-test", proc.stderr, "every clicked target was on screen")
        with open(state, encoding="utf-8") as f:
            return json.load(f)

    def sound_of(self, name, before, clicks):
        """The bytes the sound card was given during a window run (SDL's disk driver, music off), on a save
        that a first run prepared with the console commands `before`."""
        out = self.path(f"{name}.raw")
        self.window(before, frames=2, save=f"{name}.db", env={"SDL_AUDIODRIVER": "dummy"})
        state = self.window("frames 2\n", frames=150, clicks=clicks, save=f"{name}.db",
                            env={"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": out, "QUIVANTA_MUSIC": "0"})
        self.assertTrue(os.path.exists(out), "the disk audio driver wrote the output")
        with open(out, "rb") as f:
            return state, f.read()

    def test_a_tap_is_heard_and_a_muted_game_is_silent(self):
        tap = [("UIManager/energyEarnButton", 40)]
        cases = [
            ("a tap, sound on", "frames 2\n", tap, True),
            ("no tap", "frames 2\n", [], False),
            ("a tap, muted in the settings", "store set s_sound int 0\nframes 2\n", tap, False),
        ]
        for name, script, clicks, heard in cases:
            with self.subTest(name):
                state, raw = self.sound_of(name.replace(" ", "-").replace(",", ""), script, clicks)
                self.assertGreater(len(raw), 4096, "the device played while the window ran")
                self.assertEqual(any(raw), heard, name)
                self.assertEqual(state["settings"]["sound"], "muted" not in name)

    def test_the_welcome_back_names_the_time_away_the_rate_and_the_cap(self):
        self.window(td.BACK_AFTER_AN_HOUR, frames=30)
        width, height, bpp, rows = td.read_png(self.path("frame.png"))
        self.assertEqual((width, height), (540, 960))
        # The three lines between the amount and the video button.
        self.assertGreater(len(td.distinct_colours_in(rows, bpp, (90, 520, 450, 600))), 20)
        if DOCS:
            shutil.copyfile(self.path("frame.png"), os.path.join(DOCS, "offline-details.png"))


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--docs", help="folder to write the screenshots into")
    args, rest = parser.parse_known_args()
    td.GAME = args.game
    DOCS = args.docs
    unittest.main(argv=[sys.argv[0], *rest])
