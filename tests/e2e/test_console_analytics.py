"""End-to-end tests of the analytics outbox: a console that sends to a loopback collector is killed again and
again while it plays, and every event it wrote down reaches the collector; and the reminders a console
schedules when it goes to the background, listed by `notifications`."""
import argparse
import http.server
import json
import os
import random
import sys
import tempfile
import threading
import time
import unittest

from console import Console

CLI = None


class Collector:
    """A loopback analytics server: keeps the ids of every batch; fails or stalls some requests on purpose."""

    def __init__(self, seed=5):
        self.ids = []
        self.requests = 0
        self.lock = threading.Lock()
        self.random = random.Random(seed)
        owner = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_POST(self):
                body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
                with owner.lock:
                    owner.requests += 1
                    roll = owner.random.random()
                if roll < 0.2:
                    self.send_response(503)  # refused: the batch must come again
                    self.end_headers()
                    return
                events = json.loads(body)["events"]  # a batch that is not JSON fails the test
                with owner.lock:
                    owner.ids.extend(e["id"] for e in events)
                if roll < 0.35:
                    time.sleep(0.5)  # taken, but the answer comes late: a kill now leaves a duplicate
                self.send_response(200)
                self.send_header("Content-Length", "2")
                self.end_headers()
                try:
                    self.wfile.write(b"{}")
                except OSError:
                    pass

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.server.daemon_threads = True
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/events"

    def close(self):
        self.server.shutdown()
        self.server.server_close()


def written_events(path):
    """Every event the consoles wrote to the analytics file, as they wrote it."""
    events = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.endswith("\n"):  # a line cut by the kill is not a written event
                events.append(json.loads(line))
    return events


class AnalyticsOutbox(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.collector = Collector()

    def tearDown(self):
        self.collector.close()
        self.dir.cleanup()

    def path(self, name):
        return os.path.join(self.dir.name, name)

    def start(self):
        settings = self.path("settings.json")
        with open(settings, "w") as f:
            json.dump({"analytics_url": self.collector.url, "analytics_file": self.path("events.jsonl"),
                       "analytics_batch": 7, "analytics_retry_ms": 20, "analytics_retry_max_ms": 200,
                       "analytics_timeout_ms": 2000}, f)
        return Console(CLI, "--save", self.path("save.db"), "--settings", settings, "--seed", "4")

    @staticmethod
    def drained(c):
        """The outbox once everything written so far has been taken by the collector (or after 20 s)."""
        outbox = None
        for _ in range(400):
            outbox = c.send("analytics").get("outbox")
            if outbox and outbox["pending"] == 0:
                break
            time.sleep(0.05)
        return outbox

    def test_repeated_kills_while_sending_lose_no_event(self):
        rng = random.Random(11)
        for run in range(6):
            c = self.start()
            c.send("tap 20")
            c.send("seconds 46")  # energy reports
            c.send("pause")
            c.send("resume")
            c.send("tap 5")
            time.sleep(rng.uniform(0.0, 0.4))
            c.kill()
        # A last run sends what is left, then quits. The quit's own events may still wait in the outbox when the
        # sender is stopped (kept on disk, not lost): one more start sends them, and is killed once it has.
        for ending in ("quit", "kill"):
            c = self.start()
            outbox = self.drained(c)
            c.close() if ending == "quit" else c.kill()
            self.assertIsNotNone(outbox, "the console has no outbox with analytics_url set")
            self.assertEqual(outbox["pending"], 0, outbox)
            self.assertEqual(outbox["dropped"], 0, outbox)
        written = written_events(self.path("events.jsonl"))
        ids = [e["id"] for e in written]
        self.assertGreater(len(ids), 40)
        self.assertEqual(len(set(ids)), len(ids), "two events share an id")
        received = set(self.collector.ids)
        lost = [e for e in written if e["id"] not in received]
        self.assertEqual(lost, [], f"{len(lost)} of {len(ids)} events never reached the collector")
        duplicates = len(self.collector.ids) - len(received)
        print(f"{len(ids)} events over 8 runs (7 killed), {self.collector.requests} requests, "
              f"{duplicates} duplicates dropped by id, 0 lost")


class Reminders(unittest.TestCase):
    def test_going_to_the_background_at_20_30_schedules_only_what_falls_in_the_allowed_hours(self):
        with tempfile.TemporaryDirectory() as d:
            # 2026-06-15 20:30 in the console's time zone.
            os.environ["TZ"] = "UTC"
            time.tzset()
            left = int(time.mktime((2026, 6, 15, 20, 30, 0, 0, 0, -1)) * 1000)
            save = os.path.join(d, "save.db")
            with Console(CLI, "--save", save, "--clock", str(left), env={"TZ": "UTC"}) as c:
                self.assertEqual(c.send("notifications")["notifications"], [])
                c.send("pause")
                listed = c.send("notifications")["notifications"]
                c.send("pause")
                again = c.send("notifications")["notifications"]
                self.assertEqual(listed, again, "pausing twice schedules each once")
                fixed = {n["fireTimeMs"] - left: n for n in listed}
                self.assertIn(960 * 60000, fixed, listed)
                self.assertEqual(fixed[960 * 60000]["local"], "2026-06-16 12:30")
                for dropped in (120, 240, 480):
                    self.assertNotIn(dropped * 60000, fixed)
                for n in listed:
                    self.assertTrue(11 <= int(n["local"][11:13]) <= 21, n)
                with open(save + ".notifications.json", encoding="utf-8") as f:
                    self.assertEqual(len(json.load(f)["scheduled"]), len(listed), "the schedule outlives the app")
                c.send("resume")
                self.assertEqual(c.send("notifications")["notifications"], [], "coming back cancels them")


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    args, rest = parser.parse_known_args()
    CLI = args.cli
    unittest.main(argv=[sys.argv[0]] + rest)
