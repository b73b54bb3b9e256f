#!/usr/bin/env python3
"""What a designer asks first of an analytics file (JSON Lines, one event a line, as the game writes it with
the `analytics_file` setting or the simulator's analytics option): sessions, the tutorial funnel, the time
and taps to each week, and the videos watched per placement.

Usage: tools/analytics_report.py FILE [--csv OUT.csv]

A line that is not an event (cut by a kill, or damaged) is counted and skipped, never fatal.
"""

import argparse
import csv
import json
import sys

TUTORIAL_STEPS = [
    "tutorial_1_get_energy", "tutorial_2_upgrade", "tutorial_5_upgrade_menu", "tutorial_6_upgrade",
    "tutorial_3_autoclick", "tutorial_7_get_energy_for_ads", "tutorial_9_x2_energy",
]
MAX_LINE_BYTES = 1 << 20


def read_events(path):
    events, skipped = [], 0
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            if len(line) > MAX_LINE_BYTES:
                skipped += 1
                continue
            try:
                e = json.loads(line)
            except ValueError:
                skipped += 1
                continue
            if not isinstance(e, dict) or not isinstance(e.get("name"), str):
                skipped += 1
                continue
            if not isinstance(e.get("params"), dict):
                e["params"] = {}
            events.append(e)
    return events, skipped


def number(value, default=0.0):
    try:
        return float(value)
    except (TypeError, ValueError):
        return default


def report(events):
    out = {}
    out["events"] = len(events)
    # A session begins with a start of the game ("start_game", once a start) or with a return from the
    # background: a pause sends "game_end", and any later event is the next session's.
    sessions = 0
    paused = False
    for e in events:
        if e["name"] == "start_game":
            sessions += 1
            paused = False
        elif e["name"] == "game_end":
            paused = True
        elif paused:
            sessions += 1
            paused = False
    out["sessions"] = sessions
    funnel = []
    reached = {e["name"] for e in events}
    counts = {}
    for e in events:
        counts[e["name"]] = counts.get(e["name"], 0) + 1
    for step in TUTORIAL_STEPS:
        funnel.append({"step": step, "players": 1 if step in reached else 0, "events": counts.get(step, 0)})
    out["tutorial"] = funnel

    # Time and taps to each week of each baby: the first event seen at a week ("level_number") of a woman
    # ("character"), in wall seconds from the first event; taps are the energy reports' "taps_count" summed
    # up to then. A woman's week falling back to a lower one is her next baby.
    first_time = None
    taps = 0
    weeks = {}
    last_week = {}
    baby = {}
    for e in events:
        p = e["params"]
        t = number(p.get("event_timestamp", e.get("time")), None)
        if t is None:
            continue
        if first_time is None:
            first_time = t
        if e["name"] == "energy_earned":
            taps += max(0, int(number(p.get("taps_count"))))
        week, woman = p.get("level_number"), p.get("character", 0)
        if not isinstance(week, (int, float)) or not 1 <= week <= 40 or not isinstance(woman, (int, float)):
            continue
        week, woman = int(week), int(woman)
        if week < last_week.get(woman, 0):
            baby[woman] = baby.get(woman, 0) + 1
        last_week[woman] = week
        key = (woman, baby.get(woman, 0), week)
        if key not in weeks:
            weeks[key] = {"character": woman, "baby": key[1] + 1, "week": week,
                          "seconds": round((t - first_time) / 1000.0, 1), "taps": taps}
    out["weeks"] = [weeks[k] for k in sorted(weeks, key=lambda k: weeks[k]["seconds"])]

    videos = {}
    for e in events:
        if e["name"] in ("rewarded_start", "rewarded_show"):
            placement = str(e["params"].get("placement", "unknown"))
            row = videos.setdefault(placement, {"placement": placement, "started": 0, "watched": 0})
            row["started" if e["name"] == "rewarded_start" else "watched"] += 1
    out["videos"] = sorted(videos.values(), key=lambda r: -r["watched"])
    return out


def print_report(r, skipped, stream=sys.stdout):
    w = stream.write
    w(f"events: {r['events']}  (lines skipped: {skipped})\n")
    w(f"sessions: {r['sessions']}\n\ntutorial funnel\n")
    for s in r["tutorial"]:
        w(f"  {s['step']:<32} {'reached' if s['players'] else '-':>8} {s['events']:>6}\n")
    w("\ntime and taps to each week\n  woman  baby  week     seconds      taps\n")
    for row in r["weeks"]:
        w(f"  {row['character']:>5} {row['baby']:>5} {row['week']:>5} {row['seconds']:>11} {row['taps']:>9}\n")
    w("\nvideos per placement\n  placement          started  watched\n")
    for row in r["videos"]:
        w(f"  {row['placement']:<18} {row['started']:>7} {row['watched']:>8}\n")


def write_csv(r, path):
    with open(path, "w", newline="", encoding="utf-8") as f:
        out = csv.writer(f)
        out.writerow(["section", "key", "woman", "baby", "week", "seconds", "taps", "count", "watched"])
        out.writerow(["sessions", "sessions", "", "", "", "", "", r["sessions"], ""])
        for s in r["tutorial"]:
            out.writerow(["tutorial", s["step"], "", "", "", "", "", s["events"], ""])
        for row in r["weeks"]:
            out.writerow(["week", "", row["character"], row["baby"], row["week"], row["seconds"], row["taps"], "", ""])
        for row in r["videos"]:
            out.writerow(["videos", row["placement"], "", "", "", "", "", row["started"], row["watched"]])


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("file")
    parser.add_argument("--csv", help="also write the tables as CSV here")
    args = parser.parse_args(argv)
    try:
        events, skipped = read_events(args.file)
    except OSError as e:
        print(f"analytics_report: cannot read {args.file}: {e.strerror}", file=sys.stderr)
        return 1
    r = report(events)
    print_report(r, skipped)
    if args.csv:
        write_csv(r, args.csv)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
