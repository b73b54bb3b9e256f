"""Drives `quivanta-cli play` over its line protocol: one command in, one JSON object out."""
import json
import os
import subprocess


class Console:
    # consent=True: a first start that asks for consent (no country lookup in the tests) is passed the way a
    # player passes it, toggle and OK, and `ready` then reads as the game's; the screen's own answer is kept
    # in `consent_ready`. consent=False leaves the screen up for the test.
    # tutorial=False starts past the tutorial, as a player who went through it, so a test clicks freely.
    def __init__(self, cli, *args, env=None, consent=True, tutorial=False):
        self.proc = subprocess.Popen(
            [cli, "play", *([] if tutorial else ["--skip-tutorial"]), *args],
            stdin=subprocess.PIPE,
            stdout=subprocess.PIPE,
            stderr=subprocess.PIPE,
            text=True,
            encoding="utf-8",
            env={**os.environ, **(env or {})},
        )
        self.ready = self._read()
        self.consent_ready = None
        if consent and self.ready.get("consent") == "asked":
            self._accept_consent()

    def _accept_consent(self):
        self.consent_ready = self.ready
        self.send("click GDPRManager/acceptButton")
        self.send("frames 1")
        self.send("click GDPRManager/okButton")
        for _ in range(200):
            if self.send("frames 10") and self.send("state").get("scene") == "Game":
                break
        state = self.send("state")
        self.ready = {"ready": True, "scene": state.get("scene"), "seed": self.consent_ready.get("seed")}

    # The wall-clock rewards' panels, which open by themselves at their weeks as for a player at the screen:
    # (owner, the view with "IsOpen", its close button).
    SELF_OPENING = (("RouletteManager", "RouletteManager/roulettePanel", "RouletteManager/rouletteCloseButton"),
                    ("DailyRewardPanel", "DailyRewardPanel/panelAnimator", "DailyRewardPanel/closeButton"),
                    ("GiftRewardPanel", "GiftRewardPanel/panelAnimator", "GiftRewardPanel/closeButton"))

    def close_self_opened(self, keep=()):
        """Closes the roulette, the daily calendar or the gifts if one is open (owners named in `keep` stay
        open), for a test that does not care about them; True if it closed one."""
        for owner, panel, close in self.SELF_OPENING:
            if owner not in keep and self.send(f"view {panel}")["states"].get("IsOpen"):
                self.send(f"click {close}")
                return True
        return False

    def _read(self):
        line = self.proc.stdout.readline()
        if not line:
            err = self.proc.stderr.read()
            raise RuntimeError(f"console ended without an answer; stderr: {err}")
        return json.loads(line)

    def send(self, command):
        self.proc.stdin.write(command + "\n")
        self.proc.stdin.flush()
        return self._read()

    def close(self):
        if self.proc.poll() is None:
            try:
                self.send("quit")
            except (BrokenPipeError, RuntimeError):
                pass
        self._reap()

    def kill(self):
        self.proc.kill()
        self._reap()

    def _reap(self):
        self.proc.wait(timeout=30)
        for stream in (self.proc.stdin, self.proc.stdout, self.proc.stderr):
            try:
                stream.close()
            except OSError:
                pass

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
