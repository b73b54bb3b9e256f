"""End-to-end tests of the desktop window: a real window on a (virtual) X display, clicks pushed as SDL
mouse events, screenshots read back from the PNG, the game state read from --dump-state."""
import json
import os
import shutil

import desktop_harness as h
from desktop_harness import (AT_WEEK_TWO, BACK_AFTER_AN_HOUR, MID_PREGNANCY, TO_WEEK_TWO, run, to_room_mode,
                             to_room_week, to_week_six)


def decor_record(category, variant):
    """A variant's record from the shipped decor catalogue."""
    return h.content_file("balance", "decor.json")["roomItemDatas"][category]["array"][variant]


def add_energy_seconds():
    """The seconds of income the add-energy booster pays, from the shipped balance."""
    return h.content_file("balance", "settings.json")["bonusesData"]["addEnergyCoef"]


class GameWindow(h.WindowTest):
    """The window on a game past its first start: runs that play console lines, then clicks."""

    def play(self, *args, frames=30, save="save.db", env=None):
        """Runs the window for `frames` frames with a fixed frame time and returns (process, state)."""
        ran = self.window(*args, frames=frames, save=save, env=env, code=None, refused=())
        return ran.proc, ran.state

    def script(self, text, name="script.txt"):
        return self.write(name, text)

    def clicked(self, script_text, clicks, frames=40, args=()):
        """Runs `script_text`, then the window with synthesized clicks [(target, frame)]; returns the state."""
        return self.window(*args, script=script_text, clicks=clicks, frames=frames).state


