"""Window tests of the save's export and import under a (virtual) X display, by synthesized clicks: one game
exports its save from the settings and copies the code; a fresh game pastes it, is shown what it holds,
confirms, and goes on from the imported save where the first one stood. A bad code is refused with its
message and the save is left byte for byte. The clipboard is a file here (QUIVANTA_CLIPBOARD_FILE).
Screenshots go to docs/export.png and docs/import.png when asked (--docs)."""
import os

import desktop_harness as h

SETTINGS = "UIManager/openSettingsPanelButton"
EXPORT = "SaveTransferUI/exportButton"
IMPORT = "SaveTransferUI/importButton"
COPY = "SaveTransferUI/copyButton"
PASTE = "SaveTransferUI/pasteButton"
CONFIRM = "SaveTransferUI/confirmButton"
# Where the game stands, apart from what a few frames of income move.
STEADY = ["currentPerson", "day", "hackWeek", "prestige", "unlocked", "upgrades", "decor", "diamonds",
          "tapValue", "ips"]


class SaveTransferWindow(h.WindowTest):
    def setUp(self):
        super().setUp()
        self.clipboard = self.path("clipboard.txt")

    def play(self, save, clicks, frames, script=None, shot="frame.png", env=None):
        """The window on `save` with the clipboard in a file, every clicked target on screen; its state (the whole
        run, with the laid-out boxes, in `self.ran`)."""
        self.ran = self.window("--clock", "1798761600000", save=save, clicks=clicks, frames=frames, script=script,
                               shot=shot, env={"QUIVANTA_CLIPBOARD_FILE": self.clipboard, **(env or {})},
                               refused=("self-test", "panel contract"), layout=True)
        return self.ran.state

    def backups(self, save):
        return [n for n in os.listdir(self.dir) if n.startswith(save + ".db.backup-")]

    def export_played_game(self):
        """A game in mid-pregnancy exports its save at the end of the run and copies the code."""
        state = self.play("played.db", [(SETTINGS, 5), (EXPORT, 30), (COPY, 50)], frames=60,
                            script=h.MID_PREGNANCY, shot="export.png")
        self.assertTrue(state["panelIsOpen"], "the export panel is still open at the end")
        self.assertPopupCardHoldsItsButtons(self.ran, "the export")
        with open(self.clipboard, encoding="utf-8") as f:
            code = f.read()
        self.assertTrue(code.startswith("QVNT-1-"), code[:40])
        with open(self.path("played.code.txt"), encoding="utf-8") as f:
            self.assertEqual(f.read().strip(), code, "the file beside the save holds the copied code")
        return state, code

    def test_a_code_exported_in_one_window_is_played_on_in_a_fresh_one(self):
        played, code = self.export_played_game()
        self.keep("export.png", "export.png")

        # Pasted and shown, not yet confirmed: the fresh save is still the fresh game.
        shown = self.play("fresh.db", [(SETTINGS, 5), (IMPORT, 30), (PASTE, 50)], frames=70, shot="import.png")
        self.assertTrue(shown["panelIsOpen"])
        self.assertPopupCardHoldsItsButtons(self.ran, "the import")
        self.assertEqual(shown["currentPerson"], 0)
        self.assertNotEqual(shown["upgrades"], played["upgrades"])
        self.keep("import.png", "import.png")

        # Confirmed: the window goes on with the imported game, and the fresh one went to a backup first.
        imported = self.play("fresh.db", [(SETTINGS, 5), (IMPORT, 30), (PASTE, 50), (CONFIRM, 70)],
                               frames=110)
        for key in STEADY:
            with self.subTest(key):
                self.assertEqual(imported[key], played[key])
        self.assertGreaterEqual(imported["energy"], played["energy"] - 1e-6)
        self.assertLessEqual(imported["energy"], played["energy"] + played["ips"] * 3 + 1)
        self.assertFalse(imported["panelIsOpen"], "the game goes on with no panel over it")
        self.assertTrue(self.backups("fresh"), os.listdir(self.dir))

    def test_escape_closes_either_panel(self):
        for opener in (EXPORT, IMPORT):
            with self.subTest(opener):
                state = self.play("keys.db", [(SETTINGS, 5), (opener, 30)], frames=80,
                                    env={"QUIVANTA_SELFTEST_KEYS": "escape@60"})
                self.assertFalse(state["panelIsOpen"])

    def test_a_bad_code_is_refused_and_the_save_is_left_as_it_was(self):
        _, code = self.export_played_game()
        flipped = code[:len(code) // 2] + chr(ord(code[len(code) // 2]) ^ 4) + code[len(code) // 2 + 1:]
        cases = [
            ("a flipped bit", flipped),
            ("a newer version", "QVNT-2-" + code[7:]),
            ("a megabyte of garbage", "".join(chr(33 + (i * 7919) % 90) for i in range(1 << 20))),
        ]
        for number, (name, bad) in enumerate(cases):
            with self.subTest(name):
                target = f"target{number}"
                # A game that was played and quit: its save file as the player left it.
                self.play(target + ".db", [], frames=5)
                backups = self.backups(target)
                with open(self.clipboard, "w", encoding="utf-8") as f:
                    f.write(bad)
                state = self.play(target + ".db", [(SETTINGS, 5), (IMPORT, 30), (PASTE, 50), (CONFIRM, 70)],
                                    frames=90)
                self.assertTrue(state["panelIsOpen"], "the import stays open with its message")
                self.assertEqual(state["currentPerson"], 0)
                # Only the quit of the run wrote to the save: the next run starts as the last one did.
                after = self.play(target + ".db", [], frames=5)
                self.assertEqual(after["upgrades"], state["upgrades"])
                # Each run backs the save up at its quit; the refused import added none of its own.
                self.assertEqual(len(self.backups(target)), len(backups) + 2)


if __name__ == "__main__":
    h.main()
