#!/usr/bin/env python3
"""Times the energy button's taps in the headless game, on a new save file and on the memory store.

Each run starts `quivanta-cli play` (with --save NEW.db or with no save at all), accepts the consent
screen, waits for the game scene and then times one `tap N` command from the moment it is sent to its
answer, in wall time, in the game process's own CPU time and in the time it was blocked (the wall time
less the time on a core and the time ready but waiting for one, from /proc/PID/schedstat): the boot is
left out, and a tap is that time over N. Prints every run and the medians.

    bench/play_taps.py --cli build/<dir>/apps/cli/quivanta-cli --taps 20000 --runs 7 [--cpu 13]
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time


def start(cli, save, cpu):
    args = [cli, "play", "--seed", "1", "--skip-tutorial"]
    if save:
        args += ["--save", save]
    if cpu is not None:
        args = ["taskset", "-c", str(cpu)] + args
    return subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)


def send(proc, line):
    proc.stdin.write(line + "\n")
    proc.stdin.flush()
    answer = proc.stdout.readline()
    if not answer:
        raise RuntimeError(f"the game ended before answering {line!r}")
    return json.loads(answer)


def sched_ns(pid):
    """Nanoseconds the process's threads have run on a core, and have waited, ready, for one."""
    ran = waited = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{task}/schedstat") as stat:
            fields = stat.read().split()
            ran += int(fields[0])
            waited += int(fields[1])
    return ran, waited


def run_once(cli, save, taps, cpu):
    proc = start(cli, save, cpu)
    try:
        ready = json.loads(proc.stdout.readline())
        if ready.get("consent") == "asked":
            send(proc, "click GDPRManager/acceptButton")
            send(proc, "frames 1")
            send(proc, "click GDPRManager/okButton")
        for _ in range(200):
            send(proc, "frames 10")
            if send(proc, "state").get("scene") == "Game":
                break
        else:
            raise RuntimeError("the game scene never came")
        ran_begin, waited_begin = sched_ns(proc.pid)
        begin = time.perf_counter()
        answer = send(proc, f"tap {taps}")
        seconds = time.perf_counter() - begin
        ran_end, waited_end = sched_ns(proc.pid)
        cpu_seconds = (ran_end - ran_begin) * 1e-9
        ready_seconds = (waited_end - waited_begin) * 1e-9
        if answer.get("taps") != taps:
            raise RuntimeError(f"the taps were not all taken: {answer}")
        send(proc, "quit")
        # What is neither on the core nor waiting for one is blocked: the disk (a checkpoint's syncs).
        blocked = max(0.0, seconds - cpu_seconds - ready_seconds)
        return seconds / taps * 1e6, cpu_seconds / taps * 1e6, blocked / taps * 1e6
    finally:
        proc.stdin.close()
        proc.wait(timeout=60)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cli", required=True)
    parser.add_argument("--taps", type=int, default=20000)
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--cpu", type=int, help="pin the game to this core (taskset)")
    opts = parser.parse_args()

    saved, memory = [], []
    with tempfile.TemporaryDirectory(prefix="quivanta-taps-") as folder:
        for run in range(opts.runs):
            # Alternated, so a change in the machine's load falls on both alike.
            save = os.path.join(folder, f"run{run}.db")
            saved.append(run_once(opts.cli, save, opts.taps, opts.cpu))
            memory.append(run_once(opts.cli, None, opts.taps, opts.cpu))
            print(f"run {run + 1}: --save {saved[-1][0]:.2f} us a tap ({saved[-1][1]:.2f} CPU,"
                  f" {saved[-1][2]:.2f} blocked), memory {memory[-1][0]:.2f} us ({memory[-1][1]:.2f} CPU,"
                  f" {memory[-1][2]:.2f} blocked)", flush=True)
    for i, what in ((0, "wall"), (1, "CPU"), (2, "blocked")):
        s = statistics.median(r[i] for r in saved)
        m = statistics.median(r[i] for r in memory)
        ratio = f", ratio {s / m:.1f}" if what != "blocked" and m > 0 else ""
        print(f"median of {opts.runs}, {what}: --save {s:.2f} us a tap, memory {m:.2f} us a tap{ratio}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
