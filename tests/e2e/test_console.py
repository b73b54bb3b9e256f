"""End-to-end tests of the headless game: boot, commands, bad input, and saves that survive a kill."""
import argparse
import os
import random
import sqlite3
import subprocess
import sys
import tempfile
import time
import unittest

from console import Console

CLI = None


class ConsoleCommands(unittest.TestCase):
    def test_boots_through_the_loading_scene_and_answers_every_command(self):
        with Console(CLI, "--seed", "3", "--clock", "1767225600000") as c:
            self.assertEqual(c.ready, {"ready": True, "scene": "Game", "seed": 3})
            state = c.send("state")
            self.assertEqual(state["scene"], "Game")
            self.assertEqual(state["energy"], 0)
            self.assertEqual(state["diamonds"], 0)
            self.assertEqual(state["energyMultiplier"], 1)
            self.assertFalse(state["panelIsOpen"])
            self.assertEqual(c.send("tap 3")["energy"], 300)
            view = c.send("view UIManager/energyEarnButton")
            self.assertEqual(view["path"], "UIManager/energyEarnButton")
            self.assertEqual(view["triggers"]["IsPlay"], 3)
            self.assertTrue(view["interactable"])
            c.send("seconds 2")
            self.assertEqual(c.send("view UIManager/energyText")["text"], "300")
            views = c.send("views UIManager/floatingText")["views"]
            self.assertEqual(len(views), 8)
            self.assertEqual(c.send("store get energy"), {"key": "energy", "type": "string", "value": "300"})
            self.assertEqual(c.send("store get nothing"), {"key": "nothing", "type": "none", "value": None})
            self.assertEqual(c.send("store set note string two words")["value"], "two words")
            self.assertEqual(c.send("store set n int 7")["value"], 7)
            self.assertEqual(c.send("clock +3600")["wallClockMs"], 1767225600000 + 3_600_000)
            self.assertTrue(c.send("pause")["paused"])
            self.assertFalse(c.send("resume")["paused"])
            events = c.send("analytics")["events"]
            self.assertIn("start_game", [e["name"] for e in events])
            self.assertEqual(c.send("analytics")["events"], [])
            self.assertIn("DestroyCollector", c.send("log")["lines"])
            self.assertTrue(c.send("click UIManager/vibrationButtonAndroid")["handled"])
            self.assertEqual(c.send("store get isVibration")["value"], 0)

    def test_bad_commands_answer_an_error_and_the_session_goes_on(self):
        with Console(CLI) as c:
            for bad in ["dance", "frames", "frames -3", "frames x", "seconds nan", "tap many", "click Nowhere/view",
                        "view", "store", "store get", "store set k int 1.5", "store set k float inf",
                        "store set k bool 1", "clock 5", "clock +abc", "store set k int 99999999999"]:
                answer = c.send(bad)
                self.assertIn("error", answer, bad)
                self.assertIsInstance(answer["error"], str, bad)
            self.assertEqual(c.send("tap")["energy"], 100)

    def test_language_flag_rejects_unknown_codes(self):
        c = Console(CLI, "--language", "xx")
        self.assertIn("error", c.ready)
        c.proc.wait(timeout=30)
        self.assertNotEqual(c.proc.returncode, 0)
        c.close()


class Bounds(unittest.TestCase):
    def test_counts_above_the_bound_answer_an_error_at_once_and_the_session_goes_on(self):
        with Console(CLI, "--clock", "1767225600000") as c:
            for bad in ["frames 1000000000000", "frames 1000001", "seconds 10000000", "seconds 16667",
                        "seconds 1e300"]:
                started = time.monotonic()
                answer = c.send(bad)
                self.assertIn("error", answer, bad)
                self.assertIn("at most 1000000 frames", answer["error"], bad)
                self.assertLess(time.monotonic() - started, 5, bad)
            self.assertEqual(c.send("state")["energy"], 0)
            self.assertTrue(c.send("frames 10")["ok"])
            self.assertTrue(c.send("seconds 1")["ok"])

    def test_a_line_longer_than_the_console_takes_is_refused_and_the_next_one_answers(self):
        with Console(CLI) as c:
            answer = c.send("store set k string " + "x" * 200_000)
            self.assertIn("longer than 65536 bytes", answer.get("error", ""))
            self.assertEqual(c.send("store get k")["type"], "none", "nothing of the long line was done")
            self.assertEqual(c.send("tap")["energy"], 100)

    def test_the_clock_near_the_end_of_time_refuses_to_wrap(self):
        latest = 253402300799999
        with Console(CLI, "--clock", str(latest - 5000)) as c:
            answer = c.send("clock +10")
            self.assertIn("error", answer)
            self.assertIn("did not move", answer["error"])
            self.assertEqual(c.send("clock +5")["wallClockMs"], latest)
            self.assertEqual(c.send("clock -3600")["wallClockMs"], latest - 3_600_000)
        with Console(CLI, "--clock", "1000") as c:
            self.assertIn("error", c.send("clock -2"))
            self.assertEqual(c.send("clock -1")["wallClockMs"], 0)
        # A start beyond the times the game takes is refused before the game runs.
        for start in ["9223372036854775000", str(latest + 1), "-1"]:
            proc = subprocess.run([CLI, "play", "--clock", start], input="state\n", capture_output=True, text=True,
                                  timeout=60)
            self.assertNotEqual(proc.returncode, 0, start)
            self.assertIn("--clock", proc.stderr + proc.stdout, start)


