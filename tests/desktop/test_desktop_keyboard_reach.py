"""Window test of the keyboard's reach under a (virtual) X display: with every upgrade row open the list is
longer than its place, and a row out of view is reached with Tab alone, brought into view and bought with
Enter. Screenshots go to docs/ when asked (--docs)."""
import shutil

import desktop_harness as h

CAPS = (50, 46, 42, 40, 38, 36, 34, 32, 30, 28, 26, 25)  # the first woman's upgrades, in the list's order
LAST = len(CAPS) - 1
LAST_BUTTON = f"PersonUpgradesUI/upgradeButtons/{LAST}"
FIRST_BUTTON = "PersonUpgradesUI/upgradeButtons/0"
# Every row short of its cap and past every requirement, and energy for any of them.
EVERY_ROW_OPEN = "".join(f"store set Person0Prestige1Upgrade{i} int {min(25, cap - 1)}\n"
                         for i, cap in enumerate(CAPS)) + "store set energy string 1000000000000000\nframes 2\n"


def shown_in_list(run, view):
    """The box of `view` where it lies inside the list's place on screen, or None (a button scrolled out of
    the list is kept for the keyboard, outside that place)."""
    dock = run.layout["dock"]
    for element in reversed(run.layout.elements):
        if element["view"] == view and dock.contains(element["box"], slack=8):
            return element["box"]
    return None


class KeyboardReachWindow(h.WindowTest):
    # Every run plays its keys on a fresh copy of the prepared save.
    def play(self, keys, frames):
        for suffix in ("", "-wal", "-shm"):
            self.remove("save.db" + suffix)
            if h.os.path.exists(self.path("prepared.db" + suffix)):
                shutil.copyfile(self.path("prepared.db" + suffix), self.path("save.db" + suffix))
        return self.window(frames=frames, keys=keys, layout=True, script=h.close_self_opening_panels(4))

    def test_a_row_out_of_view_is_reached_with_tab_and_bought_with_enter(self):
        self.window(frames=4, save="prepared.db", script=EVERY_ROW_OPEN, shot="prepared.png")
        start = self.play([], frames=30)
        self.assertIsNotNone(shown_in_list(start, FIRST_BUTTON), "the list is at its top")
        self.assertIsNone(shown_in_list(start, LAST_BUTTON), "the last row starts out of view")

        # Where Tab goes, one whole round of it: the last row is among the stops though it starts out of view.
        order = self.play([("tab", 30 + 2 * i) for i in range(120)], frames=280).focus()
        self.assertIn(FIRST_BUTTON, order)
        self.assertIn(LAST_BUTTON, order, "Tab reaches the row scrolled out of view")
        tabs = order.index(LAST_BUTTON) + 1

        keys = [("tab", 30 + 2 * i) for i in range(tabs)]
        at = 30 + 2 * tabs + 40  # the list has glided to the row
        unbought = self.play(keys, frames=at + 3)
        shown = shown_in_list(unbought, LAST_BUTTON)
        self.assertIsNotNone(shown, "the row in focus is brought into view")
        self.assertGreater(shown.height, 40 * unbought.layout.scale, "whole, not a sliver at the list's edge")
        self.assertIsNone(shown_in_list(unbought, FIRST_BUTTON), "the list moved")
        self.keep("frame.png", "keyboard-reach.png")
        bought = self.play(keys + [("enter", at)], frames=at + 3)
        before = unbought.state["upgrades"][LAST]["level"]
        self.assertEqual(before, min(25, CAPS[LAST] - 1))
        self.assertEqual(bought.state["upgrades"][LAST]["level"], before + 1, "Enter bought the row in focus")
        self.assertLess(bought.state["energy"], unbought.state["energy"], "and it was paid for")


if __name__ == "__main__":
    h.main()