class DesktopWindow(GameWindow):
    def test_a_click_on_an_upgrade_buys_it_only_while_it_can_be_bought(self):
        cases = [
            # name, taps before the window, clicked view, expected levels of rows 0 and 1
            ("affordable", 5, "PersonUpgradesUI/upgradeButtons/0", (1, 0)),
            ("not enough energy", 0, "PersonUpgradesUI/upgradeButtons/0", (0, 0)),
            ("locked row: it has no buy button", 50, "PersonUpgradesUI/upgradePanels/1", (0, 0)),
        ]
        for name, taps, target, levels in cases:
            with self.subTest(name):
                self.fresh_save()
                state = self.clicked(f"tap {taps}\nframes 2\n", [(target, 10)])
                self.assertEqual((state["upgrades"][0]["level"], state["upgrades"][1]["level"]), levels)
                earned = taps * state["tapValue"]
                if levels == (0, 0):
                    self.assertEqual(state["energy"], earned)  # nothing was paid
                else:
                    self.assertLess(state["energy"], earned)

    def test_the_buy_amount_button_steps_through_x1_x10_and_max(self):
        for presses, amount in [(1, 10), (2, 100), (3, 1)]:
            with self.subTest(presses=presses):
                clicks = [("UIManager/m_maxBuyButton", 5 + 6 * i) for i in range(presses)]
                state = self.clicked("frames 2\n", clicks)
                self.assertEqual(state["buyAmount"], amount)

    def test_the_week_reward_panel_pays_once_when_claimed_and_blocks_the_list_behind_it(self):
        # The list's first button lies under the pop-up: a click there reaches the pop-up, not the row.
        behind = self.clicked(TO_WEEK_TWO, [("PersonUpgradesUI/upgradeButtons/0", 6)])
        self.assertTrue(behind["panelIsOpen"])
        self.fresh_save()
        claimed = self.clicked(TO_WEEK_TWO, [("RewardPanel.NextWeek/closePanelButton", 8)])
        self.assertFalse(claimed["panelIsOpen"])
        self.assertEqual(claimed["upgrades"][0]["level"], behind["upgrades"][0]["level"])
        self.assertGreater(claimed["energy"], behind["energy"])

    def test_the_video_overlay_freezes_game_time_and_its_close_button_ends_the_video_without_the_reward(self):
        script = self.script(TO_WEEK_TWO + "click RewardPanel.NextWeek/rewardButton\nframes 2\n")
        watched = []
        for frames in (10, 40):
            self.fresh_save()
            proc, state = self.play("--script", script, frames=frames)
            self.assertEqual(proc.returncode, 0, proc.stderr)
            self.assertTrue(state["ads"]["playing"])
            watched.append(state)
        self.assertEqual(watched[0]["gameTime"], watched[1]["gameTime"])
        self.assertLess(watched[1]["ads"]["secondsLeft"], watched[0]["ads"]["secondsLeft"])
        self.fresh_save()
        closed = self.clicked(TO_WEEK_TWO + "click RewardPanel.NextWeek/rewardButton\nframes 2\n",
                              [("AdCloseButton", 10)], frames=30)
        self.assertFalse(closed["ads"]["playing"])
        self.assertTrue(closed["panelIsOpen"])  # the reward panel is still offered
        self.assertEqual(closed["energy"], watched[0]["energy"])  # and nothing was paid

    def test_the_autoclick_icon_opens_its_offer_and_watch_plays_the_video_then_starts_it(self):
        # Week two introduces the autoclick; its free first try is marked used, so watch needs a video.
        script = AT_WEEK_TWO + "store set BonusType.AutoClick int 1\nframes 2\n"
        icon = ("BonusUI.AutoClick/openBonusPanelButton", 5)
        watch = ("BonusUI.AutoClick/watchButton", 35)
        opened = self.clicked(script, [icon], frames=30)
        self.assertTrue(opened["boosters"]["autoClick"]["offered"])
        self.assertTrue(opened["panelIsOpen"])
        self.fresh_save()
        playing = self.clicked(script, [icon, watch], frames=60)
        self.assertTrue(playing["ads"]["playing"])
        self.assertFalse(playing["boosters"]["autoClick"]["running"], "the video plays first")
        self.fresh_save()
        watched = self.clicked(script, [icon, watch], frames=420)
        self.assertFalse(watched["ads"]["playing"])
        self.assertTrue(watched["boosters"]["autoClick"]["running"])
        self.assertGreater(watched["boosters"]["autoClick"]["remainingSeconds"], 0)
        self.assertFalse(watched["panelIsOpen"])

    def test_the_free_first_try_is_taken_with_the_claim_button_without_a_video(self):
        state = self.clicked(AT_WEEK_TWO, [("BonusUI.AutoClick/openBonusPanelButton", 5),
                                           ("BonusUI.AutoClick/claimButton", 35)], frames=60)
        self.assertFalse(state["ads"]["playing"])
        self.assertTrue(state["boosters"]["autoClick"]["running"])
        self.assertTrue(state["boosters"]["autoClick"]["tried"])

    def test_each_offer_opens_from_its_icon_and_watch_plays_the_video_then_gives_its_effect(self):
        # The free first takes are marked used, so watch needs a video; the offers are those of week six on.
        cases = [
            # name, owner of the icon and panel, tried key, the effect seen once the video played
            ("energy x2", "BonusUI.EnergyX2", "BonusType.EnergyX2",
             lambda before, after: after["energyMultiplier"] == 2 and after["boosters"]["energyX2"]["running"]),
            ("add energy", "BonusUI.AddEnergy", "BonusType.AddEnergy",
             lambda before, after: after["energy"] - before["energy"] >= add_energy_seconds() * before["ips"]
             and not after["boosters"]["addEnergy"]["offered"]),
            ("diamonds", "AddDiamondsBooster", "BonusType.AddDiamonds",
             lambda before, after: after["diamonds"] - before["diamonds"] == 100),
        ]
        for name, owner, tried, effect in cases:
            with self.subTest(name):
                script = to_week_six() + f"store set {tried} int 1\nframes 2\n"
                icon = (f"{owner}/openBonusPanelButton", 5)
                watch = (f"{owner}/watchButton", 35)
                self.fresh_save()
                opened = self.clicked(script, [icon], frames=30)
                self.assertFalse(opened["ads"]["playing"])
                self.fresh_save()
                playing = self.clicked(script, [icon, watch], frames=60)
                self.assertTrue(playing["ads"]["playing"], "watch plays the video overlay")
                self.assertFalse(effect(opened, playing), "nothing before the video has played")
                self.fresh_save()
                watched = self.clicked(script, [icon, watch], frames=420)
                self.assertFalse(watched["ads"]["playing"])
                self.assertTrue(effect(playing, watched), "the effect after the video")
                self.assertFalse(watched["panelIsOpen"])

    def test_an_energy_x2_run_saved_when_the_window_closed_resumes_when_it_starts_again(self):
        script = to_week_six() + "click BonusUI.EnergyX2/openBonusPanelButton\nframes 5\n" \
                                 "click BonusUI.EnergyX2/claimButton\nframes 60\n"
        proc, first = self.play("--script", self.script(script), frames=60)
        self.assertEqual(proc.returncode, 0, proc.stderr)
        self.assertTrue(first["boosters"]["energyX2"]["running"])
        left = first["boosters"]["energyX2"]["remainingSeconds"]
        proc, again = self.play(frames=30)
        self.assertEqual(proc.returncode, 0, proc.stderr)
        self.assertTrue(again["boosters"]["energyX2"]["running"], "the run goes on")
        self.assertEqual(again["energyMultiplier"], 2)
        self.assertLessEqual(again["boosters"]["energyX2"]["remainingSeconds"], left)
        self.assertGreater(again["boosters"]["energyX2"]["remainingSeconds"], left - 5.0)

    def test_the_baby_info_opens_from_the_baby_card_and_closes_with_its_cross(self):
        state = self.clicked("frames 2\n", [("UIManager/openBabyInfoPanelButton", 5)], frames=20)
        self.assertTrue(state["panelIsOpen"])
        state = self.clicked("frames 2\n", [("UIManager/openBabyInfoPanelButton", 5), ("BabyInfoPanel/closeButton", 25)],
                             frames=40)
        self.assertFalse(state["panelIsOpen"])

    def test_the_person_selector_selects_a_person_and_the_upgrades_button_switches_the_dock(self):
        state = self.clicked("frames 2\n", [("SelectPerson/selectButtons/1", 5)], frames=30)
        self.assertEqual(state["currentPerson"], 1)
        # Back to the first person, then the general upgrades: buying the tap power there raises the tap value.
        state = self.clicked("tap 30\nframes 2\n", [("UIManager/openGeneralUpgradesPanelButton", 5),
                                                    ("GeneralUpgradesUI/tapUprgadeButton", 25)], frames=40)
        self.assertGreater(state["tapValue"], 100)

    def test_screenshots_of_the_game_panels_show_them_drawn(self):
        # name, console lines, language, a box that must hold a drawn panel, what is on top: the main screen with
        # the HUD, a pop-up's card, or neither (the video covers all)
        dock = (20, 630, 520, 840)
        modal = (60, 240, 480, 720)
        timers = (380, 350, 530, 430)  # the booster countdowns below the baby card
        badge = (130, 410, 230, 510)  # the energy x2 badge beside the tap pad
        general = MID_PREGNANCY + "click UIManager/openGeneralUpgradesPanelButton\nframes 5\n"
        cases = [
            ("first-start", "", "en", dock, "hud"),
            ("mid-pregnancy", MID_PREGNANCY, "en", dock, "hud"),
            ("mid-pregnancy-de", MID_PREGNANCY, "de", dock, "hud"),
            ("mid-pregnancy-zh", MID_PREGNANCY, "zh", dock, "hud"),
            ("week-reward", TO_WEEK_TWO, "en", modal, "pop-up"),
            ("general-upgrades", general, "en", dock, "hud"),
            ("baby-info", MID_PREGNANCY + "click UIManager/openBabyInfoPanelButton\nframes 5\n", "en", modal, "pop-up"),
            ("unlock-person", MID_PREGNANCY + "click SelectPerson/selectButtons/1\nframes 30\n", "en", dock, "hud"),
            ("video", TO_WEEK_TWO + "click RewardPanel.NextWeek/rewardButton\nframes 30\n", "en", modal, None),
            ("room-reward", to_room_week(), "en", modal, "pop-up"),
            ("offline-reward", BACK_AFTER_AN_HOUR, "en", modal, "pop-up"),
            ("booster-panel", AT_WEEK_TWO + "click BonusUI.AutoClick/openBonusPanelButton\nframes 5\n", "en", modal,
             "pop-up"),
            ("booster-timer", AT_WEEK_TWO + "click BonusUI.AutoClick/openBonusPanelButton\nframes 5\n"
             "click BonusUI.AutoClick/claimButton\nframes 60\n", "en", timers, "hud"),
            ("booster-x2", to_week_six() + "click BonusUI.EnergyX2/openBonusPanelButton\nframes 5\n"
             "click BonusUI.EnergyX2/claimButton\nframes 60\n", "en", badge, "hud"),
        ]
        shots, hud_light = {}, {}
        keep = os.environ.get("QV_SCREENSHOT_DIR")
        for name, lines, language, box, on_top in cases:
            with self.subTest(name):
                shot = os.path.join(keep, f"{name}.png") if keep else f"{name}.png"
                ran = self.window("--language", language, save=f"{name}.db", shot=shot, script=lines or None,
                                  layout=True)
                frame = ran.frame
                self.assertEqual(frame.size, h.SCREEN)
                self.assertGreater(len(frame.colours()), 200)
                self.assertGreater(len(frame.colours(box)), 60, "the panel area is blank")
                shots[name] = frame
                # Where the layout put them, the parts hold what they show.
                if on_top == "hud":
                    self.assertHudShowsEnergy(ran, name)
                elif on_top == "pop-up":
                    self.assertPopupCardHoldsItsButtons(ran, name)
                hud_light[name] = (on_top, frame.luminance(ran.layout["hud"].pixels()))
                if name == "first-start":
                    # A new game: the first upgrade open to buy, the next ones locked behind it.
                    self.assertEqual(self.assertRowsShowTheirState(ran, name)[:3], ["open", "locked", "locked"])
        # A pop-up's cover dims the game behind it.
        if "first-start" in hud_light:
            for name, (on_top, light) in hud_light.items():
                if on_top == "pop-up":
                    with self.subTest(dimmed=name):
                        self.assertLess(light, 0.85 * hud_light["first-start"][1])
        # The panels change the screen where they are, and the languages change the list's texts.
        names = (30, 640, 380, 840)
        changed = [
            # the two screens, the box that differs between them
            ("first-start", "mid-pregnancy", names), ("mid-pregnancy", "mid-pregnancy-de", names),
            ("mid-pregnancy", "mid-pregnancy-zh", names), ("mid-pregnancy-de", "mid-pregnancy-zh", names),
            ("mid-pregnancy", "general-upgrades", names), ("mid-pregnancy", "unlock-person", names),
            ("mid-pregnancy", "booster-x2", badge), ("mid-pregnancy", "booster-timer", timers),
            ("mid-pregnancy", "baby-info", modal), ("first-start", "week-reward", modal),
            ("week-reward", "video", modal), ("week-reward", "room-reward", modal),
            ("week-reward", "offline-reward", modal), ("week-reward", "booster-panel", modal),
        ]
        for a, b, box in changed:
            if a in shots and b in shots:
                with self.subTest(compare=(a, b)):
                    self.assertNotEqual(shots[a].region(box), shots[b].region(box))

    def test_a_click_on_the_tap_area_from_an_empty_save_earns_the_tap_value_and_is_saved(self):
        proc, state = self.play("--selftest-click-tap", "5")
        self.assertEqual(proc.returncode, 0, proc.stderr)
        self.assertEqual(state["scene"], "Game")
        self.assertGreater(state["tapValue"], 0)
        self.assertEqual(state["energy"], state["tapValue"] * state["energyMultiplier"])
        self.assertEqual(state["energy"], 100)  # the shipped tap value, one tap
        # The next start reads the same save: the tap is still there and no click adds nothing.
        proc, again = self.play()
        self.assertEqual(proc.returncode, 0, proc.stderr)
        self.assertEqual(again["energy"], state["energy"])

    def test_several_clicks_each_count_once(self):
        proc, state = self.play("--selftest-click-tap", "4", "--selftest-click-tap", "10",
                                "--selftest-click-tap", "16", frames=40)
        self.assertEqual(proc.returncode, 0, proc.stderr)
        self.assertEqual(state["energy"], 3 * state["tapValue"])

    def test_screenshots_of_the_first_start_in_three_languages_show_a_drawn_screen(self):
        for language in ["en", "de", "zh"]:
            with self.subTest(language=language):
                shot = f"first-{language}.png"
                ran = self.window("--language", language, save=f"{language}.db", shot=shot, frames=12, layout=True)
                frame = ran.frame
                self.assertGreater(os.path.getsize(self.path(shot)), 8_000)
                self.assertEqual(frame.size, h.SCREEN)
                # A drawn screen has gradients, icons and anti-aliased text: many colours, not a blank fill.
                self.assertGreater(len(frame.colours()), 200)
                # In every language the HUD is where the layout put it, and the list's rows wear their states.
                self.assertHudShowsEnergy(ran, language)
                self.assertEqual(self.assertRowsShowTheirState(ran, language)[:3], ["open", "locked", "locked"])

    def test_script_runs_console_commands_before_the_first_frame(self):
        script = self.write("script.txt", "# three taps, a bad line, then the state\ntap 3\ndance\n\nstate\n")
        proc, state = self.play("--script", script, frames=3)
        self.assertEqual(proc.returncode, 0, proc.stderr)
        answers = [json.loads(line) for line in proc.stdout.splitlines()]
        self.assertEqual(len(answers), 3)
        self.assertEqual(answers[0]["taps"], 3)
        self.assertIn("error", answers[1])
        self.assertEqual(answers[2]["energy"], 3 * answers[2]["tapValue"])
        self.assertEqual(state["energy"], answers[2]["energy"])

    def test_a_script_that_quits_ends_the_game_before_the_window_draws(self):
        script = self.write("quit.txt", "tap\nquit\ntap\n")
        proc = run("--save", self.path("save.db"), "--script", script, "--dump-state", self.path("state.json"))
        self.assertEqual(proc.returncode, 0, proc.stderr)
        with open(self.path("state.json"), encoding="utf-8") as f:
            state = json.load(f)
        self.assertEqual(state["energy"], state["tapValue"])  # the tap after quit did not run

    def test_a_missing_script_is_reported_and_nothing_runs(self):
        proc, _ = self.play("--script", self.path("nowhere.txt"), frames=2)
        self.assertNotEqual(proc.returncode, 0)
        self.assertIn("nowhere.txt", proc.stderr)

    def test_a_damaged_save_shows_a_message_exits_non_zero_and_is_left_untouched(self):
        cases = {
            "not a database": b"this is not a database, just some bytes " * 64,
            "a stored balance that is not a number": None,
        }
        for name, content in cases.items():
            with self.subTest(name):
                save = self.path(f"damaged-{len(name)}.db")
                if content is None:
                    # A real save whose energy text was damaged by hand.
                    damage = self.write("damage.txt", "store set energy string twelve\nquit\n")
                    proc = run("--save", save, "--script", damage)
                    self.assertEqual(proc.returncode, 0, proc.stderr)
                else:
                    with open(save, "wb") as f:
                        f.write(content)
                with open(save, "rb") as f:
                    before = f.read()
                ran = self.window(save=save, shot="error.png", frames=5, state=None, code=None)
                self.assertNotEqual(ran.proc.returncode, 0)
                self.assertIn("quivanta:", ran.stderr)
                with open(save, "rb") as f:
                    self.assertEqual(f.read(), before)
                # The message window itself was drawn.
                self.assertGreater(len(ran.frame.colours()), 50)

    def test_without_save_flag_the_save_goes_under_xdg_data_home(self):
        data_home = self.path("data")
        proc = run("--fixed-dt", "--screenshot", self.path("a.png"), "--frames", "2",
                   env={"XDG_DATA_HOME": data_home})
        self.assertEqual(proc.returncode, 0, proc.stderr)
        self.assertTrue(os.path.isfile(os.path.join(data_home, "quivanta", "save.db")))

    def test_bad_flags_are_refused_with_a_message(self):
        for args in [["--language", "xx"], ["--frames", "0", "--screenshot", "x.png"], ["--seed", "many"]]:
            with self.subTest(args=args):
                proc = run("--save", self.path("bad.db"), *args, cwd=self.dir)
                self.assertNotEqual(proc.returncode, 0)
                self.assertTrue(proc.stderr.strip(), "no message")

    def test_timing_reports_the_start_up_and_the_time_per_frame(self):
        proc, _ = self.play("--timing", frames=20)
        self.assertEqual(proc.returncode, 0, proc.stderr)
        self.assertIn("first interactive frame after", proc.stderr)
        self.assertIn("CPU time per frame: frames", proc.stderr)

    def roulette_content(self):
        """The shipped content with the roulette from the first week, a quicker wheel (fewer turns, a faster arrow,
        the take-once button sooner), and the daily rewards and gifts, which would open by themselves before it,
        from the last week."""
        content = self.path("content")
        if not os.path.isdir(content):
            shutil.copytree(os.path.join(h.REPO, "content"), content)
            rewards = os.path.join(content, "balance", "rewards.json")
            with open(rewards, encoding="utf-8") as f:
                data = json.load(f)
            data["rouletteData"].update({"weekToShow": 1, "spinCount": 1.0, "spinSpeed": 1440.0,
                                         "beginSlowAngle": 240.0, "delayShowSimpleTakeButton": 0.5})
            data["dailyData"]["weekToShow"] = 40
            data["giftData"]["weekToShow"] = 40
            with open(rewards, "w", encoding="utf-8") as f:
                json.dump(data, f, indent=2)
        return content

    def test_the_roulette_wheel_spins_and_stops_on_the_slot_the_game_picked(self):
        content = self.roulette_content()
        # The first unlock opens the wheel by itself; the spin button is pressed in the window: mid-turn, at rest
        # on the win panel, and the prize taken by its button.
        keep = os.environ.get("QV_SCREENSHOT_DIR")
        shots, states = {}, {}
        spin = ("RouletteManager/rouletteSpinButton", 20)
        runs = (("roulette", 40, [spin]), ("roulette-win", 200, [spin]),
                ("roulette-taken", 240, [spin, ("RouletteManager/rouletteTakeRewardButton", 200)]))
        for name, frames, clicks in runs:
            shot = os.path.join(keep, f"{name}.png") if keep and name != "roulette-taken" else f"{name}.png"
            # Every button was on screen when pressed.
            ran = self.window("--content", content, save=f"{name}.db", shot=shot, frames=frames, clicks=clicks,
                              layout=True)
            states[name] = ran.state["roulette"]
            if name == "roulette":
                self.assertPopupCardHoldsItsButtons(ran, "the wheel")
            self.assertEqual(ran.frame.size, h.SCREEN)
            shots[name] = ran.frame
        turning, stopped, taken = states["roulette"], states["roulette-win"], states["roulette-taken"]
        self.assertTrue(turning["unlocked"])
        self.assertTrue(turning["panelOpen"], "the first unlock opened the wheel")
        self.assertTrue(turning["spinning"])
        self.assertEqual(turning["spins"], 2, "one of the three spins of a new game")
        self.assertFalse(stopped["spinning"])
        self.assertTrue(stopped["winOpen"])
        slot = stopped["lastSlot"]
        self.assertTrue(0 <= slot < stopped["slots"])
        # The shipped wheel's eight slots, an eighth of a turn apart, the arrow turned back to the one won.
        self.assertEqual(stopped["slots"], 8)
        stops = {0: 0.0, 1: -45.0, 2: -90.0, 3: -135.0, 4: -180.0, 5: -225.0, 6: -270.0, 7: -315.0}
        self.assertAlmostEqual(stopped["arrowAngle"], stops[slot], places=3)
        wheel = (70, 200, 470, 640)
        self.assertGreater(len(shots["roulette"].colours(wheel)), 60, "the wheel is drawn")
        self.assertNotEqual(shots["roulette"].region(wheel), shots["roulette-win"].region(wheel),
                            "the win panel takes the wheel's place")
        self.assertFalse(taken["winOpen"])
        self.assertTrue(taken["panelOpen"], "back to the wheel")


