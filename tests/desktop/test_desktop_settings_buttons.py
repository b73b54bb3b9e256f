"""Window tests of the settings panel's buttons under a (virtual) X display, pressed by synthesized clicks: the
vibration toggle kept over a restart, the contact button's mail link and the rate button's store page handed
to the system's opener (a stand-in `xdg-open` on PATH notes what it is given), and the consent withdrawn from
the settings in a consent country, so the next start asks again."""
import argparse
import json
import os
import stat
import sys
import tempfile
import time
import unittest
import urllib.parse

import test_desktop as td

SETTINGS = "UIManager/openSettingsPanelButton"


class GermanyLookup:
    """The country lookup on the loopback, answering Germany: a consent country."""

    url = None

    @classmethod
    def start(cls):
        import http.server
        import threading

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                body = b'{"countryCode":"DE"}'
                self.send_response(200)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

            def log_message(self, *args):
                pass

        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        server.daemon_threads = True
        threading.Thread(target=server.serve_forever, daemon=True).start()
        cls.url = f"http://127.0.0.1:{server.server_address[1]}/json"


class SettingsButtonsWindow(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = self.tmp.name
        # The system's opener, as the game finds it on PATH: it notes each link on a line of its own.
        self.bin = os.path.join(self.dir, "bin")
        os.mkdir(self.bin)
        self.opened = os.path.join(self.dir, "opened.txt")
        opener = os.path.join(self.bin, "xdg-open")
        with open(opener, "w", encoding="utf-8") as f:
            f.write(f'#!/bin/sh\nprintf "%s\\n" "$1" >> "{self.opened}"\n')
        os.chmod(opener, os.stat(opener).st_mode | stat.S_IXUSR)

    def tearDown(self):
        self.tmp.cleanup()

    def path(self, name):
        return os.path.join(self.dir, name)

    def window(self, *args, frames, clicks=(), lookup=True, env=None):
        state = self.path("state.json")
        if os.path.exists(state):
            os.remove(state)
        env = {**(env or {}), "PATH": self.bin + os.pathsep + os.environ.get("PATH", "")}
        if clicks:
            env["QUIVANTA_SELFTEST_CLICKS"] = ",".join(f"{t}@{f}" for t, f in clicks)
        proc = td.run("--save", self.path("save.db"), "--fixed-dt", "--screenshot", self.path("frame.png"), "--frames",
                      str(frames), "--dump-state", state, *args, env=env, lookup=lookup)
        self.assertEqual(proc.returncode, 0, proc.stderr)
        self.assertNotIn("self-test", proc.stderr, "every clicked target was on screen")
        with open(state, encoding="utf-8") as f:
            return json.load(f)

    def opened_links(self, expected):
        """The links the opener was given; it runs beside the game, so it may finish a moment later."""
        for _ in range(50):
            if os.path.exists(self.opened):
                with open(self.opened, encoding="utf-8") as f:
                    lines = f.read().splitlines()
                if len(lines) >= expected:
                    return lines
            time.sleep(0.1)
        return []

    def test_the_vibration_toggle_is_kept_over_a_restart(self):
        state = self.window(frames=10)
        self.assertTrue(state["settings"]["vibration"], "on for a new player")
        state = self.window(frames=60, clicks=[(SETTINGS, 6), ("HapticSetting/openSettingButton", 20),
                                               ("HapticSetting/toggleButton", 35)])
        self.assertFalse(state["settings"]["vibration"])
        self.assertFalse(state["settings"]["vibrationMenu"], "the toggle closes its drop-down")
        state = self.window(frames=10)
        self.assertFalse(state["settings"]["vibration"], "kept by the save")

    def test_contact_hands_one_mail_link_to_the_opener(self):
        self.window(frames=40, clicks=[(SETTINGS, 6), ("SettingsPanel/contactUsButton", 20)])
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
        state = self.window(frames=40, clicks=[(SETTINGS, 6), ("SettingsPanel/rateUsOpenPanelButton", 20)],
                            env=english)
        self.assertFalse(state["settings"]["open"], "the rate button closes the settings")
        links = self.opened_links(1)
        self.assertEqual(len(links), 1, links)
        self.assertTrue(links[0].startswith("https://"), links[0])

    def test_consent_withdrawn_in_the_settings_makes_the_next_start_ask_again(self):
        if GermanyLookup.url is None:
            GermanyLookup.start()
        germany = ("--geolocation-url", GermanyLookup.url)
        state = self.window(*germany, frames=240, lookup=False,
                            clicks=[("GDPRManager/acceptButton", 20), ("GDPRManager/okButton", 40)])
        self.assertEqual(state["scene"], "Game")
        self.assertTrue(state["settings"]["consent"]["accepted"])
        # In the settings the consent button shows once the lookup has found Germany; the toggle off withdraws.
        state = self.window(*germany, frames=400, lookup=False,
                            clicks=[(SETTINGS, 30), ("SettingsPanel/gdprOpenPanelButton", 260),
                                    ("GDPRInGameManager/acceptButton", 300), ("GDPRInGameManager/closeButton", 340)])
        self.assertFalse(state["settings"]["consent"]["accepted"])
        state = self.window(*germany, frames=60, lookup=False)
        self.assertEqual(state["scene"], "Loading", "the next start checks again")
        self.assertTrue(state["settings"]["consent"]["screen"])


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    args, rest = parser.parse_known_args()
    td.GAME = args.game
    unittest.main(argv=[sys.argv[0], *rest])
