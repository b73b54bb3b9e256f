"""Window tests of the presentation under a (virtual) X display: the sound a tap makes, rendered to a file by
SDL's disk audio driver (and none while muted), and the welcome back with the time away, the rate and the
cap. Screenshots go to docs/ when asked (--docs)."""
import os

import desktop_harness as h


class PresentationWindow(h.WindowTest):
    def play(self, script, frames, clicks=(), env=None, save="save.db"):
        """The window after the console lines of `script`, every clicked target on screen; its state."""
        return self.window(save=save, script=script, frames=frames, clicks=clicks, env=env).state

    def sound_of(self, name, before, clicks):
        """The bytes the sound card was given during a window run (SDL's disk driver, music off), on a save
        that a first run prepared with the console commands `before`."""
        out = self.path(f"{name}.raw")
        self.play(before, frames=2, save=f"{name}.db", env={"SDL_AUDIODRIVER": "dummy"})
        state = self.play("frames 2\n", frames=150, clicks=clicks, save=f"{name}.db",
                            env={"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": out, "QUIVANTA_MUSIC": "0"})
        self.assertTrue(os.path.exists(out), "the disk audio driver wrote the output")
        with open(out, "rb") as f:
            return state, f.read()

    def test_a_tap_is_heard_and_a_muted_game_is_silent(self):
        tap = [("UIManager/energyEarnButton", 40)]
        cases = [
            ("a tap, sound on", "frames 2\n", tap, True),
            ("no tap", "frames 2\n", [], False),
            ("a tap, muted in the settings", "store set s_sound int 0\nframes 2\n", tap, False),
        ]
        for name, script, clicks, heard in cases:
            with self.subTest(name):
                state, raw = self.sound_of(name.replace(" ", "-").replace(",", ""), script, clicks)
                self.assertGreater(len(raw), 4096, "the device played while the window ran")
                self.assertEqual(any(raw), heard, name)
                self.assertEqual(state["settings"]["sound"], "muted" not in name)

    def test_the_welcome_back_names_the_time_away_the_rate_and_the_cap(self):
        ran = self.window(script=h.BACK_AFTER_AN_HOUR, frames=30, layout=True)
        frame = ran.frame
        self.assertEqual(frame.size, h.SCREEN)
        self.assertPopupCardHoldsItsButtons(ran, "the welcome back")
        # The three lines between the amount and the video button.
        self.assertGreater(len(frame.colours((90, 520, 450, 600))), 20)
        self.keep("frame.png", "offline-details.png")


if __name__ == "__main__":
    h.main()
