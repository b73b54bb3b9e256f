"""The analytics report over a small file made for it: sessions split by pauses, the tutorial funnel, the
weeks of two babies, the videos per placement, a damaged line skipped, and the CSV holding the same."""
import csv
import json
import os
import subprocess
import sys
import tempfile
import unittest

TOOL = os.path.join(os.path.dirname(__file__), "..", "..", "tools", "analytics_report.py")
sys.path.insert(0, os.path.dirname(TOOL))
import analytics_report  # noqa: E402


def event(name, t, week=1, woman=0, **params):
    p = {"event_timestamp": float(t), "level_number": week, "character": woman}
    p.update(params)
    return {"sink": "appmetrica", "name": name, "params": p, "time": t}


class AnalyticsReport(unittest.TestCase):
    def setUp(self):
        events = [
            {"sink": "firebase", "name": "start_game", "params": {}, "time": 0},
            event("tutorial_1_get_energy", 1000),
            event("energy_earned", 15000, taps_count="30"),
            event("level_start", 16000, week=2),
            event("tutorial_2_upgrade", 17000, week=2),
            {"sink": "facebook", "name": "game_end", "params": {}, "time": 20000},
            event("rewarded_start", 90000, week=2, placement="next_week"),  # back: a second session
            event("rewarded_show", 95000, week=2, placement="next_week"),
            event("rewarded_start", 96000, week=2, placement="x2_energy"),
            event("energy_earned", 100000, week=3, taps_count="12"),
            event("character_select", 110000, week=1),  # the next baby of the same woman
            event("energy_earned", 130000, week=2, taps_count="not a number"),
            {"sink": "firebase", "name": "start_game", "params": {}, "time": 200000},
        ]
        self.dir = tempfile.TemporaryDirectory()
        self.file = os.path.join(self.dir.name, "events.jsonl")
        with open(self.file, "w", encoding="utf-8") as f:
            for e in events:
                f.write(json.dumps(e, ensure_ascii=False) + "\n")
            f.write('{"sink":"appmetrica","name":"energy_ea')  # cut by a kill

    def tearDown(self):
        self.dir.cleanup()

    def test_the_tables(self):
        events, skipped = analytics_report.read_events(self.file)
        self.assertEqual(skipped, 1)
        r = analytics_report.report(events)
        self.assertEqual(r["sessions"], 3, "two starts and one return from the background")
        funnel = {s["step"]: s["events"] for s in r["tutorial"]}
        self.assertEqual(funnel["tutorial_1_get_energy"], 1)
        self.assertEqual(funnel["tutorial_2_upgrade"], 1)
        self.assertEqual(funnel["tutorial_9_x2_energy"], 0)
        weeks = [(w["baby"], w["week"], w["seconds"], w["taps"]) for w in r["weeks"]]
        self.assertEqual(weeks, [(1, 1, 1.0, 0), (1, 2, 16.0, 30), (1, 3, 100.0, 42), (2, 1, 110.0, 42),
                                 (2, 2, 130.0, 42)])
        videos = {v["placement"]: (v["started"], v["watched"]) for v in r["videos"]}
        self.assertEqual(videos, {"next_week": (1, 1), "x2_energy": (1, 0)})

    def test_the_command_prints_and_writes_the_csv(self):
        out_csv = os.path.join(self.dir.name, "report.csv")
        run = subprocess.run([sys.executable, TOOL, self.file, "--csv", out_csv], capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertIn("sessions: 3", run.stdout)
        with open(out_csv, newline="", encoding="utf-8") as f:
            rows = list(csv.DictReader(f))
        self.assertEqual([r["count"] for r in rows if r["section"] == "sessions"], ["3"])
        self.assertEqual(len([r for r in rows if r["section"] == "week"]), 5)
        missing = subprocess.run([sys.executable, TOOL, os.path.join(self.dir.name, "nope.jsonl")],
                                 capture_output=True, text=True)
        self.assertEqual(missing.returncode, 1)
        self.assertIn("cannot read", missing.stderr)


if __name__ == "__main__":
    unittest.main()
