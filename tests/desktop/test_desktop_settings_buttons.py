"""Window tests of the settings panel's buttons under a (virtual) X display, pressed by synthesized clicks: the
vibration toggle kept over a restart, the contact button's mail link and the rate button's store page handed
to the system's opener (a stand-in `xdg-open` on PATH notes what it is given), and the consent withdrawn from
the settings in a consent country, so the next start asks again."""
import os
import stat
import urllib.parse

import desktop_harness as h

SETTINGS = "UIManager/openSettingsPanelButton"


class SettingsButtonsWindow(h.WindowTest):
    def setUp(self):
        super().setUp()
        # The system's opener, as the game finds it on PATH: it notes each link on a line of its own.
        self.bin = os.path.join(self.dir, "bin")
        os.mkdir(self.bin)
        self.opened = os.path.join(self.dir, "opened.txt")
        opener = os.path.join(self.bin, "xdg-open")
        with open(opener, "w", encoding="utf-8") as f:
            f.write(f'#!/bin/sh\nprintf "%s\\n" "$1" >> "{self.opened}"\n')
        os.chmod(opener, os.stat(opener).st_mode | stat.S_IXUSR)

    def play(self, *args, frames, clicks=(), country="CA", env=None):
        """The window with the stand-in opener first on PATH, every clicked target on screen; its state."""
        env = {**(env or {}), "PATH": self.bin + os.pathsep + os.environ.get("PATH", "")}
        return self.window(*args, frames=frames, clicks=clicks, env=env, country=country).state

    def opened_links(self, expected):
        """The links the opener was given; it runs beside the game, so it may finish a moment later."""
        def read():
            if not os.path.exists(self.opened):
                return []
            with open(self.opened, encoding="utf-8") as f:
                lines = f.read().splitlines()
            return lines if len(lines) >= expected else []
        return h.wait_for(read)

    def test_the_vibration_toggle_is_kept_over_a_restart(self):
        state = self.play(frames=10)
        self.assertTrue(state["settings"]["vibration"], "on for a new player")
        state = self.play(frames=60, clicks=[(SETTINGS, 6), ("HapticSetting/openSettingButton", 20),
                                               ("HapticSetting/toggleButton", 35)])
        self.assertFalse(state["settings"]["vibration"])
        self.assertFalse(state["settings"]["vibrationMenu"], "the toggle closes its drop-down")
        state = self.play(frames=10)
        self.assertFalse(state["settings"]["vibration"], "kept by the save")

    def test_contact_hands_one_mail_link_to_the_opener(self):
        self.play(frames=40, clicks=[(SETTINGS, 6), ("SettingsPanel/contactUsButton", 20)])
        links = self.opened_links(1)
        self.assertEqual(len(links), 1, links)
        link = links[0]
        self.assertTrue(link.startswith("mailto:support@quivanta.example?"), link)
        query = urllib.parse.parse_qs(link.split("?", 1)[1])
        self.assertIn("subject", query)
        self.assertIn("body", query)
        self.assertNotIn(" ", link, "spaces escaped as %20")

    def test_rate_hands_the_store_page_to_the_opener(self):
        # In English the rate button takes presses on a device whose own language is English.
        english = {"LANGUAGE": "", "LC_ALL": "", "LC_MESSAGES": "", "LANG": "en_US.UTF-8"}
        state = self.play(frames=40, clicks=[(SETTINGS, 6), ("SettingsPanel/rateUsOpenPanelButton", 20)],
                            env=english)
        self.assertFalse(state["settings"]["open"], "the rate button closes the settings")
        links = self.opened_links(1)
        self.assertEqual(len(links), 1, links)
        self.assertTrue(links[0].startswith("https://"), links[0])

    def test_consent_withdrawn_in_the_settings_makes_the_next_start_ask_again(self):
        state = self.play(frames=240, country="DE",
                            clicks=[("GDPRManager/acceptButton", 20), ("GDPRManager/okButton", 40)])
        self.assertEqual(state["scene"], "Game")
        self.assertTrue(state["settings"]["consent"]["accepted"])
        # In the settings the consent button shows once the lookup has found Germany; the toggle off withdraws.
        state = self.play(frames=400, country="DE",
                            clicks=[(SETTINGS, 30), ("SettingsPanel/gdprOpenPanelButton", 260),
                                    ("GDPRInGameManager/acceptButton", 300), ("GDPRInGameManager/closeButton", 340)])
        self.assertFalse(state["settings"]["consent"]["accepted"])
        state = self.play(frames=60, country="DE")
        self.assertEqual(state["scene"], "Loading", "the next start checks again")
        self.assertTrue(state["settings"]["consent"]["screen"])


if __name__ == "__main__":
    h.main()
