"""Window tests of the next goal under a (virtual) X display: a reward's sparks flying to the energy counter
(and none with reduced motion), the upgrade list brought to the first row the player can still buy with the
requirement chips naming the upgrade and its level, the locked women's lock and price in the selector and
the coming-soon slot, the unlock card, and the video overlay without its developer caption. Screenshots go
to docs/ when asked (--docs)."""
import argparse
import json
import os
import shutil
import sys
import tempfile
import unittest

import test_desktop as td

DOCS = None

# Capped levels of the first woman's first four upgrades (food, drink, vitamin, swim): the rows above the
# walk are finished, and the walk is the first the player can still buy.
FINISHED_ROWS = "".join(f"store set Person0Prestige1Upgrade{i} int {cap}\n" for i, cap in enumerate((50, 46, 42, 40)))


def bolt_pixels(rows, bpp, box):
    """Pixels of the energy bolt's yellow-orange inside box = (left, top, right, bottom)."""
    left, top, right, bottom = box
    count = 0
    for row in rows[top:bottom]:
        for i in range(left * bpp, right * bpp, bpp):
            r, g, b = row[i], row[i + 1], row[i + 2]
            if r > 225 and 120 < g < 200 and b < 80:
                count += 1
    return count


class NextGoalWindow(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = self.tmp.name

    def tearDown(self):
        self.tmp.cleanup()

    def path(self, name):
        return os.path.join(self.dir, name)

    def shot(self, name, script, frames=30, save=None, language="en"):
        """Runs the window on `script` and returns (state, bpp, rows) of its last frame."""
        png = self.path(f"{name}.png")
        state = self.path(f"{name}.json")
        with open(self.path(f"{name}.txt"), "w", encoding="utf-8") as f:
            f.write(script)
        proc = td.run("--save", self.path(save or f"{name}.db"), "--language", language, "--fixed-dt",
                      "--screenshot", png, "--frames", str(frames), "--dump-state", state,
                      "--script", self.path(f"{name}.txt"))
        self.assertEqual(proc.returncode, 0, proc.stderr)
        self.assertNotIn("panel contract", proc.stderr)
        width, height, bpp, rows = td.read_png(png)
        self.assertEqual((width, height), (540, 960))
        with open(state, encoding="utf-8") as f:
            return json.load(f), bpp, rows

    def keep(self, name, doc):
        if DOCS:
            shutil.copyfile(self.path(f"{name}.png"), os.path.join(DOCS, doc))

    def test_a_week_reward_sends_sparks_to_the_energy_counter_unless_motion_is_reduced(self):
        # The reward taken, 0.7 s later (12 frames of the script, 30 of the window): the sparks have turned
        # and are half way up to the counter.
        script = td.TO_WEEK_TWO + "click RewardPanel.NextWeek/closePanelButton\nframes 12\n"
        sky = (80, 150, 230, 380)  # on their way, between the selector and the woman
        _, bpp, flying = self.shot("burst", script)
        with open(self.path("still.window.json"), "w", encoding="utf-8") as f:
            json.dump({"reduced_motion": True}, f)
        _, bpp2, still = self.shot("still", script, save="still.db")
        self.assertGreater(bolt_pixels(flying, bpp, sky), bolt_pixels(still, bpp2, sky) + 200,
                           "the sparks are on their way, and none with reduced motion")
        self.keep("burst", "reward-burst.png")

    def test_the_list_opens_at_the_first_buyable_row_and_its_locked_rows_name_what_they_wait_for(self):
        self.shot("prepare", FINISHED_ROWS + "frames 2\n", frames=2, save="finished.db")
        # Week six has come: the day's calendar opens first, and is closed.
        back = "frames 30\nclick DailyRewardPanel/closeButton\nframes 30\n"
        state, bpp, rows = self.shot("first-buyable", back, save="finished.db")
        self.assertFalse(state["panelIsOpen"], "nothing covers the list")
        levels = [u["level"] for u in state["upgrades"]]
        self.assertEqual(levels[:5], [50, 46, 42, 40, 0], levels)
        list_area = (20, 600, 520, 840)
        self.assertGreater(len(td.distinct_colours_in(rows, bpp, list_area)), 80, "the list is drawn")
        # The same save in German and Chinese: the chips' words change with the language.
        _, bpp_de, rows_de = self.shot("first-buyable-de", back, save="finished.db", language="de")
        self.assertNotEqual(td.region(rows, bpp, list_area), td.region(rows_de, bpp_de, list_area))
        self.keep("first-buyable", "upgrade-list-first-buyable.png")
        self.keep("first-buyable-de", "requirement-chips-de.png")

    def test_locked_women_wear_a_lock_and_their_price_and_the_unlock_card_says_what_she_gives(self):
        _, bpp, rows = self.shot("selector", td.MID_PREGNANCY)
        column = (10, 150, 75, 500)  # the selector down the left of the stage
        self.assertGreater(len(td.distinct_colours_in(rows, bpp, column)), 60)
        _, bpp2, card = self.shot("unlock-card", td.MID_PREGNANCY + "click SelectPerson/selectButtons/1\nframes 30\n")
        dock = (220, 560, 520, 760)  # the card's words under her name
        self.assertNotEqual(td.region(rows, bpp, dock), td.region(card, bpp2, dock))
        self.assertGreater(len(td.distinct_colours_in(card, bpp2, dock)), 40, "the card's text is drawn")
        self.keep("selector", "women-selector.png")
        self.keep("unlock-card", "unlock-card.png")

    def test_the_video_overlay_shows_no_developer_caption(self):
        state, bpp, rows = self.shot("video", td.TO_WEEK_TWO + "click RewardPanel.NextWeek/rewardButton\nframes 30\n")
        self.assertTrue(state["ads"]["playing"], "the video plays")
        # The caption naming the simulated video is drawn in its own lavender, only under the F1 overlay.
        caption = bytes((200, 186, 214))
        self.assertNotIn(caption, td.distinct_colours(rows, bpp))
        self.keep("video", "video-overlay.png")


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--docs", help="folder to write the screenshots into")
    args, rest = parser.parse_known_args()
    td.GAME = args.game
    DOCS = args.docs
    unittest.main(argv=[sys.argv[0], *rest])