class DailyAndGiftsWindow(h.WindowTest):
    """The daily calendar in the window: it opens by itself on its first day and a click on its take button
    claims the day."""

    def reached(self, save):
        """A save played past the calendar's week with the calendar open; the state the script ended on."""
        # Then whatever else waits is taken or closed, so only the calendar opens at the next start.
        rest = ["click DailyRewardPanel/closeButton"]
        for _ in range(12):
            rest += ["frames 12", "click GiftRewardPanel/closeButton", "click RouletteManager/rouletteCloseButton",
                     "click RewardPanel.NextWeek/closePanelButton", "click RewardPanel.DiamondsReward/closePanelButton"]
        script = self.write(f"{save}.txt", to_week_six(close_self_opening=False) + "frames 30\nstate\n" +
                            "\n".join(rest) + "\nquit\n")
        proc = run("--save", self.path(save), "--script", script)
        self.assertEqual(proc.returncode, 0, proc.stderr)
        states = [json.loads(line) for line in proc.stdout.splitlines() if line.startswith('{"') and '"daily"' in line]
        self.assertTrue(states, proc.stdout[-2000:])
        return states[-1]

    def test_the_calendar_opens_by_itself_and_a_click_takes_the_day(self):
        state = self.reached("daily.db")
        self.assertTrue(state["daily"]["unlocked"])
        self.assertTrue(state["daily"]["panelOpen"], "the first day opens the calendar")
        self.assertEqual(state["daily"]["day"], 0)
        keep = os.environ.get("QV_SCREENSHOT_DIR")
        shot = os.path.join(keep, "daily-rewards-window.png") if keep else "daily.png"
        # The take-once button shows after the no-thanks delay; the click lands on it in the window (the button
        # was on screen).
        ran = self.window(save="daily.db", shot=shot, frames=400, clicks=[("DailyRewardPanel/getRewardButton", 300)])
        daily = ran.state["daily"]
        self.assertEqual(daily["day"], 1)
        self.assertFalse(daily["claimable"])
        self.assertGreater(daily["nextClaimSeconds"], 23 * 3600)
        self.assertEqual(ran.frame.size, h.SCREEN)


