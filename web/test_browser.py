"""The game's page in headless Chromium, driven over the DevTools protocol: the page loads and draws, real
mouse presses tap the tap area and buy the first upgrade, the save reaches the browser's storage, and after
a reload the save read back from there holds the tap and the upgrade (opened by the native console). Prints
the page's figures: its transfer size gzipped, the first interactive frame and the time per frame.

    python3 web/test_browser.py --page build/web-page/apps/desktop --native-cli build/native/apps/cli/quivanta-cli
"""
import argparse
import base64
import functools
import gzip
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import urllib.parse
import urllib.request

import websocket

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "desktop"))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
from console import Console  # noqa: E402
from desktop_harness import distinct_colours, read_png  # noqa: E402

PAGE = None
NATIVE_CLI = None
KEEP_SCREENSHOT = None  # where the page's screenshot after the taps is copied (docs/web.png)
TIMEOUT = 60
TAP = "UIManager/energyEarnButton"
CONSENT_TOGGLE = "GDPRManager/acceptButton"
CONSENT_OK = "GDPRManager/okButton"
UPGRADE = "PersonUpgradesUI/upgradeButtons/0"
SAVE_DIR = "/data/quivanta"


class DevTools:
    """A page of a headless Chromium, spoken to over its DevTools websocket."""

    def __init__(self, profile):
        self.proc = subprocess.Popen(
            ["chromium", "--headless=new", "--no-sandbox", "--no-first-run", "--remote-debugging-port=0",
             f"--user-data-dir={profile}", "--window-size=540,960", "--use-angle=swiftshader",
             "--enable-unsafe-swiftshader", "--mute-audio", "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(profile, "DevToolsActivePort")
        deadline = time.time() + TIMEOUT
        while not os.path.exists(port_file) or not os.path.getsize(port_file):
            if time.time() > deadline or self.proc.poll() is not None:
                raise RuntimeError("chromium did not open its DevTools port")
            time.sleep(0.1)
        with open(port_file) as f:
            port = f.read().split()[0]
        while True:
            try:
                with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=5) as answer:
                    pages = json.loads(answer.read())
                page = next(p for p in pages if p["type"] == "page")
                break
            except (OSError, StopIteration, json.JSONDecodeError):
                if time.time() > deadline:
                    raise
                time.sleep(0.1)
        self.ws = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=TIMEOUT)
        self.next_id = 0
        self.console = []
        self.call("Runtime.enable")
        self.call("Page.enable")

    def close(self):
        self.ws.close()
        self.proc.terminate()
        self.proc.wait(timeout=TIMEOUT)

    def call(self, method, **params):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("method") == "Runtime.consoleAPICalled":
                self.console.append(" ".join(str(a.get("value", a.get("description", "")))
                                             for a in message["params"]["args"]))
            elif message.get("method") == "Runtime.exceptionThrown":
                details = message["params"]["exceptionDetails"]
                self.console.append("exception: " + details.get("exception", {}).get("description", details["text"]))
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message["result"]

    def eval(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait_for(self, expression, what):
        deadline = time.time() + TIMEOUT
        while time.time() < deadline:
            value = self.eval(f"(function() {{ try {{ return {expression}; }} catch (e) {{ return null; }} }})()")
            if value:
                return value
            time.sleep(0.02)
        raise AssertionError(f"timed out waiting for {what}; page console: {self.console[-10:]}")

    def view_centre(self, path):
        """The view's centre in page pixels (the canvas may be drawn larger or smaller than the window)."""
        answer = self.wait_for(
            f"Module.ccall('qv_web_view_centre', 'string', ['string'], ['{path}']) || null", f"view {path}")
        x, y = map(float, answer.split())
        rect = self.eval("(function() { var r = Module.canvas.getBoundingClientRect();"
                         " return [r.left, r.top, r.width, r.height]; })()")
        # The window's pixels are the canvas's over the device pixel ratio (a high-density window).
        logical = self.eval("[Module.canvas.width / devicePixelRatio, Module.canvas.height / devicePixelRatio]")
        return rect[0] + x * rect[2] / logical[0], rect[1] + y * rect[3] / logical[1]

    def click(self, x, y):
        # Moved there, pressed and released a few frames apart, as a hand does.
        self.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        time.sleep(0.05)
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)
            time.sleep(0.08)


