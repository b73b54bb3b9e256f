"""Window tests of the woman's animation under a (virtual) X display: the scene an upgrade plays after its
purchase, the belly through the pregnancy, the birth celebration and the stage after the naming, and the
children beside her. Saves are prepared through the console before the window starts. Screenshots go to
docs/ when asked (--docs)."""
import desktop_harness as h

STAGE = (110, 170, 430, 520)  # the woman and what she holds
CLOSE_SELF_OPENING = h.close_self_opening_panels(8)


def person_zero():
    persons = h.content_file("balance", "persons.json")
    caps = [u["levelCap"] for u in persons["personsUpgradeDatas"][0]["prestige"][0]["personUpgradesData"]]
    return caps, persons["weeksDatas"][0]["countsForWeeks"]


def levels_for_week(week):
    """Console lines storing the first baby's upgrade levels whose sum makes `week` the shown week."""
    caps, thresholds = person_zero()
    left = thresholds[week - 2]
    lines = []
    for i, cap in enumerate(caps):
        level = min(cap, left)
        left -= level
        lines.append(f"store set Person0Prestige1Upgrade{i} int {level}")
    return "\n".join(lines) + "\n"


def born(gender, name=None):
    caps, _ = person_zero()
    lines = [f"store set Person0Prestige1Upgrade{i} int {cap}" for i, cap in enumerate(caps)]
    lines.append(f"store set Person0Baby1Gender int {gender}")
    if name:
        lines.append(f"store set Person0Baby1Name string {name}")
    return "\n".join(lines) + "\n"


def near(pixel, colours, tolerance=14):
    return any(h.near(pixel, colour, tolerance) for colour in colours)


