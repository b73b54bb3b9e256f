"""Window tests of the recovery screen under a (virtual) X display: a save with three backups goes bad, the
window shows what is wrong and the backups with their dates and progress, and restoring the newest by a
synthesized click starts the game where that backup stood, the damaged file kept byte for byte. The
screenshot goes to docs/recovery.png when asked (--docs)."""
import argparse
import json
import os
import shutil
import sys
import tempfile
import unittest

import test_desktop as td

DOCS = None


class RecoveryWindow(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = self.tmp.name
        self.save = self.path("save.db")

    def tearDown(self):
        self.tmp.cleanup()

    def path(self, name):
        return os.path.join(self.dir, name)

    def window(self, *args, frames, clicks=(), code=0):
        state = self.path("state.json")
        if os.path.exists(state):
            os.remove(state)
        env = {"QUIVANTA_SELFTEST_CLICKS": ",".join(f"{t}@{f}" for t, f in clicks)} if clicks else None
        proc = td.run("--save", self.save, "--fixed-dt", "--clock", "1766664000000", "--screenshot",
                      self.path("frame.png"), "--frames", str(frames), "--dump-state", state, *args, env=env)
        self.assertEqual(proc.returncode, code, proc.stderr)
        # The game's own self-test clicks look for these targets once it runs, and do not find them there.
        self.assertNotIn("not on the recovery screen", proc.stderr, "every clicked target was on screen")
        if not os.path.exists(state):
            return None, proc
        with open(state, encoding="utf-8") as f:
            return json.load(f), proc

    def bytes(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def backups(self):
        return sorted(n for n in os.listdir(self.dir) if n.startswith("save.db.backup-"))

    def test_a_damaged_save_with_three_backups_is_restored_from_the_newest_by_its_button(self):
        # Two times ten minutes of play and the quit: three backups, the newest of the game as it quit.
        script = self.path("play.txt")
        with open(script, "w") as f:
            f.write("tap 30\nseconds 605\ntap 30\nseconds 605\ntap 30\n")
        played, _ = self.window("--script", script, frames=2)
        self.assertEqual(len(self.backups()), 3, os.listdir(self.dir))

        damaged = bytes(range(256)) * 40
        with open(self.save, "wb") as f:
            f.write(damaged)

        state, proc = self.window(frames=12, code=2)
        self.assertIsNone(state, "no game ran")
        self.assertIn("cannot be opened", proc.stderr)
        width, height, bpp, rows = td.read_png(self.path("frame.png"))
        self.assertGreater(len(td.distinct_colours(rows, bpp)), 20, "a drawn screen, not an empty one")
        if DOCS:
            shutil.copyfile(self.path("frame.png"), os.path.join(DOCS, "recovery.png"))
        with open(self.save, "rb") as f:
            self.assertEqual(f.read(), damaged, "showing the screen changes nothing")

        restored, proc = self.window(frames=60, clicks=[("RecoveryScreen/restore/1", 4)])
        self.assertEqual(restored["scene"], "Game")
        self.assertEqual(restored["week"], played["week"])
        # Where the newest backup stood, plus the income of the frames since the restore.
        self.assertGreaterEqual(restored["energy"], played["energy"])
        self.assertLess(restored["energy"], played["energy"] + 1000)
        kept = [n for n in os.listdir(self.dir) if n.startswith("save.db.damaged-") and not n.endswith("-wal")]
        self.assertEqual(len(kept), 1, os.listdir(self.dir))
        with open(self.path(kept[0]), "rb") as f:
            self.assertEqual(f.read(), damaged)
        self.assertIn("backup 1 restored", proc.stderr)

    def test_quit_on_the_recovery_screen_leaves_everything_as_it_was(self):
        script = self.path("play.txt")
        with open(script, "w") as f:
            f.write("tap 10\n")
        self.window("--script", script, frames=2)
        with open(self.save, "wb") as f:
            f.write(b"not a save at all" * 100)
        before = {n: self.bytes(n) for n in os.listdir(self.dir) if n != "state.json"}
        state, _ = self.window(frames=40, clicks=[("RecoveryScreen/quit", 4)], code=2)
        self.assertIsNone(state)
        after = {n: self.bytes(n) for n in os.listdir(self.dir) if n not in ("state.json", "frame.png")}
        before.pop("frame.png", None)
        self.assertEqual(after, before)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--docs", help="folder to write the screenshots into")
    args, rest = parser.parse_known_args()
    td.GAME = args.game
    DOCS = args.docs
    unittest.main(argv=[sys.argv[0], *rest])