class Seeds(unittest.TestCase):
    def first_baby(self, *args):
        with Console(CLI, "--clock", "1767225600000", *args) as c:
            return c.ready["seed"], c.send("store get Person0Baby1Gender")["value"]

    def test_without_a_seed_every_run_has_its_own_and_first_babies_are_boys_and_girls(self):
        runs = [self.first_baby() for _ in range(20)]
        seeds = [seed for seed, _ in runs]
        self.assertEqual(len(set(seeds)), len(seeds), seeds)
        # Twenty fair draws are all the same one time in half a million.
        self.assertEqual({gender for _, gender in runs}, {0, 1}, runs)

    def test_a_seed_repeats_its_game(self):
        for seed in ["11", "12", "18446744073709551615"]:
            first, second = self.first_baby("--seed", seed), self.first_baby("--seed", seed)
            self.assertEqual(first, second, seed)
            self.assertEqual(first[0], int(seed))
        # And the told seed of a run without one repeats that run.
        told, gender = self.first_baby()
        self.assertEqual(self.first_baby("--seed", str(told)), (told, gender))


class DamagedSaves(unittest.TestCase):
    def test_a_file_that_is_not_a_save_is_reported_and_left_untouched(self):
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "save.db")
            garbage = b"this is not a database at all\x00\x01" * 40
            with open(path, "wb") as f:
                f.write(garbage)
            c = Console(CLI, "--save", path)
            self.assertIn("error", c.ready)
            self.assertIn(path, c.ready["error"])
            c.proc.wait(timeout=30)
            self.assertNotEqual(c.proc.returncode, 0)
            c.close()
            with open(path, "rb") as f:
                self.assertEqual(f.read(), garbage)

    def test_a_balance_that_is_not_a_number_names_its_key_and_is_kept(self):
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "save.db")
            with Console(CLI, "--save", path) as c:
                c.send("store set energy string 12,5e")
            c = Console(CLI, "--save", path)
            self.assertIn("error", c.ready)
            self.assertIn('"energy"', c.ready["error"])
            c.proc.wait(timeout=30)
            c.close()
            db = sqlite3.connect(path)
            self.assertEqual(db.execute("SELECT value FROM save_values WHERE key='energy'").fetchone()[0], "12,5e")
            db.close()


class KilledConsole(unittest.TestCase):
    def test_every_acknowledged_change_survives_sigkill(self):
        rng = random.Random(20261223)
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "save.db")
            acknowledged = 0.0
            for round_ in range(8):
                c = Console(CLI, "--save", path, "--seed", str(round_))
                self.assertTrue(c.ready.get("ready"), c.ready)
                state = c.send("state")
                self.assertGreaterEqual(state["energy"], acknowledged, f"round {round_}: lost energy")
                acknowledged = state["energy"]
                for _ in range(rng.randint(1, 40)):
                    if rng.random() < 0.7:
                        acknowledged = c.send(f"tap {rng.randint(1, 5)}")["energy"]
                    else:
                        c.send(f"frames {rng.randint(1, 30)}")
                # Kill with a command in flight half of the time.
                if rng.random() < 0.5:
                    c.proc.stdin.write("tap 2\n")
                    c.proc.stdin.flush()
                c.kill()
                db = sqlite3.connect(path)
                self.assertEqual(db.execute("PRAGMA integrity_check").fetchone()[0], "ok")
                stored = float(db.execute("SELECT value FROM save_values WHERE key='energy'").fetchone()[0])
                db.close()
                self.assertGreaterEqual(stored, acknowledged)
                self.assertLessEqual(stored, acknowledged + 200)
                acknowledged = stored


