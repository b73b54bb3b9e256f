"""What every window test shares: the game started on a (virtual) X display with a save folder of its own,
its fixed-step frames, synthesized clicks and keys, and what the window leaves behind to read: the game
state (--dump-state), the last frame's screenshot (--screenshot) and the boxes that frame laid out
(QUIVANTA_SELFTEST_LAYOUT). A test file subclasses WindowTest and ends with `desktop_harness.main()`."""
import argparse
import http.server
import json
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import zlib

GAME = None  # the window's executable (--game)
DOCS = None  # where screenshots for the docs go, when asked (--docs)
TIMEOUT = 120
SCREEN = (540, 960)  # the window at its design size
REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# SDL asks D-Bus for a session bus at start; without one, D-Bus forks a launcher while the font thread may
# hold the allocator's lock, and under AddressSanitizer that child hangs. The tests need no session bus.
NO_SESSION_BUS = {"DBUS_SESSION_BUS_ADDRESS": "unix:path=/nonexistent/quivanta-test-bus"}
# The window loads the system's GL driver, SDL's video back ends and D-Bus, which keep small allocations to
# the end of the process; under the sanitizer build that is not the game's leak. The game's own code is
# leak-checked by every other suite and by the console's end-to-end tests.
if "ASAN_OPTIONS" in os.environ:
    NO_SESSION_BUS["ASAN_OPTIONS"] = os.environ["ASAN_OPTIONS"] + ":detect_leaks=0"


class CountryLookup:
    """The country lookup on the loopback, one server per country answered. Canada is outside the consent
    countries, so a first start goes straight to the game, as most screens of these tests expect; Germany
    is a consent country."""

    _urls = {}

    @classmethod
    def url(cls, country="CA"):
        if country not in cls._urls:
            body = json.dumps({"countryCode": country}).encode()

            class Handler(http.server.BaseHTTPRequestHandler):
                def do_GET(self):
                    self.send_response(200)
                    self.send_header("Content-Length", str(len(body)))
                    self.end_headers()
                    self.wfile.write(body)

                def log_message(self, *args):
                    pass

            server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
            server.daemon_threads = True
            threading.Thread(target=server.serve_forever, daemon=True).start()
            cls._urls[country] = f"http://127.0.0.1:{server.server_address[1]}/json"
        return cls._urls[country]


def run(*args, env=None, cwd=None, lookup=True, tutorial=False, country="CA"):
    """The window run once with `args`; the finished process. `lookup` False leaves the country unknown (the
    consent screen asks); `tutorial` False starts past the tutorial, as a player who went through it, so a
    test clicks freely."""
    if GAME is None:
        raise RuntimeError("desktop_harness.GAME is not set: run the test file through desktop_harness.main()")
    where = ["--geolocation-url", CountryLookup.url(country)] if lookup else []
    if not tutorial:
        where.append("--skip-tutorial")
    return subprocess.run([GAME, *where, *args], capture_output=True, text=True, encoding="utf-8",
                          errors="replace", timeout=TIMEOUT, env={**os.environ, **NO_SESSION_BUS, **(env or {})},
                          cwd=cwd)


def selftest_env(clicks=(), keys=()):
    """The environment that plays [(target, frame)] clicks and [(key, frame)] keys in the window. A click's
    frame may carry a drag: "90~160:0" presses at frame 90 and moves 160 pixels right before the release."""
    env = {}
    if clicks:
        env["QUIVANTA_SELFTEST_CLICKS"] = ",".join(f"{target}@{frame}" for target, frame in clicks)
    if keys:
        env["QUIVANTA_SELFTEST_KEYS"] = ",".join(f"{key}@{frame}" for key, frame in keys)
    return env


def wait_for(read, seconds=5.0):
    """Polls `read` until it returns something true (a helper process that runs beside the game may finish a
    moment after it); the last answer."""
    deadline = time.monotonic() + seconds
    answer = read()
    while not answer and time.monotonic() < deadline:
        time.sleep(0.1)
        answer = read()
    return answer


def content_file(*parts):
    """A file of the shipped content, read as JSON ("balance", "decor.json")."""
    with open(os.path.join(REPO, "content", *parts), encoding="utf-8") as f:
        return json.load(f)


