"""Window tests of the recovery screen under a (virtual) X display: a save with three backups goes bad, the
window shows what is wrong and the backups with their dates and progress, and restoring the newest by a
synthesized click starts the game where that backup stood, the damaged file kept byte for byte. The
screenshot goes to docs/recovery.png when asked (--docs)."""
import os

import desktop_harness as h


class RecoveryWindow(h.WindowTest):
    def setUp(self):
        super().setUp()
        self.save = self.path("save.db")

    def recover(self, *args, frames, clicks=(), code=0):
        """The window on the save (state or None when no game ran, the process); the clicks are for the
        recovery screen: the game's own self-test clicks look for these targets once it runs, and do not find
        them there."""
        ran = self.window("--clock", "1766664000000", *args, frames=frames, clicks=clicks, code=code,
                          refused=("not on the recovery screen",))
        return ran.state, ran.proc

    def bytes(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def backups(self):
        return sorted(n for n in os.listdir(self.dir) if n.startswith("save.db.backup-"))

    def test_a_damaged_save_with_three_backups_is_restored_from_the_newest_by_its_button(self):
        # Two times ten minutes of play and the quit: three backups, the newest of the game as it quit.
        script = self.write("play.txt", "tap 30\nseconds 605\ntap 30\nseconds 605\ntap 30\n")
        played, _ = self.recover("--script", script, frames=2)
        self.assertEqual(len(self.backups()), 3, os.listdir(self.dir))

        damaged = bytes(range(256)) * 40
        with open(self.save, "wb") as f:
            f.write(damaged)

        state, proc = self.recover(frames=12, code=2)
        self.assertIsNone(state, "no game ran")
        self.assertIn("cannot be opened", proc.stderr)
        self.assertGreater(len(h.Frame(self.path("frame.png")).colours()), 20, "a drawn screen, not an empty one")
        self.keep("frame.png", "recovery.png")
        with open(self.save, "rb") as f:
            self.assertEqual(f.read(), damaged, "showing the screen changes nothing")

        restored, proc = self.recover(frames=60, clicks=[("RecoveryScreen/restore/1", 4)])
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
        self.recover("--script", self.write("play.txt", "tap 10\n"), frames=2)
        with open(self.save, "wb") as f:
            f.write(b"not a save at all" * 100)
        before = {n: self.bytes(n) for n in os.listdir(self.dir) if n != "state.json"}
        state, _ = self.recover(frames=40, clicks=[("RecoveryScreen/quit", 4)], code=2)
        self.assertIsNone(state)
        after = {n: self.bytes(n) for n in os.listdir(self.dir) if n not in ("state.json", "frame.png")}
        before.pop("frame.png", None)
        self.assertEqual(after, before)


if __name__ == "__main__":
    h.main()