class RoomModeWindow(GameWindow):
    """Room mode in the window: entered from its button, a category and a purchase clicked on the sheet, the
    preview turned by a drag, and its screenshots."""

    ROOM_BUTTON = ("UIManager/openRoomUpgradeModeButton", 5)
    CHAIRS = ("RoomUpgradeUI/selectCategoryButtons/3", 40)
    BUY_FIRST = ("RoomItemPanel.0/buyButton", 60)
    PREVIEW_SECOND = ("RoomItemPanel.1/previewButton", 60)

    def test_the_room_button_opens_room_mode_and_the_sheet_buys_the_chosen_category_s_variant(self):
        script = to_room_mode()
        self.fresh_save()
        before = self.clicked(script, [], frames=5)
        self.assertFalse(before["decor"]["roomMode"])
        self.fresh_save()
        opened = self.clicked(script, [self.ROOM_BUTTON], frames=30)
        self.assertTrue(opened["decor"]["roomMode"])
        self.assertTrue(opened["panelIsOpen"])
        self.fresh_save()
        chosen = self.clicked(script, [self.ROOM_BUTTON, self.CHAIRS], frames=50)
        self.assertEqual(chosen["decor"]["category"], 3)
        self.assertEqual(chosen["diamonds"], before["diamonds"], "choosing spends nothing")
        # The chair's first variant bought from its cell: paid once, owned, in use, and its percent counted.
        self.fresh_save()
        bought = self.clicked(script, [self.ROOM_BUTTON, self.CHAIRS, self.BUY_FIRST], frames=150)
        chair = decor_record(3, 0)
        self.assertEqual(bought["decor"]["categories"]["ChildChairKey"]["owned"], [0])
        self.assertEqual(bought["decor"]["categories"]["ChildChairKey"]["selected"], 0)
        self.assertEqual(before["diamonds"] - bought["diamonds"], chair["price"])
        self.assertAlmostEqual(bought["decor"]["percent"], chair["multi"])
        # The way back leaves room mode.
        self.fresh_save()
        left = self.clicked(script, [self.ROOM_BUTTON, ("RoomUpgradeUI/backToMainScreenButton", 40)], frames=70)
        self.assertFalse(left["decor"]["roomMode"])
        self.assertFalse(left["panelIsOpen"])

    def test_a_video_variant_s_watch_button_plays_a_video_and_counts_it_once(self):
        script = to_room_mode()
        watch = ("RoomItemPanel.2/watchAdButton", 40)  # the third bed unlocks with videos
        self.assertGreater(decor_record(0, 2)["adWatchToOpen"], 1)
        self.fresh_save()
        playing = self.clicked(script, [self.ROOM_BUTTON, watch], frames=60)
        self.assertTrue(playing["ads"]["playing"])
        self.assertEqual(playing["decor"]["categories"]["BedKey"]["videos"]["2"], 0, "nothing before it ends")
        self.fresh_save()
        watched = self.clicked(script, [self.ROOM_BUTTON, watch], frames=420)
        self.assertFalse(watched["ads"]["playing"])
        bed = watched["decor"]["categories"]["BedKey"]
        self.assertEqual(bed["videos"]["2"], 1)
        self.assertEqual(bed["owned"], [], "one video of several does not unlock it")
        self.assertEqual(watched["diamonds"], playing["diamonds"], "a video variant costs no diamonds")
        self.assertTrue(watched["decor"]["roomMode"])

    def test_dragging_over_the_preview_turns_the_piece(self):
        script = to_room_mode()
        stage = (90, 280, 450, 600)
        shots = {}
        for name, clicks in [
            ("still", [self.ROOM_BUTTON, self.PREVIEW_SECOND]),
            ("dragged", [self.ROOM_BUTTON, self.PREVIEW_SECOND, ("DecorPreviewUI/dragArea", "90~160:0")]),
            ("tilted", [self.ROOM_BUTTON, self.PREVIEW_SECOND, ("DecorPreviewUI/dragArea", "90~0:-120")]),
        ]:
            with self.subTest(name):
                self.fresh_save()
                ran = self.window(script=script, clicks=clicks, frames=130)
                self.assertTrue(ran.state["decor"]["roomMode"])
                self.assertGreater(len(ran.frame.colours(stage)), 60, "the preview's stage is blank")
                shots[name] = ran.frame.region(stage)
        self.assertNotEqual(shots["still"], shots["dragged"], "a drag sideways turns the piece")
        self.assertNotEqual(shots["still"], shots["tilted"], "a drag up or down tilts it")
        self.assertNotEqual(shots["dragged"], shots["tilted"])

    def test_screenshots_of_room_mode_show_the_room_the_sheet_and_the_preview(self):
        # A furnished room: a bed and a chair bought with the first diamond weeks (the chair takes the camera to
        # the wide view); the rug and the toy cost more than is left.
        furnish = "click UIManager/openRoomUpgradeModeButton\nframes 30\n"
        for category in (0, 3, 2, 1):
            furnish += (f"click RoomUpgradeUI/selectCategoryButtons/{category}\nframes 10\n"
                        "click RoomItemPanel.0/buyButton\nframes 10\n")
        furnish += "frames 60\n"
        room = (0, 130, 540, 540)
        sheet = (0, 540, 540, 960)
        preview = (60, 180, 480, 780)
        cases = [
            ("room-mode", furnish, [room, sheet]),
            ("room-preview", furnish + "click RoomItemPanel.4/previewButton\nframes 30\n", [preview]),
        ]
        keep = os.environ.get("QV_SCREENSHOT_DIR")
        shots = {}
        for name, lines, boxes in cases:
            with self.subTest(name):
                shot = os.path.join(keep, f"{name}.png") if keep else f"{name}.png"
                ran = self.window(save=f"{name}.db", shot=shot, script=to_room_mode() + lines, layout=True)
                state = ran.state
                self.assertTrue(state["decor"]["roomMode"])
                self.assertEqual(sorted(c for c, v in state["decor"]["categories"].items() if v["selected"] >= 0),
                                 ["BedKey", "ChildChairKey"])
                self.assertEqual(ran.frame.size, h.SCREEN)
                for box in boxes:
                    self.assertGreater(len(ran.frame.colours(box)), 200, f"{box} is blank")
                shots[name] = ran.frame
                if name == "room-mode":
                    # On the sheet the category chosen last (the toys) wears the chosen tab's rim; no other does.
                    tabs = [e for e in ran.layout.elements if e["name"] == "RoomCategoryButton"]
                    self.assertGreater(len(tabs), 4)
                    for tab in tabs:
                        index = int(tab["view"].rsplit("/", 1)[1])
                        rim = ran.frame.share(h.COLOURS["pinkDeep"], tab["box"].pixels())
                        with self.subTest(tab=index):
                            if index == state["decor"]["category"]:
                                self.assertGreater(rim, 0.02, "the chosen tab is marked")
                            else:
                                self.assertEqual(rim, 0.0, "a tab not chosen is marked")
        if len(shots) == 2:
            self.assertNotEqual(shots["room-mode"].region(preview), shots["room-preview"].region(preview))


