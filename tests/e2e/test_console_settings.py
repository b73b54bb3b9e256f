"""End-to-end tests of the consent screen and the settings in the headless game: the first start decided by
the country a loopback lookup service gives, the screen passed by its clicks, later starts, and the
settings panel's language arrows and consent button."""
import argparse
import http.server
import json
import os
import sys
import tempfile
import threading
import time
import unittest

from console import Console

CLI = None


class GeoServer:
    """A country lookup on the loopback: answers with `body` after `delay` seconds."""

    def __init__(self):
        self.body = b'{"countryCode":"CA"}'
        self.delay = 0.0
        self.requests = 0
        owner = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                owner.requests += 1
                time.sleep(owner.delay)
                self.send_response(200)
                self.send_header("Content-Type", "application/json")
                self.send_header("Content-Length", str(len(owner.body)))
                self.end_headers()
                try:
                    self.wfile.write(owner.body)
                except OSError:
                    pass

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.server.daemon_threads = True
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/json"

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class ConsentAndSettings(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.geo = GeoServer()

    def tearDown(self):
        self.geo.close()
        self.dir.cleanup()

    def path(self, name):
        return os.path.join(self.dir.name, name)

    def start(self, *args, save="save.db", consent=False):
        return Console(CLI, "--save", self.path(save), "--seed", "3", "--geolocation-url", self.geo.url, *args,
                       consent=consent)

    def settings_file(self, values):
        path = self.path("settings.json")
        with open(path, "w") as f:
            json.dump(values, f)
        return path

    def run_until_game(self, c):
        for _ in range(300):
            c.send("frames 10")
            if c.send("state")["scene"] == "Game":
                return True
        return False

    def test_a_first_start_in_germany_asks_then_loads_and_later_starts_skip_the_screen(self):
        self.geo.body = b'{"country":"Germany","countryCode":"DE"}'
        with self.start() as c:
            self.assertEqual(c.ready.get("consent"), "asked", c.ready)
            self.assertEqual(c.ready["scene"], "Loading")
            settings = c.send("state")["settings"]
            self.assertTrue(settings["consent"]["screen"])
            self.assertEqual(settings["consent"]["countryCode"], "DE")
            self.assertFalse(c.send("view GDPRManager/okButton")["interactable"])
            self.assertFalse(c.send("click GDPRManager/okButton")["handled"])
            c.send("frames 120")
            self.assertEqual(c.send("state")["scene"], "Loading", "nothing loads before OK")
            self.assertTrue(c.send("click GDPRManager/acceptButton")["handled"])
            self.assertTrue(c.send("view GDPRManager/acceptToggle")["states"]["IsOn"])
            c.send("frames 1")
            self.assertTrue(c.send("click GDPRManager/okButton")["handled"])
            self.assertTrue(self.run_until_game(c))
            self.assertEqual(c.send("store get GDPR_accepted")["value"], 1)
        with self.start() as later:
            self.assertEqual(later.ready["scene"], "Game", later.ready)
            self.assertNotIn("consent", later.ready)

    def test_canada_online_within_five_seconds_loads_without_the_screen(self):
        self.geo.delay = 0.5
        with self.start() as c:
            self.assertEqual(c.ready["scene"], "Game", c.ready)
            state = c.send("state")
            self.assertEqual(state["settings"]["consent"]["countryCode"], "CA")
            self.assertFalse(state["settings"]["consent"]["accepted"])

    def test_an_answer_after_six_seconds_shows_the_screen_whatever_the_country(self):
        self.geo.delay = 6.0
        settings = self.settings_file({"geolocation_timeout_ms": 10000})
        begun = time.monotonic()
        with self.start("--settings", settings) as c:
            waited = time.monotonic() - begun
            self.assertEqual(c.ready.get("consent"), "asked", c.ready)
            self.assertLess(waited, 6.0, "the screen does not wait for the late answer")
            self.assertEqual(c.send("state")["settings"]["consent"]["countryCode"], "")

    def test_answers_that_say_no_country_and_no_address_at_all_ask_for_consent(self):
        bodies = {
            "not JSON": b"<html>Too many requests</html>",
            "no code": b'{"status":"fail","message":"reserved range"}',
            "huge": b'{"countryCode":"CA","pad":"' + b"x" * 100_000 + b'"}',
        }
        for name, body in bodies.items():
            with self.subTest(name):
                self.geo.body = body
                with self.start(save=f"{name}.db") as c:
                    self.assertEqual(c.ready.get("consent"), "asked", c.ready)
                    self.assertTrue(any("cannot be determined" in line for line in c.send("log")["lines"]))
        with Console(CLI, "--save", self.path("offline.db"), "--seed", "3", consent=False) as c:
            self.assertEqual(c.ready.get("consent"), "asked", "no address set: the offline behaviour")

    def test_the_settings_step_the_language_and_offer_the_consent_panel_in_listed_countries(self):
        self.geo.body = b'{"countryCode":"PT"}'
        with self.start("--language", "de", consent=True) as c:
            self.assertEqual(c.ready["scene"], "Game")
            self.assertTrue(c.send("click UIManager/openSettingsPanelButton")["handled"])
            c.send("frames 5")
            settings = c.send("state")["settings"]
            self.assertTrue(settings["open"])
            self.assertEqual(settings["languageLabel"], "DEUTSCHE")
            self.assertTrue(settings["consent"]["button"], "Portugal is a consent country")
            c.send("click SettingsPanel/nextLanguageButton")
            self.assertEqual(c.send("view SettingsPanel/currentLanguage")["text"], "РУССКИЙ")
            for _ in range(3):
                c.send("click SettingsPanel/nextLanguageButton")
            self.assertEqual(c.send("state")["settings"]["language"], "en", "from Portuguese next is English")
            self.assertTrue(c.send("click SettingsPanel/gdprOpenPanelButton")["handled"])
            self.assertTrue(c.send("view GDPRInGameManager/gdprPanel")["active"])
            c.send("click GDPRInGameManager/acceptButton")
            self.assertEqual(c.send("store get GDPR_accepted")["value"], 0, "consent withdrawn")
            c.send("click GDPRInGameManager/closeButton")
            c.send("click SettingsPanel/closeSettingsPanelButton")
            self.assertFalse(c.send("state")["panelIsOpen"])
        with self.start() as next_start:
            self.assertEqual(next_start.ready.get("consent"), "asked", "withdrawn: the next start asks again")


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    args, rest = parser.parse_known_args()
    CLI = args.cli
    unittest.main(argv=[sys.argv[0]] + rest)
