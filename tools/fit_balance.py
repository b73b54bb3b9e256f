#!/usr/bin/env python3
"""Fits the price level of every baby after the first against the game itself.

    python3 tools/fit_balance.py                  # fit tiers 1-14, write tools/balance_fit.json and the files
    python3 tools/fit_balance.py --from-tier 6    # keep the fitted levels of tiers 1-5, fit the rest again
    python3 tools/fit_balance.py --check          # measure the shipped files, change nothing
    python3 tools/fit_balance.py --together 6     # fit every tier at once, in at most 6 whole games

The balance simulator (quivanta-cli sim, built by `./dev sim` or `./dev test`) plays each candidate balance
through the real game with the default player profile. Tier by tier (tier = (baby - 1) * 5 + person), the price
level of the tier's upgrades is searched until the time from the birth before to this tier's birth (breaks
included) is what tools/generate_balance.py asks: TIER1_HOURS for tier 1 and TIER_GROWTH times more for each
tier after it. Candidates of one round run side by side. Everything else in the files comes from
generate_balance.py; its first sitting (tier 0) is not refitted here. Python 3, standard library only.
"""

import argparse
import concurrent.futures
import csv
import json
import itertools
import math
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generate_balance as gb  # noqa: E402

DEFAULT_CLI = os.path.join(gb.ROOT, "build", "default", "apps", "cli", "quivanta-cli")


def goal_hours(tier):
    return gb.PARAMETERS["TIER1_HOURS"] * gb.PARAMETERS["TIER_GROWTH"] ** (tier - 1)


def initial_levels():
    """Starting guesses: the levels of balance_fit.json, else the cost levels of the shipped files."""
    fitted = gb.read_fit()
    if fitted is not None:
        return list(fitted)
    db = gb.load()
    out = []
    for tier in range(1, gb.TIERS):
        person, baby = gb.person_baby_of(tier)
        out.append(db["personsUpgradeDatas"][person]["prestige"][baby]["personUpgradesData"][0]["baseCost"])
    return out


class Runner:
    """Runs the simulator on candidate balances in scratch content folders."""

    def __init__(self, cli, profile, seed, jobs, scratch):
        self.cli = cli
        self.profile = profile
        self.seed = seed
        self.jobs = jobs
        self.scratch = scratch
        self.count = itertools.count(1)

    def content_of(self, levels):
        folder = os.path.join(self.scratch, "c%04d" % next(self.count))
        os.makedirs(os.path.join(folder, "balance"))
        for part in ("scene", "texts"):
            os.symlink(os.path.join(gb.ROOT, "content", part), os.path.join(folder, part))
        db = gb.build(gb.PARAMETERS, gb.MODEL, lambda *_: None, levels)
        for name, fields in gb.FILES.items():
            with open(os.path.join(folder, "balance", name), "w", encoding="utf-8") as f:
                f.write(gb.dumps({k: db[k] for k in fields}) + "\n")
        return folder

    def births(self, levels, until_tier, hours):
        """Birth times in hours (total, breaks included) per tier, up to `until_tier`; missing = not born."""
        folder = self.content_of(levels)
        person, baby = gb.person_baby_of(until_tier)
        cmd = [self.cli, "sim", "--profile", self.profile, "--seed", str(self.seed), "--content", folder,
               "--until", "%d:%d" % (person, baby), "--hours", "%.0f" % hours, "--out",
               os.path.join(folder, "out")]
        done = subprocess.run(cmd, capture_output=True, text=True)
        if done.returncode != 0:
            sys.exit("simulator failed (%s):\n%s%s" % (" ".join(cmd), done.stdout, done.stderr))
        out = {}
        with open(os.path.join(folder, "out", "weeks.csv"), newline="", encoding="utf-8") as f:
            for row in csv.DictReader(f):
                if int(row["week"]) == gb.WEEKS:
                    out[gb.tier_of(int(row["person"]), int(row["baby"]))] = float(row["total_s"]) / 3600.0
        shutil.rmtree(folder)
        return out

    def took(self, levels, tier, hours):
        born = self.births(levels, tier, hours)
        if tier not in born or tier - 1 not in born:
            return math.inf
        return born[tier] - born[tier - 1]

    def many(self, candidates, tier, hours):
        with concurrent.futures.ThreadPoolExecutor(self.jobs) as pool:
            return list(pool.map(lambda levels: self.took(levels, tier, hours), candidates))