# The window's standard colours that say something on screen (apps/desktop/Palette.h), as RGB.
COLOURS = {
    "energy": (255, 184, 48),      # the energy bolt, an affordable buy button
    "cardFace": (255, 250, 252),   # a pop-up's card
    "rowOpen": (255, 255, 255),    # an upgrade row that can be bought
    "rowLocked": (247, 244, 250),  # one that waits for another upgrade
    "rowDone": (234, 247, 239),    # one bought to its cap
    "pinkDeep": (222, 96, 138),    # the rim of a chosen tab
}


# ---- console lines that bring a new game to a known point ----

def close_self_opening_panels(rounds):
    """Console lines that close, `rounds` times over, the panels that open by themselves on the way (the
    daily calendar, the gifts, the roulette, the week rewards still waiting)."""
    return ("click DailyRewardPanel/closeButton\nclick GiftRewardPanel/closeButton\n"
            "click RouletteManager/rouletteCloseButton\nclick RewardPanel.NextWeek/closePanelButton\n"
            "click RewardPanel.DiamondsReward/closePanelButton\nframes 12\n") * rounds


# Console lines that bring a new game to its first week threshold: taps for energy, the buy amount at Max,
# one purchase of the first upgrade. The week reward panel is then open.
TO_WEEK_TWO = """tap 3000
frames 2
click UIManager/m_maxBuyButton
click UIManager/m_maxBuyButton
frames 2
click PersonUpgradesUI/upgradeButtons/0
frames 10
"""

# From there: the week's reward taken, the autoclick is offered.
AT_WEEK_TWO = TO_WEEK_TWO + """click RewardPanel.NextWeek/closePanelButton
frames 40
"""

# From there: the reward taken, a few more purchases: the list shows open, locked and bought rows.
MID_PREGNANCY = TO_WEEK_TWO + """click RewardPanel.NextWeek/closePanelButton
frames 40
click UIManager/m_maxBuyButton
frames 2
click PersonUpgradesUI/upgradeButtons/0
frames 3
click PersonUpgradesUI/upgradeButtons/1
frames 3
click PersonUpgradesUI/upgradeButtons/1
frames 30
"""


def to_room_week():
    """Console lines that buy round after round of upgrades, taking each week's reward, until the week whose
    reward is diamonds (the room week): its panel is then open."""
    lines = ["tap 30000", "frames 2", "click UIManager/m_maxBuyButton", "frames 2"]
    for rnd in range(6):
        for row in range(12):
            lines += [f"click PersonUpgradesUI/upgradeButtons/{row}", "frames 3"]
            if (rnd, row) == (5, 3):
                return "\n".join(lines) + "\n"
            lines += ["click RewardPanel.NextWeek/closePanelButton", "frames 2"]
    raise AssertionError("not reached")


def to_week_six(close_self_opening=True):
    """Console lines that buy round after round of upgrades, taking every week's reward (energy or diamonds),
    past the week that introduces energy x2, closing the panels that open by themselves on the way (the daily
    calendar, the gifts) unless told not to: every booster is then offered and no panel is open."""
    lines = ["tap 20000", "frames 2", "click UIManager/m_maxBuyButton", "click UIManager/m_maxBuyButton", "frames 2"]
    for _ in range(4):
        for row in range(12):
            lines += [f"click PersonUpgradesUI/upgradeButtons/{row}", "frames 3",
                      "click RewardPanel.NextWeek/closePanelButton",
                      "click RewardPanel.DiamondsReward/closePanelButton", "frames 2"]
    lines += ["frames 40"]
    return "\n".join(lines) + "\n" + (close_self_opening_panels(8) if close_self_opening else "") + "frames 10\n"


def to_room_mode():
    """Console lines that play the first woman past the room week, taking every week's reward and closing each
    panel that opens by itself on the way (the daily calendar, the gifts, the roulette, the week rewards still
    waiting): the room button is then on the main screen with nothing over it."""
    lines = ["frames 2", "click UIManager/m_maxBuyButton", "click UIManager/m_maxBuyButton", "frames 2"]
    for _ in range(6):
        lines += ["tap 50000", "frames 2"]
        for row in range(12):
            lines += [f"click PersonUpgradesUI/upgradeButtons/{row}", "frames 3",
                      "click RewardPanel.NextWeek/closePanelButton",
                      "click RewardPanel.DiamondsReward/closePanelButton", "frames 2"]
    lines += ["frames 30"]
    return "\n".join(lines) + "\n" + close_self_opening_panels(24)


# Away for an hour with an income: the energy earned away is offered on return.
BACK_AFTER_AN_HOUR = MID_PREGNANCY + """pause
clock +3600
resume
seconds 5
"""


