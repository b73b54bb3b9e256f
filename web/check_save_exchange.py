"""A save written by one build opens in the other with the same progress, both ways (the browser build
under node and the native build share the save's format)."""
import argparse
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from console import Console  # noqa: E402

KEPT = ("currentPerson", "prestige", "day", "week", "hackWeek", "upgrades", "unlocked", "complete")


def play(cli, path):
    with Console(cli, "--save", path, "--seed", "3") as c:
        c.send("tap 80")
        bought = 0
        for _ in range(6):
            c.send("frames 1")
            bought += 1 if c.send("click PersonUpgradesUI/upgradeButtons/0")["handled"] else 0
        state = c.send("state")
    return bought, {k: state[k] for k in KEPT}


def reopen(cli, path):
    with Console(cli, "--save", path, "--seed", "4") as c:
        state = c.send("state")
    return {k: state[k] for k in KEPT}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--web-cli", required=True)
    parser.add_argument("--native-cli", required=True)
    args = parser.parse_args()
    failed = 0
    with tempfile.TemporaryDirectory() as d:
        for writer, reader, name in ((args.web_cli, args.native_cli, "browser -> native"),
                                     (args.native_cli, args.web_cli, "native -> browser")):
            path = os.path.join(d, name.replace(" ", "").replace(">", "") + ".db")
            bought, written = play(writer, path)
            read = reopen(reader, path)
            ok = bought > 0 and read == written
            print(f"save {name}: {bought} upgrades bought, {'the same progress' if ok else 'DIFFERENT progress'}")
            if not ok:
                print(f"  written {written}\n  read    {read}")
                failed = 1
    sys.exit(failed)


if __name__ == "__main__":
    main()