def estimate(points, goal):
    """The level at which the time would be `goal`, from the measured (level, hours) points: interpolated in
    log-log between the closest points on either side, else extrapolated with time growing like the level."""
    finite = sorted(p for p in points if math.isfinite(p[1]))
    below = [p for p in finite if p[1] <= goal]
    above = [p for p in points if p[1] > goal]
    if below and above:
        lo = max(below, key=lambda p: p[0])
        hi = min(above, key=lambda p: p[0])
        if math.isfinite(hi[1]) and hi[0] > lo[0] and hi[1] > lo[1]:
            f = (math.log(goal) - math.log(lo[1])) / (math.log(hi[1]) - math.log(lo[1]))
            return math.exp(math.log(lo[0]) + f * (math.log(hi[0]) - math.log(lo[0])))
        return math.sqrt(lo[0] * hi[0])
    if below:
        lo = max(below, key=lambda p: p[0])
        return lo[0] * min(8.0, goal / max(lo[1], 1e-6))
    return min(p[0] for p in points) / 4.0


def fit_tier(runner, levels, tier, cycle_hours, say):
    goal = goal_hours(tier)
    # A birth happens during a session, so times come in steps of about one cycle of the profile.
    tolerance = max(0.05 * goal, 0.5 * cycle_hours)
    hours = sum(goal_hours(t) for t in range(1, tier + 1)) * 3.0 + 48.0
    points = []
    guess = levels[tier - 1]
    # Wide steps until the goal lies between two measured levels, then ever finer ones around the estimate.
    fine = iter([1.25, 1.08, 1.03, 1.01])
    for _ in range(12):
        bracketed = any(p[1] <= goal for p in points) and any(p[1] > goal for p in points)
        spread = next(fine, 1.01) if bracketed else 2.0
        candidates = []
        # As many candidates a round as run side by side (three to five).
        n = max(3, min(5, runner.jobs))
        for k in (-1.0 + 2.0 * i / (n - 1) for i in range(n)):
            trial = list(levels)
            trial[tier - 1] = guess * spread ** k
            candidates.append(trial)
        for trial, took in zip(candidates, runner.many(candidates, tier, hours)):
            points.append((trial[tier - 1], took))
        best = min(points, key=lambda p: abs(p[1] - goal))
        if abs(best[1] - goal) <= tolerance:
            break
        guess = estimate(points, goal)
    best = min(points, key=lambda p: abs(p[1] - goal))
    levels[tier - 1] = float("%.4g" % best[0])
    say("tier %2d (woman %d baby %d): price level %.4g, %.1f h after the birth before (goal %.1f h)" % (
        tier, *gb.person_baby_of(tier), levels[tier - 1], best[1], goal))
    return best[1]


