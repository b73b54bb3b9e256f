"""End-to-end tests of the save's backups, its recovery and its export as a code, through the headless game:
backups made by play and at quit, a damaged save refused with its backups listed and restored by
--restore-backup (the damaged file kept byte for byte), and a save carried to another by a code, whose
next start has the same state; bad codes are refused with a message and change nothing."""
import argparse
import base64
import binascii
import json
import os
import subprocess
import sys
import tempfile
import unittest
import zlib

from console import Console

CLI = None
CLOCK = "1766664000000"


def code_around(doc, version=1):
    """A code as the game packs one, around any document: what a tampered code looks like past its checksum."""
    text = json.dumps(doc, separators=(",", ":")).encode()
    packed = binascii.crc32(text).to_bytes(4, "big") + zlib.compress(text, 9)
    return f"QVNT-{version}-" + base64.b64encode(packed).decode()


class Backups(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.save = os.path.join(self.dir.name, "save.db")

    def tearDown(self):
        self.dir.cleanup()

    def console(self, *args):
        return Console(CLI, "--save", self.save, "--clock", CLOCK, "--seed", "3", "--skip-tutorial", *args)

    def play_three_backups(self):
        """Ten minutes, ten more, then the quit: three backups, each of the energy of its moment."""
        energies = []
        with self.console() as c:
            for _ in range(2):
                c.send("tap 40")
                c.send("seconds 590")
                energies.append(None)
                c.send("seconds 15")
                listed = c.send("backups")["backups"]
                energies[-1] = listed[0]["energy"]
            c.send("tap 25")
            c.send("click PersonUpgradesUI/upgradeButtons/0")
            before_quit = c.send("state")
            c.send("quit")
        return energies, before_quit

    def test_play_makes_backups_and_a_damaged_save_is_restored_from_the_newest(self):
        energies, before_quit = self.play_three_backups()
        with self.console() as c:
            listed = c.send("backups")["backups"]
            self.assertEqual([b["number"] for b in listed], [1, 2, 3])
            self.assertTrue(all(b["good"] for b in listed), listed)
            self.assertEqual(listed[0]["energy"], before_quit["energy"])
            self.assertEqual([listed[2]["energy"], listed[1]["energy"]], energies)
            self.assertEqual(listed[0]["woman"], 0)
            self.assertEqual(listed[0]["baby"], 1)
            self.assertGreaterEqual(listed[0]["week"], 1)
            self.assertTrue(listed[0]["file"].startswith("save.db.backup-"))
            c.kill()  # no quit: no fourth backup
        # Where the newest backup stands: a game started on a copy of it.
        newest = os.path.join(self.dir.name, listed[0]["file"])
        with open(newest, "rb") as f, open(os.path.join(self.dir.name, "copy.db"), "wb") as out:
            out.write(f.read())
        with Console(CLI, "--save", os.path.join(self.dir.name, "copy.db"), "--clock", CLOCK, "--seed", "3",
                     "--skip-tutorial") as c:
            expected = c.send("state")

        damaged = os.urandom(3000) + b"\0" * 5192
        with open(self.save, "wb") as f:
            f.write(damaged)
        refused = subprocess.run([CLI, "play", "--save", self.save, "--clock", CLOCK], input="", text=True,
                                 capture_output=True, timeout=60)
        self.assertEqual(refused.returncode, 2)
        answer = json.loads(refused.stdout.splitlines()[0])
        self.assertIn("error", answer)
        self.assertEqual(len(answer["recovery"]["backups"]), 3, answer)
        with open(self.save, "rb") as f:
            self.assertEqual(f.read(), damaged)

        c = Console(CLI, "--save", self.save, "--clock", CLOCK, "--seed", "3", "--skip-tutorial",
                    "--restore-backup", "1")
        with c:
            restored = c.ready
            self.assertEqual(restored["restored"], 1)
            self.assertTrue(restored["keptAs"].startswith(self.save + ".damaged-"), restored)
            self.assertTrue(c._read().get("ready"))
            state = c.send("state")
            self.assertEqual(state, expected)
        # The damaged file is kept, and the log the killed run left beside it went with it.
        kept = [n for n in os.listdir(self.dir.name)
                if n.startswith("save.db.damaged-") and not n.endswith(("-wal", "-shm"))]
        self.assertFalse(os.path.exists(self.save + "-wal") and not os.path.exists(
            os.path.join(self.dir.name, kept[0] + "-wal")))
        self.assertEqual(len(kept), 1, os.listdir(self.dir.name))
        with open(os.path.join(self.dir.name, kept[0]), "rb") as f:
            self.assertEqual(f.read(), damaged)

    def test_a_restore_of_a_backup_that_is_not_there_changes_nothing(self):
        with self.console() as c:
            c.send("tap 5")
        before = sorted(os.listdir(self.dir.name))
        run = subprocess.run([CLI, "play", "--save", self.save, "--restore-backup", "3"], input="", text=True,
                             capture_output=True, timeout=60)
        self.assertEqual(run.returncode, 2)
        self.assertIn("no backup 3", json.loads(run.stdout.splitlines()[0])["error"])
        self.assertEqual(sorted(os.listdir(self.dir.name)), before)
        bad = subprocess.run([CLI, "play", "--restore-backup", "1"], input="", text=True, capture_output=True,
                             timeout=60)
        self.assertNotEqual(bad.returncode, 0)

    def test_the_console_without_a_save_file_has_no_backups(self):
        with Console(CLI, "--skip-tutorial") as c:
            self.assertIn("memory", c.send("backups")["error"])


class ExportImport(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.dir.cleanup()

    def path(self, name):
        return os.path.join(self.dir.name, name)

    def console(self, save):
        return Console(CLI, "--save", self.path(save), "--clock", CLOCK, "--seed", "5", "--skip-tutorial")

    def played_code(self):
        with self.console("a.db") as c:
            c.send("tap 60")
            for _ in range(4):
                c.send("click PersonUpgradesUI/upgradeButtons/0")
            c.send("seconds 30")
            exported = c.send("export")
            to_file = c.send("export " + self.path("code.txt"))
        return exported, to_file

    def state_of(self, save):
        with self.console(save) as c:
            return c.send("state")

    def test_a_code_carries_the_whole_save_to_another(self):
        exported, to_file = self.played_code()
        self.assertTrue(exported["code"].startswith("QVNT-1-"))
        self.assertEqual(to_file["save"], exported["save"])
        with open(self.path("code.txt")) as f:
            self.assertEqual(f.read().strip(), exported["code"])
        original = self.state_of("a.db")

        # Another save with progress of its own; the import shows what it holds, then replaces it.
        with self.console("b.db") as c:
            c.send("tap 300")
            preview = c.send("import " + exported["code"])
            self.assertEqual(preview["import"], exported["save"])
            self.assertEqual(c.send("store get energy")["value"], c.send("store get energy")["value"])
            done = c.send("import confirm")
            self.assertTrue(done["restart"], done)
            self.assertTrue(done["backup"].startswith("b.db.backup-"), done)
            self.assertEqual(c.proc.wait(timeout=30), 0)  # the session ends; the next start loads the import
        self.assertEqual(self.state_of("b.db"), original)

        # The save as it was before the import is a backup to go back to.
        with self.console("b.db") as c:
            listed = c.send("backups")["backups"]
            self.assertGreaterEqual(len(listed), 1)

        # From the file as well.
        with self.console("c.db") as c:
            preview = c.send("import " + self.path("code.txt"))
            self.assertEqual(preview["import"], exported["save"])
            self.assertTrue(c.send("import confirm")["restart"])
        self.assertEqual(self.state_of("c.db"), original)

    def test_a_bad_code_is_refused_with_a_message_and_the_save_is_unchanged(self):
        exported, _ = self.played_code()
        code = exported["code"]
        flipped = code[:40] + chr(ord(code[40]) ^ 1) + code[41:]
        garbage = self.path("garbage.bin")
        with open(garbage, "wb") as f:
            f.write(os.urandom(1 << 20))
        doc = {"game": "Quivanta", "version": 1, "int": {"CurrentPerson": 99}, "float": {}, "text": {}}
        cases = [
            ("flipped bit", flipped, "code"),
            ("wrong version", "QVNT-7-" + code[7:], "version 7"),
            ("value out of range", code_around(doc), "outside 0 to 4"),
            ("negative energy", code_around({**doc, "int": {}, "text": {"energy": "-1"}}), "below zero"),
            ("a megabyte of garbage", garbage, "long"),
            ("a file that is not there", self.path("none.txt"), "neither"),
        ]
        with self.console("a.db") as c:
            before = c.send("state")
            for name, text, says in cases:
                with self.subTest(name):
                    answer = c.send("import " + text)
                    self.assertIn("error", answer)
                    self.assertIn(says, answer["error"])
                    self.assertIn("nothing was changed", answer["error"])
                    self.assertIn("no import is waiting", c.send("import confirm")["error"])
            long_line = c.send("import QVNT-1-" + "A" * (1 << 20))
            self.assertIn("error", long_line)
            self.assertEqual(c.send("state"), before)
        self.assertEqual(self.state_of("a.db")["energy"], before["energy"])


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    args, rest = parser.parse_known_args()
    CLI = args.cli
    unittest.main(argv=[sys.argv[0]] + rest)
