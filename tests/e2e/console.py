"""Drives `quivanta-cli play` over its line protocol: one command in, one JSON object out."""
import json
import os
import subprocess


class Console:
    def __init__(self, cli, *args, env=None):
        self.proc = subprocess.Popen(
            [cli, "play", *args],
            stdin=subprocess.PIPE,
            stdout=subprocess.PIPE,
            stderr=subprocess.PIPE,
            text=True,
            encoding="utf-8",
            env={**os.environ, **(env or {})},
        )
        self.ready = self._read()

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