# ---- screenshots ----

def read_png(path):
    """Width, height and the RGB(A) rows of a non-interlaced 8-bit PNG (what stb_image_write produces)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, color, _, _, interlace = header
    if depth != 8 or color not in (2, 6) or interlace:
        raise ValueError(f"{path}: unexpected PNG format {header}")
    bpp = 3 if color == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if kind == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 0xFF
        elif kind == 2:
            line = bytearray((a + b) & 0xFF for a, b in zip(line, prev))
        elif kind == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 0xFF
        elif kind == 4:
            for i in range(stride):
                a = line[i - bpp] if i >= bpp else 0
                b = prev[i]
                c = prev[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append(bytes(line))
        prev = line
    return width, height, bpp, rows


def distinct_colours(rows, bpp):
    colours = set()
    for row in rows:
        for i in range(0, len(row), bpp):
            colours.add(row[i:i + 3])
    return colours


def distinct_colours_in(rows, bpp, box):
    """Distinct colours inside box = (left, top, right, bottom)."""
    left, top, right, bottom = box
    colours = set()
    for row in rows[top:bottom]:
        for i in range(left * bpp, right * bpp, bpp):
            colours.add(row[i:i + 3])
    return colours


def region(rows, bpp, box):
    left, top, right, bottom = box
    return b"".join(row[left * bpp:right * bpp] for row in rows[top:bottom])


def near(pixel, colour, tolerance=0):
    """Whether an RGB pixel is `colour` to within `tolerance` in each channel."""
    return all(abs(int(p) - c) <= tolerance for p, c in zip(pixel, colour))


class Frame:
    """One screenshot: its size and RGB pixels, read in boxes = (left, top, right, bottom), right and bottom
    excluded."""

    def __init__(self, path):
        self.width, self.height, self.bpp, self.rows = read_png(path)

    @property
    def size(self):
        return self.width, self.height

    def pixel(self, x, y):
        i = x * self.bpp
        return tuple(self.rows[y][i:i + 3])

    def colours(self, box=None):
        return distinct_colours_in(self.rows, self.bpp, box) if box else distinct_colours(self.rows, self.bpp)

    def region(self, box):
        return region(self.rows, self.bpp, box)

    def pixels(self, box=None):
        left, top, right, bottom = box or (0, 0, self.width, self.height)
        for y in range(max(top, 0), min(bottom, self.height)):
            row = self.rows[y]
            for x in range(max(left, 0), min(right, self.width)):
                yield x, y, row[x * self.bpp:x * self.bpp + 3]

    def count(self, colour, box=None, tolerance=0):
        """Pixels inside `box` within `tolerance` of `colour`."""
        return sum(1 for _, _, p in self.pixels(box) if near(p, colour, tolerance))

    def share(self, colour, box, tolerance=0):
        """The part (0 to 1) of `box` that is `colour`."""
        left, top, right, bottom = box
        return self.count(colour, box, tolerance) / max(1, (right - left) * (bottom - top))

    def luminance(self, box):
        """The mean brightness (0 to 255) of the pixels inside `box`."""
        total = count = 0
        for _, _, (r, g, b) in self.pixels(box):
            total += 0.299 * r + 0.587 * g + 0.114 * b
            count += 1
        return total / max(1, count)

    def bounds(self, colour, box=None, tolerance=0):
        """The smallest box holding every pixel of `colour` inside `box`, or None."""
        xs, ys = [], []
        for x, y, p in self.pixels(box):
            if near(p, colour, tolerance):
                xs.append(x)
                ys.append(y)
        return (min(xs), min(ys), max(xs) + 1, max(ys) + 1) if xs else None


# ---- the laid-out boxes of the last frame ----

class Box(tuple):
    """(left, top, right, bottom) in window pixels."""

    def __new__(cls, values):
        return super().__new__(cls, values)

    left = property(lambda self: self[0])
    top = property(lambda self: self[1])
    right = property(lambda self: self[2])
    bottom = property(lambda self: self[3])
    width = property(lambda self: self[2] - self[0])
    height = property(lambda self: self[3] - self[1])

    def pixels(self, inset=0):
        """The box rounded inwards to whole pixels, `inset` pixels in from each side: a screenshot box."""
        return (math.ceil(self[0]) + inset, math.ceil(self[1]) + inset, math.floor(self[2]) - inset,
                math.floor(self[3]) - inset)

    def contains(self, other, slack=0.5):
        return (other[0] >= self[0] - slack and other[1] >= self[1] - slack and other[2] <= self[2] + slack
                and other[3] <= self[3] + slack)


class LaidOut:
    """What the window wrote of the last frame it built: the screen's parts (Layout: screen, hud, stage,
    tapArea, dock, bottomBar), its scale and the elements of its hit map in drawing order, each with its name,
    view and box."""

    def __init__(self, path):
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        self.scale = data["scale"]
        self.window = tuple(data["window"])
        self.parts = {name: Box(box) for name, box in data["layout"].items()}
        self.elements = [dict(e, box=Box(e["box"])) for e in data["elements"]]

    def __getitem__(self, part):
        return self.parts[part]

    def view(self, path):
        """The box of the topmost element showing view `path`, or None."""
        for element in reversed(self.elements):
            if element["view"] == path and element.get("inView", True):
                return element["box"]
        return None

    def named(self, name):
        """The boxes of the elements called `name`, in drawing order."""
        return [e["box"] for e in self.elements if e["name"] == name]

    def on_top(self):
        """The pop-up drawn last (its cover's element) and the buttons drawn over it, or (None, [])."""
        covers = [i for i, e in enumerate(self.elements) if e["role"] == "modal"]
        if not covers:
            return None, []
        top = covers[-1]
        return self.elements[top], [e for e in self.elements[top + 1:] if e["role"] in ("button", "close")]


# ---- one run of the window ----

class Run:
    """A finished run of the window: its process, the dumped state, and lazily its screenshot and layout."""

    def __init__(self, proc, state, shot, layout):
        self.proc = proc
        self.state = state
        self._shot, self._layout = shot, layout
        self._frame = self._laid_out = None

    @property
    def stderr(self):
        return self.proc.stderr

    @property
    def frame(self):
        if self._frame is None:
            self._frame = Frame(self._shot)
        return self._frame

    @property
    def layout(self):
        if self._laid_out is None:
            self._laid_out = LaidOut(self._layout)
        return self._laid_out

    def focus(self):
        """The keyboard focus as it moved, one name a move (said when keys are played)."""
        return [line.split("focus: ", 1)[1] for line in self.proc.stderr.splitlines()
                if line.startswith("quivanta: focus: ")]


class WindowTest(unittest.TestCase):
    """A window test: each test has a folder of its own for saves, scripts and screenshots."""

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = self.tmp.name

    def tearDown(self):
        self.tmp.cleanup()

    def path(self, name):
        return os.path.join(self.dir, name)

    def write(self, name, text):
        """A file of the test's folder (a console script, the window's settings); its path."""
        path = self.path(name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def remove(self, *names):
        for name in names:
            if os.path.exists(self.path(name)):
                os.remove(self.path(name))

    def fresh_save(self, save="save.db"):
        self.remove(save, save + "-wal", save + "-shm")

    def window(self, *args, frames=30, save="save.db", script=None, clicks=(), keys=(), env=None,
               shot="frame.png", state="state.json", code=0, refused=("self-test",), layout=False,
               lookup=True, tutorial=False, country="CA", fixed_dt=True):
        """Runs the window on `save` for `frames` frames (a fixed 1/60 s each), after the console lines of
        `script` and with the clicks and keys played at their frames; the screenshot of the last frame goes to
        `shot`. Checks the exit code and that stderr holds none of `refused` (by default: every clicked target
        was on screen). `layout` also has the laid-out boxes of the last frame written."""
        command = ["--save", self.path(save)]
        if fixed_dt:
            command.append("--fixed-dt")
        command += ["--screenshot", self.path(shot), "--frames", str(frames)]
        if state:
            self.remove(state)
            command += ["--dump-state", self.path(state)]
        base = os.path.splitext(os.path.basename(shot))[0]
        if script is not None:
            command += ["--script", self.write(base + "-script.txt", script)]
        env = {**selftest_env(clicks, keys), **(env or {})}
        layout_path = self.path(base + "-layout.json")
        if layout:
            self.remove(os.path.basename(layout_path))
            env["QUIVANTA_SELFTEST_LAYOUT"] = layout_path
        proc = run(*command, *args, env=env, lookup=lookup, tutorial=tutorial, country=country)
        if code is not None:
            self.assertEqual(proc.returncode, code, proc.stderr)
        for text in refused:
            self.assertNotIn(text, proc.stderr)
        dumped = None
        if state and os.path.exists(self.path(state)):
            with open(self.path(state), encoding="utf-8") as f:
                dumped = json.load(f)
        return Run(proc, dumped, self.path(shot), layout_path)

    def assertHolds(self, frame, box, colour, share, tolerance=0, msg=""):
        """At least `share` (0 to 1) of `box` is `colour`."""
        got = frame.share(colour, box, tolerance)
        self.assertGreaterEqual(got, share, f"{msg}: {got:.0%} of {box} is {colour}, not {share:.0%}")

    def assertInside(self, inner, outer, msg="", slack=0.5):
        """Box `inner` lies inside box `outer`."""
        self.assertTrue(Box(outer).contains(inner, slack), f"{msg}: {tuple(inner)} is not inside {tuple(outer)}")

    # ---- what the main screen's parts look like where the layout put them ----

    def assertHudShowsEnergy(self, ran, msg=""):
        """The energy pill lies in the HUD at the top, and its round icon (the pill's left end) holds the bolt's
        orange."""
        pill = ran.layout.view("UIManager/energyText")
        self.assertIsNotNone(pill, f"{msg}: no energy pill")
        self.assertInside(pill, ran.layout["hud"], f"{msg}: the energy pill")
        icon = Box((pill.left, pill.top, pill.left + pill.height, pill.bottom)).pixels()
        self.assertHolds(ran.frame, icon, COLOURS["energy"], 0.03, msg=f"{msg}: the energy icon")

    def assertRowsShowTheirState(self, ran, msg=""):
        """Each upgrade row in view (and not cut by the list's edge) lies in the dock the layout keeps above the
        main buttons and is filled with the colour of its state as the game has it: bought to its cap, open to
        buy, or locked; and with no other state's colour. A row that has just opened glows for a moment and is
        not one to read. Returns the states read."""
        fills = {"done": COLOURS["rowDone"], "open": COLOURS["rowOpen"], "locked": COLOURS["rowLocked"]}
        seen = []
        for i, upgrade in enumerate(ran.state["upgrades"]):
            box = ran.layout.view(f"PersonUpgradesUI/upgradePanels/{i}")
            if box is None or box.height < 40:
                continue
            kind = "done" if upgrade["level"] >= upgrade["cap"] else "open" if upgrade["open"] else "locked"
            with self.subTest(row=i, kind=kind):
                self.assertInside(box, ran.layout["dock"], f"{msg}: row {i}")
                self.assertHolds(ran.frame, box.pixels(), fills[kind], 0.3, msg=f"{msg}: row {i}")
                for other, colour in fills.items():
                    if other != kind:
                        self.assertLess(ran.frame.share(colour, box.pixels()), 0.02,
                                        f"{msg}: row {i} ({kind}) has the colour of a {other} row")
            seen.append(kind)
        return seen

    def assertPopupCardHoldsItsButtons(self, ran, msg="", buttons_needed=True):
        """The pop-up on top: its card (the card face's colour) is centred on the screen column, and every
        button it drew is on the card, where the player sees it (one that waits for a typed name may show
        none). Returns the card's box."""
        cover, buttons = ran.layout.on_top()
        self.assertIsNotNone(cover, f"{msg}: no pop-up on top")
        if buttons_needed:
            self.assertTrue(buttons, f"{msg}: the pop-up drew no button")
        screen = ran.layout["screen"]
        card = ran.frame.bounds(COLOURS["cardFace"], screen.pixels())
        self.assertIsNotNone(card, f"{msg}: no card drawn")
        self.assertAlmostEqual((card[0] + card[2]) / 2, (screen.left + screen.right) / 2, delta=2,
                               msg=f"{msg}: the card {card} is off the column's centre")
        for button in buttons:
            box = button["box"]
            if button["role"] == "close":
                # A close button may sit on the card's corner: its middle is on the card.
                middle = ((box.left + box.right) / 2, (box.top + box.bottom) / 2)
                box = Box(middle * 2)
            self.assertInside(box, card, f"{msg}: {button['view']} off its card", slack=1)
        return card

    def keep(self, shot, doc):
        """Copies screenshot `shot` into the docs as `doc`, when asked (--docs)."""
        if DOCS:
            shutil.copyfile(self.path(shot), os.path.join(DOCS, doc))


def main():
    """Runs the calling file's tests with the window given by --game."""
    global GAME, DOCS
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--docs", help="folder to write the screenshots into")
    args, rest = parser.parse_known_args()
    GAME = args.game
    DOCS = args.docs
    unittest.main(module="__main__", argv=[sys.argv[0], *rest])
