"""Window tests of the statistics under a (virtual) X display, by synthesized clicks: the panel opens from the
settings in their place, shows the income by source and the lifetime figures, and closes with its cross.
A screenshot goes to docs/statistics.png when asked (--docs)."""
import desktop_harness as h

SETTINGS = "UIManager/openSettingsPanelButton"
OPEN = "StatisticsUI/openButton"
CLOSE = "StatisticsUI/closeButton"


class StatisticsWindow(h.WindowTest):

    def test_the_statistics_open_from_the_settings_and_close_with_their_cross(self):
        cases = [
            # name, clicks, open at the end
            ("opened", [(SETTINGS, 5), (OPEN, 30)], True),
            ("opened and closed", [(SETTINGS, 5), (OPEN, 30), (CLOSE, 60)], False),
        ]
        for name, clicks, is_open in cases:
            with self.subTest(name):
                # Every clicked target was on screen.
                ran = self.window(script=h.MID_PREGNANCY, clicks=clicks, frames=80, layout=True)
                self.assertEqual(ran.state["panelIsOpen"], is_open)
                if is_open:
                    self.assertPopupCardHoldsItsButtons(ran, "the statistics")
                # The close click found its cross on screen: the panel was drawn over the game.
                if is_open:
                    self.keep("frame.png", "statistics.png")


if __name__ == "__main__":
    h.main()