class RemindersWindow(h.WindowTest):
    """The reminders the game leaves when the window is minimised, shown through the desktop's notifications
    (recorded to a file in place of the daemon), the game clock running through the time away."""

    LEAVE_MS = 1_799_056_800_000  # 2027-01-04 10:00 UTC
    AWAY_MINUTES = 1500
    STEP_MS = 5 * 60 * 1000  # the self-test's clock step while away

    def away(self, *args, language="fr"):
        return self.window("--language", language, "--clock", str(self.LEAVE_MS), "--selftest-minimise", "30",
                           "--selftest-away-minutes", str(self.AWAY_MINUTES), *args, frames=60, state=None,
                           env={"TZ": "UTC"}, code=None, refused=()).proc

    def test_a_minimised_window_shows_each_due_reminder_once_in_its_language_and_none_once_restored(self):
        entries = h.content_file("texts", "notifications.json")["entries"]
        french = {texts[2]: name for name, texts in entries.items()}
        record = self.path("shown.jsonl")
        proc = self.away("--notifications-record", record)
        self.assertEqual(proc.returncode, 0, proc.stderr)
        with open(record, encoding="utf-8") as f:
            shown = [json.loads(line) for line in f]
        names = [french.get(n["text"], "not French: " + n["text"]) for n in shown]
        self.assertEqual(len(names), len(set(names)), "a reminder was shown twice")
        # Left at 10:00: 120, 240 and 480 minutes land at 12:00, 14:00 and 18:00; 960 at 02:00 is dropped.
        for name in ("checkYourChild", "checkYourMom", "childGrowing"):
            self.assertIn(name, names)
        self.assertNotIn("momMissYou", names)
        back_ms = self.LEAVE_MS + self.AWAY_MINUTES * 60_000
        for note, name in zip(shown, names):
            with self.subTest(name):
                self.assertNotIn("not French", name)
                self.assertGreaterEqual(note["shownAtMs"], note["fireTimeMs"], "shown before its time")
                self.assertLess(note["shownAtMs"] - note["fireTimeMs"], self.STEP_MS + 1, "shown late")
                self.assertLessEqual(note["shownAtMs"], back_ms, "shown with the window back")
        fixed = {"checkYourChild": 120, "checkYourMom": 240, "childGrowing": 480}
        for note, name in zip(shown, names):
            if name in fixed:
                self.assertEqual(note["fireTimeMs"], self.LEAVE_MS + fixed[name] * 60_000, name)

    def test_without_a_session_bus_the_window_says_so_once_and_goes_on(self):
        proc = self.away(language="en")
        self.assertEqual(proc.returncode, 0, proc.stderr)
        self.assertEqual(proc.stderr.count("no session bus"), 1, proc.stderr)


if __name__ == "__main__":
    h.main()