def serve(directory):
    handler = functools.partial(PageHandler, directory=directory)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def log_message(self, *args):
        pass


class PageHandler(QuietHandler):
    """The page's files, and a country lookup: /country/XX answers as a lookup service does for XX."""

    def end_headers(self):
        # A page isolated from other origins gets the browser's fine clock (performance.now() to a few
        # microseconds instead of a coarse step), which the time per frame is measured with.
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        super().end_headers()

    def do_GET(self):
        if not self.path.startswith("/country/"):
            super().do_GET()
            return
        body = json.dumps({"countryCode": self.path.split("/")[2]}).encode()
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


def write_file(page, path, data):
    """Writes `data` into the page's file system at `path`."""
    page.eval(f"(function() {{ var s = atob('{base64.b64encode(data).decode()}'), b = new Uint8Array(s.length);"
              f" for (var i = 0; i < s.length; i++) b[i] = s.charCodeAt(i); FS.writeFile('{path}', b); }})()")


def read_save(page, directory):
    """Copies the save's files out of the page's file system into `directory`."""
    names = page.eval(f"FS.readdir('{SAVE_DIR}').filter(function(n) {{ return n.indexOf('save.db') === 0; }})")
    for name in names:
        data = page.eval(f"(function() {{ var b = FS.readFile('{SAVE_DIR}/{name}'), s = '';"
                         " for (var i = 0; i < b.length; i += 8192)"
                         " s += String.fromCharCode.apply(null, b.subarray(i, i + 8192)); return btoa(s); })()")
        with open(os.path.join(directory, name), "wb") as f:
            f.write(base64.b64decode(data))
    return names


class BrowserPageTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        self.server = serve(PAGE)
        self.page = DevTools(os.path.join(self.tmp, "profile"))
        origin = f"http://127.0.0.1:{self.server.server_address[1]}"
        query = urllib.parse.urlencode({"seed": 5, "skip-tutorial": "", "timing": ""})
        self.url = f"{origin}/quivanta.html?{query}"

    def tearDown(self):
        self.page.close()
        self.server.shutdown()
        self.server.server_close()
        shutil.rmtree(self.tmp, ignore_errors=True)

    def visible(self, path):
        return f"Module.ccall('qv_web_view_centre', 'string', ['string'], ['{path}'])"

    def load(self):
        """Opens the page; returns the milliseconds to the game's first frames."""
        started = time.time()
        self.page.call("Page.navigate", url=self.url)
        self.page.wait_for("Module.qvSave.ready && Module.ccall('qv_web_frame_time', 'string', [], [])"
                           f".split(' ')[0] > 1 && ({self.visible(TAP)} || {self.visible(CONSENT_OK)})",
                           "the game's first frames")
        return (time.time() - started) * 1000.0

    def pass_consent(self):
        """A first start the page's country lookup could not answer asks for consent; a player agrees."""
        if self.page.eval(self.visible(CONSENT_OK)):
            self.page.click(*self.page.view_centre(CONSENT_TOGGLE))
            self.page.click(*self.page.view_centre(CONSENT_OK))
        self.page.wait_for(self.visible(TAP), "the game behind the consent screen")

    def wait_for_write_back(self):
        synced = self.page.wait_for("Module.qvSave.synced", "a write-back")
        time.sleep(0.5)
        self.page.wait_for(f"!Module.qvSave.writing && Module.qvSave.synced >= {synced} && Module.qvSave.error === ''",
                           "the write-back to finish")

    def frames(self):
        return int(self.page.eval("Module.ccall('qv_web_frame_time', 'string', [], [])").split()[0])

    def showing(self):
        return self.page.eval("Module.ccall('qv_web_showing', 'string', [], [])")

    def test_the_country_lookup_answers_during_the_boot(self):
        # A first start asks for consent where the law wants it, and goes straight into the game elsewhere:
        # the lookup's answer arrives between the page's frames, so the boot must go on across frames.
        cases = [("US", TAP, CONSENT_OK), ("DE", CONSENT_OK, TAP)]
        for country, shown, absent in cases:
            with self.subTest(country=country):
                server = serve(PAGE)  # an origin of its own: storage as empty as at a first start
                try:
                    origin = f"http://127.0.0.1:{server.server_address[1]}"
                    query = urllib.parse.urlencode({"seed": 5, "skip-tutorial": "",
                                                    "geolocation-url": f"{origin}/country/{country}"})
                    self.page.call("Page.navigate", url=f"{origin}/quivanta.html?{query}")
                    self.page.wait_for(f"Module.qvSave.ready && {self.visible(shown)}", f"{shown} on screen")
                    self.assertFalse(self.page.eval(self.visible(absent)), f"{absent} is on screen too")
                    self.assertEqual(self.showing(), "game")
                finally:
                    server.shutdown()
                    server.server_close()

    def test_a_damaged_save_in_the_browser_storage_shows_its_message_and_then_its_backups(self):
        self.load()
        self.pass_consent()
        self.wait_for_write_back()
        saved = os.path.join(self.tmp, "saved")
        os.mkdir(saved)
        read_save(self.page, saved)
        # A backup as the game makes one when it quits: the native console quits on a copy of the save.
        with Console(NATIVE_CLI, "--save", os.path.join(saved, "save.db"), "--seed", "9"):
            pass
        backup = next(n for n in os.listdir(saved) if n.startswith("save.db.backup-"))

        damaged = bytes(range(256)) * 40
        # The game stopped where it stands, its save replaced by garbage and written to the storage.
        self.page.eval("Module.pauseMainLoop()")
        self.page.wait_for("!Module.qvSave.writing", "the write-backs to end")
        for name in self.page.eval(f"FS.readdir('{SAVE_DIR}')"):
            if name.startswith("save.db-"):
                self.page.eval(f"FS.unlink('{SAVE_DIR}/{name}')")
        write_file(self.page, f"{SAVE_DIR}/save.db", damaged)

        # Without a backup the message; with one the backups to choose from. Either is the page's frames,
        # not a stopped page, and showing it writes nothing.
        for with_backup, screen in ((False, "error"), (True, "recovery")):
            with self.subTest(screen=screen):
                if with_backup:
                    with open(os.path.join(saved, backup), "rb") as f:
                        write_file(self.page, f"{SAVE_DIR}/{backup}", f.read())
                synced = self.page.eval("Module.qvSave.synced")
                self.page.eval("Module.qvSave.sync()")
                self.page.wait_for(f"!Module.qvSave.writing && Module.qvSave.synced > {synced}", "the write-back")
                self.page.call("Page.reload")
                self.page.wait_for(f"Module.qvSave.ready && Module.ccall('qv_web_showing', 'string', [], []) == '{screen}'",
                                   f"the {screen} screen")
                frames = self.frames()
                self.page.wait_for(f"Module.ccall('qv_web_frame_time', 'string', [], []).split(' ')[0] > {frames + 5}",
                                   "the screen's frames going on")
                self.assertIsNone(self.page.eval("Module.qvExitCode === undefined ? null : Module.qvExitCode"))
                self.assertTrue(any("cannot be opened" in m for m in self.page.console), self.page.console[-10:])
                shot = os.path.join(self.tmp, f"{screen}.png")
                with open(shot, "wb") as f:
                    f.write(base64.b64decode(self.page.call("Page.captureScreenshot", format="png")["data"]))
                width, height, bpp, rows = read_png(shot)
                self.assertGreater(len(distinct_colours(rows, bpp)), 20, f"the {screen} screen is blank")
                found = os.path.join(self.tmp, f"found-{screen}")
                os.mkdir(found)
                read_save(self.page, found)
                with open(os.path.join(found, "save.db"), "rb") as f:
                    self.assertEqual(f.read(), damaged, "showing the screen changed the save")
                self.page.eval("Module.pauseMainLoop()")

    def test_taps_and_an_upgrade_bought_in_the_page_are_in_the_save_after_a_reload(self):
        first_frame_ms = self.load()
        self.pass_consent()
        shot = os.path.join(self.tmp, "page.png")
        with open(shot, "wb") as f:
            f.write(base64.b64decode(self.page.call("Page.captureScreenshot", format="png")["data"]))
        width, height, bpp, rows = read_png(shot)
        self.assertGreater(len(distinct_colours(rows, bpp)), 50, "the page's screenshot is blank")

        taps = 8
        x, y = self.page.view_centre(TAP)
        for _ in range(taps):
            self.page.click(x, y)
        self.page.click(*self.page.view_centre(UPGRADE))
        # The frames that wrote the save started its write-back; wait until it has finished.
        self.wait_for_write_back()
        if KEEP_SCREENSHOT:
            with open(KEEP_SCREENSHOT, "wb") as f:
                f.write(base64.b64decode(self.page.call("Page.captureScreenshot", format="png")["data"]))
        frames0, ms0 = map(float, self.page.eval("Module.ccall('qv_web_frame_time', 'string', [], [])").split())
        time.sleep(2.0)
        frames1, ms1 = map(float, self.page.eval("Module.ccall('qv_web_frame_time', 'string', [], [])").split())
        cpu = self.page.eval("Module.ccall('qv_web_frame_cpu', 'string', [], [])")
        self.assertTrue(cpu.startswith("frames "), cpu)

        self.page.call("Page.reload")
        again_ms = self.load()
        self.assertTrue(self.page.eval(self.visible(TAP)), "the consent given before the reload was lost")
        saved = os.path.join(self.tmp, "saved")
        os.mkdir(saved)
        self.assertIn("save.db", read_save(self.page, saved))
        with Console(NATIVE_CLI, "--save", os.path.join(saved, "save.db"), "--seed", "9") as c:
            state = c.send("state")
        self.assertEqual(state["upgrades"][0]["level"], 1, state["upgrades"][:2])
        # Paid for out of the taps: something was earned and less than all of it is left.
        earned = taps * state["tapValue"] * state["energyMultiplier"]
        self.assertGreater(state["energy"], 0)
        self.assertLess(state["energy"], earned)

        transfer = 0
        for name in os.listdir(PAGE):
            if name.startswith("quivanta."):
                with open(os.path.join(PAGE, name), "rb") as f:
                    transfer += len(gzip.compress(f.read(), 9))
        timing = [m for m in self.page.console if "first interactive frame" in m]
        print(f"\nweb figures: page transfer {transfer / 1e6:.2f} MB gzipped; first frames {first_frame_ms:.0f} ms "
              f"after navigation at the first start, {again_ms:.0f} ms after the reload; the game's own: {timing}; "
              f"{(ms1 - ms0) / max(1.0, frames1 - frames0):.2f} ms per frame callback over "
              f"{frames1 - frames0:.0f} frames; logic + screen building per frame (as the native --timing): {cpu}")


def main():
    global PAGE, NATIVE_CLI, KEEP_SCREENSHOT
    parser = argparse.ArgumentParser()
    parser.add_argument("--screenshot", help="keep the page's screenshot after the upgrade here")
    parser.add_argument("--page", required=True, help="folder holding quivanta.html")
    parser.add_argument("--native-cli", required=True)
    args, rest = parser.parse_known_args()
    PAGE, NATIVE_CLI = os.path.abspath(args.page), os.path.abspath(args.native_cli)
    KEEP_SCREENSHOT = args.screenshot and os.path.abspath(args.screenshot)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
