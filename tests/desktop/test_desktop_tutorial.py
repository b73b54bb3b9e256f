"""Window test of the tutorial under a (virtual) X display: a new player's first minute is the tutorial, step
by step, pressed by synthesized clicks on the one control each step lets through; a click elsewhere does
nothing. Screenshots go to docs/ when asked (--docs)."""
import desktop_harness as h

TAP = "UIManager/energyEarnButton"
FIRST_UPGRADE = "PersonUpgradesUI/upgradeButtons/0"
GENERAL = "UIManager/openGeneralUpgradesPanelButton"
TAP_UPGRADE = "GeneralUpgradesUI/tapUprgadeButton"
BACK = "TutorialManager/backToPesonButton"


class TutorialWindow(h.WindowTest):
    def play(self, *args, frames, clicks=()):
        """The window with the tutorial on, every clicked target on screen and no fault of its overlay said; its
        state (the whole run, with the laid-out boxes, in `self.ran`)."""
        self.ran = self.window(*args, frames=frames, clicks=clicks, tutorial=True, layout=True,
                               refused=("self-test", "TutorialOverlayPanel"))
        return self.ran.state

    def keep(self, doc):
        super().keep("frame.png", doc)

    def test_a_new_players_first_minute_is_the_tutorial_step_by_step(self):
        # The first screen: the tap pad let through, the rest dark.
        state = self.play(frames=30)
        tutorial = state["tutorial"]
        self.assertEqual((tutorial["showing"], tutorial["control"]), ("step", TAP))
        self.assertTrue(tutorial["background"])
        self.assertTrue(state["panelIsOpen"])
        frame = self.ran.frame
        self.assertGreater(len(frame.colours()), 20, "the game under the dark, not a flat screen")
        # The hole is cut round the pad where the layout placed it, and shows the pad at its own brightness;
        # the HUD and the main buttons around it are in the dark.
        pad = self.ran.layout.named("EnergyEarnButtonAnimator")[-1]
        hole = self.ran.layout.named(TAP)[-1]
        self.assertInside(pad, hole, "the pad in the hole")
        self.assertInside(hole, self.ran.layout["tapArea"], "the hole in the tap area")
        lit = frame.luminance(pad.pixels(inset=10))
        for part in ("hud", "bottomBar"):
            self.assertLess(frame.luminance(self.ran.layout[part].pixels()), lit / 2, f"the {part} is dark")
        self.keep("tutorial.png")

        # A click on another button does nothing; taps on the pad until the first upgrade can be paid, then it.
        clicks = [("UIManager/openSettingsPanelButton", 10), (TAP, 20), (TAP, 35), (TAP, 50), (TAP, 65),
                  (FIRST_UPGRADE, 100)]
        state = self.play(frames=130, clicks=clicks)
        self.assertFalse(state["settings"]["open"], "the settings button under the dark took no click")
        self.assertEqual(state["tutorial"]["keys"]["isTutorDone"], 1)
        self.assertEqual(state["upgrades"][0]["level"], 1)
        self.assertTrue(state["tutorial"]["waitsForTrigger"])
        self.assertFalse(state["tutorial"]["background"], "the general-upgrades step waits off screen")

        # Enough energy for the tap upgrade (a minute of play, put in the save): the general upgrades, the tap
        # upgrade, the way back; then the game is the player's.
        state = self.play("--script", self.write("energy.txt", "store set energy string 5000\n"), frames=40)
        self.assertEqual(state["tutorial"]["control"], GENERAL)
        self.keep("tutorial-general.png")
        state = self.play(frames=120, clicks=[(GENERAL, 20), (TAP_UPGRADE, 50), (BACK, 80)])
        tutorial = state["tutorial"]
        self.assertEqual(tutorial["keys"]["isTutorDone"], 2)
        self.assertEqual(tutorial["showing"], "none")
        self.assertFalse(tutorial["background"])
        self.assertFalse(state["panelIsOpen"])
        self.assertLess(state["energy"], 5000, "the tap upgrade was bought")


if __name__ == "__main__":
    h.main()
