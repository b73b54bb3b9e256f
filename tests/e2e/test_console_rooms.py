"""End-to-end test of the rooms in the headless game: diamonds earned through the room weeks' rewards, a bed
bought and selected in room mode, the decor percent and the income raised by it, and all of it found again
after a restart."""
import argparse
import json
import os
import sys
import tempfile
import unittest

from console import Console

CLI = None

REWARD_PANELS = ("RewardPanel.NextWeek", "RewardPanel.DiamondsReward")
DECOR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "balance", "decor.json")
ROOM_BUTTON = "UIManager/openRoomUpgradeModeButton"


def reach_room_week(c):
    """Taps and buys upgrades, taking each week's reward, until the room button shows and nothing covers the
    game. Returns the diamonds the room weeks paid."""
    diamond_rewards = 0
    for _ in range(3000):
        c.send("frames 2")
        panel = next((p for p in REWARD_PANELS if c.send(f"view {p}/panelAnimator")["states"].get("IsOpen")), None)
        if panel:
            if panel == "RewardPanel.DiamondsReward":
                diamond_rewards += 1
            c.send(f"click {panel}/closePanelButton")
            continue
        if c.close_self_opened():
            continue
        state = c.send("state")
        if c.send(f"view {ROOM_BUTTON}")["active"] and not state["panelIsOpen"]:
            return state, diamond_rewards
        c.send("tap 20")
        c.send("frames 1")
        for t in range(12):
            c.send(f"click PersonUpgradesUI/upgradeButtons/{t}")
        c.send("frames 2")
    raise AssertionError("the room week was not reached")


class Rooms(unittest.TestCase):
    def test_a_bed_bought_in_room_mode_raises_the_income_and_stays_after_a_restart(self):
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "save.db")
            with Console(CLI, "--save", path, "--seed", "4", "--clock", "1767225600000") as c:
                decor = c.send("state")["decor"]
                self.assertEqual(decor["percent"], 0)
                self.assertTrue(all(cat["selected"] == -1 for cat in decor["categories"].values()))
                self.assertFalse(c.send(f"click {ROOM_BUTTON}")["handled"], "no room before the room week")

                state, diamond_rewards = reach_room_week(c)
                self.assertGreater(diamond_rewards, 0, "the room weeks paid diamonds")
                diamonds = state["diamonds"]
                with open(DECOR, encoding="utf-8") as f:
                    price = json.load(f)["roomItemDatas"][0]["array"][0]["price"]  # the first bed as shipped
                self.assertGreaterEqual(diamonds, price)
                self.assertTrue(c.send("view UIManager/roomNotificationGo")["active"], "the badge: a bed is affordable")
                c.send("seconds 2")
                ips_before = c.send("state")["ips"]
                self.assertGreater(ips_before, 0)

                c.send("analytics")  # what came before the room
                self.assertTrue(c.send(f"click {ROOM_BUTTON}")["handled"])
                state = c.send("state")
                self.assertTrue(state["decor"]["roomMode"])
                self.assertTrue(state["panelIsOpen"])
                self.assertTrue(c.send("click RoomUpgradeUI/selectCategoryButtons/0")["handled"])
                c.send("frames 1")
                cell = c.send("view RoomItemPanel.0/buyButton")
                self.assertTrue(cell["active"] and cell["interactable"])
                self.assertEqual(c.send("view RoomItemPanel.0/priceText")["text"], f"{price:g}")
                self.assertEqual(c.send("view RoomItemPanel.0/itemNameText")["text"], "Bed Azure")
                self.assertTrue(c.send("click RoomItemPanel.0/buyButton")["handled"])
                self.assertFalse(c.send("click RoomItemPanel.0/buyButton")["handled"], "bought: the button is gone")
                self.assertTrue(c.send("view RoomItemPanel.0/usedPanel")["active"], "bought and selected")
                self.assertTrue(c.send("view RoomKidsManager/newRoomData/0/list/0")["active"])
                state = c.send("state")
                self.assertEqual(state["diamonds"], diamonds - price)
                bed = state["decor"]["categories"]["BedKey"]
                self.assertEqual((bed["selected"], bed["owned"]), (0, [0]))
                self.assertEqual(set(bed["videos"].values()), {0}, "the video beds are not watched for")

                self.assertTrue(c.send("click RoomUpgradeUI/backToMainScreenButton")["handled"])
                state = c.send("state")
                self.assertFalse(state["decor"]["roomMode"])
                self.assertFalse(state["panelIsOpen"])
                analytics = [e["name"] for e in c.send("analytics")["events"]]
                self.assertEqual(analytics.count("item_unlock"), 1)
                self.assertEqual(analytics.count("item_select"), 1)
                self.assertEqual(analytics.count("room_open"), 1)
                self.assertEqual(analytics.count("room_close"), 1)

                c.send("seconds 2")
                state = c.send("state")
                self.assertAlmostEqual(state["decor"]["percent"], 1.0)
                self.assertEqual(c.send("view UIManager/decorProcentText")["text"], "+1%")
                self.assertAlmostEqual(state["ips"], ips_before * 1.01, delta=ips_before * 1e-9)
                left_diamonds = state["diamonds"]

            with Console(CLI, "--save", path, "--seed", "5", "--clock", "1767229200000") as c:
                c.send("seconds 2")
                # The daily calendar that opens by itself again is closed; the hour away is paid, and the room
                # does not open over its panel.
                for _ in range(5):
                    if c.send("view RewardPanel.Offline/panelAnimator")["states"].get("IsOpen"):
                        break
                    c.close_self_opened()
                    c.send("frames 2")
                self.assertTrue(c.send("state")["panelIsOpen"])
                self.assertTrue(c.send(f"click {ROOM_BUTTON}")["handled"])
                self.assertFalse(c.send("state")["decor"]["roomMode"])
                self.assertTrue(c.send("click RewardPanel.Offline/closePanelButton")["handled"])
                c.send("seconds 1")
                state = c.send("state")
                bed = state["decor"]["categories"]["BedKey"]
                self.assertEqual((bed["selected"], bed["owned"]), (0, [0]))
                self.assertAlmostEqual(state["decor"]["percent"], 1.0)
                self.assertEqual(state["diamonds"], left_diamonds)
                self.assertTrue(c.send(f"click {ROOM_BUTTON}")["handled"])
                self.assertTrue(c.send("view RoomKidsManager/newRoomData/0/list/0")["active"], "her bed in her room")
                self.assertTrue(c.send("click RoomUpgradeUI/selectCategoryButtons/0")["handled"])
                self.assertTrue(c.send("view RoomItemPanel.0/usedPanel")["active"])


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    args, rest = parser.parse_known_args()
    CLI = args.cli
    unittest.main(argv=[sys.argv[0], *rest])