def fit_together(runner, levels, rounds, cycle_hours, say):
    """Fits every tier at once: plays the whole game, moves each tier's price level by the share its time
    missed the goal by (time grows about like the price level), and again, keeping each tier's level whose
    time came nearest its goal. A quick first step after a change of the shape of the prices: each baby is
    timed from the birth before it, but the babies still move one another a little (the diamonds, the group
    upgrades and the sessions a birth falls in), so the tier-by-tier fit finishes the job."""
    best = {}
    trial = list(levels)
    for r in range(1, rounds + 1):
        born = runner.births(trial, gb.TIERS - 1, 24.0 * 120)
        missed = 0
        for tier in range(1, gb.TIERS):
            goal = goal_hours(tier)
            took = born[tier] - born[tier - 1] if tier in born and tier - 1 in born else math.inf
            if tier not in best or abs(took - goal) < abs(best[tier][1] - goal):
                best[tier] = (trial[tier - 1], took)
            tolerance = max(0.05 * goal, 0.5 * cycle_hours)
            missed += 0 if abs(took - goal) <= tolerance else 1
            # Damped, so that a birth that moves by a whole session does not swing the level back and forth.
            factor = min(4.0, goal / took) if math.isfinite(took) and took > 0 else 0.5
            trial[tier - 1] = float("%.4g" % (trial[tier - 1] * factor ** 0.8))
        say("round %d: %d of %d babies off their goal" % (r, missed, gb.TIERS - 1))
        if missed == 0:
            break
    for tier in range(1, gb.TIERS):
        levels[tier - 1] = best[tier][0]
        say("tier %2d (woman %d baby %d): price level %.4g, %.1f h after the birth before (goal %.1f h)" % (
            tier, *gb.person_baby_of(tier), levels[tier - 1], best[tier][1], goal_hours(tier)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cli", default=DEFAULT_CLI, help="the quivanta-cli to run")
    parser.add_argument("--profile", default="active", help="player profile of the simulator")
    parser.add_argument("--cycle-hours", type=float, default=20.0 / 60.0 + 3.0,
                        help="one session and one break of the profile, in hours")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=min(5, os.cpu_count() or 1))
    parser.add_argument("--from-tier", type=int, default=1)
    parser.add_argument("--check", action="store_true", help="measure the shipped files, change nothing")
    parser.add_argument("--together", type=int, default=0, metavar="ROUNDS",
                        help="fit every tier at once, in at most ROUNDS whole games")
    args = parser.parse_args()
    if not os.access(args.cli, os.X_OK):
        sys.exit("%s not found: build the game first (./dev sim)" % args.cli)
    if not 1 <= args.from_tier < gb.TIERS:
        sys.exit("--from-tier must be 1-%d" % (gb.TIERS - 1))

    levels = initial_levels()
    with tempfile.TemporaryDirectory(prefix="qv-fit-") as scratch:
        # A copy, so that a rebuild during the fit cannot pull the program away under it.
        cli = os.path.join(scratch, "quivanta-cli")
        shutil.copy2(args.cli, cli)
        runner = Runner(cli, args.profile, args.seed, args.jobs, scratch)
        if args.check:
            born = runner.births(levels, gb.TIERS - 1, 24.0 * 120)
            prev = 0.0
            for tier in range(gb.TIERS):
                if tier not in born:
                    print("tier %2d: not born" % tier)
                    break
                goal = "" if tier == 0 else " (goal %.1f h)" % goal_hours(tier)
                print("tier %2d: born after %6.1f h, %5.1f h after the birth before%s" % (
                    tier, born[tier], born[tier] - prev, goal))
                prev = born[tier]
            return
        if args.together > 0:
            fit_together(runner, levels, args.together, args.cycle_hours, print)
            with open(gb.FIT_FILE, "w", encoding="utf-8") as f:
                json.dump({"profile": args.profile, "seed": args.seed, "priceLevels": levels}, f, indent=2)
                f.write("\n")
        start = list(levels) if args.together <= 0 else []
        for tier in range(args.from_tier if args.together <= 0 else gb.TIERS, gb.TIERS):
            if tier > args.from_tier:
                # Each tier starts from the correction the tier before needed.
                levels[tier - 1] = start[tier - 1] * levels[tier - 2] / start[tier - 2]
            fit_tier(runner, levels, tier, args.cycle_hours, print)
            with open(gb.FIT_FILE, "w", encoding="utf-8") as f:
                json.dump({"profile": args.profile, "seed": args.seed, "priceLevels": levels}, f, indent=2)
                f.write("\n")
    gb.write(gb.build(gb.PARAMETERS, gb.MODEL, print, levels))
    print("wrote", os.path.relpath(gb.FIT_FILE, gb.ROOT))


if __name__ == "__main__":
    main()
