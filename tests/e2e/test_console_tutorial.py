"""End-to-end test of the tutorial in the headless game: a new player from an empty save is led through the
main steps by the one control each lets through, a tap beside it does nothing, a restart resumes where the
steps stopped, and no tutorial step is ever on screen together with a panel."""
import argparse
import os
import sys
import tempfile
import unittest

from console import Console

CLI = None

MAIN_CONTROLS = [
    "UIManager/energyEarnButton",
    "PersonUpgradesUI/upgradeButtons/0",
    "UIManager/openGeneralUpgradesPanelButton",
    "GeneralUpgradesUI/tapUprgadeButton",
    "TutorialManager/backToPesonButton",
]
# The panels that cover the game; none may be open while the tutorial's background is up.
COVERING_PANELS = [
    "RewardPanel.NextWeek/panelAnimator",
    "RewardPanel.Offline/panelAnimator",
    "RewardPanel.DiamondsReward/panelAnimator",
    "CongratulationsPanel/panelAnimator",
    "BabyInfoPanel/panel",
    "DailyRewardPanel/panelAnimator",
    "GiftRewardPanel/panelAnimator",
    "BonusUI.AutoClick/panelAnimator",
    "BonusUI.AddEnergy/panelAnimator",
    "BonusUI.EnergyX2/panelAnimator",
]
REWARD_PANELS = ("RewardPanel.NextWeek", "RewardPanel.DiamondsReward", "RewardPanel.Offline")


def open_panels(c):
    return [p for p in COVERING_PANELS if c.send(f"view {p}").get("states", {}).get("IsOpen")]


class TutorialEndToEnd(unittest.TestCase):
    def check_never_together(self, c, state):
        tutorial = state["tutorial"]
        if tutorial["background"]:
            self.assertEqual(open_panels(c), [], f"a panel under the tutorial's {tutorial['showing']}")

    def play_until_main_steps_done(self, c, limit=4000):
        """Plays as a new player: the live control when the tutorial shows one, else taps, buys the first
        upgrade and takes the week rewards. Returns the controls the tutorial asked for, in order."""
        asked = []
        for _ in range(limit):
            state = c.send("state")
            self.check_never_together(c, state)
            tutorial = state["tutorial"]
            if tutorial["keys"]["isTutorDone"] == 2 and tutorial["showing"] == "none":
                return asked
            control = tutorial["control"]
            if control:
                if not asked or asked[-1] != control:
                    asked.append(control)
                self.assertNotIn("error", c.send(f"touch {control}"))
                continue
            panel = next((p for p in REWARD_PANELS if c.send(f"view {p}/panelAnimator")["states"].get("IsOpen")), None)
            if panel:
                c.send(f"click {panel}/closePanelButton")
            else:
                c.send("tap 5")
                c.send("click PersonUpgradesUI/upgradeButtons/0")
            c.send("frames 5")
        self.fail(f"the main steps did not end; asked for {asked}")

    def test_an_empty_save_is_led_through_the_main_steps_by_their_controls(self):
        with Console(CLI, "--seed", "3", tutorial=True) as c:
            first = c.send("state")
            self.assertEqual(first["tutorial"]["showing"], "step")
            self.assertEqual(first["tutorial"]["control"], MAIN_CONTROLS[0])
            self.assertTrue(first["panelIsOpen"])
            c.send("analytics")
            asked = self.play_until_main_steps_done(c)
            self.assertEqual(asked, MAIN_CONTROLS)
            names = [e["name"] for e in c.send("analytics")["events"]]
            steps = [n for n in names if n in ("tutorial_1_get_energy", "tutorial_2_upgrade",
                                               "tutorial_5_upgrade_menu", "tutorial_6_upgrade")]
            self.assertEqual(steps, ["tutorial_1_get_energy", "tutorial_2_upgrade", "tutorial_5_upgrade_menu",
                                     "tutorial_6_upgrade"])
            state = c.send("state")
            self.assertFalse(state["panelIsOpen"])

    def test_a_touch_beside_the_live_control_does_nothing(self):
        with Console(CLI, "--seed", "3", tutorial=True) as c:
            before = c.send("state")
            for beside in ["UIManager/openGeneralUpgradesPanelButton", "TutorialManager/m_tutorialBG", "Nowhere"]:
                answer = c.send(f"touch {beside}")
                self.assertEqual(answer["tutorial"]["control"], MAIN_CONTROLS[0], beside)
            after = c.send("state")
            self.assertEqual(after["energy"], before["energy"])
            self.assertEqual(after["tutorial"]["keys"], before["tutorial"]["keys"])
            self.assertIn("error", c.send("touch"))

    def test_a_restart_resumes_the_main_steps_where_they_stopped(self):
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "save.db")
            with Console(CLI, "--save", path, "--seed", "3", tutorial=True) as c:
                for _ in range(50):
                    tutorial = c.send("state")["tutorial"]
                    if tutorial["keys"]["isTutorDone"] == 1:
                        break
                    c.send(f"touch {tutorial['control']}")
                self.assertEqual(c.send("state")["tutorial"]["keys"]["isTutorDone"], 1)
            with Console(CLI, "--save", path, "--seed", "3", tutorial=True) as c:
                tutorial = c.send("state")["tutorial"]
                self.assertEqual(tutorial["showing"], "none", "not the first step again")
                self.assertTrue(tutorial["waitsForTrigger"], "the general-upgrades step waits")
            with Console(CLI, "--save", path, "--seed", "3") as c:
                tutorial = c.send("state")["tutorial"]
                self.assertEqual(tutorial["keys"]["isTutorDone"], 2, "--skip-tutorial: as a player who finished")
                self.assertEqual(tutorial["showing"], "none")
                self.assertFalse(c.send("state")["panelIsOpen"])


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    args, rest = parser.parse_known_args()
    CLI = args.cli
    unittest.main(argv=[sys.argv[0], *rest])
