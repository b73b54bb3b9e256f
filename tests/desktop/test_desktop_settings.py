"""Window tests of the consent screen and the settings panel under a (virtual) X display: the first start's
screen passed by synthesized clicks before the game loads, and the settings opened from the main button with
the language stepped by its arrow. Screenshots of both go to docs/ when asked (--docs)."""
import desktop_harness as h


class ConsentAndSettingsWindow(h.WindowTest):
    def play(self, *args, frames, clicks=(), lookup=True):
        """The window, every clicked target on screen and no fault of the two panels said; its state (the whole
        run, with the laid-out boxes, in `self.ran`)."""
        self.ran = self.window(*args, frames=frames, clicks=clicks, lookup=lookup, layout=True,
                               refused=("self-test", "ConsentPanel", "SettingsPopupPanel"))
        return self.ran.state

    def keep(self, doc):
        super().keep("frame.png", doc)

    def test_a_first_start_without_a_country_shows_the_consent_screen_and_ok_needs_the_toggle(self):
        state = self.play(frames=20, lookup=False)
        self.assertEqual(state["scene"], "Loading")
        self.assertTrue(state["settings"]["consent"]["screen"])
        self.assertGreater(len(self.ran.frame.colours()), 20, "a drawn card, not an empty screen")
        self.assertPopupCardHoldsItsButtons(self.ran, "the consent card")
        self.keep("consent.png")

        # OK pressed before the toggle does nothing; the toggle and then OK let the game load.
        state = self.play(frames=40, lookup=False, clicks=[("GDPRManager/okButton", 4)])
        self.assertEqual(state["scene"], "Loading")
        self.assertFalse(state["settings"]["consent"]["accepted"])
        state = self.play(frames=240, lookup=False,
                            clicks=[("GDPRManager/acceptButton", 4), ("GDPRManager/okButton", 12)])
        self.assertEqual(state["scene"], "Game")
        self.assertTrue(state["settings"]["consent"]["accepted"])
        state = self.play(frames=5, lookup=False)
        self.assertEqual(state["scene"], "Game", "a later start skips the screen")

    def test_the_settings_open_from_their_button_and_the_arrow_steps_the_language(self):
        state = self.play("--language", "de", frames=40,
                            clicks=[("UIManager/openSettingsPanelButton", 6), ("SettingsPanel/nextLanguageButton", 20)])
        self.assertTrue(state["settings"]["open"])
        self.assertEqual(state["settings"]["languageLabel"], "РУССКИЙ", "from German the next is Russian")
        self.assertPopupCardHoldsItsButtons(self.ran, "the settings")
        self.keep("settings.png")


if __name__ == "__main__":
    h.main()
