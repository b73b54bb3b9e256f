"""Window tests of the settings that fit the window to the player, under a (virtual) X display: the first
minutes played with key events alone (Space taps, Tab and Enter buy, a number key picks the amount, a panel
opened with Enter and closed with Escape), the window at twice the size with its fonts cut for it, and the
colour-blind palette on screen. Screenshots go to docs/ when asked (--docs)."""
import json

import desktop_harness as h

BUY = "PersonUpgradesUI/upgradeButtons/0"
SETTINGS = "UIManager/openSettingsPanelButton"


class AccessWindow(h.WindowTest):
    def fresh(self, **settings):
        self.remove("save.window.json")
        if settings:
            self.write("save.window.json", json.dumps(settings))

    # Every run starts from a new save (the window's settings stay): each plays its keys from the start.
    def play(self, keys=(), frames=200, clicks=()):
        """The window on a new save with `keys` and `clicks` played; (state, the focus as it moved)."""
        self.fresh_save()
        # The keys' variable is set even when empty: the window then says where the focus goes.
        self.ran = self.window(frames=frames, clicks=clicks, keys=keys, layout=True,
                               env=None if keys else {"QUIVANTA_SELFTEST_KEYS": ""}, refused=("self-test", "ERROR"))
        return self.ran.state, self.ran.focus()

    def keep(self, doc):
        super().keep("frame.png", doc)

    def test_the_first_minutes_play_with_the_keyboard_alone(self):
        taps = [("space", 20 + 2 * i) for i in range(12)]
        # Where the Tab key goes on this screen, as a player sees the ring move: one whole round of it.
        self.fresh()
        _, order = self.play(taps + [("tab", 60 + 2 * i) for i in range(90)], frames=250)
        self.assertIn(BUY, order, "the first upgrade's button is reachable with Tab")
        self.assertIn(SETTINGS, order, "the settings button is reachable with Tab")
        round_length = order.index(order[0], 1)
        to_settings = order.index(SETTINGS) + 1
        settings_to_buy = (order.index(BUY) - order.index(SETTINGS)) % round_length

        # Tab to the settings, Enter opens them, Escape closes them.
        self.fresh()
        keys = taps + [("tab", 60 + 2 * i) for i in range(to_settings)]
        at = 60 + 2 * to_settings
        keys.append(("enter", at))
        state, _ = self.play(keys, frames=at + 40)
        self.assertTrue(state["settings"]["open"], "Enter opened the settings")
        self.keep("keyboard.png")
        keys.append(("escape", at + 40))
        state, _ = self.play(keys, frames=at + 80)
        self.assertFalse(state["settings"]["open"], "Escape closed them")

        # On from there to the first upgrade: Enter buys it, the 2 key picks x10.
        keys += [("tab", at + 80 + 2 * i) for i in range(settings_to_buy)]
        at += 80 + 2 * settings_to_buy
        # Read two frames after the press (the key is played at the start of the next frame), beside the same
        # play without it: the income of two frames is far less than the price.
        unbought, _ = self.play(keys, frames=at + 3)
        keys.append(("enter", at))
        bought, _ = self.play(keys, frames=at + 3)
        self.assertEqual(unbought["upgrades"][0]["level"], 0)
        self.assertEqual(bought["upgrades"][0]["level"], 1, "Enter bought the upgrade in focus")
        self.assertLess(bought["energy"], unbought["energy"], "and it was paid for")
        keys.append(("2", at + 4))
        state, _ = self.play(keys, frames=at + 20)
        self.assertEqual(state["upgrades"][0]["level"], 1)
        self.assertEqual(state["buyAmount"], 10, "the 2 key picked x10")
        self.assertFalse(state["settings"]["open"])

    def test_twice_the_size_opens_a_window_twice_as_large_with_the_settings_readable(self):
        self.fresh(interface_scale=2.0)
        state, _ = self.play(frames=60, clicks=[(SETTINGS, 10)])
        self.assertTrue(state["settings"]["open"])
        self.assertEqual(self.ran.frame.size, (1080, 1920))
        # Laid out at twice the size: the HUD twice as tall, and the settings card centred with its buttons on it.
        self.assertEqual(self.ran.layout.scale, 2.0)
        self.assertEqual(self.ran.layout["hud"].height, 2 * 176)
        card = self.assertPopupCardHoldsItsButtons(self.ran, "the settings at twice the size")
        self.assertGreater(card[2] - card[0], 2 * 400, "a card twice as wide")
        self.keep("large-scale.png")

    def test_the_colour_blind_palette_draws_the_buy_button_in_its_orange(self):
        orange = bytes((230, 159, 0))
        standard = bytes((255, 184, 48))
        counts = {}
        for palette in ("standard", "colour_blind"):
            self.fresh(palette=palette)
            self.play(keys=[("space", 10 + 2 * i) for i in range(12)], frames=60)
            frame = h.Frame(self.path("frame.png"))
            lower_half = (0, frame.height // 2, frame.width, frame.height)
            counts[palette] = {c: frame.count(c, lower_half) for c in (orange, standard)}
            if palette == "colour_blind":
                self.keep("colour-blind.png")
        self.assertGreater(counts["colour_blind"][orange], 200, "the affordable button in the safe orange")
        self.assertEqual(counts["colour_blind"][standard], 0)
        self.assertGreater(counts["standard"][standard], 200)
        self.assertEqual(counts["standard"][orange], 0)


if __name__ == "__main__":
    h.main()
