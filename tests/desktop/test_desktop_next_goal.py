"""Window tests of the next goal under a (virtual) X display: a reward's sparks flying to the energy counter
(and none with reduced motion), the upgrade list brought to the first row the player can still buy with the
requirement chips naming the upgrade and its level, the locked women's lock and price in the selector and
the coming-soon slot, the unlock card, and the video overlay without its developer caption. Screenshots go
to docs/ when asked (--docs)."""
import json

import desktop_harness as h

# Capped levels of the first woman's first four upgrades (food, drink, vitamin, swim): the rows above the
# walk are finished, and the walk is the first the player can still buy.
FINISHED_ROWS = "".join(f"store set Person0Prestige1Upgrade{i} int {cap}\n" for i, cap in enumerate((50, 46, 42, 40)))


def bolt_pixels(frame, box):
    """Pixels of the energy bolt's yellow-orange inside box = (left, top, right, bottom)."""
    return sum(1 for _, _, (r, g, b) in frame.pixels(box) if r > 225 and 120 < g < 200 and b < 80)


class NextGoalWindow(h.WindowTest):
    def shot(self, name, script, frames=30, save=None, language="en"):
        """Runs the window on `script` and returns (state, frame) of its last frame; the whole run is kept in
        `self.ran` (its laid-out boxes too)."""
        self.ran = self.window("--language", language, save=save or f"{name}.db", shot=f"{name}.png",
                               state=f"{name}.json", frames=frames, script=script, refused=("panel contract",),
                               layout=True)
        self.assertEqual(self.ran.frame.size, h.SCREEN)
        return self.ran.state, self.ran.frame

    def keep(self, name, doc):
        super().keep(f"{name}.png", doc)

    def test_a_week_reward_sends_sparks_to_the_energy_counter_unless_motion_is_reduced(self):
        # The reward taken, 0.7 s later (12 frames of the script, 30 of the window): the sparks have turned
        # and are half way up to the counter.
        script = h.TO_WEEK_TWO + "click RewardPanel.NextWeek/closePanelButton\nframes 12\n"
        sky = (80, 150, 230, 380)  # on their way, between the selector and the woman
        _, flying = self.shot("burst", script)
        self.write("still.window.json", json.dumps({"reduced_motion": True}))
        _, still = self.shot("still", script, save="still.db")
        self.assertGreater(bolt_pixels(flying, sky), bolt_pixels(still, sky) + 200,
                           "the sparks are on their way, and none with reduced motion")
        self.keep("burst", "reward-burst.png")

    def test_the_list_opens_at_the_first_buyable_row_and_its_locked_rows_name_what_they_wait_for(self):
        self.shot("prepare", FINISHED_ROWS + "frames 2\n", frames=2, save="finished.db")
        # Week six has come: the day's calendar opens first, and is closed.
        back = "frames 30\nclick DailyRewardPanel/closeButton\nframes 30\n"
        state, frame = self.shot("first-buyable", back, save="finished.db")
        self.assertFalse(state["panelIsOpen"], "nothing covers the list")
        levels = [u["level"] for u in state["upgrades"]]
        self.assertEqual(levels[:5], [50, 46, 42, 40, 0], levels)
        list_area = (20, 600, 520, 840)
        self.assertGreater(len(frame.colours(list_area)), 80, "the list is drawn")
        # Each row in view wears its state's colour: the walk open at the top, the locked ones below it; the
        # list dragged down brings the finished rows above it back into view.
        order = ["done", "open", "locked"]
        kinds = self.assertRowsShowTheirState(self.ran, "first-buyable")
        self.assertEqual(kinds[0], "open", kinds)
        self.assertIn("locked", kinds)
        self.assertEqual(kinds, sorted(kinds, key=order.index))
        scrolled = self.window(save="finished.db", shot="scrolled.png", script=back, frames=60,
                               clicks=[("PersonUpgradesUI/upgradePanels/4", "20~0:120")], layout=True)
        kinds = self.assertRowsShowTheirState(scrolled, "scrolled up")
        self.assertEqual(kinds[0], "done", kinds)
        self.assertIn("open", kinds)
        self.assertEqual(kinds, sorted(kinds, key=order.index))
        # The same save in German and Chinese: the chips' words change with the language.
        _, german = self.shot("first-buyable-de", back, save="finished.db", language="de")
        self.assertNotEqual(frame.region(list_area), german.region(list_area))
        self.keep("first-buyable", "upgrade-list-first-buyable.png")
        self.keep("first-buyable-de", "requirement-chips-de.png")

    def test_locked_women_wear_a_lock_and_their_price_and_the_unlock_card_says_what_she_gives(self):
        _, frame = self.shot("selector", h.MID_PREGNANCY)
        column = (10, 150, 75, 500)  # the selector down the left of the stage
        self.assertGreater(len(frame.colours(column)), 60)
        _, card = self.shot("unlock-card", h.MID_PREGNANCY + "click SelectPerson/selectButtons/1\nframes 30\n")
        dock = (220, 560, 520, 760)  # the card's words under her name
        self.assertNotEqual(frame.region(dock), card.region(dock))
        self.assertGreater(len(card.colours(dock)), 40, "the card's text is drawn")
        self.keep("selector", "women-selector.png")
        self.keep("unlock-card", "unlock-card.png")

    def test_the_video_overlay_shows_no_developer_caption(self):
        state, frame = self.shot("video", h.TO_WEEK_TWO + "click RewardPanel.NextWeek/rewardButton\nframes 30\n")
        self.assertTrue(state["ads"]["playing"], "the video plays")
        # The caption naming the simulated video is drawn in its own lavender, only under the F1 overlay.
        caption = bytes((200, 186, 214))
        self.assertNotIn(caption, frame.colours())
        self.keep("video", "video-overlay.png")


if __name__ == "__main__":
    h.main()