class PregnancyAcrossRestarts(unittest.TestCase):
    def test_person_baby_levels_day_and_week_come_back_after_a_restart(self):
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "save.db")
            with Console(CLI, "--save", path, "--seed", "5") as c:
                c.send("tap 80")
                bought = 0
                for _ in range(12):
                    c.send("frames 1")  # the list refreshes its buttons once a frame
                    bought += 1 if c.send("click PersonUpgradesUI/upgradeButtons/0")["handled"] else 0
                self.assertGreater(bought, 0)
                before = c.send("state")
                self.assertEqual(before["upgrades"][0]["level"], bought)
                self.assertGreater(before["day"], 0)
                self.assertEqual(c.send("click UIManager/m_maxBuyButton")["handled"], True)
                self.assertEqual(c.send("state")["buyAmount"], 10)
                self.assertEqual(c.send("view UIManager/m_maxBuyText")["text"], "x10")
            with Console(CLI, "--save", path, "--seed", "6") as c:
                after = c.send("state")
                for key in ("currentPerson", "prestige", "day", "week", "hackWeek", "upgrades", "unlocked", "complete"):
                    self.assertEqual(after[key], before[key], key)
                self.assertEqual(after["buyAmount"], 1, "the buy amount lasts for one run")
                week = c.send("view UIManager/currentWeekText")["text"]
                self.assertEqual(week, f"Week {before['hackWeek']}")


class RewardsInConsole(unittest.TestCase):
    def buy_until_week_reward(self, c):
        c.send("click UIManager/m_maxBuyButton")
        c.send("click UIManager/m_maxBuyButton")
        for _ in range(200):
            c.send("tap 20")
            c.send("frames 1")
            for t in range(12):
                c.send(f"click PersonUpgradesUI/upgradeButtons/{t}")
            for owner in ("RewardPanel.NextWeek", "RewardPanel.DiamondsReward"):
                if c.send(f"view {owner}/panelAnimator")["states"].get("IsOpen"):
                    return owner
        self.fail("no week reward panel opened")

    def test_a_week_reached_by_purchases_pays_its_reward_once_or_three_times_after_a_video(self):
        with Console(CLI, "--seed", "5", "--clock", "1767225600000") as c:
            owner = self.buy_until_week_reward(c)
            self.assertTrue(c.send("state")["panelIsOpen"])
            shown = c.send(f"view {owner}/rewardText")["text"]
            self.assertNotEqual(shown, "")
            before = c.send("state")["energy"]
            self.assertTrue(c.send(f"click {owner}/closePanelButton")["handled"])
            after = c.send("state")["energy"]
            self.assertGreater(after, before)
            self.assertFalse(c.send("state")["panelIsOpen"])
            names = [e["name"] for e in c.send("analytics")["events"]]
            self.assertIn("offer_energy_for_ad_next_level_show", names)
            self.assertIn("offer_energy_for_ad_next_level_skip", names)

            owner = self.buy_until_week_reward(c)
            c.send("ad watch")
            c.send("seconds 2")
            before = c.send("state")["energy"]
            self.assertTrue(c.send(f"click {owner}/rewardButton")["handled"])
            self.assertEqual(c.send("state")["ads"]["timeScale"], 0)
            c.send("seconds 40")
            self.assertFalse(c.send(f"view {owner}/panelAnimator")["states"]["IsOpen"])
            self.assertGreater(c.send("state")["energy"], before)

    def test_offline_earnings_are_offered_on_return_capped_by_the_offline_time(self):
        with Console(CLI, "--seed", "5", "--clock", "1767225600000") as c:
            c.send("tap 30")
            c.send("frames 1")
            self.assertTrue(c.send("click PersonUpgradesUI/upgradeButtons/0")["handled"])
            c.send("seconds 3")
            ips = c.send("state")["ips"]
            self.assertGreater(ips, 0)
            c.send("pause")
            c.send("clock +36000")
            c.send("resume")
            c.send("seconds 4")
            self.assertTrue(c.send("view RewardPanel.Offline/panelAnimator")["states"]["IsOpen"])
            self.assertNotEqual(c.send("view RewardPanel.Offline/rewardText")["text"], "")
            log = c.send("log")["lines"]
            self.assertTrue(any("offline" in line.lower() for line in log), log[-10:])


class Languages(unittest.TestCase):
    def test_the_language_flag_shows_that_language_in_view_answers(self):
        expected = {"de": "Woche", "zh": "周", "ru": "Неделя", "en": "Week"}
        for code, word in expected.items():
            with Console(CLI, "--language", code) as c:
                self.assertIn(word, c.send("view UIManager/currentWeekText")["text"], code)


def main():
    global CLI
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    args, rest = parser.parse_known_args()
    CLI = args.cli
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