class AnimationWindow(h.WindowTest):
    def scene(self, name, prepare="", script="frames 2\n", frames=60):
        """Prepares a save through the console (a run that quits at once), then runs the window on it with
        `script`; returns (state, frame) of the last frame (the whole run, with the laid-out boxes, in
        `self.ran`)."""
        save = self.path(f"{name}.db")
        if prepare:
            prepared = self.write(f"{name}-prepare.txt", prepare + "quit\n")
            proc = h.run("--save", save, "--seed", "7", "--script", prepared)
            self.assertEqual(proc.returncode, 0, proc.stderr)
        # A fixed seed as well as a fixed step: her idle variant is drawn at random, and its pose changes what
        # the pictures hold.
        self.ran = self.window("--seed", "7", save=save, shot=f"{name}.png", state=f"{name}.json", frames=frames,
                               script=script, refused=(), layout=True)
        self.assertEqual(self.ran.frame.size, h.SCREEN)
        return self.ran.state, self.ran.frame

    def keep(self, name, doc):
        super().keep(f"{name}.png", doc)

    def test_a_purchase_plays_its_scene_with_its_prop_and_the_scene_moves(self):
        bought = "tap 30\nframes 2\nclick PersonUpgradesUI/upgradeButtons/0\nframes 150\n"
        shots = {}
        for name, frames in [("apple", 3), ("apple-later", 5)]:
            state, frame = self.scene(name, script=bought, frames=frames)
            self.assertEqual(state["upgrades"][0]["level"], 1)
            self.assertEqual(state["animation"]["state"], "Special1", "healthy food: the apple")
            shots[name] = frame.region(STAGE)
        self.assertTrue(shots["apple"] != shots["apple-later"], "two frames apart the scene has moved")
        self.keep("apple", "animation-special.png")
        # Without the purchase she plays her idle variants, a different picture.
        state, frame = self.scene("idle", script="tap 30\nframes 152\n", frames=3)
        self.assertTrue(state["animation"]["state"].startswith("Animation"), state["animation"])
        self.assertTrue(frame.region(STAGE) != shots["apple"], "idle differs from the scene")

    def test_the_belly_grows_with_the_weeks(self):
        dress = [(246, 142, 170), (252, 174, 194), (222, 110, 146)]  # the first woman's dress, lit and shaded
        belly = (150, 300, 390, 420)  # her waist and belly
        measured = []
        for week in (5, 20, 38):
            with self.subTest(week=week):
                state, frame = self.scene(f"week-{week}", levels_for_week(week), "frames 2\n" + CLOSE_SELF_OPENING)
                self.assertEqual(state["hackWeek"], week)
                count = sum(1 for _, _, pixel in frame.pixels(belly) if near(pixel, dress))
                measured.append((state["animation"]["bellySize"], count))
                self.keep(f"week-{week}", f"belly-week-{week}.png")
        self.assertEqual(len(measured), 3)
        sizes = [size for size, _ in measured]
        self.assertEqual(sizes, sorted(sizes))
        self.assertLess(sizes[0], 0.2)
        self.assertGreater(sizes[2], 0.85)
        counts = [count for _, count in measured]
        self.assertLess(counts[0], counts[1], f"the belly fills more of her dress by week 20: {measured}")
        self.assertLess(counts[1], counts[2], f"and more by week 38: {measured}")

    def test_the_birth_is_celebrated_in_the_baby_s_colours_and_the_name_stays_on_the_stage(self):
        hero = (60, 215, 480, 400)  # the top of the naming card: the newborn, its sign, the light
        shots = {}
        for gender, name in [(0, "girl"), (1, "boy")]:
            state, frame = self.scene(f"birth-{name}", born(gender), "frames 2\n" + CLOSE_SELF_OPENING)
            self.assertTrue(state["complete"])
            self.assertTrue(state["panelIsOpen"], "the naming waits for a name")
            self.assertEqual(state["animation"]["state"], "WithChild", "she holds the baby")
            self.assertGreater(len(frame.colours(hero)), 200, "a drawn celebration")
            self.assertPopupCardHoldsItsButtons(self.ran, f"the naming card ({name})", buttons_needed=False)
            shots[name] = frame.region(hero)
        self.assertTrue(shots["girl"] != shots["boy"], "the sex is shown by more than its line of text")
        self.keep("birth-girl", "birth.png")

        # Named: no pop-up, and the name the player gave is drawn on the stage and the baby card.
        tag = (180, 460, 360, 520)
        card = (400, 185, 530, 345)
        named = {}
        for name in ("Mila", "Theodora"):
            state, frame = self.scene(f"named-{name}", born(0, name), "frames 2\n" + CLOSE_SELF_OPENING)
            self.assertFalse(state["panelIsOpen"])
            self.assertTrue(state["animation"]["withChild"])
            named[name] = (frame.region(tag), frame.region(card))
        self.assertTrue(named["Mila"][0] != named["Theodora"][0], "the tag under her shows the name")
        self.assertTrue(named["Mila"][1] != named["Theodora"][1], "so does the baby card")
        self.keep("named-Mila", "after-naming.png")

    def test_the_children_of_earlier_babies_stand_beside_her_and_move(self):
        family = ("store set Person0PrestigeLevel int 3\nstore set Person0Baby1Gender int 1\n"
                  "store set Person0Baby2Gender int 0\nstore set Person0Baby3Gender int 1\n")
        beside = (60, 330, 500, 520)
        shots = {}
        for name, frames in [("family", 40), ("family-later", 70)]:
            state, frame = self.scene(name, family, "frames 2\n" + CLOSE_SELF_OPENING, frames=frames)
            children = state["animation"]["children"]
            self.assertEqual(sorted(children), ["m_bedGirl", "m_chairBoy"], "baby 2 in the bed, baby 1 on the chair")
            self.assertTrue(children["m_bedGirl"].startswith("Moving") or children["m_bedGirl"] == "Idle")
            self.assertTrue(children["m_chairBoy"].startswith("BigMove") or children["m_chairBoy"] == "Idle")
            shots[name] = frame.region(beside)
        self.assertTrue(shots["family"] != shots["family-later"], "the children move")
        self.keep("family", "children.png")
        state, frame = self.scene("alone", "", "frames 2\n" + CLOSE_SELF_OPENING, frames=40)
        self.assertEqual(state["animation"]["children"], {})
        self.assertTrue(frame.region(beside) != shots["family"], "no bed, chair or child before them")


if __name__ == "__main__":
    h.main()
