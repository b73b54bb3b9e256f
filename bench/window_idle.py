#!/usr/bin/env python3
"""The window at rest: its process CPU per wall second and its resident memory, with nobody at it.

Starts the game's window on the current X display (run it under xvfb-run) with a fresh save, lets it settle,
then reads /proc for a measured span: CPU time (user + system, all threads) over wall time, and VmRSS / VmHWM.
The country lookup is answered on the loopback (outside the consent countries), so the game goes straight in.

Usage: xvfb-run -a -s "-screen 0 1024x1280x24" bench/window_idle.py --game build/default/apps/desktop/quivanta
"""
import argparse
import os
import signal
import subprocess
import sys
import tempfile
import time

# The window tests' loopback country lookup: a first start that is not asked for consent.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "desktop"))
from desktop_harness import CountryLookup  # noqa: E402


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")  # utime + stime


def memory_kb(pid):
    out = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            key, _, value = line.partition(":")
            if key in ("VmRSS", "VmHWM", "RssAnon", "RssFile"):
                out[key] = int(value.split()[0])
    return out


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--settle", type=float, default=10.0, help="seconds before measuring")
    parser.add_argument("--span", type=float, default=20.0, help="seconds measured")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as tmp:
        env = {**os.environ, "DBUS_SESSION_BUS_ADDRESS": "unix:path=/nonexistent/quivanta-bench-bus",
               "SDL_AUDIODRIVER": os.environ.get("SDL_AUDIODRIVER", "dummy")}
        proc = subprocess.Popen([args.game, "--geolocation-url", CountryLookup.url("CA"), "--save",
                                 os.path.join(tmp, "save.db"), "--timing"],
                                env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        try:
            time.sleep(args.settle)
            cpu0, wall0 = cpu_seconds(proc.pid), time.monotonic()
            time.sleep(args.span)
            cpu1, wall1 = cpu_seconds(proc.pid), time.monotonic()
            mem = memory_kb(proc.pid)
        finally:
            proc.send_signal(signal.SIGTERM)
            _, err = proc.communicate(timeout=30)
        print(f"CPU per wall second at rest: {(cpu1 - cpu0) / (wall1 - wall0):.3f} s/s over {wall1 - wall0:.0f} s")
        print("memory: " + ", ".join(f"{k} {v / 1024:.1f} MB" for k, v in mem.items()))
        for line in err.splitlines():
            if "frames built" in line or "first interactive" in line or "CPU time per frame" in line:
                print(line)


if __name__ == "__main__":
    main()
